// An engine texture made from an image. Headless there is no GPU copy: the texture keeps the
// image's pixels (top row first), so what was drawn into it can be read back.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCImage;

enum CCTexture2DPixelFormat {
  // 8 bits per component, with alpha.
  kCCTexture2DPixelFormat_RGBA8888,
  // 8 bits per component, without alpha.
  kCCTexture2DPixelFormat_RGB888,
};

class CCTexture2D : public CCObject {
public:
  CCTexture2D() = default;

  // Takes the image's size and a copy of its pixels (RGBA8888 with alpha, RGB888 without).
  // False, and the texture unchanged, for a null or empty image.
  bool initWithImage(CCImage* image);

  unsigned int getPixelsWide() const { return m_uPixelsWide; }
  unsigned int getPixelsHigh() const { return m_uPixelsHigh; }
  // In points; the engine's content scale factor is 1, so points equal pixels.
  const CCSize& getContentSize() const { return m_tContentSize; }
  CCSize getContentSizeInPixels() const {
    return CCSize(static_cast<float>(m_uPixelsWide), static_cast<float>(m_uPixelsHigh));
  }
  CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }
  unsigned int getBitsPerPixel() const { return m_ePixelFormat == kCCTexture2DPixelFormat_RGB888 ? 24 : 32; }

  // The kept pixels, rows top first without padding; null before a successful init.
  const unsigned char* getPixels() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
  size_t getPixelDataLen() const { return m_pixels.size(); }

private:
  unsigned int m_uPixelsWide = 0;
  unsigned int m_uPixelsHigh = 0;
  CCSize m_tContentSize;
  CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_RGBA8888;
  std::vector<unsigned char> m_pixels;
};

}  // namespace cocos2d
