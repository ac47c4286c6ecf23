// The unit managers' two fan-outs: a window/server event offered to a whole classic table set
// (62 units, 56 names) that none consumes, so every named unit is asked; and a local event on
// the bus with 100 subscribers. Neither may allocate on the heap.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameLogic/Logic/UnitManagers.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "support/AllocCounter.h"

namespace {

void BM_OfferToFullTableSet(benchmark::State& state) {
  NLogic::CGameUnitManagerNormal manager;
  manager.createCommonUnits();
  manager.createUnits();
  manager.initUnits();
  manager.enterUnits();
  LMFramework::LMEventParamBase param;
  size_t allocations = 0;
  for (auto _ : state) {
    lmtest::AllocCounter count;
    benchmark::DoNotOptimize(manager.EventProc(2, 40001, &param, LMFramework::LMEventHandle::None()));
    allocations += count.allocations();
  }
  state.counters["units"] = static_cast<double>(manager.getUnitMap().size());
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  manager.exitUnits();
}
BENCHMARK(BM_OfferToFullTableSet);

class Subscriber : public IEventHandler {
public:
  explicit Subscriber(int id) { subscribeEvent(id, this, &Subscriber::onLocal); }
  void onLocal(int, LMFramework::LMEventParam*) { ++calls; }
  int64_t calls = 0;
};

void BM_LocalEventToHundredSubscribers(benchmark::State& state) {
  constexpr int kEventId = 100095;
  std::vector<std::unique_ptr<Subscriber>> subscribers;
  for (int i = 0; i < 100; ++i) subscribers.push_back(std::make_unique<Subscriber>(kEventId));
  CEventManager* bus = CEventManager::GetInstancePtr();
  LMFramework::LMEventParamBase param;
  size_t allocations = 0;
  for (auto _ : state) {
    lmtest::AllocCounter count;
    bus->DispatchEvent(kEventId, &param);
    allocations += count.allocations();
  }
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (subscribers.back()->calls != static_cast<int64_t>(state.iterations())) state.SkipWithError("a subscriber missed");
}
BENCHMARK(BM_LocalEventToHundredSubscribers);

}  // namespace
