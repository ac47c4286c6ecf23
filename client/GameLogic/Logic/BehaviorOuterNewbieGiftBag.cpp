// The lobby's beginner and download gifts.
#include "GameLogic/Logic/BehaviorOuterNewbieGiftBag.h"

#include <algorithm>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/ServersTime.h"
#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorGiftBagReplies.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/PfKey.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// The same event type serves both directions of the reward display: onPrizeDownloadRsp sends the
// effect event with it, and the finish event is recognised by it.
constexpr int kModuleLocalType = 8;
constexpr int kPunished = 7;
constexpr int kNoNewbieAccountType = 3;
constexpr int kResultNoGift = 205;
// Arrives as a claim result. It counts as a failed claim, yet the day is still recorded as got.
constexpr int kResultClaimedToday = 206;
constexpr int kInfoBitFlags = 283;
// The record under this section and key is set to 1 wherever the gift is switched off, and to 2
// when an info reply succeeds. A later check in the same reply can turn that 2 into 1.
constexpr const char* kValueSection = "NewbieGiftBag";
constexpr const char* kValueKey = "value";
constexpr const char* kGotToday = "gotNewbieGiftBag";

// With no self player loaded the answer is false, so requests are not held back.
bool SelfPunished() {
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  return self != nullptr && self->m_shPunishType == kPunished;
}

// Without a game service the request is dropped silently; the caller gets no result and no event
// is sent.
void SendCgi(int cgiId, const char* path, const std::string& body) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade != nullptr)
    facade->SendCgiRequest(cgiId, facade->getCgiBaseUrl() + path, body, kCgiRequestType, kCgiTimeoutSec, 0);
}

void SetValueRecord(int value) {
  ILocalDayRecord* records = nullptr;
  if (getBehavior(&records)) records->setRecordValue(kValueSection, kValueKey, value);
}

// Also false when the day-record behavior can't be found, so a missing record reads as "not yet
// got today".
bool GotToday() {
  ILocalDayRecord* records = nullptr;
  return getBehavior(&records) && records->isRecordedToday(kGotToday);
}

void RecordGotToday() {
  ILocalDayRecord* records = nullptr;
  if (getBehavior(&records)) records->recordToday(kGotToday);
}

// Compares calendar dates rather than elapsed time, with the server's clock as "now": 23:59 and
// 00:01 two minutes later are different days.
bool SameServerDay(uint32_t time) {
  const DateTime now = DateTime::fromSeconds(LMServersTime::getInstance()->calcCurServersTime());
  const DateTime then = DateTime::fromSeconds(time);
  return now.m_nYear == then.m_nYear && now.m_nMonth == then.m_nMonth && now.m_nDay == then.m_nDay;
}

// Rewrites the flag of every listed day, so marks from an earlier reply don't survive. With
// rewardDay 2, days 1 and 2 become 1 and day 3 becomes 0; a day numbered 0 or below is never
// marked.
void MarkDaysUpTo(NewbieGiftBagData* gift, int rewardDay) {
  for (auto& day : gift->vecDayItem) day->bGot = (day->nDay > 0 && day->nDay <= rewardDay) ? 1 : 0;
}

}  // namespace

// Builds the form body shared by both gifts. op is 0 when asking for information and 1 when
// claiming; withSeq is set by the beginner's gift and download by the download gift. Without a
// game service the result is empty, and SendCgi, which looks up the same service, then sends
// nothing.
std::string MakeGiftForm(bool withSeq, bool download, int op) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return std::string();
  const NOVA::LoginResult* account = facade->GetAccountInfo();
  const NOVA::UserInfo* user = facade->GetUserInfo();
  // The account values are percent-encoded because a raw '&' or '=' inside one would be read as a
  // field boundary.
  std::string form = "openid=" + NOVA::PercentEncode(facade->getOpenId());
  form += "&openkey=" + NOVA::PercentEncode(facade->getOpenKey());
  form += "&paytoken=" + NOVA::PercentEncode(facade->getPayToken());
  form += "&pf=" + NOVA::PercentEncode(facade->getPf());
  form += std::string("&pfkey=") + Protocol::kPfKey;
  if (withSeq) form += "&seq=0";
  form += "&gameid=" + std::to_string(LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID);
  // Missing user or account data is sent as 0, so the field is always present in the form.
  form += "&clienttype=" + std::to_string(user != nullptr ? user->dwClientType : 0);
  form += "&accounttype=" + std::to_string(account != nullptr ? account->nAccountType : 0);
  if (download) form += "&downloadver=217020015";
  form += "&op=" + std::to_string(op);
  return form;
}

// --- beginner's gift

void CBehaviorOuterNewbieGiftBag::registerEvents() {
  // Both replies come back to OnCgiRsp, which tells them apart by these ids.
  NovaMsgManager::GetInstance()->registerCgiHandler(kInfoCgiId, this);
  NovaMsgManager::GetInstance()->registerCgiHandler(kClaimCgiId, this);
}

// Returns false for an event handled here and true for one left to others. A request that is
// refused further down still counts as handled.
bool CBehaviorOuterNewbieGiftBag::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  (void)pParam;
  if (nType != kTypeUiEvent) return true;
  if (nEventID == LM_EV_UIE_NEWBIE_GIFT_INFO) {
    onRequestGiftInfo();
    return false;
  }
  if (nEventID == LM_EV_UIE_NEWBIE_GIFT_GET) {
    onRequestGetPrize();
    return false;
  }
  return true;
}

// The success flag is ignored: the response code goes on to the reply readers, whose result field
// decides what happens.
void CBehaviorOuterNewbieGiftBag::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode,
                                           const std::string& strResponse) {
  (void)bSuccess;
  if (nCgiId == kInfoCgiId) onNewPlayerGiftInfoRsp(nResponseCode, strResponse);
  if (nCgiId == kClaimCgiId) OnGetNewbieGiftPrizeRsp(nResponseCode, strResponse);
}

// Punished players and accounts of type 3 end here without a request, so no refresh event follows
// for them.
void CBehaviorOuterNewbieGiftBag::onRequestGiftInfo() {
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorOuterNewbieGiftBag::onRequestGiftInfo");
  if (SelfPunished()) {
    LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorOuterNewbieGiftBag::onRequestGiftInfo player is punished!");
    return;
  }
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  const NOVA::LoginResult* account = facade != nullptr ? facade->GetAccountInfo() : nullptr;
  if (account != nullptr && account->nAccountType == kNoNewbieAccountType) return;
  SendCgi(kInfoCgiId, kPath, MakeGiftForm(true, false, 0));
}

// The punishment check is repeated because a claim can be asked for without a preceding info
// request. The account type is not checked here.
void CBehaviorOuterNewbieGiftBag::onRequestGetPrize() {
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorOuterNewbieGiftBag::onRequestGetPrize");
  if (SelfPunished()) {
    LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorOuterNewbieGiftBag::onRequestGetPrize player is punished!");
    return;
  }
  SendCgi(kClaimCgiId, kPath, MakeGiftForm(true, false, 1));
}

void CBehaviorOuterNewbieGiftBag::onNewPlayerGiftInfoRsp(int nResult, const std::string& strResponse) {
  // Cleared before the reply is read, so a failed one leaves no reward time from an earlier
  // answer.
  m_uLastRewardTime = 0;
  // The reply text is logged only after its secret values are masked; keep the mask when changing
  // this line.
  LM_LOG(NOVA::LOG_DEBUG, kGame, "onNewPlayerGiftInfoRsp =%s", NOVA::MaskSecretValues(strResponse).c_str());
  const NewbieGiftInfoReply reply = ReadNewbieGiftInfo(nResult, strResponse);
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  NewbieGiftState& state = gift->tGiftState;
  if (reply.result == kResultNoGift) {
    SetValueRecord(1);
    state.bActive = false;
  } else if (reply.result == 0) {
    m_uLastRewardTime = reply.lastRewardTime;
    state.nLoginDay = reply.loginDay;
    LM_LOG(NOVA::LOG_INFO, kGame,
           "onNewPlayerGiftInfoRsp:nRewardDay = %d\tnLoginDay = %d\tiM_iValidFlag = %d\tvecNewbieLoginTime.size = %d",
           reply.rewardDay, reply.loginDay, reply.valid, static_cast<int>(gift->vecDayItem.size()));
    // Provisional: the branches below overwrite it with 1 when the gift turns out to be over.
    SetValueRecord(2);
    // The gift goes on while it is valid and fewer days were rewarded than nAwardTime. If
    // nAwardTime is 7, rewardDay 6 passes and rewardDay 7 closes the gift.
    if (reply.valid != 0 && reply.rewardDay < gift->nAwardTime) {
      // The login day must lie within 1 to nActiveTime, both included. Outside it the gift is
      // switched off, but the day marks and reminder flags below are still updated.
      if (reply.loginDay < 1 || reply.loginDay > gift->nActiveTime) {
        state.bActive = false;
        SetValueRecord(1);
      } else {
        state.bActive = true;
      }
      MarkDaysUpTo(gift, reply.rewardDay);
      // Must run before the reminder is worked out, since GotToday reads the record written here.
      // A time of 0 means no reward time is known and is not compared.
      if (m_uLastRewardTime != 0 && SameServerDay(m_uLastRewardTime)) RecordGotToday();
      // There is something to collect when fewer days were rewarded than logged in, and nothing
      // was taken today. rewardDay 2 with loginDay 3 reminds; 3 with 3 does not.
      const bool remind = reply.rewardDay < reply.loginDay && !GotToday();
      state.bCanGet = remind;
      state.bCanGetIcon = remind;
    } else {
      SetValueRecord(1);
      state.bActive = false;
    }
  }
  // Sent for failed replies too, with the result inside, and after the state is updated so that
  // views reading it see the new values.
  LMFramework::LMEventParamBase param;
  param.m_nResultID = reply.result;
  sendGlobalEvent(kTypeLogicEvent, LM_EV_LGE_NEWBIE_GIFT_REFRESH, &param, LM_ID_MAIN_UI);
}

void CBehaviorOuterNewbieGiftBag::OnGetNewbieGiftPrizeRsp(int nResult, const std::string& strResponse) {
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  NewbieGiftState& state = gift->tGiftState;
  // Happens before the result is known, so the icon's reminder goes away even when the claim
  // fails.
  state.bCanGetIcon = false;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "OnGetNewbieGiftPrizeRsp =%s", NOVA::MaskSecretValues(strResponse).c_str());
  const NewbieGiftClaimReply reply = ReadNewbieGiftClaim(nResult, strResponse);
  LM_LOG(NOVA::LOG_INFO, kGame, "onPrizeNewPlayerRsp:m_nResultID = %d", reply.result);
  // Today's gift was already taken, so the local record is brought into line with the server. The
  // result is still non-zero, and the failure branch below runs as well.
  if (reply.result == kResultClaimedToday) {
    m_uLastRewardTime = static_cast<uint32_t>(LMServersTime::getInstance()->calcCurServersTime());
    RecordGotToday();
  }
  if (reply.result != 0) {
    state.nPrize1 = -1;
    state.nPrize2 = -1;
  } else {
    RecordGotToday();
    // Emptied first so that the list holds just the prize of this claim.
    gift->vecValue.clear();
    MarkDaysUpTo(gift, reply.rewardDay);
    // Relies on the marks set just above: no unmarked day left means the last reward was taken,
    // and the gift is switched off.
    if (gift->getFirstUngotDay() == nullptr) {
      SetValueRecord(1);
      state.bActive = false;
    }
    // One prize entry: item id, two zero words, item count.
    gift->vecValue.insert(gift->vecValue.end(), {reply.itemId, 0, 0, reply.itemCount});
    IPlayerInfoEvents* info = nullptr;
    if (getBehavior(&info)) info->QueryInfoBitFlag(kInfoBitFlags);
  }
  LMFramework::LMEventParamBase param;
  param.m_nResultID = reply.result;
  sendGlobalEvent(kTypeLogicEvent, LM_EV_LGE_NEWBIE_GIFT_GET, &param, LM_ID_MAIN_UI);
}

// --- download gift

void CBehaviorOuterDownloadGift::init() {
  m_nRewardNum = 0;
  m_bNewbie = false;
}

void CBehaviorOuterDownloadGift::registerEvents() {
  NovaMsgManager::GetInstance()->registerCgiHandler(kInfoCgiId, this);
  NovaMsgManager::GetInstance()->registerCgiHandler(kClaimCgiId, this);
}

bool CBehaviorOuterDownloadGift::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == kTypeUiEvent && nEventID == LM_EV_UIE_REQUEST_DOWNLOAD_GIFT) {
    onRequestGiftInfo();
    return false;
  }
  if (nType == kModuleLocalType && nEventID == LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH) {
    // The cast gives null for a missing or different parameter. Comparing the pointer with this
    // object filters out rewards shown for another source; it matches the nSourceID set in
    // onPrizeDownloadRsp.
    const auto* finish = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    if (finish != nullptr && finish->pParam == this) {
      CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LGE_DOWNLOAD_FINISH_REWARD, nullptr);
    }
    return false;
  }
  return true;
}

void CBehaviorOuterDownloadGift::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) {
  (void)bSuccess;
  if (nCgiId == kInfoCgiId) onDownloadGiftInfoRsp(nResponseCode, strResponse);
  if (nCgiId == kClaimCgiId) onPrizeDownloadRsp(nResponseCode, strResponse);
}

// First step of a chain that needs no further action from the player: a reply that reports rewards
// leads straight to the claim. Punished players and guests are left out; missing login data does
// not stop the request.
void CBehaviorOuterDownloadGift::onRequestGiftInfo() {
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorOuterDownloadGift::onRequestGiftInfo");
  if (SelfPunished()) {
    LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorOuterDownloadGift::onRequestGiftInfo player is punished!");
    return;
  }
  const LMLoginInfoData* login = LMDataManager::GetInstancePtr()->getLoginInfoData();
  if (login != nullptr && login->getLoginType() == E_LOGIN_TYPE_GUEST) return;
  SendCgi(kInfoCgiId, kPath, MakeGiftForm(false, true, 0));
}

void CBehaviorOuterDownloadGift::requestPrize() { SendCgi(kClaimCgiId, kPath, MakeGiftForm(false, true, 1)); }

// Notes in GameAppInfo.ini, in the writable directory, that the gift is done with. Called when the
// server reports nothing to collect and after a claim has delivered rewards.
void CBehaviorOuterDownloadGift::markGiftTaken() {
  ConfigManager* configs = ConfigManager::GetInstance();
  const std::string path = DirUtil::getWritableDir() + "GameAppInfo.ini";
  LMConfigDataBase* info = configs->GetConfigData(path, CONFIG_FILE_INI, false);
  // No data on the first lookup means the file has to be created and then fetched again. If that
  // fails too, the mark is given up without an error.
  if (info == nullptr) {
    configs->CreateConfigData(path, CONFIG_FILE_INI);
    info = configs->GetConfigData(path, CONFIG_FILE_INI, false);
  }
  if (info == nullptr) return;
  info->setOption(true);
  info->setString("GameAppInfo", "GotDownloadGift", "1", true, false);
  info->flush();
}

void CBehaviorOuterDownloadGift::onDownloadGiftInfoRsp(int nResult, const std::string& strResponse) {
  const DownloadGiftReply reply = ReadDownloadGiftInfo(nResult, strResponse);
  // An error ends the chain with neither a claim nor a mark in the file.
  if (reply.result != 0) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CBehaviorOuterDownloadGift::onDownloadGiftInfoRsp:ret:%d", reply.result);
    return;
  }
  m_nRewardNum = reply.rewardNum;
  m_bNewbie = reply.newbie;
  if (m_nRewardNum > 0) {
    requestPrize();
  } else {
    markGiftTaken();
  }
}

void CBehaviorOuterDownloadGift::onPrizeDownloadRsp(int nResult, const std::string& strResponse) {
  const DownloadGiftReply reply = ReadDownloadGiftClaim(nResult, strResponse);
  if (reply.result != 0) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CBehaviorOuterDownloadGift::onDownloadGiftInfoRsp:ret:%d", reply.result);
    return;
  }
  // The claim's own numbers replace those of the info reply, and the display below is built from
  // them.
  m_nRewardNum = reply.rewardNum;
  m_bNewbie = reply.newbie;
  if (m_nRewardNum <= 0) return;
  LMFramework::LMEventParamGetReward reward;
  // Identifies the source of the reward, so that onEvent can recognise the finish event belonging
  // to it.
  reward.nSourceID = this;
  // The parameter holds four items, and only the listed ones are known.
  const int count =
      std::min({m_nRewardNum, LMFramework::LMEventParamGetReward::kMaxItems, static_cast<int>(reply.rewards.size())});
  // The smallest of the three limits keeps both the parameter's arrays and the reply's list in
  // bounds: a stated number of 6 with 3 listed rewards gives 3.
  reward.nItemCount = count;
  const LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  for (int i = 0; i < count; ++i) {
    reward.nItemID[i] = reply.rewards[i].first;
    reward.nItemNum[i] = reply.rewards[i].second;
    // An item missing from the configuration is logged and gets no name, but its id and number are
    // still passed on.
    if (items != nullptr && items->find(static_cast<uint32_t>(reply.rewards[i].first)) != nullptr) {
      reward.strItemName[i] = items->getName(static_cast<uint32_t>(reply.rewards[i].first));
    } else {
      LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorOuterDownloadGift::onPrizeDownloadRsp:error,item not found");
    }
  }
  reward.nShowType = m_bNewbie ? 2 : 1;
  sendGlobalEvent(kModuleLocalType, LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, &reward, LM_ID_MAIN_UI);
  // Reached only after a successful claim with a positive reward number, so a failed claim leaves
  // the file unmarked.
  markGiftTaken();
}

}  // namespace NLogic
