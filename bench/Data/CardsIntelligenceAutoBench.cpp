// Automatic-selection latency: median and p99 of one selection change (one search call)
// over dealt hands, with the plays of the fixed-seed corpus to beat or nothing to beat, each hand
// taking a few successive selection changes within one search cycle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Data/CardTestSupport.h"
#include "Data/HandCorpus.h"
#include "Data/LatencyCounters.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Source/CardsRule.h"

namespace {

// range(0): wild mode; range(1): 1 following a play, 0 leading.
void BM_SelectionChangeLatency(benchmark::State& state) {
  const auto mode = static_cast<cardtest::WildMode>(state.range(0));
  const bool following = state.range(1) != 0;
  const cardtest::SelectionCycles r =
      cardtest::MakeSelectionCycles(mode, 11 + static_cast<uint32_t>(state.range(0)), following);
  if (r.all.empty()) {
    state.SkipWithError("no cycles of this kind");
    return;
  }
  cardtest::ScopedWild wild(r.wild, r.exWild);
  CCardsHinter hinter;
  CCardsRule rule;
  CCardsIntelligenceAuto automatic;
  automatic.attach(&hinter, &rule);
  CCardsEx out;
  std::vector<int64_t> times;
  int64_t proposals = 0;
  for (auto _ : state) {
    for (const cardtest::SelectionCycle& c : r.all) {
      automatic.resetSearch();
      for (const CCardsEx& selection : c.selections) {
        const auto start = std::chrono::steady_clock::now();
        const int result = automatic.search(c.last, c.hand, selection, out);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(result);
        proposals += result != 0 ? 1 : 0;
        times.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
      }
    }
  }
  state.counters["requests"] = static_cast<double>(r.all.size() * cardtest::kChangesPerCycle);
  state.counters["proposed"] = static_cast<double>(proposals) / static_cast<double>(times.size());
  cardbench::ReportLatency(state, times);
}
BENCHMARK(BM_SelectionChangeLatency)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->ArgNames({"wildMode", "following"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
