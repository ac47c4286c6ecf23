// libcurl multi worker of one SDK HTTP client.
#include "sdk/Network/CurlHttp/CurlHttpClient.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/CurlHttp/CurlTransfer.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "sdk/Transaction/Command/FileOperationCommand.h"

namespace NOVA {

namespace {

constexpr const char* kCurlHttpClientTag = "NOVA::CURL_LOG";
constexpr int kPollMs = 1000;  // queueing and stopping wake the poll at once; this is a backstop

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

// A name that stays in the folder it is put under: no separator of either kind, no "..", no NUL.
bool IsPlainCurlFileName(const std::string& name) {
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
         name.find(DirUtil::getPathSeparator()) == std::string::npos && name.find("..") == std::string::npos;
}

struct CurlInit {
  CurlInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

struct CCurlHttpClient::Transfer {
  CurlHttpRequest request;
  CurlHttpResponse response;
  CCurlHttpClient* client = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* form = nullptr;
  std::string upload;  // the upload file's bytes, alive for the transfer
  std::string caFile;
  CurlReplyBudget budget;
  CurlSinkTarget bodySink;
  CurlSinkTarget headerSink;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    curl_mime_free(form);
  }
};

namespace {

int ProgressSink(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);

}  // namespace

CCurlHttpClient::CCurlHttpClient(const CCurlHttpManager* manager) : m_manager(manager) {
  static CurlInit init;  // once per process, before any handle
  CURLM* multi = curl_multi_init();
  curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, static_cast<long>(kConnectionLimit));
  m_multi = multi;
}

CCurlHttpClient::~CCurlHttpClient() {
  SetRunning(false);
  curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void CCurlHttpClient::SetCaFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_pendingMutex);
  m_caFile = path;
}

std::string CCurlHttpClient::CaFile() const {
  std::lock_guard<std::mutex> lock(m_pendingMutex);
  if (!m_caFile.empty()) return m_caFile;
  return DefaultCaFile();
}

void CCurlHttpClient::SetRunning(bool running) {
  std::lock_guard<std::mutex> lock(m_threadMutex);
  m_running.store(running);
  if (running) return;
  curl_multi_wakeup(static_cast<CURLM*>(m_multi));
  if (m_worker.joinable()) m_worker.join();
}

bool CCurlHttpClient::SendRequest(int32_t* sequenceOut, CurlHttpRequest request) {
  {
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (!m_running.load()) return false;
    if (!m_worker.joinable()) m_worker = std::thread([this] { Run(); });
  }
  int32_t sequence;
  {
    std::lock_guard<std::mutex> lock(m_pendingMutex);
    sequence = m_nextSequence++;
    request.nSequence = sequence;
    request.pOwner = this;
    request.llQueuedTime = Now();
    m_pending.push_back(request);
  }
  if (sequenceOut) *sequenceOut = sequence;
  // A type-0 request is passed over unanswered, so it keeps no observer entry.
  if (request.nTaskType != 0) m_mapSequence[sequence] = request.pObserver;
  NOVA_LOG(LOG_DEBUG, kCurlHttpClientTag, "CCurlHttpClient finish send, seqId:%d.", sequence);
  curl_multi_wakeup(static_cast<CURLM*>(m_multi));
  return true;
}

void CCurlHttpClient::Run() {
  CURLM* multi = static_cast<CURLM*>(m_multi);
  while (m_running.load()) {
    while (static_cast<int>(m_inFlight.size()) < kConnectionLimit && HandOver()) {
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    m_runningTransfers = running;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      NOVA_LOG(LOG_DEBUG, kCurlHttpClientTag, "curl_multi_info_read : msg state is %d, and result is %d.\n",
               static_cast<int>(msg->msg), static_cast<int>(msg->data.result));
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      if (curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer) != CURLE_OK || transfer == nullptr) {
        NOVA_LOG(LOG_EVENT, kCurlHttpClientTag, "CCurlHttpClient::curl_easy_getinfo error.");
        continue;
      }
      Complete(transfer, static_cast<int>(msg->data.result));
    }
    curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }
  NOVA_LOG(LOG_EVENT, kCurlHttpClientTag, "CCurlHttpClient break.");
  for (auto& entry : m_inFlight) {
    curl_multi_remove_handle(multi, entry.second->easy);
    delete entry.second;
  }
  m_inFlight.clear();
  m_runningTransfers = 0;
  std::lock_guard<std::mutex> lock(m_pendingMutex);
  m_pending.clear();
}

bool CCurlHttpClient::HandOver() {
  CurlHttpRequest request;
  {
    std::lock_guard<std::mutex> lock(m_pendingMutex);
    while (!m_pending.empty() && m_pending.front().nTaskType == 0) m_pending.pop_front();
    if (m_pending.empty()) return false;
    request = m_pending.front();
    m_pending.pop_front();
  }
  request.llStartTime = Now();
  NOVA_LOG(LOG_EVENT, kCurlHttpClientTag, "CCurlHttpClient::AddMultiCURL: seq:[%d] taskType is %d. CurCurlNum:%d.",
           request.nSequence, request.nTaskType, m_runningTransfers);
  if (request.nTaskType < CURL_TASK_GET || request.nTaskType > CURL_TASK_UPLOAD) {
    Fail(request, CURLE_BAD_FUNCTION_ARGUMENT, "unknown task type");
    return true;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->client = this;
  transfer->request = request;
  transfer->response.m_request = request;
  transfer->caFile = CaFile();
  static const char* const kKinds[] = {"", "AddGetRequest", "AddPostRequest", "AddUpLoadRequest"};
  const char* kind = kKinds[request.nTaskType];
  if (!SetupEasyHandle(transfer.get())) {
    NOVA_LOG(LOG_DEBUG, kCurlHttpClientTag, "CCurlHttpClient::%s Error.msg: %s.", kind, transfer->request.szError);
    Fail(transfer->request, CURLE_FAILED_INIT, transfer->request.szError);
    return true;
  }
  const CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(m_multi), transfer->easy);
  if (added != CURLM_OK) {
    NOVA_LOG(LOG_DEBUG, kCurlHttpClientTag, "CCurlHttpClient::%s curl_multi_add_handle error ret: %d.", kind,
             static_cast<int>(added));
    Fail(transfer->request, CURLE_FAILED_INIT, curl_multi_strerror(added));
    return true;
  }
  m_inFlight[request.nSequence] = transfer.release();
  return true;
}

bool CCurlHttpClient::SetupEasyHandle(Transfer* t) {
  CurlHttpRequest& r = t->request;
  r.szError[0] = '\0';
  CURL* easy = curl_easy_init();
  if (easy == nullptr) return false;
  t->easy = easy;
  t->headers = curl_slist_append(nullptr, "Expect:");
  NOVA_LOG(LOG_EVENT, kCurlHttpClientTag, "init Url is: %s.", MaskSecretValues(r.strUrl).c_str());
  const std::string referer = m_manager ? m_manager->GetReferer() : std::string();
  const std::string cookie = m_manager ? m_manager->GetCookie() : std::string();
  CurlTransferOptions options;
  options.url = r.strUrl.c_str();
  options.errorBuffer = r.szError;
  options.timeoutSec = r.nTimeoutSec;
  options.connectTimeoutSec = r.nConnectTimeoutSec;
  options.caFile = t->caFile.c_str();
  t->budget.limit = static_cast<uint64_t>(r.llMaxReplyBytes > 0 ? r.llMaxReplyBytes : kDefaultReplyLimitBytes);
  t->bodySink = CurlSinkTarget{&t->response.m_strRspData, &t->budget};
  t->headerSink = CurlSinkTarget{&t->response.m_strRspHeader, &t->budget};
  options.body = &t->bodySink;
  options.header = &t->headerSink;
  bool ok = SetCommonCurlOptions(easy, options) && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_DNS_CACHE_TIMEOUT, 10L) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->budget.limit)) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_REFERER, referer.c_str()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_COOKIE, cookie.c_str()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_PRIVATE, t) == CURLE_OK;
  if (!ok) return false;
  switch (r.nTaskType) {
    case CURL_TASK_GET:
      return curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &ProgressSink) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t) == CURLE_OK;
    case CURL_TASK_POST:
      return curl_easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.strPostData.size())) ==
                 CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.strPostData.c_str()) == CURLE_OK;
    default: {
      const size_t cut = r.strFilePath.find_last_of(DirUtil::getPathSeparator());
      const std::string part = cut == std::string::npos ? r.strFilePath : r.strFilePath.substr(cut + 1);
      NOVA_LOG(LOG_EVENT, kCurlHttpClientTag, "AddUpLoadRequest file pathName: %s.", part.c_str());
      std::ifstream in(r.strFilePath, std::ios::binary);
      if (!in) {
        const int err = errno;
        NOVA_LOG(LOG_EVENT, kCurlHttpClientTag, "AddUpLoadRequest open file pathName: [%s] errNo:%d and errCode:%s.",
                 part.c_str(), err, std::strerror(err));
        std::snprintf(r.szError, sizeof(r.szError), "cannot open upload file %s", part.c_str());
        return false;
      }
      t->upload.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      t->form = curl_mime_init(easy);
      curl_mimepart* field = curl_mime_addpart(t->form);
      return curl_mime_name(field, part.c_str()) == CURLE_OK && curl_mime_filename(field, part.c_str()) == CURLE_OK &&
             curl_mime_data(field, t->upload.data(), t->upload.size()) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_MIMEPOST, t->form) == CURLE_OK;
    }
  }
}

namespace {

int ProgressSink(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
  auto* transfer = static_cast<CCurlHttpClient::Transfer*>(user);
  CurlHttpProgress progress;
  progress.m_request = transfer->request;
  progress.m_dDlTotal = static_cast<double>(dlTotal);
  progress.m_dDlNow = static_cast<double>(dlNow);
  progress.m_dUlTotal = static_cast<double>(ulTotal);
  progress.m_dUlNow = static_cast<double>(ulNow);
  transfer->client->QueueProgress(std::move(progress));
  return 0;
}

}  // namespace

void CCurlHttpClient::QueueProgress(CurlHttpProgress progress) {
  std::lock_guard<std::mutex> lock(m_progressMutex);
  m_progress.push_back(std::move(progress));
}

void CCurlHttpClient::Fail(const CurlHttpRequest& request, int result, const std::string& error) {
  CurlHttpResponse response;
  response.m_request = request;
  response.m_request.llFinishTime = Now();
  response.m_nRspCode = result;
  response.m_nCurlCode = result;
  response.m_strEffectiveUrl = request.strUrl;
  response.m_strErrorMsg = error.empty() ? curl_easy_strerror(static_cast<CURLcode>(result)) : error;
  std::lock_guard<std::mutex> lock(m_completionMutex);
  m_completed.push_back(std::move(response));
}

void CCurlHttpClient::Complete(Transfer* t, int result) {
  std::unique_ptr<Transfer> owned(t);
  m_inFlight.erase(t->request.nSequence);
  curl_multi_remove_handle(static_cast<CURLM*>(m_multi), t->easy);
  CurlHttpResponse& response = t->response;
  response.m_request = t->request;
  response.m_request.llFinishTime = Now();
  char* ip = nullptr;
  if (curl_easy_getinfo(t->easy, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && ip && *ip) {
    response.m_strServerIp = ip;
    NOVA_LOG(LOG_DEBUG, kCurlHttpClientTag, "IP: %s\n", ip);
  }
  NOVA_LOG(LOG_DEBUG, kCurlHttpClientTag, "Domain: %s\n", MaskSecretValues(t->request.strUrl).c_str());
  response.m_strEffectiveUrl = EffectiveUrl(t->easy);
  if (response.m_strEffectiveUrl.empty()) response.m_strEffectiveUrl = t->request.strUrl;
  long code = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
  response.m_request.szError[sizeof(response.m_request.szError) - 1] = '\0';
  response.m_strErrorMsg = response.m_request.szError;
  if (t->budget.exceeded || result == CURLE_FILESIZE_EXCEEDED) {
    // Whatever the sinks still hold of an oversized reply goes now, not with the response.
    result = CURLE_FILESIZE_EXCEEDED;
    std::string().swap(response.m_strRspData);
    std::string().swap(response.m_strRspHeader);
    response.m_strErrorMsg = "reply larger than " + std::to_string(t->budget.limit) + " bytes";
  }
  if (response.m_strErrorMsg.empty() && result != CURLE_OK) {
    response.m_strErrorMsg = curl_easy_strerror(static_cast<CURLcode>(result));
  }
  response.m_bSuccess = CurlHttpSucceeded(code, result);
  response.m_nRspCode = code != 0 ? static_cast<int32_t>(code) : result;
  response.m_nCurlCode = result;
  NOVA_LOG(LOG_DEBUG, kCurlHttpClientTag,
           "CCurlHttpClient::DoTransfer: seq:[%d] curl_multi_info_read code %d, curl error:%s.", t->request.nSequence,
           response.m_nRspCode, response.m_strErrorMsg.c_str());
  if (t->request.nTaskType == CURL_TASK_GET && !BackupGetFile(response)) {
    NOVA_LOG(LOG_DEBUG, kCurlHttpClientTag, "CCurlHttpClient::DoTransfer: seq:[%d] backup file failed.",
             t->request.nSequence);
  }
  std::lock_guard<std::mutex> lock(m_completionMutex);
  m_completed.push_back(std::move(response));
}

bool CCurlHttpClient::BackupGetFile(const CurlHttpResponse& response) {
  // Bodies may carry session data: the size only.
  NOVA_LOG(LOG_DEBUG, kCurlHttpClientTag, "CCurlHttpClient::BackupGetFile: Get file size is %d",
           static_cast<int>(response.m_strRspData.size()));
  const CurlHttpRequest& r = response.m_request;
  if (r.strFileName.empty()) return false;
  // The body is saved inside its folder only: a name with a folder part or a way up is refused.
  if (!IsPlainCurlFileName(r.strFileName)) {
    NOVA_LOG(LOG_EVENT, kCurlHttpClientTag,
             "CCurlHttpClient::BackupGetFile: seq:[%d] save name refused: it leaves its folder", r.nSequence);
    return false;
  }
  std::string dir = r.strFilePath.empty() ? DirUtil::getWritableDir() : r.strFilePath;
  if (!dir.empty() && dir.back() != DirUtil::getPathSeparator()) dir += DirUtil::getPathSeparator();
  const std::string target = dir + r.strFileName;
  NOVA_LOG(LOG_DEBUG, kCurlHttpClientTag, "CCurlHttpClient::BackupGetFile: Get file save path is %s", target.c_str());
  return CFileOperationCommand::SaveFile(response.m_strRspData.data(),
                                         static_cast<int64_t>(response.m_strRspData.size()), target);
}

void CCurlHttpClient::DispatchProgress() {
  for (;;) {
    CurlHttpProgress progress;
    {
      std::lock_guard<std::mutex> lock(m_progressMutex);
      if (m_progress.empty()) return;
      progress = std::move(m_progress.front());
      m_progress.pop_front();
    }
    if (progress.m_request.nTaskType == 0) continue;
    auto it = m_mapSequence.find(progress.m_request.nSequence);
    if (it != m_mapSequence.end() && it->second) {
      it->second->OnCurlHttpProgress(progress.m_request.nIndex, progress.m_dDlTotal, progress.m_dDlNow,
                                     progress.m_dUlTotal, progress.m_dUlNow);
    }
  }
}

void CCurlHttpClient::DispatchResponses() {
  for (;;) {
    CurlHttpResponse response;
    {
      std::lock_guard<std::mutex> lock(m_completionMutex);
      if (m_completed.empty()) return;
      response = std::move(m_completed.front());
      m_completed.pop_front();
    }
    auto it = m_mapSequence.find(response.m_request.nSequence);
    if (it == m_mapSequence.end()) continue;
    ICurlHttpEvent* observer = it->second;
    m_mapSequence.erase(it);
    if (observer) observer->OnCurlHttpResponse(&response);
  }
}

void CCurlHttpClient::CancelPendingRequests() {
  {
    std::lock_guard<std::mutex> lock(m_pendingMutex);
    NOVA_LOG(LOG_EVENT, kCurlHttpClientTag, "pending request count=%d,m_mapSequence size=%d",
             static_cast<int>(m_pending.size()), static_cast<int>(m_mapSequence.size()));
    m_pending.clear();
  }
  m_mapSequence.clear();
}

void CCurlHttpClient::RemoveObserver(int32_t sequence) { m_mapSequence.erase(sequence); }

}  // namespace NOVA
