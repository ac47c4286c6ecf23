// The platform's file utilities, under the name the program reaches them by, with the dynamic
// resource folders: resource packages installed after the program are extracted into a normal
// folder and a timeliness folder (files with a validity window), and while the switch is on a
// file there is found before the packaged file of the same relative name (timeliness folder
// first, then normal). Each folder keeps a path map of what was extracted into it: folder key
// (the lower-cased folder part with its trailing "/") to map_element, file name to record.
// SavePathMapAll stores the maps in their folders; setting a folder reads its stored map.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/platform/CCFileUtils.h"

namespace cocos2d {

// One extracted file, 276 bytes as stored.
struct file_element {
  char name[256];      // the file name, zero-filled after it
  int32_t resVersion;  // the package's resource version
  int32_t highestVersion;
  int32_t lowestVersion;  // the client versions the package is for
  int32_t beginTime;
  int32_t endTime;  // validity window of a timeliness file (seconds since 1970), else 0 and 0
};
static_assert(sizeof(file_element) == 276, "a stored record is 276 bytes");

struct map_element {
  std::unordered_map<std::string, file_element> files;  // by file name, case kept
};

using FilePathMap = std::unordered_map<std::string, map_element>;  // by folder key

enum {
  kCCDynamicResourceNormal = 1,
  kCCDynamicResourceTimeliness = 2,
};

class CCFileUtilsWin32 : public CCFileUtils {
public:
  CCFileUtilsWin32();
  ~CCFileUtilsWin32() override;

  // The folders (absolute, or under the resource root); each reads the path map stored there.
  void setDynamicResourcePathNormal(const std::string& path);
  void setDynamicResourcePathTimeliness(const std::string& path);
  const std::string& getDynamicResourcePath(int kind) const;
  // The switch: off, only the packaged files are found.
  void setDynamicResourceEnable(bool enable);
  bool isDynamicResourceEnable() const { return m_bDynamicEnabled; }

  // The path map of a folder kind (1 normal, 2 timeliness), for the extraction to fill; null
  // for any other kind.
  FilePathMap* getFilePathMap(int kind);
  // Stores both maps in their folders (replacing the stored ones whole); false when one
  // could not be written.
  bool SavePathMapAll();

  // Seconds since 1970 for the validity windows; the system clock unless set (tests).
  void setClock(std::function<int64_t()> clock);

  // The file name a path map is stored under in its folder.
  static const char* pathMapFileName() { return ".pathmap"; }

protected:
  std::string findFile(const std::string& name) override;

private:
  struct Folder {
    std::string path;  // ends in "/", or empty while not set
    FilePathMap map;
  };
  Folder* folder(int kind);
  void setFolder(int kind, const std::string& path);
  // The file under a dynamic folder, or "": a timeliness file outside its window is passed over.
  std::string findDynamic(int kind, const std::string& name);

  Folder m_normal;
  Folder m_timeliness;
  bool m_bDynamicEnabled = false;
  std::function<int64_t()> m_clock;
};

}  // namespace cocos2d
