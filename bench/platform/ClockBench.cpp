// Cost of reading the program clock, which every timer and log record does.
#include <benchmark/benchmark.h>

#include "platform/Clock.h"

static void BM_MonotonicMs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(lm::MonotonicMs());
}
BENCHMARK(BM_MonotonicMs);

static void BM_WallMs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(lm::WallMs());
}
BENCHMARK(BM_WallMs);
