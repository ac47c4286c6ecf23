// Per-test temporary folders.
#include "support/TempDir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace lmtest {

// Gives a test its own folder and small file helpers: the constructor makes a uniquely named
// folder or throws, the methods resolve paths beneath it, and the destructor deletes it. The free
// functions take full paths and work without a TempDir.
TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "lmtest-XXXXXX").string();
  // mkdtemp writes the final name over the X's in tmpl, so m_path is taken only afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  m_path = tmpl;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(m_path, ec);  // remove_all does not follow symbolic links
}

std::string TempDir::file(const std::string& relative) const { return m_path + "/" + relative; }

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
  fs::path p = file(relative);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p.string();
}

std::string TempDir::read(const std::string& relative) const { return ReadFile(file(relative)); }

std::string SourceDir() {
  const char* dir = std::getenv("LM_SOURCE_DIR");
  return dir && *dir ? dir : ".";
}

std::string ReadFile(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  // Tells an empty file from one that cannot be opened, as both return an empty string.
  if (ok) *ok = static_cast<bool>(in);
  if (!in) return std::string();
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

int PermissionBits(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return -1;
  // Drops the file type bits: mode 0100644 gives 0644.
  return static_cast<int>(st.st_mode & 07777);
}

}  // namespace lmtest
