// NOVA::CReconnectRoomTransaction logs in to the game server again when its connection comes
// back while the player is in a room: the game-server part of a room entry (gateway preamble,
// route booking, login) under the reconnection's monitor type, then the end of the attempt to
// the rest of the SDK and to the game side.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/GameSvrConnectWaiter.h"

namespace NOVA {

class CReconnectRoomTransaction : public IBaseTransaction,
                                  public IGameSvrConnectWaiter,
                                  public NOVASingleton<CReconnectRoomTransaction> {
public:
  static constexpr int kMonitorType = 7000;

  // The result of a connection attempt while in a room: logs in again, or ends the attempt.
  void OnGameSvrConnected(int eErrorCode) override;
  // The route booking's reply goes to the monitor; the login's reply or time-out ends the
  // attempt. Replies failed in bulk (pending requests dropped elsewhere) are not ours to end.
  bool OnRecvMsg(int result, CMsg* msg) override;
  // The room entry's reply classes.
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
  // Ends an attempt: a failure fails the pending game-server requests and closes the link; in
  // every case the link status goes to the transaction manager and the game side.
  void OnReconnectEnd(int eErrorCode, CMsgPara* para);
};

}  // namespace NOVA
