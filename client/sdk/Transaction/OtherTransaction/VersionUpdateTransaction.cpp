// The version update transaction.
#include "sdk/Transaction/OtherTransaction/VersionUpdateTransaction.h"

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/NetComponentProvider.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kVersionUpdateTransactionTag = "NOVA::VERSION_UPDATE";
constexpr int kVersionConnectTimeoutSec = 60;
constexpr int kTimeoutSec = 600;

INovaComEventHandler* VersionUpdateHandler() { return CTransactionManager::GetInstance()->GetComEventHandler(); }

bool IsPatchKind(int kind) { return kind == EUpGrade_PromotInr || kind == EUpGrade_ForceInr; }

}  // namespace

std::string CVersionUpdateTransaction::GetInstallDir() { return DirUtil::getWritableDir() + "LarkGameInstall"; }

int CVersionUpdateTransaction::CheckUpdateInfo() {
  m_updateInfo = CNovaDataMgr::GetInstance()->m_updateInfo;
  NOVA_LOG(LOG_EVENT, kVersionUpdateTransactionTag, "CheckUpdateInfo UpdateType is: %d.", m_updateInfo.nUpdateType);
  INovaComEventHandler* handler = VersionUpdateHandler();
  return handler ? handler->OnCheckUpdateInfo(m_updateInfo) : m_updateInfo.nUpdateType;
}

void CVersionUpdateTransaction::ConfirmDownLoadApk() {
  NOVA_LOG(LOG_EVENT, kVersionUpdateTransactionTag, "ConfirmDownLoadApkByNOVA.");
  DownloadPackage(IsPatchKind(m_updateInfo.nUpdateType) ? m_updateInfo.strPatchPath : m_updateInfo.strFullPackagePath);
}

void CVersionUpdateTransaction::DownloadFullApk() {
  NOVA_LOG(LOG_EVENT, kVersionUpdateTransactionTag, "DownloadFullApk Called.");
  if (m_updateInfo.strFullPackagePath.empty()) {
    NOVA_LOG(LOG_EVENT, kVersionUpdateTransactionTag, "DownloadFullApk FullApkUrl is empty.");
    return;
  }
  DownloadPackage(m_updateInfo.strFullPackagePath);
}

void CVersionUpdateTransaction::DownloadPackage(const std::string& url) {
  const std::string installDir = GetInstallDir();
  DirUtil::makeDir(installDir);
  const size_t slash = url.find_last_of('/');
  const std::string fileName = slash == std::string::npos ? url : url.substr(slash + 1);
  // The name comes from the configured URL: one that would leave the install folder (or name
  // no file) is refused and reported as a failed download.
  if (!IsPlainFileName(fileName)) {
    NOVA_LOG(LOG_ERROR, kVersionUpdateTransactionTag, "Update package refused, the URL names no plain file.");
    if (INovaComEventHandler* handler = VersionUpdateHandler()) handler->OnUpdateDownloadFinish(false, "", "");
    return;
  }
  IDownloadMgr* downloads = NetComponents().DownloadMgr();
  if (downloads == nullptr) return;
  DownloadRequest request;
  request.nIndex = kPackageIndex;
  request.strUrl = url;
  request.nConnectTimeoutSec = kVersionConnectTimeoutSec;
  request.nTimeoutSec = kTimeoutSec;
  request.strFilePath = installDir;
  request.strFileName = fileName;
  request.pObserver = this;
  m_strInstallDir = installDir;
  m_strFileName = fileName;
  downloads->AddDownloadRequest(request);
}

void CVersionUpdateTransaction::OnDownloadProgress(int32_t index, double dlTotal, double dlNow) {
  if (index != kPackageIndex) return;
  if (INovaComEventHandler* handler = VersionUpdateHandler()) {
    handler->OnUpdateDownloadProgress(static_cast<int64_t>(dlTotal), static_cast<int64_t>(dlNow));
  }
}

void CVersionUpdateTransaction::OnDownloadResponse(const DownloadResponse* response) {
  INovaComEventHandler* handler = VersionUpdateHandler();
  if (response == nullptr) {
    if (handler) handler->OnUpdateDownloadFinish(false, "", "");
    return;
  }
  NOVA_LOG(LOG_EVENT, kVersionUpdateTransactionTag, "OnDownloadResponse result: %d.", response->bSuccess ? 1 : 0);
  if (handler == nullptr) return;
  if (response->bSuccess) {
    handler->OnUpdateDownloadFinish(true, response->request.strFilePath, response->request.strFileName);
  } else {
    handler->OnUpdateDownloadFinish(false, "", "");
  }
}

std::string CVersionUpdateTransaction::PackagePath(const std::string& packagePath) const {
  if (!packagePath.empty()) return packagePath;
  // Nothing downloaded yet: no package, rather than the folder separator alone.
  if (m_strFileName.empty()) return std::string();
  return m_strInstallDir + DirUtil::getPathSeparator() + m_strFileName;
}

void CVersionUpdateTransaction::ConfirmInstallApk(const std::string& extra, const std::string& packagePath) {
  NOVA_LOG(LOG_EVENT, kVersionUpdateTransactionTag, "ConfirmInstallApkByNOVA udpateType:%d.", m_updateInfo.nUpdateType);
  const int kind = m_updateInfo.nUpdateType;
  const char* kindText = IsPatchKind(kind)                                         ? "patch"
                         : kind == EUpGrade_PromotFul || kind == EUpGrade_ForceFul ? "full"
                                                                                   : "";
  LMDeviceInfo::GetInstance()->InstallPackage(PackagePath(packagePath), extra, kindText);
}

void CVersionUpdateTransaction::InstallFullApk(const std::string& extra, const std::string& packagePath) {
  NOVA_LOG(LOG_EVENT, kVersionUpdateTransactionTag, "InstallFullApk Called.");
  const std::string path = PackagePath(packagePath);
  if (!DirUtil::isPathExist(path)) {
    NOVA_LOG(LOG_EVENT, kVersionUpdateTransactionTag, "FullApk is not exist!");
    return;
  }
  LMDeviceInfo::GetInstance()->InstallPackage(path, extra, "full");
}

}  // namespace NOVA
