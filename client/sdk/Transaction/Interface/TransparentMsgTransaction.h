// Messages passed through a server to another target.
#pragma once

#include <cstdint>

#include "sdk/Transaction/BaseTransaction.h"

namespace NOVA {

class ITransparentMsgTransaction : public IBaseTransaction {
public:
  virtual int SendTransparentMsg(CMsg* msg, int target, uint32_t* sequenceOut) = 0;

protected:
  ~ITransparentMsgTransaction() = default;
};

}  // namespace NOVA
