// Sets the process time zone (the TZ variable) for a scope and restores the previous one,
// so local-time code is tested in a known zone: `ScopedTimeZone tz("CST-8");`.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <string>

#include "platform/LocalTime.h"

namespace lmtest {

class ScopedTimeZone {
public:
  explicit ScopedTimeZone(const char* tz) {
    const char* old = getenv("TZ");
    m_hadOld = old != nullptr;
    if (old) m_old = old;
    setenv("TZ", tz, 1);
    tzset();
    lm::TimeZoneChanged();
  }
  ~ScopedTimeZone() {
    if (m_hadOld) {
      setenv("TZ", m_old.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    lm::TimeZoneChanged();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
  bool m_hadOld = false;
  std::string m_old;
};

}  // namespace lmtest
