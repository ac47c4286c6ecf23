// The dynamic resource folders and their path maps.
#include "engine/core/platform/CCFileUtilsWin32.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/base/CCLog.h"

namespace cocos2d {

namespace {

// Stored map: the mark, the folder count, then per folder its key (length, bytes) and its
// records (count, then 276 bytes each: the name field and five 32-bit little-endian integers).
const char kPathMapMark[8] = {'L', 'M', 'P', 'A', 'T', 'H', 'M', '1'};
// 256 bytes of name and 5 * 4 bytes of integers; parseMap's fixed offsets, 256 to 272, follow from
// this.
const size_t kRecordSize = 276;
const uint32_t kMaxKeyLength = 4096;
const size_t kMaxStoredBytes = 64u << 20;  // a larger file is not ours

// Shifting makes the byte order independent of the machine: 276 (0x114) is stored as 14 01 00 00.
void putU32(std::string* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A cursor over the stored bytes. Each read checks what is left before it moves, so m_pos never
// passes the end and the size subtraction cannot wrap. The string is held by reference and must
// outlive the reader.
class PathMapReader {
public:
  explicit PathMapReader(const std::string& bytes) : m_bytes(bytes) {}
  bool u32(uint32_t* value) {
    if (m_bytes.size() - m_pos < 4) return false;
    *value = 0;
    for (int i = 0; i < 4; ++i)
      *value |= static_cast<uint32_t>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
    m_pos += 4;
    return true;
  }
  // Gives a pointer into the bytes themselves, not a copy, and without a terminating zero.
  bool take(size_t length, const char** data) {
    if (m_bytes.size() - m_pos < length) return false;
    *data = m_bytes.data() + m_pos;
    m_pos += length;
    return true;
  }
  size_t left() const { return m_bytes.size() - m_pos; }

private:
  const std::string& m_bytes;
  size_t m_pos = 0;
};

// Assembled unsigned and cast at the end, so negative values survive: FF FF FF FF reads as -1. The
// caller guarantees four readable bytes.
int32_t readI32(const char* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return static_cast<int32_t>(v);
}

// The stored map, or false (and an empty map) when the bytes are not a whole map.
bool parseMap(const std::string& bytes, FilePathMap* map) {
  map->clear();
  PathMapReader in(bytes);
  const char* mark = nullptr;
  uint32_t folders = 0;
  if (!in.take(sizeof kPathMapMark, &mark) || std::memcmp(mark, kPathMapMark, sizeof kPathMapMark) != 0 ||
      !in.u32(&folders))
    return false;
  for (uint32_t f = 0; f < folders; ++f) {
    uint32_t keyLength = 0, count = 0;
    const char* key = nullptr;
    // The count is compared by division, so a huge one cannot overflow a product: with 1000 bytes
    // left, 3 records pass and 4 do not. An empty key is valid; it is the folder itself.
    if (!in.u32(&keyLength) || keyLength > kMaxKeyLength || !in.take(keyLength, &key) || !in.u32(&count) ||
        count > in.left() / kRecordSize) {
      map->clear();
      return false;
    }
    map_element& element = (*map)[std::string(key, keyLength)];
    for (uint32_t r = 0; r < count; ++r) {
      const char* p = nullptr;
      in.take(kRecordSize, &p);  // counted above
      file_element record;
      std::memcpy(record.name, p, sizeof record.name);
      record.resVersion = readI32(p + 256);
      record.highestVersion = readI32(p + 260);
      record.lowestVersion = readI32(p + 264);
      record.beginTime = readI32(p + 268);
      record.endTime = readI32(p + 272);
      // A name may fill its field with no terminating zero, hence the bounded length. A repeated
      // name replaces the earlier record.
      element.files[std::string(record.name, strnlen(record.name, sizeof record.name))] = record;
    }
  }
  // Leftover bytes mean the counts do not describe this file, so everything read is dropped.
  if (in.left() != 0) {
    map->clear();
    return false;
  }
  return true;
}

// The reverse of parseMap, and the two must change together. The key of a file entry is not
// written: on reading it is rebuilt from the record's name field.
std::string storeMap(const FilePathMap& map) {
  std::string out(kPathMapMark, sizeof kPathMapMark);
  putU32(&out, static_cast<uint32_t>(map.size()));
  for (const auto& folder : map) {
    putU32(&out, static_cast<uint32_t>(folder.first.size()));
    out += folder.first;
    putU32(&out, static_cast<uint32_t>(folder.second.files.size()));
    for (const auto& file : folder.second.files) {
      const file_element& r = file.second;
      out.append(r.name, sizeof r.name);
      for (int32_t v : {r.resVersion, r.highestVersion, r.lowestVersion, r.beginTime, r.endTime})
        putU32(&out, static_cast<uint32_t>(v));
    }
  }
  return out;
}

bool isRegularPathFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder key of a relative name: its folder part, ASCII letters in lower case, with the "/".
std::string folderKey(const std::string& name) {
  // "Pictures/Card.png" gives "pictures/", and a name without a folder gives the empty key.
  const size_t slash = name.rfind('/');
  std::string key = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// Folder keys must be stored in lower case to be found here. The file name is tried exactly first,
// then in any letter case by walking the folder's records. The pointer leads into the map and
// lasts only as long as that entry.
const file_element* findRecord(const FilePathMap& map, const std::string& name) {
  auto folder = map.find(folderKey(name));
  if (folder == map.end()) return nullptr;
  const size_t slash = name.rfind('/');
  const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  auto exact = folder->second.files.find(file);
  if (exact != folder->second.files.end()) return &exact->second;
  for (const auto& entry : folder->second.files)
    if (strcasecmp(entry.first.c_str(), file.c_str()) == 0) return &entry.second;
  return nullptr;
}

// Whether a relative, normalised name stays inside the folder it is looked up in.
bool staysInside(const std::string& name) {
  // Checking the start is enough because normalizePath has folded the inner pairs: "a/../../b"
  // arrives as "../b" and is refused, while "..a/b" passes.
  return !name.empty() && name[0] != '/' && name != ".." && name.compare(0, 3, "../") != 0;
}

}  // namespace

CCFileUtilsWin32::CCFileUtilsWin32() : m_clock([] { return static_cast<int64_t>(std::time(nullptr)); }) {}

CCFileUtilsWin32::~CCFileUtilsWin32() = default;

// Null for an unknown kind. getFilePathMap passes that on; setFolder and findDynamic are given
// only the two known kinds in this file.
CCFileUtilsWin32::Folder* CCFileUtilsWin32::folder(int kind) {
  if (kind == kCCDynamicResourceNormal) return &m_normal;
  if (kind == kCCDynamicResourceTimeliness) return &m_timeliness;
  return nullptr;
}

// Replaces the folder and its records; records not yet saved are lost. An empty path turns the
// folder off, and a folder without a stored map starts with no records.
void CCFileUtilsWin32::setFolder(int kind, const std::string& path) {
  Folder* f = folder(kind);
  f->path = path.empty() ? std::string() : rootedSearchPath(path);
  f->map.clear();
  if (!f->path.empty()) {
    const std::string stored = f->path + pathMapFileName();
    std::ifstream in(stored, std::ios::binary);
    if (in) {
      std::string bytes;
      bytes.reserve(4096);
      std::istreambuf_iterator<char> it(in), end;
      // Reading stops one byte past the limit, which bounds the memory used.
      for (; it != end && bytes.size() <= kMaxStoredBytes; ++it) bytes.push_back(*it);
      if (!parseMap(bytes, &f->map))
        CCLog("Path map %s is damaged; the folder's files stay unrecorded", stored.c_str());
    }
  }
  purgeCachedEntries();
}

void CCFileUtilsWin32::setDynamicResourcePathNormal(const std::string& path) {
  setFolder(kCCDynamicResourceNormal, path);
}

void CCFileUtilsWin32::setDynamicResourcePathTimeliness(const std::string& path) {
  setFolder(kCCDynamicResourceTimeliness, path);
}

const std::string& CCFileUtilsWin32::getDynamicResourcePath(int kind) const {
  static const std::string none;
  if (kind == kCCDynamicResourceNormal) return m_normal.path;
  if (kind == kCCDynamicResourceTimeliness) return m_timeliness.path;
  return none;
}

void CCFileUtilsWin32::setDynamicResourceEnable(bool enable) {
  m_bDynamicEnabled = enable;
  purgeCachedEntries();
}

// The live map, not a copy: edits count from the next lookup, but reach the disk only through
// SavePathMapAll.
FilePathMap* CCFileUtilsWin32::getFilePathMap(int kind) {
  Folder* f = folder(kind);
  return f ? &f->map : nullptr;
}

bool CCFileUtilsWin32::SavePathMapAll() {
  // A failure in one folder does not keep the other from being saved; the result is true only if
  // both succeed or have no path.
  bool ok = true;
  for (Folder* f : {&m_normal, &m_timeliness}) {
    if (f->path.empty()) continue;
    // Written beside and renamed over, so a failed write keeps the stored map whole.
    const std::string stored = f->path + pathMapFileName();
    const std::string temporary = stored + ".new";
    const std::string bytes = storeMap(f->map);
    FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only at closing, so a failed close counts as a failed
    // write.
    if (file && std::fclose(file) != 0) written = false;
    if (written && std::rename(temporary.c_str(), stored.c_str()) == 0) continue;
    std::remove(temporary.c_str());
    CCLog("Path map %s cannot be written", stored.c_str());
    ok = false;
  }
  // Files were added under the folders: earlier lookups may now find another file.
  purgeCachedEntries();
  return ok;
}

void CCFileUtilsWin32::setClock(std::function<int64_t()> clock) {
  // An empty function is ignored, so findDynamic can call m_clock without a check.
  if (clock) m_clock = std::move(clock);
}

std::string CCFileUtilsWin32::findDynamic(int kind, const std::string& name) {
  Folder* f = folder(kind);
  if (f->path.empty()) return std::string();
  const file_element* record = findRecord(f->map, name);
  const std::string exact = normalizePath(f->path + name);
  // The exact name costs one look; another letter case is resolved only for recorded files.
  std::string found = isRegularPathFile(exact) ? exact : std::string();
  // A file without a record is found only under its exact name, and no period applies to it.
  if (found.empty() && record) found = existingFile(exact);
  if (found.empty()) return found;
  // Two zero times mean no limit. Otherwise both ends are included: with 100 to 200, the file is
  // found at 200 and hidden at 201.
  if (kind == kCCDynamicResourceTimeliness && record && (record->beginTime != 0 || record->endTime != 0)) {
    const int64_t now = m_clock();
    if (now < record->beginTime || now > record->endTime) return std::string();
  }
  return found;
}

std::string CCFileUtilsWin32::findFile(const std::string& rawName) {
  if (m_bDynamicEnabled && !rawName.empty()) {
    const std::string name = normalizePath(rawName);
    // Names come from layouts and downloads: one that would leave the folder is not looked up.
    if (staysInside(name)) {
      // The folders mirror the resource root: a search path under the root is searched there too.
      std::vector<std::string> prefixes;
      const std::string& root = getDefaultResRootPath();
      // With the root "/r/", the search path "/r/hd/" gives the prefix "hd/", so "a.png" is looked
      // up as "hd/a.png" in each folder. Paths outside the root have no counterpart and are left
      // out.
      for (const std::string& path : getSearchPaths())
        if (path.compare(0, root.size(), root) == 0) prefixes.push_back(path.substr(root.size()));
      if (getSearchPaths().empty()) prefixes.push_back(std::string());
      // The timeliness folder goes through all prefixes first, so a file in its period hides the
      // normal one; outside its period the lookup moves on.
      for (int kind : {kCCDynamicResourceTimeliness, kCCDynamicResourceNormal}) {
        for (const std::string& prefix : prefixes) {
          std::string found = findDynamic(kind, prefix + name);
          // Not entered in the base class's cache, so the period is judged again at each lookup.
          if (!found.empty()) return found;
        }
      }
    }
  }
  // Also the way for absolute names, names that leave the folder, and lookups with dynamic
  // resources off.
  return CCFileUtils::findFile(rawName);
}

}  // namespace cocos2d
