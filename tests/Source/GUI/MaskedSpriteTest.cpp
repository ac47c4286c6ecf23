// The masked sprite drawn through a recording renderer: nothing without a mask, the alpha
// uniform from an image-view parent or from the sprite itself, and the batch drawer's
// order by global z-order rather than by the walk.
#include <gtest/gtest.h>

#include <vector>

#include "Source/GUI/MaskedSprite.h"
#include "engine/ImageFiles.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/render/CCRenderer.h"
#include "engine/core/shaders/CCGLProgram.h"
#include "engine/core/shaders/CCShaderCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/ImageView.h"
#include "support/UIFixture.h"

using namespace cocos2d;

namespace {

class MaskRecorder : public CCRenderer {
public:
  struct Draw {
    CCTexture2D* texture;
    CCTexture2D* mask;
    float alpha;
    size_t vertices;
  };
  void drawMaskedTriangles(CCTexture2D* texture, CCTexture2D* mask, float alpha, const ccVertex*,
                           size_t count) override {
    masked.push_back(Draw{texture, mask, alpha, count});
  }
  void drawTriangles(CCTexture2D* texture, const ccBlendFunc&, const ccVertex*, size_t) override {
    plain.push_back(texture);
  }
  void beginStencil(float, bool) override {}
  void useStencil() override {}
  void endStencil() override {}
  void beginTarget(int, int, const std::vector<unsigned char>&) override {}
  void clearTarget(const ccColor4F&) override {}
  void endTarget(std::vector<unsigned char>*) override {}
  std::vector<Draw> masked;
  std::vector<CCTexture2D*> plain;
};

class MaskedSpriteTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    CCShaderCache::sharedShaderCache()->loadDefaultShaders();
    for (const char* name : {"head.png", "other.png", "mask.png"})
      ASSERT_TRUE(enginetest::writePatternPng(m_dir, name, 8, 8));
    ccSetCurrentRenderer(&m_recorder);
  }
  void TearDown() override {
    ccSetCurrentRenderer(nullptr);
    UIFixture::TearDown();
  }
  CCMaskedSprite* sprite(const char* file, const char* mask) {
    CCMaskedSprite* s = CCMaskedSprite::createWithFile(file);
    if (mask) s->setMaskFile(mask);
    return s;
  }
  CCTexture2D* texture(const char* file) { return CCTextureCache::sharedTextureCache()->textureForKey(file); }
  float alphaUniform() {
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColorMasked);
    const std::vector<float>* values = program->getUniformValues(program->getUniformLocationForName("u_alpha"));
    return values && !values->empty() ? values->front() : -1.0f;
  }
  MaskRecorder m_recorder;
};

TEST_F(MaskedSpriteTest, DrawsOnlyWithAMaskAndNeverThePlainPicture) {
  m_scene->addChild(sprite("head.png", nullptr));
  m_scene->addChild(CCMaskedSprite::create());
  step();
  EXPECT_TRUE(m_recorder.masked.empty());
  EXPECT_TRUE(m_recorder.plain.empty()) << "not the unmasked picture either";

  CCMaskedSprite* masked = sprite("head.png", "mask.png");
  m_scene->addChild(masked);
  EXPECT_EQ(masked->getShaderProgram(), masked->getMaskedProgram());
  step();
  ASSERT_EQ(m_recorder.masked.size(), 1u);
  EXPECT_EQ(m_recorder.masked[0].texture, texture("head.png"));
  EXPECT_EQ(m_recorder.masked[0].mask, texture("mask.png"));
  EXPECT_EQ(m_recorder.masked[0].vertices, 6u);
}

TEST_F(MaskedSpriteTest, AlphaComesFromAnImageViewParentElseFromTheSpriteItself) {
  ui::ImageView* view = ui::ImageView::create();
  view->setOpacity(128);
  m_group->addWidget(view);
  CCMaskedSprite* inView = sprite("head.png", "mask.png");
  view->addNode(inView);
  step();
  ASSERT_EQ(m_recorder.masked.size(), 1u);
  EXPECT_FLOAT_EQ(m_recorder.masked[0].alpha, 128 / 255.0f);
  EXPECT_FLOAT_EQ(alphaUniform(), 128 / 255.0f);

  view->removeFromParent();
  CCMaskedSprite* alone = sprite("head.png", "mask.png");
  alone->setOpacity(51);
  m_scene->addChild(alone);
  m_recorder.masked.clear();
  step();
  ASSERT_EQ(m_recorder.masked.size(), 1u);
  EXPECT_FLOAT_EQ(m_recorder.masked[0].alpha, 0.2f) << "its own opacity, not the last sprite's value";
  EXPECT_FLOAT_EQ(alphaUniform(), 0.2f);
}

TEST_F(MaskedSpriteTest, DrawnInGlobalZOrderNotInWalkOrder) {
  CCMaskedSprite* high = sprite("head.png", "mask.png");
  CCMaskedSprite* low = sprite("other.png", "mask.png");
  high->setGlobalZOrder(5);
  low->setGlobalZOrder(2);
  m_scene->addChild(high);
  m_scene->addChild(low);
  step();
  ASSERT_EQ(m_recorder.masked.size(), 2u);
  EXPECT_EQ(m_recorder.masked[0].texture, texture("other.png"));
  EXPECT_EQ(m_recorder.masked[1].texture, texture("head.png"));
}

TEST_F(MaskedSpriteTest, TheDrawingKeepsTheSpriteAliveUntilItRuns) {
  CCPoolManager::sharedPoolManager()->push();
  CCMaskedSprite* masked = sprite("head.png", "mask.png");
  masked->retain();
  CCPoolManager::sharedPoolManager()->pop();  // the autorelease is spent: the test holds the one reference
  masked->visit();
  masked->release();  // only the queued drawing holds it now
  CCBatchNodeMgr::GetInstance()->FlushDraw();
  EXPECT_EQ(m_recorder.masked.size(), 1u);
}

}  // namespace
