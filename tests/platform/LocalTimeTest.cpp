// Local calendar time from the program clock and the time zone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>

#include "platform/LocalTime.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace {

void ExpectFields(const lm::CalendarTime& t, int y, int mo, int d, int h, int mi, int s, int ms) {
  EXPECT_EQ(t.year, y);
  EXPECT_EQ(t.month, mo);
  EXPECT_EQ(t.day, d);
  EXPECT_EQ(t.hour, h);
  EXPECT_EQ(t.minute, mi);
  EXPECT_EQ(t.second, s);
  EXPECT_EQ(t.millisecond, ms);
}

TEST(LocalTime, UtcFieldsOfTimeStamps) {
  struct Case {
    int64_t seconds;
    int y, mo, d, h, mi, s;
  };
  const Case kCases[] = {
      {0, 1970, 1, 1, 0, 0, 0},          {784887151, 1994, 11, 15, 8, 12, 31},   {-1, 1969, 12, 31, 23, 59, 59},
      {951782400, 2000, 2, 29, 0, 0, 0}, {4102444799, 2099, 12, 31, 23, 59, 59},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.seconds);
    ExpectFields(lm::UtcFromEpochSeconds(c.seconds), c.y, c.mo, c.d, c.h, c.mi, c.s, 0);
  }
}

TEST(LocalTime, EightHoursEastOfUtc) {
  lmtest::ScopedTimeZone tz("CST-8");
  lmtest::ScopedClock clock;
  EXPECT_EQ(lm::TimeZoneBiasMinutes(), -480);
  clock.setWallMs(784887151250LL);  // 1994-11-15 08:12:31.250 UTC
  ExpectFields(lm::LocalNow(), 1994, 11, 15, 16, 12, 31, 250);
  ExpectFields(lm::LocalAt(-1), 1970, 1, 1, 7, 59, 59, 999);
  ExpectFields(lm::LocalFromEpochSeconds(784887151), 1994, 11, 15, 16, 12, 31, 0);
  lm::CalendarTime t = lm::LocalFromEpochSeconds(784887151);
  EXPECT_EQ(lm::EpochSecondsFromLocal(t), 784887151);
}

TEST(LocalTime, NowIgnoresDaylightSaving) {
  // Central Europe: standard bias -60, summer time +1 more; "now" takes the standard bias.
  lmtest::ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
  lmtest::ScopedClock clock;
  clock.setWallMs(1719835200000LL);  // 2024-07-01 12:00:00 UTC, in summer time
  EXPECT_EQ(lm::TimeZoneBiasMinutes(), -60);
  ExpectFields(lm::LocalNow(), 2024, 7, 1, 13, 0, 0, 0);
  // Conversions of time stamps apply summer time as the system does.
  ExpectFields(lm::LocalFromEpochSeconds(1719835200), 2024, 7, 1, 14, 0, 0, 0);
}

// The bias is kept between calls (the logger asks for every record); a change of TZ that is
// announced is seen by the very next call, and a TZ text too long to keep is read on every call.
TEST(LocalTime, ZoneChangesAreSeenAtOnce) {
  const int64_t ms = 784887151250LL;  // 1994-11-15 08:12:31.250 UTC
  lmtest::ScopedTimeZone east("CST-8");
  ExpectFields(lm::LocalAt(ms), 1994, 11, 15, 16, 12, 31, 250);
  {
    lmtest::ScopedTimeZone utc("UTC0");
    ExpectFields(lm::LocalAt(ms + 1), 1994, 11, 15, 8, 12, 31, 251);
  }
  ExpectFields(lm::LocalAt(ms + 2), 1994, 11, 15, 16, 12, 31, 252);
  std::string longName(200, 'A');
  lmtest::ScopedTimeZone odd(("<" + longName + ">-3").c_str());
  const int bias = lm::TimeZoneBiasMinutes();
  for (int i = 0; i < 2; ++i) {
    const lm::CalendarTime t = lm::LocalAt(ms);
    const lm::CalendarTime expected = lm::UtcFromEpochSeconds(ms / 1000 - bias * 60);
    EXPECT_EQ(t.hour, expected.hour);
    EXPECT_EQ(t.minute, expected.minute);
  }
}

// TZ set without TimeZoneChanged is seen at the first call for another millisecond; with it,
// even at a call for the millisecond asked for last.
TEST(LocalTime, ZoneChangesWithAndWithoutNotice) {
  const int64_t ms = 784887151250LL;  // 1994-11-15 08:12:31.250 UTC
  struct Case {
    const char* tz;
    bool announced;
    int64_t askedMs;
    int hour;
  };
  const Case kCases[] = {
      {"UTC0", false, ms + 1, 8}, {"CST-8", true, ms + 1, 16},        {"EST5", false, ms + 2, 3},
      {"UTC0", true, ms + 2, 8},  {"CST-8", false, ms + 3600000, 17},
  };
  lmtest::ScopedTimeZone restore("CST-8");
  ExpectFields(lm::LocalAt(ms), 1994, 11, 15, 16, 12, 31, 250);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tz);
    // The millisecond asked for last is cached with the zone before the change.
    lm::LocalAt(c.askedMs - (c.announced ? 0 : 1));
    setenv("TZ", c.tz, 1);
    tzset();
    if (c.announced) lm::TimeZoneChanged();
    EXPECT_EQ(lm::LocalAt(c.askedMs).hour, c.hour);
  }
}

TEST(LocalTime, FieldsOutOfRangeAreCarried) {
  lmtest::ScopedTimeZone tz("UTC0");
  lm::CalendarTime t;
  t.year = 2016;
  t.month = 13;  // January 2017
  t.day = 1;
  EXPECT_EQ(lm::EpochSecondsFromLocal(t), 1483228800);
  t.year = INT32_MIN;
  EXPECT_EQ(lm::EpochSecondsFromLocal(t), -1);
}

}  // namespace

namespace {

TEST(LocalTime, UtcSecondsOfFields) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t seconds;
  };
  const Case kCases[] = {
      {1970, 1, 1, 0, 0, 0, 0},          {1994, 11, 15, 8, 12, 31, 784887151},
      {2000, 2, 29, 0, 0, 0, 951782400}, {1900, 3, 1, 0, 0, 0, -2203891200},  // 1900 is no leap year
      {1969, 12, 31, 23, 59, 59, -1},    {1994, 13, 1, 0, 0, 0, 788918400},   // month 13: January 1995
      {1995, 0, 1, 0, 0, 0, 786240000},                                       // month 0: December 1994
      {1970, 1, 0, 24, 0, 0, 0},                                              // day 0 and hour 24 count on
  };
  for (const auto& c : kCases) {
    lm::CalendarTime t;
    t.year = c.y;
    t.month = c.mo;
    t.day = c.d;
    t.hour = c.h;
    t.minute = c.mi;
    t.second = c.s;
    EXPECT_EQ(lm::EpochSecondsFromUtc(t), c.seconds) << c.y << "-" << c.mo << "-" << c.d;
  }
}

}  // namespace
