// One frame of the full normal table: the table scene of a classic room with every recipient its
// mode lists, entered on the shipped layout. Idle (nothing on the table moves but the clocks and
// the timelines), and during the animated deal of 17 cards the deal panel runs on its 0.2-s timer
// (started again after each deal has ended). Each timed call is one engine frame of 1/60 s;
// median and p99 of the frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchTable.h"
#include "Data/LatencyCounters.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Display/Logic/Provider.h"
#include "Source/Card/CardPanel.h"
#include "Source/Scene/Main/GameScene.h"
#include "engine/core/director/CCDirector.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"

namespace {

constexpr int kFullTableScene = 501;
constexpr int kClassicMode = 0;
constexpr int kFullTableMinRecipients = 62;
constexpr int kDealFrames = 240;  // 17 cards at 0.2 s, and the spread after the last

class FullTable {
public:
  FullTable() : m_engine(kFullTableScene, kClassicMode) {
    LMGameScene* scene = m_engine.enterTable();
    m_hand = dynamic_cast<cocos2d::ui::LMCardPanel*>(
        LMGameScene::getGameLayout() ? LMGameScene::getGameLayout()->getOffspringByName("Panel_selfHand_card")
                                     : nullptr);
    valid = scene && m_hand && static_cast<int>(scene->getRecipients().size()) >= kFullTableMinRecipients;
    recipients = scene ? static_cast<int>(scene->getRecipients().size()) : 0;
    CardSet* own = LMDataManager::GetInstancePtr()->getCardManager()->GetHandCards(0);
    own->Clear();
    for (int i = 0; i < 17; ++i) own->AddCard(static_cast<uint8_t>(i % 4 + 1), static_cast<uint8_t>(i / 4 + 3));
  }
  ~FullTable() { LMDataManager::GetInstancePtr()->getCardManager()->GetHandCards(0)->Clear(); }
  // The round's deal message as the table hears it.
  void startDeal() { CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GAMEMSG_DEALCARD, nullptr); }
  int handCount() const { return m_hand->getCardChildrenCount(); }
  void frame() { m_engine.director()->mainLoop(1.f / 60); }

  bool valid = false;
  int recipients = 0;

private:
  benchtable::TableEngine m_engine;
  cocos2d::ui::LMCardPanel* m_hand = nullptr;
};

int64_t TimedFrame(FullTable& table) {
  const auto start = std::chrono::steady_clock::now();
  table.frame();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

void BM_FullNormalTableIdleFrame(benchmark::State& state) {
  FullTable table;
  if (!table.valid) {
    state.SkipWithError("the full normal table did not come up on the shipped layout");
    return;
  }
  std::vector<int64_t> times;
  for (auto _ : state) times.push_back(TimedFrame(table));
  state.counters["recipients"] = table.recipients;
  cardbench::ReportLatency(state, times);
}
BENCHMARK(BM_FullNormalTableIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_FullNormalTableDealFrame(benchmark::State& state) {
  FullTable table;
  if (!table.valid) {
    state.SkipWithError("the full normal table did not come up on the shipped layout");
    return;
  }
  std::vector<int64_t> times;
  int frames = 0;
  int dealt = 0;
  for (auto _ : state) {
    if (frames++ % kDealFrames == 0) {
      state.PauseTiming();
      // The previous deal brought the whole hand.
      if (frames > 1 && table.handCount() != 17) {
        state.SkipWithError("the deal did not bring 17 cards");
        break;
      }
      table.startDeal();
      ++dealt;
      state.ResumeTiming();
    }
    times.push_back(TimedFrame(table));
  }
  state.counters["deals"] = dealt;
  cardbench::ReportLatency(state, times);
}
BENCHMARK(BM_FullNormalTableDealFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
