// A render target of a fixed pixel size. Headless nothing is rasterised: the image is the
// clear colour (transparent black unless cleared otherwise), of exactly the requested size.
// With a window's renderer, what is drawn between begin and end becomes the pixels.
#pragma once

#include <vector>

#include "engine/core/base/ccTypes.h"
#include "engine/core/tree/CCNode.h"

namespace cocos2d {

class CCImage;
class CCRenderer;

enum tCCImageFormat {
  kCCImageFormatJPEG = 0,
  kCCImageFormatPNG = 1,
};

class CCRenderTexture : public CCNode {
public:
  // Null when a side is not positive or above 16384 pixels.
  static CCRenderTexture* create(int width, int height);

  bool initWithWidthAndHeight(int width, int height);

  int getPixelWidth() const { return m_nWidth; }
  int getPixelHeight() const { return m_nHeight; }

  // Drawing between begin and end goes into this target.
  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void end();
  bool isRendering() const { return m_bRendering; }
  // Fills the target with the colour.
  void clear(float r, float g, float b, float a);

  // A new image of the target's pixels (the caller releases it); `flipImage` turns the
  // bottom-up target rows into the image's top-down order.
  CCImage* newCCImage(bool flipImage = true);
  // Saves the pixels as PNG; a relative name is taken in the writable folder. JPEG is not
  // written (false).
  bool saveToFile(const char* name, tCCImageFormat format = kCCImageFormatPNG);

private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  bool m_bRendering = false;
  CCRenderer* m_pRenderer = nullptr;    // the one drawing between begin and end, if any
  std::vector<unsigned char> m_pixels;  // RGBA, bottom row first
};

}  // namespace cocos2d
