// Tick adapter: wrap-around counting over the 32-bit tick.
#include "platform/LMTimerAdapter.h"

#include <mutex>

#include "platform/Clock.h"

namespace NOVA {
namespace {

// Shared by every adapter of the process, as the tick itself is; callers may be on any thread.
std::mutex gTimerMutex;
uint64_t gLastTick = 0;
uint64_t gWraps = 0;

}  // namespace

uint64_t LMTimerAdapter::GetTickCountMs() {
  // Read under the lock: a tick read before another thread's later one would look like a
  // wrap-around.
  std::lock_guard<std::mutex> lock(gTimerMutex);
  uint32_t tick = static_cast<uint32_t>(lm::MonotonicMs());
  if (tick < gLastTick) ++gWraps;
  gLastTick = tick;
  return (gWraps << 32) + tick;
}

void LMTimerAdapter::ResetWrapState() {
  std::lock_guard<std::mutex> lock(gTimerMutex);
  gLastTick = 0;
  gWraps = 0;
}

}  // namespace NOVA
