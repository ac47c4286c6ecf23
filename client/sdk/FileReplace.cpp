// Whole-file replacement through a temporary file and a rename.
#include "sdk/FileReplace.h"

#include <cstdio>

namespace NOVA {

FileReplaceResult ReplaceFileContents(const std::string& nativePath, const void* data, size_t length) {
  const std::string tmp = nativePath + ".tmp";
  std::remove(tmp.c_str());
  FILE* f = std::fopen(tmp.c_str(), "w+b");
  if (f == nullptr) return FileReplaceResult::kOpenFailed;
  const size_t wrote = length > 0 && data ? std::fwrite(data, 1, length, f) : 0;
  const bool flushed = std::fflush(f) == 0;
  const bool closed = std::fclose(f) == 0;
  if (wrote != (data ? length : 0) || !flushed || !closed) {
    std::remove(tmp.c_str());
    return FileReplaceResult::kWriteFailed;
  }
  if (std::rename(tmp.c_str(), nativePath.c_str()) != 0) {
    std::remove(tmp.c_str());
    return FileReplaceResult::kRenameFailed;
  }
  return FileReplaceResult::kOk;
}

}  // namespace NOVA
