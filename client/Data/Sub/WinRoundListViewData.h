// One player of the winning-rounds rank list: the rank entry with its two pairs of round and
// streak counts, and which pair the list item shows.
#pragma once

#include <cstdint>

#include "Data/Sub/PlayerRankInfo.h"

class WinRoundListViewData : public CPlayerRankInfo {
public:
  int32_t nWinRoundNum = 0;
  int32_t nWinStreakNum = 0;
  int32_t nWinRoundNumB = 0;
  int32_t nWinStreakNumB = 0;
  // 0 shows the first pair (nWinRoundNum, nWinStreakNum); 1 or 2 the second pair.
  int32_t nShowPair = 0;
};
