// Sprites and nine-slice sprites: content sizes from texture and frame, trimmed frames,
// and the nine pieces for sizes larger and smaller than the caps.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/ImageFiles.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "support/TempDir.h"

using namespace cocos2d;

namespace {

class SpriteTest : public enginetest::ResourceFixture {
protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "pic.png", 30, 24));
  }
};

TEST_F(SpriteTest, ContentSizeComesFromTheTextureOrTheFrame) {
  CCSprite* whole = CCSprite::create("pic.png");
  ASSERT_NE(whole, nullptr);
  EXPECT_TRUE(whole->getContentSize().equals(CCSize(30, 24)));
  EXPECT_EQ(whole->getAnchorPoint(), ccp(0.5f, 0.5f));
  CCSprite* part = CCSprite::create("pic.png", CCRect(2, 3, 10, 8));
  ASSERT_NE(part, nullptr);
  EXPECT_TRUE(part->getContentSize().equals(CCSize(10, 8)));
  EXPECT_EQ(CCSprite::create("missing.png"), nullptr);
  EXPECT_EQ(CCSprite::createWithSpriteFrameName("unknown.png"), nullptr);

  // A trimmed frame: the content is the untrimmed size, the picture sits at its offset.
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage("pic.png");
  CCSpriteFrame* frame =
      CCSpriteFrame::createWithTexture(texture, CCRect(4, 4, 10, 6), false, ccp(1, -1), CCSize(14, 12));
  CCSprite* trimmed = CCSprite::createWithSpriteFrame(frame);
  ASSERT_NE(trimmed, nullptr);
  EXPECT_TRUE(trimmed->getContentSize().equals(CCSize(14, 12)));
  EXPECT_EQ(trimmed->getOffsetPosition(), ccp(1 + 2, -1 + 3));
  EXPECT_TRUE(trimmed->isFrameDisplayed(frame));
  EXPECT_EQ(trimmed->getTexture(), texture);

  // Showing another frame changes rectangle and size.
  trimmed->setDisplayFrame(CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 5, 5)));
  EXPECT_TRUE(trimmed->getContentSize().equals(CCSize(5, 5)));
  EXPECT_FALSE(trimmed->isFrameDisplayed(frame));
}

TEST_F(SpriteTest, FlipsAndTheEmptyTextureFlag) {
  CCSprite* sprite = CCSprite::create();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), nullptr);
  EXPECT_TRUE(sprite->getContentSize().equals(CCSizeZero));
  EXPECT_TRUE(sprite->isEmptyTex());
  sprite->setEmptyTex(false);
  EXPECT_FALSE(sprite->isEmptyTex());
  sprite->setFlipX(true);
  EXPECT_TRUE(sprite->isFlipX());
  EXPECT_FALSE(sprite->isFlipY());
  sprite->setOpacity(100);
  EXPECT_EQ(sprite->getOpacity(), 100);
}

TEST_F(SpriteTest, NineSlicePiecesForLargerAndSmallerSizes) {
  // A 30 x 24 picture with caps: left 10, right 5, top 4, bottom 8 (centre 15 x 12).
  CCScale9Sprite* s9 = CCScale9Sprite::create("pic.png", CCRectZero, CCRect(10, 4, 15, 12));
  ASSERT_NE(s9, nullptr);
  EXPECT_TRUE(s9->getOriginalSize().equals(CCSize(30, 24)));
  EXPECT_TRUE(s9->getContentSize().equals(CCSize(30, 24)));
  struct Case {
    CCSize size;
    CCRect topLeft, centre, bottomRight;
  };
  const Case kCases[] = {
      // Larger: corners keep their size, the centre takes the rest.
      {CCSize(100, 50), CCRect(0, 46, 10, 4), CCRect(10, 8, 85, 38), CCRect(95, 0, 5, 8)},
      // Narrower than both side caps: they share the width in proportion, the centre is 0.
      {CCSize(9, 24), CCRect(0, 20, 6, 4), CCRect(6, 8, 0, 12), CCRect(6, 0, 3, 8)},
      // Lower than both caps too.
      {CCSize(30, 6), CCRect(0, 4, 10, 2), CCRect(10, 4, 15, 0), CCRect(25, 0, 5, 4)},
  };
  for (const auto& c : kCases) {
    s9->setPreferredSize(c.size);
    EXPECT_TRUE(s9->getContentSize().equals(c.size));
    const CCRect& tl = s9->getPatch(0).destination;
    const CCRect& ce = s9->getPatch(4).destination;
    const CCRect& br = s9->getPatch(8).destination;
    EXPECT_TRUE(tl.equals(c.topLeft)) << c.size.width << "x" << c.size.height << " top-left " << tl.origin.x << ","
                                      << tl.origin.y << " " << tl.size.width << "x" << tl.size.height;
    EXPECT_TRUE(ce.equals(c.centre)) << c.size.width << "x" << c.size.height << " centre " << ce.origin.x << ","
                                     << ce.origin.y << " " << ce.size.width << "x" << ce.size.height;
    EXPECT_TRUE(br.equals(c.bottomRight)) << c.size.width << "x" << c.size.height << " bottom-right " << br.origin.x
                                          << "," << br.origin.y << " " << br.size.width << "x" << br.size.height;
  }
  // The pieces come from the picture, top-left first (texture space, y down).
  EXPECT_TRUE(s9->getPatch(0).source.equals(CCRect(0, 0, 10, 4)));
  EXPECT_TRUE(s9->getPatch(4).source.equals(CCRect(10, 4, 15, 12)));
  EXPECT_TRUE(s9->getPatch(8).source.equals(CCRect(25, 16, 5, 8)));
}

TEST_F(SpriteTest, NineSliceFromAFrameWithoutInsetsStretchesTheMiddleThird) {
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage("pic.png");
  CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
      CCSpriteFrame::createWithTexture(texture, CCRect(6, 3, 24, 18)), "btn.png");
  CCScale9Sprite* s9 = CCScale9Sprite::createWithSpriteFrameName("btn.png");
  ASSERT_NE(s9, nullptr);
  s9->setContentSize(CCSize(60, 18));
  // Thirds of the 24 x 18 frame, which sits at (6, 3) in its texture.
  EXPECT_TRUE(s9->getPatch(4).source.equals(CCRect(14, 9, 8, 6)));
  EXPECT_TRUE(s9->getPatch(4).destination.equals(CCRect(8, 6, 44, 6)));
  // Insets reaching past the picture are kept inside it.
  s9->setCapInsets(CCRect(20, 0, 100, 100));
  EXPECT_TRUE(s9->getPatch(4).source.equals(CCRect(26, 3, 4, 18)));
  EXPECT_TRUE(s9->getPatch(4).destination.equals(CCRect(20, 0, 40, 18)));
  EXPECT_TRUE(s9->getPatch(3).source.equals(CCRect(6, 3, 20, 18)));
  EXPECT_EQ(s9->getPatch(5).source.size.width, 0);
  EXPECT_EQ(CCScale9Sprite::createWithSpriteFrameName("none.png"), nullptr);
  EXPECT_EQ(CCScale9Sprite::create("none.png"), nullptr);
}

}  // namespace
