// Last week's rank results: the reset of both lists.
#include "Data/Sub/LastWeekRankData.h"

void LMLastWeekRankData::reset() {
  for (int kind = 0; kind < kKindCount; ++kind) {
    m_ucRewardFlag[kind] = 0;
    LMLastWeekRankSelf& self = m_stSelf[kind];
    self.dwMyUin = 0;
    self.iRankID = 0;
    self.iMyRank = 0;
    self.iAllFriendsCount = 0;
    self.iRewardNum = 0;
    self.vecReward.clear();
    m_stRankList[kind].iRankID = 0;
    m_stRankList[kind].iTotal = 0;
    m_stRankList[kind].vecRankInfo.clear();
  }
}
