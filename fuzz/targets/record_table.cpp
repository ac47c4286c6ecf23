// Fuzz target: a binary record table file of any bytes loads or is refused, and every look-up
// on a loaded table stays inside its data.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "ConfigTables/ResTable/RecordTable.h"

namespace {

// One file per process, rewritten for every input.
const std::string& tablePath() {
  static const std::string path = [] { return lmfuzz::ScratchDir() + "/record-table.bin"; }();
  return path;
}

}  // namespace

LM_FUZZ_TARGET(record_table) {
  const std::string& path = tablePath();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  CRecordTable table(path, 50000);
  if (!table.isLoaded()) return 0;
  const int unit = table.getUnitSize();
  const int count = table.getCount();
  if (unit <= 0 || count <= 0 || static_cast<int64_t>(unit) * count > table.getDataSize()) __builtin_trap();
  for (int i = 0; i < count && i < 64; ++i) {
    const char* record = table.recordAt(i);
    volatile char first = record[0];
    volatile char last = record[unit - 1];
    (void)first;
    (void)last;
    int32_t field = 0;
    for (int off = 0; off + 4 <= unit && off < 64; off += 4) {
      std::memcpy(&field, record + off, 4);
      if (const char* text = table.stringAt(field)) (void)std::strlen(text);
    }
  }
  for (int key = -2; key < 4; ++key) {
    for (int width : {1, 2, 3, 4, 8}) {
      (void)table.findByKey(key, width);
      (void)table.findSorted(key, width);
      (void)table.findByDoubleKey(key, width, key, 4);
    }
  }
  return 0;
}
