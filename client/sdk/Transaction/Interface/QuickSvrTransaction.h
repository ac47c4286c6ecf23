// The quick server's lock status.
#pragma once

#include <cstdint>

namespace NOVA {

class IQuickSvrTransaction {
public:
  virtual int QueryLockStatus(uint32_t* sequenceOut) = 0;

protected:
  ~IQuickSvrTransaction() = default;
};

}  // namespace NOVA
