// Whole-file reads for resource files that are outside input: a file larger than the caller's
// bound is refused before anything is allocated for it.
#pragma once

#include <cstddef>
#include <string>

namespace lm {

// False when the file is missing, unreadable or larger than maxBytes.
bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& out);

}  // namespace lm
