// Fuzz target: a two-dimensional text table of any bytes loads or is refused, and every row
// it keeps has its key cell.
#include <cstdio>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "ConfigTables/Config/Config2D.h"

LM_FUZZ_TARGET(config2d_table) {
  if (size > (1u << 20)) return 0;
  const std::string path = lmfuzz::ScratchDir() + "/table.txt";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  Config2D table;
  const bool loaded = table.load(path);
  for (unsigned i = 0;; ++i) {
    const auto row = table.getRowByIndex(i);
    if (row.empty()) break;
    if (!loaded) __builtin_trap();
    if (table.getRow(row[0]).empty()) __builtin_trap();
  }
  std::remove(path.c_str());
  return 0;
}
