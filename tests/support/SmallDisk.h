// A small memory file system over a folder, for the writers that must leave a file whole when
// the disk fills: mounted in a mount namespace of the calling thread alone (the host never sees
// it) and taken away with the guard. Where the process may not mount, mounted() is false and the
// test skips.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cstdio>
#include <string>

namespace lmtest {

class SmallDisk {
public:
  SmallDisk(const std::string& path, const char* size) : m_path(path) {
    if (::unshare(CLONE_NEWNS) != 0) return;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
    const std::string options = std::string("size=") + size;
    m_mounted = ::mount("lmtest", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (m_mounted) ::umount2(m_path.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return m_mounted; }
  // Fills what is left of the disk with one file of zeros, so that the next write fails.
  void fill() const {
    std::FILE* file = std::fopen((m_path + "/filler").c_str(), "wb");
    if (!file) return;
    static const char kZeros[4096] = {};
    while (std::fwrite(kZeros, 1, sizeof kZeros, file) == sizeof kZeros) {
    }
    std::fclose(file);
  }
  // Takes the filler away again.
  void free() const { std::remove((m_path + "/filler").c_str()); }

private:
  std::string m_path;
  bool m_mounted = false;
};

// The two ways a download's write is cut short: the disk fills, or the peer closes mid-body.
struct InterruptedWrite {
  const char* what;
  bool full;  // fill the disk first
  bool cut;   // the peer sends half the body, then closes
};
inline constexpr InterruptedWrite kInterruptedWrites[] = {{"a full disk", true, false},
                                                          {"a peer that closes mid-body", false, true}};

}  // namespace lmtest
