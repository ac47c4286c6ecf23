// CGI, feedback and daily reward transactions over the real HTTP clients against the loopback
// peer: what reaches the peer, what reaches the game side, the exchange report, the session
// cookie and referer, and logs without session secrets.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "WebFixture.h"
#include "peers/PeerServer.h"
#include "sdk/Transaction/OtherTransaction/CgiTransaction.h"
#include "sdk/Transaction/OtherTransaction/DailyRewardMissionTransaction.h"
#include "sdk/Transaction/OtherTransaction/FeedBackTransaction.h"
#include "support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;
using sdktest::CallText;

// Splits a form into its fields, decoding the values.
std::map<std::string, std::string> FormFields(const std::string& form) {
  // For example, "a=1&b=x%26y" gives a: "1" and b: "x&y". The split comes before the decoding, so
  // an encoded "&" cannot start a new field. A repeated name keeps its last value.
  std::map<std::string, std::string> fields;
  size_t at = 0;
  // The bound includes form.size(), so a trailing "&" yields one more field with an empty name,
  // which shows up in a comparison of names. An empty form gives that single field too.
  while (at <= form.size()) {
    size_t end = form.find('&', at);
    if (end == std::string::npos) end = form.size();
    const std::string field = form.substr(at, end - at);
    const size_t eq = field.find('=');
    std::string value;
    const std::string raw = eq == std::string::npos ? std::string() : field.substr(eq + 1);
    for (size_t i = 0; i < raw.size(); ++i) {
      // Both hex digits must be present: in "k%26" the "%" is at 1 and 1 + 2 < 4, so 0x26 becomes
      // "&". A cut-off "%2" is copied as it stands, and "+" is not turned into a space.
      if (raw[i] == '%' && i + 2 < raw.size()) {
        value += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        value += raw[i];
      }
    }
    // Without "=", eq is npos and substr takes the whole field as the name, with an empty value.
    fields[field.substr(0, eq)] = value;
    at = end + 1;
  }
  return fields;
}

class WebTransactionsTest : public sdktest::WebFixture {
protected:
  NOVA::CCgiTransaction* Cgi() { return NOVA::CCgiTransaction::GetInstance(); }
  const peers::HttpPeerRequest& LastRequest() {
    // The peer's list is copied into a member so that the returned reference stays valid until the
    // next call. Tests also call this just to refresh seen and then index it. At least one request
    // must have arrived.
    seen = peer.Requests();
    EXPECT_FALSE(seen.empty());
    return seen.back();
  }
  std::vector<peers::HttpPeerRequest> seen;
};

TEST_F(WebTransactionsTest, CgiRepliesReachTheHandlerByCgiId) {
  peer.SetAnswer("/cgi/ok", 200, "fine");
  peer.SetAnswer("/cgi/bad", 500, "broken");
  // The method argument 2 gives a POST and 1 a GET, as the request lines checked in these tests
  // show. The last argument is the tag that comes back with the reply.
  Cgi()->SendCgiRequest(31, peer.Base() + "/cgi/ok", "a=1", 2, 10, false, 901);
  // Each reply is awaited before the next send, which fixes the order of the calls and reports
  // compared below.
  ASSERT_TRUE(PumpCalls(1));
  Cgi()->SendCgiRequest(32, peer.Base() + "/cgi/bad", "", 1, 10, false, 902);
  ASSERT_TRUE(PumpCalls(2));
  peers::CRefusedPort refused;
  // No HTTP status exists when the connection is refused, so the handler gets libcurl's code 7
  // (could not connect) and an empty body. The 500 reply before it also counts as failed, yet
  // keeps its status and body.
  Cgi()->SendCgiRequest(33, "http://127.0.0.1:" + std::to_string(refused.Port()) + "/x", "", 1, 10, false, 903);
  ASSERT_TRUE(PumpCalls(3));
  // Each reply carries the tag of its own request back.
  EXPECT_EQ((Calls{"OnCgiRsp(31,901,1,200,fine)", "OnCgiRsp(32,902,0,500,broken)", "OnCgiRsp(33,903,0,7,)"}),
            handler.log.calls);
  LastRequest();
  EXPECT_EQ(seen[0].line, "POST /cgi/ok HTTP/1.1");
  EXPECT_EQ(seen[0].body, "a=1");
  // Every exchange was reported to the monitor with libcurl's result.
  ASSERT_EQ(transactions.monitor.plain.size(), 3u);
  // rfind with position 0 tests for a prefix; the times that follow differ from run to run.
  EXPECT_EQ(transactions.monitor.plain[0].rfind(
                "ReportMonitor(8000,80003,0,0,0,,URL=" + peer.Base() + "/cgi/ok&IP=127.0.0.1&Error=&SendTime=", 0),
            0u)
      << transactions.monitor.plain[0];
  // The fifth number is libcurl's result: 7 for the refused connection, against 0 for the first
  // exchange.
  EXPECT_EQ(transactions.monitor.plain[2].rfind("ReportMonitor(8000,80003,0,0,7,", 0), 0u);
}

TEST_F(WebTransactionsTest, GatewayPrefixPrecedesTheCallersWholeUrl) {
  Cgi()->SetGatePrefix(peer.Base() + "/pass/qm_tls_gate=");
  // The target host is never contacted: the prefix makes the peer the server, and the caller's
  // URL, scheme included, is just the tail of the path.
  Cgi()->SendCgiRequest(5, "http://cgi.example.invalid/cgi-bin/x", "", 1, 10, true, 0);
  ASSERT_TRUE(PumpCalls(1));
  EXPECT_EQ(LastRequest().line, "GET /pass/qm_tls_gate=http://cgi.example.invalid/cgi-bin/x HTTP/1.1");
  // No answer was set for this path, so the body is the peer's default reply.
  EXPECT_EQ(handler.log.calls[0], "OnCgiRsp(5,0,1,200,ok:)");
}

TEST_F(WebTransactionsTest, ReplyWithoutHandlerOrResponseIsOnlyReported) {
  NOVA::CTransactionManager::GetInstance()->SetComEventHandler(nullptr);
  Cgi()->SendCgiRequest(6, peer.Base() + "/cgi", "", 1, 10, false, 0);
  // With no handler the call log stays empty, so the monitor's report is the only sign that the
  // exchange has ended.
  ASSERT_TRUE(PumpUntil([&] { return transactions.monitor.plain.size() == 1; }));
  const char* const missing[] = {"CgiTransaction_curl_response_null.", "FeedBackTransaction_curl_response_null.",
                                 "DailyRewardMissionTransaction_curl_response_null."};
  // The callbacks are called directly with null and report before they return, so no pumping is
  // needed: one report from the real exchange plus three makes four.
  NOVA::CCgiTransaction::GetInstance()->OnCurlHttpResponse(nullptr);
  NOVA::CFeedBackTransaction::GetInstance()->OnCurlHttpResponse(nullptr);
  NOVA::CDailyRewardMissionTransaction::GetInstance()->OnCurlHttpResponse(nullptr);
  ASSERT_EQ(transactions.monitor.plain.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    // Index 0 holds the report of the real exchange, hence i + 1.
    EXPECT_EQ(transactions.monitor.plain[i + 1],
              CallText("ReportMonitor", 8000, 80003, 0, 0, 123070037, "", missing[i], ""));
  }
  EXPECT_TRUE(handler.log.calls.empty());
}

TEST(HttpExchangeReport, TimesInSecondsAndTheQueueWait) {
  NOVA::CurlHttpResponse response;
  response.m_request.strUrl = "http://h/p";
  response.m_strServerIp = "10.0.0.1";
  response.m_strErrorMsg = "none";
  response.m_request.llQueuedTime = 100;
  response.m_request.llStartTime = 102;
  response.m_request.llFinishTime = 105;
  // DeltaT is the wait in the queue, 102 - 100 = 2, and not the 3 seconds between start and
  // finish.
  EXPECT_EQ(response.ExchangeReportText(),
            "URL=http://h/p&IP=10.0.0.1&Error=none&SendTime=100&HandleTime=102&RecvTime=105&DeltaT=2");
}

TEST_F(WebTransactionsTest, StartedManagerSendsCookieAndRefererAndLogsNoSecret) {
  // Capturing starts before the login data is set and before any request, so everything logged
  // from here on is searched.
  lmtest::LogCapture capture;
  NOVA::LoginResult& login = Data()->m_loginResult;
  login.nAccountType = 2;
  login.dwUin = 12345;
  // Slot 0 is sent as the Openid of the feedback text, slot 1 appears as openkey in the cookie,
  // and slot 7 is the skey of the daily reward form. Each value is unique, so a hit in the log
  // names its source.
  login.strAccountTexts[0] = "OPENID-SECRET-0";
  login.strAccountTexts[1] = "ACCESS-SECRET-1";
  login.strAccountTexts[4] = "PAY-SECRET-4";
  login.strAccountTexts[7] = "WEBSKEY-SECRET-7";
  NOVA::CCurlHttpManager* http = NOVA::CCurlHttpManager::GetInstance();
  http->StartUp();
  // The answer carries secrets as well, so the logging of replies is tested along with that of
  // requests.
  peer.SetAnswer("/cgi/echo", 200, "{\"paytoken\":\"PAY-SECRET-4\",\"skey\":\"SKEY-SECRET-9\"}");
  Cgi()->SendCgiRequest(1, peer.Base() + "/cgi/echo?openkey=ACCESS-SECRET-1",
                        "openkey=ACCESS-SECRET-1&skey=SKEY-SECRET-9&x=1", 2, 10, false, 0);
  // SKEY-SECRET-9 is stored in no login field. Hiding only the known login values would let it
  // through; it has to be recognised by its name inside free text.
  NOVA::CFeedBackTransaction::GetInstance()->SendFeedBack("slow; skey=SKEY-SECRET-9", "3", "1.2.3.4", "i", 10);
  NOVA::CDailyRewardMissionTransaction::GetInstance()->SendDailyRewardMission(10);
  ASSERT_TRUE(PumpCalls(3));
  const auto requests = peer.Requests();
  ASSERT_EQ(requests.size(), 3u);
  for (const auto& r : requests) {
    EXPECT_EQ(r.cookie, http->GetCookie());
    // GetReferer's text starts with a space that the peer's parsed header lacks, so one is put
    // back before comparing.
    EXPECT_EQ(" " + r.referer, http->GetReferer());
  }
  EXPECT_NE(requests[0].cookie.find(";openkey=ACCESS-SECRET-1;"), std::string::npos);
  const std::string logged = capture.allText();
  // An empty log would pass the search below without proving anything.
  ASSERT_FALSE(logged.empty());
  for (const char* secret :
       {"OPENID-SECRET-0", "ACCESS-SECRET-1", "PAY-SECRET-4", "WEBSKEY-SECRET-7", "SKEY-SECRET-9"}) {
    const size_t at = logged.find(secret);
    // On a hit the message shows up to 300 characters starting 200 before it: a hit at 500 prints
    // from 300.
    EXPECT_EQ(at, std::string::npos) << secret << " in: "
                                     << logged.substr(at == std::string::npos ? 0 : (at > 200 ? at - 200 : 0), 300);
  }
}

TEST_F(WebTransactionsTest, CgiWhileClientStoppedIsDropped) {
  NOVA::CCurlHttpManager::GetInstance()->SetClientsRunning(false);
  Cgi()->SendCgiRequest(8, peer.Base() + "/cgi", "", 1, 10, false, 0);
  // Nothing is expected, so this always waits out its bound, kept to one second. The empty request
  // list then shows that the request itself was not sent, rather than its reply being lost.
  EXPECT_FALSE(PumpCalls(1, 1));
  EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(WebTransactionsTest, FeedbackFormAccountLineAndUrlByAccountType) {
  struct Case {
    int type;
    const char* line;
    const char* path;
  };
  // Types 1 and 3 use the first service URL; 2, 4 and 0 use the other. The space before each
  // newline is part of the expected text.
  const Case cases[] = {
      {1, "Natter \n", "/nt"},      {2, "Pingo \n", "/pingo"}, {3, "Guest \n", "/nt"},
      {4, "Pingo_PC \n", "/pingo"}, {0, "None \n", "/pingo"},
  };
  Data()->m_loginResult.dwUin = 12345;
  Data()->m_loginResult.strAccountTexts[0] = "oid";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Data()->m_loginResult.nAccountType = c.type;
    const auto fields = FormFields(NOVA::CFeedBackTransaction::BuildPostData("a&b=c", "7", "1.2.3.4", "x&y"));
    // The map sorts its keys, so the expected names are alphabetical and say nothing about the
    // order in the form. A leaked "&b=" from the content would add the name "b".
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.first);
    // Typed "&" and "=" add no field and change none.
    EXPECT_EQ(names, (std::vector<std::string>{"LoginType", "fid", "info", "ip", "pingo", "text", "title", "yk"}));
    EXPECT_EQ(fields.at("pingo"), "12345");
    EXPECT_EQ(fields.at("info"), "x&y");
    EXPECT_EQ(fields.at("LoginType"), std::to_string(c.type));
    EXPECT_EQ(fields.at("text").rfind(std::string(c.line) + "Uin:12345\nOpenid:oid\nContent:a&b=c\nGameVersion:", 0),
              0u)
        << fields.at("text");
    EXPECT_EQ(NOVA::CFeedBackTransaction::SupportUrl(), peer.Base() + c.path + "/cgi-bin/support/support_interface");
  }
  // Out on client 2; the handler hears the status alone.
  Data()->m_loginResult.nAccountType = 2;
  NOVA::CFeedBackTransaction::GetInstance()->SendFeedBack("hello", "7", "ip", "info", 10);
  ASSERT_TRUE(PumpCalls(1));
  EXPECT_EQ(LastRequest().line, "POST /pingo/cgi-bin/support/support_interface HTTP/1.1");
  // The raw body is checked here because, unlike the map, it shows the order of fields: pingo
  // first, then title.
  EXPECT_EQ(LastRequest().body.rfind("pingo=12345&title=", 0), 0u);
  peer.SetAnswer("/pingo/cgi-bin/support/support_interface", 500, "no");
  NOVA::CFeedBackTransaction::GetInstance()->SendFeedBack("hello", "7", "ip", "info", 10);
  ASSERT_TRUE(PumpCalls(2));
  EXPECT_EQ((Calls{"OnFeedBackRsp(1)", "OnFeedBackRsp(0)"}), handler.log.calls);
}

TEST(DailyRewardReply, MembersTakenOnlyWithTheirTypes) {
  struct Case {
    const char* body;
    bool object;
    int result;
    uint32_t uin;
    int status;
    const char* text;
  };
  // The second row gives each member a wrong type or sign, and each keeps its default while the
  // object still counts as read. The third row holds the limits, 4294967295 for uin and
  // -2147483648 for result; the fourth goes one past the upper limits and falls back to 0 and -1.
  const Case cases[] = {
      {R"({"result":0,"resultstr":"ok","uin":10001,"RewardGotStatus":1})", true, 0, 10001, 1, "ok"},
      {R"({"result":"0","uin":-5,"RewardGotStatus":2.5,"resultstr":7})", true, -1, 0, -1, ""},
      {R"({"uin":4294967295,"result":-2147483648})", true, INT32_MIN, 4294967295u, -1, ""},
      {R"({"uin":4294967296,"result":2147483648})", true, -1, 0, -1, ""},
      {R"([1,2])", false, -1, 0, -1, ""},
      {"plain text", false, -1, 0, -1, ""},
      {R"({"result":1)", false, -1, 0, -1, ""},
      {"", false, -1, 0, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    NOVA::DailyRewardReply reply;
    // A stale value is planted to show that the reader resets the reply even when it refuses the
    // text: "plain text" must leave -1, not 99.
    reply.nResult = 99;
    EXPECT_EQ(NOVA::ReadDailyRewardReply(c.body, &reply), c.object);
    EXPECT_EQ(reply.nResult, c.result);
    EXPECT_EQ(reply.dwUin, c.uin);
    EXPECT_EQ(reply.nRewardGotStatus, c.status);
    EXPECT_EQ(reply.strResult, c.text);
  }
  // A deeply nested answer is refused without exhausting the stack.
  NOVA::DailyRewardReply deep;
  EXPECT_FALSE(NOVA::ReadDailyRewardReply(std::string(200000, '['), &deep));
}

TEST_F(WebTransactionsTest, DailyRewardPostsTheAccountAndPassesOnlyNonEmptySuccesses) {
  NOVA::LoginResult& login = Data()->m_loginResult;
  login.nAccountType = 3;
  login.dwUin = 10001;
  // The key contains both form separators, so it must arrive encoded as k%26%3D1 or it would split
  // the form.
  login.strAccountTexts[7] = "k&=1";
  Data()->m_userInfo.dwClientType = 6;
  const std::string path = "/nt/cgi-bin/CommonMobileCGI/Common_ReloginMission";
  struct Case {
    int status;
    const char* body;
    const char* call;  // empty: none
  };
  // Unreadable text with status 200 is still passed on, with the default values. A 500 with valid
  // JSON and a 200 with an empty body are not.
  const Case cases[] = {
      {200, R"({"result":0,"resultstr":"ok","uin":10001,"RewardGotStatus":1})",
       "OnDailyRewardMissionRsp(0,10001,1,ok)"},
      {200, "not json", "OnDailyRewardMissionRsp(-1,0,-1,)"},
      {500, R"({"result":0})", ""},
      {200, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Both logs are emptied for each case, since the wait below expects exactly one report.
    handler.log.calls.clear();
    transactions.monitor.plain.clear();
    peer.SetAnswer(path, c.status, c.body);
    NOVA::CDailyRewardMissionTransaction::GetInstance()->SendDailyRewardMission(10);
    // Two of the cases make no handler call, so the wait is on the monitor, which hears of every
    // exchange here.
    ASSERT_TRUE(PumpUntil([&] { return transactions.monitor.plain.size() == 1; }));
    // One more frame gives an unexpected or late handler call the chance to show before the log is
    // compared.
    NOVA::CCurlHttpManager::GetInstance()->DispatchClients();
    EXPECT_EQ(handler.log.calls, std::string(c.call).empty() ? Calls{} : Calls{c.call});
    EXPECT_EQ(LastRequest().line, "POST " + path + " HTTP/1.1");
    EXPECT_EQ(LastRequest().body, "AccountType=3&uin=10001&skey=k%26%3D1&ClientType=6");
  }
}

}  // namespace
