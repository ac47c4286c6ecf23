// Cost of one director frame step over a scene of nested nodes with scheduled updates and
// timers, and of the node-to-world transform that hit tests use.
#include <benchmark/benchmark.h>

#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCNode.h"
#include "engine/core/tree/CCScene.h"

using namespace cocos2d;

namespace {

class TickingNode : public CCNode {
public:
  void update(float dt) override { m_total += dt; }
  void tick(float dt) { m_total -= dt; }
  float m_total = 0;
};

// A scene of `panels` panels with `items` children each; every item updates each frame
// and every panel has a 0.1 s timer.
CCScene* buildScene(int panels, int items) {
  CCScene* scene = CCScene::create();
  for (int p = 0; p < panels; ++p) {
    TickingNode* panel = new TickingNode();
    panel->autorelease();
    panel->setPosition(CCPoint(static_cast<float>(p), 10.f));
    scene->addChild(panel, p % 3);
    panel->schedule(schedule_selector(TickingNode::tick), 0.1f);
    for (int i = 0; i < items; ++i) {
      TickingNode* item = new TickingNode();
      item->autorelease();
      item->setScale(1.5f);
      panel->addChild(item, (i * 7) % 5 - 2);
      item->scheduleUpdate();
    }
  }
  return scene;
}

void BM_FrameStep(benchmark::State& state) {
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(CCEGLView::sharedOpenGLView());
  director->runWithScene(buildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  director->mainLoop(1.f / 60);
  for (auto _ : state) director->mainLoop(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0) * (state.range(1) + 1));
  CCDirector::purgeSharedDirector();
  CCEGLView::purgeSharedOpenGLView();
}
BENCHMARK(BM_FrameStep)->Args({10, 10})->Args({50, 40});

void BM_WorldTransformDepth8(benchmark::State& state) {
  CCNode* root = CCNode::create();
  root->retain();
  CCNode* leaf = root;
  for (int depth = 0; depth < 8; ++depth) {
    CCNode* child = CCNode::create();
    child->setPosition(CCPoint(3.f, 4.f));
    child->setRotation(15.f);
    leaf->addChild(child);
    leaf = child;
  }
  for (auto _ : state) benchmark::DoNotOptimize(leaf->convertToWorldSpace(CCPoint(1.f, 1.f)));
  root->release();
  CCPoolManager::sharedPoolManager()->pop();
  CCDirector::purgeSharedDirector();
}
BENCHMARK(BM_WorldTransformDepth8);

}  // namespace
