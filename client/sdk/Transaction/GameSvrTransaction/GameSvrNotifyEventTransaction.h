// NOVA::CGameSvrNotifyEventTransaction: the game server's room events. Keeps the room status in
// step with them (playing, back at the table, out of the room) and passes each notification on
// to the key event handler as raw bytes.
#pragma once

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"

namespace NOVA {

class CGameSvrNotifyEventTransaction : public IBaseTransaction, public NOVASingleton<CGameSvrNotifyEventTransaction> {
public:
  ~CGameSvrNotifyEventTransaction() override;

  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;

  // Out of the room: status 1, no server, room, table or seat.
  static void ResetRoomData();
};

}  // namespace NOVA
