// The HTTP-to-CS bridge and the CGI route of the game service. The bridge runs against the
// loopback directory peer through the real SDK (transparent-message transaction, directory
// connection): plain and compressed requests and answers, an empty answer, a corrupt one,
// oversize data, a time-out and an unknown sequence. The route is checked with a recording SDK.
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "GameLogic/NOVA/HttpToCsProtocol.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "LogicUnits.h"
#include "RecordingService.h"
#include "gen/GameLogic/HttpOutSvr/HttpOutMsgPara.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Transaction/DirectoryLinkFixture.h"
#include "sdk/Transaction/OtherTransaction/TransparentMsgTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"
#include "support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;

constexpr char kSessionKey[] = "bridgesession001";
constexpr int kCgiId = 77;

class CgiRecorder : public LMFramework::CBehavior {
public:
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override {
    seen.push_back(std::to_string(nCgiId) + " " + std::to_string(bSuccess) + " " + std::to_string(nResponseCode) + " " +
                   strResponse);
  }
  Calls seen;
};

// The SDK's transparent replies go to the message registry, as the game's event handler does.
class ToRegistry : public NOVA::INovaComEventHandler {
public:
  bool OnTransparentMsgRsp(int result, const NOVA::CMsgHead* head, NOVA::CMsgPara* para) override {
    NovaMsgManager::GetInstance()->OnRecvMsg(result, head, dynamic_cast<const NOVA::CUnknowMsgPara*>(para));
    return true;
  }
};

// The recording transactions, but the real transparent-message one.
class RealTransparent : public sdktest::FakeTransactions {
public:
  using FakeTransactions::FakeTransactions;
  NOVA::ITransparentMsgTransaction* TransparentMsg() override {
    return NOVA::CTransparentMsgTransaction::GetInstance();
  }
};

std::string Deflate(const std::string& text) {
  uLongf size = compressBound(text.size());
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9);
  out.resize(size);
  return out;
}

std::string Inflate(const char* data, int length) {
  std::string out(20480, '\0');
  uLongf size = out.size();
  if (uncompress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data),
                 static_cast<uLong>(length)) != Z_OK) {
    return "<not zlib>";
  }
  out.resize(size);
  return out;
}

// The answer's para bytes (length field first) with that content and zip flag.
std::string Answer(int cgiId, const std::string& content, int8_t zipFlag, int16_t resultId = 0) {
  auto rsp = std::make_unique<HttpOutSvr::CSimpleHttpResponseMsgPara>();
  rsp->nResultID = resultId;
  rsp->iCgiID = cgiId;
  rsp->chRspParaZipFlag = zipFlag;
  rsp->nResponseContentLen = static_cast<int16_t>(content.size());
  std::copy(content.begin(), content.end(), rsp->szResponseContent);
  std::string bytes(HttpOutSvr::CSimpleHttpResponseMsgPara::kMaxPackedSize + 2, '\0');
  int16_t length = static_cast<int16_t>(bytes.size());
  EXPECT_EQ(rsp->Pack(&bytes[0], length), 0);
  bytes.resize(static_cast<size_t>(length));
  return bytes;
}

class HttpToCsProtocolTest : public dirtest::DirectoryLinkFixture {
protected:
  HttpToCsProtocolTest() : DirectoryLinkFixture(kSessionKey) {
    NOVA::SetTransactionProvider(&real);
    NovaMsgManager::GetInstance()->clearHandlers();
    NovaMsgManager::GetInstance()->registerCgiHandler(kCgiId, &cgi);
    NovaMsgManager::GetInstance()->registerCgiHandler(0, &cgi);
    NOVA::CTransactionManager::GetInstance()->SetComEventHandler(&toRegistry);
    units.add(HttpToCsProtocol::kUnitName, &bridge);
    Common()->m_bCloseCsProtocol = true;  // the road's switch: open
    Common()->m_mapProtocolType.clear();
  }
  ~HttpToCsProtocolTest() override {
    NovaMsgManager::GetInstance()->clearHandlers();
    Common()->m_bCloseCsProtocol = true;
    Common()->m_bHttpToCsCompress = true;
    Common()->m_mapProtocolType.clear();
    NOVA::SetTransactionProvider(&transactions);  // the base stops the context with its own
  }
  static LMCommonInfoManager* Common() { return LMCommonInfoManager::getInstance(); }

  // The link open and logged in; the bridge entered, so 15502 is registered with the registry
  // and at the SDK.
  void ConnectBridge() {
    ConnectDirectory();
    bridge.onEnter();
  }
  // The requests 15502 the peer read, decoded.
  std::vector<HttpOutSvr::CSimpleHttpRequestMsgPara*> Requests() {
    decoded.clear();
    std::vector<HttpOutSvr::CSimpleHttpRequestMsgPara*> out;
    for (const auto& p : directory.Requests()) {
      if (p.msgId != HttpToCsProtocol::kMsgId) continue;
      auto req = std::make_unique<HttpOutSvr::CSimpleHttpRequestMsgPara>();
      EXPECT_EQ(req->Unpack(p.para.data(), static_cast<int16_t>(p.para.size())), 0);
      EXPECT_EQ(p.flag2, HttpToCsProtocol::kServiceFlag);
      EXPECT_EQ(p.msgType, 0);
      out.push_back(req.get());
      decoded.push_back(std::move(req));
    }
    return out;
  }

  RealTransparent real{&log};
  ToRegistry toRegistry;
  novatest::ScopedUnitComponent units;
  NovaGameService facade;  // over the SDK's own service
  HttpToCsProtocol bridge;
  CgiRecorder cgi;
  std::vector<std::unique_ptr<HttpOutSvr::CSimpleHttpRequestMsgPara>> decoded;
};

TEST_F(HttpToCsProtocolTest, RequestsAndAnswersPlainAndCompressed) {
  ConnectBridge();
  NOVA::LoginResult& login = Data()->m_loginResult;
  login.strAccountTexts[1] = "BRIDGE-ACCESS-1";
  login.strAccountTexts[4] = "BRIDGE-PAY-4";
  login.strAccountTexts[7] = "BRIDGE-WEBSKEY-7";
  NOVA::CCurlHttpManager::GetInstance()->StartUp();
  const std::string cookie = NOVA::NOVAService::GetInstance()->GetHttpCookie();
  ASSERT_NE(cookie.find("BRIDGE-PAY-4"), std::string::npos);
  lmtest::LogCapture capture;
  struct Case {
    const char* name;
    bool compress;
    std::string answer;  // the content the service sends
    int8_t answerZip;
    std::string expected;  // the CGI reply
  };
  const Case cases[] = {
      {"plain", false, "{\"ret\":0}", 0, "77 1 0 {\"ret\":0}"},
      {"compressed", true, Deflate("{\"ret\":1}"), 1, "77 1 0 {\"ret\":1}"},
      {"empty plain answer", false, "", 0, "77 0 0 "},
      {"corrupt compressed answer", true, "not zlib at all", 1, "77 0 0 "},
      {"answer beyond its room", true, Deflate(std::string(20481, 'x')), 1, "77 0 0 "},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cgi.seen.clear();
    Common()->m_bHttpToCsCompress = c.compress;
    directory.SetReply(HttpToCsProtocol::kMsgId, Answer(kCgiId, c.answer, c.answerZip));
    facade.SendCgiRequest(kCgiId, "http://cgi.example/mission", "uin=1&skey=BRIDGE-SKEY", 2, 120, 0);
    ASSERT_TRUE(PumpUntil([&] { return !cgi.seen.empty(); }));
    EXPECT_EQ(cgi.seen, Calls{c.expected});
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), ++sent);
    const HttpOutSvr::CSimpleHttpRequestMsgPara& req = *requests.back();
    EXPECT_EQ(req.iCgiID, kCgiId);
    EXPECT_EQ(req.nURLLen, 0);
    EXPECT_EQ(req.nCGIGetParaLen, 0);
    EXPECT_EQ(req.chReqParaZipFlag, c.compress ? 1 : 0);
    EXPECT_EQ(req.chRspParaZipFlag, c.compress ? 1 : 0);
    const std::string data(req.szCGIPostPara, static_cast<size_t>(req.nCGIPostParaLen));
    const std::string sentCookie(req.szCookie, static_cast<size_t>(req.nCookieLen));
    EXPECT_EQ(c.compress ? Inflate(data.data(), req.nCGIPostParaLen) : data, "uin=1&skey=BRIDGE-SKEY");
    EXPECT_EQ(c.compress ? Inflate(sentCookie.data(), req.nCookieLen) : sentCookie, cookie);
  }
  EXPECT_EQ(bridge.PendingCount(), 0u);
  const std::string logged = capture.allText();
  ASSERT_NE(logged.find("CGIPostParaZipBuf len"), std::string::npos);
  for (const char* secret : {"BRIDGE-ACCESS-1", "BRIDGE-PAY-4", "BRIDGE-WEBSKEY-7", "BRIDGE-SKEY"}) {
    EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
  }
}

TEST_F(HttpToCsProtocolTest, OversizeDataIsRefusedUnsentAndTimeOutsAndStrangersFail) {
  ConnectBridge();
  // Raw data above its field is refused whole; compressed, the same bytes fit.
  Common()->m_bHttpToCsCompress = false;
  const std::string big(10241, 'a');
  facade.SendCgiRequest(kCgiId, "http://cgi.example/big", big, 2, 120, 0);
  EXPECT_EQ(cgi.seen, Calls{"77 0 -1 "});
  Pump();
  EXPECT_TRUE(Requests().empty());
  Common()->m_bHttpToCsCompress = true;
  directory.SetReply(HttpToCsProtocol::kMsgId, Answer(kCgiId, "ok", 0));
  facade.SendCgiRequest(kCgiId, "http://cgi.example/big", big, 2, 120, 0);
  ASSERT_TRUE(PumpUntil([&] { return cgi.seen.size() == 2; }));
  EXPECT_EQ(cgi.seen[1], "77 1 0 ok");

  // A silent service: the SDK's time-out comes back as a failed reply of the right CGI.
  cgi.seen.clear();
  directory.ClearReply(HttpToCsProtocol::kMsgId);
  lmtest::LogCapture capture;
  facade.SendCgiRequest(kCgiId, "http://cgi.example/slow", "a=1", 2, 120, 0);
  ASSERT_TRUE(PumpUntil([&] { return Requests().size() == 2; }));
  EXPECT_EQ(bridge.PendingCount(), 1u);
  clock.advance(HttpToCsProtocol::kTimeoutMs);
  ASSERT_TRUE(PumpUntil([&] { return !cgi.seen.empty(); }));
  EXPECT_EQ(cgi.seen, Calls{"77 0 123060011 "});
  EXPECT_EQ(bridge.PendingCount(), 0u);
  EXPECT_TRUE(capture.contains("HttpToCsProtocol::OnRecvMsg error"));

  // A failure for a sequence the bridge never sent names CGI 0; other ids are not its own.
  cgi.seen.clear();
  NOVA::CMsgHead head;
  head.shMsgID = HttpToCsProtocol::kMsgId;
  head.unSequence = 987654;
  bridge.OnRecvMsg(123060014, &head, nullptr);
  EXPECT_EQ(cgi.seen, Calls{"0 0 123060014 "});
  head.shMsgID = 15503;
  const size_t lines = capture.records().size();
  bridge.OnRecvMsg(0, &head, nullptr);
  EXPECT_EQ(cgi.seen.size(), 1u);
  EXPECT_EQ(capture.records().size(), lines);
}

// A session's bridge takes its open requests with it (the next session's sequence numbers start
// again and must not find its CGI ids): the time-out of a request sent by a bridge that is gone
// names no CGI.
TEST_F(HttpToCsProtocolTest, OpenRequestsGoWithTheirBridge) {
  ConnectBridge();
  directory.ClearReply(HttpToCsProtocol::kMsgId);
  auto earlier = std::make_unique<HttpToCsProtocol>();
  earlier->SendHttpRequestCS("a=1", 3, kCgiId);
  ASSERT_TRUE(PumpUntil([&] { return Requests().size() == 1; }));
  EXPECT_EQ(earlier->PendingCount(), 1u);
  EXPECT_EQ(bridge.PendingCount(), 0u) << "the session's bridge holds none of it";
  earlier.reset();
  clock.advance(HttpToCsProtocol::kTimeoutMs);
  ASSERT_TRUE(PumpUntil([&] { return !cgi.seen.empty(); }));
  EXPECT_EQ(cgi.seen, Calls{"0 0 123060011 "});
}

// The lobby's request is still open when a table's manager becomes current: its time-out reaches
// the table's bridge, and still names the CGI that asked.
TEST_F(HttpToCsProtocolTest, AnOpenRequestsFailureReachesItsCgiThroughAnotherManagersBridge) {
  ConnectBridge();
  directory.ClearReply(HttpToCsProtocol::kMsgId);
  facade.SendCgiRequest(kCgiId, "http://cgi.example/slow", "a=1", 2, 120, 0);
  ASSERT_TRUE(PumpUntil([&] { return Requests().size() == 1; }));
  HttpToCsProtocol table;
  table.onEnter();  // registers itself for 15502 in the registry
  EXPECT_EQ(table.PendingCount(), 0u);
  EXPECT_EQ(bridge.PendingCount(), 1u);
  clock.advance(HttpToCsProtocol::kTimeoutMs);
  ASSERT_TRUE(PumpUntil([&] { return !cgi.seen.empty(); }));
  EXPECT_EQ(cgi.seen, Calls{"77 0 123060011 "});
  EXPECT_EQ(bridge.PendingCount(), 0u);
}

TEST(HttpToCsRoute, UrlSwitchTypeAndBridgeChooseTheRoad) {
  novatest::RecordingService sdk;
  NovaGameService facade(&sdk);
  novatest::ScopedUnitComponent units;
  HttpToCsProtocol bridge;
  LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  struct Case {
    const char* name;
    std::string url;
    bool closed;
    int type;
    bool bridgeThere;
    bool overBridge;
  };
  const Case cases[] = {
      {"all hold", "http://h/cgi", false, 0, true, true},    {"url with ?", "http://h/cgi?a=1", false, 0, true, false},
      {"switch off", "http://h/cgi", true, 0, true, false},  {"type 1", "http://h/cgi", false, 1, true, false},
      {"no bridge", "http://h/cgi", false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk.log.calls.clear();
    common->m_bCloseCsProtocol = !c.closed;
    common->m_mapProtocolType.clear();
    if (c.type != 0) common->m_mapProtocolType[5] = c.type;
    units.add(HttpToCsProtocol::kUnitName, c.bridgeThere ? &bridge : nullptr);
    facade.SendCgiRequest(5, c.url, "q=1", 2, 120, 0);
    ASSERT_EQ(sdk.log.calls.size(), c.overBridge ? 2u : 1u) << sdk.log.calls.back();
    if (c.overBridge) {
      EXPECT_EQ(sdk.log.calls[0], "GetHttpCookie()");
      EXPECT_EQ(sdk.log.calls[1].rfind("SendTransparentMsg(15502,60000,", 0), 0u) << sdk.log.calls[1];
    } else {
      EXPECT_EQ(sdk.log.calls[0], sdktest::CallText("SendCgiRequest", 5, c.url, "q=1", 2, 120, false));
    }
  }
  // Looking a CGI up enters it with type 0.
  common->m_bCloseCsProtocol = true;
  common->m_mapProtocolType.clear();
  facade.SendCgiRequest(6, "http://h/cgi", "", 2, 120, 0);
  EXPECT_EQ(common->m_mapProtocolType.count(6), 1u);
  common->m_bCloseCsProtocol = true;
  common->m_mapProtocolType.clear();
}

}  // namespace
