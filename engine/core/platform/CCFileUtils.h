// Resource files: search paths under the resource root, full-path lookup, whole-file reads
// and the writable folder. Resource names may be written with "\\" and in another letter
// case than the files on disk (the resource tree comes from a case-insensitive system);
// both are resolved here.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class CCFileUtils {
public:
  static CCFileUtils* sharedFileUtils();
  static void purgeFileUtils();

  CCFileUtils();
  virtual ~CCFileUtils();
  CCFileUtils(const CCFileUtils&) = delete;
  CCFileUtils& operator=(const CCFileUtils&) = delete;

  // Forgets the remembered lookups (after files were added or removed).
  void purgeCachedEntries() { m_fullPathCache.clear(); }

  // The folder that relative search paths start from, ending in "/": the program's resource
  // folder (lm::ResourceDir: beside the executable, or share/landlord/ when installed) unless
  // set (tests, a relocated resource tree).
  const std::string& getDefaultResRootPath() const { return m_strDefaultResRootPath; }
  void setDefaultResRootPath(const std::string& path);
  // Where the program may write, ending in "/": lm::WritableDir() unless set.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);

  // Relative entries are taken under the resource root; each ends in "/". With no entries
  // the resource root itself is searched; the first entry added to an empty list joins the
  // root (setSearchPaths replaces the whole list, root included).
  void setSearchPaths(const std::vector<std::string>& paths);
  // Appended after the existing entries (or put first); an entry already present is not
  // added twice.
  void addSearchPath(const char* path, bool front = false);
  void removeSearchPath(const char* path);
  const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
  // Sub-folders tried inside each search path, in order ("" is always tried last when
  // not listed).
  void setSearchResolutionsOrder(const std::vector<std::string>& order);
  void addSearchResolutionsOrder(const char* order);
  const std::vector<std::string>& getSearchResolutionsOrder() const { return m_searchResolutionsOrder; }

  // The full path of the first existing file: each search path in order, each resolution
  // folder inside it. An absolute name is checked as it is. When nothing exists the name
  // is returned unchanged (with "\\" turned into "/").
  std::string fullPathForFilename(const char* filename);
  std::string fullPathForFilename(const std::string& filename) { return fullPathForFilename(filename.c_str()); }
  // `filename` beside `relativeFile` (its folder).
  std::string fullPathFromRelativeFile(const char* filename, const char* relativeFile);
  // Whether the name (absolute, or found through the search paths) is an existing file;
  // an empty name does not exist.
  bool isFileExist(const std::string& filename);
  bool isAbsolutePath(const std::string& path) const;

  // The whole file, in a buffer from new[] that the caller deletes with delete[]; null
  // (and *size 0) when the file is missing or unreadable. A file stored enciphered with its
  // trailer (ccResourceCipher.h) comes back plain, without the trailer. `mode` is accepted for
  // compatibility; files are always read as bytes.
  unsigned char* getFileData(const char* filename, const char* mode, unsigned long* size);
  // The whole file as bytes; empty when missing.
  std::string getStringFromFile(const std::string& filename);

  // Whether a failed read is logged.
  void setPopupNotify(bool notify) { m_bPopupNotify = notify; }
  bool isPopupNotify() const { return m_bPopupNotify; }

  // "\\" to "/", repeated "/" merged, "." segments dropped and "name/.." pairs folded.
  static std::string normalizePath(const std::string& path);
  // The file name without folder and without its last extension ("a/b/c.ccbi" -> "c").
  static std::string extractFileName(const std::string& path);

protected:
  // The full path of an existing file, or "" (no logging, no cache of misses).
  virtual std::string findFile(const std::string& name);
  // An absolute path under the resource root unless it is one, ending in "/".
  std::string rootedSearchPath(const std::string& path) const;
  // The existing regular file at an absolute, normalised path whose components may differ from
  // the files on disk in letter case; "" when there is none.
  static std::string existingFile(const std::string& path);

private:
  std::string m_strDefaultResRootPath;
  std::string m_strWritablePath;
  std::vector<std::string> m_searchPaths;
  std::vector<std::string> m_searchResolutionsOrder;
  std::unordered_map<std::string, std::string> m_fullPathCache;
  bool m_bPopupNotify = true;
};

}  // namespace cocos2d
