// The mission-service logout.
#include "sdk/Transaction/OtherTransaction/MissionLogoutTransaction.h"

#include "gen/sdk/MissionSvr/MissionMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/OtherTransaction/MissionLoginTransaction.h"

namespace NOVA {

namespace {

constexpr const char* kMissionLogoutTransactionTag = "NOVA::MISSIONLOGOUT_LOG";

}  // namespace

int CMissionLogoutTransaction::MissionLogout() {
  MissionSvr::CReqMissionLogoutPara para;
  para.dwUin = CNovaDataMgr::GetInstance()->m_loginResult.dwUin;
  para.iTransparent = 0;
  para.dwFlag = 0;
  NOVA_LOG(LOG_EVENT, kMissionLogoutTransactionTag, "MissionLogout uin:%ul, flag:%d.", para.dwUin,
           static_cast<int>(para.dwFlag));

  CMsg msg;
  FillMissionHead(msg, kMsgId);
  msg.SetPara(&para);
  return SendMissionMsg(this, msg);
}

bool CMissionLogoutTransaction::OnRecvMsg(int result, CMsg* msg) {
  LogMissionReply(kMissionLogoutTransactionTag, kMsgId, result, msg);
  return true;
}

std::unique_ptr<CMsgPara> CMissionLogoutTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return std::make_unique<MissionSvr::CRspMissionLogoutPara>();
}

}  // namespace NOVA
