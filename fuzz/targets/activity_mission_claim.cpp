// Fuzz target: the mission web service's claim answer from any bytes. An answer that passes has
// all four result codes 0 and at most four rewards.
#include <cstdlib>

#include "ActivityCenter/Mission/LMMissionItemUIBase.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(activity_mission_claim) {
  if (size > 65536) return 0;
  const MissionGiftAnswer answer = ParseMissionGiftAnswer(reinterpret_cast<const char*>(data), size);
  if (answer.rewards.nCount < 0 || answer.rewards.nCount > ActivityRewardList::kMaxRewards) abort();
  if (answer.failure == nullptr &&
      (answer.nResult != 0 || answer.nCgiRet != 0 || answer.nRpcRet != 0 || answer.nServiceRet != 0))
    abort();
  if (answer.failure != nullptr && answer.rewards.nCount != 0) abort();
  return 0;
}
