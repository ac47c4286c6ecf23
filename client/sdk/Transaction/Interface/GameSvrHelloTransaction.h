// The game-server hello.
#pragma once

namespace NOVA {

class IGameSvrHelloTransaction {
public:
  // Starts the game-server hello after a successful room login.
  virtual void StartHello() = 0;

protected:
  ~IGameSvrHelloTransaction() = default;
};

}  // namespace NOVA
