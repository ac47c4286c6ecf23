// The game-side settings reader and the record tables over inputs of 64 KiB to 1 MiB: seconds
// per MiB ("s_per_MiB") stays flat when reading is linear in the input.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "ConfigTables/Config/LMConfigFileEventCallback.h"
#include "ConfigTables/Config/LMIniConfigFile.h"
#include "ConfigTables/ResTable/RecordTable.h"
#include "support/KelpTableWriter.h"
#include "ReaderRate.h"

namespace {

using lmbench::PerMiB;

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
  PerMiB(state, text.size());
}
BENCHMARK_CAPTURE(BM_GameIniParse, ManyKeys, false)
    ->RangeMultiplier(2)
    ->Range(64 << 10, 1 << 20)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_GameIniParse, ManySections, true)
    ->RangeMultiplier(2)
    ->Range(64 << 10, 1 << 20)
    ->Complexity(benchmark::oN);

// A record table of many records of 12 bytes, each with a short text: loading, the key index
// and one look-up of each record's key and text.
void BM_RecordTableLoadAndFind(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0) / 20);
  lmtest::KelpTableWriter writer(12, records);
  for (int i = 0; i < records; ++i)
    writer.addRecord(lmtest::RecordBytes().i32(0).i32(i).i32(writer.addString("t" + std::to_string(i))));
  const std::string bytes = writer.build();
  const char* tmp = getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/lm-bench-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) std::abort();
  FILE* file = fdopen(fd, "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  for (auto _ : state) {
    CRecordTable table(path, 1);
    size_t found = 0;
    for (int i = 0; i < records; ++i) {
      const char* record = table.findByKey(i, 4);
      int32_t text = -1;
      if (record) std::memcpy(&text, record + 8, 4);
      if (record && table.stringAt(text)) ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  std::remove(path.c_str());
  PerMiB(state, bytes.size());
}
BENCHMARK(BM_RecordTableLoadAndFind)->RangeMultiplier(2)->Range(64 << 10, 1 << 20)->Complexity(benchmark::oN);

}  // namespace
