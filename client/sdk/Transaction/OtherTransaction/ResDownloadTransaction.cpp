// The resource download transaction.
#include "sdk/Transaction/OtherTransaction/ResDownloadTransaction.h"

#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/NetComponentProvider.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kResDownloadTransactionTag = "NOVA::RES_DOWNLOAD";

INovaComEventHandler* ResDownloadHandler() { return CTransactionManager::GetInstance()->GetComEventHandler(); }

}  // namespace

void CResDownloadTransaction::DownloadResource(int index, const std::string& url, const std::string& filePath,
                                               const std::string& fileName, int timeoutSec) {
  NOVA_LOG(LOG_EVENT, kResDownloadTransactionTag,
           "DownloadResource index:%d, url:%s, filePath:%s, fileName:%s, timeOut:%d.", index, url.c_str(),
           filePath.c_str(), fileName.c_str(), timeoutSec);
  // The name may come from server data: one that leaves its folder is refused, not fetched.
  if (!fileName.empty() && !IsPlainFileName(fileName)) {
    NOVA_LOG(LOG_ERROR, kResDownloadTransactionTag, "DownloadResource index:%d refused, file name is not a plain name.",
             index);
    if (INovaComEventHandler* handler = ResDownloadHandler()) handler->OnResDownloadFinish(index, false);
    return;
  }
  IDownloadMgr* downloads = NetComponents().DownloadMgr();
  if (downloads == nullptr) return;
  DownloadRequest request;
  request.nIndex = index + kIndexOffset;
  request.strUrl = url;
  request.nConnectTimeoutSec = timeoutSec;
  request.nTimeoutSec = timeoutSec;
  request.strFilePath = filePath;
  request.strFileName = fileName;
  request.pObserver = this;
  downloads->AddDownloadRequest(request);
}

void CResDownloadTransaction::OnDownloadProgress(int32_t index, double dlTotal, double dlNow) {
  if (INovaComEventHandler* handler = ResDownloadHandler()) {
    handler->OnResDownloadProgress(index - kIndexOffset, static_cast<int64_t>(dlTotal), static_cast<int64_t>(dlNow));
  }
}

void CResDownloadTransaction::OnDownloadResponse(const DownloadResponse* response) {
  if (response == nullptr) {
    NOVA_LOG(LOG_DEBUG, kResDownloadTransactionTag, "OnDownloadResponse is failed, lpStResponse is NULL.");
    return;
  }
  const int index = response->request.nIndex - kIndexOffset;
  if (response->bSuccess) {
    NOVA_LOG(LOG_EVENT, kResDownloadTransactionTag, "OnDownloadResponse index:%d is Success.", index);
  } else {
    NOVA_LOG(LOG_DEBUG, kResDownloadTransactionTag, "OnDownloadResponse index: %d is failed,rspCode is: %d.", index,
             response->nCode);
  }
  if (INovaComEventHandler* handler = ResDownloadHandler()) handler->OnResDownloadFinish(index, response->bSuccess);
}

}  // namespace NOVA
