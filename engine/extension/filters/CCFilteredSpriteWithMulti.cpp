// Filtered sprites.
#include "engine/extension/filters/CCFilteredSpriteWithMulti.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/render/PictureBlur.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/extension/filters/CCFilter.h"

namespace cocos2d {
namespace extension {

CCFilteredSpriteWithMulti* CCFilteredSpriteWithMulti::create() {
  return ccCreateAutoreleased<CCFilteredSpriteWithMulti>([](CCFilteredSpriteWithMulti* s) { return s->init(); });
}

CCFilteredSpriteWithMulti* CCFilteredSpriteWithMulti::createWithTexture(CCTexture2D* texture) {
  return ccCreateAutoreleased<CCFilteredSpriteWithMulti>(
      [texture](CCFilteredSpriteWithMulti* s) { return s->initWithTexture(texture); });
}

CCFilteredSpriteWithMulti* CCFilteredSpriteWithMulti::create(const char* fileName) {
  return ccCreateAutoreleased<CCFilteredSpriteWithMulti>(
      [fileName](CCFilteredSpriteWithMulti* s) { return s->initWithFile(fileName); });
}

CCFilteredSpriteWithMulti* CCFilteredSpriteWithMulti::createWithSpriteFrame(CCSpriteFrame* frame) {
  return ccCreateAutoreleased<CCFilteredSpriteWithMulti>(
      [frame](CCFilteredSpriteWithMulti* s) { return s->initWithSpriteFrame(frame); });
}

CCFilteredSpriteWithMulti::~CCFilteredSpriteWithMulti() {
  CC_SAFE_RELEASE(m_pFilters);
  CC_SAFE_RELEASE(m_pFiltered);
}

// Copies the filters into an array of its own, in order, so later changes to the caller's array
// have no effect here. Nothing is filtered yet: refreshFiltered notices the change by comparing
// keys.
void CCFilteredSpriteWithMulti::setFilters(CCArray* filters) {
  CCArray* kept = nullptr;
  if (filters) {
    kept = CCArray::create();
    for (CCObject* object : filters->data())
      if (dynamic_cast<CCFilter*>(object)) kept->addObject(object);
    kept->retain();
  }
  // The old array is released only after the new one is filled, so the array from getFilters() can
  // be passed back in.
  CC_SAFE_RELEASE(m_pFilters);
  m_pFilters = kept;
}

void CCFilteredSpriteWithMulti::setFilter(CCFilter* filter) {
  // A null filter leaves an empty array rather than null. Both give no blur pass, so the sprite is
  // drawn plain.
  CCArray* one = CCArray::create();
  if (filter) one->addObject(filter);
  setFilters(one);
}

CCFilter* CCFilteredSpriteWithMulti::getFilter(unsigned int index) const {
  // The cast holds because setFilters lets only CCFilter objects into the array.
  return m_pFilters ? static_cast<CCFilter*>(m_pFilters->objectAtIndex(index)) : nullptr;
}

CCTexture2D* CCFilteredSpriteWithMulti::getFilteredTexture() {
  refreshFiltered();
  return m_pFiltered;
}

namespace {

// Where the sprite's frame lies in its texture, in whole pixels inside the texture (as stored:
// a rotated frame's region is turned).
struct Region {
  int x = 0, y = 0, w = 0, h = 0;
};

// Swaps the sides of a rotated frame and cuts the region to the texture. A rotated frame of 30 by
// 50 is stored 50 wide and 30 high; if it starts at x 100 in a texture 128 wide, w becomes 28. A
// region that starts at the far edge gets size 0, which refreshFiltered turns away.
Region frameRegion(const CCRect& rect, bool rotated, int textureWidth, int textureHeight) {
  const float storedW = rotated ? rect.size.height : rect.size.width;
  const float storedH = rotated ? rect.size.width : rect.size.height;
  Region r;
  r.x = std::min(std::max(static_cast<int>(std::lround(rect.origin.x)), 0), textureWidth);
  r.y = std::min(std::max(static_cast<int>(std::lround(rect.origin.y)), 0), textureHeight);
  r.w = std::min(static_cast<int>(std::lround(storedW)), textureWidth - r.x);
  r.h = std::min(static_cast<int>(std::lround(storedH)), textureHeight - r.y);
  return r;
}

// The region's pixels as RGBA rows, top first; pictures without alpha are widened.
std::vector<unsigned char> regionPixels(const CCTexture2D* source, const Region& r) {
  const bool rgb = source->getPixelFormat() == kCCTexture2DPixelFormat_RGB888;
  const size_t in = rgb ? 3 : 4;
  const size_t width = source->getPixelsWide();
  const unsigned char* pixels = source->getPixels();
  std::vector<unsigned char> out(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
  unsigned char* o = out.data();
  for (int y = 0; y < r.h; ++y) {
    // Start of the region's row in the tightly packed source. In a texture 100 wide with four
    // bytes a pixel, a region at x 10, y 2 starts at byte (2 * 100 + 10) * 4 = 840.
    const unsigned char* row = pixels + ((static_cast<size_t>(r.y + y) * width) + static_cast<size_t>(r.x)) * in;
    for (int x = 0; x < r.w; ++x, o += 4, row += in) {
      o[0] = row[0];
      o[1] = row[1];
      o[2] = row[2];
      o[3] = rgb ? 255 : row[3];
    }
  }
  return out;
}

}  // namespace

// Remakes the filtered picture only if something it depends on has changed. It gathers the blur
// passes and a key that describes them, drops the picture if there is nothing to filter, keeps it
// if source and key match, and otherwise blurs a copy of the frame's pixels.
void CCFilteredSpriteWithMulti::refreshFiltered() {
  CCTexture2D* source = m_pobTexture;
  const int tw = source ? static_cast<int>(source->getPixelsWide()) : 0;
  const int th = source ? static_cast<int>(source->getPixelsHigh()) : 0;
  // A frame of a sheet is blurred on its own, so its neighbours in the sheet do not bleed into
  // it; the whole texture is the frame of a sprite made from a picture.
  const Region region = frameRegion(m_obRect, m_bRectRotated, tw, th);
  std::vector<render::BlurPass> passes;
  // The region and rotation, then two numbers for each blur. An unrotated 30 by 50 frame at the
  // origin, blurred by 2 across and then 3 down, gives 0, 0, 30, 50, 0, 1, 2, 2, 3. The order of
  // the filters therefore counts as well.
  std::vector<float> key = {static_cast<float>(region.x), static_cast<float>(region.y), static_cast<float>(region.w),
                            static_cast<float>(region.h), m_bRectRotated ? 1.f : 0.f};
  if (m_pFilters) {
    for (CCObject* object : m_pFilters->data()) {
      const bool horizontal = dynamic_cast<CCGaussianHBlurFilter*>(object) != nullptr;
      const bool vertical = dynamic_cast<CCGaussianVBlurFilter*>(object) != nullptr;
      // Other filters add neither a pass nor a key entry, so changing them does not remake the
      // picture.
      if (!horizontal && !vertical) continue;
      const float sigma = static_cast<CCGaussianBlurFilter*>(object)->getParameter();
      // A rotated frame lies turned in its sheet: the sprite's rows are the region's columns.
      passes.push_back(render::BlurPass{horizontal != m_bRectRotated, sigma});
      key.push_back(horizontal ? 1.f : 2.f);
      key.push_back(sigma);
    }
  }
  if (!source || passes.empty() || !source->getPixels() || region.w <= 0 || region.h <= 0) {
    CC_SAFE_RELEASE_NULL(m_pFiltered);
    m_uSourceId = 0;
    m_filterKey.clear();
    return;
  }
  // The id is compared rather than the pointer, since a new texture may take a freed one's
  // address. The version tells of changes within the same texture.
  if (m_pFiltered && source->getUniqueId() == m_uSourceId && source->getVersion() == m_uSourceVersion &&
      key == m_filterKey)
    return;
  const std::vector<unsigned char> pixels = regionPixels(source, region);
  std::vector<unsigned char> blurred = render::blurPicture(pixels.data(), region.w, region.h, passes);
  CCImage image;
  CCTexture2D* filtered = new CCTexture2D();
  // After a failure the stored id, version and key stay as they were, but the null picture makes
  // the next refresh try again.
  if (blurred.empty() || !image.initWithRawData(blurred.data(), blurred.size(), region.w, region.h, true) ||
      !filtered->initWithImageTakingData(&image)) {
    filtered->release();
    CC_SAFE_RELEASE_NULL(m_pFiltered);
    return;
  }
  CC_SAFE_RELEASE(m_pFiltered);
  m_pFiltered = filtered;
  m_uSourceId = source->getUniqueId();
  m_uSourceVersion = source->getVersion();
  m_filterKey = key;
  ++m_uFilterRuns;
}

void CCFilteredSpriteWithMulti::visit() {
  // Must come before the base visit, because draw() uses m_pFiltered as it finds it. A hidden
  // sprite is not filtered until it shows again.
  if (isVisible()) refreshFiltered();
  CCSprite::visit();
}

void CCFilteredSpriteWithMulti::draw() {
  if (!m_pFiltered) {
    CCSprite::draw();
    return;
  }
  // The filtered picture is the frame alone: the sprite's rectangle moves to its corner.
  CCTexture2D* source = m_pobTexture;
  // Texture and origin are swapped for the one base draw only. Size and rotation stay, as the
  // filtered picture is stored turned like the region. Both must be put back: refreshFiltered
  // reads them as the source, and would otherwise blur its own result.
  const CCRect rect = m_obRect;
  m_pobTexture = m_pFiltered;
  m_obRect.origin = CCPointZero;
  CCSprite::draw();
  m_obRect = rect;
  m_pobTexture = source;
}

}  // namespace extension
}  // namespace cocos2d
