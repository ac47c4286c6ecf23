// One scratch folder per fuzz process for targets whose input must be a file: made under
// $TMPDIR (else /tmp) on first use and removed with everything in it when the process exits,
// so fuzz runs and corpus replays leave nothing behind.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace lmfuzz {

// Stops the target after saying which call failed on which path, and why: a fuzz run that
// aborts without it leaves nothing to go on.
[[noreturn]] inline void ScratchFailed(const char* call, const std::string& path) {
  const int error = errno;
  fprintf(stderr, "lmfuzz: %s(%s) failed: %s (errno %d)\n", call, path.c_str(), strerror(error), error);
  abort();
}

inline const std::string& ScratchDir() {
  // Held on the heap and never freed: the clean-up at exit runs after static destructors.
  static const std::string* const dir = [] {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lm-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (!made) ScratchFailed("mkdtemp", pattern);  // a target without its folder would write somewhere unknown
    atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDir(), ignored);
    });
    return new std::string(made);
  }();
  return *dir;
}

// Writes an input whole to the file at `path`; a target that cannot is stopped, since it would
// read something else. The file is overwritten and then cut to the input's size, never emptied
// first: a file system that sees a file emptied and written again flushes it to the disk when
// it is closed, which cost more than the whole run of a small input.
inline void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) ScratchFailed("open", path);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ScratchFailed("pwrite", path);
    done += static_cast<size_t>(n);
  }
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) ScratchFailed("ftruncate", path);
  if (close(fd) != 0) ScratchFailed("close", path);
}

}  // namespace lmfuzz
