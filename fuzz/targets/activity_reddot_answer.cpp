// Fuzz target: the red-dot status service's answer from any bytes. An answer that is read has
// result 0 and came from a JSON object; every (id, status) pair was in its "info" array.
#include <cstdlib>

#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(activity_reddot_answer) {
  if (size > 65536) return 0;
  const ActivityReddotAnswer answer = ParseActivityReddotAnswer(reinterpret_cast<const char*>(data), size);
  if (answer.strFailure.empty()) {
    if (!answer.bParsed || answer.nResult != 0) abort();
  } else if (!answer.vecStatus.empty()) {
    abort();
  }
  return 0;
}
