// The number of entries a configuration table says it holds ("StrCount", "SceneCount", "num"
// ...), bounded: a damaged or hostile table cannot keep the main thread reading for long.
#pragma once

#include <cstdint>

namespace NLogic {

constexpr int64_t kMaxConfigTableCount = 65536;

// 0 for a negative count; above the bound, the bound with a log line naming table and key.
int32_t BoundedTableCount(int64_t count, const char* table, const char* key);

}  // namespace NLogic
