// The number of entries a configuration table says it holds ("StrCount", "SceneCount", "num"
// ...), bounded: a damaged or hostile table cannot keep the main thread reading for long.
#pragma once

#include <cstdint>

class LMConfigDataBase;

namespace NLogic {

constexpr int64_t kMaxConfigTableCount = 65536;

// 0 for a negative count. Each entry is read under its own name, `entry` followed by its number
// ("Item" for "Item0", "Item1" ...; "" for bare numbers): a count is never above the entries
// whose names (at least one digit each) the table's text could hold, its section names, keys
// and values together, nor above kMaxConfigTableCount. A larger one is cut to the lower bound,
// with a log line naming table and key. Entries the table leaves out still count (they read as
// empty), so a sparse table keeps its last one; but a count cannot make the reading cost more
// than the table's own size.
int32_t BoundedTableCount(int64_t count, LMConfigDataBase& table, const char* entry, const char* name, const char* key);

}  // namespace NLogic
