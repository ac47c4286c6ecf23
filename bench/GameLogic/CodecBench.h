// Shared pieces of the codec benchmarks: the report of bytes, calls and allocations per call
// (a call that allocates fails the benchmark), and the memcpy of the same bytes they compare with.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace codecbench {

inline void Report(benchmark::State& state, size_t bytes, size_t allocations) {
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (allocations != 0) state.SkipWithError("the codec allocated");
}

inline void MemcpyLoop(benchmark::State& state, const std::string& bytes) {
  std::vector<char> out(bytes.size());
  for (auto _ : state) {
    std::memcpy(out.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
  }
  Report(state, bytes.size(), 0);
}

}  // namespace codecbench
