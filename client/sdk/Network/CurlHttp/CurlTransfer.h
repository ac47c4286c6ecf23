// What every libcurl transfer of the SDK shares: the sink that collects a body or a header,
// the CA bundle https peers are verified against, and the options common to the HTTP clients
// and the download worker.
#pragma once

#include <cstddef>
#include <string>

namespace NOVA {

// Appends a chunk to the std::string behind `target`; always takes the whole chunk.
size_t CurlAppendSink(char* data, size_t size, size_t count, void* target);

// "NOVAConfig/cacert.pem" under the resource folder.
std::string DefaultCaFile();

// True for an https URL, whatever the letter case of its scheme.
bool IsHttpsUrl(const std::string& url);

struct CurlTransferOptions {
  const char* url = "";
  char* errorBuffer = nullptr;  // libcurl's error text, at least 256 bytes
  long timeoutSec = 0;
  long connectTimeoutSec = 0;
  const char* caFile = "";  // used for https URLs
  std::string* body = nullptr;
  std::string* header = nullptr;
};

// Sets the common options on an easy handle (a CURL*): error buffer, time-outs, http and
// https only (redirects included), peer and host verification against the CA file, no
// signals, the URL and the two sinks. False when libcurl refuses one.
bool SetCommonCurlOptions(void* easy, const CurlTransferOptions& options);

}  // namespace NOVA
