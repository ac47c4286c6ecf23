// The game-server information request.
#include "sdk/Transaction/GameSvrTransaction/GameSvrInfoTransaction.h"

#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace NOVA {

int CGameSvrInfoTransaction::ReqGameSvrInfo(int interval, uint32_t* sequenceOut) {
  const CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  CMsg msg;
  msg.m_stHead.shMsgID = kMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_REQUEST;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 2;
  msg.m_stHead.shReserved = 0xFFFF;
  msg.m_stHead.shDialogID = static_cast<uint16_t>(store->m_loginResult.nDialogId & 0xFFFF);

  NOVAPARA::CRequestSvrInfoRZPara para;
  para.wInfoType = kInfoType;
  msg.SetPara(&para);
  const int timeout = interval == -1 ? static_cast<int>(store->m_svrConfig.dwGameProtocolTimeout) : interval;
  return CTransactionManager::GetInstance()->SendMsg2Svr(SVR_KIND_GAMESVR, this, &msg, timeout, sequenceOut);
}

bool CGameSvrInfoTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr) return true;
  if (INovaKeyEventHandler* handler = CTransactionManager::GetInstance()->GetKeyEventHandler()) {
    handler->OnMainsvrInfo(result, msg->GetPara(), msg->m_stHead.unSequence);
  }
  return true;
}

std::unique_ptr<CMsgPara> CGameSvrInfoTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return std::make_unique<CUnknowMsgPara>();
}

}  // namespace NOVA
