// Hint-search latency: median and p99 of GetHints over random hands against the plays of the
// fixed-seed corpus in each wild mode, with the number of requests and the mean hints each.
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

constexpr size_t kRequests = 2000;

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
  for (const cardtest::CorpusGroup& g : cardtest::CardCorpus::Make(mode, 20000, seed)) {
    if (r.all.size() >= kRequests) break;
    cardtest::ScopedWild wild(g.wild, g.exWild);
    r.wild = g.wild;
    r.exWild = g.exWild;
    CardSet last;
    last.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
    Request q;
    q.last.initFromSet(last);
    if (q.last.readingCount() == 0) continue;
    // Hands without wild cards are dealt from the cards that are not wild: the same hands as
    // dealing all and keeping those, in numbers enough for every mode.
    std::vector<uint8_t> deck;
    for (uint8_t c = 1; c <= 54; ++c) {
      const int number = c >= 53 ? 0 : (c - 1) % 13 + 1;
      const bool wildCard = number != 0 && (number == g.wild || number == g.exWild);
      if (wantedWild != 0 || !wildCard) deck.push_back(c);
    }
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
  size_t hints = 0;
  for (auto _ : state) {
    for (const Request& q : r.all) {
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
