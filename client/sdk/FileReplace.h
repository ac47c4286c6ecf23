// Replacing a file's whole contents through a temporary file beside it and a rename, so a
// failure at any step leaves the old file as it was.
#pragma once

#include <cstddef>
#include <string>

namespace NOVA {

enum class FileReplaceResult { kOk, kOpenFailed, kWriteFailed, kRenameFailed };

// nativePath is an operating-system path; "<nativePath>.tmp" is used and removed on failure.
FileReplaceResult ReplaceFileContents(const std::string& nativePath, const void* data, size_t length);

}  // namespace NOVA
