// DateTime: texts, ordering, date ranges, conversions and the current time.
#include <gtest/gtest.h>

#include "framework/DateTime.h"
#include "platform/LMTimerAdapter.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace {

void ExpectFields(const DateTime& d, int y, int mo, int da, int h, int mi, int s, int ms) {
  EXPECT_EQ(d.m_nYear, y);
  EXPECT_EQ(d.m_nMonth, mo);
  EXPECT_EQ(d.m_nDay, da);
  EXPECT_EQ(d.m_nHour, h);
  EXPECT_EQ(d.m_nMinute, mi);
  EXPECT_EQ(d.m_nSecond, s);
  EXPECT_EQ(d.m_nMillisecond, ms);
}

TEST(DateTime, FormatTables) {
  const DateTime d(2017, 3, 8, 9, 5, 3, 7);
  struct Case {
    int kind;
    const char* time;
    const char* date;
  };
  const Case kCases[] = {
      {0, "09:05:03.007", "2017-03-08"}, {1, "09:05:03", "03-08"},          {2, "09:05", "2017-03"},
      {3, "090503", "20170308"},         {4, "09:05:03.007", "2017-03-08"}, {-1, "09:05:03.007", "2017-03-08"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(d.formatTime(c.kind), c.time) << c.kind;
    EXPECT_EQ(d.formatDate(c.kind), c.date) << c.kind;
  }
  // Fields are printed as they are, however large.
  const DateTime big(-2147483647 - 1, 2147483647, 1, 1, 1, 1, 1);
  EXPECT_EQ(big.formatDate(0), "-2147483648-2147483647-01");
}

TEST(DateTime, OrderingFieldByField) {
  const DateTime a(2017, 3, 8, 9, 5, 3, 7);
  const DateTime b(2017, 3, 8, 9, 5, 3, 8);
  const DateTime c(2016, 12, 31, 23, 59, 59, 999);
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(a <= b);
  EXPECT_FALSE(b <= a);
  EXPECT_TRUE(a <= a);
  EXPECT_FALSE(a < a);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(b >= a);
  EXPECT_FALSE(a >= b);
  EXPECT_TRUE(a >= a);
  EXPECT_TRUE(c < a);
  EXPECT_TRUE(DateTime(2017, 2, 30, 0, 0, 0, 0) < DateTime(2017, 3, 1, 0, 0, 0, 0));
}

TEST(DateTime, IsDateBetweenIncludesBothEnds) {
  struct Case {
    DateTime start, end, when;
    bool in;
  };
  const DateTime d0308(2017, 3, 8, 0, 0, 0, 0);
  const Case kCases[] = {
      {d0308, d0308, DateTime(2017, 3, 8, 23, 59, 59, 999), true},
      {d0308, d0308, DateTime(2017, 3, 8, 0, 0, 0, 0), true},
      {d0308, d0308, DateTime(2017, 3, 9, 0, 0, 0, 0), false},
      {d0308, d0308, DateTime(2017, 3, 7, 12, 0, 0, 0), false},
      // same year, across months
      {DateTime(2017, 3, 8, 0, 0, 0, 0), DateTime(2017, 5, 2, 0, 0, 0, 0), DateTime(2017, 3, 31, 0, 0, 0, 0), true},
      {DateTime(2017, 3, 8, 0, 0, 0, 0), DateTime(2017, 5, 2, 0, 0, 0, 0), DateTime(2017, 4, 1, 0, 0, 0, 0), true},
      {DateTime(2017, 3, 8, 0, 0, 0, 0), DateTime(2017, 5, 2, 0, 0, 0, 0), DateTime(2017, 5, 2, 0, 0, 0, 0), true},
      {DateTime(2017, 3, 8, 0, 0, 0, 0), DateTime(2017, 5, 2, 0, 0, 0, 0), DateTime(2017, 5, 3, 0, 0, 0, 0), false},
      {DateTime(2017, 3, 8, 0, 0, 0, 0), DateTime(2017, 5, 2, 0, 0, 0, 0), DateTime(2017, 2, 20, 0, 0, 0, 0), false},
      // across years
      {DateTime(2016, 11, 5, 0, 0, 0, 0), DateTime(2018, 2, 10, 0, 0, 0, 0), DateTime(2016, 11, 5, 0, 0, 0, 0), true},
      {DateTime(2016, 11, 5, 0, 0, 0, 0), DateTime(2018, 2, 10, 0, 0, 0, 0), DateTime(2016, 11, 4, 0, 0, 0, 0), false},
      {DateTime(2016, 11, 5, 0, 0, 0, 0), DateTime(2018, 2, 10, 0, 0, 0, 0), DateTime(2016, 12, 1, 0, 0, 0, 0), true},
      {DateTime(2016, 11, 5, 0, 0, 0, 0), DateTime(2018, 2, 10, 0, 0, 0, 0), DateTime(2017, 7, 7, 0, 0, 0, 0), true},
      {DateTime(2016, 11, 5, 0, 0, 0, 0), DateTime(2018, 2, 10, 0, 0, 0, 0), DateTime(2018, 2, 10, 0, 0, 0, 0), true},
      {DateTime(2016, 11, 5, 0, 0, 0, 0), DateTime(2018, 2, 10, 0, 0, 0, 0), DateTime(2018, 2, 11, 0, 0, 0, 0), false},
      {DateTime(2016, 11, 5, 0, 0, 0, 0), DateTime(2018, 2, 10, 0, 0, 0, 0), DateTime(2019, 1, 1, 0, 0, 0, 0), false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.when.isDateBetween(c.start, c.end), c.in)
        << c.start.formatDate(0) << " " << c.end.formatDate(0) << " " << c.when.formatDate(0);
  }
}

TEST(DateTime, MillisecondConversions) {
  lmtest::ScopedTimeZone tz("UTC0");
  ExpectFields(DateTime::fromMilliseconds(1500), 1970, 1, 1, 0, 0, 1, 500);
  ExpectFields(DateTime::fromSeconds(784887151), 1994, 11, 15, 8, 12, 31, 0);
  EXPECT_EQ(DateTime(1994, 11, 15, 8, 12, 31, 250).toMilliseconds(), 784887151250LL);
  // Out-of-range fields are carried by the conversion.
  EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 61, 0).toMilliseconds(), 61000);
  EXPECT_EQ(DateTime(1970, 1, 1, 24, 0, 0, 0).toMilliseconds(), 86400000);
  const DateTime round = DateTime::fromMilliseconds(1489000000123LL);
  EXPECT_EQ(round.toMilliseconds(), 1489000000123LL);
}

TEST(DateTime, EightHoursEastOfUtc) {
  lmtest::ScopedTimeZone tz("CST-8");
  lmtest::ScopedClock clock;
  clock.setWallMs(784887151250LL);  // 1994-11-15 08:12:31.250 UTC
  ExpectFields(DateTime::now(), 1994, 11, 15, 16, 12, 31, 250);
  EXPECT_EQ(DateTime::nowSeconds(), 784887151);
  EXPECT_EQ(DateTime::nowMilliseconds(), 784887151250LL);
  ExpectFields(DateTime::fromMilliseconds(1500), 1970, 1, 1, 8, 0, 1, 500);
  EXPECT_EQ(DateTime(1970, 1, 1, 8, 0, 1, 500).toMilliseconds(), 1500);
}

TEST(DateTime, TickFollowsTheMonotonicClockOnly) {
  lmtest::ScopedClock clock;
  NOVA::LMTimerAdapter::ResetWrapState();
  clock.setMonotonicMs(5000);
  EXPECT_EQ(DateTime::tickCountMs(), 5000u);
  clock.jumpWall(3600000);
  clock.setMonotonicMs(5040);
  EXPECT_EQ(DateTime::tickCountMs(), 5040u);
  NOVA::LMTimerAdapter::ResetWrapState();
}

}  // namespace
