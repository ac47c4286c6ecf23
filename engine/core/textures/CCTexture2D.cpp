// Engine textures.
#include "engine/core/textures/CCTexture2D.h"

#include <atomic>

#include "engine/core/base/CCLog.h"
#include "engine/core/textures/CCImage.h"

namespace cocos2d {

namespace {
// Holds an image's pixels either in the texture's own buffer or in a shared read-only one. Both
// init methods check the image with imageBytes before changing anything, then take its size and
// pixels. A renderer can pair the unique id with the version to tell when its copy is stale, and
// the delete hook reports the id when the texture goes.
std::atomic<uint64_t> g_nextTextureId{1};
std::atomic<void (*)(uint64_t)> g_deleteHook{nullptr};
}  // namespace

CCTexture2D::CCTexture2D() : m_uUniqueId(g_nextTextureId++) {}

CCTexture2D::~CCTexture2D() {
  // One load serves both the test and the call, so clearing the hook meanwhile cannot lead to a
  // null call.
  if (auto hook = g_deleteHook.load()) hook(m_uUniqueId);
}

void CCTexture2D::setDeleteHook(void (*hook)(uint64_t)) { g_deleteHook = hook; }

const unsigned char* CCTexture2D::getPixels() const {
  if (m_shared) return m_shared->empty() ? nullptr : m_shared->data();
  return m_pixels.empty() ? nullptr : m_pixels.data();
}

unsigned char* CCTexture2D::editPixels() {
  if (m_shared) {
    // Copied on the first edit, so other holders of the shared buffer keep their pixels unchanged.
    m_pixels = *m_shared;
    m_shared.reset();
  }
  if (m_pixels.empty()) return nullptr;
  ++m_uVersion;
  return m_pixels.data();
}

size_t CCTexture2D::imageBytes(const CCImage* image) {
  if (!image || !image->getData() || image->getWidth() == 0 || image->getHeight() == 0) {
    CCLog("CCTexture2D::initWithImage: no image data");
    return 0;
  }
  // Widened before multiplying, so the product is not limited to unsigned int. A 2 x 3 image
  // without alpha needs 18 bytes.
  const size_t bytes = static_cast<size_t>(image->getWidth()) * image->getHeight() * (image->hasAlpha() ? 4 : 3);
  // The image promises this much; a shorter buffer is never read past its end.
  if (image->getDataLen() < bytes) {
    CCLog("CCTexture2D::initWithImage: image data shorter than %u x %u", static_cast<unsigned>(image->getWidth()),
          static_cast<unsigned>(image->getHeight()));
    return 0;
  }
  return bytes;
}

void CCTexture2D::adoptSize(const CCImage* image) {
  const unsigned int wide = image->getWidth();
  const unsigned int high = image->getHeight();
  m_uPixelsWide = wide;
  m_uPixelsHigh = high;
  m_ePixelFormat = image->hasAlpha() ? kCCTexture2DPixelFormat_RGBA8888 : kCCTexture2DPixelFormat_RGB888;
  m_tContentSize = CCSize(static_cast<float>(wide), static_cast<float>(high));
  ++m_uVersion;
}

bool CCTexture2D::initWithImage(CCImage* image) {
  const size_t bytes = imageBytes(image);
  if (bytes == 0) return false;
  const unsigned char* pixels = static_cast<const CCImage*>(image)->getData();
  m_pixels.assign(pixels, pixels + bytes);
  m_shared.reset();
  adoptSize(image);
  return true;
}

bool CCTexture2D::initWithImageTakingData(CCImage* image) {
  const size_t bytes = imageBytes(image);
  if (bytes == 0) return false;
  // Must come before the pixels are taken, which empties the image.
  adoptSize(image);
  // A shared buffer is read-only and cannot be trimmed, so it is adopted only at the exact length.
  if (image->isDataShared() && image->getDataLen() == bytes) {
    m_shared = image->takeSharedData();
    m_pixels = std::vector<unsigned char>();
    return true;
  }
  m_shared.reset();
  m_pixels = image->takeData();
  // This can only shorten the buffer, as imageBytes refused anything smaller.
  m_pixels.resize(bytes);
  return true;
}

}  // namespace cocos2d
