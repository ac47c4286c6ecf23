// Reading and crash-safe writing of configuration files.
#include "ConfigTables/Config/LMConfigFileBase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "sdk/InputLimits.h"
#include "sdk/Log/LMLog.h"

LMConfigFileBase::LMConfigFileBase(const std::string& path, LMConfigFileEventCallback* callback)
    : m_callback(callback), m_path(path) {}

LMConfigFileBase::~LMConfigFileBase() { discardWrite(); }

bool LMConfigFileBase::readWhole(std::string& out) const {
  out.clear();
  // Opened without waiting (a pipe in the file's place would block a plain open) and looked at
  // through the descriptor, so the file read is the one checked.
  const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
  // Settings files are a few KiB; a downloaded one far larger is refused, not held.
  bool tooLarge = ok && static_cast<unsigned long long>(st.st_size) > NOVA::kMaxConfigFileBytes;
  if (ok && !tooLarge) {
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
      const ssize_t n = ::read(fd, &out[got], out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    out.resize(got);
    // A file that grew after it was looked at is read on to its end, within the limit.
    char more[4096];
    while (ok && !tooLarge && got == static_cast<size_t>(st.st_size)) {
      const ssize_t n = ::read(fd, more, sizeof more);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      tooLarge = out.size() + static_cast<size_t>(n) > NOVA::kMaxConfigFileBytes;
      if (!tooLarge) out.append(more, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (tooLarge) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "config file %s refused: larger than %zu bytes", m_path.c_str(),
           NOVA::kMaxConfigFileBytes);
  }
  if (!ok || tooLarge) out.clear();
  return ok && !tooLarge && !out.empty();
}

bool LMConfigFileBase::openWrite() {
  discardWrite();
  m_tempPath = m_path + ".XXXXXX";
  const int fd = ::mkstemp(m_tempPath.data());
  if (fd < 0) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "config file %s: cannot create a file beside it (errno %d)", m_path.c_str(), errno);
    m_tempPath.clear();
    return false;
  }
  // The user's alone, whatever the old file allowed: settings files hold the account's open id,
  // and those named by the player's number hold the account's records.
  ::fchmod(fd, 0600);
  m_stream = ::fdopen(fd, "wb");
  if (!m_stream) {
    ::close(fd);
    ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    return false;
  }
  m_writeFailed = false;
  return true;
}

bool LMConfigFileBase::write(const std::string& bytes) {
  if (!m_stream || m_writeFailed) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_stream) != bytes.size()) m_writeFailed = true;
  return !m_writeFailed;
}

bool LMConfigFileBase::closeWrite() {
  if (!m_stream) return false;
  bool ok = !m_writeFailed && std::fflush(m_stream) == 0 && ::fsync(::fileno(m_stream)) == 0;
  ok = std::fclose(m_stream) == 0 && ok;
  m_stream = nullptr;
  if (ok && std::rename(m_tempPath.c_str(), m_path.c_str()) == 0) {
    m_tempPath.clear();
    return true;
  }
  LM_LOG(NOVA::LOG_ERROR, "GAME", "config file %s: write failed, the old content is kept (errno %d)", m_path.c_str(),
         errno);
  ::unlink(m_tempPath.c_str());
  m_tempPath.clear();
  return false;
}

void LMConfigFileBase::discardWrite() {
  if (m_stream) {
    std::fclose(m_stream);
    m_stream = nullptr;
  }
  if (!m_tempPath.empty()) {
    ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
  }
}
