// Hint-search latency: median, p99 and max of GetHints over random hands against the plays of
// the fixed-seed corpus in each wild mode, and the slowest hand of each mode on its own.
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

namespace {

struct Request {
  CCardsEx last;
  CCardsEx hand;
};

struct Requests {
  int wild = 0;
  int exWild = 0;
  std::vector<Request> all;
};

// Hands of 20 cards against typed plays; the corpus's wild numbers of the mode.
Requests Build(cardtest::WildMode mode, uint32_t seed, int wantedWild) {
  Requests r;
  std::mt19937 rng(seed);
  for (const cardtest::CorpusGroup& g : cardtest::CardCorpus::Make(mode, 4000, seed)) {
    if (r.all.size() >= 1000) break;
    cardtest::ScopedWild wild(g.wild, g.exWild);
    r.wild = g.wild;
    r.exWild = g.exWild;
    CardSet last;
    last.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
    Request q;
    q.last.initFromSet(last);
    if (q.last.readingCount() == 0) continue;
    std::vector<uint8_t> deck;
    for (uint8_t c = 1; c <= 54; ++c) deck.push_back(c);
    std::shuffle(deck.begin(), deck.end(), rng);
    CardSet hand;
    hand.AddCardsByCode(deck.data(), 20);
    q.hand.loadCards(hand);
    const int wilds = q.hand.wildCount();
    if (wantedWild == 0 && wilds != 0) continue;
    if (wantedWild > 0 && wilds == 0) continue;
    q.hand.sortByLevel();
    r.all.push_back(q);
  }
  return r;
}

int64_t TimeOne(CCardsHinter& hinter, const Request& q, std::vector<CCardsEx>& out) {
  out.clear();
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(hinter.GetHints(q.last, q.hand, out));
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
}

// range(0): wild mode; range(1): 0 hands without wild cards, 1 hands with some.
void BM_HintLatency(benchmark::State& state) {
  const auto mode = static_cast<cardtest::WildMode>(state.range(0));
  const Requests r = Build(mode, 7 + static_cast<uint32_t>(state.range(0)), static_cast<int>(state.range(1)));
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
  for (auto _ : state) {
    for (const Request& q : r.all) times.push_back(TimeOne(hinter, q, out));
  }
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

// The request of the mode that took longest, alone.
void BM_HintWorstHand(benchmark::State& state) {
  const auto mode = static_cast<cardtest::WildMode>(state.range(0));
  const Requests r = Build(mode, 7 + static_cast<uint32_t>(state.range(0)), -1);
  cardtest::ScopedWild wild(r.wild, r.exWild);
  CCardsHinter hinter;
  std::vector<CCardsEx> out;
  size_t worst = 0;
  int64_t longest = 0;
  for (size_t i = 0; i < r.all.size(); ++i) {
    int64_t best = INT64_MAX;
    for (int k = 0; k < 3; ++k) best = std::min(best, TimeOne(hinter, r.all[i], out));
    if (best > longest) {
      longest = best;
      worst = i;
    }
  }
  out.clear();
  hinter.GetHints(r.all[worst].last, r.all[worst].hand, out);
  state.counters["hints"] = static_cast<double>(out.size());
  for (auto _ : state) {
    out.clear();
    benchmark::DoNotOptimize(hinter.GetHints(r.all[worst].last, r.all[worst].hand, out));
  }
}
BENCHMARK(BM_HintWorstHand)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"wildMode"});

}  // namespace
