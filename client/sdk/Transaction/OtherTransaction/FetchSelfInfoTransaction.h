// NOVA::CFetchSelfInfoTransaction asks the profile web service of the account kind for the
// player's own nickname, gender and picture once the safe login succeeded, stores them in the
// SDK data store and reports them to the game side. Nothing is retried. Main thread only.
#pragma once

#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/Network/CurlHttp/CurlHttpRequest.h"

namespace NOVA {

class CFetchSelfInfoTransaction : public NOVASingleton<CFetchSelfInfoTransaction>, public ICurlHttpEvent {
public:
  static constexpr int kRequestKind = 6;
  static constexpr int kTimeoutSec = 60;
  // Results handed to the game side.
  static constexpr int kFetchFailed = -1;
  static constexpr int kNoProfileService = -2;

  CFetchSelfInfoTransaction() = default;
  ~CFetchSelfInfoTransaction() override;

  // Account type 0 reports -2 at once; 1 asks the Chirp service, 2 and 4 the Pingo one;
  // other types do nothing.
  void FetchSelfInfo();
  // Build and send one request; false when the HTTP client refused it.
  bool FetchPingoSelfInfo(const std::string& baseUrl);
  bool FetchNTSelfInfo(const std::string& baseUrl);

  void OnCurlHttpResponse(const CurlHttpResponse* response) override;
  // Drops the request still waiting for its reply: the login it belonged to has ended.
  void CancelFetch();

  // The reply readers: store what the body holds and report it; 0 or -1.
  int OnFetchPingoSelfInfo(const std::string& body);
  int OnFetchNTSelfInfo(const std::string& body);

  // The request bodies.
  static std::string PingoBody(const std::string& appId, const std::string& openId, const std::string& accessToken);
  static std::string NTBody(const std::string& openId, const std::string& accessToken, int loginSource);

  int GetAccountType() const { return m_nAccountType; }

private:
  bool Send(const std::string& url, const std::string& body);
  void Report(int result);

  int m_nAccountType = -1;
  int32_t m_nSequence = -1;  // the pending request on HTTP client 0, -1 for none
};

}  // namespace NOVA
