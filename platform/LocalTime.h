// Local calendar time from the program clock (platform/Clock.h) and the system's time zone.
// The game side's DateTime and the SDK's logger both read calendar time here.
#pragma once

#include <cstdint>

namespace lm {

// A local calendar time: full year, month 1 to 12, day 1 to 31, hour, minute, second,
// millisecond 0 to 999.
struct CalendarTime {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
};

// The time zone's standard bias in minutes west of UTC (daylight saving not applied);
// -480 for a zone 8 hours east of UTC.
int TimeZoneBiasMinutes();

// The local time with milliseconds of a wall-clock time (milliseconds since the epoch): the
// time minus the bias, without daylight saving. The bias is read once per thread and again
// when the hour of the time asked for turns (a replaced zone file is seen then), after
// TimeZoneChanged, or when TZ reads otherwise at the first call for another millisecond.
CalendarTime LocalAt(int64_t wallMs);

// Code that sets or clears TZ calls this: every thread's LocalAt reads the zone again at its
// next call, even for the millisecond it asked for last.
void TimeZoneChanged();
// Sets TZ (nullptr clears it) and reads the zone again under the lock every conversion here
// holds, then announces the change (TimeZoneChanged): a thread converting a time meanwhile
// sees the old zone or the new one, never the C library's zone state half replaced.
void SetTimeZone(const char* tz);

// LocalAt of the current wall clock.
CalendarTime LocalNow();

// Local calendar time of seconds since the epoch, daylight saving as the system applies it;
// millisecond 0. All zero when the system cannot convert the value.
CalendarTime LocalFromEpochSeconds(int64_t seconds);

// Seconds since the epoch of local calendar fields (millisecond ignored), daylight saving
// taken as not in effect; fields out of range are carried (a 13th month is next January).
// -1 when the system cannot convert them.
int64_t EpochSecondsFromLocal(const CalendarTime& t);

// As EpochSecondsFromLocal, but daylight saving taken as the system finds it for that date.
int64_t EpochSecondsFromLocalSystemDst(const CalendarTime& t);

// Calendar fields of seconds since the epoch taken as UTC (no time zone at all).
CalendarTime UtcFromEpochSeconds(int64_t seconds);

// Seconds since the epoch of calendar fields taken as UTC (millisecond ignored). A month
// outside 1 to 12 is carried into the year; the other fields count on linearly (day 0 is the
// last day of the month before, hour 24 the next day).
int64_t EpochSecondsFromUtc(const CalendarTime& t);

}  // namespace lm
