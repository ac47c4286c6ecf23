// The card panel's busy moments: a hand of 20 cards added and laid out, a 50-move drag across
// 20 cards through the window's input, and one frame of the own deal's animation.
#include <benchmark/benchmark.h>

#include "Data/Source/CardSet.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/tree/CCScene.h"

namespace {

// Times three card panel operations on a real scene, each benchmark building its own Stage and
// filling the panel from a Hand. Hand deals 13 values per first argument, so card 19 of a 20-card
// hand is (2, 7). Stage's constructor leaves the panel attached and one frame run; its destructor
// purges the shared director and view, so the next benchmark sets them up again.
CardSet Hand(int n) {
  CardSet set;
  for (int i = 0; i < n; ++i) set.AddCard(static_cast<uint8_t>(i / 13 + 1), static_cast<uint8_t>(i % 13 + 1));
  return set;
}

// A running 800 x 600 scene over the generated resources, with one panel of type-1 cards.
struct Stage {
  Stage() {
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    director = cocos2d::CCDirector::sharedDirector();
    director->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(800, 600);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    director->runWithScene(scene);
    panel = cocos2d::ui::LMCardPanel::create();
    panel->setCardTemplateType(1);
    panel->ignoreContentAdaptWithSize(false);
    panel->setSize(cocos2d::CCSize(760, 200));
    // With a zero anchor, the position below is the panel's lower left corner, which the drag's
    // coordinates build on.
    panel->setAnchorPoint(cocos2d::CCPointZero);
    panel->setPosition(cocos2d::CCPoint(20, 50));
    panel->setCardDeltaWidth(30);
    scene->addChild(panel);
    director->mainLoop(1.f / 60);
  }
  ~Stage() {
    cocos2d::CCDirector::purgeSharedDirector();
    cocos2d::CCEGLView::purgeSharedOpenGLView();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
  }
  cocos2d::CCDirector* director = nullptr;
  // Borrowed: the scene holds the panel, so the pointer is good only until the director is purged.
  cocos2d::ui::LMCardPanel* panel = nullptr;
};

void BM_AddCardSet20WithRelayout(benchmark::State& state) {
  Stage stage;
  const CardSet set = Hand(20);
  for (auto _ : state) {
    // Clearing the previous 20 cards is part of the timed work from the second iteration on.
    stage.panel->removeAllCards();
    stage.panel->addCardSet(&set, false, true);
    benchmark::DoNotOptimize(stage.panel->getCardAt(19));
    // No frame runs in this loop, so the pool is drained by hand; otherwise autoreleased objects
    // would pile up across iterations.
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
  }
}
BENCHMARK(BM_AddCardSet20WithRelayout)->Unit(benchmark::kMicrosecond);

void BM_Drag50MovesAcross20Cards(benchmark::State& state) {
  Stage stage;
  const CardSet set = Hand(20);
  stage.panel->setCardsTouchable(true);
  stage.panel->addCardSet(&set, false, true);
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  // A point 57 above the panel's bottom edge at 50 becomes 600 - 107 = 493 in window coordinates.
  const float y = 600 - (50 + 57);  // the window's y runs down
  // The 20 is the panel's x. The drag starts 30 to the left of the first card's position and ends
  // at the last card's.
  const float from = 20 + stage.panel->getCardAt(0)->getPositionX() - 30;
  const float to = 20 + stage.panel->getCardAt(19)->getPositionX();
  for (auto _ : state) {
    view->handleMouseDown(cocos2d::kCCMouseButtonLeft, from, y);
    // The product is a float, so the steps are even and move 50 lands exactly on `to`.
    for (int i = 1; i <= 50; ++i) view->handleMouseMove(from + (to - from) * i / 50, y);
    view->handleMouseUp(cocos2d::kCCMouseButtonLeft, to, y);
  }
}
BENCHMARK(BM_Drag50MovesAcross20Cards)->Unit(benchmark::kMicrosecond);

void BM_OwnDealOneFrame(benchmark::State& state) {
  Stage stage;
  const CardSet set = Hand(17);
  int frames = 0;
  for (auto _ : state) {
    // The deal restarts every 170 frames, 170 / 60 = about 2.83 seconds, with the timer paused.
    // The result averages the whole cycle, including any frames after the cards have settled.
    if (frames == 0) {
      state.PauseTiming();
      stage.panel->playNoShuffleDealCardSelf(&set, nullptr, nullptr);
      state.ResumeTiming();
    }
    stage.director->mainLoop(1.f / 60);
    frames = (frames + 1) % 170;  // the deal and its spread last under three seconds
  }
}
BENCHMARK(BM_OwnDealOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
