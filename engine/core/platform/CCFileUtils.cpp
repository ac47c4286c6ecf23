// Resource files and search paths.
#include "engine/core/platform/CCFileUtils.h"

#include "engine/core/platform/CCFileUtilsWin32.h"
#include "engine/core/platform/ccResourceCipher.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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

// The existing file whose path equals `path` but for letter case, or "". The path is
// absolute and normalised; each component is matched exactly first.
std::string resolveLetterCase(const std::string& path) {
  if (isRegularFile(path)) return path;
  if (path.empty() || path[0] != '/') return std::string();
  std::string resolved = "/";
  size_t pos = 1;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    bool last = slash == std::string::npos;
    std::string part = path.substr(pos, last ? std::string::npos : slash - pos);
    pos = last ? path.size() + 1 : slash + 1;
    if (part.empty()) continue;
    std::string exact = resolved + part;
    bool found = last ? isRegularFile(exact) : isDirectory(exact);
    if (!found) {
      std::error_code ec;
      std::filesystem::directory_iterator it(resolved, ec), end;
      for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (strcasecmp(name.c_str(), part.c_str()) != 0) continue;
        std::string candidate = resolved + name;
        if (last ? isRegularFile(candidate) : isDirectory(candidate)) {
          exact = candidate;
          found = true;
          break;
        }
      }
    }
    if (!found) return std::string();
    resolved = last ? exact : exact + "/";
  }
  return isRegularFile(resolved) ? resolved : std::string();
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

  std::vector<std::string> roots = m_searchPaths;
  if (roots.empty()) roots.push_back(m_strDefaultResRootPath);
  std::vector<std::string> folders = m_searchResolutionsOrder;
  if (std::find(folders.begin(), folders.end(), std::string()) == folders.end()) folders.push_back(std::string());

  for (const std::string& root : roots) {
    for (const std::string& folder : folders) {
      std::string candidate = normalizePath(root + folder + name);
      std::string found = resolveLetterCase(candidate);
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
  std::string text = path;
  std::replace(text.begin(), text.end(), '\\', '/');
  bool absolute = !text.empty() && text[0] == '/';
  bool trailing = !text.empty() && text.back() == '/';
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t slash = text.find('/', pos);
    std::string part = text.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    pos = slash == std::string::npos ? text.size() + 1 : slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
      continue;
    }
    if (part == ".." && absolute) continue;  // nothing above the root
    parts.push_back(part);
  }
  std::string result = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) result += '/';
    result += parts[i];
  }
  if (trailing && !parts.empty()) result += '/';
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
