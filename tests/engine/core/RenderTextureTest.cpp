// Render textures: size, image and the PNG file they save.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>

#include "support/EngineFixture.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCRenderTexture.h"
#include "support/TempDir.h"

using namespace cocos2d;

namespace {

// ok turns true only after the whole file has been read, so callers check it before the other
// fields.
struct PngInfo {
  bool ok = false;
  unsigned int width = 0;
  unsigned int height = 0;
  int colorType = -1;
  // The bytes of the top left pixel: four with alpha, three without.
  std::vector<unsigned char> firstPixel;
};

// Reads a PNG back with libpng itself.
PngInfo readPng(const std::string& path) {
  PngInfo info;
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return info;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop pinfo = png_create_info_struct(png);
  // libpng reports a failed read by jumping back to this point, so it is set up before the first
  // read call. This branch closes both the reader and the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &pinfo, nullptr);
    fclose(file);
    // A fresh value is returned instead of info, which may already hold sizes from a file that
    // broke off later.
    return PngInfo();
  }
  png_init_io(png, file);
  png_read_info(png, pinfo);
  info.width = png_get_image_width(png, pinfo);
  info.height = png_get_image_height(png, pinfo);
  info.colorType = png_get_color_type(png, pinfo);
  size_t rowBytes = png_get_rowbytes(png, pinfo);
  std::vector<unsigned char> row(rowBytes);
  for (unsigned int y = 0; y < info.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    // The pixel length is 4 for RGBA and 3 otherwise, which suits the two kinds of file the tests
    // save with 8 bits a channel.
    if (y == 0) info.firstPixel.assign(row.begin(), row.begin() + (info.colorType == PNG_COLOR_TYPE_RGBA ? 4 : 3));
  }
  // Reading on to the end chunk means a file cut off after its pixels is not reported as ok.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &pinfo, nullptr);
  fclose(file);
  info.ok = true;
  return info;
}

class RenderTextureTest : public enginetest::EngineFixture {
protected:
  lmtest::TempDir m_dir;
};

TEST_F(RenderTextureTest, ImageAndSavedPngHaveTheRequestedSize) {
  struct Case {
    int width, height;
  };
  // An odd size, the smallest one and a larger one. Odd widths would show up row padding or
  // rounding to a power of two.
  const Case kCases[] = {{37, 21}, {1, 1}, {240, 135}};
  // The target is given a bare file name to save under, and it goes to the writable path. Pointing
  // that at the temporary folder is what lets m_dir find the file again.
  CCFileUtils::sharedFileUtils()->setWritablePath(m_dir.path());
  for (const auto& c : kCases) {
    CCRenderTexture* target = CCRenderTexture::create(c.width, c.height);
    ASSERT_NE(target, nullptr);
    target->begin();
    target->visit();
    target->end();
    CCImage* image = target->newCCImage(true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), c.width);
    EXPECT_EQ(image->getHeight(), c.height);
    // Four bytes a pixel and no padding: 37 x 21 x 4 is 3108.
    EXPECT_EQ(image->getDataLen(), static_cast<size_t>(c.width * c.height * 4));
    EXPECT_EQ(image->getData()[3], 0);  // blank: transparent
    image->release();
    std::string name = "shot_" + std::to_string(c.width) + ".png";
    ASSERT_TRUE(target->saveToFile(name.c_str()));
    PngInfo png = readPng(m_dir.file(name));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, static_cast<unsigned int>(c.width));
    EXPECT_EQ(png.height, static_cast<unsigned int>(c.height));
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGBA);
  }
}

TEST_F(RenderTextureTest, ClearColourAndRgbSave) {
  CCRenderTexture* target = CCRenderTexture::create(4, 3);
  target->beginWithClear(1.f, 0.5f, 0.f, 1.f);
  target->end();
  CCImage* image = target->newCCImage();
  ASSERT_NE(image, nullptr);
  std::string path = m_dir.file("rgb.png");
  // The second argument asks for RGB, so alpha is dropped although the image has it.
  ASSERT_TRUE(image->saveToFile(path.c_str(), true));
  PngInfo png = readPng(path);
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB);
  // The first channel is full, the third is zero, and 0.5 of 255 is 127.5, which is stored as 128.
  EXPECT_EQ(png.firstPixel, (std::vector<unsigned char>{255, 128, 0}));
  // A JPEG name writes JPEG; an unknown extension writes nothing.
  EXPECT_TRUE(image->saveToFile(m_dir.file("x.jpg").c_str()));
  // These two bytes are the start marker of each JPEG file.
  EXPECT_EQ(m_dir.read("x.jpg").substr(0, 2), "\xFF\xD8");
  EXPECT_FALSE(image->saveToFile(m_dir.file("x.gif").c_str()));
  // Saving does not create folders, so a path into one that does not exist fails.
  EXPECT_FALSE(image->saveToFile(m_dir.file("no/such/dir/x.png").c_str()));
  image->release();
}

TEST_F(RenderTextureTest, InvalidSizesAreRefused) {
  // Each pair has a single bad side, zero, negative or too large, so each limit is tested on its
  // own.
  const int kSizes[][2] = {{0, 10}, {10, -1}, {20000, 10}};
  for (const auto& s : kSizes) EXPECT_EQ(CCRenderTexture::create(s[0], s[1]), nullptr);
  CCImage image;
  unsigned char pixels[12] = {};
  EXPECT_FALSE(image.initWithRawData(pixels, sizeof(pixels), 2, 2, true));  // needs 16 bytes
  // 2 x 2 pixels at 3 bytes are exactly the 12 given; with alpha the same size needs 16.
  EXPECT_TRUE(image.initWithRawData(pixels, sizeof(pixels), 2, 2, false));
}

}  // namespace
