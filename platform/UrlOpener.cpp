// The desktop opener for web addresses, started without a shell.
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/StandInLog.h"

extern char** environ;

namespace lm {

namespace {

constexpr const char* kUrlOpenerProgram = "xdg-open";

bool UrlOpenerHasPrefix(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::mutex& UrlOpenerMutex() {
  static std::mutex mutex;
  return mutex;
}

// Openers started and not yet reaped.
std::vector<pid_t>& UrlOpenerChildren() {
  static std::vector<pid_t> children;
  return children;
}

// Collects the openers that have ended, so none is left behind as a zombie.
void UrlOpenerReap() {
  std::vector<pid_t>& children = UrlOpenerChildren();
  for (size_t i = 0; i < children.size();) {
    int status = 0;
    const pid_t done = waitpid(children[i], &status, WNOHANG);
    // waitpid gives 0 while the opener still runs. Then, or after an interrupted call, the entry
    // stays for the next round; otherwise the child was collected or cannot be waited for, and the
    // entry goes. After an erase i stays put, because the next entry moves into its place.
    if (done == 0 || (done < 0 && errno == EINTR)) {
      ++i;
    } else {
      children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

}  // namespace

bool IsWebAddress(const std::string& address) {
  size_t hostStart = 0;
  if (UrlOpenerHasPrefix(address, "https://")) {
    hostStart = 8;
  } else if (UrlOpenerHasPrefix(address, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (hostStart >= address.size() || address[hostStart] == '/') return false;
  for (char c : address) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Spaces, control characters and DEL are refused; bytes from 0x80 up pass.
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool OpenWebAddress(const std::string& address) {
  if (!IsWebAddress(address)) return false;
  // The lock covers both the reaping and the later push_back, as concurrent calls share the list
  // of children.
  std::lock_guard<std::mutex> lock(UrlOpenerMutex());
  UrlOpenerReap();
  std::vector<char*> argv = {const_cast<char*>(kUrlOpenerProgram), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so started is what gets logged. Success means
  // only that the opener was launched.
  const int started = posix_spawnp(&pid, kUrlOpenerProgram, nullptr, nullptr, argv.data(), environ);
  if (started != 0) {
    StandInLog("web address: cannot start %s (%d)", kUrlOpenerProgram, started);
    return false;
  }
  UrlOpenerChildren().push_back(pid);
  return true;
}

}  // namespace lm
