// The drawing-state nodes: colour layers, progress timers, clipping and draw nodes, line
// drawing, shader programs, and deferred batch drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/nodes/CCClippingNode.h"
#include "engine/core/nodes/CCDrawNode.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/nodes/CCProgressTimer.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCNodeRGBA.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/shaders/CCGLProgram.h"
#include "engine/core/shaders/CCShaderCache.h"
#include "engine/core/sprites/CCSprite.h"

using namespace cocos2d;

namespace {

// Exercises drawing nodes through their getters and the state they record, so no rendered pixels
// are needed. Most tests build a node, change it and read the result back; the clipping test also
// needs a running scene, because a stencil runs only while its clipping node does. The view, the
// shader cache, the line-drawing state and the batch manager are reached through global accessors,
// so what a test sets there is not local to it. Deferred drawing takes two stages: nodes and
// lambdas are queued first, and a flush, direct or at the end of a director step, then runs them.
class DrawingNodesTest : public enginetest::EngineFixture {};

TEST_F(DrawingNodesTest, ColourLayerFillsTheWindowUnlessSizedAndCascades) {
  // The window size has to be set before the layer is created: with no width and height given,
  // create takes the size from the view.
  CCEGLView::sharedOpenGLView()->setFrameSize(640, 480);
  CCLayerColor* layer = CCLayerColor::create(ccc4(10, 20, 30, 128));
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->getContentSize().equals(CCSize(640, 480)));
  EXPECT_EQ(layer->getColor(), ccc3(10, 20, 30));
  EXPECT_EQ(layer->getOpacity(), 128);
  CCLayerColor* sized = CCLayerColor::create(ccc4(0, 0, 0, 255), 30, 40);
  EXPECT_TRUE(sized->getContentSize().equals(CCSize(30, 40)));
  // Only the width is replaced; the height of 40 stays as created.
  sized->changeWidth(50);
  EXPECT_TRUE(sized->getContentSize().equals(CCSize(50, 40)));
  CCNodeRGBA* child = CCNodeRGBA::create();
  layer->addChild(child);
  layer->setCascadeOpacityEnabled(true);
  layer->setOpacity(0);
  // With cascading on, the displayed opacity is the child's own scaled by its parent's: 255 under
  // a parent at 0 shows as 0. The child's own value stays 255, so it can come back when the parent
  // does.
  EXPECT_EQ(child->getDisplayedOpacity(), 0);
  EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(DrawingNodesTest, ProgressTimerKeepsItsSettingsInRange) {
  // A timer cannot exist without a sprite, so a null one gives null and no half-built timer.
  EXPECT_EQ(CCProgressTimer::create(nullptr), nullptr);
  CCSprite* sprite = CCSprite::create();
  // The sprite has no picture, so its rectangle is what gives it a size of 40 x 20, which the
  // timer then takes as its own.
  sprite->setTextureRect(CCRect(0, 0, 40, 20));
  CCProgressTimer* timer = CCProgressTimer::create(sprite);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->getSprite(), sprite);
  EXPECT_TRUE(timer->getContentSize().equals(CCSize(40, 20)));
  EXPECT_EQ(timer->getType(), kCCProgressTimerTypeRadial);
  timer->setType(kCCProgressTimerTypeBar);
  // Each coordinate is clamped by itself: x goes from -1 to 0, while y at 0.25 is in range and
  // stays.
  timer->setMidpoint(ccp(-1, 0.25f));
  timer->setBarChangeRate(ccp(1, 0));
  EXPECT_EQ(timer->getMidpoint(), ccp(0, 0.25f));
  EXPECT_EQ(timer->getBarChangeRate(), ccp(1, 0));
  struct Case {
    float set, got;
  };
  // The percentage is held between 0 and 100: 42.5 passes unchanged, -3 becomes 0 and 250 becomes
  // 100.
  for (const Case& c : {Case{42.5f, 42.5f}, Case{-3, 0}, Case{250, 100}}) {
    timer->setPercentage(c.set);
    EXPECT_FLOAT_EQ(timer->getPercentage(), c.got) << c.set;
  }
}

TEST_F(DrawingNodesTest, ClippingNodeStencilFollowsItsLife) {
  CCScene* scene = CCScene::create();
  // The scene must already be running when the clipping node is added, since that is what makes
  // the node, and with it the stencil, start at once.
  director()->runWithScene(scene);
  step();
  CCNode* stencil = CCNode::create();
  CCClippingNode* clip = CCClippingNode::create(stencil);
  EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1.f);
  EXPECT_FALSE(clip->isInverted());
  clip->setAlphaThreshold(0.05f);
  clip->setInverted(true);
  EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);
  EXPECT_TRUE(clip->isInverted());
  scene->addChild(clip);
  // The stencil was never added to the scene itself; it runs because the clipping node passes its
  // own entry on to it.
  EXPECT_TRUE(stencil->isRunning());
  CCNode* other = CCNode::create();
  // Swapping the stencil of a running node has to stop the old one and start the new one in the
  // same call, with no step between.
  clip->setStencil(other);
  EXPECT_FALSE(stencil->isRunning());
  EXPECT_TRUE(other->isRunning());
  // Leaving the scene stops the stencil held now, not the one given at creation.
  clip->removeFromParent();
  EXPECT_FALSE(other->isRunning());
}

TEST_F(DrawingNodesTest, DrawNodeShapesAndLineState) {
  CCDrawNode* draw = CCDrawNode::create();
  const ccColor4F red = ccc4f(1, 0, 0, 1);
  draw->drawDot(ccp(1, 2), 3, red);
  draw->drawSegment(ccp(0, 0), ccp(10, 0), 0.5f, red);
  const CCPoint square[] = {ccp(0, 0), ccp(4, 0), ccp(4, 4), ccp(0, 4)};
  draw->drawPolygon(square, 4, red, 1, ccc4f(0, 0, 0, 1));
  // A polygon without points records nothing, so the count below stays at three: dot, segment and
  // square, in the order they were drawn.
  draw->drawPolygon(nullptr, 0, red, 1, red);
  ASSERT_EQ(draw->getShapes().size(), 3u);
  EXPECT_EQ(draw->getShapes()[2].points.size(), 4u);
  EXPECT_EQ(draw->getShapes()[0].kind, CCDrawNode::Shape::kDot);
  draw->clear();
  EXPECT_TRUE(draw->getShapes().empty());

  ccLineWidth(3);
  // The colour is given in bytes but kept as floats from 0 to 1, so 255, 0, 0, 255 reads back as
  // 1, 0, 0, 1.
  ccDrawColor4B(255, 0, 0, 255);
  ccDrawLine(ccp(1, 1), ccp(5, 6));
  ccDrawLine(ccp(2, 2), ccp(7, 8));
  EXPECT_FLOAT_EQ(ccGetDrawState().lineWidth, 3);
  EXPECT_EQ(ccGetDrawState().linesDrawn, 2u);
  // Only the end of the latest line is kept, so the second call's (7, 8) has replaced (5, 6).
  EXPECT_EQ(ccGetDrawState().lastTo, ccp(7, 8));
  EXPECT_EQ(ccGetDrawState().color, ccc4f(1, 0, 0, 1));
}

TEST_F(DrawingNodesTest, ShaderCacheHasTheBuiltInProgramsAndKeepsAddedOnes) {
  CCShaderCache* cache = CCShaderCache::sharedShaderCache();
  for (const char* key : {kCCShader_PositionTextureColor, kCCShader_PositionColor, kCCShader_Position_uColor,
                          kCCShader_PositionColorMasked})
    EXPECT_NE(cache->programForKey(key), nullptr) << key;
  EXPECT_EQ(cache->programForKey("ShaderOfTheProgram"), nullptr);
  // A program's own program replaces nothing built in and is found under its key.
  CCGLProgram* own = new CCGLProgram();
  ASSERT_TRUE(own->initWithVertexShaderByteArray("vertex", "fragment"));
  ASSERT_TRUE(own->link());
  cache->addProgram(own, "ShaderOfTheProgram");
  // The cache holds its own reference from addProgram on, so the creator's can be given up here
  // and the program still be used below.
  own->release();
  CCGLProgram* program = cache->programForKey("ShaderOfTheProgram");
  ASSERT_EQ(program, own);
  const int alpha = program->getUniformLocationForName("u_alpha");
  const int mask = program->getUniformLocationForName("u_mask");
  EXPECT_NE(alpha, mask);
  // A name keeps its location once asked for; different names get different ones, and an empty
  // name gets -1.
  EXPECT_EQ(program->getUniformLocationForName("u_alpha"), alpha);
  EXPECT_EQ(program->getUniformLocationForName(""), -1);
  program->setUniformLocationWith1f(alpha, 0.5f);
  ASSERT_NE(program->getUniformValues(alpha), nullptr);
  EXPECT_EQ(*program->getUniformValues(alpha), std::vector<float>{0.5f});
  // Asking for a location stores no value: u_mask was looked up but never set, so there is nothing
  // to return.
  EXPECT_EQ(program->getUniformValues(mask), nullptr);
  CCNode* node = CCNode::create();
  node->setShaderProgram(program);
  EXPECT_EQ(node->getShaderProgram(), program);
}

// Draws into a shared log.
class LoggingNode : public CCNode {
public:
  // The log is borrowed, not owned, and must outlive the node. The name goes into the node's own
  // name field, which draw reads back.
  LoggingNode(std::vector<std::string>* log, const std::string& name) : m_log(log) { setName(name); }
  void draw() override { m_log->push_back(getName()); }
  std::vector<std::string>* m_log;
};

TEST_F(DrawingNodesTest, DeferredDrawingRunsOnceInGlobalZOrderAtTheFlush) {
  std::vector<std::string> log;
  CCBatchNodeMgr* mgr = CCBatchNodeMgr::GetInstance();
  LoggingNode* late = new LoggingNode(&log, "node z5");
  // This node is queued first but has the highest order, 5, so it must be drawn last.
  late->setGlobalZOrder(5);
  mgr->CacheNode(late);
  late->release();  // the manager holds it until the flush
  mgr->CacheLambda(2, [&log] { log.push_back("lambda z2"); });
  // The queue has to cope with additions while it is being run. The nested lambda has order -5,
  // lower than its caller's, yet it is logged straight after it because it does not wait for
  // another flush.
  mgr->CacheLambda(-1, [&log, mgr] {
    log.push_back("lambda z-1");
    // Handed in during the flush: runs at once.
    mgr->CacheLambda(-5, [&log] { log.push_back("nested"); });
  });
  // Same order as the earlier lambda at 2: equal orders run in the sequence they were handed in.
  mgr->CacheLambda(2, [&log] { log.push_back("lambda z2 later"); });
  // One node and three lambdas; the nested lambda is not queued until its caller runs.
  EXPECT_EQ(mgr->pendingCount(), 4u);
  EXPECT_TRUE(log.empty());
  mgr->FlushDraw();
  EXPECT_EQ(log, (std::vector<std::string>{"lambda z-1", "nested", "lambda z2", "lambda z2 later", "node z5"}));
  // The first flush emptied the queue, so a second one adds nothing to the five entries.
  mgr->FlushDraw();
  EXPECT_EQ(log.size(), 5u);

  // The director flushes at the end of every frame.
  mgr->CacheLambda(0, [&log] { log.push_back("frame"); });
  step();
  EXPECT_EQ(log.back(), "frame");
}

}  // namespace
