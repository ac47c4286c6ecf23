// The game-server information request.
#pragma once

#include <cstdint>

namespace NOVA {

class IGameSvrInfoTransaction {
public:
  // interval -1: the game-server request time-out. The sending result.
  virtual int ReqGameSvrInfo(int interval, uint32_t* sequenceOut) = 0;

protected:
  ~IGameSvrInfoTransaction() = default;
};

}  // namespace NOVA
