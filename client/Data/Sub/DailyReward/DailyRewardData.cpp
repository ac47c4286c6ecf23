// The sign-in calendar and its reward groups.
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/DataContext.h"

#include "sdk/Log/LMLog.h"

namespace {

// Holds the sign-in calendar as a flat list of cells in rows of seven, beside the reward groups
// and the rewards for a number of signed days. Cell lookup and cell count both treat m_ucDayCount1
// as the number of cells before day 1, so it must match the loaded cells.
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

const CDailyRewardCumulative* CDailyRewardData::findDayReward(int n) const {
  // Zero stands for the days signed so far.
  const int days = n == 0 ? m_ucSignedDays : n;
  for (const CDailyRewardCumulative& reward : m_vecCumulative) {
    if (reward.nDays == days) return &reward;
  }
  return nullptr;
}

CDailyRewardCumulative* CDailyRewardData::findDayReward(int n) {
  return const_cast<CDailyRewardCumulative*>(static_cast<const CDailyRewardData*>(this)->findDayReward(n));
}

void CDailyRewardData::setCurDay(uint8_t days) {
  m_ucSignedDays = days;
  // The argument is at least 1, so it never triggers the meaning of zero in findDayReward.
  m_bNextDayReward = findDayReward(int{days} + 1) != nullptr;
}

int CDailyRewardData::getCalendarCellCount() const {
  if (m_ucDaysInMonth == 0) return 0;
  // Rounds up to whole weeks: 3 leading cells and 31 days give 33 / 7 * 7 + 7 = 35, while 0 and 28
  // give exactly 28.
  return (m_ucDayCount1 + m_ucDaysInMonth - 1) / 7 * 7 + 7;
}

CDailyRewardCell* CDailyRewardData::getDayCell(int day) {
  if (day < 0 || day > m_ucDaysInMonth) return nullptr;
  // Day 0 selects m_ucDayCount2. With 3 leading cells, day 5 is at index 7.
  const int index = (day == 0 ? m_ucDayCount2 : day) + m_ucDayCount1 - 1;
  if (index < 0 || static_cast<size_t>(index) >= m_vecCells.size()) return nullptr;
  return &m_vecCells[static_cast<size_t>(index)];
}

void CDailyRewardData::clearCalendar() {
  m_vecCells.clear();
  m_vecCumulative.clear();
  m_pNextMonthEntry.reset();
  m_ucDaysInMonth = 0;
  m_nLoadedMonth = 0;
  clearDailyRewards();
  clearMonthlyRewards();
}
