// Filtered sprites.
#include "engine/extension/filters/CCFilteredSpriteWithMulti.h"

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

void CCFilteredSpriteWithMulti::setFilters(CCArray* filters) {
  CCArray* kept = nullptr;
  if (filters) {
    kept = CCArray::create();
    for (CCObject* object : filters->data())
      if (dynamic_cast<CCFilter*>(object)) kept->addObject(object);
    kept->retain();
  }
  CC_SAFE_RELEASE(m_pFilters);
  m_pFilters = kept;
}

void CCFilteredSpriteWithMulti::setFilter(CCFilter* filter) {
  CCArray* one = CCArray::create();
  if (filter) one->addObject(filter);
  setFilters(one);
}

CCFilter* CCFilteredSpriteWithMulti::getFilter(unsigned int index) const {
  return m_pFilters ? static_cast<CCFilter*>(m_pFilters->objectAtIndex(index)) : nullptr;
}

CCTexture2D* CCFilteredSpriteWithMulti::getFilteredTexture() {
  refreshFiltered();
  return m_pFiltered;
}

void CCFilteredSpriteWithMulti::refreshFiltered() {
  std::vector<render::BlurPass> passes;
  std::vector<float> key;
  if (m_pFilters) {
    for (CCObject* object : m_pFilters->data()) {
      const bool horizontal = dynamic_cast<CCGaussianHBlurFilter*>(object) != nullptr;
      const bool vertical = dynamic_cast<CCGaussianVBlurFilter*>(object) != nullptr;
      if (!horizontal && !vertical) continue;
      const float sigma = static_cast<CCGaussianBlurFilter*>(object)->getParameter();
      passes.push_back(render::BlurPass{horizontal, sigma});
      key.push_back(horizontal ? 1.f : 2.f);
      key.push_back(sigma);
    }
  }
  CCTexture2D* source = m_pobTexture;
  if (!source || passes.empty() || !source->getPixels()) {
    CC_SAFE_RELEASE_NULL(m_pFiltered);
    m_uSourceId = 0;
    m_filterKey.clear();
    return;
  }
  if (m_pFiltered && source->getUniqueId() == m_uSourceId && source->getVersion() == m_uSourceVersion &&
      key == m_filterKey)
    return;
  const int w = static_cast<int>(source->getPixelsWide()), h = static_cast<int>(source->getPixelsHigh());
  const unsigned char* pixels = source->getPixels();
  // Pictures without alpha are widened to RGBA first.
  std::vector<unsigned char> rgba;
  if (source->getPixelFormat() == kCCTexture2DPixelFormat_RGB888) {
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    rgba.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
      rgba[i * 4] = pixels[i * 3];
      rgba[i * 4 + 1] = pixels[i * 3 + 1];
      rgba[i * 4 + 2] = pixels[i * 3 + 2];
      rgba[i * 4 + 3] = 255;
    }
    pixels = rgba.data();
  }
  std::vector<unsigned char> blurred = render::blurPicture(pixels, w, h, passes);
  CCImage image;
  CCTexture2D* filtered = new CCTexture2D();
  if (blurred.empty() || !image.initWithRawData(blurred.data(), blurred.size(), w, h, true) ||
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
  if (isVisible()) refreshFiltered();
  CCSprite::visit();
}

void CCFilteredSpriteWithMulti::draw() {
  if (!m_pFiltered) {
    CCSprite::draw();
    return;
  }
  // The filtered picture has the picture's size, so the sprite's rectangle reads it alike.
  CCTexture2D* source = m_pobTexture;
  m_pobTexture = m_pFiltered;
  CCSprite::draw();
  m_pobTexture = source;
}

}  // namespace extension
}  // namespace cocos2d
