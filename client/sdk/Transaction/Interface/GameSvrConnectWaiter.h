// A transaction that waits for the game-server connection to come up.
#pragma once

namespace NOVA {

class IGameSvrConnectWaiter {
public:
  virtual void OnGameSvrConnected(int errorCode) = 0;

protected:
  ~IGameSvrConnectWaiter() = default;
};

}  // namespace NOVA
