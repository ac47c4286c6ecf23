// The figures of a reader benchmark over inputs of several sizes: bytes per second and seconds
// per MiB ("s_per_MiB"), which stays flat when the reader is linear in its input.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace lmbench {

inline void PerMiB(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["s_per_MiB"] =
      benchmark::Counter(static_cast<double>(bytes) / (1 << 20),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(static_cast<int64_t>(bytes));
}

}  // namespace lmbench
