// The daily sign-in calendar built from the sign-in table at a server time, in a fixed zone:
// the whole weeks of cells around the month, each cell's rewards from the month's section or
// "default", the cumulative rewards, the days of a month, and the calendar's look-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "GameLogic/Logic/BehaviorOuterDailyReward.h"
#include "gen/GameLogic/MRDailySignInPara/MRDailySignInPara.h"
#include "platform/ProgramDir.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDir.h"

namespace {

using NLogic::CBehaviorOuterDailyReward;

constexpr int64_t kZone = 8 * 3600;  // the zone of the tests, 8 hours east of UTC

int64_t At(int y, int m, int d, int h = 12, int mi = 0, int s = 0) {
  return lmtest::EpochSecondsInZone(kZone, y, m, d, h, mi, s);
}

// "status:day:first values of each item" of a cell, e.g. "3:26:10,11".
std::string Describe(const CDailyRewardCell& cell) {
  std::string text = std::to_string(cell.nStatus) + ":" + std::to_string(cell.nDay) + ":";
  for (size_t i = 0; i < cell.vecItems.size(); ++i) text += (i ? "," : "") + std::to_string(cell.vecItems[i].nValue1);
  return text;
}

class SignInCalendarTest : public ::testing::Test {
protected:
  void SetUp() override { lm::SetProgramDir(dir.path()); }
  void TearDown() override { lm::SetProgramDir(""); }

  // The calendar of the table at that local time.
  void Build(const std::string& ini, int64_t when) {
    dir.write("Config/DailySignInReward.ini", ini);
    LMConfigDataBase* table = ConfigManager::GetInstance()->GetConfigDataEx("DailySignInReward", CONFIG_FILE_INI, true);
    ASSERT_NE(table, nullptr);
    CBehaviorOuterDailyReward::buildCalendar(*table, when, data);
  }
  std::vector<std::string> Cells() const {
    std::vector<std::string> out;
    for (const CDailyRewardCell& cell : data.m_vecCells) out.push_back(Describe(cell));
    return out;
  }

  lmtest::ScopedTimeZone zone{"CST-8"};
  lmtest::TempDir dir;
  CDailyRewardData data;
};

TEST_F(SignInCalendarTest, CellsFillTheWholeWeeksAroundTheMonth) {
  struct Case {
    int64_t when;
    int firstWeekday, days, cells;
    const char* first;
    const char* firstOfMonth;
    const char* last;
  };
  const Case cases[] = {
      // February 2015 starts on a Sunday and has 28 days: no cell of another month.
      {At(2015, 2, 10), 0, 28, 28, "0:1:", "0:1:", "0:28:"},
      // January 2022 starts on a Saturday: 6 days of December, 31, 5 of February.
      {At(2022, 1, 15), 6, 31, 42, "3:26:", "0:1:", "2:5:"},
      // February 2024 starts on a Thursday and has 29 days; taken just before midnight.
      {At(2024, 2, 29, 23, 59, 59), 4, 29, 35, "3:28:", "0:1:", "2:2:"},
      // Just after midnight the month is March.
      {At(2024, 2, 29, 23, 59, 59) + 2, 5, 31, 42, "3:25:", "0:1:", "2:6:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Build("[default]\n", c.when);
    EXPECT_EQ(data.getFirstWeekday(), c.firstWeekday);
    EXPECT_EQ(data.m_ucDaysInMonth, c.days);
    EXPECT_EQ(data.getCalendarCellCount(), c.cells);
    const std::vector<std::string> cells = Cells();
    ASSERT_EQ(cells.size(), static_cast<size_t>(c.cells));
    EXPECT_EQ(cells.front(), c.first);
    EXPECT_EQ(cells[static_cast<size_t>(c.firstWeekday)], c.firstOfMonth);
    EXPECT_EQ(cells[static_cast<size_t>(c.firstWeekday + c.days - 1)], "0:" + std::to_string(c.days) + ":");
    EXPECT_EQ(cells.back(), c.last);
    EXPECT_EQ(data.getDayOfCell(c.firstWeekday), 1);
    EXPECT_EQ(data.m_vecDailyRewards.size(), cells.size()) << "one reward group per cell";
  }
}

TEST_F(SignInCalendarTest, DaysInMonthTakeTheThirtyOneDayStep) {
  struct Case {
    int64_t when;
    int days;
  };
  const Case cases[] = {
      {At(2024, 2, 10), 29},
      {At(2024, 2, 29), 29},
      {At(2025, 2, 1), 28},
      {At(2025, 2, 28), 28},
      {At(2025, 4, 15), 30},
      {At(2025, 4, 30), 30},
      {At(2025, 1, 15), 31},
      {At(2025, 1, 31), 31},
      {At(2025, 1, 30), 31},
      {At(2024, 1, 31), 31},
      {At(2025, 3, 31), 31},
      {At(2025, 12, 31), 31},
      {At(2025, 5, 31, 23, 59, 59), 31},
      {At(2025, 6, 1, 0, 0, 0), 30},
  };
  for (const Case& c : cases) EXPECT_EQ(CBehaviorOuterDailyReward::getDaysInMonth(c.when), c.days) << c.when;
}

TEST_F(SignInCalendarTest, EachCellTakesItsMonthsSectionThenTheDefault) {
  const std::string ini =
      "[202112]\nd26=1:10:1:0\n"
      "[202201]\nd1=1:20:2:0;1:21:3:1\nd2=1:22:1:0;junk;1:2:3;;1:23:1:0;\n"
      "[202202]\nd1=1:30:1:0\nd5=1:35:1:0\n"
      "[default]\n" +
      [] {
        std::string keys;
        for (int d = 1; d <= 31; ++d) {
          if (d != 10) keys += "d" + std::to_string(d) + "=1:" + std::to_string(100 + d) + ":1:0\n";
        }
        return keys;
      }();
  Build(ini, At(2022, 1, 15));
  const std::vector<std::string> cells = Cells();
  ASSERT_EQ(cells.size(), 42u);
  EXPECT_EQ(cells[0], "3:26:10");   // the previous month's section
  EXPECT_EQ(cells[1], "3:27:127");  // its missing day from the default
  EXPECT_EQ(cells[6], "0:1:20,21");
  EXPECT_EQ(cells[7], "0:2:22,23") << "pieces that do not read are left out";
  EXPECT_EQ(cells[8], "0:3:103");
  // Day 10 is in neither section: its cell has no rewards, and the days after stay in place.
  EXPECT_EQ(cells[15], "0:10:");
  EXPECT_EQ(cells[16], "0:11:111");
  EXPECT_EQ(cells[36], "0:31:131");
  EXPECT_EQ(cells[37], "2:1:30");  // the next month's section
  EXPECT_EQ(cells[38], "2:2:102");
  EXPECT_EQ(cells[41], "2:5:35");
  ASSERT_NE(data.m_pNextMonthEntry, nullptr);
  EXPECT_EQ(Describe(*data.m_pNextMonthEntry), "2:1:30");

  // The cells of days of this month; 0 is today.
  ASSERT_NE(data.getDayCell(0), nullptr);
  EXPECT_EQ(data.getDayCell(0)->nDay, 15);
  EXPECT_EQ(data.getDayCell(0), data.getDayCell(15));
  EXPECT_EQ(Describe(*data.getDayCell(10)), "0:10:");
  EXPECT_EQ(data.getDayCell(-1), nullptr);
  EXPECT_EQ(data.getDayCell(32), nullptr);
  // The groups' reader of the day counters gets tomorrow's rewards.
  const CDailyRewardGroup& tomorrow = data.getCurDayReward();
  ASSERT_EQ(tomorrow.size(), 1u);
  EXPECT_EQ(tomorrow[0]->nValue1, 116);
}

TEST_F(SignInCalendarTest, CumulativeRewardsAscendByDaysAndMarkTheNextOne) {
  Build("[MonthlySignInReward]\nd364=1:4:1:0\nd0=1:1:1:0\nd3=1:2:5:6;1:7:8:9\nd7=\nd10=1:3:1:0\nd365=1:5:1:0\n",
        At(2026, 3, 8));
  ASSERT_EQ(data.m_vecCumulative.size(), 4u);
  std::vector<int> days;
  for (const CDailyRewardCumulative& reward : data.m_vecCumulative) days.push_back(reward.nDays);
  EXPECT_EQ(days, (std::vector<int>{0, 3, 10, 364}));
  ASSERT_NE(data.findDayReward(3), nullptr);
  ASSERT_EQ(data.findDayReward(3)->vecItems.size(), 2u);
  EXPECT_EQ(data.findDayReward(3)->vecItems[1].nValue3, 9);
  EXPECT_EQ(data.findDayReward(7), nullptr) << "an empty value is no reward";
  EXPECT_EQ(data.m_vecMonthlyRewards.size(), 4u);

  struct Case {
    uint8_t signedDays;
    bool next;
    int current;  // the days of findDayReward(0), -1 for none
  };
  const Case cases[] = {{2, true, -1}, {3, false, 3}, {9, true, -1}, {10, false, 10}, {0, false, 0}};
  for (const Case& c : cases) {
    data.setCurDay(c.signedDays);
    EXPECT_EQ(data.getCurDay(), c.signedDays);
    EXPECT_EQ(data.m_bNextDayReward, c.next) << int{c.signedDays};
    const CDailyRewardCumulative* current = data.findDayReward(0);
    EXPECT_EQ(current != nullptr ? current->nDays : -1, c.current) << int{c.signedDays};
  }
}

TEST_F(SignInCalendarTest, AStatusAnswerMarksOnlyTheDaysOfThisMonth) {
  Build("[MonthlySignInReward]\nd1=1:1:1:0\nd2=1:2:1:0\n", At(2026, 4, 20));
  ASSERT_EQ(data.getFirstWeekday(), 3);  // 1 April 2026 is a Wednesday
  MRDailySignInPara::CRspQuerySignInDataPara status;
  status.iMonthSignInDays = 300;
  status.iDaySignInCount = 31;
  for (int k = 0; k < 31; ++k) status.astDaySignInInfo[k].iStatus = 1;
  status.iMonthRewardCount = 31;
  for (int j = 0; j < 31; ++j) status.astMonthRewardInfo[j].iStaus = 1;
  CBehaviorOuterDailyReward::applySignInStatus(status, data);
  const std::vector<std::string> cells = Cells();
  ASSERT_EQ(cells.size(), 35u);
  EXPECT_EQ(cells[2], "3:31:");
  EXPECT_EQ(cells[3], "1:1:");
  EXPECT_EQ(cells[32], "1:30:");
  EXPECT_EQ(cells[33], "2:1:") << "the 31st entry is no day of April";
  EXPECT_EQ(data.getCurDay(), 255);
  EXPECT_TRUE(data.m_vecCumulative[0].bReached);
  EXPECT_TRUE(data.m_vecCumulative[1].bReached);
}

}  // namespace
