// Whole-file replacement through a temporary file, a sync and a rename.
#include "sdk/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace NOVA {
namespace {

bool WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

// The folder's entry for the renamed file reaches the disk too, or a crash could bring the old
// file back after the caller was told the new one is saved.
void SyncFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileReplaceResult ReplaceFileContents(const std::string& nativePath, const void* data, size_t length,
                                      FileAccess access) {
  const std::string tmp = nativePath + ".tmp";
  std::remove(tmp.c_str());
  // Created afresh (never through a link left in its place) with the access asked for.
  const mode_t mode = access == FileAccess::kOwnerOnly ? 0600 : 0666;
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return FileReplaceResult::kOpenFailed;
  const bool wrote = length == 0 || !data || WriteAll(fd, static_cast<const char*>(data), length);
  const bool synced = ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!wrote || !synced || !closed) {
    std::remove(tmp.c_str());
    return FileReplaceResult::kWriteFailed;
  }
  if (std::rename(tmp.c_str(), nativePath.c_str()) != 0) {
    std::remove(tmp.c_str());
    return FileReplaceResult::kRenameFailed;
  }
  SyncFolderOf(nativePath);
  return FileReplaceResult::kOk;
}

FileReplaceResult MoveFileIntoPlace(const std::string& finishedPath, const std::string& nativePath) {
  if (std::rename(finishedPath.c_str(), nativePath.c_str()) != 0) {
    std::remove(finishedPath.c_str());
    return FileReplaceResult::kRenameFailed;
  }
  SyncFolderOf(nativePath);
  return FileReplaceResult::kOk;
}

}  // namespace NOVA
