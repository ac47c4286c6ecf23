// The bound on counts read from configuration tables.
#include "GameLogic/Logic/ConfigTableCount.h"

#include <cstring>

#include "ConfigTables/Config/LMConfigDataBase.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

int32_t BoundedTableCount(int64_t count, LMConfigDataBase& table, const char* entry, const char* name,
                          const char* key) {
  // A negative count gives 0 without a log line.
  if (count < 0) return 0;
  const size_t bytes = table.contentBytes();
  // The added 1 stands for the one digit each name needs at least, and it keeps the divisor above
  // zero for an empty `entry`. With "Item", 1000 bytes hold at most 1000 / 5 = 200 entries.
  const auto held = static_cast<int64_t>(bytes / (std::strlen(entry) + 1));
  if (count <= kMaxConfigTableCount && count <= held) return static_cast<int32_t>(count);
  // The count is above at least one bound here; this picks the lower one, so the log names the
  // limit that applied.
  if (held < kMaxConfigTableCount) {
    LM_LOG(NOVA::LOG_ERROR, "GAME",
           "%s: %s=%lld but the table's %zu bytes hold at most %lld entries \"%s<n>\", only the first %lld are read",
           name, key, static_cast<long long>(count), bytes, static_cast<long long>(held), entry,
           static_cast<long long>(held));
    return static_cast<int32_t>(held);
  }
  LM_LOG(NOVA::LOG_ERROR, "GAME", "%s: %s=%lld above %lld, only the first %lld entries are read", name, key,
         static_cast<long long>(count), static_cast<long long>(kMaxConfigTableCount),
         static_cast<long long>(kMaxConfigTableCount));
  return static_cast<int32_t>(kMaxConfigTableCount);
}

}  // namespace NLogic
