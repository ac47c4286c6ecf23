// The notice marquee's action, run by the engine's action manager on widgets and plain nodes
// with stepped frames, and its position rule at chosen times.
#include <gtest/gtest.h>

#include "Source/Scene/MarqueeAction.h"
#include "engine/ui/Layout.h"
#include "support/UIFixture.h"

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class MarqueeActionTest : public enginetest::UIFixture {
protected:
  // A 100-wide text widget in the layer at y 20, anchored at (anchorX, 0).
  cocos2d::ui::Widget* text(float anchorX = 0.f) {
    cocos2d::ui::Layout* w = cocos2d::ui::Layout::create();
    w->setSize(CCSize(100, 30));
    w->setAnchorPoint(CCPoint(anchorX, 0));
    w->setPosition(CCPoint(0, 20));
    m_group->addWidget(w);
    return w;
  }
  void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
};

LMMarqueeParam Param(float duration, float stay, float distance, bool repeat) {
  LMMarqueeParam p;
  p.fDuration = duration;
  p.fStayTime = stay;
  p.fDistance = distance;
  p.bRepeat = repeat;
  return p;
}

TEST(MarqueeParam, DefaultsAreTenSecondsThreeResting500UnitsRepeating) {
  const LMMarqueeParam p;
  EXPECT_EQ(p.fDuration, 10.0f);
  EXPECT_EQ(p.fStayTime, 3.0f);
  EXPECT_EQ(p.fDistance, 500.0f);
  EXPECT_TRUE(p.bRepeat);
}

TEST(MarqueePosition, EntersRestsAndLeavesAtOneSpeed) {
  // D 500, W 100, T 10, S 4: moving 0.6 of the pass, 0.5 entering, 0.1 leaving, 100 units/s.
  const LMMarqueeParam p = Param(10, 4, 500, false);
  struct Case {
    float t, a, x;
  } cases[] = {
      {0.f, 0.f, 500.f},   {0.25f, 0.f, 250.f}, {0.5f, 0.f, 0.f},   {0.7f, 0.f, 0.f},   {0.9f, 0.f, 0.f},
      {0.95f, 0.f, -50.f}, {1.f, 0.f, -100.f},  {0.f, 50.f, 550.f}, {0.6f, 50.f, 50.f}, {1.f, 50.f, -50.f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(LMMarqueeAction::positionAt(p, c.a, 100.f, c.t), c.x, 1e-3) << "t " << c.t << " A " << c.a;

  // Without a stay the text passes its place at the constant speed (D + W) / (T - S).
  const LMMarqueeParam noStay = Param(6, 0, 500, false);
  for (float t = 0.f; t <= 1.f; t += 0.125f)
    EXPECT_NEAR(LMMarqueeAction::positionAt(noStay, 0.f, 100.f, t), 500.f - 600.f * t, 1e-2) << t;
}

TEST(MarqueePosition, DegenerateParametersKeepTheTextAtItsRestingPlace) {
  struct Case {
    LMMarqueeParam p;
    float w;
  } cases[] = {
      {Param(10, 3, 0, false), 0.f},     // D + W = 0
      {Param(10, 10, 500, false), 100},  // the stay fills the pass
      {Param(10, 12, 500, false), 100},  // longer than the pass
      {Param(0, 0, 500, false), 100},    // no time at all
  };
  for (const Case& c : cases)
    for (float t : {0.f, 0.3f, 1.f}) {
      const float x = LMMarqueeAction::positionAt(c.p, 7.f, c.w, t);
      EXPECT_EQ(x, 7.f) << "T " << c.p.fDuration << " S " << c.p.fStayTime << " t " << t;
    }
  // Only one of D and W zero divides by nothing: the text just has no entry or no exit.
  EXPECT_EQ(LMMarqueeAction::positionAt(Param(10, 3, 0, false), 0.f, 100.f, 0.f), 0.f);
  EXPECT_NEAR(LMMarqueeAction::positionAt(Param(10, 3, 0, false), 0.f, 100.f, 1.f), -100.f, 1e-3);
  EXPECT_EQ(LMMarqueeAction::positionAt(Param(10, 3, 500, false), 0.f, 0.f, 1.f), 0.f);
}

TEST_F(MarqueeActionTest, AOnePassActionIsItselfAndLeavesTheTextOutsideOnTheLeft) {
  cocos2d::ui::Widget* w = text();
  cocos2d::CCActionInterval* action = LMMarqueeAction::create(Param(10, 3, 500, false));
  auto* marquee = dynamic_cast<LMMarqueeAction*>(action);
  ASSERT_NE(marquee, nullptr) << "no repeat: the action itself";
  w->runAction(action);
  EXPECT_EQ(w->getPositionX(), 500.f) << "D + A at the start";
  EXPECT_EQ(marquee->getTargetWidth(), 100.f);
  seconds(6);
  EXPECT_EQ(w->getPositionX(), 0.f) << "resting";
  EXPECT_EQ(w->getPositionY(), 20.f) << "only x moves";
  seconds(4.5f);
  EXPECT_NEAR(w->getPositionX(), -100.f, 1e-3) << "A - W at the end";
  EXPECT_EQ(w->numberOfRunningActions(), 0u);
}

TEST_F(MarqueeActionTest, ACentredTextRestsWithItsCentreAtHalfItsWidth) {
  cocos2d::ui::Widget* w = text(0.5f);
  w->setScale(2.f);
  w->runAction(LMMarqueeAction::create(Param(10, 3, 500, false)));
  EXPECT_EQ(w->getPositionX(), 550.f);
  seconds(6);
  EXPECT_EQ(w->getPositionX(), 50.f);
  EXPECT_EQ(w->getScale(), 2.f);
}

TEST_F(MarqueeActionTest, APlainNodeIsMeasuredByItsContentSize) {
  CCNode* node = CCNode::create();
  node->setContentSize(CCSize(80, 10));
  node->setAnchorPoint(CCPoint(0.25f, 0));
  m_scene->addChild(node);
  auto* marquee = dynamic_cast<LMMarqueeAction*>(LMMarqueeAction::create(Param(4, 1, 300, false)));
  ASSERT_NE(marquee, nullptr);
  node->runAction(marquee);
  EXPECT_EQ(marquee->getTargetWidth(), 80.f);
  EXPECT_EQ(marquee->getAnchorOffset(), 20.f);
  EXPECT_EQ(node->getPositionX(), 320.f);
  seconds(4.5f);
  EXPECT_NEAR(node->getPositionX(), -60.f, 1e-3);
}

TEST_F(MarqueeActionTest, ARepeatingMarqueeStartsEachPassFromTheRight) {
  cocos2d::ui::Widget* w = text();
  cocos2d::CCActionInterval* action = LMMarqueeAction::create(Param(2, 0.5f, 200, true));
  auto* forever = dynamic_cast<cocos2d::CCRepeatForever*>(action);
  ASSERT_NE(forever, nullptr);
  EXPECT_NE(dynamic_cast<LMMarqueeAction*>(forever->getInnerAction()), nullptr);
  w->runAction(action);
  seconds(1.2f);
  EXPECT_EQ(w->getPositionX(), 0.f);
  seconds(0.9f);
  // The second pass has started over: back at D + A, on its way in.
  EXPECT_GT(w->getPositionX(), 150.f);
  seconds(20.f);
  EXPECT_EQ(w->numberOfRunningActions(), 1u) << "until the caller stops it";
  w->stopAllActions();
  const float where = w->getPositionX();
  seconds(1.f);
  EXPECT_EQ(w->getPositionX(), where) << "stopping leaves the text where it was";
}

TEST_F(MarqueeActionTest, AMarqueeCannotBeCopied) {
  auto* marquee = dynamic_cast<LMMarqueeAction*>(LMMarqueeAction::create(Param(10, 3, 500, false)));
  ASSERT_NE(marquee, nullptr);
  EXPECT_EQ(marquee->copy(), nullptr);
  EXPECT_EQ(marquee->getParam().fDistance, 500.f);
}

}  // namespace
