// The daily sign-in calendar: the current month's cells in rows of seven from Sunday (with the
// previous and next month's days around it), each day's rewards and status, the cumulative
// rewards by signed days, the signed-day count and the calendar's prompt text. The daily-reward
// behaviour builds it from the sign-in table and the service's answers; the calendar views and
// the retention tips read it. The reward groups keep each cell's rewards (in cell order) and each
// cumulative reward's (in ascending days) for the readers of groups.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One reward of a sign-in day.
struct CDailyRewardItem {
  int32_t nValue1 = 0;
  int32_t nValue2 = 0;
  int32_t nValue3 = 0;
};

using CDailyRewardGroup = std::vector<std::unique_ptr<CDailyRewardItem>>;

// One calendar position.
struct CDailyRewardCell {
  // Statuses: a day of this month not signed or signed (other server values are kept as they
  // came), a day of the next or of the previous month.
  static constexpr int32_t kUnsigned = 0;
  static constexpr int32_t kSigned = 1;
  static constexpr int32_t kNextMonth = 2;
  static constexpr int32_t kPrevMonth = 3;

  std::vector<CDailyRewardItem> vecItems;
  int32_t nStatus = kUnsigned;
  int32_t nDay = 0;  // the day of the month the cell shows
};

// The reward for a number of days signed in the month.
struct CDailyRewardCumulative {
  std::vector<CDailyRewardItem> vecItems;
  int32_t nDays = 0;
  bool bReached = false;
};

class CDailyRewardData {
public:
  static CDailyRewardData* getInstance();

  CDailyRewardData() = default;
  virtual ~CDailyRewardData() = default;
  CDailyRewardData(const CDailyRewardData&) = delete;
  CDailyRewardData& operator=(const CDailyRewardData&) = delete;

  // The daily group at the sum of the two day counters; the default group past the list.
  const CDailyRewardGroup& getCurDayReward() const;
  // Logs the change (also to the same text), then stores the text.
  void setPrompDesc(const std::string& text);
  const std::string& getPrompDesc() const { return m_strPrompDesc; }
  void clearDailyRewards();
  void clearMonthlyRewards();

  // The cumulative reward of n signed days (0: of the days signed so far), or null.
  const CDailyRewardCumulative* findDayReward(int n) const;
  CDailyRewardCumulative* findDayReward(int n);
  uint8_t getCurDay() const { return m_ucSignedDays; }
  // The days signed, and whether a cumulative reward waits at the next one.
  void setCurDay(uint8_t days);
  // The cells of the whole weeks the month touches.
  int getCalendarCellCount() const;
  int getDayOfCell(int cellIndex) const { return cellIndex - m_ucDayCount1 + 1; }
  // The cell of a day of this month (0: today), or null.
  CDailyRewardCell* getDayCell(int day);
  uint8_t getFirstWeekday() const { return m_ucDayCount1; }
  uint8_t getToday() const { return m_ucDayCount2; }
  // The cells, the cumulative rewards, the next month's first day, the groups and the loaded
  // month go (no cell counts any more); the signed days stay until the next answer.
  void clearCalendar();

  // The calendar's two day counters: the weekday of the 1st (0 Sunday; also the number of
  // leading cells of the previous month) and today's day of the month, as of the last load.
  // Their sum indexes the group of tomorrow's cell.
  uint8_t m_ucDayCount1 = 0;
  uint8_t m_ucDayCount2 = 0;
  // Set when a cumulative reward waits at the next signed day.
  bool m_bNextDayReward = false;
  uint8_t m_ucDaysInMonth = 0;
  uint8_t m_ucSignedDays = 0;
  // The month (year × 100 + month) the calendar was built for, 0 before the first build.
  int32_t m_nLoadedMonth = 0;
  // The day of the month on which the daily-reward window last opened (0 before it did).
  uint8_t m_cToday = 0;
  std::vector<CDailyRewardCell> m_vecCells;
  std::vector<CDailyRewardCumulative> m_vecCumulative;
  // Day 1 of the next month, when the table gives it.
  std::unique_ptr<CDailyRewardCell> m_pNextMonthEntry;
  CDailyRewardGroup m_defaultGroup;
  std::vector<std::unique_ptr<CDailyRewardGroup>> m_vecDailyRewards;
  std::vector<std::unique_ptr<CDailyRewardGroup>> m_vecMonthlyRewards;

private:
  std::string m_strPrompDesc;
};
