// The desktop scroll views: one frame of a 200-item list with a scroll bar (its update moves
// the thumb, its walk draws the items), and one translucent-border snapshot of a 400 x 600
// view (the frame-buffer read, the fade of its rows and the sprite made from them).
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/CustomScrollView.h"
#include "engine/core/director/CCDirector.h"

using namespace cocos2d;

namespace {

using benchscene::startScene;
using benchscene::stopScene;

CCNode* bar(float width, float height) {
  CCNode* node = CCNode::create();
  node->setContentSize(CCSize(width, height));
  return node;
}

void BM_ListFrame200Items(benchmark::State& state) {
  ui::TouchGroup* group = startScene();
  ui::CustomListView* list = ui::CustomListView::create();
  list->setSize(CCSize(300, 500));
  for (int i = 0; i < 200; ++i) {
    ui::Layout* item = ui::Layout::create();
    item->setSize(CCSize(280, 60));
    item->setTouchEnabled(true);
    list->pushBackCustomItem(item);
  }
  list->setThumbAndChannelSprite(bar(10, 40), bar(10, 500), -5, 0, 0.98f);
  group->addWidget(list);
  CCDirector* director = CCDirector::sharedDirector();
  director->mainLoop(1.f / 60);
  bool down = false;
  for (auto _ : state) {
    // Every frame the content moves, so the thumb moves too.
    down = !down;
    list->scroll(down ? 30.f : -30.f, true);
    director->mainLoop(1.f / 60);
  }
  state.SetItemsProcessed(state.iterations() * 200);
  stopScene();
}
BENCHMARK(BM_ListFrame200Items);

void BM_BorderSnapshot400x600(benchmark::State& state) {
  ui::TouchGroup* group = startScene();
  ui::CustomScrollView* view = ui::CustomScrollView::create();
  view->setSize(CCSize(400, 598));  // 600 rows read: the height and the 2 above it
  view->setInnerContainerSize(CCSize(400, 3000));
  view->setTranslucentBorderEnable(true);
  group->addWidget(view);
  CCDirector* director = CCDirector::sharedDirector();
  for (auto _ : state) {
    view->setTranslucentBorderDirty(true);
    director->mainLoop(1.f / 60);
    benchmark::DoNotOptimize(view->getTranslucentBorderSprite());
  }
  state.SetItemsProcessed(state.iterations() * 400 * 600);
  stopScene();
}
BENCHMARK(BM_BorderSnapshot400x600);

}  // namespace
