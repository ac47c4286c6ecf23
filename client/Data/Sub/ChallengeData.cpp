// The challenge match's data.
#include "Data/Sub/ChallengeData.h"

#include <algorithm>
#include <iterator>

// Clears the match data at two depths, where the constructor uses the deeper one, and normalises
// the interval at which the match session is queried.
void LMChallengeData::Reset(bool clearAll) {
  for (auto& seat : m_matchIntro.aaiSeatEntry) std::fill(std::begin(seat), std::end(seat), 0);
  // The array is declared as zeros, so this fill is what puts the not-set marker in, at
  // construction as well.
  std::fill(std::begin(m_matchIntro.aiResultValue), std::end(m_matchIntro.aiResultValue),
            MatchIntroductionExt::kResultNotSet);
  for (auto& seat : m_matchIntro.aaiPersonalRecord) std::fill(std::begin(seat), std::end(seat), 0);
  m_signUpInfo = SignUpInfo();
  m_matchInfo = MatchInfo();
  m_iPreMatchScore = 0;
  m_iFinalScore = 0;
  m_nStartWaitSeconds = 0;
  for (int i = 0; i < kRewardCount; ++i) {
    m_arrRewardItemID[i] = 0;
    m_arrRewardItemNum[i].clear();
    m_arrRewardItemDesc[i].clear();
  }
  if (!clearAll) return;
  m_matchIntro.stIntro = MatchIntroduction();
  m_strRewardDesc.clear();
  m_strMatchName.clear();
  m_iQueryMatchSessionInterval = kDefaultQueryInterval;
}

void LMChallengeData::setQueryMatchInfoInterval(int ms) {
  if (ms <= 0) return;
  constexpr int kTenSeconds = 10000;
  // Other values pass unchanged, 10000 and 25000 among them. Whole tens of seconds above 10000
  // shrink: 20000 and 30000 become 6000, 40000 to 60000 become 10000, and 70000 or more becomes
  // 20000.
  if (ms > kTenSeconds && ms % kTenSeconds == 0) {
    if (ms > 60000) {
      ms = 20000;
    } else if (ms > 30000) {
      ms = 10000;
    } else {
      ms = 6000;
    }
  }
  m_iQueryMatchSessionInterval = ms;
}
