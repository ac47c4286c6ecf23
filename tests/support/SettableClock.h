// A clock that tests set and advance by hand, so time-outs are tested without sleeping.
// Installing it (ScopedClock) routes every lm::GetClock() reader to it.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Clock.h"

namespace lmtest {

class SettableClock : public lm::IClock {
public:
  // Starts at a monotonic tick of 1,000,000 ms and 2026-01-01 00:00:00 UTC.
  SettableClock() = default;

  uint64_t MonotonicMs() const override { return m_mono.load(); }
  int64_t WallMs() const override { return m_wall.load(); }

  void setMonotonicMs(uint64_t ms) { m_mono = ms; }
  void setWallMs(int64_t ms) { m_wall = ms; }
  // Moves both clocks forward together.
  void advance(uint64_t ms) {
    m_mono += ms;
    m_wall += static_cast<int64_t>(ms);
  }
  // Moves only the wall clock (a user or NTP change); the monotonic tick is untouched.
  void jumpWall(int64_t deltaMs) { m_wall += deltaMs; }

  static constexpr int64_t kDefaultWallMs = 1767225600000LL;  // 2026-01-01T00:00:00Z

private:
  std::atomic<uint64_t> m_mono{1000000};
  std::atomic<int64_t> m_wall{kDefaultWallMs};
};

// Installs a SettableClock for the scope: `ScopedClock clock; clock.advance(500);`
class ScopedClock : public SettableClock {
public:
  ScopedClock() { lm::SetClock(this); }
  ~ScopedClock() override { lm::SetClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace lmtest
