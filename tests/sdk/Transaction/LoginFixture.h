// The login tests' fixture: fresh SDK objects under a settable clock with the real login
// transaction in the provider, HTTP client 0 replaced by a recording client the test answers
// by hand, key files in a temporary folder, and recording game-side handlers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SdkFakes.h"
#include "peers/LoginServicePeer.h"
#include "platform/DeviceInfoAdapter.h"
#include "platform/ProgramDir.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Transaction/LoginTransaction/LoginTransaction.h"
#include "support/TempDir.h"

namespace logintest {

// Takes requests without sending them; Answer hands a response to the request's observer as
// the real client's dispatch does, unless the request was dropped.
class FakeHttpClient : public NOVA::ICurlHttpClient {
public:
  struct Sent {
    NOVA::CurlHttpRequest request;
    bool dropped = false;
    bool answered = false;
  };
  bool SendRequest(int32_t* sequenceOut, NOVA::CurlHttpRequest request) override {
    if (refuse) return false;
    request.nSequence = m_next++;
    if (sequenceOut) *sequenceOut = request.nSequence;
    sent.push_back({request});
    return true;
  }
  void DispatchProgress() override {}
  void DispatchResponses() override {}
  void CancelPendingRequests() override {}
  void RemoveObserver(int32_t sequence) override {
    for (Sent& s : sent) {
      if (s.request.nSequence == sequence) s.dropped = true;
    }
  }
  void SetRunning(bool) override {}

  // False when the request is gone (dropped or answered already).
  bool Answer(size_t i, NOVA::CurlHttpResponse response) {
    Sent& s = sent.at(i);
    if (s.dropped || s.answered) return false;
    s.answered = true;
    response.m_request = s.request;
    s.request.pObserver->OnCurlHttpResponse(&response);
    return true;
  }
  size_t Count(int index) const {
    size_t n = 0;
    for (const Sent& s : sent) n += s.request.nIndex == index ? 1 : 0;
    return n;
  }

  std::vector<Sent> sent;
  bool refuse = false;

private:
  int32_t m_next = 0;
};

struct KeyHandler : NOVA::INovaKeyEventHandler {
  void OnGameLoginEnd(int result) override { loginEnds.push_back(result); }
  void OnFetchSelfInfo(int result, std::string nick, int gender, std::string picture) override {
    profiles.push_back(sdktest::CallText("OnFetchSelfInfo", result, nick, gender, picture));
  }
  std::vector<int> loginEnds;
  std::vector<std::string> profiles;
};

struct ComHandler : NOVA::INovaComEventHandler {
  void OnSynSvrTime(int result, uint32_t seconds) override {
    times.push_back(sdktest::CallText("OnSynSvrTime", result, seconds));
  }
  void OnSafeLoginCustom(const char* data, int length) override { custom.push_back(std::string(data, length)); }
  std::vector<std::string> times;
  std::vector<std::string> custom;
};

struct SnsHandler : NOVA::INOVASnsEventHandler {
  void OnSnsLoginBegin() override { calls.push_back("OnLoginBegin()"); }
  void OnRefreshTicketSuccess(const NOVA::PlatformAccountData& a) override {
    calls.push_back(sdktest::CallText("OnRefreshTicketSuccess", a.strDesc, a.nPlatform, a.strOpenId, a.strAccessToken,
                                      a.strPayToken, a.strUserId, a.strPf, a.strPfKey));
  }
  void OnPlatformLoginFail(int platform, int flag, std::string desc, std::string userId) override {
    calls.push_back(sdktest::CallText("OnPlatformLoginFail", platform, flag, desc, userId));
  }
  std::vector<std::string> calls;
};

// The version the device reports decides the guest body's "systemversion".
class VersionAdapter : public NOVA::IDeviceInfoAdapter {
public:
  explicit VersionAdapter(std::string version) : m_version(std::move(version)) {}
  int GetPlatform() override { return 1; }
  std::string GetAppVersion() override { return m_version; }
  std::string GetSystemVersion() override { return "sys"; }
  std::string GetDeviceModel() override { return "model"; }
  bool QueryCapability(int) override { return false; }
  int GetIntProperty1() override { return 0; }
  int GetIntProperty2() override { return 0; }
  float GetFloatProperty() override { return 0; }
  std::string GetMacAddress() override { return "mac"; }
  std::string GetCpuName() override { return "cpu"; }
  int GetIntProperty3() override { return 0; }
  std::string GetDeviceId() override { return "id"; }
  int GetClientType() override { return 32; }
  void InstallPackage(const std::string&, const std::string&, const std::string&) override {}

private:
  std::string m_version;
};

class VersionedDeviceInfo : public NOVA::LMDeviceInfo {
public:
  explicit VersionedDeviceInfo(const std::string& version)
      : NOVA::LMDeviceInfo(std::make_unique<VersionAdapter>(version)) {}
};

// The fakes of every other transaction, with the real login.
class LoginTransactions : public sdktest::FakeTransactions {
public:
  using sdktest::FakeTransactions::FakeTransactions;
  NOVA::ILoginTransaction* Login() override { return NOVA::CLoginTransaction::GetInstance(); }
};

constexpr const char* kOpenId = "OPENID-7d1f";
constexpr const char* kToken = "ACCESSTOKEN-92ab77";
constexpr const char* kPayToken = "PAYTOKEN-51c0";
constexpr const char* kPfKey = "PFKEY-e3e3";
constexpr const char* kHost = "https://login.test";

// The account every login of these tests uses.
inline NOVA::PlatformAccountData TestAccount() {
  NOVA::PlatformAccountData a;
  a.strOpenId = kOpenId;
  a.strAccessToken = kToken;
  a.strPayToken = kPayToken;
  a.strPf = "desktop_m_pg";
  a.strPfKey = kPfKey;
  a.strDesc = "desc";
  a.nPlatform = 2;
  a.strUserId = "user-9";
  return a;
}

class LoginFixture : public sdktest::SdkFixture {
protected:
  LoginFixture() {
    lm::SetProgramDir(dir.path() + "/");
    NOVA::SetTransactionProvider(&login);
    auto client = std::make_unique<FakeHttpClient>();
    http = client.get();
    NOVA::CCurlHttpManager::GetInstance()->SetClient(0, std::move(client));
    Manager()->SetKeyEventHandler(&key);
    Manager()->SetComEventHandler(&com);
    Manager()->SetSnsEventHandler(&sns);
    Data()->m_userInfo.wGameId = 1053;
    Data()->m_userInfo.strPingoLoginHost = kHost;
    Data()->m_userInfo.strNtLoginHost = kHost;
  }
  ~LoginFixture() override {
    // The base's fakes outlive this provider and the handlers: the context's stop may still
    // reach them.
    NOVA::SetTransactionProvider(&transactions);
    Manager()->SetKeyEventHandler(nullptr);
    Manager()->SetComEventHandler(nullptr);
    Manager()->SetSnsEventHandler(nullptr);
    lm::SetProgramDir(std::string());
  }

  NOVA::CLoginTransaction* Login() { return NOVA::CLoginTransaction::GetInstance(); }
  static NOVA::PlatformAccountData Account() { return TestAccount(); }
  int StartToken(int accountType = 2, int interval = -1) {
    return Login()->LoginWithToken(accountType, 0, Account(), interval);
  }
  std::string PrimaryKey() const { return dir.read("pubkey.key"); }
  void WritePrimaryKey(const std::string& pem) { dir.write("pubkey.key", pem); }
  void WriteFallbackKey(const std::string& pem) { dir.write("NOVAConfig/pubkey.key", pem); }
  int HallStatus() { return Data()->m_userInfo.nLoginStage; }

  // The deciphered login text of a posted request, "" when it is none.
  std::string LoginText(size_t i, const std::string& privatePem = peers::SharedRsaTestKey().privatePem) {
    const std::string& body = http->sent.at(i).request.strPostData;
    const std::string marker = "\"a0\":\"";
    const size_t at = body.find(marker);
    if (at == std::string::npos) return std::string();
    const size_t begin = at + marker.size();
    return peers::RsaDecryptBase64(privatePem, body.substr(begin, body.find('"', begin) - begin));
  }

  static NOVA::CurlHttpResponse Reply(const std::string& body, int code = 200, const std::string& header = "") {
    NOVA::CurlHttpResponse r;
    r.m_bSuccess = code >= 200 && code <= 299;
    r.m_nRspCode = code;
    r.m_strRspData = body;
    r.m_strRspHeader = header;
    r.m_strServerIp = "10.0.0.9";
    return r;
  }
  // A successful safe-login reply for the random key of the attempt.
  std::string SuccessBody(const std::string& sessionKey = "SESSION-KEY-0123",
                          const std::string& packetKey = "PACKETKEY") const {
    const std::string randomKey = NOVA::CNovaDataMgr::GetInstance()->m_loginResult.strAccountTexts[8];
    return "{\"result\":0,\"resultstr\":\"ok\",\"myuin\":424242,\"skey\":\"" +
           peers::SymEncryptBase64(randomKey, sessionKey) + "\",\"enckey\":\"" +
           peers::SymEncryptBase64(randomKey, packetKey) + "\",\"webskey\":\"WEBSKEY-77aa\",\"IndentBuf\":\"" +
           peers::Base64(std::string("\x07\x2C\x41\x42\x43", 5)) + "\",\"custom\":\"cust\",\"EncryptCutomer\":\"" +
           peers::SymEncryptBase64(sessionKey, "customer-data") + "\"}";
  }
  // A 100010 reply carrying a key.
  static std::string RenewBody(const std::string& pem) {
    return "{\"result\":100010,\"resultstr\":\"renew\",\"pubkey\":\"" + peers::Base64(pem) +
           "\",\"pubkeylen\":" + std::to_string(pem.size()) + "}";
  }

  lmtest::TempDir dir;
  LoginTransactions login{&log};
  FakeHttpClient* http = nullptr;
  KeyHandler key;
  ComHandler com;
  SnsHandler sns;
};

}  // namespace logintest
