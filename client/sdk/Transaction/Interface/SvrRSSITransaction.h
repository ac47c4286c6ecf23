// Latency records of the server connections.
#pragma once

#include <cstdint>

namespace NOVA {

class ISvrRSSITransaction {
public:
  virtual void RecordLatency(int kind, int64_t elapsedMs) = 0;

protected:
  ~ISvrRSSITransaction() = default;
};

}  // namespace NOVA
