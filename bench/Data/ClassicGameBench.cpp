// The card-set layer as a table uses it: whole classic games played by three trusted seats
// (time and heap allocations per game), a typed comparison over plays that do not stay in the
// cache, the same with hints whose labels are checked again, and a hand's copy with the
// program's logger started at info and at debug.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Data/CardTestSupport.h"
#include "Data/ClassicGame.h"
#include "platform/ProgramDir.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "support/AllocCounter.h"

namespace {

constexpr uint32_t kGames = 256;

void BM_WholeClassicGame(benchmark::State& state) {
  cardtest::ScopedWild classic(0, 0);
  uint32_t seed = 0;
  size_t allocations = 0;
  size_t turns = 0;
  for (auto _ : state) {
    lmtest::AllocCounter count;
    const cardgame::GameRecord game = cardgame::PlayGame(seed);
    allocations += count.allocations();
    turns += game.turns.size();
    benchmark::DoNotOptimize(game.winner);
    seed = (seed + 1) % kGames;
  }
  state.counters["allocs_per_game"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["turns_per_game"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeClassicGame)->Unit(benchmark::kMicrosecond);

// Pairs of typed plays as a table meets them: a hand's lead suggestion against another hand's
// first hint over it. range(0) distinct pairs, compared in turn: 64 stay in the cache, 100,000
// do not.
struct TypedPair {
  CardSet candidate;
  CardSet last;
};

std::vector<TypedPair> MakeTypedPairs(size_t wanted) {
  std::vector<TypedPair> pairs;
  pairs.reserve(wanted);
  std::vector<CardSet> hints;
  for (uint32_t seed = 1; pairs.size() < wanted; ++seed) {
    const std::vector<uint8_t> deck = cardgame::ShuffledDeck(seed);
    CardSet leader;
    CardSet follower;
    leader.AddCardsByCode(deck.data(), 17);
    follower.AddCardsByCode(deck.data() + 17, 17);
    TypedPair pair;
    leader.GetLowestGroup(pair.last);
    if (!follower.GetBiggerSets(pair.last, hints)) continue;
    pair.candidate = hints.front();
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

void BM_TypedComparison(benchmark::State& state) {
  cardtest::ScopedWild classic(0, 0);
  const std::vector<TypedPair> pairs = MakeTypedPairs(static_cast<size_t>(state.range(0)));
  size_t i = 0;
  size_t beats = 0;
  for (auto _ : state) {
    const bool bigger = pairs[i].candidate > pairs[i].last;
    beats += bigger ? 1 : 0;
    benchmark::DoNotOptimize(bigger);
    if (++i == pairs.size()) i = 0;
  }
  state.counters["beats"] = static_cast<double>(beats) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TypedComparison)->Arg(64)->Arg(100000)->ArgNames({"pairs"});

// The same pairs, each hint taken as the table's play check meets it: a set whose label has not
// been checked against its cards yet (its cards copied, its type and key level set), so each
// comparison recognises the hint again. The unchecked copies are made afresh, untimed, once all
// were compared.
void BM_HintRecheck(benchmark::State& state) {
  cardtest::ScopedWild classic(0, 0);
  const std::vector<TypedPair> pairs = MakeTypedPairs(static_cast<size_t>(state.range(0)));
  std::vector<CardSet> unchecked(pairs.size());
  const auto refill = [&] {
    for (size_t k = 0; k < pairs.size(); ++k) {
      unchecked[k].Clear();
      unchecked[k].Add(pairs[k].candidate);
      unchecked[k].type = pairs[k].candidate.type;
      unchecked[k].max = pairs[k].candidate.max;
    }
  };
  refill();
  size_t i = 0;
  size_t beats = 0;
  for (auto _ : state) {
    const bool bigger = unchecked[i] > pairs[i].last;
    beats += bigger ? 1 : 0;
    benchmark::DoNotOptimize(bigger);
    if (++i == pairs.size()) {
      i = 0;
      state.PauseTiming();
      refill();
      state.ResumeTiming();
    }
  }
  state.counters["beats"] = static_cast<double>(beats) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HintRecheck)->Arg(64)->Arg(100000)->ArgNames({"pairs"});

// The program's logger writing into a temporary folder, for the whole run.
class StartedLogger {
public:
  StartedLogger() {
    char pattern[] = "/tmp/lm_card_bench_XXXXXX";
    const char* dir = mkdtemp(pattern);
    m_dir = dir ? dir : "/tmp";
    lm::SetProgramDir(m_dir);
    NOVA::LMLoggerService::GetInstance()->Startup(10240, 1, false);
  }
  ~StartedLogger() {
    NOVA::LMLoggerService::GetInstance()->FlushLog();
    std::error_code ec;
    if (m_dir != "/tmp") std::filesystem::remove_all(m_dir, ec);
  }

private:
  std::string m_dir;
};

// A 20-card hand copied onto a set the table keeps (as a hint becomes the selection), with the
// logger's game threshold at range(0) (3 info, 4 debug).
void BM_SetCopy(benchmark::State& state) {
  static StartedLogger logger;
  NOVA::LMLoggerService* service = NOVA::LMLoggerService::GetInstance();
  const int level = static_cast<int>(state.range(0));
  service->SetLevels(level, level);
  const std::vector<uint8_t> deck = cardgame::ShuffledDeck(5);
  CardSet hand;
  hand.AddCardsByCode(deck.data(), 20);
  CardSet copy;
  size_t allocations = 0;
  for (auto _ : state) {
    lmtest::AllocCounter count;
    copy = hand;
    allocations += count.allocations();
    benchmark::DoNotOptimize(copy.GetCount());
  }
  state.counters["allocs_per_copy"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  service->FlushLog();
}
BENCHMARK(BM_SetCopy)->Arg(NOVA::LOG_INFO)->Arg(NOVA::LOG_DEBUG)->ArgNames({"level"});

}  // namespace
