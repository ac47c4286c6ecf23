// Decoding pictures: PNG and JPEG sizes and pixels, clean failures for broken files, a saved
// PNG read back, and the file reader that a test program installs to keep decoded pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/DecodedPictureMemo.h"
#include "support/EngineFixture.h"
#include "engine/ImageFiles.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCImage.h"
#include "support/TempDir.h"

using namespace cocos2d;

namespace {

// Checks that pictures decode to the expected size, channels and bytes, that bad input leaves an
// image empty, and that saved files can be opened again. Pictures are written into a temporary
// folder or held as bytes in memory, then loaded through CCImage. Loading by file name goes
// through a replaceable reader, which the last tests swap for a recording one and for a memo that
// keeps decoded pictures. That reader is shared by all images, so it must be taken out again
// before other tests run.
class ImageTest : public enginetest::ResourceFixture {};

TEST_F(ImageTest, PngKeepsSizeAlphaAndPixels) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "p.png", 5, 3));
  CCImage image;
  ASSERT_TRUE(image.initWithImageFile("p.png"));
  EXPECT_EQ(image.getWidth(), 5);
  EXPECT_EQ(image.getHeight(), 3);
  EXPECT_TRUE(image.hasAlpha());
  // Four bytes a pixel with no padding between rows: 5 * 3 * 4 is 60.
  ASSERT_EQ(image.getDataLen(), 5u * 3 * 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      unsigned char want[4];
      enginetest::patternPixel(x, y, want);
      // The row comes first in the offset: pixel (2, 1) starts at byte (1 * 5 + 2) * 4 = 28.
      for (int c = 0; c < 4; ++c) EXPECT_EQ(image.getData()[(y * 5 + x) * 4 + c], want[c]) << x << "," << y << "," << c;
    }
}

TEST_F(ImageTest, GreyAndPalettePngsComeOutAsRgbOrRgba) {
  // Two-pixel PNGs: signature, IHDR (2 x 1, depth, colour type), PLTE and tRNS for the
  // palette one, one zlib-compressed IDAT row, IEND; CRCs as the format wants them.
  static const unsigned char kGrey8[] =  // 8-bit grey: 0, 200
      "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x02\x00\x00\x00\x01\x08\x00\x00\x00\x00\xd1\x49\x20"
      "\x56\x00\x00\x00\x0bIDAT\x78\x9c\x63\x60\x38\x01\x00\x00\xcb\x00\xc9\x69\xc8\xc3\x6c\x00\x00\x00\x00"
      "IEND\xae\x42\x60\x82";
  static const unsigned char kGrey4[] =  // 4-bit grey: 0, 15
      "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x02\x00\x00\x00\x01\x04\x00\x00\x00\x00\x14\xb9\xcd"
      "\x57\x00\x00\x00\x0aIDAT\x78\x9c\x63\xe0\x07\x00\x00\x11\x00\x10\xa9\x6c\x43\xe0\x00\x00\x00\x00IEND"
      "\xae\x42\x60\x82";
  static const unsigned char kPalette[] =  // colours (10,20,30) alpha 128 and (40,50,60) opaque; pixels 1, 0
      "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x02\x00\x00\x00\x01\x08\x03\x00\x00\x00\xc3\xfc\x8f"
      "\xb8\x00\x00\x00\x06PLTE\x0a\x14\x1e\x28\x32\x3c\xd5\x1b\xb4\xe9\x00\x00\x00\x02tRNS\x80\xff\x60\x12"
      "\xba\xfe\x00\x00\x00\x0bIDAT\x78\x9c\x63\x60\x64\x00\x00\x00\x05\x00\x02\xd1\x66\x33\x78\x00\x00\x00"
      "\x00IEND\xae\x42\x60\x82";
  struct Case {
    const char* what;
    const unsigned char* bytes;
    int size;
    bool alpha;
    std::vector<int> pixels;
  };
  // Grey is spread over three equal channels, and 4-bit grey is stretched to the full range, so 15
  // becomes 255. The palette row holds pixels 1 and 0, so the second colour comes out first; its
  // transparency adds a fourth channel. Each size leaves out the zero byte that closes a string
  // literal.
  const Case kCases[] = {
      {"8-bit grey", kGrey8, sizeof kGrey8 - 1, false, {0, 0, 0, 200, 200, 200}},
      {"4-bit grey", kGrey4, sizeof kGrey4 - 1, false, {0, 0, 0, 255, 255, 255}},
      {"palette with transparency", kPalette, sizeof kPalette - 1, true, {40, 50, 60, 255, 10, 20, 30, 128}},
  };
  for (const auto& c : kCases) {
    CCImage image;
    // The loader takes a pointer to non-const bytes, hence the cast.
    ASSERT_TRUE(image.initWithImageData(const_cast<unsigned char*>(c.bytes), c.size, CCImage::kFmtPng)) << c.what;
    EXPECT_EQ(image.getWidth(), 2) << c.what;
    EXPECT_EQ(image.getHeight(), 1) << c.what;
    EXPECT_EQ(image.hasAlpha(), c.alpha) << c.what;
    // A fatal check, because the loop below reads as many bytes as are expected.
    ASSERT_EQ(image.getDataLen(), c.pixels.size()) << c.what;
    for (size_t i = 0; i < c.pixels.size(); ++i) EXPECT_EQ(image.getData()[i], c.pixels[i]) << c.what << " byte " << i;
  }
}

TEST_F(ImageTest, JpegHasItsSizeAndColour) {
  ASSERT_TRUE(enginetest::writeSolidJpeg(m_dir, "j.jpg", 16, 8, 200, 40, 90));
  CCImage image;
  ASSERT_TRUE(image.initWithImageFile("j.jpg", CCImage::kFmtJpg));
  EXPECT_EQ(image.getWidth(), 16);
  EXPECT_EQ(image.getHeight(), 8);
  EXPECT_FALSE(image.hasAlpha());
  ASSERT_EQ(image.getDataLen(), 16u * 8 * 3);
  // A pixel in row 3, column 7, at three bytes a pixel: (3 * 16 + 7) * 3 is 165.
  const unsigned char* p = image.getData() + (3 * 16 + 7) * 3;
  // JPEG does not keep exact values, so a few steps of difference are allowed.
  EXPECT_NEAR(p[0], 200, 3);
  EXPECT_NEAR(p[1], 40, 3);
  EXPECT_NEAR(p[2], 90, 3);
}

TEST_F(ImageTest, BrokenOrMissingFilesFailCleanly) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "whole.png", 20, 20));
  ASSERT_TRUE(enginetest::writeSolidJpeg(m_dir, "whole.jpg", 20, 20, 1, 2, 3));
  const std::string png = m_dir.read("whole.png");
  const std::string jpg = m_dir.read("whole.jpg");
  // Half the file keeps a good start, so the failure comes only after decoding has begun. The next
  // one has just the eight bytes of the PNG signature.
  m_dir.write("truncated.png", png.substr(0, png.size() / 2));
  m_dir.write("header-only.png", png.substr(0, 8));
  m_dir.write("text.png", "this is not a picture\n");
  m_dir.write("empty.png", "");
  m_dir.write("truncated.jpg", jpg.substr(0, jpg.size() / 3));
  for (const char* name :
       {"truncated.png", "header-only.png", "text.png", "empty.png", "truncated.jpg", "missing.png"}) {
    // A new image for each name, so that null data and zero width come from the failed load
    // itself.
    CCImage image;
    EXPECT_FALSE(image.initWithImageFile(name)) << name;
    EXPECT_EQ(image.getData(), nullptr) << name;
    EXPECT_EQ(image.getWidth(), 0) << name;
  }
}

TEST_F(ImageTest, SavedPngReopensWithTheSameSizeAndPixels) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "a.png", 7, 4));
  CCImage first;
  ASSERT_TRUE(first.initWithImageFile("a.png"));
  // False keeps the alpha channel; the later save with true drops it.
  ASSERT_TRUE(first.saveToFile(m_dir.file("b.png").c_str(), false));
  CCImage second;
  ASSERT_TRUE(second.initWithImageFile("b.png"));
  EXPECT_EQ(second.getWidth(), 7);
  EXPECT_EQ(second.getHeight(), 4);
  ASSERT_EQ(second.getDataLen(), first.getDataLen());
  // PNG loses nothing, so the bytes must match exactly, without the tolerance that JPEG needs.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.getData()), second.getDataLen()),
            std::string(reinterpret_cast<const char*>(first.getData()), first.getDataLen()));
  // Saved without alpha, it reopens as RGB.
  ASSERT_TRUE(first.saveToFile(m_dir.file("c.png").c_str(), true));
  CCImage rgb;
  ASSERT_TRUE(rgb.initWithImageFile("c.png"));
  EXPECT_FALSE(rgb.hasAlpha());
}

TEST_F(ImageTest, TheExtensionChoosesJpegOrPngAndOtherNamesAreRefused) {
  // A flat colour survives JPEG's loss within a few steps.
  std::vector<unsigned char> pixels(16 * 8 * 4);
  // Four bytes a pixel, the last one alpha at 255.
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = 200;
    pixels[i + 1] = 40;
    pixels[i + 2] = 90;
    pixels[i + 3] = 255;
  }
  CCImage image;
  ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), 16, 8, true));
  struct Case {
    const char* name;
    bool written;
    const char* head;  // the file's first bytes
  };
  // Letter case in the extension does not matter, and only the last extension counts: f.jpg.txt is
  // refused although it contains .jpg.
  const Case cases[] = {
      {"a.jpg", true, "\xFF\xD8\xFF"},
      {"b.JPEG", true, "\xFF\xD8\xFF"},
      {"c.Png", true, "\x89PNG"},
      {"d.bmp", false, ""},
      {"e", false, ""},
      {"f.jpg.txt", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(image.saveToFile(m_dir.file(c.name).c_str(), false), c.written) << c.name;
    const std::string bytes = m_dir.read(c.name);
    // For a refused name the expected head is empty, so this comparison would pass whatever was
    // written; the check below covers that case.
    EXPECT_EQ(bytes.substr(0, std::strlen(c.head)), c.head) << c.name;
    if (!c.written) {
      EXPECT_TRUE(bytes.empty()) << c.name;
    }
  }
  CCImage back;
  ASSERT_TRUE(back.initWithImageFile("a.jpg"));
  EXPECT_EQ(back.getWidth(), 16);
  EXPECT_EQ(back.getHeight(), 8);
  // JPEG has no alpha channel, so the saved image comes back with three bytes a pixel and the
  // first three bytes are its first pixel.
  EXPECT_FALSE(back.hasAlpha());
  EXPECT_NEAR(back.getData()[0], 200, 4);
  EXPECT_NEAR(back.getData()[1], 40, 4);
  EXPECT_NEAR(back.getData()[2], 90, 4);
  // An unwritable place leaves no file.
  EXPECT_FALSE(image.saveToFile(m_dir.file("missing/x.jpg").c_str(), false));
}

TEST_F(ImageTest, RawDataAndBytesInMemory) {
  // Exactly the 16 bytes that 2 x 2 pixels of four bytes need.
  unsigned char pixels[2 * 2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  CCImage raw;
  ASSERT_TRUE(raw.initWithImageData(pixels, sizeof pixels, CCImage::kFmtRawData, 2, 2, 8));
  EXPECT_EQ(raw.getWidth(), 2);
  EXPECT_EQ(raw.getData()[15], 16);
  CCImage tooShort;
  // Eight bytes cannot fill 2 x 2 pixels, so the load is refused instead of reading past the data.
  EXPECT_FALSE(tooShort.initWithImageData(pixels, 8, CCImage::kFmtRawData, 2, 2, 8));
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "m.png", 3, 3));
  std::string bytes = m_dir.read("m.png");
  CCImage fromMemory;
  // The signature decides, whatever format is named.
  ASSERT_TRUE(fromMemory.initWithImageData(&bytes[0], static_cast<int>(bytes.size()), CCImage::kFmtJpg));
  EXPECT_EQ(fromMemory.getWidth(), 3);
}

// Every initWithImageFile goes through the installed reader, which may call the default.
TEST_F(ImageTest, AnInstalledFileReaderAnswersForEveryFileUntilRemoved) {
  // Static, so the reader below can use it without capturing it. It outlives the test, which is
  // why it is cleared first.
  static std::vector<std::string> asked;
  asked.clear();
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "p.png", 2, 2));
  CCImage::setFileReader([](CCImage* image, const char* path, CCImage::EImageFormat type) {
    asked.push_back(std::string(path) + " " + std::to_string(type));
    // The reader's answer becomes the result of the load. It calls readImageFile for the normal
    // decoding; initWithImageFile would lead straight back to this reader.
    return std::string(path) == "p.png" && image->readImageFile(path, type);
  });
  CCImage read, refused;
  EXPECT_TRUE(read.initWithImageFile("p.png", CCImage::kFmtJpg));
  EXPECT_EQ(read.getWidth(), 2);
  EXPECT_FALSE(refused.initWithImageFile("other.png"));
  // Puts the default reading back, for the check below and for the tests that follow.
  CCImage::setFileReader(nullptr);
  CCImage after;
  EXPECT_TRUE(after.initWithImageFile("p.png"));
  // Two entries only: the load after the removal was not reported. The numbers are the format
  // passed in, 0 for the JPEG named explicitly and 1 for the default.
  EXPECT_EQ(asked, (std::vector<std::string>{"p.png 0", "other.png 1"}));
}

TEST_F(ImageTest, TheMemoDecodesAShippedFileOnceAndEveryImageReadsItsPixelsUntilItWrites) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "shipped/a.png", 5, 3));
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "elsewhere/b.png", 4, 4));
  m_dir.write("shipped/broken.png", "not a picture");
  // The count is shared by the whole program and may already include pictures from elsewhere, so
  // the checks compare with this value and not with zero.
  const size_t before = lmtest::DecodedPictureMemo::kept();
  CCImage plain;
  // Decoded before any memo of this test exists, to give the pixels that later loads are compared
  // with.
  ASSERT_TRUE(plain.initWithImageFile("shipped/a.png"));
  const std::string pixels(reinterpret_cast<const char*>(plain.getData()), plain.getDataLen());
  // Takes the image as const, so comparing only reads the shared pixels and does not count as a
  // write.
  auto same = [&pixels](const CCImage& image) {
    return std::string(reinterpret_cast<const char*>(image.getData()), image.getDataLen()) == pixels &&
           image.getWidth() == 5 && image.getHeight() == 3 && image.hasAlpha();
  };
  {
    // Takes over the reading of files under shipped/ until the end of this block.
    lmtest::DecodedPictureMemo memo(m_dir.file("shipped"));
    CCImage first, second;
    ASSERT_TRUE(first.initWithImageFile("shipped/a.png"));
    EXPECT_TRUE(same(first));
    EXPECT_EQ(lmtest::DecodedPictureMemo::kept(), before + 1);
    // Every image of the file reads the same pixels, uncopied; what one image does to its
    // pixels no other image sees, before or after.
    ASSERT_TRUE(second.initWithImageFile("shipped/a.png"));
    // The const getData gives the shared bytes themselves, so equal pointers prove that nothing
    // was copied. The plain getData may be written through, so it gives the image its own copy
    // first.
    EXPECT_EQ(std::as_const(first).getData(), std::as_const(second).getData());
    // Flipping all bits changes the byte whatever its value was.
    first.getData()[0] ^= 0xFF;
    EXPECT_FALSE(same(first));
    EXPECT_TRUE(same(second));
    // Loaded after the write, to show that the kept pixels were not touched by it.
    CCImage third;
    ASSERT_TRUE(third.initWithImageFile("shipped/a.png"));
    EXPECT_TRUE(same(third));
    // Files elsewhere and files that do not decode are read the engine's way each time.
    CCImage other, broken;
    EXPECT_TRUE(other.initWithImageFile("elsewhere/b.png"));
    EXPECT_FALSE(broken.initWithImageFile("shipped/broken.png"));
    EXPECT_EQ(broken.getData(), nullptr);
    // Still one more than before: the repeated loads, the file outside the folder and the broken
    // file have added nothing.
    EXPECT_EQ(lmtest::DecodedPictureMemo::kept(), before + 1);
    // A file written anew is decoded anew.
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "shipped/a.png", 6, 2));
    CCImage rewritten;
    ASSERT_TRUE(rewritten.initWithImageFile("shipped/a.png"));
    // The new picture is 6 x 2 where the old was 5 x 3, so a stale answer would show in both
    // sizes.
    EXPECT_EQ(rewritten.getWidth(), 6);
    EXPECT_EQ(rewritten.getHeight(), 2);
  }
  // Gone with the object: the file is read as the engine reads it.
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "shipped/c.png", 2, 2));
  // Counted afresh, as the rewritten picture may have changed the number since the last check.
  const size_t kept = lmtest::DecodedPictureMemo::kept();
  CCImage after;
  EXPECT_TRUE(after.initWithImageFile("shipped/c.png"));
  // The file lies in the folder the memo covered, yet loading it now keeps nothing.
  EXPECT_EQ(lmtest::DecodedPictureMemo::kept(), kept);
}

}  // namespace
