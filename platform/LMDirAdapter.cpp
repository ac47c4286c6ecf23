// Directory adapter: searches over opendir/readdir, operations over the POSIX calls.
#include "platform/LMDirAdapter.h"

#include <dirent.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>

#include "platform/ProgramDir.h"

namespace NOVA {
namespace {

// Runs a directory search in two stages: Open collects all matching names at once, then SelectFrom
// steps through them and takes each one's status as it becomes current. The entry getters answer
// from that position and give an empty text, zero or false when HasEntry is false. Paths from
// callers pass through lm::NativePath before they reach a system call.
bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

bool IsDotName(const std::string& name) { return name == "." || name == ".."; }

// Splits a native pattern into (folder part with its trailing '/', last part).
void SplitPattern(const std::string& pattern, std::string* folder, std::string* last) {
  size_t slash = pattern.rfind('/');
  if (slash == std::string::npos) {
    folder->clear();
    *last = pattern;
  } else {
    *folder = pattern.substr(0, slash + 1);
    *last = pattern.substr(slash + 1);
  }
}

}  // namespace

LMDirAdapter::~LMDirAdapter() { Close(); }

bool LMDirAdapter::MatchPattern(const std::string& pattern, const std::string& name) {
  // FNM_NOESCAPE: a '\' has already become a separator, never an escape.
  if (fnmatch(pattern.c_str(), name.c_str(), FNM_NOESCAPE) == 0) return true;
  // "*.*" fails on "readme" above because the dot is literal; here the ".*" is dropped and the
  // stem "*" matches. Names with a dot are left to the first test.
  if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 && name.find('.') == std::string::npos) {
    std::string stem = pattern.substr(0, pattern.size() - 2);
    return fnmatch(stem.c_str(), name.c_str(), FNM_NOESCAPE) == 0;
  }
  return false;
}

std::vector<std::string> LMDirAdapter::Search(const std::string& pattern) {
  std::vector<std::string> names;
  std::string folder, last;
  SplitPattern(pattern, &folder, &last);
  // A pattern ending in '/' names no entry, so it finds nothing.
  if (last.empty()) return names;
  if (!HasWildcard(last)) {
    struct stat st;
    // A plain name needs no listing; lstat also finds a link whose target is gone.
    if (lstat(pattern.c_str(), &st) == 0) names.push_back(last);
    return names;
  }
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (struct dirent* ent = readdir(dir)) {
    std::string name(ent->d_name);
    if (MatchPattern(last, name)) names.push_back(name);
  }
  closedir(dir);
  // readdir promises no order, so sorting makes the sequence repeatable.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    bool da = IsDotName(a), db = IsDotName(b);
    if (da != db) return da;
    return a < b;
  });
  return names;
}

bool LMDirAdapter::Open(const std::string& pattern) {
  // The earlier search is dropped first, so a failed Open leaves no old entry current.
  Close();
  if (pattern.empty()) return false;
  std::string native = lm::NativePath(pattern);
  std::string folder, last;
  SplitPattern(native, &folder, &last);
  if (native.find('/') != std::string::npos) m_directory = folder;
  // Status lookups build their paths from this; it is empty for a bare name, which makes them
  // relative to the working directory.
  m_searchDir = folder;
  m_names = Search(native);
  m_open = true;
  // Fails when no name matched, or when every match vanished between listing and lstat.
  if (!SelectFrom(0)) {
    Close();
    return false;
  }
  return true;
}

bool LMDirAdapter::SelectFrom(size_t index) {
  // The split name belongs to the previous entry; clearing the flag makes SplitName work it out
  // again.
  m_split = false;
  // Running off the end leaves m_index at the list's size, which makes HasEntry false and keeps
  // later Next calls returning false.
  for (m_index = index; m_index < m_names.size(); ++m_index) {
    std::string path = m_searchDir + m_names[m_index];
    if (lstat(path.c_str(), &m_stat) == 0) return true;
  }
  return false;
}

bool LMDirAdapter::Next() {
  if (!HasEntry()) return false;
  return SelectFrom(m_index + 1);
}

// m_directory is left alone, so GetDirectory still answers after the search is over.
void LMDirAdapter::Close() {
  m_open = false;
  m_names.clear();
  m_index = 0;
  m_stat = {};
  m_split = false;
  m_name.clear();
  m_baseName.clear();
}

std::string LMDirAdapter::GetDirectory() { return m_directory; }

// Callers must check HasEntry first, since m_index is used here without a range test.
void LMDirAdapter::SplitName() {
  if (m_split) return;
  m_split = true;
  m_name = m_names[m_index];
  // Only the last dot counts: "a.tar.gz" has the base name "a.tar", and ".profile" an empty one.
  size_t dot = m_name.rfind('.');
  m_baseName = dot == std::string::npos ? m_name : m_name.substr(0, dot);
}

std::string LMDirAdapter::GetName() {
  if (!HasEntry()) return std::string();
  SplitName();
  return m_name;
}

std::string LMDirAdapter::GetFullPath() {
  if (!HasEntry()) return std::string();
  return m_directory + m_names[m_index];
}

std::string LMDirAdapter::GetBaseName() {
  if (!HasEntry()) return std::string();
  SplitName();
  return m_baseName;
}

uint32_t LMDirAdapter::GetSize() {
  if (!HasEntry()) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(m_stat.st_size));
}

bool LMDirAdapter::IsDotEntry() {
  if (!HasEntry()) return false;
  SplitName();
  return S_ISDIR(m_stat.st_mode) && IsDotName(m_name);
}

bool LMDirAdapter::IsDirectory() { return HasEntry() && S_ISDIR(m_stat.st_mode); }

// Takes a fresh status instead of m_stat, so the time getters see changes made since the entry
// became current and return 0 if it has gone.
bool LMDirAdapter::EntryTimes(struct stat* st) {
  if (!HasEntry()) return false;
  std::string path = m_searchDir + m_names[m_index];
  return lstat(path.c_str(), st) == 0;
}

// Linux keeps no portable creation time: the modification time stands in for it.
uint32_t LMDirAdapter::GetCreationTime() { return GetModifyTime(); }

uint32_t LMDirAdapter::GetAccessTime() {
  struct stat st;
  if (!EntryTimes(&st)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(st.st_atime));
}

uint32_t LMDirAdapter::GetModifyTime() {
  struct stat st;
  if (!EntryTimes(&st)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(st.st_mtime));
}

bool LMDirAdapter::MakeDir(const std::string& path) {
  if (path.empty()) return false;
  // The process umask narrows the 0777; the parent folder must exist, and a path already present
  // gives false.
  return mkdir(lm::NativePath(path).c_str(), 0777) == 0;
}

bool LMDirAdapter::RemoveDir(const std::string& path) {
  if (path.empty()) return false;
  // rmdir refuses a folder that still has entries.
  return rmdir(lm::NativePath(path).c_str()) == 0;
}

bool LMDirAdapter::RemoveFile(const std::string& path) {
  if (path.empty()) return false;
  // For a symbolic link this removes the link, not its target.
  return unlink(lm::NativePath(path).c_str()) == 0;
}

bool LMDirAdapter::IsPathExist(const std::string& path) {
  if (path.empty()) return false;
  std::string native = lm::NativePath(path);
  // A folder written with its trailing separator names that folder.
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  if (native == "/") return true;
  // A last name without wildcards is looked up at once; only a pattern needs its folder listed.
  const size_t slash = native.rfind('/');
  const size_t lastStart = slash == std::string::npos ? 0 : slash + 1;
  // Looking from lastStart on means a '*' or '?' in a folder name is an ordinary character.
  if (native.find_first_of("*?", lastStart) == std::string::npos) {
    struct stat st;
    return lastStart < native.size() && lstat(native.c_str(), &st) == 0;
  }
  return !Search(native).empty();
}

std::string LMDirAdapter::GetWritableDir() { return lm::WritableDir(); }
std::string LMDirAdapter::QueryResourceDir() { return lm::WritableDir(); }
std::string LMDirAdapter::GetCacheDir() { return lm::WritableDir(); }
std::string LMDirAdapter::GetDocumentDir() { return lm::WritableDir(); }
std::string LMDirAdapter::GetTempDir() { return lm::WritableDir(); }
std::string LMDirAdapter::GetLibraryDir() { return lm::WritableDir(); }

char LMDirAdapter::GetPathSeparator() { return '/'; }

bool LMDirAdapter::IsDirectoryPath(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  // stat follows links, so a link to a folder counts as one here, whereas IsDirectory judges the
  // link itself.
  return stat(lm::NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace NOVA
