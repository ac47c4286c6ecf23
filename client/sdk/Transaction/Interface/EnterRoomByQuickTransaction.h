// Entering a room by quick match.
#pragma once

#include <cstdint>

#include "sdk/Transaction/Interface/GameSvrConnectWaiter.h"

namespace NOVA {

class IEnterRoomByQuickTransaction : public IGameSvrConnectWaiter {
public:
  virtual int EnterRoomByQuick(uint32_t sceneId, int recommendMode, int value1, int value2, int value3, void* extra,
                               const char* data, int length, int interval) = 0;
  virtual int CancelEnterRoom(int errorCode) = 0;

protected:
  ~IEnterRoomByQuickTransaction() = default;
};

}  // namespace NOVA
