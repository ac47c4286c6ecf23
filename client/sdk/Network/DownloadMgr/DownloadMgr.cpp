// The SDK's download worker.
#include "sdk/Network/DownloadMgr/DownloadMgr.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/CurlTransfer.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"

namespace NOVA {

namespace {

constexpr const char* kTag = "NOVA::DOWNLAD_MGR";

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

int ProgressSink(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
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
        NOVA_LOG(LOG_DEBUG, kTag, "CDownloadMgr::Run work thread Suspend !");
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
    const bool done = safe && PerformDownload(&response, caFile);
    NOVA_LOG(LOG_EVENT, kTag, "CDownloadMgr::Run RetValue is: %d.", done ? 1 : 0);
    if (done) {
      NOVA_LOG(LOG_EVENT, kTag, "CDownloadMgr::Run fileSize is: %d.", static_cast<int>(response.strBody.size()));
      std::string error;
      response.bSuccess = SaveBody(response, &error);
      if (response.bSuccess) {
        response.strHeader.clear();
        response.strBody.clear();
      } else {
        response.strError = error;
      }
    }
    --m_pendingCount;
    if (!m_running.load()) break;  // a download aborted by the stop is not reported
    std::lock_guard<std::mutex> lock(m_completionMutex);
    m_completed.push_back(std::move(response));
  }
  std::lock_guard<std::mutex> lock(m_requestMutex);
  m_pendingCount -= static_cast<int>(m_requests.size());
  m_requests.clear();
  NOVA_LOG(LOG_EVENT, kTag, "CDownloadMgr::Run out Req Num is %d.", m_pendingCount.load());
}

bool CDownloadMgr::PerformDownload(DownloadResponse* response, const std::string& caFile) {
  const DownloadRequest& request = response->request;
  CURLDownload download;
  if (download.easy == nullptr) {
    response->nCode = CURLE_FAILED_INIT;
    response->strError = curl_easy_strerror(CURLE_FAILED_INIT);
    return false;
  }
  char error[CURL_ERROR_SIZE] = {};
  NOVA_LOG(LOG_EVENT, kTag, "CURLDownload::initDownload URL: %s.", MaskSecretValues(request.strUrl).c_str());
  CurlTransferOptions options;
  options.url = request.strUrl.c_str();
  options.errorBuffer = error;
  options.timeoutSec = request.nTimeoutSec;
  options.connectTimeoutSec = request.nConnectTimeoutSec;
  options.caFile = caFile.c_str();
  options.body = &response->strBody;
  options.header = &response->strHeader;
  ProgressContext context{this, &request};
  const bool ready = SetCommonCurlOptions(download.easy, options) &&
                     curl_easy_setopt(download.easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
                     curl_easy_setopt(download.easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
                     curl_easy_setopt(download.easy, CURLOPT_XFERINFOFUNCTION, &ProgressSink) == CURLE_OK &&
                     curl_easy_setopt(download.easy, CURLOPT_XFERINFODATA, &context) == CURLE_OK;
  const CURLcode result = ready ? curl_easy_perform(download.easy) : CURLE_FAILED_INIT;
  if (result != CURLE_OK) {
    response->nCode = result;
    response->strError = error[0] ? error : curl_easy_strerror(result);
    NOVA_LOG(LOG_EVENT, kTag, "CURLDownload::performDownload Error CURLcode = %d, msg: %s.", static_cast<int>(result),
             response->strError.c_str());
    return false;
  }
  long status = 0;
  const CURLcode read = curl_easy_getinfo(download.easy, CURLINFO_RESPONSE_CODE, &status);
  NOVA_LOG(LOG_EVENT, kTag, "CURLDownload::performDownload Response CURLcode: %d, RspCode: %d.", static_cast<int>(read),
           static_cast<int>(status));
  response->nCode = static_cast<int32_t>(status);
  // Only a whole file counts: 206 is a part, 204 none.
  if (read != CURLE_OK || status != 200) {
    NOVA_LOG(LOG_EVENT, kTag, "CURLDownload::performDownload Response Error. CURLcode = %d, rspCode = %d",
             static_cast<int>(read), static_cast<int>(status));
    return false;
  }
  return true;
}

bool CDownloadMgr::SaveBody(const DownloadResponse& response, std::string* error) {
  const DownloadRequest& request = response.request;
  if (request.strFilePath.empty() || request.strFileName.empty()) {
    NOVA_LOG(LOG_EVENT, kTag, "CDownloadMgr::Run file save path or name is empty!");
    return true;
  }
  std::string target = request.strFilePath;
  if (target.back() != DirUtil::getPathSeparator()) target += DirUtil::getPathSeparator();
  target += request.strFileName;
  NOVA_LOG(LOG_EVENT, kTag, "CDownloadMgr::Run file save path is: %s.", target.c_str());
  // Written beside the target and renamed over it: an old file stays whole until the new one is.
  const std::string temporary = target + ".part";
  FILE* file = std::fopen(temporary.c_str(), "w+b");
  bool written = file != nullptr;
  if (written) {
    const std::string& body = response.strBody;
    written = std::fwrite(body.data(), 1, body.size(), file) == body.size();
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
  }
  const int err = errno;
  if (written && std::rename(temporary.c_str(), target.c_str()) == 0) return true;
  const int cause = written ? errno : err;
  std::remove(temporary.c_str());
  *error = "cannot write " + target + ": " + std::strerror(cause);
  NOVA_LOG(LOG_ERROR, kTag, "CDownloadMgr::Run %s", error->c_str());
  return false;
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
