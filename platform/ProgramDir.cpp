// Program folder: /proc/self/exe, with an override.
#include "platform/ProgramDir.h"

#include <limits.h>
#include <unistd.h>

#include <mutex>

namespace lm {
namespace {

std::mutex gMutex;
std::string gOverride;  // guarded by gMutex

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
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gOverride.empty()) return gOverride;
  }
  return ExecutableDir();
}

void SetProgramDir(const std::string& dir) {
  std::string value = NativePath(dir);
  if (!value.empty() && value.back() != '/') value += '/';
  std::lock_guard<std::mutex> lock(gMutex);
  gOverride = value;
}

std::string NativePath(const std::string& path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

}  // namespace lm
