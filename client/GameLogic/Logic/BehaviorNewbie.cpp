// The newbie guide's server side: check, starting avatar and the guide's end.
#include "GameLogic/Logic/BehaviorNewbie.h"

#include <algorithm>
#include <string>

#include "Data/Sub/DataManager.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/ActivityRequests.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/VEXELNewbieGuidePara/VEXELNewbieGuidePara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

// Shared by the three requests, so service and timeout are the same for each. Replies are told
// apart by message id in OnRecvMsg.
void SendNewbieRequest(NovaGameService& facade, int msgId, NOVA::CMsgPara& req) {
  facade.SendMsgPara(static_cast<uint16_t>(msgId), 0, 0, CBehaviorNewbie::kNewbieService, &req,
                     CBehaviorNewbie::kTimeoutMs, nullptr);
}

}  // namespace

// Each id is registered twice: with the registry, which needs this object as handler, and with the
// service as a notify id. If the service does not exist yet, only the registry part happens.
void CBehaviorNewbie::registerEvents() {
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  for (int id : {kInitAvatarMsgId, kGuideFinishMsgId, kNewbieCheckMsgId}) {
    registry->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
}

void CBehaviorNewbie::RequestNewbieCheck() {
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorNewbie::RequestNewbieCheck");
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  // The check names the account of the login record: its kind, open id and sex.
  Protocol::ServiceAccount account = SessionServiceAccount(*facade);
  // Stays 0 when there is no login record; the request then goes out with the session's account
  // unchanged.
  char sex = 0;
  if (const NOVA::LoginResult* login = facade->GetAccountInfo()) {
    // Only the kind and the open id are replaced; the other account fields remain those of the
    // session.
    account.accountType = login->nAccountType;
    account.openId = login->strAccountTexts[0];
    sex = login->profile.cSex;
  }
  VEXELNewbieGuidePara::CReqVEXELNewbieCheckPara req;
  // If a text does not fit, nothing is sent, and the caller learns of it only through the log.
  if (!Protocol::FillNewbieCheckRequest(req, account, facade->getAppId(), sex)) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s: the open id or app id does not fit the request",
           "NLogic::CBehaviorNewbie::RequestNewbieCheck");
    return;
  }
  SendNewbieRequest(*facade, kNewbieCheckMsgId, req);
}

void CBehaviorNewbie::onReqChooseAvatar(int nAvatarIndex) {
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorNewbie::onReqChooseAvatar");
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  VEXELNewbieGuidePara::CReqVEXELNewbieGuideInitAvatarPara req;
  // Uses the session's account as it stands, without the login record's values that the newbie
  // check prefers.
  if (!Protocol::FillNewbieInitAvatarRequest(req, SessionServiceAccount(*facade), nAvatarIndex)) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s: the open id does not fit the request",
           "NLogic::CBehaviorNewbie::onReqChooseAvatar");
    return;
  }
  SendNewbieRequest(*facade, kInitAvatarMsgId, req);
}

void CBehaviorNewbie::reqGuideFinish(uint8_t chUserCancel, uint8_t chSelAvatarIdx, int32_t iCancelStage,
                                     uint8_t chReward) {
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorNewbie::onReqGuideFinish");
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  VEXELNewbieGuidePara::CReqVEXELNewbieGuideFinishPara req;
  // The helper receives only the account, so the guide's own fields are written once it has
  // succeeded.
  if (!Protocol::FillNewbieFinishRequest(req, SessionServiceAccount(*facade))) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s: the open id does not fit the request",
           "NLogic::CBehaviorNewbie::onReqGuideFinish");
    return;
  }
  // The casts keep the bits and change only the sign: 200 is stored as -56.
  req.chUserCancel = static_cast<int8_t>(chUserCancel);
  req.iCancelStage = iCancelStage;
  req.chSelAvatarIdx = static_cast<int8_t>(chSelAvatarIdx);
  req.chReward = static_cast<int8_t>(chReward);
  SendNewbieRequest(*facade, kGuideFinishMsgId, req);
}

// Maps the controller's general arguments onto the finish request: (1, 2, 5, null) becomes cancel
// 1, avatar 2, stage 5, reward 0. Only the low byte of nStep survives, so 256 would read as 0.
void CBehaviorNewbie::onReqGuideFinish(int nStep, uint8_t cGuideValue, int nValue, const void* pData) {
  // When given, pData must point to at least one readable byte; just that byte is used.
  const uint8_t reward = pData != nullptr ? *static_cast<const uint8_t*>(pData) : 0;
  reqGuideFinish(static_cast<uint8_t>(nStep), cGuideValue, nValue, reward);
}

// Entry point for the replies to all three requests. A failed result or a body under two bytes is
// logged and dropped, so the guide gets no event for it and must not count on one per request.
void CBehaviorNewbie::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (nResult != 0 || pMsg == nullptr || pMsg->GetData() == nullptr || pMsg->GetLength() < 2) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s,nResult = %d", "NLogic::CBehaviorNewbie::OnRecvMsg", nResult);
    return;
  }
  // The id is needed to choose a decoder; without a head the reply is dropped with no log.
  if (pMsgHead == nullptr) return;
  switch (pMsgHead->shMsgID) {
    case kInitAvatarMsgId: onRspInitAvatar(pMsg->GetData(), pMsg->GetLength()); break;
    case kGuideFinishMsgId: onRspGuideFinish(pMsg->GetData(), pMsg->GetLength()); break;
    case kNewbieCheckMsgId: {
      // The check's answer is decoded for the log alone; no state changes and no event is sent.
      VEXELNewbieGuidePara::CRspVEXELNewbieCheckPara rsp;
      const int rc = rsp.Unpack(pMsg->GetData(), pMsg->GetLength());
      LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorNewbie::OnRecvMsg newbie check rc = %d, iResultID = %d", rc,
             rsp.iResultID);
      break;
    }
    default: break;
  }
}

// Announces the avatar given by the server and, if the reply decoded, puts it on. The event is
// sent either way, so a subscriber has to look at the result and the avatar id.
void CBehaviorNewbie::onRspInitAvatar(const char* body, int16_t length) {
  VEXELNewbieGuidePara::CRspVEXELNewbieGuideInitAvatarPara rsp;
  const int rc = rsp.Unpack(body, length);
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorNewbie::OnRecvMsg MSGID_C2S_VEXEL_NEWBIE_GUIDE_INIT_AVATAR");
  LMFramework::LMEventParamBase param;
  // Subscribers depend on these slots: result, then avatar id, experience and level in nParam1 to
  // nParam3, and the sequence id in the 64-bit slot.
  param.nResult = rsp.iResultID;
  param.nParam1 = rsp.stAvatarInfo.iAvatarID;
  param.nParam2 = rsp.stAvatarInfo.iAvatarExp;
  param.nParam3 = rsp.stAvatarInfo.iAvatarLvl;
  param.n64Param1 = rsp.stAvatarInfo.iAvatarSeqID;
  // What did not decode is announced as far as it came, but never worn.
  if (rc != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s: the avatar reply does not decode (%d)", "NLogic::CBehaviorNewbie::OnRecvMsg",
           rc);
  } else if (rsp.stAvatarInfo.iAvatarID != 0) {
    CBehaviorPlayerInfo* info = nullptr;
    // Reached only with a non-zero avatar id; iResultID plays no part in the decision. If the
    // player info behavior is not found, the change is skipped but the event still goes out.
    if (getBehavior(&info)) info->changeAvatar(rsp.stAvatarInfo.iAvatarID, 0);
  }
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_NEWBIE_INIT_AVATAR, &param);
}

// Copies the finish reply into the event's own structure, so subscribers need not know the
// protocol type.
void CBehaviorNewbie::onRspGuideFinish(const char* body, int16_t length) {
  VEXELNewbieGuidePara::CRspVEXELNewbieGuideFinishPara rsp;
  const int rc = rsp.Unpack(body, length);
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorNewbie::OnRecvMsg MSGID_C2S_VEXEL_NEWBIE_GUIDE_INIT_AVATAR");
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorNewbie::OnRecvMsg iResultID = %d,iRewardInfoCount = %d", rsp.iResultID,
         rsp.iRewardInfoCount);
  // A decoding failure is only logged; the newbie state still ends and the event is still sent
  // with the fields as they are.
  if (rc != 0)
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s: the finish reply does not decode (%d)", "NLogic::CBehaviorNewbie", rc);
  TNewbieGuideFinishResult result;
  result.iResult = rsp.iResultID;
  result.m_nResultID = rsp.iResultID;
  // The count comes from the server and bounds the loop below, so it is forced into the array's
  // range: 12 becomes 8 and -1 becomes 0. Slots beyond it keep their zero defaults.
  result.iRewardCount = std::clamp<int32_t>(rsp.iRewardInfoCount, 0, TNewbieGuideFinishResult::kMaxRewards);
  for (int i = 0; i < result.iRewardCount; ++i) {
    result.astRewards[i].iItemID = rsp.astRewardInfo[i].iItemID;
    result.astRewards[i].iAddCount = rsp.astRewardInfo[i].iAddCount;
    result.astRewards[i].llCurCount = rsp.astRewardInfo[i].llCurCount;
  }
  // Cleared whatever the result says, and before the event, so a subscriber that reads the flag
  // already finds false.
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) store->m_bIsNewbie = false;
  // The result lives on this stack frame; a subscriber must copy what it wants to keep.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_NEWBIE_FINISH_GUIDE, &result);
}

}  // namespace NLogic
