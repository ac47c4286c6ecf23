// Entering a named room on a named server.
#pragma once

#include "sdk/Transaction/Interface/GameSvrConnectWaiter.h"

namespace NOVA {

class IEnterRoomDirectTransaction : public IGameSvrConnectWaiter {
public:
  virtual int EnterRoomDirect(int svrId, int roomId, int value1, int value2, int value3, void* extra, int interval) = 0;
  virtual int CancelEnterRoom(int errorCode) = 0;

protected:
  ~IEnterRoomDirectTransaction() = default;
};

}  // namespace NOVA
