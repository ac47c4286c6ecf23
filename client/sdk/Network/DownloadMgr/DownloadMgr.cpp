// The SDK's download worker.
#include "sdk/Network/DownloadMgr/DownloadMgr.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/CurlTransfer.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"

namespace NOVA {

namespace {

constexpr const char* kDownloadMgrTag = "NOVA::DOWNLAD_MGR";

// One easy handle for one download, cleaned up whatever way the download ends.
struct CURLDownload {
  CURL* easy = curl_easy_init();
  ~CURLDownload() {
    if (easy) curl_easy_cleanup(easy);
  }
};

struct ProgressContext {
  CDownloadMgr* manager;
  const DownloadRequest* request;
};

int DownloadProgressSink(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
  auto* context = static_cast<ProgressContext*>(user);
  // A non-zero answer aborts the transfer: the worker is stopping.
  return context->manager->QueueProgress(*context->request, static_cast<double>(dlTotal), static_cast<double>(dlNow))
             ? 0
             : 1;
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

CDownloadMgr::CDownloadMgr() { curl_global_init(CURL_GLOBAL_DEFAULT); }

CDownloadMgr::~CDownloadMgr() { SetRunning(false); }

void CDownloadMgr::SetCaFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_requestMutex);
  m_caFile = path;
}

void CDownloadMgr::SetRunning(bool running) {
  std::lock_guard<std::mutex> lock(m_threadMutex);
  {
    std::lock_guard<std::mutex> requests(m_requestMutex);
    m_running.store(running);
  }
  if (running) return;
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

void CDownloadMgr::AddDownloadRequest(const DownloadRequest& request) {
  std::lock_guard<std::mutex> lock(m_threadMutex);
  if (!m_running.load()) return;
  if (!m_worker.joinable()) m_worker = std::thread([this] { Run(); });
  ++m_pendingCount;
  {
    std::lock_guard<std::mutex> requests(m_requestMutex);
    m_requests.push_back(request);
  }
  m_wake.notify_all();
}

bool CDownloadMgr::QueueProgress(const DownloadRequest& request, double dlTotal, double dlNow) {
  if (!m_running.load()) return false;
  DownloadProgress progress;
  progress.request = request;
  progress.dlTotal = dlTotal;
  progress.dlNow = dlNow;
  std::lock_guard<std::mutex> lock(m_progressMutex);
  m_progress.push_back(std::move(progress));
  return true;
}

void CDownloadMgr::Run() {
  for (;;) {
    DownloadRequest request;
    std::string caFile;
    {
      std::unique_lock<std::mutex> lock(m_requestMutex);
      if (m_running.load() && m_requests.empty()) {
        NOVA_LOG(LOG_DEBUG, kDownloadMgrTag, "CDownloadMgr::Run work thread Suspend !");
        m_wake.wait(lock, [this] { return !m_running.load() || !m_requests.empty(); });
      }
      if (!m_running.load()) break;
      request = std::move(m_requests.front());
      m_requests.pop_front();
      caFile = m_caFile.empty() ? DefaultCaFile() : m_caFile;
    }
    DownloadResponse response;
    response.request = request;
    // A target name must stay inside its folder; such a request is not even fetched.
    const bool safe = request.strFileName.empty() || IsPlainFileName(request.strFileName);
    if (!safe) response.strError = "unsafe file name";
    std::string target;
    if (!request.strFilePath.empty() && !request.strFileName.empty()) {
      target = request.strFilePath;
      if (target.back() != DirUtil::getPathSeparator()) target += DirUtil::getPathSeparator();
      target += request.strFileName;
    }
    // Written beside the target and renamed over it: an old file stays whole until the new one
    // is. A part left by an earlier run is started again from its first byte.
    const std::string part = target.empty() ? std::string() : target + ".part";
    bool done = safe && PerformDownload(&response, caFile, part);
    NOVA_LOG(LOG_EVENT, kDownloadMgrTag, "CDownloadMgr::Run RetValue is: %d.", done ? 1 : 0);
    if (done && target.empty()) {
      NOVA_LOG(LOG_EVENT, kDownloadMgrTag, "CDownloadMgr::Run file save path or name is empty!");
    } else if (done) {
      NOVA_LOG(LOG_EVENT, kDownloadMgrTag, "CDownloadMgr::Run file save path is: %s.", target.c_str());
      if (std::rename(part.c_str(), target.c_str()) != 0) {
        done = false;
        response.strError = "cannot write " + target + ": " + std::strerror(errno);
        NOVA_LOG(LOG_ERROR, kDownloadMgrTag, "CDownloadMgr::Run %s", response.strError.c_str());
      }
    }
    if (!part.empty() && !done) std::remove(part.c_str());
    response.bSuccess = done;
    if (done) {
      response.strHeader.clear();
      response.strBody.clear();
    }
    if (!m_running.load()) {  // a download aborted by the stop is not reported
      --m_pendingCount;
      break;
    }
    {
      std::lock_guard<std::mutex> lock(m_completionMutex);
      m_completed.push_back(std::move(response));
    }
    // Completed only once its response waits for the next frame: a caller that sees nothing
    // pending finds every response queued.
    --m_pendingCount;
  }
  std::lock_guard<std::mutex> lock(m_requestMutex);
  m_pendingCount -= static_cast<int>(m_requests.size());
  m_requests.clear();
  NOVA_LOG(LOG_EVENT, kDownloadMgrTag, "CDownloadMgr::Run out Req Num is %d.", m_pendingCount.load());
}

namespace {

constexpr size_t kKeptFailureBody = 64 * 1024;
constexpr uint64_t kHeaderLimitBytes = 1024 * 1024;

// Where the body goes: the part file while the status is 200, else the response's body (its
// first bytes, to say why the download failed).
struct BodySink {
  CURL* easy = nullptr;
  const std::string* part = nullptr;
  std::string* failureBody = nullptr;
  uint64_t limit = 0;
  uint64_t received = 0;
  FILE* file = nullptr;
  int writeErrno = 0;  // the part file could not be opened or written
  bool tooLarge = false;

  ~BodySink() {
    if (file) std::fclose(file);
  }
  // True when the whole file reached the disk.
  bool Close() {
    if (file == nullptr) return true;
    bool ok = std::fflush(file) == 0;
    if (!ok) writeErrno = errno;
    if (std::fclose(file) != 0 && ok) {
      ok = false;
      writeErrno = errno;
    }
    file = nullptr;
    return ok;
  }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t bytes = size * count;
  long status = 0;
  curl_easy_getinfo(sink->easy, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) {
    std::string& kept = *sink->failureBody;
    kept.append(data, std::min(bytes, kKeptFailureBody - std::min(kKeptFailureBody, kept.size())));
    return bytes;
  }
  sink->received += bytes;
  if (sink->received > sink->limit) {
    sink->tooLarge = true;
    return 0;
  }
  if (sink->part->empty()) return bytes;  // no target: the body is not kept anywhere
  if (sink->file == nullptr) {
    sink->file = std::fopen(sink->part->c_str(), "w+b");
    if (sink->file == nullptr) {
      sink->writeErrno = errno;
      return 0;
    }
  }
  if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
    sink->writeErrno = errno;
    return 0;
  }
  return bytes;
}

}  // namespace

bool CDownloadMgr::PerformDownload(DownloadResponse* response, const std::string& caFile, const std::string& part) {
  const DownloadRequest& request = response->request;
  CURLDownload download;
  if (download.easy == nullptr) {
    response->nCode = CURLE_FAILED_INIT;
    response->strError = curl_easy_strerror(CURLE_FAILED_INIT);
    return false;
  }
  char error[CURL_ERROR_SIZE] = {};
  NOVA_LOG(LOG_EVENT, kDownloadMgrTag, "CURLDownload::initDownload URL: %s.", MaskSecretValues(request.strUrl).c_str());
  BodySink body;
  body.easy = download.easy;
  body.part = &part;
  body.failureBody = &response->strBody;
  body.limit = static_cast<uint64_t>(request.llMaxBytes > 0 ? request.llMaxBytes : kDefaultDownloadLimitBytes);
  CurlReplyBudget headerBudget;
  headerBudget.limit = kHeaderLimitBytes;
  CurlSinkTarget header{&response->strHeader, &headerBudget};
  CurlTransferOptions options;
  options.url = request.strUrl.c_str();
  options.errorBuffer = error;
  options.timeoutSec = request.nTimeoutSec;
  options.connectTimeoutSec = request.nConnectTimeoutSec;
  options.caFile = caFile.c_str();
  options.header = &header;
  ProgressContext context{this, &request};
  const bool ready =
      SetCommonCurlOptions(download.easy, options) &&
      curl_easy_setopt(download.easy, CURLOPT_WRITEFUNCTION, &WriteBody) == CURLE_OK &&
      curl_easy_setopt(download.easy, CURLOPT_WRITEDATA, &body) == CURLE_OK &&
      curl_easy_setopt(download.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(body.limit)) == CURLE_OK &&
      curl_easy_setopt(download.easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
      curl_easy_setopt(download.easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
      curl_easy_setopt(download.easy, CURLOPT_XFERINFOFUNCTION, &DownloadProgressSink) == CURLE_OK &&
      curl_easy_setopt(download.easy, CURLOPT_XFERINFODATA, &context) == CURLE_OK;
  CURLcode result = ready ? curl_easy_perform(download.easy) : CURLE_FAILED_INIT;
  const bool closed = body.Close();
  long status = 0;
  const CURLcode read = curl_easy_getinfo(download.easy, CURLINFO_RESPONSE_CODE, &status);
  if (body.tooLarge || headerBudget.exceeded) result = CURLE_FILESIZE_EXCEEDED;
  if (result == CURLE_OK && !closed) result = CURLE_WRITE_ERROR;
  if (body.writeErrno != 0 && (result == CURLE_WRITE_ERROR || result == CURLE_OK)) {
    // The transfer went well; the file could not be written.
    response->nCode = static_cast<int32_t>(status);
    response->strError = "cannot write " + part + ": " + std::strerror(body.writeErrno);
    NOVA_LOG(LOG_ERROR, kDownloadMgrTag, "CDownloadMgr::Run %s", response->strError.c_str());
    return false;
  }
  if (result != CURLE_OK) {
    response->nCode = result;
    if (result == CURLE_FILESIZE_EXCEEDED) {
      response->strError = "larger than " + std::to_string(body.limit) + " bytes";
      std::string().swap(response->strHeader);
    } else {
      response->strError = error[0] ? error : curl_easy_strerror(result);
    }
    NOVA_LOG(LOG_EVENT, kDownloadMgrTag, "CURLDownload::performDownload Error CURLcode = %d, msg: %s.",
             static_cast<int>(result), response->strError.c_str());
    return false;
  }
  NOVA_LOG(LOG_EVENT, kDownloadMgrTag, "CURLDownload::performDownload Response CURLcode: %d, RspCode: %d.",
           static_cast<int>(read), static_cast<int>(status));
  response->nCode = static_cast<int32_t>(status);
  // Only a whole file counts: 206 is a part, 204 none.
  if (read != CURLE_OK || status != 200) {
    NOVA_LOG(LOG_EVENT, kDownloadMgrTag, "CURLDownload::performDownload Response Error. CURLcode = %d, rspCode = %d",
             static_cast<int>(read), static_cast<int>(status));
    return false;
  }
  NOVA_LOG(LOG_EVENT, kDownloadMgrTag, "CDownloadMgr::Run fileSize is: %d.", static_cast<int>(body.received));
  if (!part.empty() && body.received == 0) {
    // An empty file: nothing reached the sink, so the part is made here.
    FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr || std::fclose(file) != 0) {
      response->strError = "cannot write " + part + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

void CDownloadMgr::DispatchEvents() {
  DownloadProgress progress;
  bool haveProgress = false;
  {
    std::lock_guard<std::mutex> lock(m_progressMutex);
    if (!m_progress.empty()) {
      progress = std::move(m_progress.back());  // older states are out of date
      m_progress.clear();
      haveProgress = true;
    }
  }
  if (haveProgress && progress.request.nIndex != -1 && progress.request.pObserver) {
    progress.request.pObserver->OnDownloadProgress(progress.request.nIndex, progress.dlTotal, progress.dlNow);
  }
  DownloadResponse response;
  {
    std::lock_guard<std::mutex> lock(m_completionMutex);
    if (m_completed.empty()) return;
    response = std::move(m_completed.front());
    m_completed.pop_front();
  }
  if (response.request.nIndex != -1 && response.request.pObserver) {
    response.request.pObserver->OnDownloadResponse(&response);
  }
}

}  // namespace NOVA
