// Colour and opacity with cascading, and ceil positioning.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/tree/CCNodeRGBA.h"
#include "engine/core/tree/CCScene.h"

using namespace cocos2d;

namespace {

// Checks how a node's own colour, opacity and position relate to the values it is displayed with.
// Each node keeps its own value and a displayed one; a cascading parent multiplies its displayed
// value into its children's, level by level, and the own values stay as they were set. Ceil
// positioning follows the same split: only the position for drawing is rounded. The fade needs a
// running scene and stepped frames, while the other tests work on nodes outside any scene.
class NodeRGBATest : public enginetest::EngineFixture {};

TEST_F(NodeRGBATest, AFadingParentPassesItsOpacityToChildrenWhenItCascades) {
  CCScene* scene = CCScene::create();
  director()->runWithScene(scene);
  // The scene starts running in this frame. In cocos2d the actions of a node that isn't running
  // are paused, so the fade below depends on it.
  step();
  struct Case {
    const char* name;
    bool cascade;
    int childDisplayedAtEnd;
  };
  const Case kCases[] = {{"cascading", true, 0}, {"not cascading", false, 200}};
  for (const auto& c : kCases) {
    CCNodeRGBA* parent = CCNodeRGBA::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    CCNodeRGBA* grandchild = CCNodeRGBA::create();
    parent->setCascadeOpacityEnabled(c.cascade);
    // The middle level cascades in both cases; only the parent's setting differs between them.
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(200);
    parent->addChild(child);
    child->addChild(grandchild);
    scene->addChild(parent);
    parent->setOpacity(128);
    if (c.cascade) {
      // 200 * 128 / 255 is 100 in whole numbers. The grandchild's own opacity is 255, which
      // changes nothing in the product, so it shows the same 100.
      EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255) << c.name;
      EXPECT_EQ(grandchild->getDisplayedOpacity(), 200 * 128 / 255) << c.name;
    }
    parent->runAction(CCFadeTo::create(0.1f, 0));
    step(10);
    EXPECT_EQ(parent->getOpacity(), 0) << c.name;
    EXPECT_EQ(child->getDisplayedOpacity(), c.childDisplayedAtEnd) << c.name;
    EXPECT_EQ(child->getOpacity(), 200) << c.name << ": its own opacity is kept";
    EXPECT_EQ(grandchild->getOpacity(), 255) << c.name;
    // A child's own change combines with the cascading parent's value.
    child->setOpacity(100);
    // The parent's opacity is 0 since the fade, so the cascading product is 100 * 0 / 255 = 0;
    // without cascading the child shows its own 100.
    EXPECT_EQ(child->getDisplayedOpacity(), c.cascade ? 0 : 100) << c.name;
  }
}

TEST_F(NodeRGBATest, ColourCascadesLikeOpacity) {
  CCNodeRGBA* parent = CCNodeRGBA::create();
  CCNodeRGBA* child = CCNodeRGBA::create();
  parent->addChild(child);
  parent->setCascadeColorEnabled(true);
  child->setColor(ccc3(255, 128, 0));
  parent->setColor(ccc3(0, 255, 128));
  EXPECT_EQ(child->getColor(), ccc3(255, 128, 0));
  // Each channel is multiplied on its own: 255 * 0 / 255 = 0, 128 * 255 / 255 = 128 and 0 * 128 /
  // 255 = 0.
  EXPECT_EQ(child->getDisplayedColor(), ccc3(0, 128, 0));
  EXPECT_EQ(parent->getDisplayedColor(), ccc3(0, 255, 128));
}

TEST_F(NodeRGBATest, CeilPositioningRoundsOnlyWhereTheNodeIsDrawn) {
  struct Case {
    float x, y;
    float drawnX, drawnY;
  };
  // Rounding goes up towards positive infinity, not away from zero: -2.7 becomes -2 and -0.5
  // becomes -0, which compares equal to 0. Whole numbers stay as they are.
  const Case kCases[] = {{10.2f, 5.f, 11.f, 5.f}, {-0.5f, 3.9f, -0.f, 4.f}, {7.f, -2.7f, 7.f, -2.f}};
  for (const auto& c : kCases) {
    CCNodeRGBA* node = CCNodeRGBA::create();
    node->setPosition(c.x, c.y);
    EXPECT_EQ(node->getPositionForDraw(), ccp(c.x, c.y)) << "off by default";
    node->setEnableCeilPosition(true);
    EXPECT_EQ(node->getPositionForDraw(), ccp(c.drawnX, c.drawnY)) << c.x << "," << c.y;
    EXPECT_EQ(node->getPosition(), ccp(c.x, c.y)) << "the position itself is kept";
  }
  CCNodeRGBA* button = CCNodeRGBA::create();
  button->setEnableCeilPositionWithTextureName(true, "sidai_red.png");
  EXPECT_TRUE(button->isEnableCeilPosition());
  EXPECT_EQ(button->getCeilPositionTextureName(), "sidai_red.png");
  button->setEnableCeilPositionWithTextureName(false, "sidai_red.png");
  EXPECT_FALSE(button->isEnableCeilPosition());
}

}  // namespace
