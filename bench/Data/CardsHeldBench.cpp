// The card rules on sets held in memory (hint lists, replays, a game's record) as well as on
// fresh ones: GetType on preloaded sets, a set built from codes then GetType, operator> on
// preloaded untyped pairs and CCardsRule::Bigger on preloaded buffers. Each row runs on
// range(0) distinct sets (or pairs), visited in a fixed shuffled order: 100,000 do not stay in
// the cache (the preloaded-cold rows), 64 do. The typed comparison over 100,000 pairs is
// BM_TypedComparison (ClassicGameBench.cpp). The corpus mixes the three wild modes; every row
// reports the cost of one call (per_call, CPU time). BM_HeldSetMemory gives the heap a
// 100,000 sets take, BM_CorpusDigest a digest of the answers over the whole corpus, which
// must not change when the card model only gets faster.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <utility>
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

constexpr int kCorpusGroups = 100000;

struct Wild {
  int wild = 0;
  int exWild = 0;
};

// One corpus group: its round's wild numbers and its codes.
struct Group {
  Wild mode;
  std::vector<uint8_t> codes;
};

// The fixed corpus: the three wild modes in turn, group by group.
const std::vector<Group>& Corpus() {
  static const std::vector<Group> groups = [] {
    std::vector<std::vector<cardtest::CorpusGroup>> modes;
    for (int m = 0; m < 3; ++m) {
      modes.push_back(cardtest::CardCorpus::Make(static_cast<WildMode>(m), kCorpusGroups / 3 + 1,
                                                 7001 + 13 * static_cast<uint32_t>(m)));
    }
    std::vector<Group> out;
    out.reserve(kCorpusGroups);
    for (int i = 0; static_cast<int>(out.size()) < kCorpusGroups; ++i) {
      const cardtest::CorpusGroup& g = modes[static_cast<size_t>(i % 3)][static_cast<size_t>(i / 3)];
      out.push_back(Group{Wild{g.wild, g.exWild}, g.codes});
    }
    return out;
  }();
  return groups;
}

// Sets the round's wild numbers when the next set is of other numbers than the last.
class RoundWild {
public:
  RoundWild() : m_round(LMDataManager::GetInstancePtr()->getRoundDataPtr()) {}
  ~RoundWild() { Use(Wild{}); }
  RoundWild(const RoundWild&) = delete;
  RoundWild& operator=(const RoundWild&) = delete;
  void Use(const Wild& mode) {
    if (m_round->m_nWildNumber != mode.wild) m_round->m_nWildNumber = mode.wild;
    if (m_round->m_nExWildNumber != mode.exWild) m_round->m_nExWildNumber = mode.exWild;
  }

private:
  LMRoundData* m_round;
};

// The visiting order of n items: fixed, shuffled, so the next item is never the neighbour in
// memory of the last.
std::vector<uint32_t> VisitOrder(size_t n) {
  std::vector<uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  std::mt19937 rng(4242);
  std::shuffle(order.begin(), order.end(), rng);
  return order;
}

void PerCall(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The wild numbers of the first n corpus groups, apart from their codes: a row reads them
// beside each set, and they are not what is timed.
std::vector<Wild> ModesOf(size_t n) {
  std::vector<Wild> modes;
  for (size_t i = 0; i < n; ++i) modes.push_back(Corpus()[i].mode);
  return modes;
}

// The first n corpus groups as sets, built under their own wild numbers.
std::vector<CardSet> HeldSets(size_t n) {
  const std::vector<Group>& corpus = Corpus();
  std::vector<CardSet> sets(n);
  RoundWild round;
  for (size_t i = 0; i < n; ++i) {
    round.Use(corpus[i].mode);
    sets[i].AddCardsByCode(corpus[i].codes.data(), static_cast<int>(corpus[i].codes.size()));
  }
  return sets;
}

void BM_HeldGetType(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::vector<CardSet> sets = HeldSets(n);
  const std::vector<Wild> modes = ModesOf(n);
  const std::vector<uint32_t> order = VisitOrder(n);
  RoundWild round;
  size_t i = 0;
  for (auto _ : state) {
    const uint32_t k = order[i];
    round.Use(modes[k]);
    int32_t type = 0;
    benchmark::DoNotOptimize(sets[k].GetType(&type));
    benchmark::DoNotOptimize(type);
    if (++i == n) i = 0;
  }
  PerCall(state);
}
BENCHMARK(BM_HeldGetType)->Arg(kCorpusGroups)->Arg(64)->ArgNames({"sets"});

// A set made from the group's codes, then GetType, as a play arriving from the server.
void BM_BuildGetType(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::vector<Group>& corpus = Corpus();
  const std::vector<uint32_t> order = VisitOrder(n);
  RoundWild round;
  size_t i = 0;
  for (auto _ : state) {
    const Group& g = corpus[order[i]];
    round.Use(g.mode);
    CardSet set;
    set.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
    int32_t type = 0;
    benchmark::DoNotOptimize(set.GetType(&type));
    benchmark::DoNotOptimize(type);
    if (++i == n) i = 0;
  }
  PerCall(state);
}
BENCHMARK(BM_BuildGetType)->Arg(kCorpusGroups)->Arg(64)->ArgNames({"sets"});

// What pairs plays: wild numbers, type of the first reading (none for a non-play) and count.
struct PlayKey {
  Wild mode;
  int32_t type = 0;
  int count = 0;
};

// Up to n pairs of indices of plays of one wild mode: each play against its neighbours one, two,
// ... places on once the plays are ordered by wild numbers, type and count, so most pairs are of
// one type and size. Non-plays take part in no pair.
void PairNeighbours(const std::vector<PlayKey>& keys, size_t n, std::vector<uint32_t>& firsts,
                    std::vector<uint32_t>& seconds) {
  std::vector<uint32_t> sorted(keys.size());
  std::iota(sorted.begin(), sorted.end(), 0u);
  std::stable_sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) {
    const PlayKey& x = keys[a];
    const PlayKey& y = keys[b];
    if (x.mode.wild != y.mode.wild) return x.mode.wild < y.mode.wild;
    if (x.mode.exWild != y.mode.exWild) return x.mode.exWild < y.mode.exWild;
    if (x.type != y.type) return x.type < y.type;
    return x.count < y.count;
  });
  for (size_t d = 1; d < sorted.size() && firsts.size() < n; ++d) {
    for (size_t i = 0; i + d < sorted.size() && firsts.size() < n; ++i) {
      const PlayKey& x = keys[sorted[i]];
      const PlayKey& y = keys[sorted[i + d]];
      if (x.type == E_CARD_TYPE_NONE || y.type == E_CARD_TYPE_NONE) continue;
      if (x.mode.wild != y.mode.wild || x.mode.exWild != y.mode.exWild) continue;
      firsts.push_back(sorted[i]);
      seconds.push_back(sorted[i + d]);
    }
  }
}

// Items made from the corpus groups (sets or buffers) and pairs of them (see PairNeighbours).
template <class Item>
struct Held {
  std::vector<Item> items;
  std::vector<uint32_t> firsts;
  std::vector<uint32_t> seconds;
};

// load(group, item, key) makes a group's item under its wild numbers and fills its key; false
// leaves the group out.
template <class Item, class Load>
Held<Item> MakeHeld(size_t n, Load load) {
  Held<Item> held;
  std::vector<PlayKey> keys;
  RoundWild round;
  for (const Group& g : Corpus()) {
    round.Use(g.mode);
    Item item;
    PlayKey key{g.mode, 0, 0};
    if (!load(g, item, key)) continue;
    held.items.push_back(std::move(item));
    keys.push_back(key);
  }
  PairNeighbours(keys, n, held.firsts, held.seconds);
  return held;
}

// Pairs of held sets; no set is typed, so operator> recognises both.
Held<CardSet> MakeHeldPairs(size_t n) {
  return MakeHeld<CardSet>(n, [](const Group& g, CardSet& set, PlayKey& key) {
    set.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
    set.GetType(&key.type);
    key.count = set.GetCount();
    return true;
  });
}

// The pairs of a held list in a fixed shuffled order, both indices side by side.
template <class Item>
std::vector<std::pair<uint32_t, uint32_t>> VisitPairs(const Held<Item>& held) {
  std::vector<std::pair<uint32_t, uint32_t>> visits;
  for (const uint32_t k : VisitOrder(held.firsts.size())) visits.emplace_back(held.firsts[k], held.seconds[k]);
  return visits;
}

// Times bigger(first, second) over the visits in turn; counts the pairs and the share that beat.
template <class Bigger>
void ComparePairs(benchmark::State& state, const std::vector<std::pair<uint32_t, uint32_t>>& visits, Bigger bigger) {
  size_t i = 0;
  size_t beats = 0;
  for (auto _ : state) {
    const bool beat = bigger(visits[i].first, visits[i].second);
    beats += beat ? 1 : 0;
    benchmark::DoNotOptimize(beat);
    if (++i == visits.size()) i = 0;
  }
  state.counters["pairs"] = static_cast<double>(visits.size());
  state.counters["beats"] = static_cast<double>(beats) / static_cast<double>(state.iterations());
  PerCall(state);
}

void BM_HeldGreater(benchmark::State& state) {
  const Held<CardSet> held = MakeHeldPairs(static_cast<size_t>(state.range(0)));
  const std::vector<Wild> modes = ModesOf(Corpus().size());
  RoundWild round;
  ComparePairs(state, VisitPairs(held), [&](uint32_t a, uint32_t b) {
    round.Use(modes[a]);
    return held.items[a] > held.items[b];
  });
}
BENCHMARK(BM_HeldGreater)->Arg(kCorpusGroups)->Arg(64)->ArgNames({"pairs"});

// Buffers of typed plays: each group's first typed set, as GetAllTypedSets gives it, loaded
// through initFromSet.
Held<CCardsEx> MakeHeldBuffers(size_t n) {
  std::vector<std::unique_ptr<CardSet>> typed;
  return MakeHeld<CCardsEx>(n, [&typed](const Group& g, CCardsEx& buffer, PlayKey& key) {
    CardSet set;
    set.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
    set.GetAllTypedSets(typed);
    if (typed.empty()) return false;
    buffer.initFromSet(*typed.front());
    key.type = typed.front()->type;
    key.count = typed.front()->GetCount();
    return true;
  });
}

// The buffers carry their wild numbers: the round's are not set.
void BM_HeldBigger(benchmark::State& state) {
  const Held<CCardsEx> held = MakeHeldBuffers(static_cast<size_t>(state.range(0)));
  CCardsRule rule;
  ComparePairs(state, VisitPairs(held),
               [&](uint32_t a, uint32_t b) { return rule.Bigger(held.items[a], held.items[b]); });
}
BENCHMARK(BM_HeldBigger)->Arg(kCorpusGroups)->Arg(64)->ArgNames({"pairs"});

// The heap and the vector 100,000 sets of the corpus take, per set and in all.
void BM_HeldSetMemory(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    // Large blocks (the vector's) are mapped apart and counted in hblkhd.
    const struct mallinfo2 start = mallinfo2();
    std::vector<CardSet> sets = HeldSets(kCorpusGroups);
    const struct mallinfo2 end = mallinfo2();
    bytes = end.uordblks + end.hblkhd - start.uordblks - start.hblkhd;
    benchmark::DoNotOptimize(sets.data());
  }
  state.counters["bytes_per_set"] = static_cast<double>(bytes) / kCorpusGroups;
  state.counters["MB_all"] = static_cast<double>(bytes) / 1e6;
  state.counters["set_object"] = static_cast<double>(sizeof(CardSet));
}
BENCHMARK(BM_HeldSetMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Mixes a value into a running digest.
uint64_t Mix(uint64_t digest, uint64_t value) {
  uint64_t x = digest ^ (value + 0x9E3779B97F4A7C15ull + (digest << 6) + (digest >> 2));
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

uint64_t MixCodes(uint64_t digest, const CardSet& set) {
  uint8_t codes[64] = {};
  const int n = std::min(set.GetCount(), 64);
  set.ToCodes(codes, n);
  digest = Mix(digest, static_cast<uint64_t>(set.GetCount()));
  for (int i = 0; i < n; ++i) digest = Mix(digest, codes[i]);
  return digest;
}

// Over the whole corpus: GetType, every typed reading (type, key level, cards in order), the
// lead suggestion of the group, and operator> and Bigger of each group against the next of
// its mode (untyped, then typed by their first readings).
void BM_CorpusDigest(benchmark::State& state) {
  const std::vector<Group>& corpus = Corpus();
  uint64_t digest = 0;
  for (auto _ : state) {
    digest = 0;
    RoundWild round;
    std::vector<std::unique_ptr<CardSet>> typed;
    CCardsRule rule;
    for (size_t i = 0; i + 3 < corpus.size(); ++i) {
      const Group& g = corpus[i];
      const Group& next = corpus[i + 3];  // the same wild mode
      round.Use(g.mode);
      CardSet set;
      set.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
      CardSet other;
      other.AddCardsByCode(next.codes.data(), static_cast<int>(next.codes.size()));
      int32_t type = 0;
      digest = Mix(digest, set.GetType(&type) ? 1 : 0);
      digest = Mix(digest, static_cast<uint64_t>(type));
      set.GetAllTypedSets(typed);
      digest = Mix(digest, typed.size());
      for (const auto& t : typed) {
        digest = Mix(digest, static_cast<uint64_t>(t->type) << 32 | static_cast<uint32_t>(t->max));
        digest = MixCodes(digest, *t);
      }
      CardSet lowest;
      set.GetLowestGroup(lowest);
      digest = MixCodes(digest, lowest);
      digest = Mix(digest, static_cast<uint64_t>(lowest.type) << 32 | static_cast<uint32_t>(lowest.max));
      int32_t otherType = 0;
      other.GetType(&otherType);
      if (type != E_CARD_TYPE_NONE && otherType != E_CARD_TYPE_NONE) {
        digest = Mix(digest, (set > other ? 2 : 0) | (other > set ? 1 : 0));
        CCardsEx a;
        CCardsEx b;
        a.initFromSet(set);
        b.initFromSet(other);
        digest = Mix(digest, rule.Bigger(a, b) ? 1 : 0);
        if (!typed.empty()) {
          CCardsEx t;
          t.initFromSet(*typed.front());
          digest = Mix(digest, (rule.Bigger(t, b) ? 2 : 0) | (*typed.front() > other ? 1 : 0));
        }
      }
    }
  }
  char label[40];
  snprintf(label, sizeof(label), "digest=%016" PRIx64, digest);
  state.SetLabel(label);
}
BENCHMARK(BM_CorpusDigest)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
