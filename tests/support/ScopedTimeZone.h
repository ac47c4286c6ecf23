// Sets the process time zone (the TZ variable) for a scope and restores the previous one,
// so local-time code is tested in a known zone: `ScopedTimeZone tz("CST-8");`. Also the
// epoch seconds of a calendar time read in a fixed zone, for the times such tests set.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <string>

#include "platform/LocalTime.h"

namespace lmtest {

class ScopedTimeZone {
public:
  explicit ScopedTimeZone(const char* tz) {
    const char* old = getenv("TZ");
    m_hadOld = old != nullptr;
    if (old) m_old = old;
    // Under the zone lock: a logger thread of the program may be converting a time meanwhile.
    lm::SetTimeZone(tz);
  }
  ~ScopedTimeZone() { lm::SetTimeZone(m_hadOld ? m_old.c_str() : nullptr); }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
  bool m_hadOld = false;
  std::string m_old;
};

// Seconds since the epoch of a calendar time in a zone `zoneSeconds` east of UTC (0: UTC).
inline int64_t EpochSecondsInZone(int64_t zoneSeconds, int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
  lm::CalendarTime t;
  t.year = y;
  t.month = mo;
  t.day = d;
  t.hour = h;
  t.minute = mi;
  t.second = s;
  return lm::EpochSecondsFromUtc(t) - zoneSeconds;
}

}  // namespace lmtest
