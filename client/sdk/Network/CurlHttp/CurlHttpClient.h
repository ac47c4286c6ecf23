// One of the SDK's HTTP clients: a worker thread running up to ten libcurl transfers at a time.
// The main thread queues requests and, once per frame, hands progress and completed responses
// to the observer recorded for each request, so observers always run on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "sdk/Network/CurlHttp/CurlHttpRequest.h"

namespace NOVA {

class CCurlHttpManager;

// One progress report of a GET transfer: a copy of its request and curl's four figures.
struct CurlHttpProgress {
  CurlHttpRequest m_request;
  double m_dDlTotal = 0;
  double m_dDlNow = 0;
  double m_dUlTotal = 0;
  double m_dUlNow = 0;
};

class CCurlHttpClient : public ICurlHttpClient {
public:
  static constexpr int kConnectionLimit = 10;

  // `manager` supplies the referer and cookie of every request; may be null (none sent).
  explicit CCurlHttpClient(const CCurlHttpManager* manager);
  ~CCurlHttpClient() override;
  CCurlHttpClient(const CCurlHttpClient&) = delete;
  CCurlHttpClient& operator=(const CCurlHttpClient&) = delete;

  bool SendRequest(int32_t* sequenceOut, CurlHttpRequest request) override;
  void DispatchProgress() override;
  void DispatchResponses() override;
  void CancelPendingRequests() override;
  void RemoveObserver(int32_t sequence) override;
  // Starting only allows requests (the first one starts the worker); stopping wakes the worker,
  // joins it and drops what was still pending.
  void SetRunning(bool running) override;

  // The CA bundle https peers are verified against; by default "NOVAConfig/cacert.pem" under
  // the resource folder.
  void SetCaFile(const std::string& path);

  struct Transfer;  // one request handed to libcurl
  // The worker's progress callback.
  void QueueProgress(CurlHttpProgress progress);

private:
  void Run();
  bool HandOver();  // one pending request to libcurl; false when none waits
  void Complete(Transfer* transfer, int result);
  void Fail(const CurlHttpRequest& request, int result, const std::string& error);
  bool SetupEasyHandle(Transfer* transfer);
  bool BackupGetFile(const CurlHttpResponse& response);
  std::string CaFile() const;

  const CCurlHttpManager* m_manager;
  void* m_multi = nullptr;  // CURLM*, used on the worker only after construction
  std::atomic<bool> m_running{false};
  std::thread m_worker;
  std::mutex m_threadMutex;  // starting and joining the worker

  mutable std::mutex m_pendingMutex;
  std::deque<CurlHttpRequest> m_pending;
  int32_t m_nextSequence = 0;
  std::string m_caFile;  // guarded by the pending lock

  std::mutex m_completionMutex;
  std::deque<CurlHttpResponse> m_completed;
  std::mutex m_progressMutex;
  std::deque<CurlHttpProgress> m_progress;

  std::map<int32_t, ICurlHttpEvent*> m_mapSequence;  // main thread only
  std::map<int32_t, Transfer*> m_inFlight;           // worker only
  int m_runningTransfers = 0;                        // worker only
};

}  // namespace NOVA
