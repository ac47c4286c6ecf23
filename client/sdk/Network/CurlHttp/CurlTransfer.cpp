// Options shared by the SDK's libcurl transfers.
#include "sdk/Network/CurlHttp/CurlTransfer.h"

#include <curl/curl.h>

#include <cctype>

#include "sdk/DirUtil.h"

namespace NOVA {

size_t CurlAppendSink(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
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
  // Every https URL is verified; a missing CA file fails the transfer rather than skipping
  // the check. Nothing but http and https is spoken, redirects included.
  const bool https = IsHttpsUrl(o.url);
  return curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, o.errorBuffer) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_TIMEOUT, o.timeoutSec) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSec) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
         (!https || curl_easy_setopt(easy, CURLOPT_CAINFO, o.caFile) == CURLE_OK) &&
         curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_URL, o.url) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlAppendSink) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_WRITEDATA, o.body) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlAppendSink) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_HEADERDATA, o.header) == CURLE_OK;
}

}  // namespace NOVA
