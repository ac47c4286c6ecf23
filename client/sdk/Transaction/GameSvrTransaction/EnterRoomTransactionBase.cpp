// The steps both room entries share.
#include "sdk/Transaction/GameSvrTransaction/EnterRoomTransactionBase.h"

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/Command/EnterRoomCommand.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

int& RoomStatus() { return CNovaDataMgr::GetInstance()->m_userInfo.nRoomStatus; }

}  // namespace

CEnterRoomTransactionBase::~CEnterRoomTransactionBase() {
  if (LMRunLoop* loop = LMRunLoop::PeekInstance()) {
    if (m_unTimerID != 0) loop->RemoveTimer(m_unTimerID);
  }
}

int CEnterRoomTransactionBase::CheckNoEntryRunning() {
  const int status = RoomStatus();
  return status == ROOM_ENTERING || status == ROOM_LEAVING ? kNoEntry : 0;
}

int CEnterRoomTransactionBase::EntryInterval(int interval) {
  if (interval != -1) return interval;
  return static_cast<int>(CNovaDataMgr::GetInstance()->m_svrConfig.dwEnterRoomTimeout);
}

bool CEnterRoomTransactionBase::Entering() { return RoomStatus() == ROOM_ENTERING; }

void CEnterRoomTransactionBase::ForgetEntryData() {
  CEnterRoomData& entry = CNovaDataMgr::GetInstance()->m_enterRoom;
  const uint8_t locked = entry.bLocked;
  const int16_t type = entry.LockedType;
  const int16_t server = entry.LockedSvrId;
  const int16_t room = entry.LockedRommId;
  entry.Reset();
  entry.bLocked = locked;
  entry.LockedType = type;
  entry.LockedSvrId = server;
  entry.LockedRommId = room;
}

void CEnterRoomTransactionBase::StartEntryTimer(int intervalMs) {
  StopEntryTimer();
  m_unTimerID = LMRunLoop::GetInstance()->AddTimer(static_cast<uint32_t>(intervalMs), false, this);
}

void CEnterRoomTransactionBase::StopEntryTimer() { LMRunLoop::DropTimer(m_unTimerID); }

int CEnterRoomTransactionBase::CancelEntry(int errorCode) {
  if (!Entering()) return kNoEntry;
  StopEntryTimer();
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->ReportMonitorFormat(kMonitorType, kEntryMonitorId, errorCode, "", "%s", "");
  manager->CloseGameSvr();
  ResetData();
  return 0;
}

void CEnterRoomTransactionBase::EnterSucceeded() {
  StopEntryTimer();
  RoomStatus() = ROOM_IN_ROOM;
  CTransactionManager::GetInstance()->ReportMonitorFormat(kMonitorType, kEntryMonitorId, 0, "", "%s", "");
}

void CEnterRoomTransactionBase::LoginNotAnswered(int errorCode) {
  CEnterRoomCommand::DecodeAndSaveRspLogin(kMonitorType, errorCode, nullptr, nullptr);
  if (errorCode == TRANS_TIMEOUT) CTransactionManager::GetInstance()->ReconnectSvr(SVR_KIND_GAMESVR);
}

}  // namespace NOVA
