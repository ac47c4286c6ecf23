// The program's standard folders, folder creation, file removal and existence tests, over
// one directory adapter shared by the whole process.
#pragma once

#include <cstdint>
#include <string>

// One file of a recursive listing.
struct DirFileInfo {
  std::string strFullPath;
  uint32_t dwCreationTime = 0;  // seconds since the epoch
  uint32_t dwSize = 0;          // low 32 bits
};

class DirUtil {
public:
  // Creates one directory; false for an empty path, an existing one or a failure.
  static bool makeDir(const std::string& path);
  // Deletes one file; false for an empty path or a failure.
  static bool removeFile(const std::string& path);
  // True when a file or directory fits the path (wildcards allowed in its last part).
  static bool isPathExist(const std::string& path);
  // The program's folders, each ending in the path separator; empty without an adapter.
  static std::string getWritableDir();
  static std::string getResourceDir();
  static std::string getCacheDir();
  static std::string getDocumentDir();
  // The path separator, asked from the adapter once and kept.
  static char getPathSeparator();
};
