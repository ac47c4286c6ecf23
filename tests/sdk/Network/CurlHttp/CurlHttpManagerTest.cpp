// HTTP manager: referer and session cookie built from the data store, with the session values
// kept out of the log, and requests queued on the client of their index.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../FreshSdk.h"
#include "FakeHttpClient.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "support/LogCapture.h"

namespace {

using NOVA::CCurlHttpManager;

class Observer : public NOVA::ICurlHttpEvent {
public:
  void OnCurlHttpResponse(const NOVA::CurlHttpResponse*) override {}
};

class CurlHttpManagerTest : public ::testing::Test {
protected:
  NOVA::CNovaDataMgr* Data() { return NOVA::CNovaDataMgr::GetInstance(); }

  void FillAccount() {
    NOVA::LoginResult& login = Data()->m_loginResult;
    login.strAccountTexts[0] = "OPENID42";
    login.strAccountTexts[1] = "ACCESSTOKEN-secret-1";
    login.strAccountTexts[2] = "desktop_m_pg";
    login.strAccountTexts[4] = "PAYTOKEN-secret-2";
    login.strAccountTexts[7] = "WEBSKEY-secret-3";
    login.dwUin = 4000000123u;
    login.nAccountType = 2;
    NOVA::UserInfo& user = Data()->m_userInfo;
    user.wGameId = 1053;
    user.dwClientType = 32;
    user.strAccount = "1000001";
    user.strChannelId = "17";
  }

  sdktest::FreshSdk sdk;
};

TEST_F(CurlHttpManagerTest, CookieAndRefererAfterStartUp) {
  CCurlHttpManager* http = CCurlHttpManager::GetInstance();
  EXPECT_EQ("", http->GetCookie());
  EXPECT_EQ("", http->GetReferer());

  FillAccount();
  http->StartUp();
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  const std::string version = std::to_string(static_cast<uint32_t>(NOVA::StrToInt(device->GetClientVersion())));
  const std::string expected =
      "openid=OPENID42;accesstoken=ACCESSTOKEN-secret-1;uin=4000000123;webskey=WEBSKEY-secret-3"
      ";accounttype=2;clienttype=32;clientip=;gameid=1053;appid=1000001;channelid=17"
      ";osversion=" +
      device->GetSystemVersion() + ";gameversion=" + version + ";systemversion=" + version +
      ";pfkey=pfkey;pf=desktop_m_pg;openkey=ACCESSTOKEN-secret-1;paytoken=PAYTOKEN-secret-2";
  EXPECT_EQ(expected, http->GetCookie());
  EXPECT_EQ(std::string(" ") + CCurlHttpManager::kDefaultRefererHost + "/client/1053/32/0", http->GetReferer());

  // A later StartUp picks up changed values.
  Data()->m_loginResult.strAccountTexts[4] = "";
  http->StartUp();
  EXPECT_NE(std::string::npos, http->GetCookie().find(";paytoken="));
  EXPECT_EQ(http->GetCookie().size() - std::string(";paytoken=").size(), http->GetCookie().rfind(";paytoken="));
}

TEST_F(CurlHttpManagerTest, StartUpLogNamesEveryKeyButNoSessionValue) {
  FillAccount();
  lmtest::LogCapture capture;
  CCurlHttpManager::GetInstance()->StartUp();
  ASSERT_EQ(1u, capture.count("CCurlHttpClient::StartUp cookie is openid="));
  const std::string text = capture.allText();
  for (const char* secret : {"ACCESSTOKEN-secret-1", "PAYTOKEN-secret-2", "WEBSKEY-secret-3", "OPENID42"}) {
    EXPECT_EQ(std::string::npos, text.find(secret)) << secret;
  }
  for (const char* key : {";accesstoken=", ";paytoken=", ";webskey=", ";openkey=", ";uin=4000000123"}) {
    EXPECT_NE(std::string::npos, text.find(key)) << key;
  }
}

// The account texts come from the launcher and the login server: none of them may add a
// cookie or a header line of its own to the requests.
TEST_F(CurlHttpManagerTest, AValueThatWouldEndItsPairOrTheHeaderIsNotSent) {
  struct Case {
    int text;         // index of the account text
    const char* key;  // its first key in the cookie
    std::string value;
  };
  const Case cases[] = {
      {7, ";webskey=", "WEBSKEY\r\nX-Injected: 1"},
      {0, "openid=", "OPENID42;uin=7"},
      {4, ";paytoken=", "PAY\nTOKEN"},
      {2, ";pf=", std::string("desk\0top", 8)},
      {1, ";accesstoken=", "ACCESS\x7fTOKEN"},
  };
  CCurlHttpManager* http = CCurlHttpManager::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    FillAccount();
    Data()->m_loginResult.strAccountTexts[c.text] = c.value;
    lmtest::LogCapture capture;
    http->StartUp();
    const std::string cookie = http->GetCookie();
    EXPECT_EQ(std::string::npos, cookie.find_first_of(std::string("\r\n\x7f\0", 4)));
    // One pair per key: the uin is the account's, not one a value brought along.
    EXPECT_EQ(cookie.find(";uin="), cookie.rfind(";uin="));
    EXPECT_NE(std::string::npos, cookie.find(";uin=4000000123;"));
    // The refused value is sent empty; the others are as they were.
    const size_t at = cookie.find(c.key);
    ASSERT_NE(std::string::npos, at);
    const size_t end = at + std::strlen(c.key);
    EXPECT_TRUE(end == cookie.size() || cookie[end] == ';') << cookie;
    EXPECT_NE(std::string::npos, cookie.find(";gameid=1053;appid=1000001;channelid=17;"));
    EXPECT_EQ(1u, capture.count(std::string("StartUp ") + c.key + " value refused"));
  }
}

TEST_F(CurlHttpManagerTest, SendCgiReqQueuesOnTheClientOfItsIndex) {
  CCurlHttpManager* http = CCurlHttpManager::GetInstance();
  std::vector<sdktest::FakeHttpClient*> clients;
  for (int i = 0; i < 3; ++i) {
    auto c = std::make_unique<sdktest::FakeHttpClient>(i, nullptr);
    clients.push_back(c.get());
    http->SetClient(i, std::move(c));
  }
  Observer observer;
  NOVA::CurlHttpRequest request;
  request.nIndex = 12;
  request.strUrl = "https://example.com/cgi";
  EXPECT_FALSE(http->SendCgiReq(1, request, &observer));  // not running yet
  http->SetClientsRunning(true);
  int32_t seq = -1;
  EXPECT_TRUE(http->SendCgiReq(1, request, &observer, &seq));
  EXPECT_EQ(0, seq);
  ASSERT_EQ(1u, clients[1]->requests.size());
  EXPECT_EQ(&observer, clients[1]->requests[0].pObserver);
  EXPECT_EQ("https://example.com/cgi", clients[1]->requests[0].strUrl);
  EXPECT_TRUE(clients[0]->requests.empty());

  lmtest::LogCapture capture;
  EXPECT_FALSE(http->SendCgiReq(3, request, &observer));
  EXPECT_EQ(1u, capture.count("Send Cgi Req type is invalid 3"));
  for (auto* c : clients) EXPECT_EQ(c == clients[1] ? 1u : 0u, c->requests.size());
}

}  // namespace
