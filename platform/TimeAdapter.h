// The SDK's interface to the millisecond tick.
#pragma once

#include <cstdint>

namespace NOVA {

class ITimeAdapter {
public:
  // Milliseconds since the system started; never goes back.
  virtual uint64_t GetTickCountMs() = 0;
  virtual ~ITimeAdapter() = default;
};

}  // namespace NOVA
