// The texture cache.
#include "engine/core/textures/CCTextureCache.h"

#include "engine/core/base/CCLog.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTexture2D.h"

namespace cocos2d {

namespace {
// Maps resolved paths to textures and owns one reference to each. Lookups, loads and removals by
// name go through keyFor, so spellings that resolve alike reach the same entry. A texture's
// creation reference becomes the cache's own, and callers get plain pointers that they must retain
// to keep beyond a removal.
CCTextureCache* g_textureCache = nullptr;

// A texture from the file at `fullPath`, or null.
CCTexture2D* loadTexture(const std::string& fullPath) {
  // The image lives only for this call, so its pixels can be moved into the texture. The caller
  // receives the creation reference.
  CCImage image;
  if (!image.initWithImageFile(fullPath.c_str())) return nullptr;
  CCTexture2D* texture = new CCTexture2D();
  if (!texture->initWithImageTakingData(&image)) {
    texture->release();
    return nullptr;
  }
  return texture;
}
}  // namespace

CCTextureCache* CCTextureCache::sharedTextureCache() {
  if (!g_textureCache) g_textureCache = new CCTextureCache();
  return g_textureCache;
}

void CCTextureCache::purgeSharedTextureCache() { CC_SAFE_RELEASE_NULL(g_textureCache); }

CCTextureCache::~CCTextureCache() { removeAllTextures(); }

std::string CCTextureCache::keyFor(const char* path) {
  return CCFileUtils::normalizePath(CCFileUtils::sharedFileUtils()->fullPathForFilename(path));
}

CCTexture2D* CCTextureCache::addImage(const char* path) { return addImage(path, true); }

CCTexture2D* CCTextureCache::addImage(const char* path, bool reportMissing) {
  if (!path || !*path) return nullptr;
  const std::string key = keyFor(path);
  auto it = m_textures.find(key);
  if (it != m_textures.end()) return it->second;
  // Checked apart from loading, so that only a missing file reaches the miss handler; a file that
  // is there but cannot be decoded is logged.
  if (!CCFileUtils::sharedFileUtils()->isFileExist(key)) {
    if (reportMissing && m_missHandler) m_missHandler(path);
    // Null even if the handler has just fetched the file. The miss is not remembered, so a later
    // call looks again.
    return nullptr;
  }
  CCTexture2D* texture = loadTexture(key);
  if (!texture) {
    CCLog("CCTextureCache::addImage: %s is not an image", path);
    return nullptr;
  }
  // No retain: the reference from new passes to the map.
  m_textures[key] = texture;
  return texture;
}

CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key) {
  if (!image) return nullptr;
  if (key) {
    auto it = m_textures.find(keyFor(key));
    // An existing entry wins and the image is ignored; new pixels do not replace it.
    if (it != m_textures.end()) return it->second;
  }
  CCTexture2D* texture = new CCTexture2D();
  if (!texture->initWithImage(image)) {
    texture->release();
    return nullptr;
  }
  // With no map entry to own it, the texture goes to the autorelease pool, and the caller must
  // retain it to keep it.
  if (!key) return static_cast<CCTexture2D*>(texture->autorelease());
  m_textures[keyFor(key)] = texture;
  return texture;
}

CCTexture2D* CCTextureCache::textureForKey(const char* key) {
  if (!key) return nullptr;
  auto it = m_textures.find(keyFor(key));
  return it == m_textures.end() ? nullptr : it->second;
}

bool CCTextureCache::reloadTexture(const char* path) {
  if (!path) return false;
  const std::string key = keyFor(path);
  auto it = m_textures.find(key);
  // Passes false so that a reload of a missing file does not call the miss handler.
  if (it == m_textures.end()) return addImage(path, false) != nullptr;
  CCImage image;
  if (!image.initWithImageFile(key.c_str())) return false;
  // Filled in place: whoever holds the texture sees the new pixels, and its version rises. If the
  // file cannot be read or used, the old pixels stay.
  return it->second->initWithImageTakingData(&image);
}

void CCTextureCache::removeTexture(CCTexture2D* texture) {
  for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
    if (it->second != texture) continue;
    // The entry goes before the release, so the map never holds a pointer to a deleted texture. A
    // texture that is not cached is left alone.
    m_textures.erase(it);
    texture->release();
    return;
  }
}

void CCTextureCache::removeTextureForKey(const char* key) {
  if (!key) return;
  auto it = m_textures.find(keyFor(key));
  if (it == m_textures.end()) return;
  CCTexture2D* texture = it->second;
  m_textures.erase(it);
  texture->release();
}

void CCTextureCache::removeUnusedTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    // A count of 1 is the cache's own reference, so nobody else has retained the texture.
    if (it->second->retainCount() == 1) {
      it->second->release();
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

void CCTextureCache::removeAllTextures() {
  std::map<std::string, CCTexture2D*> textures;
  // Swapped out first, so the cache is already empty while textures are being deleted.
  textures.swap(m_textures);
  for (auto& entry : textures) entry.second->release();
}

}  // namespace cocos2d
