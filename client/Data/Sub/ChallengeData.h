// The challenge match the player takes part in: its introduction, the sign-up, the current
// round, the rewards of the final boards, the scores before and at the end, the match name and
// how often the match session is queried.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/ChallengeMatchRecords.h"

class LMChallengeData {
public:
  static constexpr int kRewardCount = 4;
  static constexpr int kDefaultQueryInterval = 1000;

  LMChallengeData() { Reset(true); }
  virtual ~LMChallengeData() = default;
  LMChallengeData(const LMChallengeData&) = delete;
  LMChallengeData& operator=(const LMChallengeData&) = delete;

  // Clears the results, the sign-up, the round and the rewards; with `clearAll` also the
  // introduction, the reward descriptions, the name and the query interval.
  void Reset(bool clearAll);
  // Stores the query interval of the match session; the server's round values in whole tens of
  // seconds are eased.
  void setQueryMatchInfoInterval(int ms);

  MatchIntroductionExt m_matchIntro;
  SignUpInfo m_signUpInfo;
  MatchInfo m_matchInfo;
  int m_nItemCount = 0;
  int m_arrRewardItemID[kRewardCount] = {};
  std::string m_arrRewardItemNum[kRewardCount];
  std::string m_arrRewardItemDesc[kRewardCount];
  std::vector<std::string> m_strRewardDesc;
  int m_iPreMatchScore = 0;
  int m_iFinalScore = 0;
  int m_iStartPoint = 0;
  bool m_bIsEntering = false;
  bool m_bInWinList = false;
  std::string m_strMatchName;
  int m_iQueryMatchSessionInterval = kDefaultQueryInterval;
  // Seconds until the match goes on while a player at the table tops up his beans.
  int m_nStartWaitSeconds = 0;
};
