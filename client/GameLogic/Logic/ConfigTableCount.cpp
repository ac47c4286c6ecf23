// The bound on counts read from configuration tables.
#include "GameLogic/Logic/ConfigTableCount.h"

#include "sdk/Log/LMLog.h"

namespace NLogic {

int32_t BoundedTableCount(int64_t count, const char* table, const char* key) {
  if (count < 0) return 0;
  if (count > kMaxConfigTableCount) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s: %s=%lld above %lld, only the first %lld entries are read", table, key,
           static_cast<long long>(count), static_cast<long long>(kMaxConfigTableCount),
           static_cast<long long>(kMaxConfigTableCount));
    return static_cast<int32_t>(kMaxConfigTableCount);
  }
  return static_cast<int32_t>(count);
}

}  // namespace NLogic
