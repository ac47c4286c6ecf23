// Replacing a file's whole contents through a temporary file beside it, a sync and a rename,
// so a failure or a crash at any step leaves the old file as it was.
#pragma once

#include <cstddef>
#include <string>

namespace NOVA {

enum class FileReplaceResult { kOk, kOpenFailed, kWriteFailed, kRenameFailed };

// Who may read the file: files holding an account's identifiers are the user's alone.
enum class FileAccess { kDefault, kOwnerOnly };

// nativePath is an operating-system path; "<nativePath>.tmp" is used and removed on failure.
// The new file gets the access asked for (kDefault: as the process's umask allows).
FileReplaceResult ReplaceFileContents(const std::string& nativePath, const void* data, size_t length,
                                      FileAccess access = FileAccess::kDefault);

// Puts a finished file beside the final name (written whole and synced by its maker) in place
// of nativePath by a rename, and syncs the folder; the finished file is removed when that fails.
FileReplaceResult MoveFileIntoPlace(const std::string& finishedPath, const std::string& nativePath);

}  // namespace NOVA
