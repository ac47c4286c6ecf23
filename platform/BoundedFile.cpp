// The bounded whole-file read shared by the SDK's configuration readers and the resource readers.
#include "platform/BoundedFile.h"

#include <cstdio>

namespace lm {

BoundedRead ReadBoundedFileChecked(const char* path, size_t maxBytes, std::string& out) {
  out.clear();
  if (!path) return BoundedRead::kUnreadable;
  FILE* file = std::fopen(path, "rb");
  if (!file) return BoundedRead::kUnreadable;
  BoundedRead result = BoundedRead::kRead;
  char block[16384];
  for (;;) {
    const size_t got = std::fread(block, 1, sizeof block, file);
    if (got > 0) {
      // Checked before appending, so out never holds more than maxBytes; a file of exactly
      // maxBytes passes.
      if (out.size() + got > maxBytes) {
        result = BoundedRead::kTooLarge;
        break;
      }
      out.append(block, got);
    }
    // A short block means the end or an error. A file of exactly 16384 bytes takes a second read,
    // which gets 0.
    if (got < sizeof block) {
      if (std::ferror(file)) result = BoundedRead::kUnreadable;
      break;
    }
  }
  std::fclose(file);
  if (result != BoundedRead::kRead) out.clear();
  return result;
}

}  // namespace lm
