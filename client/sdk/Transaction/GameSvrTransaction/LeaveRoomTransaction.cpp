// The leave-room transaction.
#include "sdk/Transaction/GameSvrTransaction/LeaveRoomTransaction.h"

#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/GameSvrTransaction/GameSvrNotifyEventTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace NOVA {

namespace {

constexpr const char* kLeaveRoomTransactionTag = "NOVA::CLeaveRoomTransaction";
constexpr uint16_t kLogoutMsgId = 15802;
constexpr int kNoRoom = 123070027;
constexpr int kEmptyReplySize = 520;

}  // namespace

CLeaveRoomTransaction::~CLeaveRoomTransaction() {
  // The manager outlives this object; no notification may reach it once it is gone.
  if (CTransactionManager* manager = CTransactionManager::PeekInstance()) {
    manager->UnregisterNotifyHandler(this);
  }
}

void CLeaveRoomTransaction::CloseRoom() {
  CGameSvrNotifyEventTransaction::ResetRoomData();
  CTransactionManager::GetInstance()->CloseGameSvr();
}

void CLeaveRoomTransaction::TellLeft(CMsgPara* reply) {
  INovaKeyEventHandler* handler = CTransactionManager::GetInstance()->GetKeyEventHandler();
  if (handler == nullptr) return;
  if (reply != nullptr) {
    handler->OnLeaveRoomEnd(0, reply);
    return;
  }
  NOVAPARA::CResponseLogoutRZPara empty;
  empty.iResultID = 0;
  empty.nResultStringLen = 0;
  empty.wLogoutValue = 0;
  char bytes[kEmptyReplySize] = {};
  int16_t length = kEmptyReplySize;
  CUnknowMsgPara raw;
  if (empty.Pack(bytes, length) == 0) raw.Unpack(bytes, length);
  handler->OnLeaveRoomEnd(0, &raw);
}

int CLeaveRoomTransaction::RequestLogout(int timeoutMs) {
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  CMsg msg;
  msg.m_stHead.shMsgID = kLogoutMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_REQUEST;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 1;
  msg.m_stHead.shDialogID = static_cast<uint16_t>(store->m_loginResult.nDialogId & 0xFFFF);
  NOVAPARA::CRequestLogoutRZPara para;
  para.wReserve = 0;
  msg.SetPara(&para);
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->StartMonitor(6000, 60001, store->m_loginResult.strAccountTexts[2], timeoutMs);
  return manager->SendMsg2Svr(SVR_KIND_GAMESVR, this, &msg, timeoutMs, nullptr);
}

int CLeaveRoomTransaction::LeaveRoom() {
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  if (store->m_userInfo.nRoomStatus < ROOM_IN_ROOM) return kNoRoom;
  const int timeout = static_cast<int>(store->m_svrConfig.dwLeaveRoomTimeout);
  if (timeout == 0) return ForceLeaveRoom();
  store->m_userInfo.nRoomStatus = ROOM_LEAVING;
  const int rc = RequestLogout(timeout);
  if (rc != 0) {
    NOVA_LOG(LOG_EVENT, kLeaveRoomTransactionTag, "send LeaveRoom failed.");
    CloseRoom();
    TellLeft(nullptr);
    CTransactionManager::GetInstance()->ReportMonitorFormat(6000, 60001, rc, "Requset Send Failed", "A0=%u",
                                                            static_cast<unsigned>(store->m_loginResult.nDialogId));
  }
  return 0;
}

int CLeaveRoomTransaction::ForceLeaveRoom() {
  NOVA_LOG(LOG_EVENT, kLeaveRoomTransactionTag, "force leave room.");
  RequestLogout(0);
  CloseRoom();
  return 0;
}

bool CLeaveRoomTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr || msg->m_stHead.shMsgID != kLogoutMsgId) return true;
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  if (store->m_userInfo.nRoomStatus == ROOM_LEAVING) {
    CTransactionManager::GetInstance()->ReportMonitorFormat(6000, 60001, result, "", "%s", "");
  }
  CloseRoom();
  TellLeft(msg->GetPara());
  return true;
}

std::unique_ptr<CMsgPara> CLeaveRoomTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return std::make_unique<CUnknowMsgPara>();
}

}  // namespace NOVA
