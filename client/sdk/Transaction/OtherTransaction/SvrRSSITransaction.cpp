// The signal-strength transaction and the server-time offset.
#include "sdk/Transaction/OtherTransaction/SvrRSSITransaction.h"

#include <cstdint>

#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"

namespace NOVA {

bool SetSvrTimeOffset(uint64_t serverMs) {
  const int64_t localMs = lm::WallMs();
  if (serverMs > static_cast<uint64_t>(INT64_MAX)) return false;  // no signed offset holds it
  const int64_t svr = static_cast<int64_t>(serverMs);
  int64_t offset = 0;
  if (svr <= localMs || __builtin_sub_overflow(svr, localMs, &offset)) return false;
  CNovaDataMgr::GetInstance()->m_llSvrTimeOffsetMs = offset;
  return true;
}

}  // namespace NOVA
