// The transparent-message transaction.
#include "sdk/Transaction/OtherTransaction/TransparentMsgTransaction.h"

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace NOVA {

namespace {

constexpr const char* kTransparentMsgTransactionTag = "NOVA::TRANSPARENTMSG";
constexpr uint16_t kTransparentBookRouteMsgId = 7601;

bool IsGameSvrId(uint16_t id) { return (id >= 15800 && id <= 15899) || id == kTransparentBookRouteMsgId; }
bool IsReportSvrId(uint16_t id) { return id >= 20400 && id <= 20499; }

}  // namespace

CTransparentMsgTransaction::~CTransparentMsgTransaction() {
  // The manager outlives this object; no notification may reach it once it is gone.
  if (CTransactionManager* manager = CTransactionManager::PeekInstance()) {
    manager->UnregisterNotifyHandler(this);
  }
}

int CTransparentMsgTransaction::SendTransparentMsg(CMsg* msg, int timeoutMs, uint32_t* sequenceOut) {
  if (msg == nullptr) return kNoMessage;
  const uint16_t id = msg->m_stHead.shMsgID;
  if (timeoutMs == -1) timeoutMs = static_cast<int>(CNovaDataMgr::GetInstance()->m_svrConfig.dwGameProtocolTimeout);
  CTransactionManager* manager = CTransactionManager::GetInstance();
  if (IsGameSvrId(id)) {
    NOVA_LOG(LOG_EVENT, kTransparentMsgTransactionTag, "Send GameSvr transparent MsgId: %u.",
             static_cast<unsigned>(id));
    return manager->SendMsg2Svr(SVR_KIND_GAMESVR, this, msg, timeoutMs, sequenceOut);
  }
  if (IsReportSvrId(id)) {
    NOVA_LOG(LOG_EVENT, kTransparentMsgTransactionTag, "Send LookoutEyeSvr transparent MsgId: %u.",
             static_cast<unsigned>(id));
    return kReportServerRefused;
  }
  NOVA_LOG(LOG_EVENT, kTransparentMsgTransactionTag, "Send HeronSvr transparent MsgId: %u.", static_cast<unsigned>(id));
  return manager->SendMsg2Heron(this, msg, timeoutMs, sequenceOut, false);
}

bool CTransparentMsgTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr) return true;
  INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler();
  if (handler == nullptr) return true;
  return handler->OnTransparentMsgRsp(result, &msg->m_stHead, msg->GetPara());
}

std::unique_ptr<CMsgPara> CTransparentMsgTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return std::make_unique<CUnknowMsgPara>();
}

}  // namespace NOVA
