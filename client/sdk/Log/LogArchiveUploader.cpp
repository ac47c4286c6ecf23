// Log archive upload over the SDK's HTTP client.
#include "sdk/Log/LogArchiveUploader.h"

#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"

namespace NOVA {

LogArchiveUploader::LogArchiveUploader(LMLoggerService* logger, CCurlHttpManager* manager)
    : m_pLogger(logger), m_pManager(manager) {}

CurlHttpRequest LogArchiveUploader::MakeRequest(const std::string& archivePath, const std::string& url) {
  CurlHttpRequest request;
  request.nIndex = kRequestCode;
  request.nTaskType = CURL_TASK_UPLOAD;
  request.nConnectTimeoutSec = kConnectTimeoutSec;
  request.nTimeoutSec = kTimeoutSec;
  request.strUrl = url;
  request.strFilePath = archivePath;
  return request;
}

bool LogArchiveUploader::UploadArchive(const std::string& archivePath, const std::string& url) {
  if (archivePath.empty() || url.empty()) return false;
  CCurlHttpManager* manager = m_pManager ? m_pManager : CCurlHttpManager::GetInstance();
  if (!manager) return false;  // the SDK has shut down
  return manager->SendCgiReq(kClientIndex, MakeRequest(archivePath, url), this);
}

void LogArchiveUploader::OnCurlHttpResponse(const CurlHttpResponse* response) {
  if (!response || !m_pLogger) return;
  if (!response->m_bSuccess)
    NOVA_LOG(LOG_EVENT, "NOVA::\"LMLogSDK\"", "Upload %s failed, code:%d.", response->m_request.strFilePath.c_str(),
             static_cast<int>(response->m_nRspCode));
  // Deleted whether or not the server took it, as every finished upload request is.
  m_pLogger->OnArchiveUploaded(response->m_request.strFilePath);
}

}  // namespace NOVA
