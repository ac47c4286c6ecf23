// Render targets.
#include "engine/core/textures/CCRenderTexture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/base/CCLog.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/render/CCRenderer.h"
#include "engine/core/textures/CCImage.h"

namespace cocos2d {

namespace {
// Keeps a block of RGBA pixels that a renderer may draw into and that can be copied out as an
// image or saved as PNG. Between begin and end the target holds on to the renderer current at
// begin, which receives the pixels at the start and writes them back at the end. Without a
// renderer the same calls work, and only clearing changes the pixels.
const int kMaxSide = 16384;

// Adding 0.5 rounds to nearest: 0.5 gives 128 and 1 gives 255. Clamping first keeps the cast in
// range.
unsigned char toByte(float v) { return static_cast<unsigned char>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

CCRenderTexture* CCRenderTexture::create(int width, int height) {
  CCRenderTexture* texture = new CCRenderTexture();
  if (!texture->initWithWidthAndHeight(width, height)) {
    delete texture;
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

bool CCRenderTexture::initWithWidthAndHeight(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    CCLog("CCRenderTexture: invalid size %d x %d", width, height);
    return false;
  }
  m_nWidth = width;
  m_nHeight = height;
  m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  setContentSize(CCSize(static_cast<float>(width), static_cast<float>(height)));
  return true;
}

void CCRenderTexture::begin() {
  // Calls do not nest: a second begin is ignored, and the first end closes the target.
  if (m_bRendering) return;
  m_bRendering = true;
  m_pRenderer = ccCurrentRenderer();
  if (m_pRenderer) m_pRenderer->beginTarget(m_nWidth, m_nHeight, m_pixels);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

void CCRenderTexture::end() {
  if (!m_bRendering) return;
  if (m_pRenderer) m_pRenderer->endTarget(&m_pixels);
  m_pRenderer = nullptr;
  m_bRendering = false;
}

void CCRenderTexture::clear(float r, float g, float b, float a) {
  const unsigned char pixel[4] = {toByte(r), toByte(g), toByte(b), toByte(a)};
  // The stored pixels are filled even while a renderer is drawing, so the colour is there with or
  // without one.
  for (size_t i = 0; i < m_pixels.size(); i += 4) std::memcpy(&m_pixels[i], pixel, 4);
  if (m_bRendering && m_pRenderer) m_pRenderer->clearTarget(ccColor4F{r, g, b, a});
}

CCImage* CCRenderTexture::newCCImage(bool flipImage) {
  if (m_pixels.empty()) return nullptr;
  const size_t stride = static_cast<size_t>(m_nWidth) * 4;
  std::vector<unsigned char> rows(m_pixels.size());
  for (int y = 0; y < m_nHeight; ++y) {
    // With a height of 3, image row 0 comes from target row 2 when flipping.
    int source = flipImage ? m_nHeight - 1 - y : y;
    std::memcpy(&rows[stride * y], &m_pixels[stride * source], stride);
  }
  CCImage* image = new CCImage();
  if (!image->initWithRawData(rows.data(), rows.size(), m_nWidth, m_nHeight, true)) {
    image->release();
    return nullptr;
  }
  return image;
}

bool CCRenderTexture::saveToFile(const char* name, tCCImageFormat format) {
  if (!name || format != kCCImageFormatPNG) {
    CCLog("CCRenderTexture::saveToFile: only PNG is written");
    return false;
  }
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  std::string path = CCFileUtils::normalizePath(name);
  // Only a relative name gets the writable folder in front.
  if (!files->isAbsolutePath(path)) path = files->getWritablePath() + path;
  CCImage* image = newCCImage(true);
  if (!image) return false;
  // False keeps the alpha channel, which saveToFile drops by default.
  bool ok = image->saveToFile(path.c_str(), false);
  image->release();
  return ok;
}

}  // namespace cocos2d
