// One frame step with 2,000 running actions on 500 nodes. Once the actions run, the step
// must not allocate: the count of operator new calls per step is reported and checked.
#include <benchmark/benchmark.h>

#include "engine/core/actions/CCActionEase.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCNodeRGBA.h"
#include "engine/core/tree/CCScene.h"
#include "support/AllocCounter.h"

using namespace cocos2d;

namespace {

// Four endless actions per node: a move and back, a turn, a pulse and a fade cycle.
void runFourActions(CCNode* node) {
  node->runAction(CCRepeatForever::create(
      CCSequence::create(CCMoveBy::create(0.5f, ccp(10, 0)), CCMoveBy::create(0.5f, ccp(-10, 0)), nullptr)));
  node->runAction(CCRepeatForever::create(CCRotateBy::create(1.f, 90)));
  node->runAction(
      CCRepeatForever::create(CCSequence::create(CCEaseSineOut::create(CCScaleTo::create(0.3f, 1.2f)),
                                                 CCEaseSineIn::create(CCScaleTo::create(0.3f, 1.f)), nullptr)));
  node->runAction(CCRepeatForever::create(
      CCSequence::create(CCFadeTo::create(0.4f, 50), CCDelayTime::create(0.1f), CCFadeIn::create(0.4f), nullptr)));
}

void BM_ActionStep(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(CCEGLView::sharedOpenGLView());
  CCScene* scene = CCScene::create();
  director->runWithScene(scene);
  director->mainLoop(1.f / 60);
  for (int i = 0; i < nodes; ++i) {
    CCNodeRGBA* node = CCNodeRGBA::create();
    scene->addChild(node);
    runFourActions(node);
  }
  // Let every sequence pass its parts once, so what is made lazily is made.
  for (int i = 0; i < 120; ++i) director->mainLoop(1.f / 60);

  size_t allocations = 0;
  for (auto _ : state) {
    lmtest::AllocCounter count;
    director->mainLoop(1.f / 60);
    allocations += count.allocations();
  }
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (allocations != 0) state.SkipWithError("the action step allocated");
  state.SetItemsProcessed(state.iterations() * nodes * 4);
  CCDirector::purgeSharedDirector();
  CCEGLView::purgeSharedOpenGLView();
}
BENCHMARK(BM_ActionStep)->Arg(500);

}  // namespace
