// The match refresh, match information, room ranking, final round and personal records.
#include "GameLogic/Logic/BehaviorChallenge.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/GameLogic/LogicSvc_ChallengeHistoryInfo/ChallengeHistoryInfoMsgPara.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// Events a sibling unit sends through the manager.
constexpr int kTypeLocal = 10000;
constexpr int kPersonalValues = 5;
// The positions in the history answer's values of the five values a seat's personal record
// keeps, in the record's order.
constexpr int kPersonalValueAt[kPersonalValues] = {6, 2, 4, 7, 3};

// Null when either the store or its match data is absent, so a caller needs one test for both.
LMChallengeData* Challenge() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store != nullptr ? store->getChallengeData() : nullptr;
}

// The event's record, copied into a cleared one: a short event leaves the rest zero.
template <class T>
std::unique_ptr<T> RecordOf(const LMNOVAOtherMsgParam& param) {
  auto record = std::make_unique<T>();
  // Three limits hold the copy: the record's size, the length the event states and the event's
  // buffer. A stated length of -1 copies nothing and gives an all-zero record.
  const size_t n = std::min(sizeof(T), static_cast<size_t>(std::max(0, std::min(param.m_nDataLen, param.kMaxDataLen))));
  std::memcpy(static_cast<void*>(record.get()), param.m_szData, n);
  return record;
}

// A text is taken only when it arrives: the room is cleared, then at most the room is copied.
template <class Len>
void TakeText(Len& dstLen, char* dst, size_t room, int srcLen, const char* src, size_t srcRoom) {
  // With no text in the answer both the old text and its length stay, so a text survives answers
  // that do not repeat it.
  if (srcLen <= 0) return;
  std::memset(dst, 0, room);
  // The stored length is the number of bytes copied, not the one announced: 40 announced bytes
  // into a room of 32 give 32. Such a text has no terminator after it, so the length marks its
  // end.
  const size_t n = std::min({static_cast<size_t>(srcLen), room, srcRoom});
  dstLen = static_cast<Len>(n);
  std::memcpy(dst, src, n);
}

// Merges the answer into the stored round information: plain numbers are overwritten by each
// answer, while most texts and the stage list change only when the answer brings them.
void TakeRoundExt(MatchRoundInfoExt& dst, const GameSvr::RoundInfoExt& src) {
  dst.chShowRemainTime = src.chShowRemainTime;
  dst.iRemainTime = src.iRemainTime;
  TakeText(dst.nClientTipsLen, dst.szClientTips, sizeof dst.szClientTips, src.nClientTipsLen, src.szClientTips,
           sizeof src.szClientTips);
  dst.nCurUpgradeWaitingMsgIdx = src.nCurUpgradeWaitingMsgIdx;
  TakeText(dst.nRoundTopStringLen, dst.szRoundTopString, sizeof dst.szRoundTopString, src.nRoundTopStringLen,
           src.szRoundTopString, sizeof src.szRoundTopString);
  // An answer without stage messages keeps the earlier list and its count. A shorter list lowers
  // the count and leaves old entries behind it, so readers have to stop at nUpgradeWaitingMsgNum.
  if (src.nUpgradeWaitingMsgNum > 0) {
    const int count = std::min<int>(src.nUpgradeWaitingMsgNum, MatchRoundInfoExt::kMaxStages);
    dst.nUpgradeWaitingMsgNum = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
      MatchUpgradeWaitingMsg& d = dst.astUpgradeWaitingMsg[i];
      const GameSvr::UpgradeWaitingMsg& s = src.astUpgradeWaitingMsg[i];
      TakeText(d.nRoundStageInfoLen, d.szRoundStageInfoName, sizeof d.szRoundStageInfoName, s.nRoundStageInfoLen,
               s.szRoundStageInfoName, sizeof s.szRoundStageInfoName);
      TakeText(d.nUpgradeNumLen, d.szUpgradeNum, sizeof d.szUpgradeNum, s.nUpgradeNumLen, s.szUpgradeNum,
               sizeof s.szUpgradeNum);
      TakeText(d.nUpgradeStatusLen, d.szUpgradeStatus, sizeof d.szUpgradeStatus, s.nUpgradeStatusLen, s.szUpgradeStatus,
               sizeof s.szUpgradeStatus);
      TakeText(d.nRoundTypeNameLen, d.szRoundTypeName, sizeof d.szRoundTypeName, s.nRoundTypeNameLen, s.szRoundTypeName,
               sizeof s.szRoundTypeName);
    }
  }
  dst.iRank32 = src.iRank32;
  dst.iLuckyPlayer32 = src.iLuckyPlayer32;
  dst.iCountDownTime = src.iCountDownTime;
  // Reads empty when this answer brings no centre text.
  dst.nRoundCenterStringLen = 0;
  // Only the length was set to 0, so old bytes remain in the buffer until a new text comes; the
  // length decides whether there is a text.
  TakeText(dst.nRoundCenterStringLen, dst.szRoundCenterString, sizeof dst.szRoundCenterString,
           src.nRoundCenterStringLen, src.szRoundCenterString, sizeof src.szRoundCenterString);
  TakeText(dst.nMatchRoundIdxInfoLen, dst.szMatchRoundIdxInfo, sizeof dst.szMatchRoundIdxInfo,
           src.nMatchRoundIdxInfoLen, src.szMatchRoundIdxInfo, sizeof src.szMatchRoundIdxInfo);
  // The stage states are copied for every slot, whatever the number of stage messages above, so
  // nothing old remains in them.
  for (int i = 0; i < MatchRoundInfoExt::kMaxStages; ++i) {
    MatchUpgradeWaitingStatus& d = dst.astUpgradeWaitingStatus[i];
    const GameSvr::UpgradeWaitingStatus& s = src.astUpgradeWaitingStatus[i];
    d.nRoundStageIdx = s.nRoundStageIdx;
    d.nRoundType = s.nRoundType;
    d.nRoundPhase = s.nRoundPhase;
    d.iInputNum = s.iInputNum;
    d.iOutputNum = s.iOutputNum;
  }
}

void SaveMatchInfo(LMChallengeData& data, const NovaMatch::MatchInfoRecord& r) {
  MatchInfo& m = data.m_matchInfo;
  m.nPlayerStatus = r.nPlayerStatus;
  // The flag is raised before the status test below and not lowered here. A status of 6 followed
  // by 5 therefore leaves 6 stored, while 6 followed by 7 stores 7.
  if (r.nSessionStatus == 6 || r.nSessionStatus == 7) data.m_bInWinList = true;
  // Once in the winners' list a later elimination status does not replace it.
  if (!(r.nSessionStatus == 5 && data.m_bInWinList)) m.nStatus = r.nSessionStatus;
  m.iRoundType = r.nRoundType;
  m.iRoundPhase = r.nRoundPhase;
  m.iRoundIdx = r.nRoundIdx;
  m.iGameIdx = r.nGameIdx;
  m.iFixRoundNum = r.nFixRoundNum;
  m.iRank = r.iRank;
  // iTotalPeople is filled from iLuckyDogNum; the record's player number goes to iEntrantNum at
  // the end.
  m.iTotalPeople = r.iLuckyDogNum;
  // A zero here keeps the last known value, as it does for the two begin times and the entrant
  // number below. The other numbers take a zero like any other value.
  if (r.nTableInPlayNum > 0) m.tableInPlayingNum = r.nTableInPlayNum;
  m.rankintable = r.nPlayerRankInTable;
  m.iDieOutPoint = r.iDieOutPoint;
  m.iDieOutNum = r.nDieOutPlayerThisTable;
  m.iInfoCtrlFlag = r.nInfoCtrlFlag;
  if (r.iMatchBeginTime > 0) m.iMatchBeginTime = r.iMatchBeginTime;
  if (r.iCurRoundBeginTime > 0) m.iCurRoundBeginTime = r.iCurRoundBeginTime;
  m.iCurRoundDuaration = r.iCurRoundDuaration;
  m.iPointRadix = r.iPointRadix;
  m.iCurrencyRadix = r.iCurrencyRadix;
  TakeText(m.nRoundTypeNameLen, m.szRoundTypeName, sizeof m.szRoundTypeName, r.nRoundNameLen, r.szRoundName,
           sizeof r.szRoundName);
  TakeRoundExt(m.stRoundInfoExt, r.stRoundInfoExt);
  if (r.iPlayerNum > 0) m.iEntrantNum = r.iPlayerNum;
}

// "part0,value,name,text;..." into the reward items; more than the table holds is logged.
void SaveRewardItems(LMChallengeData& data, const std::string& desc) {
  std::vector<std::string> items;
  StringUtil::split(desc, ";", items);
  // Set before the loop and already limited to the table. Entries past the new count keep their
  // old contents, so readers must go by m_nItemCount.
  data.m_nItemCount = std::min(static_cast<int>(items.size()), CBehaviorChallenge::kMaxRewardItems);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i >= static_cast<size_t>(CBehaviorChallenge::kMaxRewardItems)) {
      LM_LOG(NOVA::LOG_ERROR, kNova, "[onRspMatchInfo]: item count more than 4!");
      break;
    }
    std::vector<std::string> parts;
    StringUtil::split(items[i], ",", parts);
    // The first part is skipped. From "a,1001,3,text" the id is 1001, the number is the string "3"
    // and the text is converted from GBK to UTF-8. A part that is absent gives 0 or an empty
    // string, and an id that is not a number reads 0.
    data.m_arrRewardItemID[i] = parts.size() > 1 ? std::atoi(parts[1].c_str()) : 0;
    data.m_arrRewardItemNum[i] = parts.size() > 2 ? parts[2] : std::string();
    data.m_arrRewardItemDesc[i] = parts.size() > 3 ? StringUtil::gbkToUtf8(parts[3]) : std::string();
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[onRspMatchInfo]: get item %d %s %s", static_cast<int>(i),
           data.m_arrRewardItemNum[i].c_str(), data.m_arrRewardItemDesc[i].c_str());
  }
}

int EntryCount(const NovaMatch::PlayerResultRecord& r) {
  // The number comes out of the event's bytes, so it is held to the entries the record has room
  // for. An event too short to carry it reads 0, and the callers' loops do not run.
  return std::max(0, std::min(r.iPlayerNum, NovaMatch::kMaxPlayers));
}

void SendToUi(LMFramework::CLocalEventHandler& unit, int type, int eventId, int result) {
  // The parameter lives on this stack, so receivers may use it only during the call.
  LMFramework::LMEventParamBase param;
  param.nResult = result;
  unit.sendGlobalEvent(type, eventId, &param, LM_ID_MAIN_UI);
}

}  // namespace

// The timer calls back into this object, so it has to be gone before the object is, also when
// onExit did not run first.
CBehaviorChallenge::~CBehaviorChallenge() { stopRefreshMatchTimer(); }

void CBehaviorChallenge::registerEvents() {
  // Only the leave-room request is subscribed; the unit's other events come in through onEvent.
  subscribeEvent(kEvLeaveRoomReq, this, &CBehaviorChallenge::onLeaveRoomReq);
}

void CBehaviorChallenge::onExit() {
  stopRefreshMatchTimer();
  LMFramework::CBehavior::onExit();
}

// Routes by type and id together. The result is true for events not handled here and for the room
// ranking, whose handler returns 1; the other handled events give false.
bool CBehaviorChallenge::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == kTypeUiEvent && nEventID == kEvSynMatchPlayerInfoReq) return onSynMatchPlayerInfoReq(pParam) != 0;
  if (nType == kTypeOtherMsg && nEventID == kMatchInfo) return onRspMatchInfo(pParam) != 0;
  if (nType == kTypeOtherMsg && nEventID == kRoomRanking) return onRspResultPlayerData(pParam) != 0;
  if (nType == kTypeOtherMsg && nEventID == kFinalBegin) return onRspMatchFinalBegin(pParam) != 0;
  if (nType == kTypeLocal && nEventID == kEvStartTimer) {
    startRefreshMatchTimer();
    return false;
  }
  if (nType == kTypeLocal && nEventID == kEvStopTimer) {
    stopRefreshMatchTimer();
    return false;
  }
  return true;
}

void CBehaviorChallenge::startRefreshMatchTimer() {
  // Asked at once, so the first answer does not wait a whole interval. This request goes out even
  // when no interval is set and no timer follows.
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RequestMatchSession(0);
  // Dropping the old timer first keeps a second start event from leaving two timers running, of
  // which only the newer id would be known.
  stopRefreshMatchTimer();
  const LMChallengeData* data = Challenge();
  const int interval = data != nullptr ? data->m_iQueryMatchSessionInterval : 0;
  // A repeating timer of no interval would fire every pass of the run loop.
  if (interval <= 0) return;
  m_pRefreshMatchTimer = NOVA::LMRunLoop::GetInstance()->AddTimer(static_cast<uint32_t>(interval), true, this);
}

// Reached from exit, destruction, leaving the room, the end of a match and every restart, so it
// often runs when no timer is set.
void CBehaviorChallenge::stopRefreshMatchTimer() { NOVA::LMRunLoop::DropTimer(m_pRefreshMatchTimer); }

void CBehaviorChallenge::OnTimer(uint32_t timerId, int64_t) {
  // Id 0 stands for no timer, and a tick from a timer that has since been replaced is ignored.
  if (timerId == 0 || timerId != m_pRefreshMatchTimer) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "OnTimer:m_pRefreshMatchTimer");
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RequestMatchSession(0);
}

void CBehaviorChallenge::onLeaveRoomReq(int, LMFramework::LMEventParam*) { stopRefreshMatchTimer(); }

int CBehaviorChallenge::onSynMatchPlayerInfoReq(LMFramework::LMEventParam*) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // View chair 0's uin is asked for, or 0 when there is no store. onMatchPersonalRecordRsp files
  // the answer under the seat whose uin it carries.
  const uint32_t uin = store != nullptr ? store->GetPlayerDataByViewChair(0)->m_uUin : 0;
  LM_LOG(NOVA::LOG_INFO, kGame, " onSynMatchPlayerInfoReq:%u", uin);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RequestChallengeHistoryInfo(uin);
  return 0;
}

int CBehaviorChallenge::onRspMatchInfo(LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMNOVAOtherMsgParam*>(pParam);
  if (param == nullptr) return 0;
  LM_LOG(NOVA::LOG_INFO, kGame, "onRspMatchInfo:m_nResultID:%d", param->m_nResult);
  LMChallengeData* data = Challenge();
  // A failed answer changes nothing and sends no event, so the views keep the last good match
  // information.
  if (param->m_nResult != 0 || data == nullptr) return 0;
  const auto record = RecordOf<NovaMatch::MatchInfoRecord>(*param);
  const NovaMatch::MatchInfoRecord& r = *record;
  // A player status of 0 ends the polling, but this answer is still stored and announced below.
  if (r.nPlayerStatus == 0) stopRefreshMatchTimer();
  SaveMatchInfo(*data, r);
  const int descLen = std::max(0, std::min<int>(r.iDescLen, sizeof r.szDesc));
  // The text ends at its first zero byte or at the limited length, whichever comes first, so a
  // description that fills its field needs no terminator.
  const std::string desc(r.szDesc, strnlen(r.szDesc, static_cast<size_t>(descLen)));
  // An empty description keeps the reward items of an earlier answer.
  if (!desc.empty()) SaveRewardItems(*data, desc);
  LM_LOG(NOVA::LOG_INFO, kGame, "onRspMatchInfo:szDesc:%s,round num=%d", desc.c_str(), r.nRoundIdx);
  LM_LOG(NOVA::LOG_INFO, kGame,
         "onRspMatchInfo:iServerTime:%d,iMatchBeginTime:%d,iCurRoundBeginTime:%d,iCurRoundCountdown:%d", r.iServerTime,
         r.iMatchBeginTime, r.iCurRoundBeginTime, r.iCurRoundCountdown);
  LM_LOG(NOVA::LOG_INFO, kGame, "[onRspMatchInfo]: check status:%d", r.nSessionStatus);
  // Tests the status as the server sent it, not the stored one. A 5 that SaveMatchInfo held back
  // from a player in the winners' list still ends the match here.
  if (r.nSessionStatus == 5 || r.nSessionStatus == 7) {
    sendGlobalEvent(kTypeLogicEvent, kEvChallengeOver, nullptr, LM_ID_MAIN_UI);
    stopRefreshMatchTimer();
  }
  LMFramework::LMEventParamBase info;
  info.nResult = 0;
  // Sent after everything is stored, so listeners read this answer's values. For a finished match
  // it follows the kEvChallengeOver event.
  CEventManager::GetInstancePtr()->DispatchEvent(kEvMatchInfo, &info);
  return 0;
}

int CBehaviorChallenge::onRspResultPlayerData(LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMNOVAOtherMsgParam*>(pParam);
  if (param == nullptr) return 1;
  LM_LOG(NOVA::LOG_INFO, kGame, "onRspResultPlayerData:m_nResultID:%d", param->m_nResult);
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMChallengeData* data = Challenge();
  if (store != nullptr && data != nullptr) {
    const auto record = RecordOf<NovaMatch::PlayerResultRecord>(*param);
    const int count = EntryCount(*record);
    for (int8_t v = 0; v < kSeatCount; ++v) {
      // The entries name a player by the player id plus kPlayerIdBase, so the base is added before
      // the comparison and taken off again for the log.
      const int32_t id = store->GetPlayerDataByViewChair(v)->m_iPlayerID + kPlayerIdBase;
      for (int i = 0; i < count; ++i) {
        const NovaMatch::PlayerResultEntry& e = record->astEntry[i];
        LM_LOG(NOVA::LOG_INFO, kGame, "onRspResultPlayerData:m_iPlayerID:%d  uUin:%u", id - kPlayerIdBase, e.dwUin);
        if (static_cast<int32_t>(e.dwUin) != id) continue;
        // The entry is copied as raw bytes into the seat's row of integers, as many as the row
        // holds, so the two layouts must stay in step. onRspMatchFinalBegin later reads column 1
        // of the own seat's row as the earlier score.
        std::memcpy(data->m_matchIntro.aaiSeatEntry[v], &e, sizeof data->m_matchIntro.aaiSeatEntry[v]);
        LM_LOG(NOVA::LOG_INFO, kGame, "onRspResultPlayerData:index:%d  score:%d", i, e.iMatchScore);
        break;
      }
    }
  }
  // Sent even when no seat matched or there was no store, with the result the event brought.
  SendToUi(*this, kTypeOtherMsg, kEvPlayerData, param->m_nResult);
  return 1;
}

int CBehaviorChallenge::onRspMatchFinalBegin(LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMNOVAOtherMsgParam*>(pParam);
  if (param == nullptr) return 0;
  LM_LOG(NOVA::LOG_INFO, kGame, "onRspMatchFinalBegin:m_nResultID:%d", param->m_nResult);
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMChallengeData* data = Challenge();
  if (store == nullptr || data == nullptr) return 0;
  const auto record = RecordOf<NovaMatch::PlayerResultRecord>(*param);
  const int32_t id = store->GetPlayerDataByViewChair(0)->m_iPlayerID + kPlayerIdBase;
  const int count = EntryCount(*record);
  for (int i = 0; i < count; ++i) {
    const NovaMatch::PlayerResultEntry& e = record->astEntry[i];
    if (static_cast<int32_t>(e.dwUin) != id) continue;
    // The earlier score is whatever onRspResultPlayerData last stored for view chair 0, so that
    // ranking has to come before the final round. The new entry goes to m_iFinalScore alone and
    // the seat's row stays as it was.
    data->m_iPreMatchScore = data->m_matchIntro.aaiSeatEntry[0][1];
    data->m_iFinalScore = e.iMatchScore;
    LM_LOG(NOVA::LOG_INFO, kGame, "m_iPreMatchScore:%d", data->m_iPreMatchScore);
    LM_LOG(NOVA::LOG_INFO, kGame, "m_iFinalScore:%d", data->m_iFinalScore);
    break;
  }
  return 0;
}

void CBehaviorChallenge::onMatchPersonalRecordRsp(int result,
                                                  LogicSvc_ChallengeHistoryInfo::CRspChallengeHistoryInfo* answer) {
  LM_LOG(NOVA::LOG_INFO, kGame, " onMatchPersonalRecordRsp:m_nResultID:%d", result);
  // The result passed in is reported only when there is no answer; otherwise the answer's own
  // result replaces it.
  int eventResult = result;
  if (answer != nullptr) {
    LM_LOG(NOVA::LOG_INFO, kGame, " onMatchPersonalRecordRsp:m_nResultID:%d", answer->nResult);
    eventResult = answer->nResult;
    LMDataManager* store = LMDataManager::GetInstancePtr();
    LMChallengeData* data = Challenge();
    if (answer->nResult == 0 && store != nullptr && data != nullptr) {
      for (int8_t v = 0; v < kSeatCount; ++v) {
        // The answer is matched to a seat by uin, so one for a player no longer at the table is
        // not stored.
        if (store->GetPlayerDataByViewChair(v)->m_uUin != answer->dwUin) continue;
        int32_t* entry = data->m_matchIntro.aaiPersonalRecord[v];
        // Values the answer does not carry read 0.
        const int count = std::max(0, std::min<int>(answer->nInfoCount, std::size(answer->Info)));
        for (int i = 0; i < kPersonalValues; ++i) {
          const int at = kPersonalValueAt[i];
          // With five values in the answer, positions 2, 4 and 3 are taken and positions 6 and 7
          // read 0, so the record becomes 0, Info[2], Info[4], 0, Info[3].
          entry[i] = at < count ? answer->Info[at] : 0;
        }
        // The uin takes the slot after the five values, which shows whose record the row holds.
        entry[kPersonalValues] = static_cast<int32_t>(answer->dwUin);
        break;
      }
    }
  }
  // The UI hears of every outcome, also a failed request or an answer that fits no seat.
  SendToUi(*this, kTypeOtherMsg, kEvPersonalRecord, eventResult);
}

}  // namespace NLogic
