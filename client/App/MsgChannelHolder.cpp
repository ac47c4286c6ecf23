// The launcher connection and the channel's owner.
#include "App/MsgChannelHolder.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/Clock.h"

namespace {
constexpr uint64_t kRetryMs = 10;

// Whether the socket at path can only be the user's own launcher: a socket owned by the user,
// in a folder that is the user's or root's and where nobody else can replace it (not writable
// by others, or sticky). Another local user could otherwise bind the name first.
bool IsOwnSocket(const std::string& path) {
  const uid_t user = ::geteuid();
  struct stat socketStat {};
  if (::lstat(path.c_str(), &socketStat) != 0 || !S_ISSOCK(socketStat.st_mode) || socketStat.st_uid != user)
    return false;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat folderStat {};
  if (::stat(folder.c_str(), &folderStat) != 0) return false;
  if (folderStat.st_uid != user && folderStat.st_uid != 0) return false;
  return (folderStat.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (folderStat.st_mode & S_ISVTX) != 0;
}

}  // namespace

CMsgChannelHolder::CMsgChannelHolder() : m_pChannel(std::make_unique<CMsgChannel>()) {}

CMsgChannelHolder::~CMsgChannelHolder() {
  if (m_nPipe >= 0) ::close(m_nPipe);
}

std::string CMsgChannelHolder::getPipePath() const {
  if (!m_strPipePath.empty()) return m_strPipePath;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return std::string(runtime) + "/" + kPipeName;
  return std::string("/tmp/") + kPipeName + "-" + std::to_string(::geteuid());
}

void CMsgChannelHolder::parseCommandLine(const std::string& strCommandLine) {
  openLauncherPipe();
  m_pChannel->onCommandLine(strCommandLine.c_str());
}

bool CMsgChannelHolder::openLauncherPipe() {
  if (m_nPipe >= 0) return true;
  const std::string path = getPipePath();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path) || !IsOwnSocket(path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const uint64_t deadline = lm::MonotonicMs() + m_uWaitMs;
  // The attempts are bounded too, so a clock that stands still cannot hold the start-up.
  uint64_t attemptsLeft = m_uWaitMs / kRetryMs + 1;
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) break;
    // A full queue means the launcher is there but busy: wait for it, within the bound.
    if (errno == EAGAIN && attemptsLeft-- > 0 && lm::MonotonicMs() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
      continue;
    }
    ::close(fd);
    return false;
  }
  m_nPipe = fd;
  return true;
}
