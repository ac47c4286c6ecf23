// The game-server hello.
#include "sdk/Transaction/GameSvrTransaction/GameSvrHelloTransaction.h"

#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kGameSvrHelloTransactionTag = "NOVA::GAMESVR_HELLO_LOG";

bool InRoom() { return CNovaDataMgr::GetInstance()->m_userInfo.nRoomStatus >= ROOM_IN_ROOM; }

}  // namespace

CGameSvrHelloTransaction::~CGameSvrHelloTransaction() {
  if (m_unTimerID != 0) {
    if (LMRunLoop* loop = LMRunLoop::PeekInstance()) loop->RemoveTimer(m_unTimerID);
  }
  if (CTransactionManager* manager = CTransactionManager::PeekInstance()) {
    manager->RemovePendingMessagePacket(kHelloMsgId);
  }
}

int CGameSvrHelloTransaction::StartHello() {
  if (!InRoom()) return kNotInRoom;
  // A timer armed earlier stays; it fires later with an id that no longer matches.
  const uint32_t interval = CNovaDataMgr::GetInstance()->m_svrConfig.dwGameHelloInterval;
  m_unTimerID = LMRunLoop::GetInstance()->AddTimer(interval, false, this);
  return 0;
}

void CGameSvrHelloTransaction::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (timerId != m_unTimerID) return;
  m_unTimerID = 0;
  // A dialog id of -1: a new game-server login has started, whose end restarts the hello.
  if (InRoom() && CNovaDataMgr::GetInstance()->m_loginResult.nDialogId != -1) SayHello();
}

int CGameSvrHelloTransaction::SayHello() {
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  CMsg msg;
  msg.m_stHead.shMsgID = kHelloMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_REQUEST;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 4;
  msg.m_stHead.shReserved = 0xFFFF;
  msg.m_stHead.shDialogID = static_cast<uint16_t>(store->m_loginResult.nDialogId & 0xFFFF);

  NOVAPARA::CRequestHelloRZPara para;
  para.dwClientTime = static_cast<uint32_t>(static_cast<uint64_t>(lm::WallMs() / 1000) & 0xFFFFFFFFu);
  para.nDataLen = 0;
  msg.SetPara(&para);

  CTransactionManager* manager = CTransactionManager::GetInstance();
  // An older hello still waiting is dropped with its time-out.
  manager->RemovePendingMessagePacket(kHelloMsgId);
  const int ret = manager->SendMsg2Svr(SVR_KIND_GAMESVR, this, &msg,
                                       static_cast<int>(store->m_svrConfig.dwGameProtocolTimeout), nullptr);
  if (ret != 0 && InRoom()) NOVA_LOG(LOG_EVENT, kGameSvrHelloTransactionTag, "Say Hello failed,reconnect game svr");
  // A declared interruption keeps the link open and ends without a link status that would
  // start the hello again: the next one is tried an interval later.
  if (ret == TRANS_INTERRUPTED) StartHello();
  return ret;
}

bool CGameSvrHelloTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr) return true;
  if (result == 0) {
    StartHello();
  } else if (result == TRANS_TIMEOUT && InRoom()) {
    CTransactionManager::GetInstance()->ReconnectSvr(SVR_KIND_GAMESVR);
  }
  return true;
}

std::unique_ptr<CMsgPara> CGameSvrHelloTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return nullptr;
}

void CGameSvrHelloTransaction::OnGameSvrRecvMsg(int result, CMsg* msg) {
  if (result != 0 || msg == nullptr || msg->m_stHead.shMsgID != kGameDataMsgId || m_unTimerID == 0) return;
  LMRunLoop::GetInstance()->RestartTimer(m_unTimerID);
}

}  // namespace NOVA
