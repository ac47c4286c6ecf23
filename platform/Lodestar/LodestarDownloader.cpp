// The download library over libcurl: a small pool of worker threads, a queue of started tasks
// and a queue of reports that the program's thread empties.
#include "platform/Lodestar/LodestarDownloader.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/HttpsTransfer.h"
#include "platform/ProgramDir.h"
#include "platform/StandInLog.h"

namespace {

struct LodestarSettings {
  int maxRunning = 2;
  int retries = 0;
  int progressIntervalSec = 1;
  int connectTimeoutSec = 15;
  int stallTimeoutSec = 30;
};

struct LodestarTask {
  int id = 0;
  std::string url;
  std::string savePath;
  bool started = false;
};

enum class LodestarReportKind { kStatus, kFail };

struct LodestarReport {
  LodestarReportKind kind;
  int taskId;
  int stateOrCode;
  LodestarTaskInfo info;
};

// What a transfer left behind for the report of its end.
struct LodestarTransferEnd {
  uint64_t done = 0;
  uint64_t total = 0;
  int speed = 0;
};

// The test seam's step of the waits between attempts; 0: the library's one second.
std::atomic<int> gLodestarRetryStepMs{0};

std::chrono::milliseconds LodestarRetryWait(int attempt) {
  const int step = gLodestarRetryStepMs.load();
  return std::chrono::milliseconds(static_cast<int64_t>(attempt) * (step > 0 ? step : 1000));
}

int ClampSetting(int value, int low, int high) { return std::min(std::max(value, low), high); }

LodestarTaskInfo MakeLodestarInfo(uint64_t done, uint64_t total, int64_t speed) {
  while (done > UINT32_MAX || total > UINT32_MAX) {
    done >>= 1;
    total >>= 1;
  }
  return LodestarTaskInfo{static_cast<uint32_t>(done), static_cast<uint32_t>(total),
                          static_cast<int>(std::min<int64_t>(std::max<int64_t>(speed, 0), INT32_MAX))};
}

bool IsLodestarRetryable(int code) {
  // Besides the connection's passing failures: a broken HTTP/2 stream and a failed handshake.
  if (lm::IsPassingTransferFailure(code) || code == CURLE_HTTP2 || code == CURLE_SSL_CONNECT_ERROR ||
      code == CURLE_HTTP2_STREAM)
    return true;
  const int status = code - kLodestarErrorHttpBase;
  return status == 408 || status == 429 || (status >= 500 && status <= 599);
}

// What a log line may show of a URL: scheme, host, port and path; never the user part, the
// query or the fragment, which may carry credentials or tokens.
std::string LodestarLogAddress(const std::string& url) {
  CURLU* parsed = curl_url();
  std::string shown = "(unreadable address)";
  if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    char* path = nullptr;
    curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(parsed, CURLUPART_HOST, &host, 0);
    curl_url_get(parsed, CURLUPART_PORT, &port, 0);
    curl_url_get(parsed, CURLUPART_PATH, &path, 0);
    shown = std::string(scheme ? scheme : "") + "://" + (host ? host : "") + (port ? std::string(":") + port : "") +
            (path ? path : "");
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_free(path);
  }
  curl_url_cleanup(parsed);
  return shown;
}

std::string LodestarErrorText(int code) {
  if (code >= kLodestarErrorFileOpen) return "local file";
  if (code >= kLodestarErrorHttpBase) return "HTTP status " + std::to_string(code - kLodestarErrorHttpBase);
  return lm::TransferErrorText(code);
}

class CLodestarDownloader final : public ILodestarDownloader {
public:
  CLodestarDownloader() {
    // libcurl's global set-up once per process, before any worker uses it.
    lm::PrepareHttpsTransfers();
  }

  ~CLodestarDownloader() override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) worker.join();
  }

  bool Initialize(const LodestarInitParams* params) override {
    if (!params || params->nOne != 1) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userAgent = "Lodestar/1.0 (client " + std::to_string(params->nClientId) + ")";
    m_initialised = true;
    return true;
  }

  void SetCallBack(IDownloadCallBack* callback) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = callback;
  }

  int CreateTask(const char* url, const char* savePathUtf8, int, int, int) override {
    if (!url || !savePathUtf8) return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_initialised) return -1;
    const int id = m_nextTaskId++;
    LodestarTask& task = m_tasks[id];
    task.id = id;
    task.url = url;
    task.savePath = lm::NativePath(savePathUtf8);
    return id;
  }

  bool StartTask(int taskId) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_tasks.find(taskId);
    if (it == m_tasks.end() || it->second.started) return false;
    it->second.started = true;
    m_waiting.push_back(taskId);
    AddWorkersLocked();
    m_wake.notify_all();
    return true;
  }

  void SetMaxRunningTasks(int count) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings.maxRunning = ClampSetting(count, 1, 16);
    AddWorkersLocked();
    m_wake.notify_all();
  }

  void SetRetryCount(int count) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings.retries = ClampSetting(count, 0, 10);
  }

  void SetProgressInterval(int seconds) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings.progressIntervalSec = ClampSetting(seconds, 0, 60);
  }

  void SetConnectTimeout(int seconds) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings.connectTimeoutSec = ClampSetting(seconds, 1, 300);
  }

  void SetStallTimeout(int seconds) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings.stallTimeoutSec = ClampSetting(seconds, 1, 600);
  }

  void DeliverReports() override {
    std::deque<LodestarReport> reports;
    IDownloadCallBack* callback = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      reports.swap(m_reports);
      callback = m_callback;
    }
    if (!callback) return;
    // No lock held: the callback may create and start tasks.
    for (LodestarReport& report : reports) {
      if (report.kind == LodestarReportKind::kFail) {
        callback->OnDownloadTaskFail(report.taskId, report.stateOrCode);
      } else {
        callback->OnDownloadTaskStatus(report.taskId, report.stateOrCode, &report.info);
      }
    }
  }

  void Release() override { delete this; }

private:
  // One transfer's view of its task, for the transfer's callbacks.
  struct Transfer {
    std::FILE* file;
    uint64_t written = 0;
    bool writeFailed = false;
    uint64_t intervalMs = 0;
    bool reported = false;
    uint64_t lastReportMs = 0;
    uint64_t stallMs = 0;
    int64_t lastBytes = 0;
    uint64_t lastByteMs = 0;  // when the last byte arrived (the start before the first)
    bool stalled = false;
  };

  // Enough workers for what is running and waiting, up to the limit; they live until the end.
  void AddWorkersLocked() {
    const size_t wanted = std::min<size_t>(m_settings.maxRunning, m_running + m_waiting.size());
    while (m_workers.size() < wanted) m_workers.emplace_back([this] { WorkerLoop(); });
  }

  void WorkerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] {
        return m_stopping || (!m_waiting.empty() && m_running < static_cast<size_t>(m_settings.maxRunning));
      });
      if (m_stopping) return;
      const int id = m_waiting.front();
      m_waiting.pop_front();
      auto it = m_tasks.find(id);
      const LodestarTask task = it->second;
      m_tasks.erase(it);
      const LodestarSettings settings = m_settings;
      const std::string userAgent = m_userAgent;
      ++m_running;
      lock.unlock();
      RunTask(task, settings, userAgent);
      lock.lock();
      --m_running;
      // A lowered limit may have kept another worker waiting for this slot.
      m_wake.notify_all();
    }
  }

  void RunTask(const LodestarTask& task, const LodestarSettings& settings, const std::string& userAgent) {
    const std::string partPath = task.savePath + ".part";
    for (int attempt = 0;; ++attempt) {
      LodestarTransferEnd end;
      int code = RunTransfer(task, partPath, settings, userAgent, end);
      if (code == 0) {
        if (std::rename(partPath.c_str(), task.savePath.c_str()) == 0) {
          PushReport({LodestarReportKind::kStatus, task.id, kLodestarStateFinished,
                      MakeLodestarInfo(end.done, end.total, end.speed)});
          return;
        }
        code = kLodestarErrorFileRename;
      }
      std::remove(partPath.c_str());
      if (m_stopping) return;
      if (attempt < settings.retries && IsLodestarRetryable(code)) {
        lm::StandInLog("[Lodestar] task %d: attempt %d failed with %d (%s), again in %d s: %s", task.id, attempt + 1,
                       code, LodestarErrorText(code).c_str(), attempt + 1, LodestarLogAddress(task.url).c_str());
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, LodestarRetryWait(attempt + 1), [this] { return m_stopping.load(); })) return;
        continue;
      }
      lm::StandInLog("[Lodestar] task %d failed with %d (%s): %s", task.id, code, LodestarErrorText(code).c_str(),
                     LodestarLogAddress(task.url).c_str());
      PushReport({LodestarReportKind::kFail, task.id, code, LodestarTaskInfo{0, 0, 0}});
      return;
    }
  }

  // 0 when the whole body is in the part file, else the failure code.
  int RunTransfer(const LodestarTask& task, const std::string& partPath, const LodestarSettings& settings,
                  const std::string& userAgent, LodestarTransferEnd& end) {
    // No name: nothing may be written (".part" would land in the working folder).
    if (task.savePath.empty()) return kLodestarErrorFileOpen;
    std::FILE* file = std::fopen(partPath.c_str(), "wb");
    if (!file) return kLodestarErrorFileOpen;
    Transfer transfer{file};
    transfer.intervalMs = static_cast<uint64_t>(settings.progressIntervalSec) * 1000;
    transfer.stallMs = static_cast<uint64_t>(settings.stallTimeoutSec) * 1000;
    transfer.lastByteMs = lm::MonotonicMs();
    lm::HttpsRequest request;
    request.url = task.url;
    request.plainHttpToo = true;
    request.maxRedirects = 10;
    request.failOnHttpError = true;
    request.userAgent = userAgent;
    request.connectTimeoutSec = settings.connectTimeoutSec;
    request.stop = &m_stopping;
    request.sink = [&transfer](const char* data, size_t bytes) { return OnWrite(transfer, data, bytes); };
    request.progress = [this, &task, &transfer](int64_t received, int64_t total, int64_t speed) {
      return OnProgress(task.id, transfer, received, total, speed);
    };
    const lm::HttpsResult result = lm::RunHttpsTransfer(request);
    // Flushed to the disk before it takes the final name, so a crash cannot leave a short file there.
    const bool saved = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (transfer.writeFailed) return kLodestarErrorFileWrite;
    if (transfer.stalled) return CURLE_OPERATION_TIMEDOUT;
    if (result.code == CURLE_HTTP_RETURNED_ERROR) return kLodestarErrorHttpBase + static_cast<int>(result.status);
    if (result.code != CURLE_OK) return result.code;
    // A final answer outside 2xx (a redirect without a target) carries no file.
    if (result.status < 200 || result.status > 299) return kLodestarErrorHttpBase + static_cast<int>(result.status);
    if (!saved || !closed) return kLodestarErrorFileWrite;
    end.done = transfer.written;
    end.total = std::max<uint64_t>(transfer.written,
                                   result.contentLength > 0 ? static_cast<uint64_t>(result.contentLength) : 0);
    end.speed = static_cast<int>(std::min<int64_t>(result.speed, INT32_MAX));
    return 0;
  }

  static bool OnWrite(Transfer& transfer, const char* data, size_t bytes) {
    if (std::fwrite(data, 1, bytes, transfer.file) != bytes) {
      transfer.writeFailed = true;
      return false;
    }
    transfer.written += bytes;
    return true;
  }

  // False ends the transfer. A release ends it before this is called.
  bool OnProgress(int taskId, Transfer& transfer, int64_t now, int64_t total, int64_t speed) {
    const uint64_t nowMs = lm::MonotonicMs();
    // libcurl's own low-speed check averages over several seconds; a stall is no byte at all.
    if (now != transfer.lastBytes) {
      transfer.lastBytes = now;
      transfer.lastByteMs = nowMs;
    } else if (nowMs - transfer.lastByteMs >= transfer.stallMs) {
      transfer.stalled = true;
      return false;
    }
    if (now <= 0) return true;
    if (transfer.reported && nowMs - transfer.lastReportMs < transfer.intervalMs) return true;
    transfer.reported = true;
    transfer.lastReportMs = nowMs;
    PushReport({LodestarReportKind::kStatus, taskId, kLodestarStateProgress,
                MakeLodestarInfo(static_cast<uint64_t>(now), total > 0 ? static_cast<uint64_t>(total) : 0, speed)});
    return true;
  }

  void PushReport(const LodestarReport& report) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (report.kind == LodestarReportKind::kStatus && report.stateOrCode == kLodestarStateProgress) {
      // A progress report not yet delivered is replaced by the newer one: the queue stays short
      // however seldom the program delivers.
      for (auto it = m_reports.rbegin(); it != m_reports.rend(); ++it) {
        if (it->taskId != report.taskId) continue;
        if (it->kind == LodestarReportKind::kStatus && it->stateOrCode == kLodestarStateProgress) {
          *it = report;
          return;
        }
        break;
      }
    }
    m_reports.push_back(report);
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::atomic<bool> m_stopping{false};
  bool m_initialised = false;
  std::string m_userAgent;
  IDownloadCallBack* m_callback = nullptr;  // not owned
  LodestarSettings m_settings;
  int m_nextTaskId = 1;
  std::map<int, LodestarTask> m_tasks;  // created or waiting; a worker takes its task out
  std::deque<int> m_waiting;            // started task ids, in start order
  size_t m_running = 0;
  std::deque<LodestarReport> m_reports;
  std::vector<std::thread> m_workers;
};

// The test seam of loading.
struct LodestarLoadSeam {
  bool set = false;
  std::function<bool(const std::string&)> load;
  lm::LodestarFactory factory = nullptr;
};

std::mutex gLodestarSeamMutex;
LodestarLoadSeam gLodestarSeam;

}  // namespace

extern "C" ILodestarDownloader* LodestarCreate() { return new CLodestarDownloader(); }

namespace lm {

// The linked-in library has no state of its own as a module: every load gives this one.
struct LodestarModule {};

namespace {
LodestarModule gLodestarLinkedModule;
}  // namespace

LodestarModule* LoadLodestarModule(const std::string& path) {
  std::function<bool(const std::string&)> load;
  {
    std::lock_guard<std::mutex> lock(gLodestarSeamMutex);
    if (gLodestarSeam.set) load = gLodestarSeam.load;
  }
  if (load && !load(path)) return nullptr;
  return &gLodestarLinkedModule;
}

LodestarFactory GetLodestarExport(LodestarModule* module, int ordinal) {
  if (!module || ordinal != 1) return nullptr;
  std::lock_guard<std::mutex> lock(gLodestarSeamMutex);
  return gLodestarSeam.set ? gLodestarSeam.factory : &LodestarCreate;
}

void SetLodestarLoadSeam(std::function<bool(const std::string& path)> load, LodestarFactory factory) {
  std::lock_guard<std::mutex> lock(gLodestarSeamMutex);
  gLodestarSeam.set = true;
  gLodestarSeam.load = std::move(load);
  gLodestarSeam.factory = factory;
}

void ClearLodestarLoadSeam() {
  std::lock_guard<std::mutex> lock(gLodestarSeamMutex);
  gLodestarSeam = LodestarLoadSeam();
}

void SetLodestarRetryStepSeam(int stepMs) { gLodestarRetryStepMs = stepMs > 0 ? stepMs : 0; }

}  // namespace lm
