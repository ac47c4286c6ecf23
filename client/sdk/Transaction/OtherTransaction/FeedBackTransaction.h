// NOVA::CFeedBackTransaction: posts the player's feedback, with the account and client details
// the support staff need, to the support CGI on HTTP client 2.
#pragma once

#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/Network/CurlHttp/CurlHttpRequest.h"
#include "sdk/Transaction/Interface/FeedBackTransaction.h"

namespace NOVA {

class CFeedBackTransaction : public IFeedBackTransaction,
                             public ICurlHttpEvent,
                             public NOVASingleton<CFeedBackTransaction> {
public:
  void SendFeedBack(const std::string& content, const std::string& feedbackId, const std::string& ip,
                    const std::string& info, int timeoutSec) override;
  void OnCurlHttpResponse(const CurlHttpResponse* response) override;

  // The form the support CGI receives, every value percent-encoded. With `forLog` the text
  // (which holds the open id and the typed content) is given by its size only.
  static std::string BuildPostData(const std::string& content, const std::string& feedbackId, const std::string& ip,
                                   const std::string& info, bool forLog = false);
  // The support CGI's URL for the account type in the data store.
  static std::string SupportUrl();
};

}  // namespace NOVA
