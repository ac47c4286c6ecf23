// NOVA::CEnterRoomByQuickTransaction: into the room the directory server recommends. Asks the
// quick-game service for a room, connects to its game server, logs in through the gateway and
// ends in one OnEnterRoomByQuickEnd with what the servers said, all under one entry timer.
#pragma once

#include <cstdint>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/GameSvrTransaction/EnterRoomTransactionBase.h"
#include "sdk/Transaction/GameSvrTransaction/QuickEnterRoomResult.h"
#include "sdk/Transaction/Interface/EnterRoomByQuickTransaction.h"

namespace AppQuickGameSvr {
struct CRspRecommandRoom;
}
namespace NOVAPARA {
struct CResponseLoginRZPara;
}

namespace NOVA {

class CEnterRoomByQuickTransaction : public IEnterRoomByQuickTransaction,
                                     public CEnterRoomTransactionBase,
                                     public NOVASingleton<CEnterRoomByQuickTransaction> {
public:
  CEnterRoomByQuickTransaction();
  ~CEnterRoomByQuickTransaction() override;

  // extras: an array of extrasCount NOVAPARA::NOVATLV pointers (null entries skipped).
  // interval: the whole entry's limit in ms, -1 the configured one. 0 or the code that
  // refused the start; later results come as OnEnterRoomByQuickEnd.
  int EnterRoomByQuick(uint32_t sceneId, int recommendMode, int entryValue, int entryParameter, int extrasCount,
                       void* extras, const char* transparent, int length, int interval) override;
  int CancelEnterRoom(int errorCode) override;
  void OnGameSvrConnected(int errorCode) override;
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // The copy the game side got at the last end.
  const TQuickEnterRoomResult& Snapshot() const { return m_snapshot; }

private:
  void ResetData() override;
  void OnResponseQuickGame(int errorCode, CMsg* msg);
  void OnRspLogin(int errorCode, CMsg* msg);
  // The one end of every entry that started: record or none, the raw login reply or none.
  void OnEnterRoomEnd(int code, const TQuickEnterRoomResult* record, CMsgPara* reply);
  void SaveRecommendResult(const AppQuickGameSvr::CRspRecommandRoom& reply);
  void SaveLoginResult(const NOVAPARA::CResponseLoginRZPara& reply);

  // Drops the recommendation request of an entry that ends before its answer.
  void ForgetRecommendRequest();

  TQuickEnterRoomResult m_record;
  TQuickEnterRoomResult m_snapshot;
  // The recommendation request still unanswered, by its sequence number.
  bool m_bRecommendPending = false;
  uint32_t m_unRecommendSeq = 0;
};

}  // namespace NOVA
