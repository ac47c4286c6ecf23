// The signal-strength estimate of the server connections.
#pragma once

#include <cstdint>

namespace NOVA {

class ISvrRSSITransaction {
public:
  // One response time in milliseconds of a request on the connection of that kind.
  virtual void AddSample(int svrKind, uint64_t ms) = 0;

protected:
  ~ISvrRSSITransaction() = default;
};

}  // namespace NOVA
