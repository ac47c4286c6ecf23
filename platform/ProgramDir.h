// Where the program's own files lie: the executable's folder, or a folder set in its place
// (tests, and the engine's file utilities when they move the resource root).
#pragma once

#include <string>

namespace lm {

// The running executable's folder with a trailing '/'; empty when it cannot be read.
std::string ExecutableDir();

// The root of every "beside the executable" path, with a trailing '/': the folder set by
// SetProgramDir, else ExecutableDir(). Safe from any thread.
std::string ProgramDir();

// Replaces the program folder (a trailing '/' is added when missing); empty restores the
// executable's folder.
void SetProgramDir(const std::string& dir);

// A path as the system takes it: names written with '\' separators work, so every '\'
// becomes '/'.
std::string NativePath(const std::string& path);

}  // namespace lm
