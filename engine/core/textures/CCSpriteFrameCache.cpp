// The sprite-frame cache.
#include "engine/core/textures/CCSpriteFrameCache.h"

#include <atomic>
#include <vector>

#include "engine/core/base/CCLog.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/core/textures/PropertyList.h"

namespace cocos2d {

namespace {
// Turns parsed sprite sheets into named frames and hands them out by name. A load resolves the
// sheet's name to a key, gets the parsed tree from the sheet source or readSheet, finds the
// texture and builds a frame per readable new entry. m_frames holds one reference per name, and
// m_sheets records which names a sheet brought in, so that the sheet can be removed by the same
// key. Removal by name, sheet or texture ends in removeNames, which changes m_frames alone, so
// m_sheets may still list names that are gone.
CCSpriteFrameCache* g_frameCache = nullptr;
std::atomic<CCSpriteFrameCache::SheetSource> g_sheetSource{nullptr};

// The parsed sheet of a full path, from the source when one is set.
std::shared_ptr<const plist::Value> sheetAt(const std::string& path) {
  // Loaded once into a local, so the pointer tested is the pointer called even if setSheetSource
  // runs in between.
  if (CCSpriteFrameCache::SheetSource source = g_sheetSource.load()) return source(path);
  return CCSpriteFrameCache::readSheet(path);
}

// Loading and removal both build their key here; a sheet is found again in m_sheets only if the
// two results are equal strings.
std::string sheetKey(const char* plist) {
  return CCFileUtils::normalizePath(CCFileUtils::sharedFileUtils()->fullPathForFilename(plist));
}

// The frame described by one entry of the sheet, or null for an entry it cannot read.
CCSpriteFrame* frameFromEntry(const plist::Value& entry, int format, CCTexture2D* texture,
                              std::vector<std::string>* aliases) {
  CCRect rect;
  CCPoint offset;
  CCSize original;
  bool rotated = false;
  switch (format) {
    case 0:
      // real() also converts numbers written as strings.
      rect = CCRect(static_cast<float>(entry.real("x")), static_cast<float>(entry.real("y")),
                    static_cast<float>(entry.real("width")), static_cast<float>(entry.real("height")));
      offset = CCPoint(static_cast<float>(entry.real("offsetX")), static_cast<float>(entry.real("offsetY")));
      original =
          CCSize(static_cast<float>(entry.real("originalWidth")), static_cast<float>(entry.real("originalHeight")));
      break;
    case 1:
    case 2:
      rect = plist::rectFromString(entry.string("frame"));
      // Format 1 has no rotation, so a "rotated" key in such a sheet is ignored.
      rotated = format == 2 && entry.boolean("rotated");
      offset = plist::pointFromString(entry.string("offset"));
      original = plist::sizeFromString(entry.string("sourceSize"));
      break;
    case 3: {
      const CCSize size = plist::sizeFromString(entry.string("spriteSize"));
      const CCRect textureRect = plist::rectFromString(entry.string("textureRect"));
      // Format 3 takes the position from textureRect but the size from spriteSize:
      // {{10,20},{30,40}} with {28,38} gives a rect at 10,20 of 28 x 38.
      rect = CCRect(textureRect.origin.x, textureRect.origin.y, size.width, size.height);
      rotated = entry.boolean("textureRotated");
      offset = plist::pointFromString(entry.string("spriteOffset"));
      original = plist::sizeFromString(entry.string("spriteSourceSize"));
      // Aliases are only collected here; the caller adds them, since they need the same check
      // against known names as the main name. Elements that are not strings are passed over.
      if (const plist::Value* list = entry.find("aliases"))
        for (const plist::Value& alias : list->array)
          if (alias.kind == plist::Value::kString) aliases->push_back(alias.text);
      break;
    }
    default: return nullptr;
  }
  // A negative size drops this entry alone; the caller goes on with the rest of the sheet.
  if (rect.size.width < 0 || rect.size.height < 0) return nullptr;
  // Sheets may leave the untrimmed size out: it is then the frame's own.
  if (original.width <= 0 || original.height <= 0) original = rect.size;
  return CCSpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
}
}  // namespace

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
  if (!g_frameCache) g_frameCache = new CCSpriteFrameCache();
  return g_frameCache;
}

// Gives up the creation reference and clears the pointer, so the next sharedSpriteFrameCache call
// starts with an empty cache. Frames retained elsewhere outlive it.
void CCSpriteFrameCache::purgeSharedSpriteFrameCache() { CC_SAFE_RELEASE_NULL(g_frameCache); }

CCSpriteFrameCache::~CCSpriteFrameCache() { removeSpriteFrames(); }

bool CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist) {
  // The cast picks the file name overload; a bare nullptr would fit the texture overload equally
  // well and not compile.
  return addSpriteFramesWithFile(plist, static_cast<const char*>(nullptr));
}

std::shared_ptr<const plist::Value> CCSpriteFrameCache::readSheet(const std::string& path) {
  const std::string data = CCFileUtils::sharedFileUtils()->getStringFromFile(path);
  auto root = std::make_shared<plist::Value>();
  // A missing file and an empty one both arrive as empty data and give null.
  if (data.empty() || !plist::parse(data.data(), data.size(), root.get())) return nullptr;
  return root;
}

void CCSpriteFrameCache::setSheetSource(SheetSource source) { g_sheetSource = source; }

// The sheet is parsed before the texture is looked for, so an unreadable sheet loads no texture. A
// texture loaded for a sheet whose frames are then refused stays in the texture cache.
bool CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName) {
  if (!plist) return false;
  const std::string key = sheetKey(plist);
  // Parsed once: the texture's name and the frames are read from the same tree.
  const std::shared_ptr<const plist::Value> sheet = sheetAt(key);
  if (!sheet || sheet->kind != plist::Value::kDict) {
    CCLog("CCSpriteFrameCache: cannot read the sheet %s", plist);
    return false;
  }
  const plist::Value& root = *sheet;
  std::string texturePath;
  if (textureFileName) {
    texturePath = textureFileName;
  } else {
    std::string name;
    // string() gives "" for a missing or non-string name, which leads to the name derived from the
    // sheet below.
    if (const plist::Value* metadata = root.find("metadata")) name = metadata->string("textureFileName");
    if (!name.empty()) {
      texturePath = CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(name.c_str(), key.c_str());
    } else {
      texturePath = key;
      const size_t dot = texturePath.rfind('.');
      // The dot counts as an extension only when no slash follows it: "ui/cards.plist" becomes
      // "ui/cards.png", while "v1.2/cards" keeps its folder and becomes "v1.2/cards.png".
      if (dot != std::string::npos && texturePath.find('/', dot) == std::string::npos) texturePath.erase(dot);
      texturePath += ".png";
    }
  }
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
  if (!texture) {
    CCLog("CCSpriteFrameCache: the texture %s of %s cannot be loaded", texturePath.c_str(), plist);
    return false;
  }
  return addSpriteFramesWithRoot(root, key, texture);
}

bool CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, CCTexture2D* texture) {
  if (!plist || !texture) return false;
  const std::string key = sheetKey(plist);
  const std::shared_ptr<const plist::Value> sheet = sheetAt(key);
  // The kind of the root needs no check here: find() on anything but a dict gives null, and the
  // call returns false.
  return sheet && addSpriteFramesWithRoot(*sheet, key, texture);
}

bool CCSpriteFrameCache::addSpriteFramesWithData(const std::string& data, const char* plist, CCTexture2D* texture) {
  plist::Value root;
  if (!plist::parse(data.data(), data.size(), &root)) return false;
  // Sheets added without a name share the record under the empty string.
  return addSpriteFramesWithRoot(root, plist ? sheetKey(plist) : std::string(), texture);
}

bool CCSpriteFrameCache::addSpriteFramesWithRoot(const plist::Value& root, const std::string& sheet,
                                                 CCTexture2D* texture) {
  const plist::Value* frames = root.find("frames");
  if (!frames || frames->kind != plist::Value::kDict) return false;
  // The format is checked as the sheet gives it: a value beyond int cannot be cast.
  double formatValue = 0;
  if (const plist::Value* metadata = root.find("metadata")) formatValue = metadata->real("format");
  // Written as a negated range so that NaN is refused too, and tested first so that the cast sees
  // only 0 to 3. The second half refuses fractions: 2.5 casts to 2, which differs.
  if (!(formatValue >= 0 && formatValue <= 3) || formatValue != static_cast<double>(static_cast<int>(formatValue))) {
    CCLog("CCSpriteFrameCache: sheet format %g is not supported", formatValue);
    return false;
  }
  const int format = static_cast<int>(formatValue);
  // The record is made only after the checks above, so a refused sheet leaves none. The reference
  // stays valid in the loop, as addSpriteFrame does not touch m_sheets.
  std::set<std::string>& names = m_sheets[sheet];
  for (const auto& entry : frames->dict) {
    // A name already known is not recorded under this sheet either, so removing this sheet leaves
    // the frame that another one brought in. Loading the same sheet twice changes nothing.
    if (m_frames.count(entry.first)) continue;
    std::vector<std::string> aliases;
    CCSpriteFrame* frame = frameFromEntry(entry.second, format, texture, &aliases);
    if (!frame) continue;
    addSpriteFrame(frame, entry.first.c_str());
    names.insert(entry.first);
    // An alias maps to the same frame object and adds one more reference: a frame with two aliases
    // is retained three times by the cache.
    for (const std::string& alias : aliases) {
      if (m_frames.count(alias)) continue;
      addSpriteFrame(frame, alias.c_str());
      names.insert(alias);
    }
  }
  // True means the sheet was understood; entries may have been skipped as known or unreadable.
  return true;
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* frameName) {
  if (!frame || !frameName) return;
  // Retained before the old frame is released: if the same frame is set again under its name and
  // only the cache holds it, releasing first would delete it.
  frame->retain();
  auto it = m_frames.find(frameName);
  if (it != m_frames.end()) {
    it->second->release();
    it->second = frame;
  } else {
    m_frames.emplace(frameName, frame);
  }
  // The first name stays, so a frame reached through an alias still reports its main name.
  if (frame->getFrameName().empty()) frame->setFrameName(frameName);
}

// The cache keeps ownership: a caller that holds the frame past a possible removal must retain it.
CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name) {
  if (!name) return nullptr;
  auto it = m_frames.find(name);
  return it == m_frames.end() ? nullptr : it->second;
}

CCSpriteFrame* CCSpriteFrameCache::getSpriteFrameByPath(const char* path) {
  if (!path || !*path) return nullptr;
  const std::string name = CCFileUtils::normalizePath(path);
  if (CCSpriteFrame* frame = spriteFrameByName(name.c_str())) return frame;
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  std::vector<std::string> roots = files->getSearchPaths();
  roots.push_back(files->getDefaultResRootPath());
  for (std::string root : roots) {
    root = CCFileUtils::normalizePath(root);
    // The closing slash makes the prefix end at a folder: root "res" must not match
    // "resource/a.png".
    if (!root.empty() && root.back() != '/') root += '/';
    // An empty root or a bare "/" is passed over. With root "res/", the name "res/ui/a.png" is
    // looked up as "ui/a.png", and if no root helps, as "a.png" below.
    if (root.size() > 1 && name.compare(0, root.size(), root) == 0) {
      if (CCSpriteFrame* frame = spriteFrameByName(name.substr(root.size()).c_str())) return frame;
    }
  }
  const size_t slash = name.rfind('/');
  // Without a slash the file name equals the whole name, which has already been tried.
  return slash == std::string::npos ? nullptr : spriteFrameByName(name.substr(slash + 1).c_str());
}

void CCSpriteFrameCache::removeNames(const std::set<std::string>& names) {
  for (const std::string& name : names) {
    auto it = m_frames.find(name);
    // Expected for names recorded by a sheet but dropped since by another removal.
    if (it == m_frames.end()) continue;
    it->second->release();
    m_frames.erase(it);
  }
}

void CCSpriteFrameCache::removeSpriteFrames() {
  FrameMap frames;
  // The maps are emptied before any release, so code run by a frame's deletion finds an empty
  // cache and not a half-released one.
  frames.swap(m_frames);
  m_sheets.clear();
  for (auto& entry : frames) entry.second->release();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames() {
  // A frame held under several names counts each name as the cache's own reference.
  std::map<CCSpriteFrame*, unsigned int> cacheRefs;
  for (auto& entry : m_frames) ++cacheRefs[entry.second];
  for (auto it = m_frames.begin(); it != m_frames.end();) {
    CCSpriteFrame* frame = it->second;
    // Example: a frame under two names with nobody else holding it has a count of 2 against 2, and
    // both names go. One outside holder makes it 3 against 2, and both stay.
    if (frame->retainCount() <= cacheRefs[frame]) {
      // Lowered together with the release, so the second name compares 1 with 1. The map's key is
      // not dereferenced, as the frame may be gone after its last release.
      --cacheRefs[frame];
      frame->release();
      it = m_frames.erase(it);
    } else {
      ++it;
    }
  }
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name) {
  // The set holds a copy of the name, so a pointer into the frame's own name may be passed even if
  // the frame is deleted.
  if (name) removeNames({name});
}

void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist) {
  if (!plist) return;
  auto it = m_sheets.find(sheetKey(plist));
  if (it == m_sheets.end()) return;
  std::set<std::string> names;
  // The names are moved out first because erasing the record destroys its set.
  names.swap(it->second);
  m_sheets.erase(it);
  removeNames(names);
}

void CCSpriteFrameCache::removeSpriteFramesFromTexture(CCTexture2D* texture) {
  // Names are collected first, since removeNames erases from the map being walked.
  std::set<std::string> names;
  for (auto& entry : m_frames)
    if (entry.second->getTexture() == texture) names.insert(entry.first);
  removeNames(names);
}

}  // namespace cocos2d
