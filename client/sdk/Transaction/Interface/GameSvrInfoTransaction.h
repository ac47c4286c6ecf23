// The game-server information request.
#pragma once

#include <cstdint>

namespace NOVA {

class IGameSvrInfoTransaction {
public:
  virtual int RequestGameSvrInfo(int timeoutMs, uint32_t* sequenceOut) = 0;

protected:
  ~IGameSvrInfoTransaction() = default;
};

}  // namespace NOVA
