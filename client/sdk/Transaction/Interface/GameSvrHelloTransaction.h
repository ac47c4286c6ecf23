// The game-server hello.
#pragma once

namespace NOVA {

class CMsg;

class IGameSvrHelloTransaction {
public:
  // Arms the next hello after a successful room login; 0, or 123070027 outside a room.
  virtual int StartHello() = 0;
  // Every game-server message of head type 1 passes here before the transaction manager: a
  // successful table game-data reply pushes the next hello back a whole interval.
  virtual void OnGameSvrRecvMsg(int result, CMsg* msg) {
    (void)result;
    (void)msg;
  }

protected:
  ~IGameSvrHelloTransaction() = default;
};

}  // namespace NOVA
