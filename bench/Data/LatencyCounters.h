// Latency counters of the card benchmarks: median and p99 of the timed calls of one run (with
// --benchmark_repetitions, the aggregates give their median over the runs).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace cardbench {

inline void ReportLatency(benchmark::State& state, std::vector<int64_t>& times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["median_ns"] = static_cast<double>(times[times.size() / 2]);
  state.counters["p99_ns"] = static_cast<double>(times[times.size() * 99 / 100]);
  state.SetItemsProcessed(static_cast<int64_t>(times.size()));
}

}  // namespace cardbench
