// Blur filters and the filtered sprite that keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "support/EngineFixture.h"
#include "support/RecordingRenderer.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/render/PictureBlur.h"
#include "engine/core/shaders/CCGLProgram.h"
#include "engine/core/shaders/CCShaderCache.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/extension/filters/CCFilter.h"
#include "engine/extension/filters/CCFilteredSpriteWithMulti.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

class FilterTest : public enginetest::EngineFixture {};

TEST_F(FilterTest, FilteredSpriteKeepsTheBlurFiltersInOrder) {
  unsigned char pixels[4 * 4 * 4] = {};
  CCImage image;
  ASSERT_TRUE(image.initWithRawData(pixels, sizeof pixels, 4, 4, true));
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initWithImage(&image));
  CCFilteredSpriteWithMulti* sprite = CCFilteredSpriteWithMulti::createWithTexture(texture);
  texture->release();
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->getContentSize().equals(CCSize(4, 4)));
  EXPECT_EQ(CCFilteredSpriteWithMulti::createWithTexture(nullptr), nullptr);

  CCArray* filters = CCArray::create();
  filters->addObject(CCGaussianHBlurFilter::create(2));
  filters->addObject(CCNode::create());  // not a filter: left out
  filters->addObject(CCGaussianVBlurFilter::create(3));
  sprite->setFilters(filters);
  ASSERT_EQ(sprite->getFilters()->count(), 2u);
  CCGaussianHBlurFilter* h = dynamic_cast<CCGaussianHBlurFilter*>(sprite->getFilter(0));
  CCGaussianVBlurFilter* v = dynamic_cast<CCGaussianVBlurFilter*>(sprite->getFilter(1));
  ASSERT_NE(h, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(h->getParameter(), 2);
  EXPECT_FLOAT_EQ(v->getParameter(), 3);
  EXPECT_FLOAT_EQ(CCGaussianHBlurFilter::create()->getParameter(), 1);
  // Each kind draws with its own program, made once and kept in the shader cache.
  CCGLProgram* program = h->getProgram();
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(CCShaderCache::sharedShaderCache()->programForKey(h->getKey().c_str()), program);
  EXPECT_NE(v->getProgram(), program);
  EXPECT_EQ(CCGaussianHBlurFilter::create(5)->getProgram(), program);
  sprite->setFilters(nullptr);
  EXPECT_EQ(sprite->getFilters(), nullptr);
  EXPECT_EQ(sprite->getFilter(0), nullptr);
}

// A w x h opaque texture, each pixel's grey from `grey(x, y)`.
CCTexture2D* GreyTexture(int w, int h, const std::function<int(int, int)>& grey) {
  std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &pixels[static_cast<size_t>((y * w + x) * 4)];
      p[0] = p[1] = p[2] = static_cast<unsigned char>(grey(x, y));
      p[3] = 255;
    }
  CCImage image;
  CCTexture2D* texture = new CCTexture2D();
  EXPECT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), w, h, true) && texture->initWithImage(&image));
  texture->autorelease();
  return texture;
}

// The mean squared difference of the red of each pixel and its right (dx) or lower (dy)
// neighbour: high for a sharp pattern, low once blurred that way.
double NeighbourVariance(const CCTexture2D* texture, int dx, int dy) {
  const int w = static_cast<int>(texture->getPixelsWide()), h = static_cast<int>(texture->getPixelsHigh());
  const unsigned char* p = texture->getPixels();
  double sum = 0;
  int n = 0;
  for (int y = 0; y + dy < h; ++y)
    for (int x = 0; x + dx < w; ++x) {
      const int a = p[(y * w + x) * 4], b = p[((y + dy) * w + x + dx) * 4];
      sum += (a - b) * (a - b);
      ++n;
    }
  return n ? sum / n : 0;
}

double MeanRed(const CCTexture2D* texture) {
  const size_t count = static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh();
  double sum = 0;
  for (size_t i = 0; i < count; ++i) sum += texture->getPixels()[i * 4];
  return sum / static_cast<double>(count);
}

CCArray* Filters(bool horizontal, bool vertical, float param) {
  CCArray* filters = CCArray::create();
  if (horizontal) filters->addObject(CCGaussianHBlurFilter::create(param));
  if (vertical) filters->addObject(CCGaussianVBlurFilter::create(param));
  return filters;
}

// Each blur smooths its own direction only, keeps the picture's mean brightness and size, and
// runs headless.
TEST_F(FilterTest, BlurFiltersSmoothThePictureAlongTheirDirection) {
  // Columns 4 pixels wide alternate black and white (sharp across), and so do rows (sharp down).
  CCTexture2D* columns = GreyTexture(64, 48, [](int x, int) { return (x / 4) % 2 ? 255 : 0; });
  CCTexture2D* rows = GreyTexture(64, 48, [](int, int y) { return (y / 4) % 2 ? 255 : 0; });
  struct Case {
    const char* what;
    CCTexture2D* picture;
    bool horizontal, vertical;
    bool smoothedAcross, smoothedDown;
  } cases[] = {
      {"columns, horizontal blur", columns, true, false, true, false},
      {"columns, vertical blur", columns, false, true, false, false},
      {"rows, vertical blur", rows, false, true, false, true},
      {"rows, horizontal blur", rows, true, false, false, false},
      {"columns, both", columns, true, true, true, false},
      {"rows, both", rows, true, true, false, true},
  };
  for (const Case& c : cases) {
    CCFilteredSpriteWithMulti* sprite = CCFilteredSpriteWithMulti::createWithTexture(c.picture);
    sprite->setFilters(Filters(c.horizontal, c.vertical, 2.f));
    CCTexture2D* blurred = sprite->getFilteredTexture();
    ASSERT_NE(blurred, nullptr) << c.what;
    EXPECT_EQ(blurred->getPixelsWide(), 64u) << c.what;
    EXPECT_EQ(blurred->getPixelsHigh(), 48u) << c.what;
    const double across = NeighbourVariance(c.picture, 1, 0), down = NeighbourVariance(c.picture, 0, 1);
    const double blurredAcross = NeighbourVariance(blurred, 1, 0), blurredDown = NeighbourVariance(blurred, 0, 1);
    // Smoothed: well below the sharp picture's. Left alone: a sharp direction stays sharp
    // (the half-size pass softens it a little), a flat one flat.
    auto expectWay = [&c](bool smoothed, double sharp, double got, const char* way) {
      if (smoothed) {
        EXPECT_LT(got, sharp / 10) << c.what << ", " << way;
      } else if (sharp > 0) {
        EXPECT_GT(got, sharp / 4) << c.what << ", " << way;
      } else {
        EXPECT_LT(got, 1.0) << c.what << ", " << way;
      }
    };
    expectWay(c.smoothedAcross, across, blurredAcross, "across");
    expectWay(c.smoothedDown, down, blurredDown, "down");
    EXPECT_NEAR(MeanRed(blurred), MeanRed(c.picture), 3.0) << c.what;
  }
}

// The filtered picture is made once, and again only when the filters or the picture change;
// a sprite without blur filters draws its own picture.
TEST_F(FilterTest, TheFilteredPictureIsMadeOnceAndRemadeOnAChange) {
  CCTexture2D* picture = GreyTexture(32, 32, [](int x, int y) { return (x + y) % 2 ? 255 : 0; });
  CCFilteredSpriteWithMulti* sprite = CCFilteredSpriteWithMulti::createWithTexture(picture);
  EXPECT_EQ(sprite->getFilteredTexture(), nullptr);
  sprite->setFilters(Filters(true, true, 2.f));
  CCTexture2D* first = sprite->getFilteredTexture();
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 3; ++i) {
    sprite->visit();
    EXPECT_EQ(sprite->getFilteredTexture(), first);
  }
  EXPECT_EQ(sprite->getFilterRuns(), 1u);

  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a wider blur", [&] { sprite->setFilters(Filters(true, true, 3.f)); }},
      {"the picture edited in place",
       [&] {
         unsigned char* p = picture->editPixels();
         for (size_t i = 0; i < picture->getPixelDataLen(); ++i) p[i] = 255;
       }},
      {"another picture", [&] { sprite->setTexture(GreyTexture(32, 32, [](int, int) { return 60; })); }},
  };
  unsigned int runs = sprite->getFilterRuns();
  for (const Case& c : cases) {
    c.change();
    sprite->visit();
    EXPECT_EQ(sprite->getFilterRuns(), runs + 1) << c.what;
    runs = sprite->getFilterRuns();
  }
  // The last picture is flat grey 60: so is its blur.
  EXPECT_EQ(sprite->getFilteredTexture()->getPixels()[0], 60);
  sprite->setFilters(nullptr);
  EXPECT_EQ(sprite->getFilteredTexture(), nullptr);
}

// A frame of a sheet is blurred on its own: its neighbours do not bleed in, another frame is
// filtered anew, the sprite draws the filtered frame where its own would be, and a rotated
// frame's blur runs along the sprite's own direction (across its stored region).
TEST_F(FilterTest, ASheetFrameIsBlurredAlone) {
  // Left half white, right half black; a third frame, below, of rows 4 pixels high (stored
  // turned: upright they are columns).
  CCTexture2D* sheet = GreyTexture(64, 64, [](int x, int y) {
    if (y >= 32) return (y / 4) % 2 ? 255 : 0;
    return x < 32 ? 255 : 0;
  });
  CCFilteredSpriteWithMulti* sprite =
      CCFilteredSpriteWithMulti::createWithSpriteFrame(CCSpriteFrame::createWithTexture(sheet, CCRect(0, 0, 32, 32)));
  ASSERT_NE(sprite, nullptr);
  sprite->setFilters(Filters(true, true, 3.f));
  CCTexture2D* white = sprite->getFilteredTexture();
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->getPixelsWide(), 32u);
  EXPECT_EQ(white->getPixelsHigh(), 32u);
  EXPECT_EQ(MeanRed(white), 255.0) << "no black from the frame beside it";
  // Drawn where the frame is, from the whole filtered picture.
  enginetest::RecordingRenderer renderer;
  ccSetCurrentRenderer(&renderer);
  sprite->visit();
  ccSetCurrentRenderer(nullptr);
  ASSERT_EQ(renderer.batches.size(), 1u);
  EXPECT_EQ(renderer.batches[0].texture, white);
  float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
  for (const ccVertex& v : renderer.batches[0].vertices) {
    u0 = std::min(u0, v.u), u1 = std::max(u1, v.u);
    v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
  }
  EXPECT_FLOAT_EQ(u0, 0.f);
  EXPECT_FLOAT_EQ(u1, 1.f);
  EXPECT_FLOAT_EQ(v0, 0.f);
  EXPECT_FLOAT_EQ(v1, 1.f);
  EXPECT_EQ(sprite->getTextureRect().origin.x, 0.f);

  const unsigned int runs = sprite->getFilterRuns();
  sprite->setDisplayFrame(CCSpriteFrame::createWithTexture(sheet, CCRect(32, 0, 32, 32)));
  CCTexture2D* black = sprite->getFilteredTexture();
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(sprite->getFilterRuns(), runs + 1) << "another frame, filtered anew";
  EXPECT_EQ(MeanRed(black), 0.0) << "no white from the frame beside it";

  // The rotated frame: 32 wide and 64 high upright, 64 x 32 as stored; a horizontal blur
  // smooths its stored rows' stripes, which run down the stored region.
  sprite->setDisplayFrame(
      CCSpriteFrame::createWithTexture(sheet, CCRect(0, 32, 32, 64), true, CCPointZero, CCSize(32, 64)));
  sprite->setFilters(Filters(true, false, 2.f));
  CCTexture2D* turned = sprite->getFilteredTexture();
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->getPixelsWide(), 64u);
  EXPECT_EQ(turned->getPixelsHigh(), 32u);
  CCTexture2D* stored = GreyTexture(64, 32, [](int, int y) { return ((y + 32) / 4) % 2 ? 255 : 0; });
  EXPECT_LT(NeighbourVariance(turned, 0, 1), NeighbourVariance(stored, 0, 1) / 10) << "smoothed along the sprite";
  sprite->setFilters(Filters(false, true, 2.f));
  EXPECT_GT(NeighbourVariance(sprite->getFilteredTexture(), 0, 1), NeighbourVariance(stored, 0, 1) / 4)
      << "a vertical blur runs along the stripes";
}

// Transparent pixels around a picture do not darken its blurred edge.
TEST_F(FilterTest, BlurWeighsColoursByAlpha) {
  const int w = 32, h = 32;
  std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w / 2; ++x) {
      unsigned char* p = &pixels[static_cast<size_t>((y * w + x) * 4)];
      p[0] = 255;
      p[3] = 255;
    }
  const std::vector<unsigned char> out = render::blurPicture(pixels.data(), w, h, {{true, 2.f}});
  ASSERT_EQ(out.size(), pixels.size());
  // Just inside and just outside the edge: part transparent, still full red.
  for (int x : {14, 15, 16, 17}) {
    const unsigned char* p = &out[static_cast<size_t>((10 * w + x) * 4)];
    EXPECT_GT(p[3], 0) << x;
    EXPECT_LT(p[3], 255) << x;
    EXPECT_GE(p[0], 250) << x;
  }
  EXPECT_TRUE(render::blurPicture(nullptr, w, h, {{true, 2.f}}).empty());
  EXPECT_EQ(render::blurPicture(pixels.data(), w, h, {}), pixels);
}

}  // namespace
