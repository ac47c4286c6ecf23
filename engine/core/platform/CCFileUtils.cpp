// Resource files and search paths.
#include "engine/core/platform/CCFileUtils.h"

#include "engine/core/platform/CCFileUtilsWin32.h"
#include "engine/core/platform/ccResourceCipher.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/base/CCLog.h"
#include "platform/ProgramDir.h"

namespace cocos2d {

namespace {
CCFileUtils* g_fileUtils = nullptr;

std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// The program's resources: the program's folder (--program-dir, else the executable's), or
// share/landlord/ of an installed program.
std::string resourceFolder() {
  const std::string dir = lm::ResourceDir();
  return dir.empty() ? "./" : dir;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of the folder `resolved` (ending in "/") whose name equals `part` but for letter
// case and which is a file (`file`) or a folder, appended to `resolved`; false, and `resolved`
// as it was, when there is none. Entries are read as the folder lists them, first match wins.
bool appendEntryAnyCase(std::string* resolved, const std::string& part, bool file) {
  DIR* folder = opendir(resolved->c_str());
  if (!folder) return false;
  const size_t base = resolved->size();
  bool found = false;
  while (const dirent* entry = readdir(folder)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (strcasecmp(name, part.c_str()) != 0) continue;
    resolved->append(name);
    if (file ? isRegularFile(*resolved) : isDirectory(*resolved)) {
      found = true;
      break;
    }
    resolved->resize(base);
  }
  closedir(folder);
  return found;
}

// The existing file whose path equals `path` but for letter case, or "". The path is
// absolute and normalised; each component is matched exactly first. Lookups run for every
// picture and layout a screen loads, most of them for files that exist as named: that case
// costs one stat and one copy.
std::string resolveLetterCase(const std::string& path) {
  if (isRegularFile(path)) return path;
  if (path.empty() || path[0] != '/') return std::string();
  std::string resolved = "/";
  resolved.reserve(path.size() + 1);
  std::string part;
  size_t pos = 1;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    bool last = slash == std::string::npos;
    part.assign(path, pos, last ? std::string::npos : slash - pos);
    pos = last ? path.size() + 1 : slash + 1;
    if (part.empty()) continue;
    const size_t base = resolved.size();
    resolved += part;
    bool found = last ? isRegularFile(resolved) : isDirectory(resolved);
    if (!found) {
      resolved.resize(base);
      found = appendEntryAnyCase(&resolved, part, last);
    }
    if (!found) return std::string();
    if (!last) resolved += '/';
  }
  return isRegularFile(resolved) ? resolved : std::string();
}

// Whether normalizePath would give the path back unchanged: no "\\", no empty segment but
// the leading and trailing ones, no "." or ".." segment.
bool isNormalized(const std::string& path) {
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') {
      if (path[i] == '\\') return false;
      continue;
    }
    const size_t length = i - start;
    if (length == 0 && i != 0 && i != path.size()) return false;
    if (length == 1 && path[start] == '.') return false;
    if (length == 2 && path[start] == '.' && path[start + 1] == '.') return false;
    start = i + 1;
  }
  return true;
}
}  // namespace

CCFileUtils* CCFileUtils::sharedFileUtils() {
  // The platform's own, with the dynamic resource folders.
  if (!g_fileUtils) g_fileUtils = new CCFileUtilsWin32();
  return g_fileUtils;
}

void CCFileUtils::purgeFileUtils() {
  delete g_fileUtils;
  g_fileUtils = nullptr;
}

CCFileUtils::CCFileUtils() : m_strDefaultResRootPath(resourceFolder()) {}

CCFileUtils::~CCFileUtils() = default;

void CCFileUtils::setDefaultResRootPath(const std::string& path) {
  m_strDefaultResRootPath = withSlash(normalizePath(path));
  purgeCachedEntries();
}

std::string CCFileUtils::getWritablePath() const {
  if (!m_strWritablePath.empty()) return m_strWritablePath;
  const std::string dir = lm::WritableDir();
  return dir.empty() ? m_strDefaultResRootPath : dir;
}

void CCFileUtils::setWritablePath(const std::string& path) { m_strWritablePath = withSlash(normalizePath(path)); }

std::string CCFileUtils::existingFile(const std::string& path) { return resolveLetterCase(path); }

bool CCFileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

std::string CCFileUtils::rootedSearchPath(const std::string& path) const {
  std::string normalized = normalizePath(path);
  if (!isAbsolutePath(normalized)) normalized = m_strDefaultResRootPath + normalized;
  return withSlash(normalized);
}

void CCFileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  m_searchPaths.clear();
  for (const std::string& path : paths) {
    const std::string full = rootedSearchPath(path);
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), full) == m_searchPaths.end())
      m_searchPaths.push_back(full);
  }
  purgeCachedEntries();
}

void CCFileUtils::addSearchPath(const char* path, bool front) {
  if (!path) return;
  std::string full = rootedSearchPath(path);
  if (std::find(m_searchPaths.begin(), m_searchPaths.end(), full) != m_searchPaths.end()) return;
  // An empty list stands for the resource root: a path added to it comes beside the root, not
  // in its place, or every packaged file would be lost at the first added folder.
  if (m_searchPaths.empty() && full != m_strDefaultResRootPath) m_searchPaths.push_back(m_strDefaultResRootPath);
  if (front)
    m_searchPaths.insert(m_searchPaths.begin(), full);
  else
    m_searchPaths.push_back(full);
  purgeCachedEntries();
}

void CCFileUtils::removeSearchPath(const char* path) {
  if (!path) return;
  std::string full = rootedSearchPath(path);
  m_searchPaths.erase(std::remove(m_searchPaths.begin(), m_searchPaths.end(), full), m_searchPaths.end());
  purgeCachedEntries();
}

void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
  m_searchResolutionsOrder.clear();
  for (const std::string& entry : order) addSearchResolutionsOrder(entry.c_str());
  purgeCachedEntries();
}

void CCFileUtils::addSearchResolutionsOrder(const char* order) {
  if (!order) return;
  std::string entry = normalizePath(order);
  if (!entry.empty()) entry = withSlash(entry);
  if (std::find(m_searchResolutionsOrder.begin(), m_searchResolutionsOrder.end(), entry) ==
      m_searchResolutionsOrder.end())
    m_searchResolutionsOrder.push_back(entry);
  purgeCachedEntries();
}

std::string CCFileUtils::findFile(const std::string& rawName) {
  if (rawName.empty()) return std::string();
  std::string name = normalizePath(rawName);
  if (isAbsolutePath(name)) return resolveLetterCase(name);

  auto cached = m_fullPathCache.find(name);
  if (cached != m_fullPathCache.end()) {
    if (isRegularFile(cached->second)) return cached->second;
    m_fullPathCache.erase(cached);
  }

  // Each search path (the resource root when there is none), and in it each resolution folder,
  // then the path itself.
  const bool plainLast = std::find(m_searchResolutionsOrder.begin(), m_searchResolutionsOrder.end(), std::string()) ==
                         m_searchResolutionsOrder.end();
  const size_t rootCount = m_searchPaths.empty() ? 1 : m_searchPaths.size();
  std::string candidate;
  for (size_t r = 0; r < rootCount; ++r) {
    const std::string& root = m_searchPaths.empty() ? m_strDefaultResRootPath : m_searchPaths[r];
    for (size_t f = 0; f <= m_searchResolutionsOrder.size(); ++f) {
      if (f == m_searchResolutionsOrder.size() && !plainLast) break;
      candidate = root;
      if (f < m_searchResolutionsOrder.size()) candidate += m_searchResolutionsOrder[f];
      candidate += name;
      std::string found = resolveLetterCase(normalizePath(candidate));
      if (!found.empty()) {
        m_fullPathCache[name] = found;
        return found;
      }
    }
  }
  return std::string();
}

std::string CCFileUtils::fullPathForFilename(const char* filename) {
  if (!filename) return std::string();
  std::string found = findFile(filename);
  return found.empty() ? normalizePath(filename) : found;
}

std::string CCFileUtils::fullPathFromRelativeFile(const char* filename, const char* relativeFile) {
  std::string name = filename ? normalizePath(filename) : std::string();
  if (isAbsolutePath(name) || !relativeFile) return name;
  std::string base = normalizePath(relativeFile);
  size_t slash = base.rfind('/');
  return slash == std::string::npos ? name : base.substr(0, slash + 1) + name;
}

bool CCFileUtils::isFileExist(const std::string& filename) { return !findFile(filename).empty(); }

unsigned char* CCFileUtils::getFileData(const char* filename, const char* mode, unsigned long* size) {
  (void)mode;
  if (size) *size = 0;
  std::string path = filename ? findFile(filename) : std::string();
  FILE* file = path.empty() ? nullptr : fopen(path.c_str(), "rb");
  if (!file) {
    if (m_bPopupNotify) CCLog("Get data from file(%s) failed!", filename ? filename : "(null)");
    return nullptr;
  }
  unsigned char* buffer = nullptr;
  long length = -1;
  if (fseek(file, 0, SEEK_END) == 0) length = ftell(file);
  if (length >= 0 && fseek(file, 0, SEEK_SET) == 0) {
    buffer = new unsigned char[static_cast<size_t>(length) + 1];
    size_t read = fread(buffer, 1, static_cast<size_t>(length), file);
    if (read != static_cast<size_t>(length)) {
      delete[] buffer;
      buffer = nullptr;
    } else {
      unsigned long kept = static_cast<unsigned long>(length);
      // A downloaded resource stored enciphered: its trailer goes, its bytes come back plain.
      if (ccHasResourceTrailer(buffer, kept, path.c_str())) {
        kept -= kCCResourceTrailerSize;
        ccEncrypt(buffer, kept, path.c_str());
      }
      buffer[kept] = 0;  // text readers may treat it as a C string
      if (size) *size = kept;
    }
  }
  fclose(file);
  if (!buffer && m_bPopupNotify) CCLog("Get data from file(%s) failed!", filename);
  return buffer;
}

std::string CCFileUtils::getStringFromFile(const std::string& filename) {
  unsigned long size = 0;
  std::unique_ptr<unsigned char[]> data(getFileData(filename.c_str(), "rb", &size));
  if (!data) return std::string();
  return std::string(reinterpret_cast<const char*>(data.get()), size);
}

std::string CCFileUtils::normalizePath(const std::string& path) {
  // Most paths come normalised already (the full paths this class hands out, names joined to
  // its folders): they come back as they are.
  if (isNormalized(path)) return path;
  const auto isSlash = [](char c) { return c == '/' || c == '\\'; };
  const bool absolute = !path.empty() && isSlash(path[0]);
  const bool trailing = !path.empty() && isSlash(path.back());
  // The parts are written straight into the result; leading ".." parts (of a relative path)
  // are never folded away.
  std::string result = absolute ? "/" : "";
  result.reserve(path.size());
  const size_t base = result.size();
  size_t parts = 0;
  size_t ups = 0;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = pos;
    while (end < path.size() && !isSlash(path[end])) ++end;
    const char* part = path.data() + pos;
    const size_t length = end - pos;
    pos = end + 1;
    if (length == 0 || (length == 1 && part[0] == '.')) continue;
    const bool up = length == 2 && part[0] == '.' && part[1] == '.';
    if (up && parts > ups) {
      const size_t slash = result.rfind('/');
      result.resize(slash == std::string::npos || slash < base ? base : slash);
      --parts;
      continue;
    }
    if (up && absolute) continue;  // nothing above the root
    if (parts) result += '/';
    result.append(part, length);
    ++parts;
    if (up) ++ups;
  }
  if (trailing && parts) result += '/';
  return result;
}

std::string CCFileUtils::extractFileName(const std::string& path) {
  std::string text = path;
  std::replace(text.begin(), text.end(), '\\', '/');
  size_t slash = text.rfind('/');
  std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace cocos2d
