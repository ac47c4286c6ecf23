// NOVA::CLeaveRoomTransaction: logs the player out of the room, closes the game-server link
// and tells the game side that leaving ended; the forced form closes at once.
#pragma once

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/Interface/LeaveRoomTransaction.h"

namespace NOVA {

class CLeaveRoomTransaction : public ILeaveRoomTransaction, public NOVASingleton<CLeaveRoomTransaction> {
public:
  ~CLeaveRoomTransaction() override;

  // 0, or 123070027 outside a room. A leave time-out of 0 leaves by force.
  int LeaveRoom() override;
  // Sends the logout without waiting and closes the link; the game side is not told.
  int ForceLeaveRoom();
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;

private:
  int RequestLogout(int timeoutMs);
  // Room data reset, waiting game requests failed and the link closed.
  static void CloseRoom();
  // The game side hears of the end; without a server reply it gets an empty one.
  static void TellLeft(CMsgPara* reply);
};

}  // namespace NOVA
