// NOVA::CCgiTransaction: sends the game side's CGI requests on HTTP client 1 and hands each
// reply, keyed by the caller's CGI id and request tag, to the common event handler.
#pragma once

#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/Network/CurlHttp/CurlHttpRequest.h"
#include "sdk/Transaction/Interface/CgiTransaction.h"

namespace NOVA {

class CCgiTransaction : public ICgiTransaction, public ICurlHttpEvent, public NOVASingleton<CCgiTransaction> {
public:
  // The deployment's TLS gateway; the caller's whole URL follows it.
  static constexpr const char* kDefaultGatePrefix = "https://cgigate.landlord-game.net/pass/qm_tls_gate=";

  void SendCgiRequest(int cgiId, const std::string& url, const std::string& requestData, int requestType,
                      int timeoutSec, bool httpsCompatible, uint32_t requestTag) override;
  void OnCurlHttpResponse(const CurlHttpResponse* response) override;

  void SetGatePrefix(const std::string& prefix) { m_strGatePrefix = prefix; }

private:
  std::string m_strGatePrefix = kDefaultGatePrefix;
};

}  // namespace NOVA
