// Walks the entries of a directory search, and lists a folder's files recursively.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/DirUtil.h"

namespace NOVA {
class IDirAdapter;
}

class DirIterator {
public:
  DirIterator();
  // Ends an open search.
  ~DirIterator();
  DirIterator(const DirIterator&) = delete;
  DirIterator& operator=(const DirIterator&) = delete;

  // Starts a search for a pattern such as folder + "/*.*"; true when an entry matched (the
  // first is then current).
  bool open(const std::string& pattern);
  bool next();
  void close();
  std::string getName() const;
  // The pattern's folder + the current entry's name.
  std::string getFullPath() const;
  bool isDotEntry() const;
  bool isDirectory() const;
  uint32_t getCreationTime() const;

  // Appends the files under a folder to out: the folder's own files first, then each
  // sub-folder's in the order found, depth first; folders themselves are not listed and
  // symbolic links are never followed. The list is the result; the return value is
  // always false.
  bool listFilesRecursive(const std::string& folder, std::vector<DirFileInfo>& out);

private:
  std::unique_ptr<NOVA::IDirAdapter> m_pAdapter;
};
