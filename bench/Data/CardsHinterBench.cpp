// Hint-search latency: median and p99 of GetHints over random hands against the plays of the
// fixed-seed corpus in each wild mode, with the number of requests and the mean hints each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Data/CardTestSupport.h"
#include "Data/HandCorpus.h"
#include "Data/LatencyCounters.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsHinter.h"

namespace {

int64_t TimeOne(CCardsHinter& hinter, const cardtest::HintRequest& q, std::vector<CCardsEx>& out) {
  out.clear();
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(hinter.GetHints(q.last, q.hand, out));
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
}

// range(0): wild mode; range(1): 0 hands without wild cards, 1 hands with some.
void BM_HintLatency(benchmark::State& state) {
  const auto mode = static_cast<cardtest::WildMode>(state.range(0));
  const cardtest::HintRequests r =
      cardtest::MakeHintRequests(mode, 7 + static_cast<uint32_t>(state.range(0)), static_cast<int>(state.range(1)));
  if (r.all.empty()) {
    state.SkipWithError("no requests of this kind");
    return;
  }
  cardtest::ScopedWild wild(r.wild, r.exWild);
  CCardsHinter hinter;
  std::vector<CCardsEx> out;
  out.reserve(256);
  std::vector<int64_t> times;
  times.reserve(r.all.size() * 8);
  size_t hints = 0;
  for (auto _ : state) {
    for (const cardtest::HintRequest& q : r.all) {
      times.push_back(TimeOne(hinter, q, out));
      hints += out.size();
    }
  }
  state.counters["requests"] = static_cast<double>(r.all.size());
  state.counters["hints_per_request"] = static_cast<double>(hints) / static_cast<double>(times.size());
  cardbench::ReportLatency(state, times);
}
BENCHMARK(BM_HintLatency)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->ArgNames({"wildMode", "withWild"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
