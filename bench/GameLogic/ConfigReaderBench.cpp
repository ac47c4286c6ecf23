// The game-side settings reader over texts of 64 KiB to 1 MiB: seconds per MiB ("s_per_MiB")
// stays flat when reading is linear in the text.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "GameLogic/Base/Config/LMConfigFileEventCallback.h"
#include "GameLogic/Base/Config/LMIniConfigFile.h"

namespace {

// Stores entries as the memory cache does.
class Store : public LMConfigFileEventCallback {
public:
  void onConfigItem(const std::string& s, const std::string& k, const std::string& v) override { sections[s][k] = v; }
  std::map<std::string, std::map<std::string, std::string>> sections;
};

void BM_GameIniParse(benchmark::State& state, bool manySections) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  std::string text = manySections ? "" : "[S]\n";
  for (int i = 0; text.size() < bytes; ++i) {
    text += manySections ? "[s" + std::to_string(i) + "]\nk=1\n" : "k" + std::to_string(i) + "=v\n";
  }
  for (auto _ : state) {
    Store store;
    LMIniConfigFile::parse(text, store);
    benchmark::DoNotOptimize(store.sections.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["s_per_MiB"] =
      benchmark::Counter(static_cast<double>(text.size()) / (1 << 20),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(static_cast<int64_t>(text.size()));
}
BENCHMARK_CAPTURE(BM_GameIniParse, ManyKeys, false)
    ->RangeMultiplier(2)
    ->Range(64 << 10, 1 << 20)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_GameIniParse, ManySections, true)
    ->RangeMultiplier(2)
    ->Range(64 << 10, 1 << 20)
    ->Complexity(benchmark::oN);

}  // namespace
