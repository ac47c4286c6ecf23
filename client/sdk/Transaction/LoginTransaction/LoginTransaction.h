// NOVA::CLoginTransaction takes the SDK from logged out to logged in to the directory server:
// the platform account (from the caller or a social-platform service), the safe login over the
// login web service with the server's public key, then the directory connection, all under one
// time-out; the game side hears one OnGameLoginEnd per attempt. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/Network/CurlHttp/CurlHttpRequest.h"
#include "sdk/RunLoopObserver.h"
#include "sdk/SnsAdapter.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/LoginTransaction.h"

class OpensslRSA;

namespace NOVA {

enum ELoginResult : int {
  LOGIN_KEY_OR_ENCRYPT_FAILED = 123070011,  // key request refused, or no key file enciphers
  LOGIN_CGI_FAILED = 123070012,             // safe login not sent, no response code, bad keys
  LOGIN_BUSY = 123070010,
  LOGIN_BAD_ARGUMENT = 123070018,
  LOGIN_NOT_RUNNING = 123070027,
  LOGIN_NO_RSA = 123070030,
  LOGIN_NO_RESPONSE = 123070037,
  LOGIN_CANCELLED = 123070040,
  LOGIN_TIMEOUT = 123070041,
  LOGIN_NOT_GAME_UIN = 123070044,
  LOGIN_PLATFORM_FAILED = 123070045,
};

// Results of the login web service that concern the public key.
enum ESafeLoginCgiResult : int {
  SAFE_LOGIN_KEY_OUTDATED = 100010,  // a new key comes with the reply
  SAFE_LOGIN_TOO_MANY_TRIES = 100011,
};

// The HTTP requests of the login, by the index they carry.
enum ELoginRequestIndex : int {
  LOGIN_REQ_PUBKEY = 1,
  LOGIN_REQ_NT = 2,
  LOGIN_REQ_PINGO = 3,
  LOGIN_REQ_GUEST = 4,
  LOGIN_REQ_PC = 5,
};

// The members of a safe-login reply, each kept only when present with the expected type.
struct SafeLoginReply {
  int32_t nResult = 0;
  std::optional<std::string> resultStr;
  std::optional<uint32_t> uin;
  std::optional<std::string> pubKey;
  std::optional<int64_t> pubKeyLen;
  std::optional<std::string> skey;
  std::optional<std::string> customer;  // "EncryptCutomer"
  std::optional<std::string> encKey;
  std::optional<std::string> webSkey;
  std::optional<std::string> identity;  // "IndentBuf"
  std::optional<std::string> custom;
};

// Reads a safe-login reply body. Null when it is usable, else the failure text: "Json
// Document construct Failed" (not a JSON object, or nested too deep) or "Json result Ger
// Failed" (no numeric "result").
const char* ParseSafeLoginReply(const std::string& body, SafeLoginReply* reply);

class CLoginTransaction : public NOVASingleton<CLoginTransaction>,
                          public IBaseTransaction,
                          public ICurlHttpEvent,
                          public IRunLoopObserver,
                          public ISocialPlatformServiceObserver,
                          public ILoginTransaction {
public:
  static constexpr uint32_t kMaxTryCount = 3;
  static constexpr uint32_t kDefaultInterval = 3000;
  // A public key sent in a reply is refused above this many Base64 characters.
  static constexpr size_t kMaxPubKeyBase64 = 16 * 1024;
  // 64 characters: the random key takes the low 6 bits of each random byte as its index.
  static constexpr const char* kRandomKeyTable = "_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";

  CLoginTransaction();
  ~CLoginTransaction() override;

  // ILoginTransaction
  int Login(int accountType, int simulator, int interval) override;
  int LoginWithToken(int accountType, int simulator, const PlatformAccountData& account, int interval) override;
  int LoginWithGameUin(int accountType, int simulator, uint32_t gameUin, const std::string& sessionKey,
                       const std::string& packetKey, int interval) override;
  int CancelLogin(int result) override;
  void OnHeronSvrConnected(int errorCode) override { OnLoginEnd(errorCode); }

  // IBaseTransaction: the login receives no server message itself.
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;

  // ICurlHttpEvent
  void OnCurlHttpResponse(const CurlHttpResponse* response) override;

  // IRunLoopObserver: the login time-out.
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // ISocialPlatformServiceObserver
  void OnPlatformLoginSucess(const PlatformAccountData& account) override;
  void OnPlatformLoginFail(int platform, int flag, const std::string& desc, const std::string& userId) override;
  void OnWakeup(bool fromCentre) override;
  void OnPlatformReady(const std::string& channelId, const std::string& version) override;

  // The end of the attempt (directory connection result, or a failure on the way).
  void OnLoginEnd(int result);
  // The safe login is decided.
  void OnAuthEnd(int result, const std::string& errorText, const std::string& url, const std::string& serverIp);

  // The safe-login leg.
  void ReqPubKeyCgi();
  void OnRspPubKeyCgi(const CurlHttpResponse& response);
  bool CanDirectLogin();
  int SendSafeLogin(std::string& errorText);
  static std::string GetPubKeyFilePath(bool fallback);
  int EncryptLoginData(std::string& out, const std::string& keyPath, std::string& errorText);
  std::string BuildLoginPlainText();
  static std::string GenRandomKey();
  void RequestSafeLoginCgi(const std::string& a0);
  bool RequestNTLogin(const std::string& a0, std::string& url);
  bool RequestPingoLogin(const std::string& a0, std::string& url);
  bool RequestGuestLogin(const std::string& a0, std::string& url);
  bool RequestPCLogin(const std::string& a0, std::string& url);
  void OnRspSafeLoginCgi(const CurlHttpResponse* response);
  bool HandleServerPubKey(const SafeLoginReply& reply, bool fromHttps);
  void ResetLoginControllParam(bool forbiddenDirect);

  // The request bodies, for the four CGIs (JSON text, no white space).
  std::string BuildNTBody(const std::string& a0) const;
  std::string BuildPingoBody(const std::string& a0) const;
  std::string BuildGuestBody(const std::string& a0) const;
  std::string BuildPCBody(const std::string& a0) const;
  // T: whole seconds of the safe-login requests' total time-out.
  uint32_t SafeLoginTimeoutSec() const;

  // True when the text is one PEM RSA public key.
  static bool IsRsaPublicKey(const std::string& pem);
  // Replaces the primary key file through a temporary file; false leaves the old one.
  static bool SavePrimaryKey(const std::string& pem);

  // State, for the SDK and its tests.
  uint32_t GetInterval() const { return m_unInterval; }
  uint32_t GetTimerId() const { return m_unTimerID; }
  uint32_t GetTryCounter() const { return m_unTryCounter; }
  bool IsDirectLoginForbidden() const { return m_bForbiddenDire; }
  int32_t GetCgiSeqId() const { return m_unCgiSeqId; }

private:
  int SetInterval(uint32_t interval);
  void StopLoginRequests();
  void DropHttpRequests();
  void DropProfileFetch();
  void SetAccountType(int accountType, int simulator);
  int StartLogin(uint32_t interval);
  void StartHeronLogin();
  void ResetLoginState();
  bool SendLoginRequest(int index, const std::string& url, const std::string& body, const char* name);
  // Reads the keys of a successful reply; false (nothing stored) when one does not decipher.
  bool StoreReplyKeys(const SafeLoginReply& reply, const CurlHttpResponse& response);
  // Lets the log-upload strategies reload for (game id, uin).
  static void RefreshUploadStrategies();

  std::unique_ptr<OpensslRSA> m_pRsaCtx;
  int32_t m_unCgiSeqId = -1;  // -1: no request of the login is pending
  bool m_bForbiddenDire = false;
  uint32_t m_unTryCounter = 0;
  uint32_t m_unMaxTryCount = kMaxTryCount;
  uint32_t m_unTimerID = 0;
  uint32_t m_unInterval = kDefaultInterval;
};

}  // namespace NOVA
