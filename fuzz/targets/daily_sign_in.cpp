// Fuzz target: any bytes as the daily sign-in table (built into the calendar of a leap February
// and of a 31-day month starting on a Saturday) and as the sign-in status answer (16064) applied
// to it. The calendar keeps whole weeks, one reward group per cell and per cumulative reward,
// cumulative rewards ascending within the year's days, and an answer marks only this month's
// days.
#include <cstdint>
#include <string>

#include "ConfigScratch.h"
#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorOuterDailyReward.h"

namespace {

void CheckCalendar(const CDailyRewardData& data) {
  const size_t cells = data.m_vecCells.size();
  if (cells != static_cast<size_t>(data.getCalendarCellCount()) || cells % 7 != 0 || cells > 42) __builtin_trap();
  if (data.m_vecDailyRewards.size() != cells) __builtin_trap();
  if (data.m_vecMonthlyRewards.size() != data.m_vecCumulative.size()) __builtin_trap();
  int previous = -1;
  for (const CDailyRewardCumulative& reward : data.m_vecCumulative) {
    if (reward.nDays <= previous || reward.nDays > 364) __builtin_trap();
    previous = reward.nDays;
  }
  for (size_t i = 0; i < cells; ++i) {
    const int32_t status = data.m_vecCells[i].nStatus;
    const bool inMonth = i >= data.getFirstWeekday() && i < size_t{data.getFirstWeekday()} + data.m_ucDaysInMonth;
    if (!inMonth && status != CDailyRewardCell::kPrevMonth && status != CDailyRewardCell::kNextMonth) __builtin_trap();
  }
}

}  // namespace

LM_FUZZ_TARGET(daily_sign_in) {
  if (size > 65536) return 0;
  const std::string& folder = lmfuzz::ConfigScratchFolder();
  lmfuzz::WriteInput(folder + "DailySignInReward.ini", data, size);
  LMConfigDataBase* table = ConfigManager::GetInstance()->GetConfigDataEx("DailySignInReward", CONFIG_FILE_INI, true);
  if (table == nullptr) __builtin_trap();

  // 29 February 2024 and 15 January 2022, noon UTC.
  for (const int64_t when : {int64_t{1709208000}, int64_t{1642248000}}) {
    CDailyRewardData calendar;
    NLogic::CBehaviorOuterDailyReward::buildCalendar(*table, when, calendar);
    CheckCalendar(calendar);
    if (size <= 32767) {
      (void)NLogic::CBehaviorOuterDailyReward::applySignInStatus(reinterpret_cast<const char*>(data),
                                                                 static_cast<int16_t>(size), calendar);
      CheckCalendar(calendar);
    }
  }
  return 0;
}
