// Ranked play: the fight service's requests and replies, the enrolment's way into a ranked
// table, the table's points and hearts, and the relive over the web.
#include "GameLogic/Logic/BehaviorCompetitive.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "GameLogic/Logic/BehaviorRankList.h"
#include "GameLogic/Logic/FightReplies.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/FightSvr/FightSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// Returned when a request could not be filled in from the session account and the arguments;
// nothing has been sent in that case.
constexpr int kFightSendRefused = -1;
// Offsets in the heart record the game service builds: player id, table id, seat id, hearts.
constexpr size_t kHeartSeatOffset = 6;
constexpr size_t kHeartCountOffset = 8;
// The whole record must have arrived before it is used, although the two values read from it, the
// 16-bit seat at bytes 6 and 7 and the 16-bit hearts at bytes 8 and 9, end earlier.
constexpr size_t kHeartRecordBytes = 12;
constexpr int kRoundEndStart = 4;  // the round data's last end-of-round click: start

LMDataManager* RankedStore() { return LMDataManager::GetInstancePtr(); }
LMCompetitiveData* Ranked() { return RankedStore()->getCompetitiveData(); }

void RankedDispatch(int id, LMFramework::LMEventParam* param) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->DispatchEvent(id, param);
}

void RankedPost(int id) {
  LMFramework::LMEventParamBase param;
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->PostEvent(id, &param);
}

// Guards the stored data against a reply that names another user number than the session's.
// Without a game service there is nothing to compare with, and the answer is false.
bool UinMatches(uint32_t uin) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  return facade != nullptr && facade->getUserNumber() == uin;
}

// The reply's body decoded as far as it goes; null without a body.
template <class Rsp>
std::unique_ptr<Rsp> DecodeFightReply(const NOVA::CUnknowMsgPara* pMsg) {
  // Null stands for "no body at all". A body that decodes only in part still yields a record, so
  // callers check for null first and then go by the record's own iResult.
  if (pMsg == nullptr || pMsg->GetData() == nullptr || pMsg->GetLength() <= 0) return nullptr;
  auto rsp = std::make_unique<Rsp>();
  (void)rsp->Unpack(pMsg->GetData(), pMsg->GetLength());
  return rsp;
}

template <class Req>
int SendFightRequest(uint16_t msgId, Req& req) {
  // The four fight requests share this way out, so a change of service or timeout here affects
  // them all. The result is kNoService or whatever SendMsgPara returns.
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return NovaGameService::kNoService;
  return facade->SendMsgPara(msgId, 0, 0, CBehaviorCompetitive::kFightService, &req,
                             CBehaviorCompetitive::kFightTimeoutMs, nullptr);
}

// Overwrites values that the table messages and the relive change locally in between, such as the
// hearts, the current score and the finished games. The server's reply therefore has the last word
// over local counting.
void CopyFightInfo(const FightSvr::TFightInfo& in, FightInfo_Competitive& out) {
  out.bInStyle = in.chInFight != 0;
  out.iStartTime = in.iStartTime;
  out.iSceneID = in.iSceneID;
  out.iCurHeart = in.iCurHeart;
  out.iReliveCount = in.iReliveCount;
  out.iMaxReliveCount = in.iMaxReliveCount;
  out.iFinishGameCount = in.iFinishGameCount;
  out.iCurScore = in.iCurScore;
  out.iMaxWeekScore = in.iMaxWeekScore;
  out.iCurContinueWin = in.iCurContinueWin;
  out.iMaxContinueWin = in.iMaxContinueWin;
  out.iSprintCount = in.iSprintCount;
  out.iAntiSprintCount = in.iAntiSprintCount;
  out.iWinBeanCount = in.iWinBeanCount;
  out.iMaxMultiple = in.iMaxMultiple;
  out.iRankState = in.iRankState;
  out.iRescueCount = in.iRescueCount;
  out.iMaxRescueCount = in.iMaxRescueCount;
  out.iMaxHeartCout = in.iMaxHeartCout;
  out.nPlayerLvl = in.nPlayerLvl;
  out.iPlayerLvlPlus = in.iPlayerLvlPlus;
  out.iAvatarID = in.iAvatarID;
  out.nAvatarLvl = in.nAvatarLvl;
  out.iAvatarLvlPlus = in.iAvatarLvlPlus;
  out.iPetID = in.iPetID;
  out.nPetLvl = in.nPetLvl;
  out.iPetLvlPlus = in.iPetLvlPlus;
  out.iHistoryMaxFightScore = in.iHistoryMaxFightScore;
  out.iHistoryMaxFightScorePlus = in.iHistoryMaxFightScorePlus;
  out.nHistoryMaxContinueWinCnt = in.nHistoryMaxContinueWinCnt;
  out.nHistoryMaxContinueWinCntPlus = in.nHistoryMaxContinueWinCntPlus;
  out.iMaxLastWeekFightScore = in.iMaxLastWeekFightScore;
  out.iGoldPrizeNum = in.iGoldPrizeNum;
  out.iSilverPrizeNum = in.iSilverPrizeNum;
  out.iCopperPrizeNum = in.iCopperPrizeNum;
  out.iFightScoreBeforeLvlPlus = in.iFightScoreBeforeLvlPlus;
  out.iTotalReliveCnt = in.iTotalReliveCnt;
  out.iTotalRescueCnt = in.iTotalRescueCnt;
  out.iRoundEndLeftTime = in.iRoundEndLeftTime;
}

FightDuanInfo_Competitive DuanOf(const FightSvr::TFightDuanInfo& in) {
  // Values are taken as they come, zeros included. Only OnResponseQueryCompetitiveData replaces
  // zeros in the two "2AddStar" fields from the tier table.
  FightDuanInfo_Competitive out;
  out.iFightSeasonID = in.iFightSeasonID;
  out.iFightDuanID = in.iFightDuanID;
  out.iFightStar = in.iFightStar;
  out.iFightPoint = in.iFightPoint;
  out.iBestFightDuanID = in.iBestFightDuanID;
  out.iFightPoint2AddStar = in.iFightPoint2AddStar;
  out.iFightScore2AddStar = in.iFightScore2AddStar;
  return out;
}

// The self player's standing takes the tier's season, tier, star and point.
void SetSelfDuan(const FightDuanInfo_Competitive& duan) {
  LMPlayerData* self = RankedStore()->GetSelfPlayer();
  self->m_iFightSeasonID = duan.iFightSeasonID;
  self->m_iFightDuanID = duan.iFightDuanID;
  // The star is kept in the player's "extra" field, which is why the detail reply compares
  // GetFightDuanExtra with iFightStar to see whether the standing changed.
  self->m_iFightDuanExtra = duan.iFightStar;
  self->m_iFightPoint = duan.iFightPoint;
}

// The current server time plus the seconds.
int64_t serverTimeAfter(int32_t seconds) {
  // Turns a remaining time into a fixed end time: server time 1000 with 90 seconds left gives
  // 1090. The widening comes before the addition, so the sum is done in 64 bits and cannot
  // overflow a 32-bit time.
  return static_cast<int64_t>(LMServersTime::getInstance()->calcCurServersTime()) + seconds;
}

}  // namespace

// Called after the player's tier or star may have changed. The rank lists are cleared before the
// refresh event is posted, so that whoever handles it does not find the old lists.
void onFightDuanChanged() {
  RankedPost(LM_EV_UI_PLAYER_INFO_RSP);
  CBehaviorRankList::ClearLists();
  RankedPost(LM_EV_UI_REFRESH_RANK_LIST);
}

// The three flags track one enrolment attempt. Entering the room needs both the lobby's readiness
// and a successful answer, which can come in either order; whichever comes second triggers the
// entry. Clearing all three ends the attempt.
void CBehaviorCompetitive::clearFlags() {
  m_bReadyToEnter = false;
  m_bEnrollAnswered = false;
  m_bEnrollRefused = false;
}

void CBehaviorCompetitive::registerEvents() {
  subscribeEvent(LM_EV_UTE_REQ_FETCH_FIGHT_DETAIL, this, &CBehaviorCompetitive::onFetchFightDetailEvent);
  subscribeEvent(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, this, &CBehaviorCompetitive::onEnterRoomNotify);
  subscribeEvent(kMsgSyncPoint, this, &CBehaviorCompetitive::onRspSyncCompetitionPoint);
  subscribeEvent(kMsgGameStart, this, &CBehaviorCompetitive::onNotifyGameStart);
  subscribeEvent(kMsgPointUp, this, &CBehaviorCompetitive::onPointChangeRsp);
  subscribeEvent(kMsgHeartCount, this, &CBehaviorCompetitive::onChangeHeartCount);
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // Each of these ids has its case in OnRecvMsg. A new fight message needs an entry in both
  // places: here so that it is delivered to this unit, there so that it reaches a handler.
  for (int id : {kMsgFetchFightDuanRecord, kMsgEnrollFight, kMsgFetchFightDetail, kMsgEndFight}) {
    registry->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
  // The relive is answered over the web, not by the fight service, so it comes back through
  // OnCgiRsp instead of OnRecvMsg.
  registry->registerCgiHandler(kReliveCgiId, this);
}

void CBehaviorCompetitive::onEnter() {
  LMFramework::CBehavior::onEnter();
  clearFlags();
  LMCompetitiveData* ranked = Ranked();
  // enterFightRoom leaves this mark in the competitive data just before the table is entered. It
  // is kept there and not in a member flag because clearFlags has just run and would have wiped a
  // member flag.
  if (!ranked->m_bCompetitiveAutoSit) return;
  // The mark is used up before the sit-down request, so it serves one entry only; entering another
  // table later does not seat the player by itself.
  ranked->m_bCompetitiveAutoSit = false;
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RequestSitDown();
}

void CBehaviorCompetitive::onExit() {
  LMFramework::CBehavior::onExit();
  // An attempt that is still half done ends here, so an answer or a readiness from before the exit
  // cannot combine with one that comes after it.
  clearFlags();
}

// The transport result is passed on unchecked, because the handlers treat a failure differently:
// the detail query drops it silently, while the other three report it to the UI.
void CBehaviorCompetitive::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr) return;
  switch (pMsgHead->shMsgID) {
    case kMsgFetchFightDetail: OnResponseQueryCompetitiveData(nResult, pMsg); break;
    case kMsgEnrollFight: OnResponseEnrollFight(nResult, pMsg); break;
    case kMsgEndFight: OnResponseEndFight(nResult, pMsg); break;
    case kMsgFetchFightDuanRecord: OnResponseFetchFightDuanRecord(nResult, pMsg); break;
    default: break;
  }
}

void CBehaviorCompetitive::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) {
  (void)bSuccess;
  // Only the response code and the text count here; ParseReliveReply derives the outcome from
  // those two.
  if (nCgiId == kReliveCgiId) OnReliveRsp(nResponseCode, strResponse);
}

int CBehaviorCompetitive::onReqFetchFightDetail() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return NovaGameService::kNoService;
  auto req = std::make_unique<FightSvr::CReqFetchFightDetail>();
  // The request carries the session's account; if it cannot be filled from that, nothing is sent
  // and the caller gets kFightSendRefused. Otherwise the return value is the send's own result,
  // and the data itself arrives later in OnResponseQueryCompetitiveData.
  if (!FillFightDetailRequest(*req, SessionServiceAccount(*facade))) return kFightSendRefused;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorCompetitive::onReqFetchFightDetail");
  return SendFightRequest(kMsgFetchFightDetail, *req);
}

void CBehaviorCompetitive::onReqEnrollFight(uint32_t unSceneId, int nEnrollType) {
  // An earlier attempt's answer or refusal must not count for this one. m_bReadyToEnter is left as
  // it is, so a readiness the lobby gave before the request still lets the answer open the room.
  m_bEnrollAnswered = false;
  m_bEnrollRefused = false;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  FightSvr::CReqEnrollFight req;
  if (!FillEnrollFightRequest(req, SessionServiceAccount(*facade), static_cast<int32_t>(unSceneId), nEnrollType))
    return;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorCompetitive::onReqEnrollFight");
  SendFightRequest(kMsgEnrollFight, req);
}

// The interface's form of sendEndFight, for callers that have no use for the send result.
void CBehaviorCompetitive::onReqEndFight(int32_t bForceEnd, int32_t nEndReason) { sendEndFight(bForceEnd, nEndReason); }

int CBehaviorCompetitive::sendEndFight(int32_t bForceEnd, int32_t nEndReason) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return NovaGameService::kNoService;
  FightSvr::CReqEndFight req;
  // The scene is the one the player is in now according to the in-game data, not
  // m_iEnrolledSceneId, which holds the last successful enrolment's scene.
  const int32_t sceneId = RankedStore()->getInGameUserData()->getSceneID();
  if (!FillEndFightRequest(req, SessionServiceAccount(*facade), sceneId, bForceEnd != 0, nEndReason)) {
    return kFightSendRefused;
  }
  LM_LOG(NOVA::LOG_EVENT, kGame, "%s bForceEnd = %d, nEndReason = %d", "NLogic::CBehaviorCompetitive::onReqEndFight",
         bForceEnd, nEndReason);
  return SendFightRequest(kMsgEndFight, req);
}

int CBehaviorCompetitive::onReqFetchFightDuanRecord() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return NovaGameService::kNoService;
  FightSvr::CReqFetchFightDuanRecord req;
  if (!FillFightDuanRecordRequest(req, SessionServiceAccount(*facade))) return kFightSendRefused;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorCompetitive::onReqFetchFightDuanRecord");
  return SendFightRequest(kMsgFetchFightDuanRecord, req);
}

// Asks for a relive over the web. Nothing is changed locally here; hearts, scores and diamonds
// wait for the reply in OnReliveRsp.
void CBehaviorCompetitive::reqRelive(int32_t nReliveTimes, uint32_t unFirstRelive) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  const std::string text = "ReliveTimes=" + std::to_string(nReliveTimes) + "&paytoken=" + facade->getPayToken() +
                           "&pf=" + facade->getPf() +
                           "&pfkey=pfkey&Flag=1&IsFirstRelive=" + std::to_string(unFirstRelive);
  // The text contains the pay token, so it goes through the masking function before it is logged.
  // Keep that if the log line changes.
  LM_LOG(NOVA::LOG_INFO, kGame, "[reqRelive]: %s", NOVA::MaskSecretValues(text).c_str());
  // The monitor starts before the request goes out, so the span includes the whole round trip.
  // OnReliveRsp reports under the same type and id, and the two places must keep using the same
  // pair.
  facade->StartMonitor(kReliveMonitorType, kReliveMonitorId, std::string());
  facade->SendCgiRequest(kReliveCgiId, facade->getCgiBaseUrl() + kRelivePath, text, kCgiRequestType, kCgiTimeoutSec, 0);
}

// The lobby's half of the entry. False means the enrolment was already refused; true means the
// room is being entered now or will be once the answer comes.
bool CBehaviorCompetitive::setReadyToEnter() {
  // The refusal has to be tested before the answer, because a failed reply sets m_bEnrollAnswered
  // as well as m_bEnrollRefused. With the order reversed, a refused enrolment would go on to enter
  // a room.
  if (m_bEnrollRefused) {
    // The enrolment has already failed: there is no room to wait for.
    clearFlags();
    return false;
  }
  m_bReadyToEnter = true;
  // No answer yet: the readiness stays set, and OnResponseEnrollFight calls enterFightRoom when
  // the reply arrives. If the answer came first, its own call found no readiness and did nothing,
  // so the entry happens below.
  if (!m_bEnrollAnswered) return true;
  m_bEnrollAnswered = false;
  enterFightRoom();
  return true;
}

void CBehaviorCompetitive::refuseEnrolment() {
  // A failed enrolment ends the attempt: the lobby's readiness, given or still to come, enters
  // nothing (the enrolled scene is an earlier enrolment's, or none).
  m_bEnrollRefused = true;
  m_bReadyToEnter = false;
}

void CBehaviorCompetitive::enterFightRoom() {
  // Both sides may call this without checking; it does nothing until the lobby is ready. The
  // caller has to make sure the enrolment succeeded, as that is not tested here.
  if (!m_bReadyToEnter) return;
  // Clearing the flags before the entry uses the attempt up, so a repeated answer finds no
  // readiness and cannot enter the room a second time.
  clearFlags();
  Ranked()->m_bCompetitiveAutoSit = true;
  // The scene is stored before EnterGame, so code that reads it during the entry, as sendEndFight
  // does for its request, finds the new scene and not the previous one.
  RankedStore()->getInGameUserData()->setSceneID(m_iEnrolledSceneId);
  CBehaviorOuterRoom* outerRoom = nullptr;
  if (getBehavior(&outerRoom)) outerRoom->EnterGame(static_cast<uint32_t>(m_iEnrolledSceneId), kLifeStyleCompetitive);
}

void CBehaviorCompetitive::OnResponseQueryCompetitiveData(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  // A transport failure or a reply without a body ends here without an event. Any decoded reply
  // goes on to the event at the end, even one whose own result is a failure.
  if (nResult != 0) return;
  const auto rsp = DecodeFightReply<FightSvr::CRspFetchFightDetail>(pMsg);
  if (rsp == nullptr) return;
  const FightSvr::TFightInfo& fight = rsp->stFightInfo;
  LM_LOG(NOVA::LOG_INFO, kGame,
         "[Response]OnResponseQueryCompetitiveData iResult=%d,dwUin=%u,chInFight=%u, iSceneID=%d, iCurHeart=%d, "
         "iCurScore=%d,iMaxHistoryScore=%d,iMaxWeekScore=%d",
         rsp->iResult, rsp->dwUin, static_cast<unsigned>(static_cast<uint8_t>(fight.chInFight)), fight.iSceneID,
         fight.iCurHeart, fight.iCurScore, fight.iHistoryMaxFightScore, fight.iMaxWeekScore);
  LMCompetitiveData* ranked = Ranked();
  // The stored data changes only for a successful reply that belongs to this account. Otherwise
  // the event below reports the bInStyle that was already stored.
  if (rsp->iResult == 0 && UinMatches(rsp->dwUin)) {
    CopyFightInfo(fight, ranked->m_stFightInfor);
    ranked->m_nTotalGameCnt = rsp->iTotalGameCnt;
    ranked->m_n64RoundEndTime = serverTimeAfter(fight.iRoundEndLeftTime);
    FightDuanInfo_Competitive duan = DuanOf(rsp->stFightDuanInfo);
    // Only a tier above 0 is looked up in the table. Each blank is filled on its own: a reply with
    // point 0 and score 50 takes the point from iExtra3 and keeps the 50.
    if (duan.iFightDuanID > 0) {
      // Blanks of the reply are the tier table's: the star's score and its point.
      const FightDuanEntry& entry = ranked->findFightDuanEntry(duan.iFightDuanID, duan.iFightStar);
      if (duan.iFightPoint2AddStar == 0) duan.iFightPoint2AddStar = entry.iExtra3;
      if (duan.iFightScore2AddStar == 0) duan.iFightScore2AddStar = entry.iExtra2;
    }
    ranked->setCurFightDuan(duan);
    const LMPlayerData* self = RankedStore()->GetSelfPlayer();
    // The comparison has to come before SetSelfDuan, which overwrites the old standing; afterwards
    // both sides would be equal and no change would be seen. Only tier and star count, so a change
    // of points alone refreshes nothing.
    const bool changed = self->GetFightDuanID() != duan.iFightDuanID || self->GetFightDuanExtra() != duan.iFightStar;
    SetSelfDuan(duan);
    if (changed) onFightDuanChanged();
    ranked->m_bNewFightSeason = rsp->chIsNewFightSeason != 0;
    // The last season's standing and rewards are read only for the value 1, although the flag
    // above accepts anything but 0. For other values the previously stored ones stay.
    if (rsp->chIsNewFightSeason == 1) {
      ranked->m_stLastFightDuanInfo = DuanOf(rsp->stLastFightDuanInfo);
      // The length comes from the reply, so it is held between 0 and the size of the buffer. The
      // string is built from that length and needs no terminator in the buffer.
      const size_t length = static_cast<size_t>(
          std::clamp<int>(rsp->nFightSeasonRewardStrLen, 0, static_cast<int>(sizeof rsp->szFightSeasonRewardStr)));
      ranked->m_vecFightSeasonReward = ParseSeasonRewardEntries(std::string(rsp->szFightSeasonRewardStr, length));
      IPlayerInfoEvents* playerInfo = nullptr;
      // The reward query is made only when at least one reward entry was parsed and the
      // player-information unit is there to make it.
      if (!ranked->m_vecFightSeasonReward.empty() && getBehavior(&playerInfo)) {
        playerInfo->QueryInfoBitFlag(kSeasonRewardQuery);
      }
    }
  }
  LMFramework::LMEventParamBase param;
  param.bParam1 = ranked->m_stFightInfor.bInStyle;
  LM_LOG(NOVA::LOG_INFO, kGame, "m_stFightInfor.bInStyle = %d", param.bParam1 ? 1 : 0);
  RankedDispatch(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL, &param);
}

void CBehaviorCompetitive::OnResponseEnrollFight(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  // Set for every outcome, failures included. That is harmless for a failed attempt because
  // refuseEnrolment also runs, and setReadyToEnter looks at the refusal first.
  m_bEnrollAnswered = true;
  LMFramework::LMEventParamBase param;
  const auto rsp = nResult == 0 ? DecodeFightReply<FightSvr::CRspEnrollFight>(pMsg) : nullptr;
  if (rsp == nullptr) {
    // The attempt is closed before the event goes out, so a listener that calls setReadyToEnter in
    // response already gets false.
    refuseEnrolment();
    param.nResult = nResult;
    RankedDispatch(LM_EV_LGE_RSP_UI_ENROLL_FIGHT, &param);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame,
         "[Response]OnResponseEnrollFight iResult=%d,iSceneID=%d, iCurHeart=%d, iCurPower=%d,iMaxHistoryCore=%d,"
         "iMaxWeekScore=%d",
         rsp->iResult, rsp->iSceneID, rsp->iCurHeart, rsp->iCurPower, rsp->stFightInfo.iHistoryMaxFightScore,
         rsp->stFightInfo.iMaxWeekScore);
  LMCompetitiveData* ranked = Ranked();
  param.nResult = rsp->iResult;
  // Fight data and power are stored only when the reply names this account's user number; the
  // steps that concern the scene go by the reply's result alone.
  if (rsp->iResult == 0 && UinMatches(rsp->dwUin)) {
    CopyFightInfo(rsp->stFightInfo, ranked->m_stFightInfor);
    ranked->m_n64RoundEndTime = serverTimeAfter(rsp->stFightInfo.iRoundEndLeftTime);
    ranked->m_nPower = rsp->iCurPower;
  }
  if (rsp->iResult == 0) {
    // enterFightRoom reads this member for both the stored scene and the entry, so it has to be
    // set before the call below.
    m_iEnrolledSceneId = rsp->iSceneID;
    RankedStore()->getRoundData()->m_nLastRoundEndClicked = kRoundEndStart;
    param.nParam1 = rsp->iEnrollType;
    param.n64Param1 = rsp->iDeltaPower;
    // This type does not enter by itself: the UI gets the last round's hearts and the scene, and
    // the auto-sit mark is taken back. m_bEnrollAnswered stays set, so a later setReadyToEnter
    // still enters the enrolled scene.
    if (rsp->iEnrollType == kEnrollTypeAsk) {
      param.nParam2 = rsp->iLastRoundLeftHeart;
      param.nParam3 = rsp->iSceneID;
      ranked->m_bCompetitiveAutoSit = false;
    } else {
      // Enters at once if the lobby has already reported ready. If not, the call does nothing and
      // the answered flag remains for setReadyToEnter to find.
      enterFightRoom();
    }
  } else {
    refuseEnrolment();
  }
  // Goes out last, after the data is stored and any entry has been started, so listeners can read
  // the new state from the competitive data.
  RankedDispatch(LM_EV_LGE_RSP_UI_ENROLL_FIGHT, &param);
}

void CBehaviorCompetitive::OnResponseEndFight(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  LMFramework::LMEventParamBase param;
  const auto rsp = nResult == 0 ? DecodeFightReply<FightSvr::CRspEndFight>(pMsg) : nullptr;
  // With a failed transport no reply is decoded. The UI still gets the event with the transport's
  // code, and the stored standing and lists are left untouched.
  if (rsp == nullptr) {
    param.nResult = nResult;
    RankedDispatch(LM_EV_LGE_RSP_UI_END_FIGHT, &param);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "[Response]OnResponseEndFight iResult=%d,iSceneID=%d, iCurHeart=%d, iCurScore=%d",
         rsp->iResult, rsp->stFightInfo.iSceneID, rsp->stFightInfo.iCurHeart, rsp->stFightInfo.iCurScore);
  if (rsp->iResult == 0 && UinMatches(rsp->dwUin)) {
    const FightSvr::TFightDuanInfo& before = rsp->stBeforeEndFightDuanInfo;
    const FightSvr::TFightDuanInfo& after = rsp->stAfterEndFightDuanInfo;
    LM_LOG(NOVA::LOG_EVENT, kGame,
           "%s beforeFightDuanID = %d, beforeStar = %d, afterFightDuanID = %d,afterStar = %d, newSeason = %d",
           "NLogic::CBehaviorCompetitive::OnResponseEndFight", before.iFightDuanID, before.iFightStar,
           after.iFightDuanID, after.iFightStar, rsp->chIsNeedChangeSeason);
    LMCompetitiveData* ranked = Ranked();
    CopyFightInfo(rsp->stFightInfo, ranked->m_stFightInfor);
    ranked->setCurFightDuan(DuanOf(after));
    // Reads the standing back from the competitive data, so it has to follow setCurFightDuan;
    // called earlier, it would give the player the standing from before the fight ended.
    SetSelfDuan(ranked->m_stFightDuanInfo);
    ranked->m_n64RoundEndTime = serverTimeAfter(rsp->stFightInfo.iRoundEndLeftTime);
    ranked->m_stBeforeEndFightDuanInfo = DuanOf(before);
    // A count beyond the record's 16 entries keeps the 16.
    constexpr int kRoom = static_cast<int>(sizeof rsp->astFightStarChangeInfo / sizeof rsp->astFightStarChangeInfo[0]);
    // The reply's count is not used as it stands: 20 becomes 16 and -1 becomes 0, so the loop
    // stays inside the array.
    const int changes = std::clamp<int>(rsp->nFightStarChangeInfoNum, 0, kRoom);
    // The list describes one ended fight. Without the clear, the changes of the previous one would
    // stay in front of the new ones.
    ranked->m_vecFightStarChange.clear();
    for (int i = 0; i < changes; ++i) {
      const FightSvr::TFightStarChangeInfo& change = rsp->astFightStarChangeInfo[i];
      ranked->m_vecFightStarChange.push_back(
          {change.chFightStarChangeReason, change.iFightDuanIDAfterStarChange, change.iFightStarAfterStarChange});
    }
    // The reply's power is taken only when power was refunded; otherwise the stored value stands.
    if (rsp->iRefundPowerNum > 0) ranked->m_nPower = rsp->iCurPowerNum;
    ranked->m_bNewFightSeason = rsp->chIsNeedChangeSeason == 1;
    param.nParam1 = rsp->iFightPointChg;
  }
  param.nResult = rsp->iResult;
  RankedDispatch(LM_EV_LGE_RSP_UI_END_FIGHT, &param);
  // Runs after the result event and without comparing the old and new standing, unlike the detail
  // reply, so every decoded answer clears the rank lists and asks for a refresh.
  onFightDuanChanged();
}

void CBehaviorCompetitive::OnResponseFetchFightDuanRecord(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  LMFramework::LMEventParamBase param;
  const auto rsp = nResult == 0 ? DecodeFightReply<FightSvr::CRspFetchFightDuanRecord>(pMsg) : nullptr;
  if (rsp == nullptr) {
    param.nResult = nResult;
    RankedDispatch(LM_EV_LGE_RSP_UI_FIGHT_RECORD, &param);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "[Response]OnResponseFetchFightDuanRecord iResult=%d,chFightInfoRecordNum=%d",
         rsp->iResult, rsp->chFightInfoRecordNum);
  param.nResult = rsp->iResult;
  // A refused query leaves the stored history as it was; the UI learns of it from nResult.
  if (rsp->iResult == 0) {
    FightDuanRecord& history = Ranked()->m_stFightDuanRecord;
    // The count is limited to the rows the history can hold, which also bounds the loop below.
    const int count = std::clamp<int>(rsp->chFightInfoRecordNum, 0, FightDuanRecord::kMaxRecords);
    // The whole history is reset before it is filled, so rows from a longer earlier reply cannot
    // remain behind a shorter new one.
    history = FightDuanRecord();
    history.iResult = rsp->iResult;
    history.chCount = static_cast<int8_t>(count);
    for (int i = 0; i < count; ++i) {
      const FightSvr::TFightInfoRecord& r = rsp->astFightInfoRecord[i];
      // The order of these six values is the column layout of aiRecords: season at 0, end time at
      // 1, score at 2, wins at 3, point at 4 and star at 5. Readers go by index, so a new order
      // here must be followed there.
      const int32_t values[6] = {r.iFightSeasonID, r.iFightEndTime, r.iFightScore,
                                 r.iWinGameCnt,    r.iFightPoint,   r.iFightStar};
      std::copy(std::begin(values), std::end(values), history.aiRecords[i]);
    }
  }
  RankedDispatch(LM_EV_LGE_RSP_UI_FIGHT_RECORD, &param);
}

void CBehaviorCompetitive::OnReliveRsp(int nResult, const std::string& strText) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[OnReliveRsp]: HttpBin=%s", NOVA::MaskSecretValues(strText).c_str());
  const ReliveReply reply = ParseReliveReply(nResult, strText);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[OnReliveRsp]: parse! m_nRet=%d", reply.code);
  // The balance is replaced only if the reply really carried one; a successful reply without the
  // field must not overwrite the player's diamonds with a default.
  if (reply.code == 0 && reply.hasLeftDiamond) {
    RankedStore()->GetSelfPlayer()->m_n64Diamond = reply.leftDiamond;
    RankedDispatch(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, nullptr);
  }
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    const std::string report = "left_diamond=" + std::to_string(reply.leftDiamond) +
                               "&cur_heart_count=" + std::to_string(reply.curHeart) + "&relive_count" +
                               std::to_string(reply.reliveCount);
    // The outcome is reported for every reply, failed ones included, which completes the
    // monitoring that reqRelive started.
    facade->ReportMonitor(kReliveMonitorType, kReliveMonitorId, reply.code, "", report.c_str());
  }
  // The stored hearts, scores and counts are brought up to date before the event goes out, so a
  // listener that reads the competitive data sees the result of the relive.
  applyRelive(reply);
  LMFramework::LMEventParamBase param;
  param.nResult = reply.code;
  param.nParam1 = reply.plusHeart;
  param.nParam2 = reply.plusFightScore;
  param.nParam3 = reply.costDiamond;
  RankedDispatch(LM_EV_LGE_RSP_UI_RELIVE_VIA_DIAMOND, &param);
}

void CBehaviorCompetitive::applyRelive(const ReliveReply& reply) {
  LMCompetitiveData* ranked = Ranked();
  FightInfo_Competitive& fight = ranked->m_stFightInfor;
  // Success takes over the full set of values. Two further codes each correct the one value they
  // concern, the total relive count or the hearts, so the local copy catches up with the server
  // although the relive failed. Other codes change nothing.
  switch (reply.code) {
    case 0:
      ranked->m_nGameingScore = reply.plusFightScore;
      fight.iCurScore = reply.curFightScore;
      fight.iCurHeart = reply.curHeart;
      fight.iReliveCount = reply.reliveCount;
      fight.iMaxReliveCount = reply.maxReliveCount;
      fight.iTotalReliveCnt = reply.totalReliveCount;
      break;
    case kReliveTotalCountChanged: fight.iTotalReliveCnt = reply.totalReliveCount; break;
    case kReliveHeartsChanged: fight.iCurHeart = reply.curHeart; break;
    default: break;
  }
}

int CBehaviorCompetitive::onFetchFightDetailEvent(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  // The send result is dropped: the event always returns 0, and the UI hears of the outcome
  // through the reply's own event.
  onReqFetchFightDetail();
  return 0;
}

int CBehaviorCompetitive::onEnterRoomNotify(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* entered = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  if (entered == nullptr || entered->nResult != 0) return 0;
  // After a successful room entry the detail is fetched unless nParam1 is 0, 1 or 2: both -1 and 3
  // lead to a request.
  if (entered->nParam1 < 0 || entered->nParam1 > 2) onReqFetchFightDetail();
  return 0;
}

int CBehaviorCompetitive::onRspSyncCompetitionPoint(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "CBehaviorCompetitive::onRspSyncCompetitionPoint");
  auto sync = std::make_unique<GameSvr::TableMsgSyncChallengePoint>();
  if (!ReadMsgBody(pParam, sync.get())) return 0;
  LMCompetitiveData* ranked = Ranked();
  ranked->m_nGameingScore = sync->iPoint;
  // The sync states the whole position, so the score is set rather than added, and the map is
  // emptied to be rebuilt from this message's entries alone.
  ranked->m_mapGameingCardPoint.clear();
  LM_LOG(NOVA::LOG_DEBUG, kGame, "###pCmd->iPoint:%d", sync->iPoint);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "###pCmd->iPointUpCount:%d", sync->iPointUpCount);
  constexpr int kRoom = static_cast<int>(sizeof sync->aiPointUpType / sizeof sync->aiPointUpType[0]);
  // Type and points are read in pairs by the same index. The count is limited to the room in the
  // type array, and a negative one means no pairs.
  const int count = std::clamp<int>(sync->iPointUpCount, 0, kRoom);
  for (int i = 0; i < count; ++i) {
    LM_LOG(NOVA::LOG_DEBUG, kGame, "type:%d, pointUp:%d", sync->aiPointUpType[i], sync->aiPointUp[i]);
    ranked->sumGameingCardPoint(sync->aiPointUpType[i], sync->aiPointUp[i]);
  }
  RankedDispatch(LM_EV_LGE_RSP_SYNC_COMPETITIVE_POINT, nullptr);
  return 0;
}

int CBehaviorCompetitive::onNotifyGameStart(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  auto start = std::make_unique<GameSvr::TableMsgGameStart>();
  if (!ReadMsgBody(pParam, start.get())) return 0;
  LMCompetitiveData* ranked = Ranked();
  ranked->resetSeatSkills();
  // Only a start whose flag is 0 adds to the finished games. The count is a local estimate that
  // holds until the next fight reply overwrites it through CopyFightInfo.
  if (static_cast<int8_t>(start->bFlag) == 0) ranked->m_stFightInfor.iFinishGameCount += 1;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onNotifyGameStart]: finish game count ++");
  // Sent after the skills are reset and the count is raised, so that listeners work with the new
  // game's state; they should use this event if they depend on those values.
  RankedDispatch(LM_EV_GAME_START_AFTER_BEHAVIOR_COMPETITIVE, nullptr);
  return 0;
}

int CBehaviorCompetitive::onPointChangeRsp(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  GameSvr::TableMsgPointUp point;
  if (!ReadMsgBody(pParam, &point)) return 0;
  LM_LOG(NOVA::LOG_DEBUG, kGame,
         "CBehaviorCompetitive::onPointChangeRsp,type=%d,cardPoint=%d,mutil num=%d skillPoint=%d", point.iType,
         point.iCardPoint, point.iMultiNum, point.iSkillPoint);
  LMCompetitiveData* ranked = Ranked();
  // The score is the new total as sent, so it replaces the old one, while the card points go by
  // type into the map that onRspSyncCompetitionPoint rebuilds.
  ranked->m_nGameingScore = point.iGameingScore;
  ranked->m_nPointChange = point.iCardPoint;
  ranked->sumGameingCardPoint(point.iType, point.iCardPoint);
  LMFramework::LMEventParamBase param;
  param.nParam1 = point.iType;
  param.nParam2 = point.iCardPoint;
  // One message takes at most one of three ways. Skill points of the hold type are stored, other
  // skill points are announced with nParam3, and card points alone get the plain event. With skill
  // 0 and card 20 the last applies; with both at 0 none does.
  if (point.iSkillPoint > 0 && point.iType == kSkillPointHoldType) {
    ranked->m_nSkillPointType = kSkillPointHoldType;
    ranked->m_nSkillPoint = point.iSkillPoint;
    NovaGameService* facade = NovaGameService::GetInstancePtr();
    if (facade != nullptr && facade->getMsgChannel() != nullptr) {
      // No point event is dispatched on this path: type and points wait in the competitive data,
      // and they are written before the pause is requested. The reason text names the caller to
      // the channel.
      facade->getMsgChannel()->PauseGameMsgFire("NLogic::CBehaviorCompetitive::onNotifyPointUp");
    }
  } else if (point.iSkillPoint > 0) {
    param.nParam3 = point.iSkillPoint;
    RankedDispatch(LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP_SKILL, &param);
  } else if (point.iCardPoint > 0) {
    RankedDispatch(LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP, &param);
  }
  return 0;
}

int CBehaviorCompetitive::onChangeHeartCount(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* message = dynamic_cast<const LMNOVAOtherMsgParam*>(pParam);
  if (message != nullptr && message->m_nDataLen >= static_cast<int32_t>(kHeartRecordBytes)) {
    int16_t seat = 0;
    int16_t hearts = 0;
    // Copied byte by byte, since the offsets in the raw buffer do not promise the alignment a
    // direct 16-bit read would need.
    std::memcpy(&seat, message->m_szData + kHeartSeatOffset, sizeof seat);
    std::memcpy(&hearts, message->m_szData + kHeartCountOffset, sizeof hearts);
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[onChangeHeartCount]: nSeatID:%d----nHeartCurValue:%d ", seat, hearts);
    // The own seat is view chair 0: a negative seat id names it, else the seat at that chair.
    const LMPlayerData* player = seat < 0 ? RankedStore()->GetSelfPlayer() : SeatAtChair(seat);
    // The chair is checked only for a seat that was looked up; a negative id already gave the self
    // player. Other players' hearts are not stored, and an unknown seat gives null and is ignored.
    const bool own = player != nullptr && (seat < 0 || player->m_cViewChair == 0);
    if (own) {
      Ranked()->m_stFightInfor.iCurHeart = hearts;
      LM_LOG(NOVA::LOG_INFO, kGame, " onChangeHeartCount iCurHeart = %d", hearts);
      // No hearts left ends the fight at once, with force set and reason 0. The reply comes back
      // through OnResponseEndFight like that of any other end request.
      if (hearts == 0) sendEndFight(1, 0);
    }
  }
  // The main UI is told after every such message, not only after a change of the own hearts, and
  // the event carries no values; the hearts have to be read from the competitive data.
  if (getLocalEventSender() != nullptr)
    sendGlobalEvent(kTypeUiEvent, LM_EV_LGE_NOTIFY_COMPETITIVE_HERAT_CHANGE, nullptr, LM_ID_MAIN_UI);
  return 0;
}

}  // namespace NLogic
