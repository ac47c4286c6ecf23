// Card-type recognition and comparison through the public calls, on the fixed-seed corpus in
// each wild mode: GetType by kind of play (non-plays as their own row), GetCardTypes on a
// loaded buffer, operator> on untyped and typed sets, Bigger on plays the card model typed and
// on plays a caller typed, and GetBiggerSets of a dealt hand. Every row reports the cost of one
// call (per_call, CPU time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsRule.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"

namespace {

using cardtest::WildMode;

constexpr int kCorpusGroups = 10000;

uint32_t SeedOf(WildMode mode) { return 101 + 101 * static_cast<uint32_t>(mode); }

// Kinds of play a row times; a group falls into the kind of its first reading.
enum Kind {
  kNone,
  kSingle,
  kPair,
  kTriple,
  kStraight,
  kPairStraight,
  kPlane,
  kTripleKicker,
  kPlaneKicker,
  kFourWithTwo,
  kBomb,
  kRocket,
  kKindCount
};

int KindOf(int32_t type) {
  switch (type) {
    case E_CARD_TYPE_NONE: return kNone;
    case E_CARD_TYPE_SINGLE: return kSingle;
    case E_CARD_TYPE_PAIR: return kPair;
    case E_CARD_TYPE_TRIPLE: return kTriple;
    case E_CARD_TYPE_STRAIGHT: return kStraight;
    case E_CARD_TYPE_PAIR_STRAIGHT: return kPairStraight;
    case E_CARD_TYPE_PLANE: return kPlane;
    case E_CARD_TYPE_TRIPLE_WITH_SINGLE:
    case E_CARD_TYPE_TRIPLE_WITH_PAIR: return kTripleKicker;
    case E_CARD_TYPE_PLANE_WITH_SINGLES:
    case E_CARD_TYPE_PLANE_WITH_PAIRS: return kPlaneKicker;
    case E_CARD_TYPE_FOUR_WITH_TWO:
    case E_CARD_TYPE_FOUR_WITH_TWO_PAIRS: return kFourWithTwo;
    case E_CARD_TYPE_ROCKET: return kRocket;
    default: return kBomb;
  }
}

// The last row of each mode times the whole corpus, in deal order.
const char* const kKindNames[kKindCount + 1] = {
    "none",         "single",        "pair", "triple", "straight", "pair_straight", "plane", "triple_kicker",
    "plane_kicker", "four_with_two", "bomb", "rocket", "all"};

struct Mode {
  int wild = 0;
  int exWild = 0;
  bool operator!=(const Mode& o) const { return wild != o.wild || exWild != o.exWild; }
  bool operator<(const Mode& o) const { return wild != o.wild ? wild < o.wild : exWild < o.exWild; }
};

// The round's wild numbers while a row runs; switched only when the next group is of other
// numbers (the corpus is ordered by them, so a pass switches a dozen times at most).
class RoundWild {
public:
  RoundWild() : m_set(0, 0) {}
  void Use(const Mode& mode) {
    if (m_known && !(mode != m_mode)) return;
    LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundDataPtr();
    round->m_nWildNumber = mode.wild;
    round->m_nExWildNumber = mode.exWild;
    m_mode = mode;
    m_known = true;
  }

private:
  cardtest::ScopedWild m_set;  // back to no wild numbers at the end
  Mode m_mode;
  bool m_known = false;
};

// One corpus group as a card set dealt under its own wild numbers, with the type of its
// first reading.
struct Item {
  Mode mode;
  CardSet set;
  int32_t type = 0;
};

// The corpus of one mode, ordered by wild numbers (stable, so deal order otherwise).
std::vector<Item> SetsOf(WildMode mode) {
  std::vector<Item> items;
  for (const cardtest::CorpusGroup& g : cardtest::CardCorpus::Make(mode, kCorpusGroups, SeedOf(mode))) {
    cardtest::ScopedWild wild(g.wild, g.exWild);
    Item item;
    item.mode = Mode{g.wild, g.exWild};
    item.set.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
    item.set.GetType(&item.type);
    items.push_back(std::move(item));
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.mode < b.mode; });
  return items;
}

void PerCall(benchmark::State& state, size_t callsPerIteration) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * callsPerIteration));
  // CPU seconds per call, shown with its unit prefix (n for nanoseconds).
  state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations() * callsPerIteration),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// range(0): wild mode; range(1): kind of play.
void BM_GetType(benchmark::State& state) {
  const auto mode = static_cast<WildMode>(state.range(0));
  const int kind = static_cast<int>(state.range(1));
  const std::vector<Item> all = SetsOf(mode);
  std::vector<const Item*> items;
  for (const Item& item : all) {
    if (kind == kKindCount || KindOf(item.type) == kind) items.push_back(&item);
  }
  state.SetLabel(kKindNames[kind]);
  if (items.empty()) {
    state.SkipWithError("no group of this kind in this mode");
    return;
  }
  RoundWild round;
  size_t i = 0;
  for (auto _ : state) {
    round.Use(items[i]->mode);
    int32_t type = 0;
    benchmark::DoNotOptimize(items[i]->set.GetType(&type));
    benchmark::DoNotOptimize(type);
    if (++i == items.size()) i = 0;
  }
  state.counters["groups"] = static_cast<double>(items.size());
  PerCall(state, 1);
}

void KindArgs(benchmark::internal::Benchmark* b) {
  for (int mode = 0; mode < 3; ++mode) {
    for (int kind = 0; kind <= kKindCount; ++kind) b->Args({mode, kind});
  }
  b->ArgNames({"wildMode", "kind"});
}
BENCHMARK(BM_GetType)->Apply(KindArgs);

// GetCardTypes on buffers loaded from the corpus as dealt (unsorted); the copies of the loaded
// buffers are made with the clock paused, a batch at a time, so only recognition is timed.
void BM_GetCardTypesLoaded(benchmark::State& state) {
  const auto mode = static_cast<WildMode>(state.range(0));
  const std::vector<Item> all = SetsOf(mode);
  RoundWild round;
  std::vector<CCardsEx> loaded(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    round.Use(all[i].mode);
    loaded[i].loadCards(all[i].set);
  }
  constexpr size_t kBatch = 512;
  std::vector<CCardsEx> work(kBatch);
  std::vector<CCardsEx> list;
  list.reserve(128);
  CCardsRule rule;
  size_t next = 0;
  size_t readings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t k = 0; k < kBatch; ++k) {
      work[k] = loaded[next];
      if (++next == loaded.size()) next = 0;
    }
    state.ResumeTiming();
    for (size_t k = 0; k < kBatch; ++k) {
      list.clear();
      benchmark::DoNotOptimize(rule.GetCardTypes(work[k], list));
      readings += list.size();
    }
  }
  state.counters["readings_per_call"] =
      static_cast<double>(readings) / static_cast<double>(state.iterations() * kBatch);
  PerCall(state, kBatch);
}
BENCHMARK(BM_GetCardTypesLoaded)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"wildMode"});

// Pairs of plays of one type, size and wild numbers, candidate first.
struct PlayPair {
  Mode mode;
  CardSet candidate;
  CardSet last;
};

// Every group's first typed set (as GetAllTypedSets gives it) against the next one of the same
// type, size and wild numbers; `callerTyped` keeps only the type and key, on the group's own
// cards, as a set typed outside the card model.
std::vector<PlayPair> MakePairs(WildMode mode, bool callerTyped) {
  const std::vector<Item> all = SetsOf(mode);
  std::vector<Item> plays;
  for (const Item& item : all) {
    if (item.type == E_CARD_TYPE_NONE) continue;
    cardtest::ScopedWild wild(item.mode.wild, item.mode.exWild);
    std::vector<std::unique_ptr<CardSet>> typed;
    item.set.GetAllTypedSets(typed);
    if (typed.empty()) continue;
    Item play;
    play.mode = item.mode;
    play.set = callerTyped ? item.set : *typed.front();
    play.set.type = typed.front()->type;
    play.set.max = typed.front()->max;
    play.type = play.set.type;
    plays.push_back(std::move(play));
  }
  std::vector<PlayPair> pairs;
  for (size_t i = 0; i < plays.size(); ++i) {
    for (size_t j = i + 1; j < plays.size() && j < i + 400; ++j) {
      if (plays[j].mode != plays[i].mode || plays[j].type != plays[i].type ||
          plays[j].set.GetCount() != plays[i].set.GetCount()) {
        continue;
      }
      pairs.push_back(PlayPair{plays[i].mode, plays[i].set, plays[j].set});
      break;
    }
  }
  return pairs;
}

// operator>: range(1) 0 for sets without a type (both sides recognised), 1 for sets typed by
// GetAllTypedSets, 2 for sets a caller typed (compared again and again, as a table compares
// the last play).
void BM_OperatorGreater(benchmark::State& state) {
  const auto mode = static_cast<WildMode>(state.range(0));
  const int typing = static_cast<int>(state.range(1));
  std::vector<PlayPair> pairs = MakePairs(mode, typing == 2);
  if (typing == 0) {
    for (PlayPair& p : pairs) {
      p.candidate.type = p.candidate.max = 0;
      p.last.type = p.last.max = 0;
    }
  }
  RoundWild round;
  size_t i = 0;
  for (auto _ : state) {
    round.Use(pairs[i].mode);
    benchmark::DoNotOptimize(pairs[i].candidate > pairs[i].last);
    if (++i == pairs.size()) i = 0;
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
  PerCall(state, 1);
}
BENCHMARK(BM_OperatorGreater)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->ArgNames({"wildMode", "typing"});

// CCardsRule::Bigger on buffers loaded from typed sets; the loading is outside the loop.
void BM_BiggerTyped(benchmark::State& state) {
  const auto mode = static_cast<WildMode>(state.range(0));
  const std::vector<PlayPair> pairs = MakePairs(mode, state.range(1) != 0);
  RoundWild round;
  std::vector<CCardsEx> candidates(pairs.size());
  std::vector<CCardsEx> lasts(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    round.Use(pairs[i].mode);
    candidates[i].initFromSet(pairs[i].candidate);
    lasts[i].initFromSet(pairs[i].last);
  }
  CCardsRule rule;
  size_t i = 0;
  size_t wins = 0;
  for (auto _ : state) {
    round.Use(pairs[i].mode);
    const bool bigger = rule.Bigger(candidates[i], lasts[i]);
    wins += bigger ? 1 : 0;
    benchmark::DoNotOptimize(bigger);
    if (++i == pairs.size()) i = 0;
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
  state.counters["beats"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
  PerCall(state, 1);
}
BENCHMARK(BM_BiggerTyped)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->ArgNames({"wildMode", "callerTyped"});

// GetBiggerSets of a dealt 20-card hand against the corpus's plays.
void BM_GetBiggerSets(benchmark::State& state) {
  const auto mode = static_cast<WildMode>(state.range(0));
  const std::vector<PlayPair> pairs = MakePairs(mode, false);
  std::mt19937 rng(17 + static_cast<uint32_t>(mode));
  RoundWild round;
  std::vector<CardSet> hands;
  for (size_t i = 0; i < pairs.size(); ++i) {
    round.Use(pairs[i].mode);
    std::vector<uint8_t> deck;
    for (uint8_t code = 1; code <= 54; ++code) deck.push_back(code);
    std::shuffle(deck.begin(), deck.end(), rng);
    CardSet hand;
    hand.AddCardsByCode(deck.data(), 20);
    hands.push_back(std::move(hand));
  }
  std::vector<CardSet> out;
  size_t i = 0;
  size_t found = 0;
  for (auto _ : state) {
    round.Use(pairs[i].mode);
    benchmark::DoNotOptimize(hands[i].GetBiggerSets(pairs[i].last, out));
    found += out.size();
    if (++i == pairs.size()) i = 0;
  }
  state.counters["sets_per_call"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  PerCall(state, 1);
}
BENCHMARK(BM_GetBiggerSets)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"wildMode"});

}  // namespace
