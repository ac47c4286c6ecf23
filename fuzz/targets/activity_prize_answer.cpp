// Fuzz target: the prize web service's answer and a prize activity's award list from any bytes.
// A usable answer carries every required member; an award list fills at most the eight slots, in
// order, each with an item; a second reading gives the same.
#include <cstdlib>
#include <string>

#include "ActivityCenter/Prize/LMPrizeActivity.h"
#include "ActivityCenter/Prize/LMPrizeActivityLogic.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(activity_prize_answer) {
  if (size > 65536) return 0;
  const char* text = reinterpret_cast<const char*>(data);
  const PrizeAnswer answer = ParsePrizeAnswer(text, size);
  if (answer.bUsable && !answer.strParseError.empty()) abort();
  if (!answer.bUsable && answer.bHasCost) abort();
  const PrizeAnswer again = ParsePrizeAnswer(text, size);
  if (again.bUsable != answer.bUsable || again.nRet != answer.nRet || again.nRewardIdx != answer.nRewardIdx) abort();
  ActivityGiftInfo awards[LMPrizeActivity::kSlotCount];
  int32_t count = -1;
  if (ParsePrizeAwardList(std::string(text, size), awards, &count)) {
    if (count < 0 || count > LMPrizeActivity::kSlotCount) abort();
    for (int i = count; i < LMPrizeActivity::kSlotCount; ++i)
      if (awards[i].nItemID != -1 || awards[i].nCount != 0) abort();
  } else if (count != -1) {
    abort();
  }
  return 0;
}
