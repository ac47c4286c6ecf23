// The room reconnection.
#include "sdk/Transaction/GameSvrTransaction/ReconnectRoomTransaction.h"

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/Command/EnterRoomCommand.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kTag = "NOVA::RECONNECTROOM";
constexpr int kRoomEntered = 4;

}  // namespace

void CReconnectRoomTransaction::OnGameSvrConnected(int eErrorCode) {
  NOVA_LOG(LOG_DEBUG, kTag, "OnGameSvrConnected eErrorCode=%d", eErrorCode);
  int code = eErrorCode;
  if (code == 0) {
    code = CEnterRoomCommand::StartGameSvrLogin(this, kMonitorType);
    if (code == 0) return;  // the login's reply ends the attempt
  }
  NOVA_LOG(LOG_DEBUG, kTag, "OnGameSvrConnected failed err: %d!", code);
  OnReconnectEnd(code, nullptr);
}

bool CReconnectRoomTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr) return true;
  const uint16_t msgId = msg->m_stHead.shMsgID;
  if (msgId == CEnterRoomCommand::kLoginMsgId) {
    if (CNovaDataMgr::GetInstance()->m_userInfo.nRoomStatus < kRoomEntered) return true;
    const int code = CEnterRoomCommand::DecodeAndSaveRspLogin(kMonitorType, result, msg, nullptr);
    if (result == 0 || result == TRANS_TIMEOUT) OnReconnectEnd(code, msg->GetPara());
  } else if (msgId == CEnterRoomCommand::kBookRouteMsgId) {
    CEnterRoomCommand::OnRspBookRouter(kMonitorType, result, msg);
  }
  return true;
}

std::unique_ptr<CMsgPara> CReconnectRoomTransaction::CreateMsgPara(uint16_t msgId) {
  return CEnterRoomCommand::CreateMsgPara(msgId);
}

void CReconnectRoomTransaction::OnReconnectEnd(int eErrorCode, CMsgPara* para) {
  NOVA_LOG(LOG_EVENT, kTag, "OnGameSvrConnected eErrorCode: %d, pPara(%p)", eErrorCode, static_cast<void*>(para));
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
