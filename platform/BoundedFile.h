// Whole-file reads for files that are outside input: a file larger than the caller's bound is
// refused before it is held whole. The one bounded read for every layer.
#pragma once

#include <cstddef>
#include <string>

namespace lm {

enum class BoundedRead { kRead, kUnreadable, kTooLarge };

// Reads the file in blocks (its size on disk is not trusted: it may grow while being read).
// out is empty unless the result is kRead.
BoundedRead ReadBoundedFileChecked(const char* path, size_t maxBytes, std::string& out);

// False when the file is missing, unreadable or larger than maxBytes.
inline bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& out) {
  return ReadBoundedFileChecked(path.c_str(), maxBytes, out) == BoundedRead::kRead;
}

}  // namespace lm
