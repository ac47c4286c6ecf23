// One play of another seat shown at the table: the table scene entered through the scene manager
// on the shipped in-game layout with its mode's panels, the right seat's pair accepted by the
// play logic (100095), from that event to the turn's hand-over (100113). The seat has no desk
// avatar, so the play is drawn at once: the timed call holds the whole showing (hold, clock
// reset, played cards, voices, sounds, pass icons, the next seat's clock, the release).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchTable.h"
#include "Data/LatencyCounters.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Card/CardPanel.h"
#include "Source/Scene/Main/GameScene.h"
#include "engine/core/director/CCDirector.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"

namespace {

constexpr int kShownSceneId = 501;
constexpr int kShownPlayMode = 0;

// Counts the hand-overs.
class HandOvers : public IEventHandler {
public:
  HandOvers() { subscribeEvent(LM_EV_UI_LOCAL_RESUME_GAMEMSG, this, &HandOvers::onEvent); }
  int onEvent(int, LMFramework::LMEventParam*) {
    ++count;
    return 0;
  }
  int count = 0;
};

class ShownPlayTable {
public:
  ShownPlayTable() : m_engine(kShownSceneId, kShownPlayMode) {
    m_engine.enterTable();
    cocos2d::ui::Widget* root = LMGameScene::getGameLayout();
    m_given =
        root ? dynamic_cast<cocos2d::ui::LMCardPanel*>(root->getOffspringByName("Panel_rightGive_card")) : nullptr;
    valid = m_given && dynamic_cast<LMGameScene*>(m_director->getRunningScene());
    const uint8_t pair[] = {9, 22};
    m_pair.AddCardsByCode(pair, 2);
    m_pair.type = 3;
  }
  ~ShownPlayTable() {
    LMDataManager::GetInstancePtr()->getCardManager()->Reset();
    LMDataManager::GetInstancePtr()->getRoundData()->Reset();
  }
  // The store as the play logic leaves it for the right seat's pair, the left seat on turn.
  void accept() {
    LMDataManager* store = LMDataManager::GetInstancePtr();
    CCardManager* cards = store->getCardManager();
    store->getRoundData()->m_nCurSOSection = 7;
    store->getRoundData()->m_cOnTurnViewChair = 2;
    store->getRoundData()->m_cLastGiveViewChair = 1;
    cards->giveCards() = m_pair;
    cards->lastGive() = m_pair;
    *cards->GetGivenCards(1) = m_pair;
    *cards->GetHandCount(1) = 15;
    *cards->GetHandCount(2) = 17;
  }
  void show() {
    LMFramework::LMEventParamBase param;
    param.nParam1 = 1;
    param.nParam2 = 2;
    param.nParam3 = 3;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_SOGIVERSP, &param);
  }
  void frame() { m_director->mainLoop(1.f / 60); }
  bool drawn() const { return m_given->getCardChildrenCount() == 2; }

  bool valid = false;

private:
  benchtable::TableEngine m_engine;
  cocos2d::CCDirector* m_director = m_engine.director();
  cocos2d::ui::LMCardPanel* m_given = nullptr;
  CardSet m_pair;
};

void BM_AnotherSeatsPlayShownToTheHandOver(benchmark::State& state) {
  ShownPlayTable table;
  if (!table.valid) {
    state.SkipWithError("the table did not come up on the shipped layout");
    return;
  }
  HandOvers handOvers;
  std::vector<int64_t> times;
  for (auto _ : state) {
    state.PauseTiming();
    table.accept();
    const int before = handOvers.count;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    table.show();
    const auto end = std::chrono::steady_clock::now();
    state.PauseTiming();
    if (handOvers.count != before + 1 || !table.drawn()) {
      state.SkipWithError("the play was not shown and handed over once");
      break;
    }
    table.frame();
    state.ResumeTiming();
    times.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
  }
  cardbench::ReportLatency(state, times);
}
BENCHMARK(BM_AnotherSeatsPlayShownToTheHandOver)->Unit(benchmark::kMicrosecond);

}  // namespace
