// One web request over libcurl, made on the calling thread: https only unless plain http is
// asked for too, the peer's certificate and host name always verified, redirects followed only
// when asked, bounded in time, the answer's body kept up to a bound (or handed to a sink), and
// ended early through a check that libcurl makes at least once a second. Used by the login
// component, the download library and the operations library (which compiles this source in,
// as it links nothing of the project).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lm {

struct HttpsRequest {
  std::string url;
  bool plainHttpToo = false;              // also "http:" addresses, the first one and those redirected to
  int maxRedirects = 0;                   // redirects followed; 0: none (a redirect is the answer)
  bool failOnHttpError = false;           // a status of 400 or more ends the transfer as a failure
  std::string caFile;                     // the authorities the peer is checked against; "" the system's
  std::string userAgent;                  // "" sends none
  std::vector<std::string> headers;       // "Name: value" lines; "Name:" removes a default one
  const std::string* postBody = nullptr;  // set: POSTed (not copied; must outlive the call)
  long connectTimeoutSec = 0;             // 0: libcurl's own
  long totalTimeoutSec = 0;               // 0: no bound on the whole transfer
  size_t maxBody = 0;                     // bytes of the body kept; a longer one ends the transfer
  // Set: the body's bytes go here instead of into the result; false ends the transfer.
  std::function<bool(const char* data, size_t size)> sink;
  // Called at least once a second while the transfer runs: bytes received, the expected total
  // (0 unknown) and the speed so far in bytes a second; false ends the transfer.
  std::function<bool(int64_t received, int64_t total, int64_t speed)> progress;
  const std::atomic<bool>* stop = nullptr;  // set: the transfer ends soon after it becomes true
};

struct HttpsResult {
  bool made = false;           // false: no transfer could be set up (code tells libcurl's reason)
  int code = 0;                // libcurl's result code; 0: the whole answer arrived
  std::string error;           // libcurl's own words on a failure, "" when it gave none
  long status = 0;             // the final HTTP status, 0 when none arrived
  std::string body;            // without a sink: the answer's body, at most maxBody bytes
  bool tooLarge = false;       // the body passed maxBody (code then tells a write failure)
  int64_t speed = 0;           // average bytes a second received
  int64_t contentLength = -1;  // the answer's announced length, -1 when unknown
};

// libcurl's process-wide set-up, once; later calls only report its outcome. Call it on the
// program's thread before worker threads make transfers.
bool PrepareHttpsTransfers();

// Makes the request and waits for its end.
HttpsResult RunHttpsTransfer(const HttpsRequest& request);

// libcurl's short text for a result code.
std::string TransferErrorText(int code);

// Failures of the connection that may pass (no name resolution, no connection, a time-out, a
// send or receive failure, an empty or cut answer): worth another attempt. A refused TLS
// handshake is not one of them.
bool IsPassingTransferFailure(int code);

}  // namespace lm
