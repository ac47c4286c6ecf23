// Card-type recognition speed: recognitions per second over the fixed-seed corpus in each wild
// mode, and the group of the corpus with the most readings.
#include <benchmark/benchmark.h>

#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsRule.h"

namespace {

// Loads the seeded corpora into buffers before timing starts, then times GetCardTypes on copies of
// them. One row cycles through a mode's whole corpus; the other repeats the single group that gave
// the most readings.
struct Loaded {
  int wild;
  int exWild;
  CCardsEx buffer;
};

std::vector<Loaded> LoadCorpus(cardtest::WildMode mode, uint32_t seed) {
  std::vector<Loaded> out;
  for (const cardtest::CorpusGroup& g : cardtest::CardCorpus::Make(mode, 10000, seed)) {
    // Holds for this pass only, covering both the building of the set and the loading of the
    // buffer.
    cardtest::ScopedWild wild(g.wild, g.exWild);
    CardSet set;
    set.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
    Loaded l{g.wild, g.exWild, CCardsEx()};
    l.buffer.loadCards(set);
    out.push_back(l);
  }
  return out;
}

void BM_RecogniseCorpus(benchmark::State& state) {
  const auto mode = static_cast<cardtest::WildMode>(state.range(0));
  // Seeds 101, 202 and 303 for modes 0, 1 and 2, the same as in the worst-case search, so both
  // rows draw on the same groups.
  const auto corpus = LoadCorpus(mode, 101 + 101 * static_cast<uint32_t>(state.range(0)));
  CCardsRule rule;
  std::vector<CCardsEx> list;
  list.reserve(128);
  size_t i = 0;
  for (auto _ : state) {
    // A fresh copy starts each call from the buffer as loaded, even after the index wraps; its
    // cost is part of the measured time.
    CCardsEx buffer = corpus[i].buffer;
    list.clear();
    benchmark::DoNotOptimize(rule.GetCardTypes(buffer, list));
    if (++i == corpus.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RecogniseCorpus)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"wildMode"});

// The group of all three corpora that yields the most readings.
void BM_RecogniseWorstCase(benchmark::State& state) {
  Loaded worst{0, 0, CCardsEx()};
  size_t most = 0;
  CCardsRule rule;
  for (int m = 0; m < 3; ++m) {
    for (const Loaded& l : LoadCorpus(static_cast<cardtest::WildMode>(m), 101 + 101 * m)) {
      std::vector<CCardsEx> list;
      CCardsEx buffer = l.buffer;
      rule.GetCardTypes(buffer, list);
      // Strictly more, so the earliest group keeps a tie.
      if (list.size() > most) {
        most = list.size();
        worst = l;
      }
    }
  }
  state.counters["readings"] = static_cast<double>(most);
  std::vector<CCardsEx> list;
  list.reserve(128);
  for (auto _ : state) {
    CCardsEx buffer = worst.buffer;
    // Clearing keeps the reserved capacity, so up to 128 readings fit without the list growing
    // inside the timed loop.
    list.clear();
    benchmark::DoNotOptimize(rule.GetCardTypes(buffer, list));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RecogniseWorstCase);

}  // namespace
