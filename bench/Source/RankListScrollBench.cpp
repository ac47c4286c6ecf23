// The recycling rank list scrolled by one page (300 points, seven and a half rows) through a
// 3,000-player ranked-play list whose records are all held: the rows that leave go to the pool,
// the rows that come in are taken from it, refilled and placed. The engine runs in an 800 x 600
// view on the shipped resources with the fixture rank panel; after the timed part only the rows
// in view (and the pool of those that left) may exist.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Display/Logic/DisplayContext.h"
#include "Source/Scene/ListUIController/RankListAdapter.h"
#include "Source/Scene/ListUIController/RankPanel.h"
#include "Source/Scene/ListUIController/ScrollViewController.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"

namespace {

constexpr int kPlayers = 3000;
constexpr float kPage = 300.f;

class RankListBench {
public:
  RankListBench() {
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    m_director->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(800, 600);
    m_data.Start();
    m_display.Start();
    LMDataManager::GetInstancePtr()->getLoginInfoData()->m_uUin = listtest::kOwnUin;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    cocos2d::ui::TouchGroup* group = cocos2d::ui::TouchGroup::create();
    scene->addChild(group);
    m_director->runWithScene(scene);
    m_director->mainLoop(1.f / 60);
    cocos2d::ui::Layout* root = cocos2d::ui::Layout::create();
    root->setSize(cocos2d::CCSize(800, 600));
    group->addWidget(root);
    panel = listtest::BuildRankPanel(m_dir, root);
    if (!panel.panel) return;
    list = std::make_unique<listtest::RecordingRankList>(false);
    list->setReqParam(60, 1, true, kPlayers);
    auto* adapter =
        new CompetitiveScoreRankListAdapter(panel.panel->getChildByName("Panel_Ranking01_main"), nullptr, list.get());
    controller = new LMScrollViewController(adapter, panel.container, panel.view, panel.loading, panel.noItem);
    controller->registerEvents();
    controller->initDatas();
    for (int first = 1; first <= kPlayers; first += 60) list->deliver(*listtest::RankPage(first, 60, kPlayers, 0));
    m_director->mainLoop(1.f / 60);
  }
  ~RankListBench() {
    if (controller) controller->release();
    m_director->replaceScene(cocos2d::CCScene::create());
    m_director->mainLoop(1.f / 60);
    cocos2d::CCDirector::purgeSharedDirector();
    cocos2d::CCEGLView::purgeSharedOpenGLView();
    cocos2d::CCPoolManager::purgePoolManager();
    list.reset();
    m_display.Stop();
    m_data.Stop();
  }
  unsigned rows() const { return panel.view ? panel.view->getInnerContainer()->getChildrenCount() : 0; }

  listtest::RankPanel panel;
  std::unique_ptr<listtest::RecordingRankList> list;
  LMScrollViewController* controller = nullptr;

private:
  lmtest::TempDir m_dir;
  cocos2d::CCDirector* m_director = cocos2d::CCDirector::sharedDirector();
  CDataContext m_data;
  CDisplayContext m_display;
};

void BM_RankListScrollOnePageOf3000(benchmark::State& state) {
  RankListBench bench;
  if (!bench.controller || bench.list->getItemCount() != kPlayers || bench.rows() == 0) {
    state.SkipWithError("the rank list did not come up with all its players");
    return;
  }
  cocos2d::ui::CustomScrollView* view = bench.panel.view;
  const float bottom = 0.f;
  unsigned mostRows = 0;
  for (auto _ : state) {
    if (view->getInnerContainer()->getPositionY() >= bottom) {
      state.PauseTiming();
      bench.controller->refreshAllItems();  // back to the top
      state.ResumeTiming();
    }
    view->scroll(kPage, false);
    state.PauseTiming();
    mostRows = std::max(mostRows, bench.rows());
    state.ResumeTiming();
  }
  state.counters["rows"] = mostRows;
  state.counters["pooled"] = bench.controller->getItemPool()->count();
  if (mostRows > 10) state.SkipWithError("more rows than the view shows");
}
BENCHMARK(BM_RankListScrollOnePageOf3000)->Unit(benchmark::kMicrosecond);

}  // namespace
