// QR code pictures: size, quiet zone, orientation and module blocks of a known symbol, texts
// too long for any version, and the image's ownership.
#include <string>

#include "Display/Functional/QRCodeImage.h"
#include "FunctionalFixture.h"
#include "engine/core/textures/CCImage.h"

namespace functionaltest {
namespace {

using QRCodeImageTest = FunctionalFixture;

// The RGBA of a pixel, as one number.
uint32_t Pixel(const cocos2d::CCImage* image, int x, int y) {
  // Rows are read as tightly packed, four bytes a pixel, with row 0 at the top. There is no bounds
  // check, so callers keep x and y inside the image.
  const unsigned char* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
  // Red lands in the highest byte and alpha in the lowest, whatever the machine's byte order, so
  // opaque black reads 0x000000FF. Widening before the shift keeps a red of 128 or more from
  // overflowing int.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
constexpr uint32_t kBlack = 0x000000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

TEST_F(QRCodeImageTest, ThreeLettersGiveAVersionOneSymbolOfSixPixelModules) {
  cocos2d::CCImage* image = createQRCodeImage("abc", 6, 1);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->getWidth(), 138) << "(21 + 2) modules of 6";
  ASSERT_EQ(image->getHeight(), 138);
  ASSERT_TRUE(image->hasAlpha());
  EXPECT_EQ(Pixel(image, 0, 0), kWhite);
  EXPECT_EQ(Pixel(image, 6, 6), kBlack) << "the top-left finder at the top left";
  // 131 is the last pixel before the right quiet zone, which covers 132 to 137.
  EXPECT_EQ(Pixel(image, 131, 6), kBlack) << "the top-right finder";
  EXPECT_EQ(Pixel(image, 6, 131), kBlack) << "the bottom-left finder";
  EXPECT_EQ(Pixel(image, 131, 131), kWhite) << "no finder at the bottom right";
  // Pixel 12 is in picture module 2, which is symbol module 1 once the margin is taken off; pixel
  // 24 is likewise symbol module 3.
  EXPECT_EQ(Pixel(image, 12, 12), kWhite) << "the finder's light ring";
  EXPECT_EQ(Pixel(image, 24, 24), kBlack) << "the finder's dark centre";
  int dark = 0;
  // Each module's top-left pixel sets the colour that its other 35 pixels must match, so a blurred
  // or shifted edge fails.
  for (int my = 0; my < 23; ++my)
    for (int mx = 0; mx < 23; ++mx) {
      const uint32_t colour = Pixel(image, mx * 6, my * 6);
      const bool quiet = mx == 0 || my == 0 || mx == 22 || my == 22;
      if (quiet) {
        EXPECT_EQ(colour, kWhite) << mx << "," << my;
      }
      ASSERT_TRUE(colour == kWhite || colour == kBlack) << mx << "," << my;
      dark += colour == kBlack;
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
          ASSERT_EQ(Pixel(image, mx * 6 + x, my * 6 + y), colour) << "module " << mx << "," << my;
    }
  // The three finders give only 3 x 33 = 99 dark modules, so passing 100 needs dark ones elsewhere
  // too. 441 is 21 x 21, the symbol without its margin.
  EXPECT_GT(dark, 100);
  EXPECT_LT(dark, 441 - 100);
  image->release();
}

TEST_F(QRCodeImageTest, SizesFollowTheTextModuleAndMargin) {
  struct Case {
    std::string text;
    int module, margin, side;
  };
  // A side is (17 + 4 x version + 2 x margin) x module: version 5 with margin 1 and module 3 gives
  // 39 x 3 = 117.
  const Case kCases[] = {
      {"abc", 1, 0, 21},
      {"abc", 2, 4, (21 + 8) * 2},
      {std::string(100, 'x'), 3, 1, (37 + 2) * 3},  // version 5
      {std::string(2953, '~'), 1, 0, 177},          // the most version 40 takes at level L
  };
  for (const Case& c : kCases) {
    cocos2d::CCImage* image = createQRCodeImage(c.text, c.module, c.margin);
    ASSERT_NE(image, nullptr) << c.text.size();
    EXPECT_EQ(image->getWidth(), c.side) << c.text.size() << " by " << c.module << "+" << c.margin;
    image->release();
  }
}

TEST_F(QRCodeImageTest, WhatCannotBePaintedGivesNothing) {
  struct Case {
    const char* what;
    std::string text;
    int module, margin;
  };
  // The long text is one byte over the largest that fits, and 37 x 111 = 4107 just passes 4096,
  // where a module of 110 would give 4070.
  const Case kCases[] = {
      {"too long for version 40", std::string(2954, '~'), 6, 1},
      {"no module size", "abc", 0, 1},
      {"a negative margin", "abc", 6, -1},
      {"over 4096 pixels a side", std::string(100, 'x'), 111, 0},  // 37 modules of 111
  };
  for (const Case& c : kCases) EXPECT_EQ(createQRCodeImage(c.text, c.module, c.margin), nullptr) << c.what;
}

TEST_F(QRCodeImageTest, TheCallerOwnsTheOnlyReference) {
  cocos2d::CCImage* image = createQRCodeImage("https://example.invalid/match?id=12", 6, 1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->retainCount(), 1u);
  step(2);  // the autorelease pool drains each frame: an autoreleased image would be gone
  EXPECT_EQ(image->retainCount(), 1u);
  image->release();
}

}  // namespace
}  // namespace functionaltest
