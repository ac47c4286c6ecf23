// Decoded images and PNG writing.
#include "engine/core/textures/CCImage.h"

#include <png.h>
#include <strings.h>

#include <cstdio>

#include "engine/core/base/CCLog.h"

namespace cocos2d {

namespace {
const int kMaxImageSide = 16384;

// setjmp-based libpng error handling: everything the jump could skip lives in the caller.
bool writePng(FILE* file, const unsigned char* rows, int width, int height, int srcChannels, bool toRgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  bool keepAlpha = srcChannels == 4 && !toRgb;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               keepAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (srcChannels == 4 && !keepAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // strips the 4th byte
  const size_t stride = static_cast<size_t>(width) * srcChannels;
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rows + stride * y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

bool CCImage::initWithRawData(const unsigned char* data, size_t dataLen, int width, int height, bool hasAlpha) {
  if (!data || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * (hasAlpha ? 4 : 3);
  if (dataLen < needed) return false;
  m_data.assign(data, data + needed);
  m_nWidth = static_cast<unsigned short>(width);
  m_nHeight = static_cast<unsigned short>(height);
  m_bHasAlpha = hasAlpha;
  return true;
}

bool CCImage::saveToFile(const char* filePath, bool isToRGB) {
  if (!filePath || m_data.empty()) return false;
  std::string path = filePath;
  if (path.size() < 4 || strcasecmp(path.c_str() + path.size() - 4, ".png") != 0) {
    CCLog("CCImage::saveToFile: only PNG files are written (%s)", filePath);
    return false;
  }
  FILE* file = fopen(filePath, "wb");
  if (!file) {
    CCLog("CCImage::saveToFile: cannot open %s", filePath);
    return false;
  }
  bool ok = writePng(file, m_data.data(), m_nWidth, m_nHeight, m_bHasAlpha ? 4 : 3, isToRGB);
  if (fclose(file) != 0) ok = false;
  if (!ok) {
    CCLog("CCImage::saveToFile: writing %s failed", filePath);
    remove(filePath);
  }
  return ok;
}

}  // namespace cocos2d
