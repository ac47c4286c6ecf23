// One injected click through a widget layer of 1,000 widgets: 50 panels of 19 buttons-like
// widgets each, the click landing on the last panel's last widget (the walk visits the
// top-most first, so this is the common case of a click near the top of the stack).
#include <benchmark/benchmark.h>

#include "engine/core/base/CCAutoreleasePool.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

Widget* sized(Widget* w, float x, float y, float width, float height) {
  w->ignoreContentAdaptWithSize(false);
  w->setSize(CCSize(width, height));
  w->setAnchorPoint(CCPointZero);
  w->setPosition(CCPoint(x, y));
  w->setTouchEnabled(true);
  return w;
}

// A widget layer of 50 panels of 19 widgets each, the panels `step` points apart.
void buildLayer(float step) {
  CCDirector* director = CCDirector::sharedDirector();
  CCEGLView* view = CCEGLView::sharedOpenGLView();
  view->setFrameSize(800, 600);
  director->setOpenGLView(view);
  CCScene* scene = CCScene::create();
  TouchGroup* group = TouchGroup::create();
  scene->addChild(group);
  director->runWithScene(scene);
  for (int p = 0; p < 50; ++p) {
    Layout* panel = Layout::create();
    sized(panel, static_cast<float>(p) * step, static_cast<float>(p) * step * 0.8f, 300, 200);
    for (int i = 0; i < 19; ++i)
      panel->addChild(sized(Widget::create(), static_cast<float>(i % 5) * 55, static_cast<float>(i / 5) * 45, 50, 40));
    group->addWidget(panel);
  }
  director->mainLoop(1.f / 60);
}

void clickLoop(benchmark::State& state, float x, float y) {
  CCEGLView* view = CCEGLView::sharedOpenGLView();
  for (auto _ : state) {
    view->handleMouseDown(kCCMouseButtonLeft, x, 600 - y);
    view->handleMouseUp(kCCMouseButtonLeft, x, 600 - y);
  }
  CCDirector::purgeSharedDirector();
  CCEGLView::purgeSharedOpenGLView();
}

void BM_ClickThrough1000Widgets(benchmark::State& state) {
  buildLayer(10);
  // The last panel sits at (490, 392); its first widget under the click.
  clickLoop(state, 500, 400);
}
BENCHMARK(BM_ClickThrough1000Widgets);

// The worst case: a click where no widget is, so every widget is tested.
void BM_MissThrough1000Widgets(benchmark::State& state) {
  buildLayer(2);
  clickLoop(state, 790, 590);
}
BENCHMARK(BM_MissThrough1000Widgets);

}  // namespace
