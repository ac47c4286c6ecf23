/*
 * Stores the end of a round in the data store and announces it. The base unit copies the result
 * message into seats, hands and round data, sends the saved event and then calls onResultSaved.
 * The challenge unit uses that call to start waiting for the match ranking, from which it works
 * out each seat's point gain. The competitive unit takes two further messages, the points with
 * their items and skills, and the dropped items. Counts from the server are held to the room of
 * their lists, and sums of server numbers wrap instead of overflowing.
 */
#include "GameLogic/Logic/BehaviorResult.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorResultSeams.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// The rooms are the entries or bytes that may be read from each list. Counts go through Clamp with
// them before a list is touched, so a room must not exceed its field.
constexpr int kHandRoom = 20;
constexpr int kTipsRoom = 128;
constexpr int kResultTextRoom = 512;
constexpr int kPointUpRoom = 100;
constexpr int kItemRoom = 8;
constexpr int kDropRoom = 10;
constexpr int kRankingRoom = NovaMatch::kMaxPlayers;
// In this play mode onResultRsp leaves the player's own score as it is.
constexpr int32_t kModeOwnScoreKept = 28;
// Point-up types 30 and 31 are counted under this type.
constexpr int32_t kMergedPointUpType = 6;
constexpr int32_t kItemBonus = 2;
constexpr int32_t kItemContinuousWin = 4;

// Holds a count within 0..room: with room 20, 25 becomes 20 and -3 becomes 0.
int Clamp(int value, int room) { return std::max(0, std::min(value, room)); }

// Server numbers are added as the 32-bit fields they are stored in: wrapping, never undefined.
int32_t Add32(int32_t a, int32_t b) {
  // Unsigned addition wraps by definition, while signed overflow is undefined: 2147483647 + 1
  // comes out as -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Gives -1 when the current scene has no data, which equals no mode tested here.
int32_t CurrentPlayMode() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMOneSceneData* scene =
      store->getOuterGameData()->getSceneDataBySceneID(store->getInGameUserData()->getSceneID());
  return scene == nullptr ? -1 : scene->nPlayMode;
}

// The item list: the bonus items' values summed (as the table UI shows them, in single
// precision), and whether a continuous-win item was used.
void onItemData(const GameSvr::ItemValueList& items) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMCompetitiveData* competitive = store->getCompetitiveData();
  // Both results are reset before the loop, so an empty list clears what the last round left.
  competitive->m_nItemAddition = 0;
  store->getRoundData()->m_bIsUseContinuousWin = false;
  const int count = Clamp(items.iItemCount, kItemRoom);
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorResultCompetitive::onItemData iItemCount:%lu \n",
         static_cast<unsigned long>(count));
  // Single precision has 24 significant bits, so above 16777216 small values can get lost:
  // 16777216 + 1 stays 16777216. The range tests after the loop come before the cast, because
  // converting a float outside the int32 range is undefined.
  float sum = 0.0f;
  LMItemInfoConfig* config = LMItemInfoConfig::getInstance();
  for (int i = 0; i < count; ++i) {
    const GameSvr::ItemValue& entry = items.astItem[i];
    // Only the first value of an item counts.
    const int32_t value = entry.aiValue[0];
    LM_LOG(NOVA::LOG_INFO, kGame, "LMResultSection::onItemData unItemId:%lu aiValue:%d \n",
           static_cast<unsigned long>(entry.unItemId), value);
    const ItemInfo* info = config->find(entry.unItemId);
    // Items the configuration does not know, or knows with id 0, add nothing.
    if (info == nullptr || info->m_nID == 0) continue;
    if (info->m_nType == kItemBonus) sum += static_cast<float>(value);
    if (info->m_nType == kItemContinuousWin) store->getRoundData()->m_bIsUseContinuousWin = true;
  }
  // A sum beyond the field's range is held at its end.
  competitive->m_nItemAddition = sum >= 2147483647.0f    ? INT32_MAX
                                 : sum <= -2147483648.0f ? INT32_MIN
                                                         : static_cast<int32_t>(sum);
}

// Adds up the score additions of the skills used. The count is not clamped but tested inside the
// loop: beyond kMaxSkills it is logged and the sum so far is kept, and a negative count gives 0.
void resetCtrlCompetitive(const GameSvr::SkillInfoList& skills) {
  int32_t sum = 0;
  for (int i = 0; i < skills.iSkillInfoNum; ++i) {
    if (i >= CBehaviorResultCompetitive::kMaxSkills) {
      LM_LOG(NOVA::LOG_EVENT, kGame, "[resetCtrlCompetitive]: skill info num err! num=%d", skills.iSkillInfoNum);
      break;
    }
    const GameSvr::SkillInfo& skill = skills.astSkillInfo[i];
    LM_LOG(NOVA::LOG_INFO, kGame, " iSkillID:%d  iAddScoreProbability:%d", skill.iSkillID, skill.iAddScoreProbability);
    sum = Add32(sum, skill.iAddScoreProbability);
  }
  LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nSkillAddition = sum;
}

}  // namespace

// The derived units call this first and then add their own messages, so they handle the round
// result too.
void CBehaviorResult::registerEvents() { subscribeEvent(kMsgResult, this, &CBehaviorResult::onResultRsp); }

// Runs once per round, as offsets are added to the scores. Seats, round data and hands are
// complete before the saved event goes out, so its listeners can read the whole result.
void CBehaviorResult::onResultRsp(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onResultRsp]: [[MainProc]][[GameMsg]] give end!");
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMRoundData* round = store->getRoundData();
  // Set before the message is read, so the round counts as over even when reading fails.
  // onChallengePlayerData accepts a ranking only in this section.
  round->m_nCurSOSection = kResultSection;
  // The channel always attaches the message; without one there is nothing to store.
  auto result = std::make_unique<GameSvr::TableMsgResult>();
  if (!ReadMsgBody(pParam, result.get())) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onResultRsp]: no result message");
    return;
  }
  const int32_t sceneId = store->getInGameUserData()->getSceneID();
  // Worked out once before the loop, since scene and mode are the same for all seats.
  const bool ownScoreKept = CurrentPlayMode() == kModeOwnScoreKept;
  const bool matchScene = store->isMatchScene(sceneId);
  CCardManager* cards = store->getCardManager();
  // Stays null when no such unit answers; the loop tests it before each use.
  IPlayerInfoRecords* playerInfo = nullptr;
  getBehavior(&playerInfo);
  for (int chair = 0; chair < kSeatCount; ++chair) {
    LMPlayerData* seat = SeatAtChair(chair);
    // One missing seat does not stop the others from getting their result.
    if (seat == nullptr) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onResultRsp]: no seat at chair %d, skipped", chair);
      continue;
    }
    seat->m_n64OffsetBean = result->allOffsetBean[chair];
    seat->m_n64Multi = result->allMulti[chair];
    seat->m_n64OffsetScore = result->allOffsetScore[chair];
    seat->m_nLevel = result->aiLevel[chair];
    seat->m_uExperience = result->aiExperience[chair];
    seat->m_nExpAddition = result->aiExpAddition[chair];
    seat->m_nOldLevel = result->aiOldLevel[chair];
    seat->m_uOldExperience = result->aiOldExperience[chair];
    // The message has a single ticket value, so every seat gets the same one.
    seat->m_nChanllengeTicket = result->iChallengeTicket;
    seat->m_nContinueWinCount = result->aiContinueWinCount[chair];
    const int8_t viewChair = seat->m_cViewChair;
    // In the mode that keeps the own score the offset is stored but not added for view chair 0;
    // the other seats are added up as usual.
    if (ownScoreKept && viewChair == 0) {
      LM_LOG(NOVA::LOG_INFO, kGame, "%s ,My offset score = %d", "NLogic::CBehaviorResult::onResultRsp",
             static_cast<int>(seat->m_n64OffsetScore));
    } else {
      // Added as unsigned numbers, so an extreme total wraps instead of being undefined.
      seat->m_n64Score =
          static_cast<int64_t>(static_cast<uint64_t>(seat->m_n64Score) + static_cast<uint64_t>(seat->m_n64OffsetScore));
      LM_LOG(NOVA::LOG_INFO, kGame, "%s ,chair = %d, offsetScore = %lld, Score = %lld",
             "NLogic::CBehaviorResult::onResultRsp", chair, static_cast<long long>(seat->m_n64OffsetScore),
             static_cast<long long>(seat->m_n64Score));
    }
    const GameSvr::WinLimitTip& tip = result->astWinLimitTips[chair];
    LM_LOG(NOVA::LOG_INFO, kGame, "pCmd->astWinLimitTips[i].nWinLimitTipsLen = %d", tip.nWinLimitTipsLen);
    // Assigned by length, so the text needs no terminating zero; a length outside 0..128 is
    // clamped.
    seat->m_strWinLimitTips.assign(tip.szWinLimitTips, static_cast<size_t>(Clamp(tip.nWinLimitTipsLen, kTipsRoom)));
    seat->m_nWinLimitKind = result->aiValue2[chair];

    const GameSvr::CardList& left = result->astHandCards[chair];
    // The seat's stored count and the number of codes read both use the clamped value, so they
    // agree.
    const int count = Clamp(left.iCardNum, kHandRoom);
    if (cards != nullptr) {
      *cards->GetHandCount(viewChair) = count;
      // Tests the raw count, so a negative one, clamped to 0 above, does not make the seat the
      // first to finish. Should several hands be empty, the highest chair stays.
      if (left.iCardNum == 0) round->m_cFirstFinish = viewChair;
      CardSet* hand = cards->GetHandCards(viewChair);
      // The hand is replaced by the cards left over, which also reveals hands that were hidden
      // during play.
      hand->Clear();
      hand->AddCardsByCode(left.acCards, count);
      OrderHandCards(*hand);
    }
    if (matchScene) {
      // Match scenes keep the total score in the shared challenge data, filed by view chair
      // although the message is indexed by chair.
      CBehaviorResultChallenge::entryScore(viewChair) = result->aiTotalScore[chair];
      LM_LOG(NOVA::LOG_INFO, kGame, "%s, viewchair = %d, iTotalScore = %d", "NLogic::CBehaviorResult::onResultRsp",
             viewChair, result->aiTotalScore[chair]);
    }
    // Won means a bean offset above 0, the same test as for the player below; an offset of 0 is no
    // win. The score offset is cut to 32 bits for the record.
    if (playerInfo != nullptr)
      playerInfo->addGameResult(seat->m_uUin, static_cast<int32_t>(seat->m_n64OffsetScore), seat->m_n64OffsetBean > 0);
  }
  round->m_bLastRoundWin = result->bLastRoundWin != 0;
  round->m_cSpring = static_cast<int8_t>(result->bSpring);
  round->m_strRoundDetail.assign(result->szResultText,
                                 static_cast<size_t>(Clamp(result->nResultTextLen, kResultTextRoom)));

  const LMPlayerData* self = store->GetSelfPlayer();
  const bool win = self->m_n64OffsetBean > 0;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onResultRsp]: result win=%d", win ? 1 : 0);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onResultRsp]: result spring=%d", round->m_cSpring);
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorResult::onResultRsp     LM_EV_LGE_RESULT_SAVED");
  // The same event goes out twice, to the UI component and on the event manager, as the two reach
  // different listeners.
  sendGlobalEvent(kTypeLogicEvent, kEvResultSaved, nullptr, LM_ID_MAIN_UI);
  CEventManager::GetInstancePtr()->DispatchEvent(kEvResultSaved, nullptr);
  // Only a win can change the ranking of won rounds, so a loss leaves the flag alone.
  if (win) store->getOuterGameData()->m_bWinRoundRankDirty = true;
  // Comes after both events. In the challenge unit this starts the wait for the ranking.
  onResultSaved();
  IRetentionTips* retention = nullptr;
  if (getBehavior(&retention)) retention->checkRetentionTips(1);
}

// Gives a reference into the stored match data, so callers read and write the store directly. The
// first kSeatCount values are the last match points and the next kSeatCount the gains; the view
// chair is not checked and must be below kSeatCount.
int32_t& CBehaviorResultChallenge::lastMatchPoint(int viewChair) {
  return LMDataManager::GetInstancePtr()->getChallengeData()->m_matchIntro.aiResultValue[viewChair];
}

int32_t& CBehaviorResultChallenge::pointGain(int viewChair) {
  return LMDataManager::GetInstancePtr()->getChallengeData()->m_matchIntro.aiResultValue[kSeatCount + viewChair];
}

int32_t& CBehaviorResultChallenge::entryScore(int viewChair) {
  // Word 1 of the seat's entry is the score (the first word is the match point).
  return LMDataManager::GetInstancePtr()->getChallengeData()->m_matchIntro.aaiSeatEntry[viewChair][1];
}

void CBehaviorResultChallenge::registerEvents() {
  CBehaviorResult::registerEvents();
  subscribeEvent(kEvRoomRanking, this, &CBehaviorResultChallenge::onChallengePlayerData);
}

// Starts the wait for one ranking and marks each gain as unknown, so a seat the ranking does not
// list keeps kGainNotSet instead of the gain of an earlier round.
void CBehaviorResultChallenge::onResultSaved() {
  m_bWaitRanking = true;
  for (int v = 0; v < kSeatCount; ++v) pointGain(v) = kGainNotSet;
}

void CBehaviorResultChallenge::onChallengePlayerData(int, LMFramework::LMEventParam* pParam) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // A ranking counts only between a saved result and the first ranking after it. A second one
  // would compute the gain against points already updated and turn it into 0.
  if (store->getRoundData()->m_nCurSOSection != kResultSection || !m_bWaitRanking) return;
  auto* param = dynamic_cast<LMNOVAOtherMsgParam*>(pParam);
  if (param == nullptr) return;
  // Cleared only after the parameter proved to be of the right type, so an event with another
  // parameter does not use up the wait.
  m_bWaitRanking = false;
  auto ranking = std::make_unique<NovaMatch::PlayerResultRecord>();
  // The copy below takes the size of the record, so the buffer has to be at least that large; the
  // build fails otherwise.
  static_assert(sizeof(NovaMatch::PlayerResultRecord) <= sizeof param->m_szData, "the data holds the record");
  std::memcpy(static_cast<void*>(ranking.get()), param->m_szData, sizeof *ranking);
  const int count = Clamp(ranking->iPlayerNum, kRankingRoom);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onChallengePlayerData]: player data count=%d", ranking->iPlayerNum);
  for (int v = 0; v < kSeatCount; ++v) {
    const LMPlayerData* seat = store->GetPlayerDataByViewChair(static_cast<int8_t>(v));
    for (int i = 0; i < count; ++i) {
      const NovaMatch::PlayerResultEntry& entry = ranking->astEntry[i];
      // The ranking's ids are the player ids shifted by kMatchIdOffset. Both sides are widened to
      // 64 bits so that the addition cannot wrap into a false match.
      if (static_cast<int64_t>(entry.dwUin) != static_cast<int64_t>(seat->m_iPlayerID) + kMatchIdOffset) continue;
      // The gain is the new point minus the last one, and the entry's iRank is what serves as the
      // point. With 120 stored and 150 in the entry the gain is 30. Negating as unsigned keeps
      // even the smallest int32 defined.
      pointGain(v) = Add32(entry.iRank, static_cast<int32_t>(0u - static_cast<uint32_t>(lastMatchPoint(v))));
      LM_LOG(NOVA::LOG_DEBUG, kGame, "[onChallengePlayerData]: chair_%d n=%d -- point=%d plus=%d this=%d last=%d", v,
             static_cast<int>(entry.dwUin), entry.iMatchScore, pointGain(v), entry.iRank, lastMatchPoint(v));
      // Must follow the gain, which needs the old value; the new one is the base for the next
      // round.
      lastMatchPoint(v) = entry.iRank;
      break;
    }
  }
  for (int i = 0; i < count; ++i) {
    const NovaMatch::PlayerResultEntry& entry = ranking->astEntry[i];
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[onChallengePlayerData]: data_%d uin=%d -- Point=%d Rank=%d", i,
           static_cast<int>(entry.dwUin), entry.iMatchScore, entry.iRank);
  }
  // Sent even if no seat was found in the ranking, so listeners must be ready for kGainNotSet.
  sendGlobalEvent(kTypeLogicEvent, kEvChallengeRoundSet, nullptr, LM_ID_MAIN_UI);
}

void CBehaviorResultCompetitive::registerEvents() {
  CBehaviorResult::registerEvents();
  subscribeEvent(kMsgChallengePoint, this, &CBehaviorResultCompetitive::onRspCompetitionResult);
  subscribeEvent(kMsgDropItem, this, &CBehaviorResultCompetitive::onCompetitionDropItemRsp);
}

// Stores the points of a competitive round: the point-ups by type, score or hearts, the streak and
// the additions from scene, items and skills.
void CBehaviorResultCompetitive::onRspCompetitionResult(int, LMFramework::LMEventParam* pParam) {
  auto points = std::make_unique<GameSvr::TableMsgChallengePoint>();
  if (!ReadMsgBody(pParam, points.get())) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "onCompetitionResultRsp");
  LM_LOG(NOVA::LOG_INFO, kGame,
         "onCompetitionResultRsp nPoint=%d, nMutiPoint=%d, continueWin=%d point=%d, pointupcnt=%d lastcnt=%d "
         "iCurHeart=%d\n",
         points->iPoint, points->iMultiPoint, points->iContinueWin, points->iRoundWinScore, points->iPointUpCount,
         points->iLastContinueWinPoint, points->iCurHeart);
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMCompetitiveData* competitive = store->getCompetitiveData();
  // The map is summed into below, so the last round's points have to go first.
  competitive->m_mapGameingCardPoint.clear();
  LM_LOG(NOVA::LOG_INFO, kGame, "[onRspCompetitionResult]: pCmd->iPointUpCount:%d", points->iPointUpCount);
  const int pointUps = Clamp(points->iPointUpCount, kPointUpRoom);
  for (int k = 0; k < pointUps; ++k) {
    int32_t type = points->aiPointUpType[k];
    // The merged types share one entry: type 6 with 10, type 30 with 5 and type 31 with 2 give 17
    // under type 6.
    if (type == 30 || type == 31) type = kMergedPointUpType;
    LM_LOG(NOVA::LOG_INFO, kGame, "[onRspCompetitionResult]: type:%d, pointUp:%d", type, points->aiPointUp[k]);
    // The map creates a missing type with 0, so the first value of a type needs no special case.
    int32_t& total = competitive->m_mapGameingCardPoint[type];
    total = Add32(total, points->aiPointUp[k]);
  }
  competitive->m_nGameingScore = points->iGameingScore;
  // A win adds the round's score to the running total and marks both rankings as outdated.
  // Otherwise the total stays and a heart is lost: 3 in the message is stored as 2.
  if (points->bWin != 0) {
    competitive->m_stFightInfor.iCurScore = Add32(competitive->m_stFightInfor.iCurScore, points->iGameingScore);
    store->getOuterGameData()->m_bWinRoundRankDirty = true;
    store->getOuterGameData()->m_bCompetitiveRankDirty = true;
  } else {
    competitive->m_stFightInfor.iCurHeart = Add32(points->iCurHeart, -1);
  }
  competitive->m_stFightInfor.iCurContinueWin = points->iContinueWin;
  competitive->m_nLastContinueWinPoint = points->iLastContinueWinPoint;
  competitive->m_nRoundWinScore = points->iRoundWinScore;
  competitive->m_nSceneAddition = points->iSceneAddition;
  competitive->m_nOtherAddition = points->iValue3;
  // Also sets the round's continuous-win flag, which lives in the round data and not with the
  // competitive data.
  onItemData(points->stItemInfo);
  resetCtrlCompetitive(points->stSkillInfo);
}

void CBehaviorResultCompetitive::onCompetitionDropItemRsp(int, LMFramework::LMEventParam* pParam) {
  GameSvr::TableMsgDropItem drop;
  if (!ReadMsgBody(pParam, &drop)) return;
  std::vector<DropItem_competitve>& items = LMDataManager::GetInstancePtr()->getCompetitiveData()->m_vecDropItemInfo;
  // Cleared once the message was read, so a message with no drops empties the list, while an
  // unreadable one leaves the old list.
  items.clear();
  LM_LOG(NOVA::LOG_INFO, kGame, "[onCompetitionDropItemRsp]: count=%d", drop.iDropNum);
  // At most 10 drops are taken over. Their rank goes to the log and is not stored.
  const int count = Clamp(drop.iDropNum, kDropRoom);
  for (int i = 0; i < count; ++i) {
    DropItem_competitve item;
    item.nItemID = drop.aiItemID[i];
    item.nItemCount = drop.aiItemCount[i];
    items.push_back(item);
    LM_LOG(NOVA::LOG_INFO, kGame, "[onCompetitionDropItemRsp]: item%d id=%d count=%d rank=%d", i, item.nItemID,
           item.nItemCount, drop.acRank[i]);
  }
}

}  // namespace NLogic
