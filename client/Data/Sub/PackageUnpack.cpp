// Unpack-then-delete of downloaded packages.
#include "Data/Sub/PackageUnpack.h"

#include "framework/DirUtil.h"

namespace {

PackageUnzipFn g_unzip = nullptr;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

void setPackageUnzip(PackageUnzipFn unzip) { g_unzip = unzip; }

std::string packageArchivePath(const DownLoadInfo& task) {
  std::string name = task.strFileName;
  size_t skip = 0;
  while (skip < name.size() && IsSeparator(name[skip])) ++skip;
  name.erase(0, skip);
  if (task.strSavePath.empty()) return name;
  // A folder without a trailing separator must not run into the file name: that would name
  // another file beside the download folder.
  std::string path = task.strSavePath;
  if (!IsSeparator(path.back())) path += DirUtil::getPathSeparator();
  return path + name;
}

bool unpackDownloadedPackage(const DownLoadInfo* task) {
  if (!task) return false;
  const std::string archive = packageArchivePath(*task);
  const bool unpacked = g_unzip && g_unzip(archive, task->nResID, task->nValue1, task->nValue2);
  DirUtil::removeFile(archive);
  return unpacked;
}
