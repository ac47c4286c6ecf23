// NOVA::CMissionLogoutTransaction signs the player off the mission service (message 7302) when
// the SDK logs out while logged in to the directory server. The reply is only logged.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"

namespace NOVA {

class CMissionLogoutTransaction : public IBaseTransaction, public NOVASingleton<CMissionLogoutTransaction> {
public:
  static constexpr uint16_t kMsgId = 7302;

  // 123040010 unless logged in to the directory server.
  int MissionLogout();
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
};

}  // namespace NOVA
