// The mission-service login, and the steps it shares with the logout.
#include "sdk/Transaction/OtherTransaction/MissionLoginTransaction.h"

#include "gen/sdk/MissionSvr/MissionMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kMissionLoginTransactionTag = "NOVA::MISSIONLOGIN_LOG";

}  // namespace

void FillMissionHead(CMsg& msg, uint16_t msgId) {
  msg.m_stHead.shMsgID = msgId;
  msg.m_stHead.shMsgType = MSG_TYPE_REQUEST;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 73;
  msg.m_stHead.shReserved = 0xFFFF;
  msg.m_stHead.shDialogID = 0xFFFF;
}

int SendMissionMsg(IBaseTransaction* requester, CMsg& msg) {
  const int timeout = static_cast<int>(CNovaDataMgr::GetInstance()->m_svrConfig.dwHeronProtocolTimeout);
  return CTransactionManager::GetInstance()->SendMsg2Heron(requester, &msg, timeout, nullptr, false);
}

void LogMissionReply(const char* tag, uint16_t ownMsgId, int result, CMsg* msg) {
  if (msg == nullptr || msg->m_stHead.shMsgID != ownMsgId) return;
  CMsgPara* para = msg->GetPara();
  // Both replies have the same fields; each transaction makes its own class.
  int16_t resultId = 0;
  uint32_t uin = 0;
  if (const auto* login = dynamic_cast<const MissionSvr::CRspMissionLoginPara*>(para)) {
    resultId = login->nResultID;
    uin = login->dwUin;
  } else if (const auto* logout = dynamic_cast<const MissionSvr::CRspMissionLogoutPara*>(para)) {
    resultId = logout->nResultID;
    uin = logout->dwUin;
  } else {
    para = nullptr;  // a body not decoded as the reply counts as none
  }
  if (result != 0 || para == nullptr) {
    NOVA_LOG(LOG_EVENT, tag, "eErrorCode:%d, pMsgPara = %p", result, static_cast<void*>(para));
    return;
  }
  NOVA_LOG(LOG_EVENT, tag, "nResultID = %d, dwUin = %u", resultId, uin);
}

int CMissionLoginTransaction::MissionLogin() {
  const CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  MissionSvr::CReqMissionLoginPara para;
  para.dwUin = store->m_loginResult.dwUin;
  para.iTransparent = 0;
  para.iMissionClientType = static_cast<int32_t>(store->m_userInfo.dwClientType);
  para.iVersionNumber = LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  para.dwFlag = 0;
  para.dwAbilitySet = 0;
  NOVA_LOG(LOG_EVENT, kMissionLoginTransactionTag,
           "MissionLogin uin:%ul, ClientType:%d, versionNum:%d, flag:%d, abilitySet:%d.", para.dwUin,
           para.iMissionClientType, para.iVersionNumber, static_cast<int>(para.dwFlag),
           static_cast<int>(para.dwAbilitySet));

  CMsg msg;
  FillMissionHead(msg, kMsgId);
  msg.SetPara(&para);
  return SendMissionMsg(this, msg);
}

bool CMissionLoginTransaction::OnRecvMsg(int result, CMsg* msg) {
  LogMissionReply(kMissionLoginTransactionTag, kMsgId, result, msg);
  return true;
}

std::unique_ptr<CMsgPara> CMissionLoginTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return std::make_unique<MissionSvr::CRspMissionLoginPara>();
}

}  // namespace NOVA
