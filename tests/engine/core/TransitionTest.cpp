// Scene transitions: every kind the program names stands in for the incoming scene for its
// duration, then hands over; the outgoing scene is kept for drawing until then, and the switch
// shows the two scenes slid across the window or faded through a colour.
#include "engine/core/transitions/CCTransition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/nodes/CCLayerColor.h"
#include "support/EngineFixture.h"
#include "support/RecordingRenderer.h"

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

// What each kind draws while it plays: the scene running before (a red layer over the visible
// part) and the incoming one (a blue layer), slid across the window or, for every other kind,
// the red one fading out to the transition's colour over the first half and the blue one in from
// it over the second; once it has handed over, the blue layer alone.
TEST_F(TransitionTest, TheSwitchShowsTheOutgoingThenTheIncomingScene) {
  enginetest::RecordingRenderer renderer;
  struct Installed {
    explicit Installed(CCRenderer* r) { ccSetCurrentRenderer(r); }
    ~Installed() { ccSetCurrentRenderer(nullptr); }
  } installed(&renderer);
  const CCSize visible = director()->getVisibleSize();
  const CCPoint origin = director()->getVisibleOrigin();
  auto scene = [&](const ccColor4B& colour) {
    CCScene* s = CCScene::create();
    CCLayerColor* layer = CCLayerColor::create(colour, visible.width, visible.height);
    layer->setPosition(origin);
    s->addChild(layer);
    return s;
  };
  const ccColor4B kRed = {255, 0, 0, 255}, kBlue = {0, 0, 255, 255};
  using Make = std::function<CCTransitionScene*(float, CCScene*)>;
  // For a slide: where the red and blue layers stand at a progress, in window widths to the right.
  using Slide = std::function<void(float, float*, float*)>;
  struct Case {
    const char* name;
    Make make;
    Slide slide;  // none for the kinds that fade
    ccColor3B through;
  };
  const Slide none;
  const Case kCases[] = {
      {"fade", [](float t, CCScene* s) { return CCTransitionFade::create(t, s); }, none, ccBLACK},
      {"fade through white", [](float t, CCScene* s) { return CCTransitionFade::create(t, s, ccWHITE); }, none,
       ccWHITE},
      {"cross fade", [](float t, CCScene* s) { return CCTransitionCrossFade::create(t, s); }, none, ccBLACK},
      {"fade TR", [](float t, CCScene* s) { return CCTransitionFadeTR::create(t, s); }, none, ccBLACK},
      {"jump zoom", [](float t, CCScene* s) { return CCTransitionJumpZoom::create(t, s); }, none, ccBLACK},
      {"page turn", [](float t, CCScene* s) { return CCTransitionPageTurn::create(t, s, false); }, none, ccBLACK},
      {"page turn back", [](float t, CCScene* s) { return CCTransitionPageTurn::create(t, s, true); }, none, ccBLACK},
      {"progress", [](float t, CCScene* s) { return CCTransitionProgress::create(t, s); }, none, ccBLACK},
      {"roto zoom", [](float t, CCScene* s) { return CCTransitionRotoZoom::create(t, s); }, none, ccBLACK},
      {"oriented",
       [](float t, CCScene* s) { return CCTransitionSceneOriented::create(t, s, kCCTransitionOrientationLeftOver); },
       none, ccBLACK},
      {"shrink grow", [](float t, CCScene* s) { return CCTransitionShrinkGrow::create(t, s); }, none, ccBLACK},
      {"split cols", [](float t, CCScene* s) { return CCTransitionSplitCols::create(t, s); }, none, ccBLACK},
      {"turn off tiles", [](float t, CCScene* s) { return CCTransitionTurnOffTiles::create(t, s); }, none, ccBLACK},
      {"move in L", [](float t, CCScene* s) { return CCTransitionMoveInL::create(t, s); },
       [](float p, float* red, float* blue) {
         *red = 0.f;
         *blue = p - 1.f;
       },
       ccBLACK},
      {"slide in L", [](float t, CCScene* s) { return CCTransitionSlideInL::create(t, s); },
       [](float p, float* red, float* blue) {
         *red = p;
         *blue = p - 1.f;
       },
       ccBLACK},
      {"slide in R", [](float t, CCScene* s) { return CCTransitionSlideInR::create(t, s); },
       [](float p, float* red, float* blue) {
         *red = -p;
         *blue = 1.f - p;
       },
       ccBLACK},
  };
  auto colourOf = [](const enginetest::RecordingRenderer::Batch& b) { return b.vertices.at(0).color; };
  auto sameColour = [](const ccColor4B& a, const ccColor4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  auto left = [](const enginetest::RecordingRenderer::Batch& b) {
    float x = b.vertices.at(0).x;
    for (const ccVertex& v : b.vertices) x = std::min(x, v.x);
    return x;
  };
  for (const Case& c : kCases) {
    runEmptyScene();
    director()->runWithScene(scene(kRed));
    step();
    CCTransitionScene* transition = c.make(1.f, scene(kBlue));
    ASSERT_NE(transition, nullptr) << c.name;
    director()->replaceScene(transition);
    // A quarter of the way and three quarters.
    for (int frames : {16, 30}) {
      step(frames - 1);
      renderer.batches.clear();
      step();
      ASSERT_EQ(director()->getRunningScene(), transition) << c.name;
      const float p = transition->getProgress();
      const bool firstHalf = p < 0.5f;
      if (c.slide) {
        float red = 0, blue = 0;
        c.slide(p, &red, &blue);
        ASSERT_EQ(renderer.batches.size(), 2u) << c.name << " at " << p;
        EXPECT_TRUE(sameColour(colourOf(renderer.batches[0]), kRed)) << c.name;
        EXPECT_NEAR(left(renderer.batches[0]), origin.x + red * visible.width, 0.5f) << c.name << " at " << p;
        EXPECT_TRUE(sameColour(colourOf(renderer.batches[1]), kBlue)) << c.name << ": the incoming scene over it";
        EXPECT_NEAR(left(renderer.batches[1]), origin.x + blue * visible.width, 0.5f) << c.name << " at " << p;
      } else {
        ASSERT_EQ(renderer.batches.size(), 2u) << c.name << " at " << p;
        EXPECT_TRUE(sameColour(colourOf(renderer.batches[0]), firstHalf ? kRed : kBlue)) << c.name << " at " << p;
        EXPECT_NEAR(left(renderer.batches[0]), origin.x, 0.5f) << c.name;
        // The colour over the whole visible part, half covering at a quarter and three quarters.
        const ccColor4B cover = colourOf(renderer.batches[1]);
        EXPECT_EQ(renderer.batches[1].texture, nullptr) << c.name;
        EXPECT_TRUE(cover.r == c.through.r && cover.g == c.through.g && cover.b == c.through.b) << c.name;
        EXPECT_NEAR(cover.a, (firstHalf ? p : 1.f - p) * 2.f * 255.f, 1.0f) << c.name << " at " << p;
        EXPECT_NEAR(left(renderer.batches[1]), origin.x, 0.5f) << c.name;
      }
    }
    step(16);
    ASSERT_NE(director()->getRunningScene(), transition) << c.name;
    renderer.batches.clear();
    step();
    ASSERT_EQ(renderer.batches.size(), 1u) << c.name << ": the incoming scene alone";
    EXPECT_TRUE(sameColour(colourOf(renderer.batches[0]), kBlue)) << c.name;
    EXPECT_NEAR(left(renderer.batches[0]), origin.x, 0.5f) << c.name << ": in its place";
  }
}

}  // namespace
