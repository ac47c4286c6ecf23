// The game-server hello.
#pragma once

namespace NOVA {

class CMsg;

class IGameSvrHelloTransaction {
public:
  // Starts the game-server hello after a successful room login.
  virtual void StartHello() = 0;
  // Every reply from the game server passes here first: a successful hello answer restarts
  // the keep-alive timer.
  virtual void OnGameSvrReply(int result, CMsg* msg) {
    (void)result;
    (void)msg;
  }

protected:
  ~IGameSvrHelloTransaction() = default;
};

}  // namespace NOVA
