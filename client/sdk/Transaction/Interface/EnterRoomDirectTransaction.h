// Entering a named room on a named server.
#pragma once

#include "sdk/Transaction/Interface/GameSvrConnectWaiter.h"

namespace NOVA {

class IEnterRoomDirectTransaction : public IGameSvrConnectWaiter {
public:
  // As the quick entry, without a recommendation.
  virtual int EnterRoomDirect(int svrId, int roomId, int entryValue, int entryParameter, int extrasCount, void* extras,
                              int interval) = 0;
  virtual int CancelEnterRoom(int errorCode) = 0;

protected:
  ~IEnterRoomDirectTransaction() = default;
};

}  // namespace NOVA
