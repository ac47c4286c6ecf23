// Receiver of run-loop timer callbacks.
#pragma once

#include <cstdint>

namespace NOVA {

class IRunLoopObserver {
public:
  // elapsed: milliseconds since the timer last fired or was added (may exceed the interval).
  virtual void OnTimer(uint32_t timerId, int64_t elapsed) = 0;

protected:
  ~IRunLoopObserver() = default;
};

}  // namespace NOVA
