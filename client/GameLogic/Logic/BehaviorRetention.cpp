// The retention facts: the subsidy reply and its midnight reset, the really-broke check, the
// next-day gift package, tomorrow's newbie and sign-in rewards and the full refresh.
#include "GameLogic/Logic/BehaviorRetention.h"

#include <ctime>
#include <memory>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/DBAssistReaders.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

// Facts gathered here are written into the shared LMRetentionData, and the class itself holds only
// the timer id. On one path reqEcSysInfo sends a request, OnRecvMsg stores the reply's subsidy
// figures and arms the midnight timer, and OnTimer refills the count and arms the next one. On the
// other path refreshRetentionTips runs the separate checks in turn and then dispatches an event.
// registerEvents has to run first, because it registers the object as handler for the reply.
constexpr int64_t kSecondsPerDay = 86400;
constexpr int kNewbieGiftRunning = 2;

}  // namespace

int64_t SecondsToNextLocalMidnight(int64_t now) {
  const auto when = static_cast<std::time_t>(now);
  std::tm local{};
  // Failure falls back to a whole day, so callers get a positive delay on every path.
  if (localtime_r(&when, &local) == nullptr) return kSecondsPerDay;
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  // mktime normalises the overflowing day, so 31 January plus one becomes 1 February. At 23:59:30
  // the result is 30; at exactly midnight it is the whole coming day, not 0.
  local.tm_mday += 1;
  // With -1 mktime works out daylight saving for the target midnight itself. Keeping the flag of
  // `now` could put the result an hour off on a changeover day.
  local.tm_isdst = -1;
  const std::time_t midnight = std::mktime(&local);
  if (midnight == static_cast<std::time_t>(-1) || midnight <= when) return kSecondsPerDay;
  return static_cast<int64_t>(midnight) - now;
}

// The run loop was given `this` as observer, so the timer must go before the object does.
CBehaviorRetention::~CBehaviorRetention() { cancelMidnightTimer(); }

void CBehaviorRetention::registerEvents() {
  NovaMsgManager::GetInstance()->registerMsgHandler(kEcSysInfoMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kEcSysInfoMsgId);
}

void CBehaviorRetention::onExit() {
  cancelMidnightTimer();
  LMFramework::CBehavior::onExit();
}

void CBehaviorRetention::cancelMidnightTimer() { NOVA::LMRunLoop::DropTimer(m_unMidnightTimerID); }

void CBehaviorRetention::armMidnightTimer() {
  // Both a reply and an expired timer lead here; dropping the old timer first keeps two from
  // running side by side.
  cancelMidnightTimer();
  const int64_t now = LMServersTime::getInstance()->calcCurServersTime();
  const int64_t seconds = SecondsToNextLocalMidnight(now);
  // The delay is in milliseconds: even a 25-hour day, 90000 s, gives 90000000 and fits 32 bits.
  // Without a run loop nothing is armed.
  if (NOVA::LMRunLoop* loop = NOVA::LMRunLoop::GetInstance())
    m_unMidnightTimerID = loop->AddTimer(static_cast<uint32_t>(seconds * 1000), false, this);
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorRetention midnight in %lld s, timer %u", static_cast<long long>(seconds),
         m_unMidnightTimerID);
}

void CBehaviorRetention::reqEcSysInfo() {
  if (LMRetentionData::GetInstancePtr()->m_nLeftSubsidyTimes == 0) return;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  Protocol::ServiceAccount account;
  account.uin = facade->getUserNumber();
  account.accountType = facade->getAccountType();
  account.clientType = facade->getClientType();
  account.gameId = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
  auto req = std::make_unique<DBAssistSvr::CReqGetEcSysInfoFromDBAssist>();
  Protocol::FillEcSysInfoRequest(*req, account);
  LM_LOG(NOVA::LOG_INFO, kGame, "reqEcSysInfo uin:%u", account.uin);
  facade->SendMsgPara(kEcSysInfoMsgId, 0, 0, kDbAssistService, req.get(), kTimeoutMs, nullptr);
}

void CBehaviorRetention::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr || pMsgHead->shMsgID != kEcSysInfoMsgId) return;
  if (nResult != 0 || pMsg == nullptr || pMsg->GetData() == nullptr) return;
  DBAssistSvr::CRspGetEcSysInfoFromDBAssist rsp;
  if (rsp.Unpack(pMsg->GetData(), pMsg->GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorRetention: the subsidy reply does not unpack");
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorRetention subsidy reply result:%d", rsp.iResult);
  if (rsp.iResult != 0) return;
  // Reached only with a good reply; a failed or unreadable one leaves the stored figures and any
  // running timer as they were.
  armMidnightTimer();
  // Day numbers count local calendar days from 1 January 2008.
  const int16_t today = Protocol::ReliefDayNumber(LMServersTime::getInstance()->calcCurServersTime());
  // The last argument is true when the last subsidy day is today or later: with today 6000, a last
  // day of 6000 gives true and 5999 gives false.
  LMRetentionData::GetInstancePtr()->setPresentFigures(rsp.iPresentCountPerDay, rsp.iTriggerPresentPoint,
                                                       rsp.iPresentBeanAmount, rsp.iPresentBeanCount,
                                                       !(today > rsp.iLastPresentBeanTime));
}

void CBehaviorRetention::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  // Ignores a timer that has since been replaced, and id 0, which stands for no timer.
  if (timerId != m_unMidnightTimerID || timerId == 0) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorRetention::onExecute");
  LMRetentionData* data = LMRetentionData::GetInstancePtr();
  data->m_nLeftSubsidyTimes = data->m_nPresentCountPerDay;
  // The next day starts its own count: the timer waits for the next midnight.
  armMidnightTimer();
}

void CBehaviorRetention::checkSelfReallyBroken() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMRetentionData* data = LMRetentionData::GetInstancePtr();
  const LMPlayerData* self = store->GetSelfPlayer();
  const int64_t beans = self != nullptr ? self->m_n64Bean : 0;
  // The comparison is strict: with a minimum of 1000, 999 beans count as broke and 1000 do not.
  // Outside a game, remaining subsidies also prevent it; during a game they are not considered.
  bool broke = beans < static_cast<int64_t>(LMCommonInfoManager::getInstance()->m_nMinStartGameBean);
  if (!store->m_bIsLogicInGame) broke = broke && data->m_nLeftSubsidyTimes == 0;
  data->m_bIsSelfReallyBroken = broke;
}

void CBehaviorRetention::checkRetentionTips(bool bAskMissions) {
  LMRetentionData* data = LMRetentionData::GetInstancePtr();
  data->m_bHasGotNextDayGiftToday = false;
  const auto now = static_cast<uint32_t>(LMServersTime::getInstance()->calcCurServersTime());
  for (const ItemInfo* item : ItemInfoManager::getInstance()->m_vecUserItemPackage) {
    if (item == nullptr || item->m_nType != kLimitedPackageType) continue;
    if (item->m_nID != kNextDayGiftA && item->m_nID != kNextDayGiftB) continue;
    // The package is there and cannot be opened yet.
    if (static_cast<uint64_t>(now) <= static_cast<uint64_t>(item->m_nValidTime) + 1 && now < item->m_nStartTime) {
      // Example: start 2000 and valid time 3000 match at now 1000, but not at 2000, when the
      // package can be opened. The sum is 64-bit so that a valid time near the 32-bit limit does
      // not wrap. The first match ends the search.
      data->m_bHasGotNextDayGiftToday = true;
      data->m_nNextDayGiftID = static_cast<int32_t>(item->m_nID);
      data->m_nNeedGamesForNextDayGift = 0;
      return;
    }
  }
  CBehaviorMission* mission = nullptr;
  if (bAskMissions && getBehavior(&mission)) mission->RefreshMissionProgress({CBehaviorMission::kNextDayGiftMission});
}

void CBehaviorRetention::checkNewbieGiftNextDay() {
  ILocalRecordSettings* records = nullptr;
  bool next = false;
  // A missing record reads as 0 and a missing behaviour skips the test; either way the flag ends
  // up false.
  if (getBehavior(&records) && records->getLocalRecordInt("NewbieGiftBag", "value", 0, false) == kNewbieGiftRunning) {
    const NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
    next = gift->nActiveTime != gift->nAwardTime;
  }
  LMRetentionData::GetInstancePtr()->m_bHasNewbieGiftNextDay = next;
}

void CBehaviorRetention::refreshRetentionTips() {
  LMRetentionData* data = LMRetentionData::GetInstancePtr();
  CBehaviorMission* mission = nullptr;
  // Without a mission behaviour both mission flags keep their previous values.
  if (getBehavior(&mission)) {
    data->m_bIsMissionComplete = mission->haveMissionCompleteCanRewardInMissionPanel();
    data->m_bIsMissionAlmostDone = mission->IsMissionAlmostDone();
  }
  checkSelfReallyBroken();
  checkRetentionTips(false);
  checkNewbieGiftNextDay();
  const CDailyRewardData* daily = CDailyRewardData::getInstance();
  data->m_bHasTotalDailyNextDay = daily->m_bNextDayReward && daily->m_ucDayCount1 != daily->m_ucDayCount2;
  // Dispatched last, so that listeners find the facts already updated.
  CEventManager::GetInstancePtr()->DispatchEvent(LOCAL_EVENT_RECIPIENT_CALL_RETENTION_LUA, nullptr);
}

}  // namespace NLogic
