// A million key look-ups in a loaded record table of 4096 records, by binary search with the
// comparator of each key width.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "ConfigTables/ResTable/RecordFile.h"
#include "support/KelpTableWriter.h"

namespace {

// Times binary searches over record tables that were written to a temporary file and loaded back
// through loadRecordFile. LoadedTable does that setup before the timed loop, one table per key
// width. LookUps then recomputes its keys with the same formulas the constructor used, so each
// search must end in a hit; the two sets of formulas have to change together.
constexpr int kRecords = 4096;
constexpr int kUnit = 16;
constexpr int kLookups = 1000000;

// A table whose records lead with keys 0, 3, 6, ... of the given width, loaded from a file.
struct LoadedTable {
  explicit LoadedTable(int width) {
    lmtest::KelpTableWriter w(kUnit, kRecords);
    w.version(3);
    for (int i = 0; i < kRecords; ++i) {
      lmtest::RecordBytes r;
      // Keys rise with i, which the binary search depends on. They start at -6000, so negative
      // keys are compared too, and the last one, 3 * 4095 - 6000 = 6285, still fits in 16 bits.
      if (width == 2) r.i16(3 * i - 6000);
      if (width == 4) r.i32(3 * i - 6000);
      // The factor pushes the keys past 32 bits: i = 2 gives 6000000042 - 6000 = 5999994042.
      if (width == 8) r.i64(int64_t{3} * i * 1000000007LL - 6000);
      w.addRecord(r.i32(i));
    }
    const std::string path = "/tmp/lm_bench_keys_" + std::to_string(width) + ".bin";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const std::string bytes = w.build();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    RecordFileHead head;
    count = loadRecordFile(&data, &dataSize, &unit, path.c_str(), &head);
    std::remove(path.c_str());
  }
  std::unique_ptr<char[]> data;
  int dataSize = 0, unit = 0, count = 0;
};

template <class Key>
void LookUps(benchmark::State& state, int width) {
  LoadedTable table(width);
  if (table.count != kRecords) {
    state.SkipWithError("table not loaded");
    return;
  }
  const RecordKeyCompare compare = recordKeyCompareFor(width);
  for (auto _ : state) {
    int found = 0;
    for (int n = 0; n < kLookups; ++n) {
      // 7919 is odd, so 4096 consecutive n visit each index once, in scattered order: 0, 3823,
      // 3550. The unsigned product wraps at 2^32, a multiple of 4096, so the remainder stays
      // right.
      const int i = static_cast<int>((static_cast<uint32_t>(n) * 7919u) % kRecords);
      const Key key = static_cast<Key>(width == 8 ? int64_t{3} * i * 1000000007LL - 6000 : 3 * i - 6000);
      int lo = 0, hi = table.count - 1;
      while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int order = compare(&key, table.data.get() + static_cast<int64_t>(mid) * table.unit);
        if (order == 0) {
          ++found;
          break;
        }
        // A positive order means the key sorts after the record at mid.
        if (order > 0)
          lo = mid + 1;
        else
          hi = mid - 1;
      }
    }
    if (found != kLookups) state.SkipWithError("a key was not found");
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_RecordKeyLookUp16(benchmark::State& state) { LookUps<int16_t>(state, 2); }
void BM_RecordKeyLookUp32(benchmark::State& state) { LookUps<int32_t>(state, 4); }
void BM_RecordKeyLookUp64(benchmark::State& state) { LookUps<int64_t>(state, 8); }

BENCHMARK(BM_RecordKeyLookUp16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordKeyLookUp32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordKeyLookUp64)->Unit(benchmark::kMillisecond);

}  // namespace
