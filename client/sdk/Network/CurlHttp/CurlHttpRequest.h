// What the SDK's HTTP clients take and hand back: the request, progress and completion records,
// the observer that receives them on the main thread, and the client interface that the HTTP
// manager drives.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

class ICurlHttpEvent;
class ICurlHttpClient;

enum ECurlTaskType : int32_t {
  CURL_TASK_GET = 1,
  CURL_TASK_POST = 2,
  CURL_TASK_UPLOAD = 3,
};

// The bytes of header and body a reply may bring by default: CGI answers are a few KiB.
constexpr int64_t kDefaultReplyLimitBytes = 4 * 1024 * 1024;

struct CurlHttpRequest {
  int32_t nIndex = 0;     // the caller's own number, handed back with progress and response
  int32_t nSequence = 0;  // given by the client when queued
  uint32_t uTag = 0;      // the caller's number of this one request, handed back with the response
  int32_t nTaskType = 0;
  int32_t nConnectTimeoutSec = 0;
  int32_t nTimeoutSec = 0;
  std::string strUrl;
  std::string strPostData;
  std::string strFilePath;
  std::string strFileName;
  // Header and body together; past it the request fails with result 63
  // (CURLE_FILESIZE_EXCEEDED) and nothing of the reply is kept. 0 or less: the default.
  int64_t llMaxReplyBytes = kDefaultReplyLimitBytes;
  ICurlHttpEvent* pObserver = nullptr;  // not owned
  ICurlHttpClient* pOwner = nullptr;
  char szError[256] = {};
  int64_t llQueuedTime = 0;
  int64_t llStartTime = 0;
  int64_t llFinishTime = 0;
};

// The outcome of one transfer. A plain value: copies own their strings and request copy.
struct CurlHttpResponse {
  CurlHttpRequest m_request;  // the request transferred, with its start and end times
  bool m_bSuccess = false;    // CurlHttpSucceeded: HTTP status 200 to 299 of a whole transfer
  int32_t m_nRspCode = 0;     // the HTTP status; without one (0), curl's result code
  std::string m_strRspHeader;
  std::string m_strRspData;  // the body: what the observers read as the reply
  std::string m_strErrorMsg;
  std::string m_strServerIp;  // empty when curl reports none
  // The address the transfer ended on after its redirects (the request's when none).
  std::string m_strEffectiveUrl;
  int32_t m_nCurlCode = 0;  // curl's result, 0 for success

  // "URL=...&IP=...&Error=...&SendTime=...&HandleTime=...&RecvTime=...&DeltaT=...", the times
  // in seconds, DeltaT the wait in the client's queue.
  std::string ExchangeReportText() const;
  // The exchange report to the monitor: event 8000/80003 with libcurl's result.
  void ReportToMonitor() const;
};

// A transfer succeeded when it ended with an HTTP status of 200 to 299 and curl's result 0 (a
// 2xx head followed by a failed transfer is a cut body).
inline bool CurlHttpSucceeded(long status, int curlCode) { return status >= 200 && status <= 299 && curlCode == 0; }

// The monitor event of an HTTP transaction that was handed no response; `text` names it.
void ReportMissingHttpResponse(const char* text);

class ICurlHttpEvent {
public:
  // Progress of a GET request.
  virtual void OnCurlHttpProgress(int32_t index, double dlTotal, double dlNow, double ulTotal, double ulNow) {
    (void)index, (void)dlTotal, (void)dlNow, (void)ulTotal, (void)ulNow;
  }
  // The request completed, well or not; the record is valid during the call only.
  virtual void OnCurlHttpResponse(const CurlHttpResponse* response) = 0;

protected:
  ~ICurlHttpEvent() = default;
};

// One HTTP client with its own worker thread, as the HTTP manager and the SDK pump use it.
class ICurlHttpClient {
public:
  // False, queuing nothing, while the client is not running.
  virtual bool SendRequest(int32_t* sequenceOut, CurlHttpRequest request) = 0;
  // Main thread, once per frame: progress first, then completed requests.
  virtual void DispatchProgress() = 0;
  virtual void DispatchResponses() = 0;
  virtual void CancelPendingRequests() = 0;
  virtual void RemoveObserver(int32_t sequence) = 0;
  // Stopping returns once the worker thread has ended: the SDK's shut-down relies on it.
  virtual void SetRunning(bool running) = 0;
  virtual ~ICurlHttpClient() = default;
};

}  // namespace NOVA
