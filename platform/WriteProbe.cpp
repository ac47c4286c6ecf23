// The write probe: a real write rather than access(), which sees neither read-only mounts nor
// a full disk; creating the file alone is not enough either, since a full disk still takes
// empty files.
#include "platform/WriteProbe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lm {

std::string WriteProbeProblem(const std::string& folder) {
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::string probe = base + ".landlord-write-XXXXXX";
  const int fd = ::mkstemp(&probe[0]);
  if (fd < 0) return "cannot write in the program folder " + base + ": " + std::strerror(errno);
  const char byte = 0;
  ssize_t written = -1;
  do {
    written = ::write(fd, &byte, 1);
  } while (written < 0 && errno == EINTR);
  int error = written == 1 ? 0 : written < 0 ? errno : ENOSPC;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  ::unlink(probe.c_str());
  if (error != 0) return "cannot write in the program folder " + base + ": " + std::strerror(error);
  return std::string();
}

}  // namespace lm
