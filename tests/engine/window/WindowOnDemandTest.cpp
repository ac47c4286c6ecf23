// A window that draws frames only when they are looked at: the frames between run their logic
// undrawn, and the frame read shows exactly what it would show had every frame been drawn, with
// reads of the frame inside the walk, render targets and textures changed mid-walk.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/nodes/CCClippingNode.h"
#include "engine/core/nodes/CCDrawNode.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCRenderTexture.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/window/GLRenderer.h"
#include "engine/window/WindowFixture.h"

using namespace cocos2d;

namespace enginetest {
namespace {

// A texture of one colour, w x h.
CCTexture2D* plainTexture(int w, int h, const Rgba& c) {
  std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = static_cast<unsigned char>(c.r);
    pixels[i + 1] = static_cast<unsigned char>(c.g);
    pixels[i + 2] = static_cast<unsigned char>(c.b);
    pixels[i + 3] = static_cast<unsigned char>(c.a);
  }
  CCImage image;
  auto* texture = new CCTexture2D();
  EXPECT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), w, h, true) && texture->initWithImage(&image));
  texture->autorelease();
  return texture;
}

// Reads what the frame drew so far at a block once, as backdrops and list borders do, and
// shows the copy as a sprite elsewhere.
class OnceCopier : public CCNode {
public:
  static OnceCopier* create() {
    auto* node = new OnceCopier();
    node->autorelease();
    return node;
  }
  void visit() override {
    if (!copied) {
      copied = true;
      std::vector<unsigned char> pixels;
      EXPECT_TRUE(CCEGLView::sharedOpenGLView()->readPixels(40, 40, 60, 40, &pixels));
      CCImage image;
      auto* texture = new CCTexture2D();
      if (image.initWithRawData(pixels.data(), pixels.size(), 60, 40, true) && texture->initWithImage(&image)) {
        CCSprite* copy = CCSprite::createWithTexture(texture);
        copy->setAnchorPoint(CCPointZero);
        copy->setPosition(ccp(200, 90));
        addChild(copy);
        red = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) red += pixels[i] > 200 && pixels[i + 2] < 60 ? 1 : 0;
      }
      texture->release();
    }
    CCNode::visit();
  }
  bool copied = false;
  int red = -1;  // red pixels in the copy
};

// Each frame draws a block of a changing colour into a render target inside the walk and shows
// the target's pixels through a texture it rewrites in place.
class TargetPainter : public CCNode {
public:
  static TargetPainter* create() {
    auto* node = new TargetPainter();
    node->autorelease();
    node->m_target = CCRenderTexture::create(16, 16);
    node->m_target->retain();
    node->m_block = CCLayerColor::create(ccc4(0, 0, 0, 255), 8, 8);
    node->m_block->retain();
    node->m_shown = plainTexture(16, 16, Rgba{0, 0, 0, 0});
    CCSprite* sprite = CCSprite::createWithTexture(node->m_shown);
    sprite->setAnchorPoint(CCPointZero);
    sprite->setPosition(ccp(270, 20));
    sprite->setScale(2.f);
    node->addChild(sprite);
    return node;
  }
  ~TargetPainter() override {
    m_target->release();
    m_block->release();
  }
  void visit() override {
    ++m_frame;
    m_block->setColor(
        ccc3(static_cast<GLubyte>(m_frame * 7 % 256), 200, static_cast<GLubyte>(255 - m_frame * 5 % 256)));
    m_target->beginWithClear(0.f, 0.f, 0.f, 1.f);
    m_block->visit();
    m_target->end();
    CCImage* image = m_target->newCCImage(true);
    if (image) {
      std::memcpy(m_shown->editPixels(), image->getData(), 16 * 16 * 4);
      image->release();
    }
    CCNode::visit();
  }

private:
  CCRenderTexture* m_target = nullptr;
  CCLayerColor* m_block = nullptr;
  CCTexture2D* m_shown = nullptr;
  int m_frame = 0;
};

// Rewrites a texture's pixels in the middle of the walk.
class Recolourer : public CCNode {
public:
  explicit Recolourer(CCTexture2D* texture) : m_texture(texture) { autorelease(); }
  void visit() override {
    ++m_frame;
    unsigned char* p = m_texture->editPixels();
    for (unsigned int i = 0; i < m_texture->getPixelsWide() * m_texture->getPixelsHigh(); ++i) {
      p[i * 4] = static_cast<unsigned char>(m_frame * 11 % 256);
      p[i * 4 + 1] = 90;
    }
    CCNode::visit();
  }

private:
  CCTexture2D* m_texture;
  int m_frame = 0;
};

class WindowOnDemandTest : public WindowFixture {
protected:
  static constexpr int kFrames = 40;

  // A scene of moving, fading, clipped and repainted nodes (with `withReads`, also a read of the
  // frame inside the walk, a render target and a texture shown before it is rewritten), stepped
  // `frames` frames: every frame drawn, or only the last one as it is read; its pixels, top row
  // first.
  std::vector<unsigned char> lastFrameOf(bool onDemand, bool withReads, int frames = kFrames) {
    m_window->drawOnDemand(onDemand);
    CCScene* scene = CCScene::create();
    director()->runWithScene(scene);
    scene->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), kWidth, kHeight), -10);
    writePng("half.png", 20, 10, [](int x, int) { return x < 10 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255}; });
    CCSprite* mover = CCSprite::create("half.png");
    mover->setPosition(ccp(50, 60));
    mover->runAction(CCMoveTo::create(0.5f, ccp(250, 180)));
    scene->addChild(mover, 1);
    CCLayerColor* fader = CCLayerColor::create(ccc4(255, 255, 0, 255), 50, 30);
    fader->setPosition(ccp(10, 190));
    fader->runAction(CCFadeTo::create(1.f, 40));
    scene->addChild(fader, 1);
    // A clipping window whose stencil slides over a yellow block.
    CCDrawNode* stencil = CCDrawNode::create();
    const CCPoint square[4] = {ccp(0, 0), ccp(30, 0), ccp(30, 30), ccp(0, 30)};
    stencil->drawPolygon(square, 4, ccc4f(1, 1, 1, 1), 0, ccc4f(0, 0, 0, 0));
    stencil->runAction(CCMoveTo::create(0.6f, ccp(60, 0)));
    CCClippingNode* clip = CCClippingNode::create(stencil);
    clip->setPosition(ccp(120, 10));
    clip->addChild(CCLayerColor::create(ccc4(255, 255, 0, 255), 90, 30));
    scene->addChild(clip, 2);
    // A texture rewritten every frame in the walk before the sprites that show it.
    CCTexture2D* shared = plainTexture(8, 8, Rgba{0, 0, 0, 255});
    scene->addChild(new Recolourer(shared), 3);
    CCSprite* shown = CCSprite::createWithTexture(shared);
    shown->setPosition(ccp(40, 20));
    scene->addChild(shown, 4);
    if (withReads) {
      // Shown before it is rewritten too.
      CCSprite* before = CCSprite::createWithTexture(shared);
      before->setPosition(ccp(20, 20));
      scene->addChild(before, 2);
      m_copier = OnceCopier::create();
      scene->addChild(m_copier, 6);
      scene->addChild(TargetPainter::create(), 7);
    }
    step(frames);
    m_drawCallsBeforeReading = m_window->renderer()->lastFrameDrawCalls();
    int width = 0, height = 0;
    std::vector<unsigned char> pixels = m_window->readFrame(&width, &height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    m_frame = pixels;
    m_frameWidth = width;
    m_frameHeight = height;
    return pixels;
  }

  static int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (size_t i = 0; i < a.size(); i += 4) count += std::memcmp(&a[i], &b[i], 4) != 0 ? 1 : 0;
    return count;
  }

  OnceCopier* m_copier = nullptr;
  unsigned int m_drawCallsBeforeReading = 0;
};

TEST_F(WindowOnDemandTest, UndrawnFramesRunTheirLogicAndTheFrameReadShowsAllOfIt) {
  const std::vector<unsigned char> drawn = lastFrameOf(false, false);
  ASSERT_FALSE(drawn.empty());
  EXPECT_GT(m_drawCallsBeforeReading, 0u);
  // The sprite has arrived: its red half where it ends, the ground where it started.
  EXPECT_TRUE(colourNear(pixelAt(245, 180), Rgba{255, 0, 0, 255}));
  EXPECT_TRUE(colourNear(pixelAt(45, 60), Rgba{0, 0, 255, 255}));

  // Anew with frames drawn only when read, after a drawn frame of an empty scene: none was drawn
  // before the read.
  director()->runWithScene(CCScene::create());
  step();
  const unsigned int before = m_window->renderer()->lastFrameDrawCalls();
  const std::vector<unsigned char> onDemand = lastFrameOf(true, false);
  EXPECT_EQ(m_drawCallsBeforeReading, before) << "no frame was drawn while stepping";
  EXPECT_GT(m_window->renderer()->lastFrameDrawCalls(), before) << "the frame read was drawn";
  EXPECT_EQ(differing(drawn, onDemand), 0);
  EXPECT_TRUE(colourNear(pixelAt(245, 180), Rgba{255, 0, 0, 255}));

  // Read again: the same frame, not drawn twice; a saved picture holds it.
  int width = 0, height = 0;
  EXPECT_EQ(differing(m_window->readFrame(&width, &height), onDemand), 0);
  const std::string shot = m_dir.path() + "/on_demand.png";
  ASSERT_TRUE(m_window->saveLastFrame(shot));
  CCImage saved;
  ASSERT_TRUE(saved.initWithImageFile(shot.c_str()));
  EXPECT_EQ(saved.getWidth(), kWidth);
}

TEST_F(WindowOnDemandTest, ReadsRenderTargetsAndTextureChangesInsideUndrawnFramesSeeWhatDrawingWouldShow) {
  const std::vector<unsigned char> drawn = lastFrameOf(false, true);
  ASSERT_NE(m_copier, nullptr);
  EXPECT_GE(m_copier->red, 80) << "the copy taken in the first frame holds the sprite";
  const int drawnRed = m_copier->red;
  const std::vector<unsigned char> onDemand = lastFrameOf(true, true);
  EXPECT_EQ(m_copier->red, drawnRed) << "the copy in an undrawn frame sees what the frame drew before it";
  EXPECT_EQ(differing(drawn, onDemand), 0);
  // The painter's last block shows through its rewritten texture.
  EXPECT_NEAR(pixelAt(275, 25).g, 200, 6);
  keepShot("window_on_demand");
}

TEST_F(WindowOnDemandTest, DrawingOutsideTheFrameDrawsTheRecordedFrameFirst) {
  const std::vector<unsigned char> drawn = lastFrameOf(false, false, kFrames + 1);
  lastFrameOf(true, false);
  // The next frame is recorded, not drawn; then a render target is drawn between frames (as a
  // scene snapshot is): the recorded frame still reads back as drawn.
  step();
  CCRenderTexture* target = CCRenderTexture::create(8, 8);
  ASSERT_NE(target, nullptr);
  CCLayerColor* green = CCLayerColor::create(ccc4(0, 255, 0, 255), 8, 8);
  target->beginWithClear(0, 0, 0, 0);
  green->visit();
  target->end();
  CCImage* image = target->newCCImage(true);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getData()[1], 255);
  image->release();
  int width = 0, height = 0;
  EXPECT_EQ(differing(m_window->readFrame(&width, &height), drawn), 0);
}

}  // namespace
}  // namespace enginetest
