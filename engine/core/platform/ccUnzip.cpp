// Zip reading with checked entry names.
#include "engine/core/platform/ccUnzip.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace cocos2d {

bool ccIsSafeArchiveEntry(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.find(':') != std::string::npos) return false;  // a drive or a stream
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = name.find_first_of("/\\", start);
    const std::string segment = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (segment == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

unzFile unzOpen64(const void* path) { return ::unzOpen64(path); }
int unzGetGlobalInfo64(unzFile file, unz_global_info64* info) { return ::unzGetGlobalInfo64(file, info); }
int unzGoToFirstFile(unzFile file) { return ::unzGoToFirstFile(file); }
int unzGoToNextFile(unzFile file) { return ::unzGoToNextFile(file); }
int unzOpenCurrentFile(unzFile file) { return ::unzOpenCurrentFile(file); }
int unzReadCurrentFile(unzFile file, voidp buffer, unsigned length) {
  return ::unzReadCurrentFile(file, buffer, length);
}
int unzCloseCurrentFile(unzFile file) { return ::unzCloseCurrentFile(file); }
int unzClose(unzFile file) { return ::unzClose(file); }

int unzGetCurrentFileInfo64(unzFile file, unz_file_info64* info, char* fileName, uLong fileNameBufferSize,
                            void* extraField, uLong extraFieldBufferSize, char* comment, uLong commentBufferSize) {
  // The whole name is checked, whatever the caller's buffer holds of it.
  unz_file_info64 own;
  unz_file_info64* out = info ? info : &own;
  int result = ::unzGetCurrentFileInfo64(file, out, nullptr, 0, nullptr, 0, nullptr, 0);
  if (result != UNZ_OK) return result;
  std::vector<char> name(out->size_filename + 1, '\0');
  result = ::unzGetCurrentFileInfo64(file, out, name.data(), static_cast<uLong>(name.size()), extraField,
                                     extraFieldBufferSize, comment, commentBufferSize);
  if (result != UNZ_OK) return result;
  const std::string whole(name.data(), out->size_filename);
  if (whole.find('\0') != std::string::npos || !ccIsSafeArchiveEntry(whole)) return UNZ_BADZIPFILE;
  if (fileName && fileNameBufferSize > 0) {
    const size_t n = std::min<size_t>(whole.size(), fileNameBufferSize - 1);
    std::memcpy(fileName, whole.data(), n);
    fileName[n] = '\0';
  }
  return UNZ_OK;
}

}  // namespace cocos2d
