// Scene transitions: every kind the program names stands in for the incoming scene for its
// duration, then hands over; the outgoing scene is kept for drawing until then.
#include "engine/core/transitions/CCTransition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/EngineFixture.h"

using namespace cocos2d;

namespace {

class TransitionTest : public enginetest::EngineFixture {};

TEST_F(TransitionTest, EveryKindSwapsToTheIncomingSceneAfterItsDuration) {
  struct Case {
    const char* name;
    std::function<CCTransitionScene*(float, CCScene*)> make;
    bool slides;
  };
  const Case kCases[] = {
      {"fade", [](float t, CCScene* s) { return CCTransitionFade::create(t, s); }, false},
      {"fade through white", [](float t, CCScene* s) { return CCTransitionFade::create(t, s, ccWHITE); }, false},
      {"cross fade", [](float t, CCScene* s) { return CCTransitionCrossFade::create(t, s); }, false},
      {"fade TR", [](float t, CCScene* s) { return CCTransitionFadeTR::create(t, s); }, false},
      {"jump zoom", [](float t, CCScene* s) { return CCTransitionJumpZoom::create(t, s); }, false},
      {"move in L", [](float t, CCScene* s) { return CCTransitionMoveInL::create(t, s); }, true},
      {"page turn", [](float t, CCScene* s) { return CCTransitionPageTurn::create(t, s, false); }, false},
      {"page turn back", [](float t, CCScene* s) { return CCTransitionPageTurn::create(t, s, true); }, false},
      {"progress", [](float t, CCScene* s) { return CCTransitionProgress::create(t, s); }, false},
      {"roto zoom", [](float t, CCScene* s) { return CCTransitionRotoZoom::create(t, s); }, false},
      {"oriented",
       [](float t, CCScene* s) { return CCTransitionSceneOriented::create(t, s, kCCTransitionOrientationLeftOver); },
       false},
      {"shrink grow", [](float t, CCScene* s) { return CCTransitionShrinkGrow::create(t, s); }, false},
      {"slide in L", [](float t, CCScene* s) { return CCTransitionSlideInL::create(t, s); }, true},
      {"slide in R", [](float t, CCScene* s) { return CCTransitionSlideInR::create(t, s); }, true},
      {"split cols", [](float t, CCScene* s) { return CCTransitionSplitCols::create(t, s); }, false},
      {"turn off tiles", [](float t, CCScene* s) { return CCTransitionTurnOffTiles::create(t, s); }, false},
  };
  for (const Case& c : kCases) {
    CCScene* from = runEmptyScene();
    CCScene* to = CCScene::create();
    CCTransitionScene* transition = c.make(1.f, to);
    ASSERT_NE(transition, nullptr) << c.name;
    EXPECT_EQ(transition->getInScene(), to) << c.name;
    EXPECT_EQ(transition->getOutScene(), from) << c.name;
    EXPECT_EQ(transition->slides(), c.slides) << c.name;
    director()->replaceScene(transition);
    // The transition runs from the next step and its time counts from the step after, so a
    // 1 s switch hands over on step 61, where the director swaps after the scheduler.
    step(31);
    EXPECT_EQ(director()->getRunningScene(), transition) << c.name;
    EXPECT_NEAR(transition->getProgress(), 0.5f, 1e-4f) << c.name;
    step(29);
    EXPECT_EQ(director()->getRunningScene(), transition) << c.name;
    EXPECT_FALSE(to->isRunning()) << c.name;
    step();
    EXPECT_EQ(director()->getRunningScene(), to) << c.name;
    EXPECT_TRUE(to->isRunning()) << c.name;
  }
}

TEST_F(TransitionTest, ZeroDurationAndMissingScenes) {
  EXPECT_EQ(CCTransitionFade::create(1.f, nullptr), nullptr);
  runEmptyScene();
  CCScene* to = CCScene::create();
  director()->replaceScene(CCTransitionCrossFade::create(0.f, to));
  step();
  EXPECT_NE(director()->getRunningScene(), to);
  step();
  EXPECT_EQ(director()->getRunningScene(), to);
  // Negative durations count as none.
  CCScene* again = CCScene::create();
  CCTransitionScene* t = CCTransitionSlideInR::create(-3.f, again);
  EXPECT_EQ(t->getDuration(), 0.f);
}

}  // namespace
