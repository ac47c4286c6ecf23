// The room reconnection.
#include "sdk/Transaction/GameSvrTransaction/ReconnectRoomTransaction.h"

#include <algorithm>

#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/Command/EnterRoomCommand.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kReconnectRoomTransactionTag = "NOVA::RECONNECTROOM";

bool ReconnectInRoom() { return CNovaDataMgr::GetInstance()->m_userInfo.nRoomStatus >= ROOM_IN_ROOM; }

}  // namespace

CReconnectRoomTransaction::~CReconnectRoomTransaction() {
  if (m_unRetryTimerID != 0) {
    if (LMRunLoop* loop = LMRunLoop::PeekInstance()) loop->RemoveTimer(m_unRetryTimerID);
  }
}

void CReconnectRoomTransaction::OnGameSvrConnected(int eErrorCode) {
  NOVA_LOG(LOG_DEBUG, kReconnectRoomTransactionTag, "OnGameSvrConnected eErrorCode=%d", eErrorCode);
  int code = eErrorCode;
  if (code == 0) {
    code = CEnterRoomCommand::StartGameSvrLogin(this, kMonitorType);
    if (code == 0) return;  // the login's reply ends the attempt
  }
  NOVA_LOG(LOG_DEBUG, kReconnectRoomTransactionTag, "OnGameSvrConnected failed err: %d!", code);
  // A server out of reach may come back while it keeps the seat; a step that could not be
  // sent on a link that is up would fail the same way again.
  if (eErrorCode != 0) {
    if (RetryLater(code)) return;
    code = TriesEnded(code);
  }
  OnReconnectEnd(code, nullptr);
}

bool CReconnectRoomTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr) return true;
  const uint16_t msgId = msg->m_stHead.shMsgID;
  if (msgId == CEnterRoomCommand::kLoginMsgId) {
    if (!ReconnectInRoom()) return true;
    const int code = CEnterRoomCommand::DecodeAndSaveRspLogin(kMonitorType, result, msg, nullptr);
    // A login left unanswered: the server may be stalled rather than gone. A refusal is final.
    if (result == TRANS_TIMEOUT) {
      if (!RetryLater(code)) OnReconnectEnd(TriesEnded(code), msg->GetPara());
    } else if (result == 0) {
      OnReconnectEnd(code, msg->GetPara());
    }
  } else if (msgId == CEnterRoomCommand::kBookRouteMsgId) {
    CEnterRoomCommand::OnRspBookRouter(kMonitorType, result, msg);
  }
  return true;
}

std::unique_ptr<CMsgPara> CReconnectRoomTransaction::CreateMsgPara(uint16_t msgId) {
  return CEnterRoomCommand::CreateMsgPara(msgId);
}

bool CReconnectRoomTransaction::RetryLater(int code) {
  const uint32_t span = CNovaDataMgr::GetInstance()->m_svrConfig.dwSeatKeepSpan;
  if (span == 0 || !ReconnectInRoom()) return false;
  const uint64_t now = lm::MonotonicMs();
  if (m_ullSeatKeptUntilMs == 0) m_ullSeatKeptUntilMs = now + span;
  if (now >= m_ullSeatKeptUntilMs) return false;
  // The last try starts before the span ends, so that its login can still find the seat.
  const uint32_t pause =
      static_cast<uint32_t>(std::min<uint64_t>(m_unNextPauseMs, std::max<uint64_t>(m_ullSeatKeptUntilMs - now, 1)));
  m_unNextPauseMs = std::min(m_unNextPauseMs * 2, kLongestRetryPauseMs);
  // Nothing of the failed try may linger on the link: its pending requests fail now.
  CTransactionManager::GetInstance()->CloseGameSvr();
  if (m_unRetryTimerID != 0) LMRunLoop::GetInstance()->RemoveTimer(m_unRetryTimerID);
  m_unRetryTimerID = LMRunLoop::GetInstance()->AddTimer(pause, false, this);
  NOVA_LOG(LOG_EVENT, kReconnectRoomTransactionTag,
           "room login failed (%d); try %d in %u ms, the seat is kept %llu ms more", code, m_nRetries + 1, pause,
           static_cast<unsigned long long>(m_ullSeatKeptUntilMs - now));
  return true;
}

void CReconnectRoomTransaction::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (timerId != m_unRetryTimerID) return;
  m_unRetryTimerID = 0;
  if (!ReconnectInRoom()) {
    EndTries();  // the room was left meanwhile: nothing to rejoin
    return;
  }
  ++m_nRetries;
  // A forced reconnection: the connection walks its addresses again and reports its result
  // back here, a failure included.
  const int ret = CTransactionManager::GetInstance()->ReconnectSvr(SVR_KIND_GAMESVR);
  NOVA_LOG(LOG_DEBUG, kReconnectRoomTransactionTag, "room login try %d: reconnect %d", m_nRetries, ret);
}

int CReconnectRoomTransaction::TriesEnded(int code) const {
  // Without a try made (the span set to 0), the failure keeps its own code.
  if (m_ullSeatKeptUntilMs == 0) return code;
  NOVA_LOG(LOG_ERROR, kReconnectRoomTransactionTag,
           "room login still failing (%d) after %d tries: the seat was not kept", code, m_nRetries);
  return kSeatNotKept;
}

void CReconnectRoomTransaction::EndTries() {
  if (m_unRetryTimerID != 0) LMRunLoop::GetInstance()->RemoveTimer(m_unRetryTimerID);
  m_unRetryTimerID = 0;
  m_ullSeatKeptUntilMs = 0;
  m_unNextPauseMs = kFirstRetryPauseMs;
  m_nRetries = 0;
}

void CReconnectRoomTransaction::OnReconnectEnd(int eErrorCode, CMsgPara* para) {
  EndTries();
  NOVA_LOG(LOG_EVENT, kReconnectRoomTransactionTag, "OnGameSvrConnected eErrorCode: %d, pPara(%p)", eErrorCode,
           static_cast<void*>(para));
  CTransactionManager* manager = CTransactionManager::GetInstance();
  // A link that did not come back is closed, so the next attempt starts clean.
  if (eErrorCode != 0) manager->CloseGameSvr();
  manager->ProtoclStatusOnGameSvrLink(eErrorCode);
  if (INovaComEventHandler* common = manager->GetComEventHandler()) {
    common->OnNetworkStatus(SVR_KIND_GAMESVR, eErrorCode == 0);
  }
  if (INovaKeyEventHandler* key = manager->GetKeyEventHandler()) key->OnReconnectRoomEnd(eErrorCode, para);
}

}  // namespace NOVA
