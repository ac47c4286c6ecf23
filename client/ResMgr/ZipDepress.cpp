// Resource packages unpacked into the dynamic resource folders: names checked, files enciphered
// with their trailer (sounds and fonts as they are), every file recorded in the engine's maps.
#include "ResMgr/ZipDepress.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ResMgr/DynamicResourceMgr.h"
#include "ResMgr/ResourceItem.h"
#include "engine/core/platform/CCFileUtilsWin32.h"
#include "engine/core/platform/ccResourceCipher.h"
#include "engine/core/platform/ccUnzip.h"
#include "framework/StringUtil.h"
#include "sdk/DirUtil.h"
#include "sdk/FileReplace.h"
#include "sdk/Log/LMLog.h"

#define ZIPDEPRESS_LOG(level, ...)                                                    \
  (::NOVA::GameLogPasses((level), "NOVA")                                             \
       ? ::NOVA::LogGame((level), "ResMgr/ZipDepress", __LINE__, "NOVA", __VA_ARGS__) \
       : (void)0)

namespace {

int ZipDepressDecimal(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int>(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, value)));
}

// The whole name of the current entry as the archive stores it, "" when it cannot be read.
std::string ZipDepressRawName(unzFile zip) {
  unz_file_info64 info;
  if (::unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::string();
  std::vector<char> name(info.size_filename + 1, '\0');
  if (::unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
      UNZ_OK)
    return std::string();
  return std::string(name.data(), info.size_filename);
}

// The sizes the archive's directory gives its entries, added up; the walk ends at the first
// entry whose record cannot be read (the extraction then fails there). The archive is left at
// its first entry.
uint64_t ZipDepressDeclaredBytes(unzFile zip) {
  uint64_t total = 0;
  for (int status = cocos2d::unzGoToFirstFile(zip); status == UNZ_OK; status = cocos2d::unzGoToNextFile(zip)) {
    unz_file_info64 info;
    if (cocos2d::unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    total += std::min<uint64_t>(info.uncompressed_size, kZipDepressMaxPackageBytes + 1);
    if (total > kZipDepressMaxPackageBytes) break;
  }
  cocos2d::unzGoToFirstFile(zip);
  return total;
}

// Sounds and fonts are written as they come; the engine's players read them straight.
bool ZipDepressIsPlainFile(const std::string& fullPath) {
  for (const char* marker : {"/Sound/", "/fonts/", "\\Sound", "\\fonts"})
    if (fullPath.find(marker) != std::string::npos) return true;
  return false;
}

void ZipDepressRegister(cocos2d::CCFileUtilsWin32* utils, int kind, const std::string& folderPart,
                        const std::string& fileName, int resVersion, int lowest, int highest, bool timeliness,
                        int begin, int end) {
  cocos2d::FilePathMap* map = utils ? utils->getFilePathMap(kind) : nullptr;
  if (!map) return;
  std::string key = folderPart;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  cocos2d::map_element& element = (*map)[key];
  auto found = element.files.find(fileName);
  if (found == element.files.end()) {
    cocos2d::file_element record;
    std::memset(&record, 0, sizeof record);
    // The name field holds 255 bytes and its end; the map's key keeps the whole name.
    std::memcpy(record.name, fileName.data(), std::min(fileName.size(), sizeof record.name - 1));
    found = element.files.emplace(fileName, record).first;
  }
  cocos2d::file_element& record = found->second;
  record.resVersion = resVersion;
  record.highestVersion = highest;
  record.lowestVersion = lowest;
  if (timeliness) {
    record.beginTime = begin;
    record.endTime = end;
  }
}

struct ZipDepressEntry {
  int kind;
  std::string folderPart;
  std::string fileName;
  bool timeliness;
  int begin;
  int end;
};

// Writes the bytes to the path through a temporary file beside it and a rename; false when the
// file cannot be made or any byte does not reach the disk (a short write, or the sync that fails
// on a full disk). The file the path names until then (which the path maps may still name)
// stays whole, and the temporary file is removed.
bool ZipDepressWriteFile(const std::string& path, const unsigned char* data, size_t length) {
  return NOVA::ReplaceFileContents(path, data, length) == NOVA::FileReplaceResult::kOk;
}

// A package's file name is one plain name inside its folder.
bool ZipDepressIsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

bool isDirectoryEntry(const std::string& name) { return !name.empty() && name.back() == '/'; }

std::string getDynamicResourcePath(int kind) { return CDynamicResourceMgr::getPatchPath(kind); }

bool parseTimelinessName(std::string& name, int& begin, int& end) {
  if (name.empty()) return false;
  std::vector<std::string> dots;
  StringUtil::split(name, ".", dots);
  if (dots.empty()) return false;
  std::vector<std::string> tildes;
  StringUtil::split(dots[0], "~", tildes);
  if (tildes.size() < 3) return false;
  name = dots.size() > 1 ? tildes[0] + "." + dots[1] : tildes[0];
  begin = ZipDepressDecimal(tildes[1]);
  end = ZipDepressDecimal(tildes[2]);
  return true;
}

void createDirsForPath(const std::string& base, const std::string& relative) {
  std::string rest = relative;
  std::string accumulated;
  for (;;) {
    const size_t slash = rest.find('/');
    if (slash == std::string::npos || slash == 0) break;
    accumulated += rest.substr(0, slash + 1);
    rest.erase(0, slash + 1);
    if (!DirUtil::isPathExist(base + accumulated)) DirUtil::makeDir(base + accumulated);
  }
}

bool ZipDepress(const std::string& zipPath, int resVersion, int lowestVersion, int highestVersion) {
  // Without an absolute folder the files would land wherever the process happens to run.
  const std::string normalRoot = getDynamicResourcePath(cocos2d::kCCDynamicResourceNormal);
  if (normalRoot.empty() || normalRoot[0] != '/') return false;
  cocos2d::CCFileUtilsWin32* utils = dynamic_cast<cocos2d::CCFileUtilsWin32*>(cocos2d::CCFileUtils::sharedFileUtils());

  unzFile zip = cocos2d::unzOpen64(zipPath.c_str());
  if (!zip) return false;
  unz_global_info64 global;
  if (cocos2d::unzGetGlobalInfo64(zip, &global) != UNZ_OK || cocos2d::unzGoToFirstFile(zip) != UNZ_OK) {
    cocos2d::unzClose(zip);
    return false;
  }

  if (ZipDepressDeclaredBytes(zip) > kZipDepressMaxPackageBytes) {
    ZIPDEPRESS_LOG(NOVA::LOG_ERROR, "zip package refused, too large: %s", zipPath.c_str());
    cocos2d::unzClose(zip);
    return false;
  }

  bool whole = true;
  // Entries are recorded only once the whole package is on disk: a package cut short (a full
  // disk, a path that cannot be made) leaves the maps as they were, so it is fetched again.
  std::vector<ZipDepressEntry> written;
  std::vector<char> nameBuffer(0x10000, '\0');  // an entry name has at most 65535 bytes
  int status = UNZ_OK;
  for (; status == UNZ_OK; status = cocos2d::unzGoToNextFile(zip)) {
    unz_file_info64 info;
    // The engine refuses names that would leave the folder: an absolute name, a drive, "..".
    if (cocos2d::unzGetCurrentFileInfo64(zip, &info, nameBuffer.data(), static_cast<uLong>(nameBuffer.size()), nullptr,
                                         0, nullptr, 0) != UNZ_OK) {
      const std::string raw = ZipDepressRawName(zip);
      if (!raw.empty() && (raw.find('\0') != std::string::npos || !cocos2d::ccIsSafeArchiveEntry(raw)))
        ZIPDEPRESS_LOG(NOVA::LOG_ERROR, "zip entry refused, it would leave the resource folder: %s", raw.c_str());
      else
        ZIPDEPRESS_LOG(NOVA::LOG_ERROR, "zip entry unreadable in %s", zipPath.c_str());
      whole = false;
      break;
    }
    std::string name(nameBuffer.data());
    std::replace(name.begin(), name.end(), '\\', '/');
    if (isDirectoryEntry(name)) continue;
    if (info.uncompressed_size > kZipDepressMaxEntryBytes) {
      ZIPDEPRESS_LOG(NOVA::LOG_ERROR, "zip entry refused, too large: %s", name.c_str());
      whole = false;
      break;
    }
    if (cocos2d::unzOpenCurrentFile(zip) != UNZ_OK) {
      ZIPDEPRESS_LOG(NOVA::LOG_ERROR, "zip entry unreadable: %s", name.c_str());
      whole = false;
      break;
    }

    const unsigned size = static_cast<unsigned>(info.uncompressed_size);
    std::vector<unsigned char> content(static_cast<size_t>(size) + cocos2d::kCCResourceTrailerSize);
    const int read = cocos2d::unzReadCurrentFile(zip, content.data(), size);
    if (read < 1) ZIPDEPRESS_LOG(NOVA::LOG_ERROR, "unzReadCurrentFile error");
    // An entry that reads short or fails its check is damaged: none of it is written.
    const bool damaged = read < 0 || static_cast<unsigned>(read) != size;
    if (cocos2d::unzCloseCurrentFile(zip) != UNZ_OK || damaged) {
      ZIPDEPRESS_LOG(NOVA::LOG_ERROR, "zip entry damaged: %s", name.c_str());
      whole = false;
      break;
    }

    // A name at the archive's root goes to the folder's root, under the empty folder key.
    const size_t slash = name.rfind('/');
    const std::string folderPart = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);
    int begin = 0;
    int end = 0;
    const bool timeliness = parseTimelinessName(fileName, begin, end);
    const int kind = timeliness ? cocos2d::kCCDynamicResourceTimeliness : cocos2d::kCCDynamicResourceNormal;
    const std::string folder = getDynamicResourcePath(kind);
    const std::string fullPath = folder + folderPart + fileName;
    createDirsForPath(folder, folderPart);

    size_t length = size;
    if (!ZipDepressIsPlainFile(fullPath)) {
      cocos2d::ccEncrypt(content.data(), size, fullPath.c_str());
      cocos2d::ccWriteResourceTrailer(content.data(), size, fullPath.c_str());
      length += cocos2d::kCCResourceTrailerSize;
    }
    if (!ZipDepressWriteFile(fullPath, content.data(), length)) {
      ZIPDEPRESS_LOG(NOVA::LOG_ERROR, "zip entry not written: %s", fullPath.c_str());
      whole = false;
      break;
    }
    written.push_back({kind, folderPart, fileName, timeliness, begin, end});
  }
  // Only the end of the list ends a package that was read whole.
  if (status != UNZ_OK && status != UNZ_END_OF_LIST_OF_FILE) {
    ZIPDEPRESS_LOG(NOVA::LOG_ERROR, "zip directory damaged in %s", zipPath.c_str());
    whole = false;
  }
  cocos2d::unzClose(zip);
  if (!whole) return false;
  for (const ZipDepressEntry& e : written)
    ZipDepressRegister(utils, e.kind, e.folderPart, e.fileName, resVersion, lowestVersion, highestVersion, e.timeliness,
                       e.begin, e.end);
  if (utils && !utils->SavePathMapAll()) {
    ZIPDEPRESS_LOG(NOVA::LOG_ERROR, "path maps not saved after %s", zipPath.c_str());
    return false;
  }
  return true;
}

bool unzipResourcePackage(const ResourceItem* item) {
  if (!item) return false;
  // The name comes from the configuration's URL: it may only name a file in the local folder.
  if (!ZipDepressIsPlainName(item->fileName)) {
    ZIPDEPRESS_LOG(NOVA::LOG_ERROR, "package name refused: %s", item->fileName.c_str());
    return false;
  }
  const std::string path = item->localPath + item->fileName;
  const bool result = ZipDepress(path, item->resVersion, item->minAppVersion, item->maxAppVersion);
  DirUtil::removeFile(path);
  return result;
}
