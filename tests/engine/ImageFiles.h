// Small picture files for the engine tests: PNG through the engine's own writer, JPEG
// through libjpeg, each filled with a pattern the test can check.
#pragma once

#include <jpeglib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/textures/CCImage.h"
#include "support/TempDir.h"

namespace enginetest {

// Pixel (x, y) of the test pattern, RGBA.
inline void patternPixel(int x, int y, unsigned char* out) {
  out[0] = static_cast<unsigned char>(x * 40);
  out[1] = static_cast<unsigned char>(y * 60);
  out[2] = static_cast<unsigned char>(200);
  out[3] = static_cast<unsigned char>(255 - x * 10);
}

// A w x h RGBA PNG of the pattern at `relative` under the folder (parent folders made);
// false when it could not be written.
inline bool writePatternPng(const lmtest::TempDir& dir, const std::string& relative, int w, int h) {
  const std::string path = dir.write(relative, "");
  std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) patternPixel(x, y, &pixels[static_cast<size_t>((y * w + x) * 4)]);
  cocos2d::CCImage image;
  return image.initWithRawData(pixels.data(), pixels.size(), w, h, true) && image.saveToFile(path.c_str(), false);
}

// A w x h JPEG of one colour at the best quality.
inline bool writeSolidJpeg(const lmtest::TempDir& dir, const std::string& relative, int w, int h, unsigned char r,
                           unsigned char g, unsigned char b) {
  const std::string path = dir.write(relative, "");
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w * 3));
  for (int x = 0; x < w; ++x) {
    row[static_cast<size_t>(x * 3)] = r;
    row[static_cast<size_t>(x * 3 + 1)] = g;
    row[static_cast<size_t>(x * 3 + 2)] = b;
  }
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return fclose(file) == 0;
}

}  // namespace enginetest
