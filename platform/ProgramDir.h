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

// Where the program's shipped resources lie, with a trailing '/': "<prefix>/share/landlord/"
// for an installed program (the program folder is "<prefix>/bin/" and the resource list
// "<prefix>/share/landlord/resources.manifest" exists), else the program folder.
std::string ResourceDir();

// Where the program writes its files (settings, logs, download state), with a trailing '/'.
// Every writer asks here. A folder set by SetProgramDir is taken as it is. Else the executable's
// folder when the program runs from it (a build tree) and may write there; for an installed
// program, or one whose folder is not writable, the user's data folder
// "$XDG_DATA_HOME/landlord/" (by default "$HOME/.local/share/landlord/"), made on first ask
// (the executable's folder when there is no home). Safe from any thread.
std::string WritableDir();

// The two decisions above for a given folder (a trailing '/' expected): what ResourceDir
// answers for that program folder, what WritableDir answers for that executable folder.
std::string ResourceDirOf(const std::string& programDir);
std::string WritableDirOf(const std::string& executableDir);

// A path as the system takes it: names written with '\' separators work, so every '\'
// becomes '/'.
std::string NativePath(const std::string& path);

}  // namespace lm
