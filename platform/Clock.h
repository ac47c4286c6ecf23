// The program's one source of time. Every timer, time-out and tick reads the monotonic
// milliseconds here; calendar code reads the wall clock here. Tests install a settable clock.
#pragma once

#include <cstdint>

namespace lm {

class IClock {
public:
  virtual ~IClock() = default;
  // Milliseconds of a monotonic tick; never goes back, unaffected by wall-clock changes.
  virtual uint64_t MonotonicMs() const = 0;
  // Wall-clock time: milliseconds since 1970-01-01 00:00:00 UTC.
  virtual int64_t WallMs() const = 0;
};

// The clock in use: the system clock unless one was installed.
const IClock& GetClock();

// Installs a clock (the caller keeps ownership and keeps it alive while installed);
// nullptr restores the system clock.
void SetClock(const IClock* clock);

inline uint64_t MonotonicMs() { return GetClock().MonotonicMs(); }
inline int64_t WallMs() { return GetClock().WallMs(); }

}  // namespace lm
