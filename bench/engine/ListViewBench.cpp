// A list of 500 items: laying it out again, and one frame of a fling through it.
#include <benchmark/benchmark.h>

#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TouchGroup.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Times a 500-item list in a live scene: a full refreshView, and the single frame that follows the
// release of a drag. Both benchmarks take their list from buildList, which hooks the shared view
// to the shared director and runs a new scene, and both finish with tearDown, because those
// singletons outlive a benchmark and the next one sets them up again. The list pointer is borrowed
// from the scene, so it must not be used after tearDown.
ListView* buildList() {
  CCDirector* director = CCDirector::sharedDirector();
  CCEGLView* view = CCEGLView::sharedOpenGLView();
  view->setFrameSize(800, 600);
  director->setOpenGLView(view);
  CCScene* scene = CCScene::create();
  TouchGroup* group = TouchGroup::create();
  scene->addChild(group);
  director->runWithScene(scene);
  ListView* list = ListView::create();
  list->ignoreContentAdaptWithSize(false);
  list->setSize(CCSize(300, 400));
  list->setItemsMargin(4);
  for (int i = 0; i < 500; ++i) {
    Widget* item = Widget::create();
    item->ignoreContentAdaptWithSize(false);
    item->setSize(CCSize(280, 40));
    list->pushBackCustomItem(item);
  }
  group->addWidget(list);
  // Run one frame before handing the list out, so first-frame work stays out of the timed loops.
  director->mainLoop(1.f / 60);
  return list;
}

void tearDown() {
  CCDirector::purgeSharedDirector();
  CCEGLView::purgeSharedOpenGLView();
}

void BM_ListRefresh500(benchmark::State& state) {
  ListView* list = buildList();
  for (auto _ : state) list->refreshView();
  tearDown();
}
BENCHMARK(BM_ListRefresh500);

void BM_ListFlingFrame500(benchmark::State& state) {
  ListView* list = buildList();
  CCDirector* director = CCDirector::sharedDirector();
  CCEGLView* view = CCEGLView::sharedOpenGLView();
  for (auto _ : state) {
    state.PauseTiming();
    // A fast upward drag released in the middle of the list starts a fling.
    list->jumpToPercentVertical(50);
    view->handleMouseDown(0, 150, 400);
    // The moves reach y 380, 360 and 340, one frame apart, so the release at 340 adds no further
    // travel.
    for (int i = 1; i <= 3; ++i) {
      director->mainLoop(1.f / 60);
      view->handleMouseMove(150, 400 - 20 * i);
    }
    view->handleMouseUp(0, 150, 340);
    state.ResumeTiming();
    director->mainLoop(1.f / 60);
  }
  tearDown();
}
BENCHMARK(BM_ListFlingFrame500);

}  // namespace
