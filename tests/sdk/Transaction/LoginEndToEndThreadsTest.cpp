// A whole token login over real parts: the HTTP client talks TLS to the loopback login service
// (key download, one key renewal, success), then the directory connection reaches the
// loopback directory peer, and the game side hears one result.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "LoginFixture.h"
#include "peers/LoginServicePeer.h"
#include "sdk/Network/CurlHttp/CurlHttpClient.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/NetFixture.h"

namespace {

constexpr char kDirectoryKey[] = "directorykey0123";

class LoginEndToEndTest : public nettest::NetFixture {
protected:
  LoginEndToEndTest() {
    NOVA::SetTransactionProvider(&provider);
    NOVA::CTransactionManager::GetInstance()->SetKeyEventHandler(&key);
    dir.write("ca.pem", service.CaPem());
    NOVA::CCurlHttpManager* http = NOVA::CCurlHttpManager::GetInstance();
    static_cast<NOVA::CCurlHttpClient*>(http->GetClient(0))->SetCaFile(dir.file("ca.pem"));
    http->SetClientsRunning(true);
    NOVA::UserInfo& user = Data()->m_userInfo;
    user.strPingoLoginHost = service.Base();
    user.strPingoProfileHost = service.Base();
    user.bHttps = 1;
    user.strKey = "stale-key-000000";  // the login's packet key must replace it
    pumped = {&directory, &report};
  }
  ~LoginEndToEndTest() override {
    NOVA::CCurlHttpManager::GetInstance()->SetClientsRunning(false);
    NOVA::CTransactionManager::GetInstance()->SetKeyEventHandler(nullptr);
    NOVA::SetTransactionProvider(&transactions);
  }

  // Frames of the SDK pump with the HTTP hand-over, until done() holds or 10 s pass.
  bool RunUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      Pump();
      NOVA::CCurlHttpManager::GetInstance()->DispatchClients();
      if (done()) return true;
      usleep(1000);
    }
    return done();
  }

  peers::CLoginServicePeer service;
  peers::CDirectoryPeer directory{kDirectoryKey};
  peers::CReportPeer report;
  logintest::LoginTransactions provider{&log};
  logintest::KeyHandler key;
};

TEST_F(LoginEndToEndTest, TokenLoginDownloadsRenewsAndReachesTheDirectoryServer) {
  WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), report.Port());
  Net()->Init();
  peers::LoginServiceSession session;
  session.uin = 5150;
  session.sessionKey = "session-key-5150";
  session.packetKey = kDirectoryKey;
  session.webKey = "web-key";
  session.identity = std::string("\x01\x08\x02", 3);
  service.SetSession(session);
  service.SetKeyRenewals(1);

  ASSERT_EQ(NOVA::CLoginTransaction::GetInstance()->LoginWithToken(2, 0, logintest::TestAccount(), -1), 0);
  ASSERT_TRUE(RunUntil([&] { return !key.loginEnds.empty(); }));

  EXPECT_EQ(key.loginEnds, std::vector<int>{0});
  EXPECT_EQ(Data()->m_userInfo.nLoginStage, 3);
  const std::vector<peers::HttpPeerRequest> requests = service.Requests();
  ASSERT_GE(requests.size(), 3u);
  EXPECT_EQ(requests[0].line.rfind("GET /cgi-bin/CommonMobileCGI/GetPublicKey", 0), 0u);
  EXPECT_EQ(requests[1].line.rfind("POST /cgi-bin/CommonMobileCGI/Common_MobilePingo_SafeLoginByOpenID", 0), 0u);
  EXPECT_EQ(requests[2].line.rfind("POST /cgi-bin/CommonMobileCGI/Common_MobilePingo_SafeLoginByOpenID", 0), 0u);
  EXPECT_NE(requests[2].body.find("\"retry\":1"), std::string::npos);
  const std::vector<std::string> texts = service.LoginTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], texts[1]) << "the same login text under the renewed key";
  EXPECT_EQ(texts[0].rfind(std::string("a1=") + logintest::kOpenId + "&a2=" + logintest::kToken + "&a3=", 0), 0u);
  EXPECT_EQ(dir.read("pubkey.key"), service.PublicPem()) << "the renewed key replaced the downloaded one";
  const NOVA::LoginResult& login = Data()->m_loginResult;
  EXPECT_EQ(login.dwUin, 5150u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(login.connKey), login.nConnKeyLen), "session-key-5150");
  EXPECT_EQ(login.strAccountTexts[5], kDirectoryKey);
  EXPECT_EQ(Data()->m_userInfo.strKey, kDirectoryKey) << "both connections cipher with the packet key";
  EXPECT_EQ(login.cIdentityKind, 2);
  EXPECT_GE(directory.AcceptedCount(), 1u);
}

}  // namespace
