// Background downloads of resource packages: the priority queue, the network gate and the
// retries by failure kind over the HTTP client.
#include "ResMgr/SilentDownloadMgr.h"

#include "engine-changes/HttpClient.h"
#include "sdk/Log/LMLog.h"

using cocos2d::extension::CCHttpClient;
using cocos2d::extension::CCHttpRequest;
using cocos2d::extension::CCHttpResponse;

namespace {

constexpr const char* kSilentDownloadTag = "GAME";
constexpr const char* kSilentDownloadFile = "ResMgr/SilentDownloadMgr";

// A file name taken from a URL becomes part of a path: only a plain name may.
bool IsPlainSilentFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

#define SILENT_DOWNLOAD_LOG(level, ...)                                                           \
  (::NOVA::GameLogPasses((level), kSilentDownloadTag)                                             \
       ? ::NOVA::LogGame((level), kSilentDownloadFile, __LINE__, kSilentDownloadTag, __VA_ARGS__) \
       : (void)0)

SilentDownloadTask::SilentDownloadTask(const SilentDownloadTask& other)
    : priority(other.priority),
      digestRetries(other.digestRetries),
      transferRetries(other.transferRetries),
      resVersion(other.resVersion),
      fileName(other.fileName),
      url(other.url),
      savePath(other.savePath),
      expectedMd5(other.expectedMd5) {
  setResultCallback(other.m_pResultTarget, other.m_pResultCallback);
}

SilentDownloadTask& SilentDownloadTask::operator=(const SilentDownloadTask& other) {
  if (this == &other) return *this;
  priority = other.priority;
  digestRetries = other.digestRetries;
  transferRetries = other.transferRetries;
  resVersion = other.resVersion;
  fileName = other.fileName;
  url = other.url;
  savePath = other.savePath;
  expectedMd5 = other.expectedMd5;
  setResultCallback(other.m_pResultTarget, other.m_pResultCallback);
  return *this;
}

SilentDownloadTask::~SilentDownloadTask() {
  if (m_pResultTarget) m_pResultTarget->release();
}

void SilentDownloadTask::setResultCallback(cocos2d::CCObject* target, SEL_SilentDownloadResult callback) {
  // Retain first: the new target may be the old one.
  if (target) target->retain();
  if (m_pResultTarget) m_pResultTarget->release();
  m_pResultTarget = target;
  m_pResultCallback = callback;
}

CSilentDownloadMgr::CSilentDownloadMgr() = default;

CSilentDownloadMgr::~CSilentDownloadMgr() = default;

void CSilentDownloadMgr::requestNextZip(const std::vector<ResourceItem>& list) {
  m_resourceList = list;
  for (const ResourceItem& item : m_resourceList) {
    if (item.state != E_RES_ITEM_PENDING) continue;
    if (!IsPlainSilentFileName(item.fileName)) {
      SILENT_DOWNLOAD_LOG(NOVA::LOG_ERROR, "CSilentDownloadMgr::requestNextZip refused fileName:%s",
                          item.fileName.c_str());
      continue;
    }
    SilentDownloadTask task;
    task.priority = 1000;
    task.resVersion = item.resVersion;
    task.fileName = item.fileName;
    task.url = item.url;
    task.savePath = item.localPath + item.fileName;
    SILENT_DOWNLOAD_LOG(NOVA::LOG_EVENT, "CSilentDownloadMgr::requestNextZip+++++++++++++++++++fileName:%s",
                        task.fileName.c_str());
    addTask(task);
  }
}

void CSilentDownloadMgr::addTask(const SilentDownloadTask& task) {
  SILENT_DOWNLOAD_LOG(NOVA::LOG_INFO, "add silent download task url:%s, localsavepath:%s", task.url.c_str(),
                      task.savePath.c_str());
  if (m_nRunningState == kSilentDownloading && task.priority < m_currentTask.priority) {
    SILENT_DOWNLOAD_LOG(NOVA::LOG_EVENT, "priority change, stop current download new url: %s", task.url.c_str());
    stopCurrentTask();
  }
  m_taskQueue.push(task);
  startNextTask();
}

void CSilentDownloadMgr::startNextTask() {
  if (m_taskQueue.empty() || m_bPaused || m_nRunningState != kSilentIdle) return;
  m_currentTask = m_taskQueue.top();
  if (!m_bUnmeteredNetwork && m_currentTask.priority > kMeteredPriorityLimit) {
    SILENT_DOWNLOAD_LOG(NOVA::LOG_INFO,
                        "download task is paused, not in wifi state!, url:%s, localsavepath:%s, priority: %d",
                        m_currentTask.url.c_str(), m_currentTask.savePath.c_str(), m_currentTask.priority);
    return;
  }
  m_taskQueue.pop();

  CCHttpRequest* request = new CCHttpRequest();
  request->setRequestType(CCHttpRequest::kHttpDownload);
  request->setUrl(m_currentTask.url.c_str());
  request->setDownloadPath(m_currentTask.savePath.c_str());
  request->setExpectedMd5(m_currentTask.expectedMd5);
  request->setMaxBodyBytes(kMaxResourcePackageBytes);
  request->setResponseCallback(this, httpresponse_selector(CSilentDownloadMgr::onHttpRequestCompleted));
  CCHttpClient* client = CCHttpClient::getInstance();
  client->setTimeoutForRead(kTransferTimeLimit);
  client->sendAndRelease(request);

  m_nRunningState = kSilentDownloading;
  SILENT_DOWNLOAD_LOG(NOVA::LOG_INFO, "silent downloading, url:%s, localsavepath:%s, priority: %d",
                      m_currentTask.url.c_str(), m_currentTask.savePath.c_str(), m_currentTask.priority);
}

void CSilentDownloadMgr::stopCurrentTask() {
  // Only a running download answers the cancel: without one the manager would wait for an
  // answer that never comes, and the cancel would abort some later download instead.
  if (m_nRunningState != kSilentDownloading) return;
  m_nRunningState = kSilentStopping;
  CCHttpClient::getInstance()->cancelDownload();
}

void CSilentDownloadMgr::onHttpRequestCompleted(CCHttpClient*, CCHttpResponse* response) {
  m_nRunningState = kSilentIdle;
  if (!response) {
    SILENT_DOWNLOAD_LOG(NOVA::LOG_EVENT, "received null response url:%s", m_currentTask.url.c_str());
    startNextTask();
    return;
  }
  const int result = response->getResultCode();
  if (result == CCHttpResponse::kResultMd5Mismatch && m_currentTask.digestRetries < kDigestRetryLimit) {
    SILENT_DOWNLOAD_LOG(NOVA::LOG_EVENT, "verify md5 file failed, retry download, url:%s", m_currentTask.url.c_str());
    ++m_currentTask.digestRetries;
    addTask(SilentDownloadTask(m_currentTask));
  } else if (result == CCHttpResponse::kResultFailed && m_currentTask.transferRetries < kTransferRetryLimit) {
    SILENT_DOWNLOAD_LOG(NOVA::LOG_EVENT, "libcurl return download failed, retry download url:%s",
                        m_currentTask.url.c_str());
    ++m_currentTask.transferRetries;
    addTask(SilentDownloadTask(m_currentTask));
  } else if (result == CCHttpResponse::kResultCancelled) {
    SILENT_DOWNLOAD_LOG(NOVA::LOG_EVENT, "task cancel by user, retry download url:%s", m_currentTask.url.c_str());
    addTask(SilentDownloadTask(m_currentTask));
  } else {
    notifyTaskResult(response);
    startNextTask();
  }
}

void CSilentDownloadMgr::notifyTaskResult(CCHttpResponse* response) {
  if (!response || !response->getHttpRequest()) return;
  CCHttpRequest* request = response->getHttpRequest();
  const std::string url = request->getUrl();
  if (url != m_currentTask.url) {
    SILENT_DOWNLOAD_LOG(NOVA::LOG_EVENT, "download order error, url: %s", url.c_str());
    return;
  }
  SilentDownloadResult result;
  result.resultCode = response->getResultCode();
  result.url = url;
  result.downloadPath = request->getDownloadPath();
  // A copy keeps the target alive even when the callback queues work that replaces the task.
  const SilentDownloadTask task(m_currentTask);
  cocos2d::CCObject* target = task.getResultTarget();
  SEL_SilentDownloadResult callback = task.getResultCallback();
  if (target && callback) (target->*callback)(result);
}

void CSilentDownloadMgr::setPaused(bool paused) {
  m_bPaused = paused;
  startNextTask();
}

void CSilentDownloadMgr::setUnmeteredNetwork(bool unmetered) {
  m_bUnmeteredNetwork = unmetered;
  startNextTask();
}
