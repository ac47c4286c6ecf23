// What every libcurl transfer of the SDK shares: the sink that collects a body or a header
// within a byte budget, the CA bundle https peers are verified against, and the options common
// to the HTTP clients and the download worker (an https transfer stays https through its
// redirects, and at most kMaxRedirects are followed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace NOVA {

// Redirects any transfer follows at most.
constexpr long kMaxRedirects = 5;

// The bytes one transfer may take into memory, header and body together; past it the transfer
// ends with CURLE_FILESIZE_EXCEEDED and what it took is freed.
struct CurlReplyBudget {
  uint64_t limit = 0;
  uint64_t used = 0;
  bool exceeded = false;
};

// A string filled by the sink, counted against a budget (none: unbounded).
struct CurlSinkTarget {
  std::string* text = nullptr;
  CurlReplyBudget* budget = nullptr;
};

// Appends a chunk to the CurlSinkTarget behind `target`; a chunk past the budget is refused,
// which ends the transfer.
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
  const char* caFile = "";  // used for every https address, redirects included
  // The sinks of body and header; a null body target leaves the body sink to the caller.
  CurlSinkTarget* body = nullptr;
  CurlSinkTarget* header = nullptr;
};

// Sets the common options on an easy handle (a CURL*): error buffer, time-outs, http and
// https only, redirects to https only from an https URL and at most kMaxRedirects of them,
// peer and host verification against the CA file, no signals, the URL and the sinks. False
// when libcurl refuses one.
bool SetCommonCurlOptions(void* easy, const CurlTransferOptions& options);

// The address the transfer ended on, after its redirects; empty when unknown.
std::string EffectiveUrl(void* easy);

}  // namespace NOVA
