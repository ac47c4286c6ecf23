// The version check and the full-package download and install.
#pragma once

#include <string>

namespace NOVA {

class IVersionUpdateTransaction {
public:
  virtual int CheckUpdateInfo() = 0;
  virtual void ConfirmDownLoadApk() = 0;
  // An empty package path installs the latest downloaded package.
  virtual void ConfirmInstallApk(const std::string& extra, const std::string& packagePath) = 0;
  virtual void DownloadFullApk() = 0;
  virtual void InstallFullApk(const std::string& extra, const std::string& packagePath) = 0;

protected:
  ~IVersionUpdateTransaction() = default;
};

}  // namespace NOVA
