// NOVA::CNotifyClientCommandTransaction: the directory server's pushed commands (message
// 14710). The SDK takes the server time of command 200 itself; every command then goes to
// the game side.
#pragma once

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"

namespace NOVA {

class CNotifyClientCommandTransaction : public IBaseTransaction, public NOVASingleton<CNotifyClientCommandTransaction> {
public:
  static constexpr uint16_t kMsgId = 14710;
  static constexpr int kSysTimeCmd = 200;

  ~CNotifyClientCommandTransaction() override;

  // Always true: the push is consumed, whatever its id or result.
  bool OnRecvMsg(int result, CMsg* msg) override;
  // The command message class, whatever the id.
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
};

}  // namespace NOVA
