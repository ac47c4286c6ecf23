// The version check and the full-package download and install.
#pragma once

#include <string>

namespace NOVA {

class IVersionUpdateTransaction {
public:
  virtual int CheckUpdateInfo() = 0;
  virtual void ConfirmDownLoadApk() = 0;
  virtual void ConfirmInstallApk(const std::string& text1, const std::string& text2) = 0;
  virtual void DownloadFullApk() = 0;
  virtual void InstallFullApk(const std::string& text1, const std::string& text2) = 0;

protected:
  ~IVersionUpdateTransaction() = default;
};

}  // namespace NOVA
