// The direct room entry.
#include "sdk/Transaction/GameSvrTransaction/EnterRoomDirectTransaction.h"

#include <algorithm>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/Command/EnterRoomCommand.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kEnterRoomDirectTransactionTag = "NOVA::ENTERROOMDIRECT_LGO";

}  // namespace

CEnterRoomDirectTransaction::~CEnterRoomDirectTransaction() = default;

void CEnterRoomDirectTransaction::ResetData() {
  NOVA_LOG(LOG_DEBUG, kEnterRoomDirectTransactionTag, "ResetData Called!");
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  data->m_userInfo.nRoomStatus = ROOM_NOT_IN_ROOM;
  data->m_userInfo.dwSceneId = 0;
  data->m_userInfo.dwSecondSceneId = 0;
  data->m_userInfo.nGameSvrId = -1;
  data->m_userInfo.nRoomId = -1;
  ForgetEntryData();
}

int CEnterRoomDirectTransaction::EnterRoomDirect(int svrId, int roomId, int entryValue, int entryParameter,
                                                 int extrasCount, void* extras, int interval) {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  NOVA_LOG(LOG_EVENT, kEnterRoomDirectTransactionTag,
           "EnterRoomDirect ServerID: %d, RoomID: %d, RoomStatus: %d. unInterval:%u", svrId, roomId,
           data->m_userInfo.nRoomStatus, static_cast<unsigned>(interval));
  if (interval == 0) return kIntervalZero;
  if (const int running = CheckNoEntryRunning()) return running;
  ResetData();
  interval = EntryInterval(interval);
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->StartMonitor(kMonitorType, kEntryMonitorId, "", interval);
  data->m_userInfo.nRoomStatus = ROOM_ENTERING;
  data->m_userInfo.nGameSvrId = static_cast<int16_t>(svrId);
  data->m_userInfo.nRoomId = static_cast<int16_t>(roomId);
  CEnterRoomCommand::SaveEntryData(static_cast<int16_t>(std::min(extrasCount, 0x7FFF)),
                                   static_cast<NOVAPARA::NOVATLV* const*>(extras), static_cast<uint32_t>(entryValue),
                                   static_cast<uint32_t>(entryParameter));
  const int ret = manager->ConnectGameSvr();
  if (ret != 0) {
    CancelEnterRoom(ret);
    return ret;
  }
  StartEntryTimer(interval);
  return 0;
}

int CEnterRoomDirectTransaction::CancelEnterRoom(int errorCode) { return CancelEntry(errorCode); }

void CEnterRoomDirectTransaction::OnGameSvrConnected(int errorCode) {
  if (!Entering()) return;
  NOVA_LOG(LOG_DEBUG, kEnterRoomDirectTransactionTag, "OnGameSvrConnected eErrorCode=%d", errorCode);
  int ret = errorCode;
  if (ret == 0) ret = CEnterRoomCommand::StartGameSvrLogin(this, kMonitorType);
  if (ret == 0) return;
  NOVA_LOG(LOG_DEBUG, kEnterRoomDirectTransactionTag, "OnGameSvrConnected failed err: %d!", ret);
  OnEnterRoomEnd(ret, nullptr);
}

bool CEnterRoomDirectTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr) return true;
  if (msg->m_stHead.shMsgID == CEnterRoomCommand::kBookRouteMsgId) {
    CEnterRoomCommand::OnRspBookRouter(kMonitorType, result, msg);
    return true;
  }
  if (msg->m_stHead.shMsgID != CEnterRoomCommand::kLoginMsgId) return true;
  NOVA_LOG(LOG_DEBUG, kEnterRoomDirectTransactionTag, "RoomStatus=%d,errorCode=%d",
           CNovaDataMgr::GetInstance()->m_userInfo.nRoomStatus, result);
  if (!Entering()) return true;
  if (result != 0) {
    LoginNotAnswered(result);
    return true;
  }
  OnEnterRoomEnd(CEnterRoomCommand::DecodeAndSaveRspLogin(kMonitorType, 0, msg, nullptr), msg->GetPara());
  return true;
}

void CEnterRoomDirectTransaction::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (IsEntryTimer(timerId)) OnEnterRoomEnd(kEntryTimeout, nullptr);
}

void CEnterRoomDirectTransaction::OnEnterRoomEnd(int code, CMsgPara* reply) {
  if (code != 0) {
    // Unlike the quick entry, the code stays the failure's own.
    if (CNovaDataMgr::GetInstance()->m_enterRoom.bLocked) CEnterRoomCommand::RequestUnlock(this);
    CancelEnterRoom(code);
  } else {
    EnterSucceeded();
  }
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->ProtoclStatusOnGameSvrLink(code);
  if (INovaKeyEventHandler* handler = manager->GetKeyEventHandler()) handler->OnEnterRoomDirectEnd(code, reply);
}

std::unique_ptr<CMsgPara> CEnterRoomDirectTransaction::CreateMsgPara(uint16_t msgId) {
  return CEnterRoomCommand::CreateMsgPara(msgId);
}

}  // namespace NOVA
