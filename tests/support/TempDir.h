// A temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <string>

namespace lmtest {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Absolute path, without a trailing slash.
  const std::string& path() const { return m_path; }
  // path() + "/" + relative.
  std::string file(const std::string& relative) const;
  // Writes bytes to a file under the folder, creating parent folders; returns its path.
  std::string write(const std::string& relative, const std::string& bytes) const;
  // Reads a whole file under the folder ("" when missing).
  std::string read(const std::string& relative) const;

private:
  std::string m_path;
};

// The source root, from LM_SOURCE_DIR (set by CTest for every test); "." when unset.
std::string SourceDir();

// Reads a whole file by absolute path; sets *ok when given.
std::string ReadFile(const std::string& path, bool* ok = nullptr);

// True when something (a file, a folder, a link's target) is at the absolute path.
bool Exists(const std::string& path);

// The permission bits of what is at the path (the link itself for a link), -1 when nothing is.
int PermissionBits(const std::string& path);

}  // namespace lmtest
