// Fuzz target: downloaded pictures (head pictures, adverts, packages' images) are decoded from
// whatever bytes arrive. PNG and JPEG decoding must refuse damaged or oversized data cleanly;
// a decoded image has a size within the engine's limits and all its pixels.
#include <cstddef>

#include "FuzzTarget.h"
#include "engine/core/textures/CCImage.h"

LM_FUZZ_TARGET(image_decode) {
  if (size == 0 || size > (1u << 20)) return 0;
  cocos2d::CCImage image;
  // The signature decides the decoder; the format given is only a hint.
  if (!image.initWithImageData(const_cast<uint8_t*>(data), static_cast<int>(size))) return 0;
  const size_t width = image.getWidth();
  const size_t height = image.getHeight();
  if (width == 0 || height == 0) __builtin_trap();
  const size_t channels = image.hasAlpha() ? 4 : 3;
  if (image.getData() == nullptr || image.getDataLen() < width * height * channels) __builtin_trap();
  return 0;
}
