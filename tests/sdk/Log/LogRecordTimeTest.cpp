// A record line carries the calendar's "now": the zone's standard time, without summer time.
#include <gtest/gtest.h>

#include <string>

#include "sdk/Log/LogRecord.h"
#include "support/ScopedTimeZone.h"

namespace {

TEST(LogRecordTime, LineStampUsesTheStandardBias) {
  struct Case {
    const char* tz;
    int64_t wallMs;
    const char* stamp;
  };
  const Case kCases[] = {
      {"CST-8", 784887151250LL, "1994-11-15 16:12:31.250 "},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1719835200250LL, "2024-07-01 13:00:00.250 "},  // summer
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1704110400000LL, "2024-01-01 13:00:00.000 "},  // winter
  };
  for (const auto& c : kCases) {
    lmtest::ScopedTimeZone tz(c.tz);
    auto record = NOVA::LogRecord::Create("f.cpp", 7, "info", "TAG", "text", 4, c.wallMs);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText().rfind(c.stamp, 0), 0u) << c.tz << ": " << record->GetText();
  }
}

}  // namespace
