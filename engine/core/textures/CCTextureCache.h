// Textures by file, one per resolved path: names that the file utilities resolve to the same
// file ("a\b.png", "A/B.png" where the file is a/b.png) share one texture.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCImage;
class CCTexture2D;

class CCTextureCache : public CCObject {
public:
  static CCTextureCache* sharedTextureCache();
  static void purgeSharedTextureCache();

  // Called with the name asked for when a file to load does not exist (the program fetches
  // missing pictures through it); empty by default.
  typedef std::function<void(const std::string& path)> MissHandler;
  void setTextureMissHandler(MissHandler handler) { m_missHandler = std::move(handler); }

  // The texture of the file, loaded on first use; null when the file is missing or not an
  // image. A missing file is passed to the miss handler when `reportMissing` is set (the
  // one-argument form sets it); callers that fetch pictures themselves pass false.
  CCTexture2D* addImage(const char* path);
  CCTexture2D* addImage(const char* path, bool reportMissing);
  // A texture made from an image under a key of the caller's choosing (null key: not cached).
  CCTexture2D* addUIImage(CCImage* image, const char* key);
  // Null when nothing is cached under the key (resolved like a path).
  CCTexture2D* textureForKey(const char* key);

  // Reads the file again into the cached texture (or loads it when not cached yet).
  bool reloadTexture(const char* path);
  void removeTexture(CCTexture2D* texture);
  void removeTextureForKey(const char* key);
  // Drops the textures that only the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  unsigned int count() const { return static_cast<unsigned int>(m_textures.size()); }

private:
  CCTextureCache() = default;
  ~CCTextureCache() override;
  static std::string keyFor(const char* path);

  std::map<std::string, CCTexture2D*> m_textures;  // retained
  MissHandler m_missHandler;
};

}  // namespace cocos2d
