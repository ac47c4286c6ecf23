// Program folder: /proc/self/exe, with an override.
#include "platform/ProgramDir.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace lm {
namespace {

std::mutex gProgramDirMutex;
std::string gOverride;  // guarded by gProgramDirMutex

const char kProgramName[] = "landlord";
const char kBinFolder[] = "/bin/";

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "<prefix>/share/landlord/" when `programDir` is "<prefix>/bin/" of an installed tree, else "".
std::string InstalledShareDir(const std::string& programDir) {
  const size_t binLength = sizeof(kBinFolder) - 1;
  if (programDir.size() < binLength || programDir.compare(programDir.size() - binLength, binLength, kBinFolder) != 0)
    return std::string();
  const std::string share = programDir.substr(0, programDir.size() - binLength + 1) + "share/" + kProgramName + "/";
  return IsFile(share + "resources.manifest") ? share : std::string();
}

// mkdir -p; true when the folder exists afterwards.
bool MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The user's data folder for the program, with a trailing '/'; "" without a usable home.
std::string UserDataDir() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (data && data[0] == '/') {  // a relative value is to be ignored
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return std::string();
    base = std::string(home) + "/.local/share";
  }
  if (base.back() != '/') base += '/';
  return base + kProgramName + "/";
}

}  // namespace

std::string ExecutableDir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return std::string();
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return path.substr(0, slash + 1);
}

std::string ProgramDir() {
  {
    std::lock_guard<std::mutex> lock(gProgramDirMutex);
    if (!gOverride.empty()) return gOverride;
  }
  return ExecutableDir();
}

void SetProgramDir(const std::string& dir) {
  std::string value = NativePath(dir);
  if (!value.empty() && value.back() != '/') value += '/';
  std::lock_guard<std::mutex> lock(gProgramDirMutex);
  gOverride = value;
}

std::string ResourceDirOf(const std::string& programDir) {
  const std::string share = InstalledShareDir(programDir);
  return share.empty() ? programDir : share;
}

std::string WritableDirOf(const std::string& executableDir) {
  if (InstalledShareDir(executableDir).empty() && !executableDir.empty() && access(executableDir.c_str(), W_OK) == 0)
    return executableDir;
  const std::string user = UserDataDir();
  // Without a home the program folder is all there is; the start-up probe reports it.
  if (user.empty() || !MakeFolders(user)) return executableDir;
  return user;
}

std::string ResourceDir() { return ResourceDirOf(ProgramDir()); }

std::string WritableDir() {
  {
    // A folder given in the executable's place is used as it is: its problems are reported.
    std::lock_guard<std::mutex> lock(gProgramDirMutex);
    if (!gOverride.empty()) return gOverride;
  }
  return WritableDirOf(ExecutableDir());
}

std::string NativePath(const std::string& path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

}  // namespace lm
