// The game side's web requests (CGI calls), answered through the common event handler's
// OnCgiRsp with the caller's CGI id.
#pragma once

#include <string>

namespace NOVA {

class ICgiTransaction {
public:
  // requestType 1 GET, 2 POST, 3 upload; httpsCompatible sends the URL through the TLS gateway.
  virtual void SendCgiRequest(int cgiId, const std::string& url, const std::string& requestData, int requestType,
                              int timeoutSec, bool httpsCompatible) = 0;

protected:
  ~ICgiTransaction() = default;
};

}  // namespace NOVA
