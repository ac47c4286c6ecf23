// NOVA::CEnterRoomDirectTransaction: into the room the caller names on the game server it
// names, without a recommendation: the same connect and gateway login as the quick entry,
// under one entry timer, ending in one OnEnterRoomDirectEnd with the raw login reply.
#pragma once

#include <cstdint>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/GameSvrTransaction/EnterRoomTransactionBase.h"
#include "sdk/Transaction/Interface/EnterRoomDirectTransaction.h"

namespace NOVA {

class CEnterRoomDirectTransaction : public IEnterRoomDirectTransaction,
                                    public CEnterRoomTransactionBase,
                                    public NOVASingleton<CEnterRoomDirectTransaction> {
public:
  ~CEnterRoomDirectTransaction() override;

  // extras: an array of extrasCount NOVAPARA::NOVATLV pointers (null entries skipped).
  // interval: the whole entry's limit in ms, -1 the configured one. 0 or the code that
  // refused the start; later results come as OnEnterRoomDirectEnd.
  int EnterRoomDirect(int svrId, int roomId, int entryValue, int entryParameter, int extrasCount, void* extras,
                      int interval) override;
  int CancelEnterRoom(int errorCode) override;
  void OnGameSvrConnected(int errorCode) override;
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;
  void ResetData() override;

private:
  void OnEnterRoomEnd(int code, CMsgPara* reply);
};

}  // namespace NOVA
