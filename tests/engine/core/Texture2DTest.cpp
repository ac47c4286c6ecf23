// Engine textures: sizes, pixel format and the pixels kept from the image they were made of
// (copied, taken from an image about to go, or shared with it).
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCRenderTexture.h"
#include "engine/core/textures/CCTexture2D.h"

using namespace cocos2d;

namespace {

// Builds small images from raw bytes in memory, or from a render target, and checks the size,
// format and pixels that a texture ends up with. Pixels reach a texture by two routes:
// initWithImage leaves the source image intact, while initWithImageTakingData empties it. Images
// can also sit on a shared, reference-counted byte buffer, which textures and images read in place
// until one of them asks for writable pixels. The checks compare buffer addresses as well as
// contents, since only the address tells a shared buffer from an equal copy.
class Texture2DTest : public enginetest::EngineFixture {};

TEST_F(Texture2DTest, KeepsTheImageSizeFormatAndPixelsTopRowFirst) {
  struct Case {
    int width, height;
    bool alpha;
    CCTexture2DPixelFormat format;
    unsigned int bits;
  };
  const Case kCases[] = {
      {3, 2, true, kCCTexture2DPixelFormat_RGBA8888, 32},
      {2, 3, false, kCCTexture2DPixelFormat_RGB888, 24},
      {1, 1, true, kCCTexture2DPixelFormat_RGBA8888, 32},
  };
  // Copied from the image, or taken from an image about to go (which is left empty).
  for (bool take : {false, true})
    for (const auto& c : kCases) {
      SCOPED_TRACE(take ? "taken" : "copied");
      const size_t bytes = static_cast<size_t>(c.width * c.height * (c.alpha ? 4 : 3));
      std::vector<unsigned char> pixels(bytes);
      // Neighbouring bytes differ by 7, so a swapped channel or row would show in the comparison.
      // The largest case has 3 * 2 * 4 = 24 bytes and ends at 23 * 7 + 1 = 162, so no value wraps
      // or repeats.
      for (size_t i = 0; i < bytes; ++i) pixels[i] = static_cast<unsigned char>(i * 7 + 1);
      CCImage image;
      ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), c.width, c.height, c.alpha));
      CCTexture2D texture;
      ASSERT_TRUE(take ? texture.initWithImageTakingData(&image) : texture.initWithImage(&image));
      EXPECT_EQ(image.getDataLen(), take ? 0u : bytes);
      EXPECT_EQ(image.getWidth(), take ? 0 : c.width);
      EXPECT_EQ(texture.getPixelsWide(), static_cast<unsigned int>(c.width));
      EXPECT_EQ(texture.getPixelsHigh(), static_cast<unsigned int>(c.height));
      EXPECT_EQ(texture.getContentSize().width, static_cast<float>(c.width));
      EXPECT_EQ(texture.getContentSize().height, static_cast<float>(c.height));
      EXPECT_EQ(texture.getContentSizeInPixels().width, static_cast<float>(c.width));
      EXPECT_EQ(texture.getPixelFormat(), c.format);
      EXPECT_EQ(texture.getBitsPerPixel(), c.bits);
      ASSERT_EQ(texture.getPixelDataLen(), bytes);
      EXPECT_EQ(std::vector<unsigned char>(texture.getPixels(), texture.getPixels() + bytes), pixels);
    }
}

TEST_F(Texture2DTest, NoImageLeavesTheTextureAsItWas) {
  for (bool take : {false, true}) {
    SCOPED_TRACE(take ? "taken" : "copied");
    // Runs the same refusals through both routes, so they must agree on null and on an image
    // without pixels.
    auto init = [take](CCTexture2D& texture, CCImage* image) {
      return take ? texture.initWithImageTakingData(image) : texture.initWithImage(image);
    };
    CCTexture2D texture;
    EXPECT_FALSE(init(texture, nullptr));
    CCImage empty;
    EXPECT_FALSE(init(texture, &empty));
    EXPECT_EQ(texture.getPixels(), nullptr);
    EXPECT_EQ(texture.getPixelsWide(), 0u);

    const unsigned char red[4] = {255, 0, 0, 255};
    CCImage image;
    ASSERT_TRUE(image.initWithRawData(red, sizeof(red), 1, 1, true));
    ASSERT_TRUE(init(texture, &image));
    // A refused init on a texture that already holds a picture must not clear it first: the single
    // red pixel has to survive.
    EXPECT_FALSE(init(texture, &empty));
    EXPECT_EQ(texture.getPixelsWide(), 1u);
    ASSERT_EQ(texture.getPixelDataLen(), 4u);
    EXPECT_EQ(texture.getPixels()[0], 255);
  }
}

TEST_F(Texture2DTest, SharedPixelsAreReadInPlaceAndCopiedBeforeAnyWrite) {
  std::vector<unsigned char> bytes(2 * 2 * 4);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i + 1);
  const auto shared = std::make_shared<const std::vector<unsigned char>>(bytes);
  // Exactly as many pixels as the sizes need are read where they are; more are copied as
  // initWithRawData copies them; too few, none or bad sizes are refused.
  struct Case {
    const char* what;
    int width, height;
    bool alpha;
    bool made, inPlace;
  };
  // The buffer holds 16 bytes. 2 x 2 with alpha needs all 16; 2 x 1 with alpha needs 8 and 1 x 2
  // without alpha needs 6, so both are copied; 3 x 2 with alpha needs 24 and is refused.
  const Case kCases[] = {
      {"exact", 2, 2, true, true, true},           {"more than needed", 2, 1, true, true, false},
      {"without alpha", 1, 2, false, true, false}, {"too few", 3, 2, true, false, false},
      {"no width", 0, 2, true, false, false},
  };
  for (const auto& c : kCases) {
    CCImage image;
    EXPECT_EQ(image.initWithSharedData(shared, c.width, c.height, c.alpha), c.made) << c.what;
    if (!c.made) continue;
    EXPECT_EQ(image.isDataShared(), c.inPlace) << c.what;
    // The const getData is chosen on purpose: the other overload hands out writable pixels and
    // would detach the image from the shared buffer, so the addresses would no longer match.
    EXPECT_EQ(std::as_const(image).getData() == shared->data(), c.inPlace) << c.what;
    EXPECT_EQ(image.getDataLen(), static_cast<size_t>(c.width * c.height * (c.alpha ? 4 : 3))) << c.what;
  }
  CCImage none;
  EXPECT_FALSE(none.initWithSharedData(nullptr, 2, 2, true));
  // These bytes are exactly enough for 16385 x 1 at three bytes a pixel, so the refusal comes from
  // the width and not from a short buffer.
  const auto wide = std::make_shared<const std::vector<unsigned char>>(16385 * 3);
  EXPECT_FALSE(none.initWithSharedData(wide, 16385, 1, false));
  EXPECT_EQ(none.getDataLen(), 0u);

  // Textures taken from images of the same pixels read them in place too, until one is edited.
  CCImage first, second, written;
  for (CCImage* image : {&first, &second, &written}) ASSERT_TRUE(image->initWithSharedData(shared, 2, 2, true));
  CCTexture2D edited, kept;
  ASSERT_TRUE(edited.initWithImageTakingData(&first));
  ASSERT_TRUE(kept.initWithImageTakingData(&second));
  EXPECT_EQ(first.getDataLen(), 0u);
  EXPECT_EQ(first.getWidth(), 0);
  EXPECT_EQ(edited.getPixels(), shared->data());
  EXPECT_EQ(kept.getPixels(), shared->data());
  // Read before the edit, because asking for writable pixels is what raises the version.
  const unsigned int version = edited.getVersion();
  edited.editPixels()[0] = 200;
  EXPECT_GT(edited.getVersion(), version);
  EXPECT_EQ(edited.getPixels()[0], 200);
  // Byte 1 still holds its original 2, which shows that the private copy carried over the old
  // pixels and not just the written byte.
  EXPECT_EQ(edited.getPixels()[1], 2);
  written.getData()[1] = 100;
  EXPECT_EQ(written.getData()[0], 1);
  EXPECT_EQ(kept.getPixels(), shared->data());
  EXPECT_EQ(*shared, bytes);
  // With three images set up the count was 4. Taking moved two of those references into the
  // textures, then the edit of one texture and the write to the third image each dropped one,
  // leaving 2.
  EXPECT_EQ(shared.use_count(), 2);  // here and in the kept texture

  // An image's own pixels become shared without a copy; taking them from a shared image gives
  // a copy and leaves the shared ones alone.
  CCImage own;
  ASSERT_TRUE(own.initWithRawData(bytes.data(), bytes.size(), 2, 2, true));
  // Noted before sharing, so the checks below can tell a handed-over buffer from a fresh copy.
  const unsigned char* where = std::as_const(own).getData();
  const CCImage::SharedPixels made = own.shareData();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->data(), where);
  EXPECT_EQ(std::as_const(own).getData(), where);
  // The shared handle still refers to these bytes, so they cannot be moved out; the image gives a
  // copy and ends up empty.
  EXPECT_EQ(own.takeData(), bytes);
  EXPECT_EQ(*made, bytes);
  EXPECT_EQ(own.getDataLen(), 0u);
}

TEST_F(Texture2DTest, ARenderTargetsPictureBecomesATexture) {
  CCRenderTexture* target = CCRenderTexture::create(5, 4);
  ASSERT_NE(target, nullptr);
  target->beginWithClear(0.f, 1.f, 0.f, 1.f);
  target->end();
  CCImage* image = target->newCCImage(true);
  ASSERT_NE(image, nullptr);
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initWithImage(image));
  // The caller owns the image from newCCImage and releases it here, before the pixels are read:
  // the texture must not depend on the image staying alive.
  image->release();
  EXPECT_EQ(texture->getPixelsWide(), 5u);
  EXPECT_EQ(texture->getPixelsHigh(), 4u);
  ASSERT_EQ(texture->getPixelDataLen(), 5u * 4u * 4u);
  // Steps one four-byte pixel at a time through 80 bytes, that is 20 pixels, checking red, green
  // and alpha against the opaque green clear colour.
  for (size_t i = 0; i < texture->getPixelDataLen(); i += 4) {
    EXPECT_EQ(texture->getPixels()[i], 0);
    EXPECT_EQ(texture->getPixels()[i + 1], 255);
    EXPECT_EQ(texture->getPixels()[i + 3], 255);
  }
  texture->release();
}

}  // namespace
