// The login's web-service leg: key files and key renewal, the four request bodies, the login
// text, and what a reply stores or how it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "LoginFixture.h"
#include "support/LogCapture.h"

namespace {

using logintest::LoginFixture;

class SafeLoginCgiTest : public LoginFixture {
protected:
  const peers::RsaTestKey& KeyA() { return peers::SharedRsaTestKey(); }
  // A second pair, made once for the program.
  const peers::RsaTestKey& KeyB() {
    static const peers::RsaTestKey key = peers::MakeRsaTestKey();
    return key;
  }
  size_t Posts() const {
    size_t n = 0;
    for (const auto& s : http->sent) n += s.request.nIndex >= 2 && s.request.nIndex <= 5 ? 1 : 0;
    return n;
  }
  const NOVA::CurlHttpRequest& Last() const { return http->sent.back().request; }
};

TEST_F(SafeLoginCgiTest, OnlyTheFallbackKeyGivesOnePostAndNoDownload) {
  WriteFallbackKey(KeyA().publicPem);
  ASSERT_EQ(StartToken(), 0);
  ASSERT_EQ(http->sent.size(), 1u);
  EXPECT_EQ(Last().nIndex, NOVA::LOGIN_REQ_PINGO);
  EXPECT_EQ(Last().strUrl,
            std::string(logintest::kHost) + "/cgi-bin/CommonMobileCGI/Common_MobilePingo_SafeLoginByOpenID");
  EXPECT_EQ(Last().nTaskType, NOVA::CURL_TASK_POST);
  EXPECT_NE(LoginText(0), "");
}

TEST_F(SafeLoginCgiTest, NoKeyFileDownloadsTheKeyThenPostsWithIt) {
  lmtest::LogCapture capture;
  Data()->m_userInfo.bHttps = 1;
  ASSERT_EQ(StartToken(), 0);
  EXPECT_TRUE(capture.contains("PublicKey file is not found"));
  ASSERT_EQ(http->sent.size(), 1u);
  EXPECT_EQ(Last().nIndex, NOVA::LOGIN_REQ_PUBKEY);
  EXPECT_EQ(Last().nTaskType, NOVA::CURL_TASK_GET);
  EXPECT_EQ(Last().strUrl, std::string(logintest::kHost) + "/cgi-bin/CommonMobileCGI/GetPublicKey");
  EXPECT_EQ(Last().nTimeoutSec, 60);
  ASSERT_TRUE(http->Answer(0, Reply(KeyA().publicPem)));
  EXPECT_EQ(PrimaryKey(), KeyA().publicPem);
  ASSERT_EQ(http->sent.size(), 2u);
  EXPECT_EQ(Last().nIndex, NOVA::LOGIN_REQ_PINGO);
  EXPECT_NE(LoginText(1), "");
}

TEST_F(SafeLoginCgiTest, KeyDownloadWithoutTheHttpsSwitchTakesTheStaticFile) {
  ASSERT_EQ(StartToken(), 0);
  EXPECT_EQ(Last().strUrl, std::string(logintest::kHost) + "/safelogin/pubkey.key");
}

TEST_F(SafeLoginCgiTest, DownloadedKeyReplacesTheFileOnlyWhenSafe) {
  struct Case {
    const char* name;
    std::string host;
    std::string body;
    int code;
    bool replaced;
    std::string endedOn;  // where the transfer ended after redirects; empty: where it began
  };
  const Case kCases[] = {
      {"valid key over https", logintest::kHost, KeyB().publicPem, 200, true, ""},
      {"plain http", "http://login.test", KeyB().publicPem, 200, false, ""},
      {"https redirected to http", logintest::kHost, KeyB().publicPem, 200, false, "http://login.test/pubkey.key"},
      {"http redirected to https", "http://login.test", KeyB().publicPem, 200, true, "https://login.test/pubkey.key"},
      {"not a key", logintest::kHost, "<html>error</html>", 200, false, ""},
      {"private key text", logintest::kHost, KeyB().privatePem, 200, false, ""},
      {"failed download", logintest::kHost, KeyB().publicPem, 404, false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Login()->CancelLogin(NOVA::LOGIN_CANCELLED);
    http->sent.clear();
    WritePrimaryKey(KeyA().publicPem);
    Data()->m_userInfo.strPingoLoginHost = c.host;
    Login()->ResetLoginControllParam(true);  // forces the download
    ASSERT_EQ(StartToken(), 0);
    ASSERT_EQ(Last().nIndex, NOVA::LOGIN_REQ_PUBKEY);
    NOVA::CurlHttpResponse reply = Reply(c.body, c.code);
    reply.m_strEffectiveUrl = c.endedOn;
    ASSERT_TRUE(http->Answer(0, reply));
    EXPECT_EQ(PrimaryKey(), c.replaced ? KeyB().publicPem : KeyA().publicPem);
    EXPECT_FALSE(dir.read("pubkey.key.tmp").size()) << "no temporary file left";
    ASSERT_EQ(http->sent.size(), 2u) << "the safe login goes on with the key files as they are";
    EXPECT_NE(LoginText(1, c.replaced ? KeyB().privatePem : KeyA().privatePem), "");
  }
}

TEST_F(SafeLoginCgiTest, RenewedKeyIsSavedAndPostedAgainUntilTheLimit) {
  lmtest::LogCapture capture;
  WritePrimaryKey(KeyA().publicPem);
  ASSERT_EQ(StartToken(), 0);
  EXPECT_NE(Last().strPostData.find("\"retry\":0"), std::string::npos);
  const peers::RsaTestKey* keys[] = {&KeyB(), &KeyA(), &KeyB(), &KeyA()};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(http->Answer(http->sent.size() - 1, Reply(RenewBody(keys[i]->publicPem))));
    EXPECT_EQ(PrimaryKey(), keys[i]->publicPem);
    EXPECT_EQ(Login()->GetTryCounter(), static_cast<uint32_t>(i + 1));
    ASSERT_EQ(Posts(), static_cast<size_t>(i + 2));
    EXPECT_NE(Last().strPostData.find("\"retry\":" + std::to_string(i + 1)), std::string::npos);
    EXPECT_NE(LoginText(http->sent.size() - 1, keys[i]->privatePem), "") << "posted with the new key";
    EXPECT_EQ(HallStatus(), 2);
    for (const auto& r : login.monitor.reported) {
      EXPECT_NE(r.id, 20002) << "no OnAuthEnd yet";
    }
  }
  ASSERT_TRUE(http->Answer(http->sent.size() - 1, Reply(RenewBody(keys[3]->publicPem))));
  EXPECT_TRUE(capture.contains("Try SafeLogin Exceed Local Limit"));
  EXPECT_EQ(Posts(), 4u);
  Manager()->OnHeronSvrConnected(0);
  EXPECT_EQ(key.loginEnds, std::vector<int>{NOVA::SAFE_LOGIN_KEY_OUTDATED});
  EXPECT_TRUE(Login()->IsDirectLoginForbidden());
  EXPECT_EQ(Login()->GetTryCounter(), 0u);
  // The next attempt starts with the key download.
  ASSERT_EQ(StartToken(), 0);
  EXPECT_EQ(Last().nIndex, NOVA::LOGIN_REQ_PUBKEY);
}

TEST_F(SafeLoginCgiTest, RepliesThatEndTheAttemptWithAKeyProblem) {
  struct Case {
    const char* name;
    std::string url;  // of the post the reply answers
    std::string body;
    int result;
    bool keyKept;
    std::string endedOn;  // where the transfer ended after redirects; empty: where it began
  };
  const Case kCases[] = {
      {"too many tries", logintest::kHost, "{\"result\":100011,\"resultstr\":\"slow down\"}", 100011, true, ""},
      {"no pubkey", logintest::kHost, "{\"result\":100010}", 100010, true, ""},
      {"pubkey without length", logintest::kHost,
       "{\"result\":100010,\"pubkey\":\"" + peers::Base64(KeyB().publicPem) + "\"}", 100010, true, ""},
      {"length 0", logintest::kHost,
       "{\"result\":100010,\"pubkey\":\"" + peers::Base64(KeyB().publicPem) + "\",\"pubkeylen\":0}", 100010, true, ""},
      {"not a key", logintest::kHost, RenewBody("garbage that is no key"), 100010, true, ""},
      {"over plain http", "http://login.test", RenewBody(KeyB().publicPem), 100010, true, ""},
      {"https redirected to http", logintest::kHost, RenewBody(KeyB().publicPem), 100010, true,
       "http://login.test/cgi-bin/x"},
      {"a lying length", logintest::kHost,
       "{\"result\":100010,\"pubkey\":\"" + peers::Base64(KeyB().publicPem) + "\",\"pubkeylen\":3}", 0, false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Login()->CancelLogin(NOVA::LOGIN_CANCELLED);
    key.loginEnds.clear();
    http->sent.clear();
    WritePrimaryKey(KeyA().publicPem);
    Data()->m_userInfo.strPingoLoginHost = c.url;
    ASSERT_EQ(StartToken(), 0);
    ASSERT_EQ(Posts(), 1u);
    NOVA::CurlHttpResponse reply = Reply(c.body);
    reply.m_strEffectiveUrl = c.endedOn;
    ASSERT_TRUE(http->Answer(0, reply));
    EXPECT_EQ(PrimaryKey(), c.keyKept ? KeyA().publicPem : KeyB().publicPem);
    if (c.result == 0) {
      EXPECT_EQ(Posts(), 2u) << "the key is taken whatever pubkeylen says";
      continue;
    }
    EXPECT_EQ(key.loginEnds, std::vector<int>{c.result});
    EXPECT_TRUE(Login()->IsDirectLoginForbidden());
  }
}

TEST_F(SafeLoginCgiTest, BodiesAreWrittenByteForByte) {
  NOVA::LMDeviceInfo::ReplaceInstance(new logintest::VersionedDeviceInfo("2.5.13"));
  Data()->m_userInfo.dwClientType = 32;
  struct Case {
    int accountType;
    std::string (NOVA::CLoginTransaction::*build)(const std::string&) const;
    const char* expected;
  };
  const Case kCases[] = {
      {1, &NOVA::CLoginTransaction::BuildNTBody,
       R"({"a0":"A0+/=","plattype":1,"terminaltype":32,"retry":0,"version":2,"clientip":0})"},
      {2, &NOVA::CLoginTransaction::BuildPingoBody,
       R"({"a0":"A0+/=","retry":0,"version":2,"accounttype":2,"clienttype":32})"},
      {3, &NOVA::CLoginTransaction::BuildGuestBody,
       R"({"a0":"A0+/=","accounttype":3,"clienttype":32,"gameid":1053,"retry":0,"version":2,"systemversion":"33882125"})"},
      {4, &NOVA::CLoginTransaction::BuildPCBody,
       R"({"a0":"A0+/=","plattype":4,"terminaltype":32,"retry":0,"version":2,"gameid":1053})"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.accountType);
    Data()->m_loginResult.nAccountType = c.accountType;
    EXPECT_EQ((Login()->*c.build)("A0+/="), c.expected);
  }
}

TEST_F(SafeLoginCgiTest, EachAccountTypePostsToItsService) {
  WritePrimaryKey(KeyA().publicPem);
  Data()->m_userInfo.strNtLoginHost = "https://nt.test";
  struct Case {
    int accountType;
    int simulator;
    int index;
    const char* url;
    const char* fragment;
  };
  const Case kCases[] = {
      {1, 4, 2, "https://nt.test/cgi-bin/CommonMobileCGI/Common_Chirp_SafeLogin",
       "\"plattype\":1,\"terminaltype\":32,"},
      {2, 1, 3, "https://login.test/cgi-bin/CommonMobileCGI/Common_MobilePingo_SafeLoginByOpenID",
       "\"clienttype\":13}"},
      {3, 2, 4, "https://nt.test/cgi-bin/CommonMobileCGI/Common_SafeLoginByGuestID", "\"clienttype\":9,"},
      {4, 3, 5, "https://login.test/cgi-bin/CommonMobileCGI/Common_MobilePingo_SafeLogin", "\"terminaltype\":64,"},
      {4, 5, 5, "https://login.test/cgi-bin/CommonMobileCGI/Common_MobilePingo_SafeLogin", "\"terminaltype\":19,"},
      {4, 9, 5, "https://login.test/cgi-bin/CommonMobileCGI/Common_MobilePingo_SafeLogin", "\"terminaltype\":32,"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.accountType * 10 + c.simulator);
    Login()->CancelLogin(NOVA::LOGIN_CANCELLED);
    http->sent.clear();
    ASSERT_EQ(Login()->LoginWithToken(c.accountType, c.simulator, Account(), -1), 0);
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(Last().nIndex, c.index);
    EXPECT_EQ(Last().strUrl, c.url);
    EXPECT_NE(Last().strPostData.find(c.fragment), std::string::npos) << Last().strPostData;
  }
}

TEST_F(SafeLoginCgiTest, LoginTextCarriesOpenIdTokenAndOneRandomKey) {
  WritePrimaryKey(KeyA().publicPem);
  ASSERT_EQ(StartToken(), 0);
  const std::string text = LoginText(0);
  const std::string prefix = std::string("a1=") + logintest::kOpenId + "&a2=" + logintest::kToken + "&a3=";
  ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
  const std::string randomKey = text.substr(prefix.size());
  ASSERT_EQ(randomKey.size(), 16u);
  EXPECT_EQ(randomKey.find_first_not_of(NOVA::CLoginTransaction::kRandomKeyTable), std::string::npos);
  EXPECT_EQ(Data()->m_loginResult.strAccountTexts[8], randomKey);
  // A renewal posts again with the same random key.
  ASSERT_TRUE(http->Answer(0, Reply(RenewBody(KeyA().publicPem))));
  EXPECT_EQ(LoginText(1), text);
}

TEST_F(SafeLoginCgiTest, TextLongerThanOneKeyBlockIsNotSent) {
  WritePrimaryKey(KeyA().publicPem);
  NOVA::PlatformAccountData account = Account();
  account.strAccessToken.assign(200, 'T');  // beyond the 128 bytes of the key
  ASSERT_EQ(Login()->LoginWithToken(2, 0, account, -1), 0);
  ASSERT_EQ(http->sent.size(), 1u);
  EXPECT_EQ(Last().nIndex, NOVA::LOGIN_REQ_PUBKEY);
  ASSERT_TRUE(http->Answer(0, Reply(KeyA().publicPem)));
  EXPECT_EQ(key.loginEnds, std::vector<int>{NOVA::LOGIN_KEY_OR_ENCRYPT_FAILED});
  ASSERT_FALSE(login.monitor.reported.empty());
}

TEST_F(SafeLoginCgiTest, SuccessStoresTheKeysAndTheServerTime) {
  WritePrimaryKey(KeyA().publicPem);
  ASSERT_EQ(StartToken(), 0);
  const std::string cookieBefore = NOVA::CCurlHttpManager::GetInstance()->GetCookie();
  ASSERT_TRUE(http->Answer(0, Reply(SuccessBody(), 200, "HTTP/1.1 200 OK\r\nDate: Sun, 13 Dec 2026 10:20:30 GMT\r\n")));
  const NOVA::LoginResult& stored = Data()->m_loginResult;
  EXPECT_EQ(stored.dwUin, 424242u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.connKey), stored.nConnKeyLen), "SESSION-KEY-0123");
  EXPECT_EQ(stored.strAccountTexts[5], "PACKETKEY");
  EXPECT_EQ(stored.strAccountTexts[7], "WEBSKEY-77aa");
  EXPECT_EQ(stored.identity.nLen, 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.identity.data), 5),
            std::string("\x07\x2C\x41\x42\x00", 5));
  EXPECT_EQ(stored.identity.cFirst, 0x07);
  EXPECT_EQ(stored.identity.cSecond, 0x2C);
  EXPECT_EQ(stored.cIdentityKind, 11) << "bits 2 to 5 of 0x2C";
  EXPECT_EQ(stored.identity.strCustom, "cust");
  EXPECT_EQ(stored.strResultText, "ok");
  EXPECT_EQ(com.custom, std::vector<std::string>{"customer-data"});
  const std::string cookie = NOVA::CCurlHttpManager::GetInstance()->GetCookie();
  EXPECT_NE(cookie, cookieBefore);
  EXPECT_NE(cookie.find("WEBSKEY-77aa"), std::string::npos);
  EXPECT_NE(std::find(log.calls.begin(), log.calls.end(), "OnNotifySvrTime(1797157230)"), log.calls.end());
  EXPECT_EQ(com.times, std::vector<std::string>{"OnSynSvrTime(0,1797157230)"});
  EXPECT_GE(conn[NOVA::SVR_KIND_HERON]->refreshes, 1) << "the connections take the packet key";
  EXPECT_FALSE(Login()->IsDirectLoginForbidden());
  ASSERT_FALSE(login.monitor.plain.empty());
  EXPECT_EQ(login.monitor.plain.front().rfind("ReportMonitor(8000,80003,0,0,0,,URL=https://login.test/", 0), 0u)
      << "the exchange is reported";
  ASSERT_FALSE(login.monitor.reported.empty());
  const sdktest::MonitorCall& auth = login.monitor.reported.back();
  EXPECT_EQ(auth.id, 20002);
  EXPECT_EQ(auth.result, 0);
  EXPECT_EQ(auth.text, std::string("A0=") + logintest::kHost +
                           "/cgi-bin/CommonMobileCGI/Common_MobilePingo_SafeLoginByOpenID&A1=424242&A2=10.0.0.9");
}

TEST_F(SafeLoginCgiTest, FailedRepliesEndTheAttemptWithTheirTexts) {
  struct Case {
    const char* name;
    NOVA::CurlHttpResponse response;
    int result;
    const char* text;
  };
  NOVA::CurlHttpResponse transferFailed = Reply("", 0);
  transferFailed.m_strErrorMsg = "Timeout was reached";
  const Case kCases[] = {
      {"HTTP 500", Reply("{\"result\":0}", 500), 500, "HTTP Rsp Error"},
      {"no response code", transferFailed, NOVA::LOGIN_CGI_FAILED, "HTTP Rsp ErrorTimeout was reached"},
      {"not an object", Reply("[1,2]"), 200, "Json Document construct Failed"},
      {"not JSON", Reply("result=0"), 200, "Json Document construct Failed"},
      {"deep nesting", Reply("{\"a\":" + std::string(5000, '[') + "}"), 200, "Json Document construct Failed"},
      {"result missing", Reply("{\"resultstr\":\"x\"}"), 200, "Json result Ger Failed"},
      {"result a string", Reply("{\"result\":\"0\"}"), 200, "Json result Ger Failed"},
      {"service refusal", Reply("{\"result\":-5,\"resultstr\":\"bad token\"}"), -5, "bad token"},
      {"a fraction is no success", Reply("{\"result\":0.5,\"resultstr\":\"half\"}"), 1, "half"},
      {"a code past 32 bits", Reply("{\"result\":1e12,\"resultstr\":\"big\"}"), 2147483647, "big"},
      {"skey not deciphered", Reply("{\"result\":0,\"skey\":\"AAAAAAAAAAAAAAAAAAAAAAAA\",\"myuin\":5}"),
       NOVA::LOGIN_CGI_FAILED, "Rsp Key Decrypt Failed"},
      {"enckey not Base64", Reply("{\"result\":0,\"enckey\":\"!!!\"}"), NOVA::LOGIN_CGI_FAILED,
       "Rsp Key Decrypt Failed"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Login()->CancelLogin(NOVA::LOGIN_CANCELLED);
    key.loginEnds.clear();
    http->sent.clear();
    WritePrimaryKey(KeyA().publicPem);
    ASSERT_EQ(StartToken(), 0);
    ASSERT_TRUE(http->Answer(0, c.response));
    EXPECT_EQ(key.loginEnds, std::vector<int>{c.result});
    EXPECT_EQ(HallStatus(), 1);
    EXPECT_EQ(Data()->m_loginResult.nConnKeyLen, 0);
    EXPECT_EQ(Data()->m_loginResult.strAccountTexts[5], "");
    ASSERT_GE(login.monitor.reported.size(), 2u);
    const sdktest::MonitorCall& auth = login.monitor.reported[login.monitor.reported.size() - 2];
    EXPECT_EQ(auth.id, 20002);
    EXPECT_EQ(auth.extra, c.text);
    EXPECT_FALSE(Login()->IsDirectLoginForbidden()) << "an ordinary failure keeps the direct login";
  }
}

TEST_F(SafeLoginCgiTest, ASuccessWithoutBothDecipheringKeysFailsAndStoresNothing) {
  struct Case {
    const char* name;
    const char* session;  // "" leaves the member out; "*" a key that deciphers
    const char* packet;
  };
  const Case kCases[] = {
      {"no keys", "", ""},
      {"session key only", "*", ""},
      {"packet key only", "", "*"},
      {"packet key does not decipher", "*", "AAAAAAAAAAAAAAAAAAAAAAAA"},
      {"session key does not decipher", "AAAAAAAAAAAAAAAAAAAAAAAA", "*"},
      {"packet key not Base64", "*", "!!!"},
      {"both keys empty texts", "\"\"", "\"\""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Login()->CancelLogin(NOVA::LOGIN_CANCELLED);
    key.loginEnds.clear();
    http->sent.clear();
    WritePrimaryKey(KeyA().publicPem);
    ASSERT_EQ(StartToken(), 0);
    const std::string randomKey = Data()->m_loginResult.strAccountTexts[8];
    const auto member = [&](const char* name, const char* value, const char* plain) -> std::string {
      if (*value == 0) return std::string();
      if (std::string(value) == "\"\"") return std::string(",\"") + name + "\":\"\"";
      const std::string text = *value == '*' ? peers::SymEncryptBase64(randomKey, plain) : std::string(value);
      return std::string(",\"") + name + "\":\"" + text + "\"";
    };
    const std::string body = "{\"result\":0,\"myuin\":5150,\"webskey\":\"W\"" +
                             member("skey", c.session, "SESSION-KEY-0123") + member("enckey", c.packet, "PACKETKEY") +
                             "}";
    ASSERT_TRUE(http->Answer(0, Reply(body)));
    EXPECT_EQ(key.loginEnds, std::vector<int>{NOVA::LOGIN_CGI_FAILED});
    EXPECT_EQ(HallStatus(), 1);
    EXPECT_EQ(Data()->m_loginResult.nConnKeyLen, 0);
    EXPECT_EQ(Data()->m_loginResult.strAccountTexts[5], "");
    EXPECT_NE(Data()->m_loginResult.dwUin, 5150u) << "the account is not taken without its keys";
    EXPECT_EQ(conn[NOVA::SVR_KIND_HERON]->connects, 0) << "no directory connection without keys";
  }
}

TEST_F(SafeLoginCgiTest, UndecipherableCustomerDataOnlySkipsItsCall) {
  WritePrimaryKey(KeyA().publicPem);
  ASSERT_EQ(StartToken(), 0);
  std::string body = SuccessBody();
  const size_t at = body.find("\"EncryptCutomer\":\"") + 18;
  body.replace(at, body.find('"', at) - at, "AAAAAAAAAAAA");
  ASSERT_TRUE(http->Answer(0, Reply(body)));
  EXPECT_TRUE(com.custom.empty());
  EXPECT_EQ(Data()->m_loginResult.strAccountTexts[5], "PACKETKEY");
  EXPECT_EQ(conn[NOVA::SVR_KIND_HERON]->connects, 1);
}

TEST_F(SafeLoginCgiTest, RefusedRequestsEndTheAttempt) {
  struct Case {
    bool keyFile;
    int result;
    const char* text;
  };
  const Case kCases[] = {{true, NOVA::LOGIN_CGI_FAILED, "HTTP Send Failed"},
                         {false, NOVA::LOGIN_KEY_OR_ENCRYPT_FAILED, "Http Send Failed!"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Login()->CancelLogin(NOVA::LOGIN_CANCELLED);
    key.loginEnds.clear();
    std::remove(dir.file("pubkey.key").c_str());
    if (c.keyFile) WritePrimaryKey(KeyA().publicPem);
    http->refuse = true;
    ASSERT_EQ(StartToken(), 0);
    EXPECT_EQ(key.loginEnds, std::vector<int>{c.result});
    ASSERT_GE(login.monitor.reported.size(), 2u);
    EXPECT_EQ(login.monitor.reported[login.monitor.reported.size() - 2].extra, c.text);
  }
}

TEST_F(SafeLoginCgiTest, AWholeLoginLogsNoSecret) {
  lmtest::LogCapture capture;
  WritePrimaryKey(KeyA().publicPem);
  ASSERT_EQ(StartToken(), 0);
  const std::string randomKey = Data()->m_loginResult.strAccountTexts[8];
  const std::string body = SuccessBody();
  const std::string a0 = http->sent[0].request.strPostData;
  ASSERT_TRUE(http->Answer(0, Reply(body)));
  Manager()->OnHeronSvrConnected(0);
  ASSERT_EQ(key.loginEnds, std::vector<int>{0});
  const std::string all = capture.allText();
  for (const std::string& secret :
       {std::string(logintest::kOpenId), std::string(logintest::kToken), std::string(logintest::kPayToken),
        std::string(logintest::kPfKey), randomKey, std::string("SESSION-KEY-0123"), std::string("PACKETKEY"),
        std::string("WEBSKEY-77aa"), a0.substr(7, 40), body.substr(body.find("\"skey\":\"") + 8, 20)}) {
    EXPECT_EQ(all.find(secret), std::string::npos) << secret;
  }
  EXPECT_TRUE(capture.contains("OnAuthEnd success"));
}

}  // namespace
