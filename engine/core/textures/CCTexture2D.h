// An engine texture made from an image. Headless there is no GPU copy: the texture keeps the
// image's pixels (top row first), so what was drawn into it can be read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
  CCTexture2D();
  ~CCTexture2D() override;

  // Takes the image's size and a copy of its pixels (RGBA8888 with alpha, RGB888 without).
  // False, and the texture unchanged, for a null or empty image.
  bool initWithImage(CCImage* image);
  // The same for an image about to be dropped: its pixels are moved into the texture, not
  // copied (the image is left empty; on failure it is unchanged). Pixels the image shares
  // (CCImage::SharedPixels) are shared by the texture in turn until it edits them.
  bool initWithImageTakingData(CCImage* image);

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
  const unsigned char* getPixels() const;
  size_t getPixelDataLen() const { return m_shared ? m_shared->size() : m_pixels.size(); }

  // For a window's renderer, which keeps a GPU copy per texture: a number no other texture of
  // the process has, and a version that every change of the pixels raises.
  uint64_t getUniqueId() const { return m_uUniqueId; }
  unsigned int getVersion() const { return m_uVersion; }
  // The pixels for writing in place (a glyph atlas); raises the version. Null when empty.
  unsigned char* editPixels();
  // Called with the unique id of every texture as it is deleted (the renderer frees its copy
  // later, on its own thread). One hook; null removes it.
  static void setDeleteHook(void (*hook)(uint64_t uniqueId));

private:
  // The pixel count in bytes of a usable image, or 0 (logged).
  static size_t imageBytes(const CCImage* image);
  void adoptSize(const CCImage* image);

  unsigned int m_uPixelsWide = 0;
  unsigned int m_uPixelsHigh = 0;
  CCSize m_tContentSize;
  CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_RGBA8888;
  // The pixels: the texture's own, or shared ones while m_shared is set (m_pixels empty).
  std::vector<unsigned char> m_pixels;
  std::shared_ptr<const std::vector<unsigned char>> m_shared;
  uint64_t m_uUniqueId = 0;
  unsigned int m_uVersion = 0;
};

}  // namespace cocos2d
