// The download manager's last step for a fetched package: unpack it, then delete the archive.
// The unzip itself belongs to the resources layer, which installs it here.
#pragma once

#include <cstdint>
#include <string>

// One download of a package.
struct DownLoadInfo {
  std::string strFileName;
  // Folder the package was saved in.
  std::string strSavePath;
  int32_t nResID = 0;
  // Two values of the package that the unzip records with every extracted file.
  int32_t nValue1 = 0;
  int32_t nValue2 = 0;
};

// (archive path, resource id, value 1, value 2) -> unpacked.
using PackageUnzipFn = bool (*)(const std::string& archive, int32_t resID, int32_t value1, int32_t value2);

// Installs the unzip; null leaves none (every package then fails).
void setPackageUnzip(PackageUnzipFn unzip);

// The archive's path: the folder and the file name joined by exactly one separator.
std::string packageArchivePath(const DownLoadInfo& task);

// Unpacks the task's archive and deletes it, whether the unzip succeeded or not; false for a
// null task or a failed unzip.
bool unpackDownloadedPackage(const DownLoadInfo* task);
