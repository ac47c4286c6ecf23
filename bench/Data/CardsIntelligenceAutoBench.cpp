// Automatic-selection latency: median and p99 of one selection change (one search call)
// over dealt hands, with the plays of the fixed-seed corpus to beat or nothing to beat, each hand
// taking a few successive selection changes within one search cycle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardTestSupport.h"
#include "Data/LatencyCounters.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Source/CardsRule.h"

namespace {

constexpr int kChangesPerCycle = 4;

struct Cycle {
  CCardsEx last;
  CCardsEx hand;
  std::vector<CCardsEx> selections;  // successive selections
};

struct Cycles {
  int wild = 0;
  int exWild = 0;
  std::vector<Cycle> all;
};

int NumberOf(uint8_t code) { return code >= 53 ? code - 39 : (code - 1) % 13 + 1; }

// Hands of 17 to 20 cards; selections grow from a number of the hand one card at a time.
Cycles Build(cardtest::WildMode mode, uint32_t seed, bool following) {
  Cycles r;
  std::mt19937 rng(seed);
  for (const cardtest::CorpusGroup& g : cardtest::CardCorpus::Make(mode, 3000, seed)) {
    if (r.all.size() >= 500) break;
    cardtest::ScopedWild wild(g.wild, g.exWild);
    r.wild = g.wild;
    r.exWild = g.exWild;
    Cycle c;
    if (following) {
      CardSet last;
      last.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
      c.last.initFromSet(last);
      if (c.last.readingCount() == 0) continue;
    }
    std::vector<uint8_t> deck;
    for (uint8_t code = 1; code <= 54; ++code) deck.push_back(code);
    std::shuffle(deck.begin(), deck.end(), rng);
    deck.resize(17 + rng() % 4);
    c.hand = cardtest::LoadCodes(deck);
    std::vector<uint8_t> chosen;
    const uint8_t first = deck[rng() % deck.size()];
    for (uint8_t code : deck) {
      if (NumberOf(code) == NumberOf(first)) chosen.push_back(code);
    }
    for (int k = 0; k < kChangesPerCycle; ++k) {
      c.selections.push_back(cardtest::LoadCodes(chosen));
      const uint8_t more = deck[rng() % deck.size()];
      if (std::find(chosen.begin(), chosen.end(), more) == chosen.end()) chosen.push_back(more);
    }
    r.all.push_back(c);
  }
  return r;
}

// range(0): wild mode; range(1): 1 following a play, 0 leading.
void BM_SelectionChangeLatency(benchmark::State& state) {
  const auto mode = static_cast<cardtest::WildMode>(state.range(0));
  const bool following = state.range(1) != 0;
  const Cycles r = Build(mode, 11 + static_cast<uint32_t>(state.range(0)), following);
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
    for (const Cycle& c : r.all) {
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
  state.counters["requests"] = static_cast<double>(r.all.size() * kChangesPerCycle);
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
