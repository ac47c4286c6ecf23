// The game side's web requests (CGI calls), answered through the common event handler's
// OnCgiRsp with the caller's CGI id and request tag.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

class ICgiTransaction {
public:
  // requestType 1 GET, 2 POST, 3 upload; httpsCompatible sends the URL through the TLS gateway.
  // The reply carries requestTag back unchanged: a caller with several requests of one CGI id
  // in flight tells their replies apart by it (0 when the caller does not).
  virtual void SendCgiRequest(int cgiId, const std::string& url, const std::string& requestData, int requestType,
                              int timeoutSec, bool httpsCompatible, uint32_t requestTag) = 0;

protected:
  ~ICgiTransaction() = default;
};

}  // namespace NOVA
