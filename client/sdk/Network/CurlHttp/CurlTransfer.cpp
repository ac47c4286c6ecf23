// Options shared by the SDK's libcurl transfers.
#include "sdk/Network/CurlHttp/CurlTransfer.h"

#include <curl/curl.h>

#include <cctype>

#include "sdk/DirUtil.h"

namespace NOVA {

size_t CurlAppendSink(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<CurlSinkTarget*>(target);
  const size_t bytes = size * count;
  if (CurlReplyBudget* budget = sink->budget) {
    if (budget->exceeded || budget->used + bytes > budget->limit) {
      // Over the budget: what was taken is given back at once, and the transfer ends.
      budget->exceeded = true;
      std::string().swap(*sink->text);
      return 0;
    }
    budget->used += bytes;
  }
  sink->text->append(data, bytes);
  return bytes;
}

std::string DefaultCaFile() {
  return DirUtil::getResourceDir() + "NOVAConfig" + DirUtil::getPathSeparator() + "cacert.pem";
}

bool IsHttpsUrl(const std::string& url) {
  static const char kScheme[] = "https:";
  if (url.size() < sizeof(kScheme) - 1) return false;
  for (size_t i = 0; i + 1 < sizeof(kScheme); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  }
  return true;
}

bool SetCommonCurlOptions(void* handle, const CurlTransferOptions& o) {
  CURL* easy = static_cast<CURL*>(handle);
  // Every https address, a redirect's too, is verified against the CA file; a missing file
  // fails the transfer rather than skipping the check. Nothing but http and https is spoken,
  // and an https request is never redirected to plain http.
  const bool https = IsHttpsUrl(o.url);
  const bool sinks = o.body == nullptr || (curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlAppendSink) == CURLE_OK &&
                                           curl_easy_setopt(easy, CURLOPT_WRITEDATA, o.body) == CURLE_OK);
  return sinks && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, o.errorBuffer) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_TIMEOUT, o.timeoutSec) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSec) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https") == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_CAINFO, o.caFile) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_URL, o.url) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlAppendSink) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_HEADERDATA, o.header) == CURLE_OK;
}

std::string EffectiveUrl(void* easy) {
  char* url = nullptr;
  if (curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_EFFECTIVE_URL, &url) != CURLE_OK || url == nullptr) {
    return std::string();
  }
  return url;
}

}  // namespace NOVA
