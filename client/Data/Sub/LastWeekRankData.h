// Last week's results of the two rank lists: the competitive list (rank id 26002) and every
// other list (the win-round list), each with a reward flag, the player's own record and the
// rank list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/PlayerRankInfo.h"

// The player's own result in one list and the reward items due for it.
struct LMLastWeekRankSelf {
  uint32_t dwMyUin = 0;
  int32_t iRankID = 0;
  int32_t iMyRank = 0;
  int32_t iAllFriendsCount = 0;
  int32_t iRewardNum = 0;
  std::string strMyHeadUrl;
  // Item id and count.
  std::vector<std::pair<int32_t, int32_t>> vecReward;
};

// One rank list: its head and the ranked players, which the list owns.
struct LMLastWeekRankList {
  int32_t iRankID = 0;
  int32_t iTotal = 0;
  std::vector<std::unique_ptr<CPlayerRankInfo>> vecRankInfo;
};

class LMLastWeekRankData {
public:
  static constexpr int kKindCount = 2;
  static constexpr int32_t kCompetitiveRankID = 26002;

  // Kind 0 for the competitive list, 1 for any other rank id.
  static int KindOfRankID(int32_t rankID) { return rankID == kCompetitiveRankID ? 0 : 1; }

  // Clears both kinds and destroys their rank entries.
  void reset();

  uint8_t m_ucRewardFlag[kKindCount] = {};
  LMLastWeekRankSelf m_stSelf[kKindCount];
  LMLastWeekRankList m_stRankList[kKindCount];
};
