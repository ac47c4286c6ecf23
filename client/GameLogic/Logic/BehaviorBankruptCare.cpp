// Bankrupt care: the care notice, the bean pool's activation, status and reward.
#include "GameLogic/Logic/BehaviorBankruptCare.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/ActivityRequests.h"
#include "GameLogic/Protocol/BitflagValues.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "GameLogic/Protocol/TLVListReader.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"
#include "gen/GameLogic/MRBankruptCare/MRBankruptCareMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/sdk/NotifyClientExeCmd/NotifyClientExeCmdMsgPara.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CodecResult.h"
#include "sdk/NewMsgPara/NetBufReader.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

constexpr const char* kCareName = "NLogic::CBehaviorBankruptCare";
constexpr int kCareModuleLocal = 8;

CBankruptCareInfoManager* CareStore() { return LMDataManager::GetInstancePtr()->getBankruptCareInfoManager(); }

// Events sent this way carry no parameter; what a listener needs is already in the store when they
// go out.
void CareEvent(int id) { CEventManager::GetInstancePtr()->DispatchEvent(id, nullptr); }

// The counted bytes of a field, never beyond it.
template <size_t N>
std::string CareText(const char (&field)[N], int16_t length) {
  // The bytes are taken by count, so a zero byte inside the count is kept. For a field of 64 bytes
  // a length of 80 gives 64 characters, and a length of -1 gives an empty string.
  return std::string(field, length <= 0 ? 0 : std::min(static_cast<size_t>(length), N));
}

// A reply decoded as far as its body goes: a body that ends early keeps the defaults behind.
template <class M>
std::unique_ptr<M> DecodeCareReply(const NOVA::CUnknowMsgPara& body) {
  auto message = std::make_unique<M>();
  const int rc = message->Unpack(body.GetData(), body.GetLength());
  // NRX_SHORT_INPUT is let through with the fields read before the input ran out. Any other error
  // gives null, on which both callers log and return without touching the store.
  if (rc != 0 && rc != NRX_SHORT_INPUT) return nullptr;
  return message;
}

uint32_t CareClientVersion() {
  return static_cast<uint32_t>(NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber());
}

}  // namespace

void CBehaviorBankruptCare::registerEvents() {
  // Two events share one handler. It checks the pool's status and the pending flag itself, so they
  // may come in either order, or repeat, without a second request going out while one waits.
  subscribeEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, this, &CBehaviorBankruptCare::onCheckRequestTaoDouReward);
  subscribeEvent(LM_EV_UI_CHECK_REQUEST_TAODOU_REWARD, this, &CBehaviorBankruptCare::onCheckRequestTaoDouReward);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH, this, &CBehaviorBankruptCare::onGetRewardFinish);
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  for (int id : {kProgressMsgId, kActivateMsgId, kRewardMsgId}) {
    // The handler is registered even when there is no facade; only the second registration depends
    // on it.
    registry->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
}

void CBehaviorBankruptCare::onExit() {
  // The registrations go with the exit: an answer to a request in flight reaches the behaviour
  // of the manager that comes next, never this one, so none is waited for after coming back.
  m_bRewardPending = false;
  CBehavior::onExit();
}

void CBehaviorBankruptCare::reset() {
  // Zero also allows the one repeated status query again, because DecodeTaoDouInfo asks again only
  // from a count of 0.
  m_nCountRetryQueryTaoDouInfo = 0;
  m_bRewardPending = false;
}

void CBehaviorBankruptCare::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  // nResult sets the log level and nothing more. Which handler runs depends on the message id and
  // on whether a body came.
  LM_LOG(nResult != 0 ? NOVA::LOG_ERROR : NOVA::LOG_INFO, kGame, "OnRecvMsg:nResult=%d", nResult);
  if (pMsgHead == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "pMsgHead=null");
    return;
  }
  const int id = pMsgHead->shMsgID;
  LM_LOG(NOVA::LOG_INFO, kGame, "m_shMsgID:%d", id);
  // The handlers below use the body's data and length without testing them again, so pointer, data
  // and a positive length are all required here.
  const bool hasBody = pMsg != nullptr && pMsg->GetData() != nullptr && pMsg->GetLength() > 0;
  if (id != kProgressMsgId && id != kActivateMsgId && id != kRewardMsgId) return;
  if (!hasBody)
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s, msgid: %d, pMsg NULL", "NLogic::CBehaviorBankruptCare::OnRecvMsg", id);
  if (id == kRewardMsgId) {
    // A reply, or the facade's time-out without one, ends the request in flight.
    onRspGetBankruptPlayModeReward(hasBody ? pMsg : nullptr);
    return;
  }
  // Progress and activation keep no request state, so one without a body can simply be dropped,
  // unlike the reward above, which has a flag to clear.
  if (!hasBody) return;
  if (id == kProgressMsgId) onNotifyBankruptPlayModeReward(*pMsg);
  if (id == kActivateMsgId) onRspActivateTaoDou(*pMsg);
}

void CBehaviorBankruptCare::OnNotifyClientCommand(int result, NOVA::CMsgPara* para) {
  LM_LOG(result != 0 ? NOVA::LOG_ERROR : NOVA::LOG_INFO, kGame, "OnNotifyClientCommand nResult:%d", result);
  if (result != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s, nResult:%d", "NLogic::CBehaviorBankruptCare::OnNotifyClientCommand", result);
    return;
  }
  // The cast gives null for a null message as well as for one of another type, so both leave here.
  const auto* command = dynamic_cast<const NotifyClientExeCmd::CNotifyClientExeCommond*>(para);
  if (command == nullptr) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "[Response]OnNotifeClientCommond iFirstLvlCmd=%d, iSecLvlCmd=%d,",
         command->iFirstLvlCmd, command->iSecLvlCmd);
  // The popup part of stValue is read only under this command. The second-level command is logged
  // but takes no part in the choice.
  if (command->iFirstLvlCmd != kCareCommand) return;
  const NotifyClientExeCmd::TPopUpInfo& pop = command->stValue.stPopUpInfo;
  LM_LOG(NOVA::LOG_INFO, kGame, "test today bankrupted! TPop.nType= %d", pop.nType);
  BankruptCareInfo info;
  info.m_eType = pop.nType;
  info.m_strTitle = CareText(pop.szTitle, pop.nTitleLen);
  info.m_strContent = CareText(pop.szContent, pop.nContentLen);
  // Kept for the popup only: what may run of it is the URL-command policy's decision.
  info.m_strFakeUrl = CareText(pop.szFakeUrl, pop.nFakeUrlLen);
  // Each flag is true for exactly one value, 1 for the encoding and 2 for the rich content; any
  // other value reads as false.
  info.m_bUTF8 = pop.bEncodeFormat == 1;
  info.m_bRichContent = pop.bContentFormat == 2;
  // -1 stays as the task id unless the reserve is exactly four bytes long. The bytes are copied in
  // the machine's own order, with no swap.
  int32_t taskId = -1;
  if (pop.nReserveLen == 4) {
    // The reserve's four bytes as they came: the task id the server put there.
    std::memcpy(&taskId, pop.szReserve, sizeof taskId);
  }
  info.m_nTaskID = taskId;
  // Nothing is shown yet. The notice waits in the store until onRspActivateTaoDou reads it back
  // and decides on the popup.
  CareStore()->setData(info);
}

// Finds the pool's record in the reply's TLV list and passes the outcome to the other overload,
// which does the storing and the retry. A list that does not fit its buffer or does not attach
// counts as a missing record (255); a record that was found but does not unpack counts as a broken
// one (254).
int CBehaviorBankruptCare::DecodeTaoDouInfo(const LogicSvc_PersonalInfo::CRspQueryInfoByBitflag& rsp) {
  LogicSvc_PersonalInfo::TLVRSPQueryTaoDouInfo info;
  bool found = false;
  bool decoded = false;
  TLVListReader list;
  // The length comes from the reply, so it is held against the buffer's real size before the list
  // reader gets it.
  const bool listFits = rsp.nTLVBufLen >= 0 && rsp.nTLVBufLen <= static_cast<int>(sizeof rsp.szTLVBuf);
  if (listFits && list.attach(rsp.szTLVBuf, rsp.nTLVBufLen) == 0) {
    uint16_t length = 0;
    if (const char* bytes = list.find(Protocol::QueryBitTag(Protocol::kQueryTaoDou), &length)) {
      found = true;
      // The reader is bounded by the record's own length, so unpacking cannot run on into the next
      // record.
      NetBufReader r(bytes, length);
      decoded = info.unpack(r, 0) == 0;
    }
  }
  return DecodeTaoDouInfo(decoded ? &info : nullptr, found);
}

int CBehaviorBankruptCare::DecodeTaoDouInfo(const LogicSvc_PersonalInfo::TLVRSPQueryTaoDouInfo* pRecord, bool bFound) {
  // nRet tells only how the decoding went. A record that decoded with a non-zero iResult gives 0
  // here, yet takes the failure path below with its log and its retry.
  const int nRet = pRecord != nullptr ? 0 : (bFound ? kTaoDouRecordBroken : kTaoDouRecordMissing);
  if (pRecord != nullptr && pRecord->iResult == 0) {
    LM_LOG(NOVA::LOG_INFO, kGame, "DecodeTaoDouInfo nRet = %d, iTaoDouStatus = %d, iEndTimeStamp = %d, iSceneId = %d",
           nRet, pRecord->iTaoDouStatus, pRecord->iEndTimeStamp, pRecord->iSceneId);
    // A good record ends the run of failures, so the next failure gets a repeat of its own.
    m_nCountRetryQueryTaoDouInfo = 0;
    CBankruptCareInfoManager* care = CareStore();
    // All three values are stored before the event goes out, so a listener that reads the store
    // finds them already new.
    care->setTaoDouStatus(pRecord->iTaoDouStatus);
    care->setEndTimeStamp(pRecord->iEndTimeStamp);
    care->setSceneId(pRecord->iSceneId);
    CareEvent(LM_EV_UI_UPDATE_TAODOU_ENTRANCE);
    return 0;
  }
  LM_LOG(NOVA::LOG_ERROR, kGame, "[Err]DecodeTaoDouInfo nRet = %d, iResult = %d, m_nCountRetryQueryTaoDouInfo = %d",
         nRet, pRecord != nullptr ? pRecord->iResult : 0, m_nCountRetryQueryTaoDouInfo);
  // The count moves between 0 and 1. The first failure sets 1 and asks again; a second failure in
  // a row sets 0 and stops, which keeps a lasting error from looping. It is set before the query
  // so that the answer finds it whenever it comes.
  if (m_nCountRetryQueryTaoDouInfo == 0) {
    m_nCountRetryQueryTaoDouInfo = 1;
    queryTaoDouInfo();
  } else {
    m_nCountRetryQueryTaoDouInfo = 0;
  }
  return nRet;
}

void CBehaviorBankruptCare::queryTaoDouInfo() {
  IPlayerInfoEvents* playerInfo = nullptr;
  // Without a player-information behaviour no query goes out and the caller is not told. The
  // answer comes back through DecodeTaoDouInfo.
  if (getBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kTaoDouQueryFlag);
}

void CBehaviorBankruptCare::reqActivateTaoDou() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMPlayerData* self = store->GetSelfPlayer();
  const int64_t limit = LMCommonInfoManager::getInstance()->m_nBankruptDiamondNum;
  // Holding exactly the limit already refuses: with a limit of 100, 100 diamonds stop here and 99
  // go on. When there is no own player record the test is skipped and the request is made.
  if (self != nullptr && self->m_n64Diamond >= limit) {
    LM_LOG(NOVA::LOG_INFO, kGame, "%s, the diamondnum is too much %d",
           "NLogic::CBehaviorBankruptCare::reqActivateTaoDou", static_cast<int>(self->m_n64Diamond));
    CareStore()->resetCmdData();
    return;
  }
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  auto req = std::make_unique<MRBankruptCare::CTaoDouEnterReq>();
  if (!Protocol::FillBankruptCareEnterRequest(*req, SessionServiceAccount(*facade), CareClientVersion())) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s: the open id does not fit the request",
           "NLogic::CBehaviorBankruptCare::reqActivateTaoDou");
    return;
  }
  // The request is lent as a raw pointer and destroyed when this method returns, so the send may
  // not keep it. No pending flag is held for the activation, so there is nothing to undo when the
  // send fails.
  facade->SendMsgPara(kActivateMsgId, 0, 0, kBeanPoolService, req.get(), kTimeoutMs, nullptr);
}

void CBehaviorBankruptCare::onRspActivateTaoDou(const NOVA::CUnknowMsgPara& body) {
  const auto rsp = DecodeCareReply<MRBankruptCare::CTaoDouEnterRsp>(body);
  if (rsp == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s, CTaoDouEnterRsp decode failed", kCareName);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, dwUin: %d, iResultID: %d, iSceneID: %d", kCareName, static_cast<int>(rsp->dwUin),
         rsp->iResultID, rsp->iSceneID);
  // A refusal leaves the scene, the end time and the status in the store as they were.
  if (rsp->iResultID != 0) {
    const std::string desc = CareText(rsp->szDesc, rsp->nDescLen);
    if (!desc.empty()) {
      LM_LOG(NOVA::LOG_ERROR, kGame, "%s, iResultID: %d, %s", kCareName, rsp->iResultID, desc.c_str());
    } else {
      LM_LOG(NOVA::LOG_ERROR, kGame, "%s, iResultID: %d", kCareName, rsp->iResultID);
    }
    return;
  }
  CBankruptCareInfoManager* care = CareStore();
  // The pool counts as running from here on, whether or not a notice is there to show. The values
  // go in before the popup event so that the popup can read them.
  care->setSceneId(rsp->iSceneID);
  care->setEndTimeStamp(static_cast<int32_t>(rsp->llEndTime));
  care->setTaoDouStatus(kTaoDouRunning);
  const BankruptCareInfo& notice = care->getData();
  // The popup needs a stored notice of type 102. Without one, or with another type, the activation
  // still stands and only a log line is written.
  if (!notice.m_bHasData) {
    LM_LOG(NOVA::LOG_INFO, kGame, "%s, LM_BANKRUPTCARE_INFO_MGR->getBankruptCareData().m_bNeedCare false", kCareName);
  } else if (notice.m_eType == kBeanPoolCareType) {
    CareEvent(LM_EV_UTE_SHOW_BANKRUPT_CARE);
  } else {
    LM_LOG(NOVA::LOG_INFO, kGame, "%s, m_eType %d", kCareName, notice.m_eType);
  }
}

void CBehaviorBankruptCare::onNotifyBankruptPlayModeReward(const NOVA::CUnknowMsgPara& body) {
  auto notice = std::make_unique<GameSvr::CNotifyTaoDouInfoRZPara>();
  // Stricter than DecodeCareReply: a body that ends early is refused here, so a defaulted score of
  // 0 never overwrites the player's score.
  if (notice->Unpack(body.GetData(), body.GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s, CNotifyTaoDouInfoRZPara decode failed", kCareName);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, dwIsFinished: %d, iCurScore: %d, iEndTimeStamp: %d", kCareName,
         static_cast<int>(notice->dwIsFinished), notice->iCurScore, notice->iEndTimeStamp);
  CBankruptCareInfoManager* care = CareStore();
  // Any non-zero value means finished, and that state is what lets onCheckRequestTaoDouReward send
  // its request.
  care->setTaoDouStatus(notice->dwIsFinished != 0 ? kTaoDouFinished : kTaoDouRunning);
  // The score is kept twice, in the player's record and in the care store. With no own player
  // record only the second is written.
  if (LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer()) self->m_n64Score = notice->iCurScore;
  care->iTaoDouScore = notice->iCurScore;
  care->setEndTimeStamp(notice->iEndTimeStamp);
}

int CBehaviorBankruptCare::onCheckRequestTaoDouReward(int, LMFramework::LMEventParam*) {
  // Only a finished pool has a reward to ask for, so in any other state the two check events pass
  // without effect.
  if (CareStore()->getTaoDouStatus() != kTaoDouFinished) return 0;
  if (m_bRewardPending) {
    LM_LOG(NOVA::LOG_INFO, kGame, "%s: a reward request waits for its reply", kCareName);
    return 0;
  }
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return 0;
  auto req = std::make_unique<MRBankruptCare::CTaoDouRewardReq>();
  if (!Protocol::FillBankruptCareRewardRequest(*req, SessionServiceAccount(*facade), CareClientVersion())) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s: a session value does not fit the reward request", kCareName);
    return 0;
  }
  // Raised before the send. If it were raised after, an answer delivered during the call would
  // clear it too early and it would then stay up, blocking later requests.
  m_bRewardPending = true;
  if (facade->SendMsgPara(kRewardMsgId, 0, 0, kBeanPoolService, req.get(), kTimeoutMs, nullptr) != 0) {
    // Refused before it left: no reply and no time-out will come for it.
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s: the reward request did not go out", kCareName);
    m_bRewardPending = false;
  }
  return 0;
}

void CBehaviorBankruptCare::onRspGetBankruptPlayModeReward(const NOVA::CUnknowMsgPara* body) {
  // Cleared ahead of every check, so a missing body, a broken reply or an error result all leave
  // the way open for another request. On those exits the status also stays finished, which the
  // next request needs.
  m_bRewardPending = false;
  if (body == nullptr) return;
  const auto rsp = DecodeCareReply<MRBankruptCare::CTaoDouRewardRsp>(*body);
  if (rsp == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s, CTaoDouRewardRsp decode failed", kCareName);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, dwUin: %d, iResultID: %d, iRewardInfoNum: %d", kCareName,
         static_cast<int>(rsp->dwUin), rsp->iResultID, rsp->iRewardInfoNum);
  if (rsp->iResultID != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s, iResult = %d", kCareName, rsp->iResultID);
    return;
  }
  LMFramework::LMEventParamGetReward reward;
  // This pointer marks the popup as this behaviour's own; onGetRewardFinish acts only on an event
  // that carries the same pointer.
  reward.nSourceID = this;
  reward.nShowType = kRewardShowType;
  // Clamped at both ends because the number comes from the reply: -2 shows no items, and a number
  // above kMaxItems fills the popup's arrays and stops.
  const int count = std::clamp<int32_t>(rsp->iRewardInfoNum, 0, LMFramework::LMEventParamGetReward::kMaxItems);
  reward.nItemCount = count;
  const LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  for (int i = 0; i < count; ++i) {
    const MRBankruptCare::BankruptCareRewardInfo& entry = rsp->astRewardInfo[i];
    reward.nItemNum[i] = entry.iItemCount;
    reward.nItemID[i] = entry.iItemID;
    const auto id = static_cast<uint32_t>(entry.iItemID);
    // An item the table does not know still goes to the popup with its id and count; only its name
    // is left unset.
    if (items != nullptr && items->find(id) != nullptr) {
      reward.strItemName[i] = items->getName(id);
    } else {
      LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorOuterDownloadGift::onPrizeDownloadRsp:error,item not found");
    }
  }
  // The reward record lives on this stack, so a receiver may use the pointer only while the call
  // runs.
  sendGlobalEvent(kCareModuleLocal, LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, &reward, LM_ID_MAIN_UI);
  // Leaving the finished state keeps later check events from asking again for a reward already
  // handed over.
  CareStore()->setTaoDouStatus(kTaoDouNone);
}

int CBehaviorBankruptCare::onGetRewardFinish(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  // Other reward popups end with the same event; comparing the pointer lets those pass without
  // effect.
  if (param == nullptr || param->pParam != this) return 0;
  // The status was set to none locally when the reward came, so the server is asked for the
  // current one.
  queryTaoDouInfo();
  if (LMDataManager::GetInstancePtr()->m_bIsLogicInGame) CareEvent(LM_EV_LGE_FAKEURL_USER_EXIT_ROOM);
  return 0;
}

}  // namespace NLogic
