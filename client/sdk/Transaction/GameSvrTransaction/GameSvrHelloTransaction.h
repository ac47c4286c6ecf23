// NOVA::CGameSvrHelloTransaction keeps the game-server link alive while the player is in a
// room: one hello an interval after the previous reply, pushed back by every successful table
// game-data reply, so hellos flow only while the link is otherwise quiet. A hello that gets
// no reply forces a reconnection of the game-server connection.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/NOVASingleton.h"
#include "sdk/RunLoopObserver.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/GameSvrHelloTransaction.h"

namespace NOVA {

class CGameSvrHelloTransaction : public IBaseTransaction,
                                 public IGameSvrHelloTransaction,
                                 public IRunLoopObserver,
                                 public NOVASingleton<CGameSvrHelloTransaction> {
public:
  static constexpr uint16_t kHelloMsgId = 15812;
  static constexpr uint16_t kGameDataMsgId = 15813;
  static constexpr int kNotInRoom = 123070027;

  CGameSvrHelloTransaction() = default;
  // Drops its timer and its pending hello: neither may call back into a deleted object.
  ~CGameSvrHelloTransaction() override;

  int StartHello() override;
  // Sends one hello; the sending result.
  int SayHello();
  // The hello's reply or time-out.
  bool OnRecvMsg(int result, CMsg* msg) override;
  // A hello reply's body is never read.
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;
  void OnGameSvrRecvMsg(int result, CMsg* msg) override;

  uint32_t GetTimerID() const { return m_unTimerID; }

private:
  uint32_t m_unTimerID = 0;  // the pending hello timer, 0 when none
};

}  // namespace NOVA
