// Entering a room by quick match.
#pragma once

#include <cstdint>

#include "sdk/Transaction/Interface/GameSvrConnectWaiter.h"

namespace NOVA {

class IEnterRoomByQuickTransaction : public IGameSvrConnectWaiter {
public:
  // entryValue and entryParameter go to the game-server login; extras is an array of
  // extrasCount NOVAPARA::NOVATLV pointers; data the transparent bytes echoed by the directory.
  virtual int EnterRoomByQuick(uint32_t sceneId, int recommendMode, int entryValue, int entryParameter, int extrasCount,
                               void* extras, const char* data, int length, int interval) = 0;
  virtual int CancelEnterRoom(int errorCode) = 0;

protected:
  ~IEnterRoomByQuickTransaction() = default;
};

}  // namespace NOVA
