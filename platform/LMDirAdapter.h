// The directory adapter on POSIX: searches with Windows-style wildcards ("*.*" matches every
// name, dots or not), symbolic links reported as what they are and never followed.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/DirAdapter.h"

namespace NOVA {

class LMDirAdapter : public IDirAdapter {
public:
  LMDirAdapter() = default;
  ~LMDirAdapter() override;
  LMDirAdapter(const LMDirAdapter&) = delete;
  LMDirAdapter& operator=(const LMDirAdapter&) = delete;

  bool Open(const std::string& pattern) override;
  bool Next() override;
  void Close() override;
  std::string GetDirectory() override;
  std::string GetName() override;
  std::string GetFullPath() override;
  std::string GetBaseName() override;
  uint32_t GetSize() override;
  bool IsDotEntry() override;
  bool IsDirectory() override;
  uint32_t GetCreationTime() override;
  uint32_t GetAccessTime() override;
  uint32_t GetModifyTime() override;
  bool MakeDir(const std::string& path) override;
  bool RemoveDir(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool IsPathExist(const std::string& path) override;
  std::string GetWritableDir() override;
  std::string QueryResourceDir() override;
  std::string GetCacheDir() override;
  std::string GetDocumentDir() override;
  std::string GetTempDir() override;
  char GetPathSeparator() override;
  bool IsDirectoryPath(const std::string& path) override;
  std::string GetLibraryDir() override;

  // Whether a name fits a search pattern the way the Windows search does: '*' any run,
  // '?' one character, and a pattern ending in ".*" also fits names without a dot.
  static bool MatchPattern(const std::string& pattern, const std::string& name);

private:
  // Names of the search, "." and ".." first, then in byte order; every one fits the pattern.
  static std::vector<std::string> Search(const std::string& pattern);
  // Makes m_names[m_index] current, skipping entries that vanished; false at the end.
  bool SelectFrom(size_t index);
  bool HasEntry() const { return m_open && m_index < m_names.size(); }
  void SplitName();
  // File status of folder + name without following a link; false when it fails.
  bool EntryTimes(struct stat* st);

  bool m_open = false;
  std::vector<std::string> m_names;
  size_t m_index = 0;
  struct stat m_stat {};    // status of the current entry
  std::string m_directory;  // pattern's folder part
  std::string m_searchDir;  // the folder searched (the folder part, or "." without one)
  bool m_split = false;
  std::string m_name;
  std::string m_baseName;
};

}  // namespace NOVA
