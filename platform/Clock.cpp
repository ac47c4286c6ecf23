// System clock and the installed-clock switch.
#include "platform/Clock.h"

#include <atomic>
#include <chrono>

namespace lm {
namespace {

class SystemClock final : public IClock {
public:
  uint64_t MonotonicMs() const override {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  int64_t WallMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

const SystemClock kSystemClock;
// Read from any thread (logger, workers); installed by tests before threads start.
std::atomic<const IClock*> gClock{&kSystemClock};

}  // namespace

const IClock& GetClock() { return *gClock.load(std::memory_order_acquire); }

void SetClock(const IClock* clock) { gClock.store(clock ? clock : &kSystemClock, std::memory_order_release); }

}  // namespace lm
