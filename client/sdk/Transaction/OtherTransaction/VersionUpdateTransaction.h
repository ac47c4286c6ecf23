// NOVA::CVersionUpdateTransaction: reports the update the update configuration offers,
// downloads its package (a patch or the full package) into the install folder, and hands the
// downloaded package to the platform's installer.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/Data/UpdateInfo.h"
#include "sdk/NOVASingleton.h"
#include "sdk/Network/DownloadMgr/DownloadRequest.h"
#include "sdk/Transaction/Interface/VersionUpdateTransaction.h"

namespace NOVA {

class CVersionUpdateTransaction : public IVersionUpdateTransaction,
                                  public IDownloadEvent,
                                  public NOVASingleton<CVersionUpdateTransaction> {
public:
  // The download worker's index of package downloads.
  static constexpr int kPackageIndex = 9;

  // The handler's answer; without a handler, the update kind found.
  int CheckUpdateInfo() override;
  void ConfirmDownLoadApk() override;
  void ConfirmInstallApk(const std::string& extra, const std::string& packagePath) override;
  void DownloadFullApk() override;
  void InstallFullApk(const std::string& extra, const std::string& packagePath) override;
  void OnDownloadProgress(int32_t index, double dlTotal, double dlNow) override;
  void OnDownloadResponse(const DownloadResponse* response) override;

  // The writable folder followed by "LarkGameInstall".
  static std::string GetInstallDir();

private:
  void DownloadPackage(const std::string& url);
  // The given path, or the latest downloaded package's.
  std::string PackagePath(const std::string& packagePath) const;

  UpdateInfo m_updateInfo;
  std::string m_strInstallDir;
  std::string m_strFileName;
};

}  // namespace NOVA
