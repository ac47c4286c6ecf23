// NOVA::CDownloadMgr: the SDK's download worker. One thread downloads one file at a time with
// libcurl, streams the body into a temporary file beside its target (up to the caller's size
// cap) and renames it over the target once the whole file is there. Requests are queued on the main thread; the SDK pump delivers the newest
// progress and one completion per frame to each request's observer.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "sdk/NOVASingleton.h"
#include "sdk/Network/DownloadMgr/DownloadRequest.h"
#include "sdk/Network/NetComponentProvider.h"

namespace NOVA {

class CDownloadMgr : public IDownloadMgr, public NOVASingleton<CDownloadMgr> {
public:
  CDownloadMgr();
  ~CDownloadMgr() override;

  // Dropped without notice while the worker is not running; the first one starts it.
  void AddDownloadRequest(const DownloadRequest& request) override;
  // Starting only allows requests. Stopping aborts the download under way, drops the queued
  // ones and joins the worker.
  void SetRunning(bool running) override;
  void DispatchEvents() override;

  // The CA bundle https peers are verified against; by default "NOVAConfig/cacert.pem" under
  // the resource folder.
  void SetCaFile(const std::string& path);
  // Requests accepted and not yet completed; a completed one's response is already queued for
  // DispatchEvents.
  int PendingCount() const { return m_pendingCount.load(); }

  // The worker's progress callback; false once the worker is asked to stop.
  bool QueueProgress(const DownloadRequest& request, double dlTotal, double dlNow);

private:
  void Run();
  // One transfer, its body into the temporary file `part` (none when empty); true for a
  // completed transfer with status 200 whose file was written whole.
  bool PerformDownload(DownloadResponse* response, const std::string& caFile, const std::string& part);

  std::atomic<bool> m_running{false};
  std::atomic<int> m_pendingCount{0};
  std::thread m_worker;
  std::mutex m_threadMutex;  // starting and joining the worker

  std::mutex m_requestMutex;
  std::condition_variable m_wake;
  std::deque<DownloadRequest> m_requests;
  std::string m_caFile;  // guarded by the request lock

  std::mutex m_completionMutex;
  std::deque<DownloadResponse> m_completed;
  std::mutex m_progressMutex;
  std::deque<DownloadProgress> m_progress;
};

}  // namespace NOVA
