// The sign-in reward groups.
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/DataContext.h"

#include "sdk/Log/LMLog.h"

namespace {

void ClearGroups(std::vector<std::unique_ptr<CDailyRewardGroup>>& groups) {
  while (!groups.empty()) groups.erase(groups.begin());
}

}  // namespace

CDailyRewardData* CDailyRewardData::getInstance() { return DataSlot<CDailyRewardData>::Get(); }

const CDailyRewardGroup& CDailyRewardData::getCurDayReward() const {
  const size_t index = size_t{m_ucDayCount1} + m_ucDayCount2;
  if (index >= m_vecDailyRewards.size() || !m_vecDailyRewards[index]) return m_defaultGroup;
  return *m_vecDailyRewards[index];
}

void CDailyRewardData::setPrompDesc(const std::string& text) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[setPrompDesc]: change value %s to %s", m_strPrompDesc.c_str(), text.c_str());
  m_strPrompDesc = text;
}

void CDailyRewardData::clearDailyRewards() { ClearGroups(m_vecDailyRewards); }

void CDailyRewardData::clearMonthlyRewards() { ClearGroups(m_vecMonthlyRewards); }
