// NOVA::CTransparentMsgTransaction: sends a message the game side built to the game server or
// the directory server, chosen by its id, and hands replies, time-outs and the notifications
// subscribed for it back to the game side's common event handler unread.
#pragma once

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/Interface/TransparentMsgTransaction.h"

namespace NOVA {

class CTransparentMsgTransaction : public ITransparentMsgTransaction, public NOVASingleton<CTransparentMsgTransaction> {
public:
  static constexpr int kNoMessage = 123070025;
  static constexpr int kReportServerRefused = 123070026;

  ~CTransparentMsgTransaction() override;

  // Ids 15800 to 15899 and 7601 go to the game server, 20400 to 20499 are refused (the report
  // server is not served here), every other id goes to the directory server, which refuses
  // until its login is done. A time-out of -1 is the game-server protocol time-out; 0 keeps
  // nothing pending.
  int SendTransparentMsg(CMsg* msg, int timeoutMs, uint32_t* sequenceOut) override;
  // The result, head and raw body to the common handler; true without a message or handler.
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
};

}  // namespace NOVA
