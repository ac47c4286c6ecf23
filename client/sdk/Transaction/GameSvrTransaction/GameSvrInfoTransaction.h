// NOVA::CGameSvrInfoTransaction asks the game server for its information (message 15806); the
// reply goes to the key event handler's OnMainsvrInfo undecoded.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/GameSvrInfoTransaction.h"

namespace NOVA {

class CGameSvrInfoTransaction : public IBaseTransaction,
                                public IGameSvrInfoTransaction,
                                public NOVASingleton<CGameSvrInfoTransaction> {
public:
  static constexpr uint16_t kMsgId = 15806;
  static constexpr uint16_t kInfoType = 2;

  int ReqGameSvrInfo(int interval, uint32_t* sequenceOut) override;
  // The reply or its time-out (no para then), passed on whatever the result.
  bool OnRecvMsg(int result, CMsg* msg) override;
  // The raw body, for any id.
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
};

}  // namespace NOVA
