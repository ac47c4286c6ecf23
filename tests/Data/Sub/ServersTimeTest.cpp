// The server clock, time windows, the schedule test and the duration texts.
#include "Data/Sub/ServersTime.h"

#include <gtest/gtest.h>

#include "Data/Sub/DataStoreScopes.h"
#include "framework/DateTime.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace servers_time_test {

// Checks the server clock's arithmetic, the time window and schedule functions, and the duration
// texts. The clock is a singleton holding a server time and the local time at which it was
// synchronised; the current server time is the first plus the local seconds passed since. The
// fixture puts a fresh clock object in its place, and scoped members replace the time zone, the
// local clock and the string table, so results do not depend on the machine. TimeScheduleTest
// extends the fixture by moving both clocks to a Sunday morning.
constexpr int64_t kStartSeconds = lmtest::SettableClock::kDefaultWallMs / 1000;  // Thu 2026-01-01

class ServersTimeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Saved before the reset on the next line, since TearDown puts this copy back for the tests
    // that follow.
    m_saved = *time();
    *time() = LMServersTime();
  }
  void TearDown() override { *time() = m_saved; }

  static LMServersTime* time() { return LMServersTime::getInstance(); }

  lmtest::ScopedTimeZone tz{"UTC"};
  lmtest::ScopedClock clock;
  // Texts 98, 99 and 121 are formats that take the number, while 442 to 445 are appended to it and
  // so start with a space.
  lmtest::ScopedOuterStrings strings{{{98, "%d h"},
                                      {99, "%d min"},
                                      {121, "%d d"},
                                      {442, " days"},
                                      {443, " hours"},
                                      {444, " minutes"},
                                      {445, " seconds"}}};

private:
  LMServersTime m_saved;
};

TEST_F(ServersTimeTest, ClockBeforeAndAfterSynchronisation) {
  EXPECT_EQ(time()->calcCurServersTime(), kStartSeconds);  // nothing synchronised: the local time
  EXPECT_EQ(time()->getCurLocalTime(), kStartSeconds);

  time()->setServersTime(1000);
  EXPECT_EQ(time()->getServersTime(), 1000);
  EXPECT_EQ(time()->getLocalTime(), kStartSeconds);
  // The step is 20000 ms, so 20 local seconds are added to the synchronised 1000.
  clock.advance(20000);
  EXPECT_EQ(time()->calcCurServersTime(), 1020);
  // Calculating the server time also refreshes the stored current local time.
  EXPECT_EQ(time()->m_nCurLocalTime, kStartSeconds + 20);
  EXPECT_EQ(time()->getLeftSeconds(1025), 5);

  // The PC clock set back behind the synchronisation moment.
  clock.jumpWall(-30000);
  // Twenty seconds forward and thirty back leave the PC 10 seconds before the synchronisation, so
  // the raw calculation gives 1000 - 10 = 990.
  EXPECT_EQ(time()->calcCurServersTime(), 990);
  // This getter does not go below the synchronised time. getLeftSeconds counts from the same held
  // value: for 1001 it gives 1, where 990 would give 11.
  EXPECT_EQ(time()->getCurServersTime(), 1000);
  EXPECT_EQ(time()->getLeftSeconds(999), 0);
  EXPECT_EQ(time()->getLeftSeconds(1000), 0);
  EXPECT_EQ(time()->getLeftSeconds(1001), 1);
}

TEST_F(ServersTimeTest, FarApartTimesDoNotOverflow) {
  time()->m_nServersTime = 2147483600;
  time()->m_nLocalTime = -2147483000;
  // The sum wraps like the 32-bit field it is stored in, without undefined arithmetic.
  const int64_t expected = int64_t{2147483600} + (kStartSeconds + 2147483000);
  // The full sum is 6062192200; keeping its low 32 bits leaves 1767224904. Going through the
  // unsigned type makes that reduction well defined.
  EXPECT_EQ(time()->calcCurServersTime(), static_cast<int32_t>(static_cast<uint32_t>(expected)));
  // The distance to this end does not fit 32 bits, and it must still come out as 0 and not wrap to
  // a positive number.
  EXPECT_EQ(time()->getLeftSeconds(-2147483647), 0);
}

TEST_F(ServersTimeTest, ServerTimeWindows) {
  time()->setServersTime(1000);
  struct Case {
    uint64_t start, end;
    bool inside;
  };
  // With the server at 1000, the start belongs to the window and the end does not: 1000..1001 is
  // inside, 999..1000 is over. A window whose end is not after its start contains nothing.
  const Case kCases[] = {
      {1000, 1000, false}, {1001, 900, false}, {1000, 1001, true}, {999, 1000, false}, {0, 5000, true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(isInServersTimeWindow(c.start, c.end), c.inside) << c.start << ".." << c.end;
  }
}

TEST_F(ServersTimeTest, SystemTimeWindowStatesAndEdges) {
  const uint64_t now = kStartSeconds;
  time()->setServersTime(5);  // the server clock plays no part here
  struct Case {
    uint64_t start, end;
    int state;
    int64_t left;
  };
  // States are 0 before, 1 inside and 2 after. Unlike the server window, the end itself is still
  // inside, with 0 seconds left. Before the start, the seconds count down to the start; inside, to
  // the end.
  const Case kCases[] = {
      {now, now + 10, 1, 10},   {now - 10, now, 1, 0},    {now + 1, now + 9, 0, 1},
      {now - 9, now - 1, 2, 0}, {now - 5, now + 7, 1, 7},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(getTimeWindowState(c.start, c.end), c.state) << c.start - now << ".." << c.end - now;
    EXPECT_EQ(getTimeWindowLeftSeconds(c.start, c.end), c.left) << c.start - now << ".." << c.end - now;
  }
  EXPECT_TRUE(isPermanentTime(0));
  EXPECT_TRUE(isPermanentTime(-1));
  EXPECT_FALSE(isPermanentTime(1));
}

TEST_F(ServersTimeTest, DurationTexts) {
  struct RoundUp {
    int seconds;
    const char* text;
  };
  // The unit is chosen from the unrounded seconds, hence "60 min" for 3599. A further unit counts
  // once 15 seconds of it have begun: 74 s stays at 1 min and 75 s becomes 2. The largest int must
  // survive the rounding without overflow.
  const RoundUp kRoundUp[] = {
      {75, "2 min"}, {74, "1 min"},   {14, "0 min"},  {3599, "60 min"}, {3600, "1 h"},  {3614, "1 h"},
      {3615, "2 h"}, {86399, "24 h"}, {86400, "1 d"}, {86414, "1 d"},   {86415, "2 d"}, {2147483647, "24856 d"},
  };
  for (const auto& c : kRoundUp) EXPECT_EQ(formatLeftTimeRoundUp(c.seconds), c.text) << c.seconds;

  struct ByUnit {
    unsigned seconds;
    const char* text;
  };
  // Here the largest unit that fits is taken and the rest dropped: 7199 s is 1 hour, not 2.
  const ByUnit kByUnit[] = {{0, "0 seconds"},    {59, "59 seconds"}, {60, "1 minutes"},          {7199, "1 hours"},
                            {86399, "23 hours"}, {172800, "2 days"}, {4294967295u, "49710 days"}};
  for (const auto& c : kByUnit) EXPECT_EQ(formatLeftTimeByUnit(c.seconds), c.text) << c.seconds;

  EXPECT_EQ(formatCountdownMinSec(0), "00:00");
  EXPECT_EQ(formatCountdownMinSec(309), "05:09");
  EXPECT_EQ(formatCountdownMinSec(3599), "59:59");
  // From one hour on there is no countdown text at all.
  EXPECT_EQ(formatCountdownMinSec(3600), "");
}

TEST_F(ServersTimeTest, StringTableTextsOnlyTakeTheirInteger) {
  // A downloaded text asking for a string and a write-back gets neither; the number lands.
  strings.set(99, "%s%n%d");
  EXPECT_EQ(formatLeftTimeRoundUp(75), "%s%n2");
  // The first integer conversion, here %x, receives the number; the %d after it stays as plain
  // text.
  strings.set(99, "%p%x%d");
  EXPECT_EQ(formatLeftTimeRoundUp(75), "%p2%d");
  // At most 259 characters, as the buffer the text is built in holds.
  strings.set(98, std::string(300, 'x') + "%d");
  EXPECT_EQ(formatLeftTimeRoundUp(4000).size(), 259u);
  // 90000 seconds is more than a day, so the emptied days text is the one used.
  strings.set(121, "");
  EXPECT_EQ(formatLeftTimeRoundUp(90000), "");
}

class TimeScheduleTest : public ServersTimeTest {
protected:
  void SetUp() override {
    // Has to come first: the base SetUp replaces the clock object and would wipe a synchronisation
    // made earlier.
    ServersTimeTest::SetUp();
    // Sunday 2026-01-04 10:00:00, on the server and on the PC.
    clock.setWallMs((kStartSeconds + 3 * 86400 + 10 * 3600) * 1000);
    // Synchronised after the wall clock is moved. In the other order the move of three days and
    // ten hours would be added to the server time as elapsed time.
    time()->setServersTime(static_cast<int>(kStartSeconds + 3 * 86400 + 10 * 3600));
  }

  // A schedule is split in two: days carry a date at midnight, and window edges carry only a time
  // of day with a zero date.
  static DateTime Day(int day) { return DateTime(2026, 1, day, 0, 0, 0, 0); }
  static DateTime At(int hour, int minute) { return DateTime(0, 0, 0, hour, minute, 0, 0); }
};

TEST_F(TimeScheduleTest, WeekdaysDatesAndDailyWindows) {
  struct Case {
    const char* what;
    std::vector<int> weekdays;
    int startDay, endDay;
    std::vector<DateTime> starts, ends;
    bool inside;
  };
  // It is Sunday the 4th, 10:00. The last day counts in full although its date is midnight, and
  // both window edges are inside. Of two windows, 8:00 to 9:00 is over but 9:30 to 10:30 still
  // matches. An empty window list is never inside.
  const Case kCases[] = {
      {"7 means Sunday", {7}, 1, 31, {At(9, 0)}, {At(11, 0)}, true},
      {"0 is Sunday", {3, 0}, 1, 31, {At(9, 0)}, {At(11, 0)}, true},
      {"Monday only", {1}, 1, 31, {At(9, 0)}, {At(11, 0)}, false},
      {"window edges included", {7}, 1, 31, {At(10, 0)}, {At(10, 0)}, true},
      {"window not begun", {7}, 1, 31, {At(11, 0)}, {At(12, 0)}, false},
      {"passed window skipped", {7}, 1, 31, {At(8, 0), At(9, 30)}, {At(9, 0), At(10, 30)}, true},
      {"no windows", {7}, 1, 31, {}, {}, false},
      {"first day today", {7}, 4, 31, {At(9, 0)}, {At(11, 0)}, true},
      {"last day today", {7}, 1, 4, {At(9, 0)}, {At(11, 0)}, true},
      {"ended yesterday", {7}, 1, 3, {At(9, 0)}, {At(11, 0)}, false},
      {"starts tomorrow", {7}, 5, 31, {At(9, 0)}, {At(11, 0)}, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(isInTimeSchedule(c.weekdays, Day(c.startDay), Day(c.endDay), c.starts, c.ends), c.inside) << c.what;
  }
}

}  // namespace servers_time_test
