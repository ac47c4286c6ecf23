// Leaving the room.
#pragma once

#include "sdk/Transaction/BaseTransaction.h"

namespace NOVA {

class ILeaveRoomTransaction : public IBaseTransaction {
public:
  virtual int LeaveRoom() = 0;

protected:
  ~ILeaveRoomTransaction() = default;
};

}  // namespace NOVA
