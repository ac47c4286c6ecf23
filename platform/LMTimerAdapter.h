// The tick adapter: a 32-bit millisecond tick widened to 64 bits by counting its wrap-arounds.
#pragma once

#include "platform/TimeAdapter.h"

namespace NOVA {

class LMTimerAdapter : public ITimeAdapter {
public:
  // The system's 32-bit tick is the low half of the program clock's monotonic milliseconds
  // (platform/Clock.h), so tests drive it with a settable clock.
  uint64_t GetTickCountMs() override;

  // Forgets the tick seen last and the wrap-arounds counted (process-wide state), for tests
  // that install a clock of their own.
  static void ResetWrapState();
};

}  // namespace NOVA
