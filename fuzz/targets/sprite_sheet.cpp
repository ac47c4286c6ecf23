// The sprite-sheet reader takes any bytes: property-list parsing and frame reading of every
// sheet format must fail cleanly, never crash or read out of bounds.
#include <string>

#include "FuzzTarget.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/PropertyList.h"

LM_FUZZ_TARGET(sprite_sheet) {
  using namespace cocos2d;
  const std::string text(reinterpret_cast<const char*>(data), size);
  plist::Value root;
  if (plist::parse(text.data(), text.size(), &root)) {
    // The geometry readers take whatever strings the sheet holds.
    for (const auto& entry : root.dict) {
      plist::rectFromString(entry.second.text);
      plist::pointFromString(entry.second.text);
    }
  }
  unsigned char pixel[4] = {1, 2, 3, 4};
  CCImage image;
  image.initWithRawData(pixel, sizeof pixel, 1, 1, true);
  CCTexture2D* texture = new CCTexture2D();
  texture->initWithImage(&image);
  CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithData(text, "fuzz.plist", texture);
  texture->release();
  CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  CCPoolManager::sharedPoolManager()->pop();
  return 0;
}
