// Local calendar time over tzset/localtime_r/mktime.
#include "platform/LocalTime.h"

#include <time.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/Clock.h"

namespace lm {
namespace {

std::mutex gTzMutex;

CalendarTime FromTm(const struct tm& tm) {
  CalendarTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  return t;
}

// Floor division, so times before the epoch split into the right day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Bumped by TimeZoneChanged: every thread's kept bias is stale from then on.
std::atomic<uint64_t> gZoneGeneration{0};

// The bias LocalAt uses, per thread: tzset reads the zone's file on every call, which a logger
// cannot pay per record. It is taken again when the hour of the time asked for turns (the
// zone's file may have been replaced), when TimeZoneChanged was called, or when TZ no longer
// reads as it did. TZ is read once per millisecond asked for: a logger writes thousands of
// records in one, and walking the environment for each of them was a tenth of their cost.
struct ZoneCache {
  int64_t hour = INT64_MIN;
  int64_t checkedMs = INT64_MIN;
  uint64_t generation = 0;
  int bias = 0;
  bool tzSet = false;
  char tz[128] = {};
  // The fields of the local second asked for last: records come thousands to the second.
  int64_t localSecond = INT64_MIN;
  CalendarTime fields;
};

thread_local ZoneCache tZone;

bool SameTz(const ZoneCache& c, const char* tz) {
  return tz == nullptr ? !c.tzSet : c.tzSet && std::strcmp(tz, c.tz) == 0;
}

int CachedBiasMinutes(int64_t wallMs) {
  ZoneCache& c = tZone;
  const int64_t hour = FloorDiv(wallMs, 3600000);
  const uint64_t generation = gZoneGeneration.load(std::memory_order_acquire);
  if (hour == c.hour && generation == c.generation) {
    if (wallMs == c.checkedMs) return c.bias;
    if (SameTz(c, std::getenv("TZ"))) {
      c.checkedMs = wallMs;
      return c.bias;
    }
  }
  // TZ is read before the zone: a change racing this call is seen again at the next one.
  const char* tz = std::getenv("TZ");
  c.bias = TimeZoneBiasMinutes();
  c.hour = hour;
  c.checkedMs = wallMs;
  c.generation = generation;
  c.tzSet = tz != nullptr;
  if (tz != nullptr) {
    const size_t length = std::strlen(tz);
    // A TZ text too long to keep is never matched: such a zone is read every time.
    if (length >= sizeof(c.tz)) c.hour = INT64_MIN;
    std::memcpy(c.tz, tz, length < sizeof(c.tz) ? length + 1 : 0);
  }
  return c.bias;
}

}  // namespace

void TimeZoneChanged() { gZoneGeneration.fetch_add(1, std::memory_order_acq_rel); }

void SetTimeZone(const char* tz) {
  {
    std::lock_guard<std::mutex> lock(gTzMutex);
    if (tz != nullptr) {
      setenv("TZ", tz, 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  TimeZoneChanged();
}

int TimeZoneBiasMinutes() {
  std::lock_guard<std::mutex> lock(gTzMutex);
  tzset();
  return static_cast<int>(timezone / 60);
}

CalendarTime UtcFromEpochSeconds(int64_t seconds) {
  // Days-from-civil inverse (proleptic Gregorian), exact for every 64-bit day count used here.
  int64_t days = FloorDiv(seconds, 86400);
  int64_t rem = seconds - days * 86400;
  days += 719468;
  int64_t era = FloorDiv(days, 146097);
  int64_t doe = days - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  CalendarTime t;
  t.year = static_cast<int32_t>(y + (m <= 2 ? 1 : 0));
  t.month = static_cast<int32_t>(m);
  t.day = static_cast<int32_t>(d);
  t.hour = static_cast<int32_t>(rem / 3600);
  t.minute = static_cast<int32_t>(rem % 3600 / 60);
  t.second = static_cast<int32_t>(rem % 60);
  return t;
}

int64_t EpochSecondsFromUtc(const CalendarTime& t) {
  int64_t month0 = static_cast<int64_t>(t.month) - 1;
  int64_t y = t.year + FloorDiv(month0, 12);
  int64_t m = month0 - FloorDiv(month0, 12) * 12 + 1;  // 1 to 12
  // Days from 1970-01-01 to the first of the month (proleptic Gregorian).
  y -= m <= 2 ? 1 : 0;
  int64_t era = FloorDiv(y, 400);
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  int64_t days = era * 146097 + doe - 719468 + (static_cast<int64_t>(t.day) - 1);
  return days * 86400 + static_cast<int64_t>(t.hour) * 3600 + static_cast<int64_t>(t.minute) * 60 + t.second;
}

CalendarTime LocalNow() { return LocalAt(WallMs()); }

CalendarTime LocalAt(int64_t ms) {
  int64_t seconds = FloorDiv(ms, 1000);
  const int64_t local = seconds - static_cast<int64_t>(CachedBiasMinutes(ms)) * 60;
  ZoneCache& c = tZone;
  if (local != c.localSecond) {
    c.fields = UtcFromEpochSeconds(local);
    c.localSecond = local;
  }
  CalendarTime t = c.fields;
  t.millisecond = static_cast<int32_t>(ms - seconds * 1000);
  return t;
}

CalendarTime LocalFromEpochSeconds(int64_t seconds) {
  time_t tt = static_cast<time_t>(seconds);
  struct tm tm {};
  std::lock_guard<std::mutex> lock(gTzMutex);
  tzset();
  if (!localtime_r(&tt, &tm)) return CalendarTime();
  return FromTm(tm);
}

namespace {

// isdst 0 takes daylight saving as not in effect, -1 lets the system decide.
int64_t EpochSecondsOfLocal(const CalendarTime& t, int isdst) {
  // Fields are taken as given; only those the system's record cannot hold are refused.
  int64_t year = static_cast<int64_t>(t.year) - 1900;
  int64_t month = static_cast<int64_t>(t.month) - 1;
  if (year < INT32_MIN || month < INT32_MIN) return -1;
  struct tm tm {};
  tm.tm_year = static_cast<int>(year);
  tm.tm_mon = static_cast<int>(month);
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_isdst = isdst;
  std::lock_guard<std::mutex> lock(gTzMutex);
  tzset();
  return static_cast<int64_t>(mktime(&tm));
}

}  // namespace

int64_t EpochSecondsFromLocal(const CalendarTime& t) { return EpochSecondsOfLocal(t, 0); }

int64_t EpochSecondsFromLocalSystemDst(const CalendarTime& t) { return EpochSecondsOfLocal(t, -1); }

}  // namespace lm
