// Game messages passed to the game server as they are.
#pragma once

#include "sdk/Transaction/BaseTransaction.h"

namespace NOVA {

class ISoMsgTransaction : public IBaseTransaction {
public:
  virtual int SendGameMsg(int length, const char* data) = 0;

protected:
  ~ISoMsgTransaction() = default;
};

}  // namespace NOVA
