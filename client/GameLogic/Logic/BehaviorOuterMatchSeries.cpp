// The lobby's match views and the match server: lists, details, ranks, marquee, joining and
// starting a match game, the offline-ticket activation and the entry cost of a series.
#include "GameLogic/Logic/BehaviorOuterMatchSeries.h"

#include <algorithm>
#include <cstring>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/BehaviorSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/GameLogic/LogicServiceCommonRegister/MRCommonRegisterMsgPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// A count of a decoded reply bounded to 0..room: a reply that failed to unpack may hold any.
int MatchCount(int value, int room) { return std::max(0, std::min(value, room)); }

// The first `length` bytes of a counted text field, bounded by the field.
template <class T, size_t N>
std::string MatchText(int length, const T (&field)[N]) {
  // The length field decides where the text ends, not a zero byte, so a text that fills its whole
  // field is read correctly. A negative length gives an empty string, one beyond the field gives
  // the whole field.
  return std::string(reinterpret_cast<const char*>(field), static_cast<size_t>(MatchCount(length, N)));
}

// Takes the array by reference, so its size is known at compile time and a plain pointer does not
// compile. Paired with MatchCount it ties each loop's limit to the array being read.
template <class T, size_t N>
constexpr int MatchRoom(const T (&)[N]) {
  return static_cast<int>(N);
}

LMMatchDataManager* MatchStore() { return LMMatchDataManager::getInstance(); }

// Entries of type, id and number (tickets and prizes) as the store keeps them.
template <class Out, class In, size_t N>
std::vector<Out> TypedEntries(int count, const In (&entries)[N]) {
  std::vector<Out> out;
  const int n = MatchCount(count, static_cast<int>(N));
  // Filled by position: the first three fields of Out have to be type, id and number in that
  // order, or the values land in the wrong ones without an error.
  for (int i = 0; i < n; ++i) out.push_back(Out{entries[i].iType, entries[i].iId, entries[i].iNum});
  return out;
}

// Prize lists per level, as the series list and the detail carry them.
template <class Level, size_t N>
std::vector<TBonusGroup> BonusGroups(int count, const Level (&levels)[N]) {
  std::vector<TBonusGroup> groups;
  const int n = MatchCount(count, static_cast<int>(N));
  for (int i = 0; i < n; ++i) {
    TBonusGroup group;
    // Each level carries a count of its own, bounded by its own list, apart from the count of
    // levels.
    group.vecBonusInfo = TypedEntries<TBonusInfo>(levels[i].nBonusListLen, levels[i].astBonusList);
    groups.push_back(group);
  }
  return groups;
}

std::string MatchOuterText(uint32_t id) {
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  // Without the game data the text is empty, and callers go on with that.
  return outer != nullptr ? outer->getStringByID(id) : std::string();
}

// A text formatted from the string table with those numbers, within the cost text's room.
std::string MatchFormattedText(uint32_t id, std::initializer_list<FormatArg> args, size_t room) {
  std::string text = StringUtil::formatText(MatchOuterText(id), args);
  // One place is left free for a terminator: a room of 64 holds 63 bytes. The room must be at
  // least 1.
  if (text.size() >= room) text.resize(room - 1);
  return text;
}

// The minimum beans of the first scene with that id; 0 without one.
int64_t SceneBase(int32_t sceneId) {
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  const LMOneSceneData* scene = outer != nullptr ? outer->getSceneDataBySceneID(sceneId) : nullptr;
  // A missing scene costs nothing extra, so the bean checks then compare with the entry's price
  // alone.
  return scene != nullptr ? scene->n64BeanStartLow : 0;
}

int32_t PlainItemCount(int32_t itemId) {
  const ItemInfo* item = ItemInfoManager::getInstance()->getItemInfoById(static_cast<uint32_t>(itemId), 0);
  // An item the player does not have counts as 0, which makes a ticket option with a positive
  // price unpayable.
  return item != nullptr ? item->m_nCount : 0;
}

// Whether the player can pay that entry option; false for an option of an unknown type.
bool CanPayEntry(const TTicketInfo& option, int64_t base, const LMPlayerData* self) {
  // Diamonds and beans need the local player's record, tickets are counted in the item store.
  // Beans have to cover the scene's minimum as well: with a minimum of 1000 and a price of 200,
  // 1199 beans are not enough and 1200 are.
  switch (option.nTicketType) {
    case E_TT_DIAMOND: return self != nullptr && self->m_n64Diamond >= option.nNum;
    case E_TT_TICKET: return PlainItemCount(option.nItemId) >= option.nNum;
    case E_TT_LARKBEAN: return self != nullptr && self->m_n64Bean >= base + option.nNum;
    default: return false;
  }
}

// Names the same three types as CanPayEntry. A new type has to be added in both places, and
// getJoinMatchCostText would show it in its branch for diamonds and beans.
bool KnownEntryOption(const TTicketInfo& option) {
  return option.nTicketType == E_TT_DIAMOND || option.nTicketType == E_TT_TICKET || option.nTicketType == E_TT_LARKBEAN;
}

// Copies a personal entry into its counted field; false (nothing copied) when it is longer.
template <size_t N>
bool PutTicketEntry(const std::string& text, int16_t* length, char (&field)[N]) {
  // A text of exactly N bytes still fits, since the length is stored beside it and no terminator
  // is written.
  if (text.size() > N) return false;
  std::memcpy(field, text.data(), text.size());
  *length = static_cast<int16_t>(text.size());
  return true;
}

template <size_t N, size_t M>
void CopyTicketEntry(int16_t* toLength, char (&to)[N], int16_t fromLength, const char (&from)[M]) {
  // Checked at compile time: the copy moves up to M bytes, so a smaller target field must not
  // build.
  static_assert(N >= M, "the request's field holds the record's");
  // The stored length is bounded again by the source field, so memcpy does not read past it.
  const size_t length = static_cast<size_t>(MatchCount(fromLength, static_cast<int>(M)));
  std::memcpy(to, from, length);
  *toLength = static_cast<int16_t>(length);
}

}  // namespace

// False ends the event here, true leaves it to others. Requests need the facade; without it the
// event is still taken, but nothing is sent.
bool CBehaviorOuterMatchSeries::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != kTypeUiEvent) return true;
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // A missing parameter, or one of another type, reads as id 0.
  const int32_t first = param != nullptr ? param->nParam1 : 0;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  switch (nEventID) {
    case LM_EV_UTE_REQ_MARCH_LIST:
      if (facade != nullptr) facade->RequestFetchMatchList(-1, -1);
      return false;
    case LM_EV_UTE_REQ_MARCH_SERIES: onReqMatchSeries(first); return false;
    case LM_EV_UTE_REQ_MARCH_DETAIL:
      if (facade != nullptr) facade->RequestFetchSeriesDetail(first, -1);
      return false;
    case LM_EV_UTE_REQ_MARCH_ALERTGAME:
    // Taken so that they go no further; no request belongs to them.
    case LM_EV_UTE_REQ_MARCH_CANCELGAME: return false;
    case LM_EV_UTE_REQ_MARCH_GAME_NOTICE:
      if (facade != nullptr) facade->RequestGetMarquee(first);
      return false;
    case LM_EV_UTE_REQ_MARCH_JOINGAME: {
      // pParam is an untyped pointer and the cast cannot check it: whoever raises this event has
      // to put a TReqJoinGame there.
      const auto* join = param != nullptr ? static_cast<const TReqJoinGame*>(param->pParam) : nullptr;
      if (join != nullptr && facade != nullptr) {
        // Remembered because a join that times out brings no answer and so no ids; OnRspJoinGame
        // then names the series and game from here. A second join before the first reply
        // overwrites them.
        m_nJoinSeriesId = join->nSeriesId;
        m_nJoinGameId = join->nGameId;
        facade->RequestJoinGame(join->nSeriesId, join->nGameId, join->nCheckTime);
      }
      return false;
    }
    case LM_EV_UTE_REQ_MARCH_STARTGAME: reqStartGame(first, param != nullptr ? param->nParam2 : 0); return false;
    case LM_EV_UTE_ACTIVE_OFFLINE_TICKET: reqActivateTicket(); return false;
    default: return true;
  }
}

// The one way to the match views: each reply handler reports its result through it to the main UI.
void CBehaviorOuterMatchSeries::sendToViews(int eventId, LMFramework::LMEventParam* param) {
  sendGlobalEvent(kTypeLogicEvent, eventId, param, LM_ID_MAIN_UI);
}

void CBehaviorOuterMatchSeries::onReqMatchSeries(int32_t matchId) {
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, matchID = %d", "CBehaviorOuterMatchSeries::onReqMatchSeries", matchId);
  // Kept for the reply: an empty series list names no match, and OnRspFetchSeriesList falls back
  // to this id. The latest request wins.
  m_nAskedMatchId = matchId;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade != nullptr) facade->RequestFetchSeriesList(matchId, -1, -1, 0);
}

int CBehaviorOuterMatchSeries::reqGameRank(int32_t seriesId, int32_t gameId, int32_t start, int32_t count) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // -1 tells the caller that nothing was sent.
  return facade != nullptr ? facade->RequestGetGameRank(seriesId, gameId, start, count) : -1;
}

// ------------------------------------------------------------------------------ browsing

void CBehaviorOuterMatchSeries::OnRspFetchMatchList(int result, MarloOlympicSvr::CRspFetchMatchList* answer) {
  // Without a usable answer the stored list stays and no event is raised. A refusal by the server
  // is different: it passes this test and is reported to the views below with its text.
  if (answer == nullptr || result != 0) {
    LM_LOG(NOVA::LOG_INFO, kGame, "ERROR!!! RspFetchMatchList* pData == NULL");
    return;
  }
  const int count = MatchCount(answer->nMatchListLen, MatchRoom(answer->astMatchList));
  LM_LOG(NOVA::LOG_INFO, kGame, "OnRspFetchMatchList:m_nResultID = %d,MatchListLen = %d", answer->nResultID, count);
  LMMatchDataManager* store = MatchStore();
  // The old list is dropped after the server's own result is known, so a refused request keeps
  // what the views show.
  if (answer->nResultID == 0) {
    // The selected tab and the current game's start time belong to the views, not to the list.
    store->reset(false);
    std::vector<TMatchInfo> matches;
    for (int i = 0; i < count; ++i) {
      const MarloOlympicSvr::TMatch& entry = answer->astMatchList[i];
      // The two arrays run in parallel: the extra at index i belongs to the match at index i, and
      // the one count covers both.
      const MarloOlympicSvr::TMatchExtra& extra = answer->astMatchExtraList[i];
      TMatchInfo match;
      match.nMatchId = entry.iId;
      match.strTitle = MatchText(entry.nTitleLen, entry.szTitle);
      match.strNotice = MatchText(entry.nAnnouncementLen, entry.szAnnouncement);
      match.nMatchType = extra.iMatchType;
      match.nOnlineNum = extra.iOnlinePlayerNum;
      // A match of this type is left out of the list above and known by its id instead; with
      // several of them the last one stays. The full list takes every match of either kind.
      if (match.nMatchType != E_MT_RVQ) {
        store->m_vecNoRVQMatchInfo.push_back(match);
      } else {
        store->setRVQMatchId(match.nMatchId);
        LM_LOG(NOVA::LOG_INFO, kGame, "rvq num: %d", match.nOnlineNum);
      }
      matches.push_back(match);
    }
    store->setAllMatchInfo(matches);
    // The first match becomes the current one; an empty list sets none.
    if (!matches.empty()) store->setCurMatchId(matches.front().nMatchId);
  }
  LMFramework::LMEventParamBase param;
  param.m_nResultID = answer->nResultID;
  if (answer->nResultID != 0) param.strParam1 = MatchText(answer->nResultStrLen, answer->szResultStr);
  sendToViews(LM_EV_LGE_MATCH_LIST, &param);
  IOnlineNumRecompute* online = nullptr;
  // Runs after the new player numbers are in the store and before the event that tells the views
  // to read the total.
  if (getBehavior(&online)) online->recomputeOnlineNum();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_ONLINE_NUMBER_RSP, nullptr);
}

void CBehaviorOuterMatchSeries::OnRspFetchSeriesList(int result, MarloOlympicSvr::CRspFetchSeriesList* answer) {
  const int resultId = answer != nullptr ? answer->nResultID : result;
  LM_LOG(NOVA::LOG_INFO, kGame, "OnRspFetchSeriesList:,,,nResult = %d", result);
  int32_t matchId = 0;
  if (answer != nullptr && result == 0 && answer->nResultID == 0) {
    // The new lists are built in full and then handed to the store, so a refused or missing answer
    // changes none of them.
    LMMatchDataManager* store = MatchStore();
    const int count = MatchCount(answer->nSeriesListLen, MatchRoom(answer->astSeriesList));
    LM_LOG(NOVA::LOG_INFO, kGame, "OnRspFetchSeriesList:m_nResultID = %d,nSeriesListLen = %d", answer->nResultID,
           count);
    std::vector<TSeriesInfo> list;
    for (int i = 0; i < count; ++i) {
      const MarloOlympicSvr::TSeries& entry = answer->astSeriesList[i];
      // Parallel to astSeriesList, as with the matches: the same index, the same series.
      const MarloOlympicSvr::TSeriesExtra& extra = answer->astSeriesExtraList[i];
      TSeriesInfo series;
      series.nSeriesId = entry.iId;
      series.nMatchId = entry.iMatchId;
      series.strTitle = MatchText(entry.nTitleLen, entry.szTitle);
      series.strSeriesDesc = MatchText(entry.nTimeDescLen, entry.szTimeDesc);
      series.nStartShowTime = entry.iStartShowTime;
      series.nEndShowTime = entry.iEndShowTime;
      series.nStartTime = entry.iStartTime;
      series.nEndTime = entry.iEndTime;
      series.nIsHot = entry.chIsHot;
      series.nHasRank = entry.iHasRank;
      series.nInterval = entry.iInterval;
      series.nMinPlayer = entry.iMinPlayer;
      series.nMaxPlayer = entry.iMaxPlayer;
      series.nServerTimeStamp = static_cast<uint32_t>(entry.iServerTimeStamp);
      series.nStartCountdownTime = entry.iStartCountdownTime;
      series.nJoinCountdownTime = entry.iJoinCountdownTime;
      series.nIconId = extra.iIconId;
      series.nTimeType = extra.iTimeType;
      series.nSceneId = extra.iSceneId;
      // The number of challengers is taken over for the two challenge types; other series keep the
      // field's initial value.
      if (series.nTimeType == E_SERIES_TIMETYPE_CHALLENGE || series.nTimeType == E_SERIES_TIMETYPE_OLYMPIC_CHALLENGE) {
        series.nChallengePlayerNum = extra.iChallengePlayerNum;
      }
      series.vecTicketInfo = TypedEntries<TTicketInfo>(entry.nTicketLen, entry.astTicket);
      series.vecBonusGroup = BonusGroups(entry.nBonusLevelListLen, entry.astBonusLevelList);
      const MarloOlympicSvr::TCurGame& game = entry.stCurGame;
      series.tCurGame.nIsAlreadyJoin = game.iIsAlreadyJoin;
      series.tCurGame.nGameInfoId = game.iId;
      series.tCurGame.nSeriesId = game.iSeriesId;
      series.tCurGame.nStartTime = game.iStartTime;
      series.tCurGame.nEndTime = game.iEndTime;
      series.tCurGame.nPlayerNum = game.iPlayerNum;
      series.tCurGame.nStatus = game.iStatus;
      // Set again for each series, so the time stamp of the last one in the list remains.
      store->setOlympicServersTimeStamp(series.nServerTimeStamp);
      LM_LOG(NOVA::LOG_INFO, kGame, "OnRspFetchSeriesList:nStatus = %d,nGameInfoId = %d,nStartTime = %ld",
             series.tCurGame.nStatus, series.tCurGame.nGameInfoId, static_cast<long>(series.tCurGame.nStartTime));
      list.push_back(series);
    }

    std::vector<TAlertTimeInfo> alerts;
    const int alertCount = MatchCount(answer->nAlertConfigListLen, MatchRoom(answer->astAlertConfigList));
    for (int i = 0; i < alertCount; ++i) {
      const MarloOlympicSvr::TAlertConfig& entry = answer->astAlertConfigList[i];
      TAlertTimeInfo alert;
      alert.nSeries_id = entry.iSeries_id;
      std::vector<std::string> pieces;
      StringUtil::split(MatchText(entry.nAlertConfigStrLen, entry.szAlertConfigStr), ",", pieces);
      // "300,60" becomes the times 300 and 60. A piece that does not begin with a number is kept
      // as 0.
      for (const std::string& piece : pieces) alert.vecAlertTime.push_back(std::atoi(piece.c_str()));
      alerts.push_back(alert);
    }
    store->setAllAlertTime(alerts);

    std::vector<TTicketStrInfo> prizes;
    const int prizeCount = MatchCount(answer->nSimpleBonusDescListLen, MatchRoom(answer->astSimpleBonusDescList));
    for (int i = 0; i < prizeCount; ++i) {
      const MarloOlympicSvr::TSimpleBonusDesc& entry = answer->astSimpleBonusDescList[i];
      TTicketStrInfo prize;
      prize.nSeries_id = entry.iSeries_id;
      // The prize texts come as one string with '$' between them: "a$b" gives two entries.
      StringUtil::split(MatchText(entry.nSimpleBonusDescLen, entry.szSimpleBonusDesc), "$", prize.vecTicketStrInfo);
      prizes.push_back(prize);
    }
    store->setTicketStrInfo(prizes);

    // The current match is the last series' match; a list without series is the asked match's,
    // so that its view shows it empty instead of waiting for a reply that never names it.
    if (!list.empty())
      matchId = list.back().nMatchId;
    else if (m_nAskedMatchId >= 0)
      matchId = m_nAskedMatchId;
    // The list goes in first and its match becomes current after it, so the two agree when the
    // event below is raised.
    store->setAllSeriesInfo(list);
    store->setCurMatchId(matchId);
  }
  LMFramework::LMEventParamBase param;
  param.m_nResultID = resultId;
  // Stays 0 when the request failed; the views tell that case by m_nResultID.
  param.nParam1 = matchId;
  if (answer != nullptr && answer->nResultID != 0)
    param.strParam1 = MatchText(answer->nResultStrLen, answer->szResultStr);
  sendToViews(LM_EV_LGE_MATCH_SERIES, &param);
}

void CBehaviorOuterMatchSeries::OnRspSeriesDetail(int result, MarloOlympicSvr::CRspSeriesDetail* answer) {
  LMFramework::LMEventParamBase param;
  // The server's own result comes first; the transport's result counts when there is no answer to
  // read.
  param.m_nResultID = answer != nullptr ? answer->nResultID : result;
  if (answer != nullptr && answer->nResultID == 0) {
    const MarloOlympicSvr::TSeriesDetailMsg& msg = answer->stSeriesDetail;
    TSeriesDetail detail;
    detail.nSeriesId = msg.iId;
    detail.nMatchID = msg.iMatchId;
    detail.nHasRank = msg.iHasRank;
    detail.nIsHot = msg.chIsHot;
    detail.nInterval = msg.iInterval;
    detail.vecBonusGroup = BonusGroups(msg.nBonusLevelListLen, msg.astBonusLevelList);
    detail.strDesc = MatchText(msg.nDescLen, msg.szDesc);
    // The rule text arrives in the fields named Role.
    detail.strRule = MatchText(msg.nRoleLen, msg.szRole);
    detail.strBonusDesc = MatchText(msg.nBonusDescLen, msg.szBonusDesc);
    // Each entry is a prize list for a span of levels from min to max. It is kept beside
    // vecBonusGroup, which has one list per level.
    const int ranges = MatchCount(msg.nBonusInfoListLen, MatchRoom(msg.astBonusInfoList));
    for (int i = 0; i < ranges; ++i) {
      const MarloOlympicSvr::TBonusInfoMsg& range = msg.astBonusInfoList[i];
      TBonusGroupNew group;
      group.nBonusLvlMin = range.nBonusLvlMin;
      group.nBonusLvlMax = range.nBonusLvlMax;
      group.vecBonusInfoNew = TypedEntries<TBonusInfo>(range.nBonusListLen, range.astBonusList);
      detail.vecBonusGroupNew.push_back(group);
    }
    MatchStore()->setSeriesDetail(detail);
    // The series whose detail arrived becomes the current one, and its id goes to the views with
    // the event.
    MatchStore()->setCurSeriesId(msg.iId);
    param.nParam1 = msg.iId;
  } else if (answer != nullptr) {
    param.strParam1 = MatchText(answer->nResultStrLen, answer->szResultStr);
  }
  sendToViews(LM_EV_LGE_MATCH_SERIES_DETAIL, &param);
}

void CBehaviorOuterMatchSeries::OnRspGameRank(MarloOlympicSvr::CRspGameRank* answer) {
  LMFramework::LMEventParamBase param;
  if (answer == nullptr) {
    param.m_nResultID = -1;
    sendToViews(LM_EV_LGE_MATCH_GAME_RANK, &param);
    param.m_nResultID = -2;
    sendToViews(LM_EV_LGE_MATCH_GAME_RANK, &param);
    return;
  }
  param.m_nResultID = answer->nResultID;
  if (answer->nResultID == 0) {
    LMMatchDataManager* store = MatchStore();
    // A copy of what earlier pages brought. The store does not change until setPlayerRankInfo
    // writes the merged list back.
    TSeriesPlayerRankInfo ranks = store->getPlayerRankInfoById(answer->iSeriesId, answer->iGameId);
    // Set here because the look-up may have found no ranks yet, and the record has to carry its
    // ids when it is stored.
    ranks.nSeriesId = answer->iSeriesId;
    ranks.nGameId = answer->iGameId;
    const int count = MatchCount(answer->nRankListLen, MatchRoom(answer->astRankList));
    for (int i = 0; i < count; ++i) {
      const MarloOlympicSvr::TRank& entry = answer->astRankList[i];
      TPlayerRankInfo line;
      line.nRank = entry.iRank;
      line.strNick = MatchText(entry.nNickLen, entry.szNick);
      line.nScore = entry.iScore;
      // A page fetched again updates the ranks it already brought instead of listing them twice.
      bool known = false;
      for (TPlayerRankInfo& stored : ranks.vecPlayerRankInfo) {
        // Ranks identify the lines. With ranks 1 to 10 stored, a page of 8 to 12 rewrites 8, 9 and
        // 10 and adds 11 and 12. New lines go to the end in the order they arrive; nothing is
        // sorted here.
        if (stored.nRank != line.nRank) continue;
        stored.strNick = line.strNick;
        stored.nScore = line.nScore;
        known = true;
      }
      if (!known) ranks.vecPlayerRankInfo.push_back(line);
    }
    store->setPlayerRankInfo(ranks);
    // The total number of ranked players, not the size of this page, so that a view can tell
    // whether more pages exist.
    param.nParam1 = answer->iTotalNum;
    param.nParam2 = answer->iSeriesId;
  }
  sendToViews(LM_EV_LGE_MATCH_GAME_RANK, &param);
}

void CBehaviorOuterMatchSeries::OnRspMarquee(int result, MarloOlympicSvr::CRspMarquee* answer) {
  LMFramework::LMEventParamBase param;
  param.m_nResultID = answer != nullptr ? answer->nResultID : result;
  LM_LOG(NOVA::LOG_INFO, kGame, "OnRspMarquee:nResultID = %d", param.m_nResultID);
  if (answer != nullptr && answer->nResultID == 0) {
    LM_LOG(NOVA::LOG_INFO, kGame, "OnRspMarquee:pData->nResultID = %d", answer->nResultID);
    std::vector<std::string> texts;
    const int count = MatchCount(answer->nMarqueeListLen, MatchRoom(answer->astMarqueeList));
    for (int i = 0; i < count; ++i) {
      texts.push_back(MatchText(answer->astMarqueeList[i].nTextLen, answer->astMarqueeList[i].szText));
    }
    // An answer without texts keeps the marquee that is already stored; the event is raised all
    // the same.
    if (!texts.empty()) MatchStore()->setMarqueeData(texts);
  } else if (answer != nullptr) {
    param.strParam1 = MatchText(answer->nResultStrLen, answer->szResultStr);
  }
  sendToViews(LM_EV_LGE_MATCH_GAME_NOTICE, &param);
}

// ------------------------------------------------------------------------------ entry

void CBehaviorOuterMatchSeries::reqStartGame(int32_t seriesId, int32_t gameId) {
  // Switched off before the request, so no reminder comes up while the start is on its way.
  // OnRspStartGame switches it back on when the start fails.
  MatchStore()->setIsCanShowMatchRemind(false);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade != nullptr) facade->RequestStartGame(seriesId, gameId, 0);
}

void CBehaviorOuterMatchSeries::reqActivateTicket() {
  const TOfflineTicketInfo& info = MatchStore()->getOfflineTicketInfo();
  TReqActiveTicket record;
  // Stops at the first entry that is too long. The record may then be half filled, but it is local
  // and is dropped with the return below.
  const bool fits = PutTicketEntry(info.strName, &record.nNameLen, record.szName) &&
                    PutTicketEntry(info.strIDCard, &record.nIdentLen, record.szIdent) &&
                    PutTicketEntry(info.strPhone, &record.nPhoneLen, record.szPhone) &&
                    PutTicketEntry(info.strEmail, &record.nMailLen, record.szMail) &&
                    PutTicketEntry(info.strAddress, &record.nAddressLen, record.szAddress);
  if (!fits) {
    // Personal entries are never cut: the player corrects them and tries again.
    LM_LOG(NOVA::LOG_ERROR, kGame, "reqActivateTicket: an entry is longer than its field, nothing sent");
    // Reported under the same event as the server's answer, so a view waiting for the activation
    // hears of it in one place.
    LMFramework::LMEventParamBase param;
    param.m_nResultID = kEntryTooLong;
    sendToViews(LM_EV_LGE_MATCH_GAME_ACTIVE_TICKET, &param);
    return;
  }
  // The entries go from the checked record into the request's own fields, which may be larger but
  // not smaller.
  LogicServiceCommonRegister::TInfo request;
  CopyTicketEntry(&request.nNameLen, request.szName, record.nNameLen, record.szName);
  CopyTicketEntry(&request.nIdentLen, request.szIdent, record.nIdentLen, record.szIdent);
  CopyTicketEntry(&request.nPhoneLen, request.szPhone, record.nPhoneLen, record.szPhone);
  CopyTicketEntry(&request.nMailLen, request.szMail, record.nMailLen, record.szMail);
  CopyTicketEntry(&request.nAddressLen, request.szAddress, record.nAddressLen, record.szAddress);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade != nullptr) facade->RequestRegisterTicket(request, kTicketMatchId, 0, kTicketGameId);
}

void CBehaviorOuterMatchSeries::getJoinMatchDiamondAndBean(int32_t sceneId, const std::vector<TTicketInfo>& options,
                                                           int64_t* diamonds, int64_t* beans) {
  const int64_t base = SceneBase(sceneId);
  int64_t needDiamonds = 0;
  // The scene's minimum is part of the answer from the start, so an entry paid by ticket or
  // diamonds still reports those beans.
  int64_t needBeans = base;
  LM_LOG(NOVA::LOG_INFO, kGame, "getJoinMatchDiamondAndBean() sceneID = %d,needDiamonNum = %d,needBean = %d", sceneId,
         static_cast<int>(needDiamonds), static_cast<int>(needBeans));
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  const TTicketInfo* chosen = nullptr;
  bool findTicket = false;
  for (size_t i = 0; i < options.size(); ++i) {
    const TTicketInfo& option = options[i];
    // Skipped before the test for the last option, so an unknown type is not chosen even in last
    // place. When nothing is chosen the result is 0 diamonds and the scene's minimum.
    if (!KnownEntryOption(option)) continue;
    const bool payable = CanPayEntry(option, base, self);
    if (option.nTicketType == E_TT_TICKET) {
      LM_LOG(NOVA::LOG_INFO, kGame, "getJoinMatchDiamondAndBean() checkTicket id = %d,num = %d,count = %d,find = %d",
             option.nItemId, option.nNum, PlainItemCount(option.nItemId), payable ? 1 : 0);
    }
    // The first payable option wins, so their order is their priority. If none is payable the last
    // one is taken, to show the player what is lacking: with a minimum of 1000 and options of one
    // ticket (none held) and 500 beans, a player with 1200 beans gets 1500 as the need.
    if (payable || i + 1 == options.size()) {
      chosen = &option;
      // Used for the log; a ticket adds neither diamonds nor beans to the need.
      findTicket = payable && option.nTicketType == E_TT_TICKET;
      break;
    }
  }
  if (chosen != nullptr && chosen->nTicketType == E_TT_DIAMOND) {
    needDiamonds = chosen->nNum;
    LM_LOG(NOVA::LOG_INFO, kGame, "getJoinMatchDiamondAndBean() diamonEnough");
  } else if (chosen != nullptr && chosen->nTicketType == E_TT_LARKBEAN) {
    // Added to the scene's minimum, the same sum that CanPayEntry compares with the player's
    // beans.
    needBeans += chosen->nNum;
    LM_LOG(NOVA::LOG_INFO, kGame, "getJoinMatchDiamondAndBean() beanEnough");
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "getJoinMatchDiamondAndBean() end findTicket = %d", findTicket ? 1 : 0);
  // Either output may be null when the caller wants just the other.
  if (diamonds != nullptr) *diamonds = needDiamonds;
  if (beans != nullptr) *beans = needBeans;
}

ItemInfo* CBehaviorOuterMatchSeries::getJoinMatchCostText(int32_t sceneId, const std::vector<TTicketInfo>& options,
                                                          std::string* text) {
  std::string shown;
  ItemInfo* item = nullptr;
  // The first option decides alone: a price of 0 there means free entry, whatever follows it.
  if (options.empty() || options.front().nNum == 0) {
    shown = MatchFormattedText(kTextNoCost, {}, kCostTextRoom);
  } else {
    const int64_t base = SceneBase(sceneId);
    const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
    for (size_t i = 0; i < options.size() && item == nullptr; ++i) {
      const TTicketInfo& option = options[i];
      if (!KnownEntryOption(option)) continue;
      // The same choice as in getJoinMatchDiamondAndBean: the first payable option, else the last.
      // The two have to change together, or the text would name another price than the one
      // checked.
      if (!CanPayEntry(option, base, self) && i + 1 != options.size()) continue;
      const uint32_t itemId = static_cast<uint32_t>(option.nItemId);
      if (option.nTicketType == E_TT_TICKET) {
        // The text gets the price and the number held, so a ticket price of 1 with 3 held is
        // formatted with 1 and 3.
        shown = MatchFormattedText(kTextTicketCost, {option.nNum, PlainItemCount(option.nItemId)}, kCostTextRoom);
        item = ItemInfoManager::getInstance()->getItemInfoById(itemId, 0);
        // A ticket the player does not own has no entry in the item store; the item table still
        // supplies a record to show.
        if (item == nullptr) item = LMItemInfoConfig::getInstance()->find(itemId);
      } else {
        // Diamonds and beans show the bare price, as "x50", without the scene's minimum.
        shown = "x" + std::to_string(option.nNum);
        item = LMItemInfoConfig::getInstance()->find(itemId);
      }
    }
  }
  if (text != nullptr) *text = shown;
  return item;
}

void CBehaviorOuterMatchSeries::OnRspJoinGame(int result, MarloOlympicSvr::CRspJoinGame* answer) {
  if (answer == nullptr) {
    // A join without answer (timed out, connection lost) failed as a refused one does: the
    // match views lift the entering tip they showed with the request and show why.
    LM_LOG(NOVA::LOG_INFO, kGame, "OnRspJoinGame: no answer, result = %d", result);
    LMFramework::LMEventParamBase failed;
    // A missing answer with result 0 is sent as -1, because 0 would read as a successful join.
    failed.m_nResultID = result != 0 ? result : -1;
    failed.nParam1 = m_nJoinSeriesId;
    failed.nParam2 = m_nJoinGameId;
    failed.strParam2 = MatchFormattedText(kTextJoinFailed, {static_cast<int32_t>(failed.m_nResultID)}, kCostTextRoom);
    sendToViews(LM_EV_LGE_MATCH_JOIN_GAME, &failed);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "OnRspJoinGame:nResult = %d", answer->nResultID);
  if (result == 0 && answer->nResultID == 0) {
    LMMatchDataManager* store = MatchStore();
    // A reference into the store: the writes below change the stored series itself, with no call
    // to put it back.
    TSeriesInfo& series = store->getSeriesInfoById(answer->iSeriesId, 0);
    // A series the store does not hold is not written: its look-up is the store's empty record.
    const bool held = &series != &store->m_tEmptySeriesInfo;
    // Without this test the shared empty record would be filled and then returned for every later
    // unknown id.
    if (held) {
      series.tCurGame.nStatus = answer->stCurGame.iStatus;
      series.tCurGame.nIsAlreadyJoin = 1;
      series.tCurGame.nPlayerNum = answer->stCurGame.iPlayerNum;
    }
    LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
    std::vector<TTicketNotice> notices;
    const int tickets = MatchCount(answer->nTicketLen, MatchRoom(answer->astTicket));
    for (int i = 0; i < tickets; ++i) {
      const MarloOlympicSvr::TTicketLeft& paid = answer->astTicket[i];
      // An entry without an id changes no balance, but it is still listed among the notices below.
      if (paid.iId > 0) {
        // iLeftNum is what remains, not what was spent, so it replaces the balance: paying 50 out
        // of 80 arrives as 30. Applying the same answer twice does no harm.
        if (paid.iType == E_TT_DIAMOND && self != nullptr) self->m_n64Diamond = paid.iLeftNum;
        if (paid.iType == E_TT_LARKBEAN && self != nullptr) self->m_n64Bean = paid.iLeftNum;
        if (paid.iType == E_TT_TICKET)
          ItemInfoManager::getInstance()->setItemCount(static_cast<uint32_t>(paid.iId), paid.iLeftNum);
      }
      TTicketNotice notice;
      notice.nType = paid.iType;
      notice.nId = paid.iId;
      notice.nNum = paid.iNum;
      notice.nLeftNum = paid.iLeftNum;
      notices.push_back(notice);
    }
    store->setUseTicketInfo(notices);
    // A game that is already ready needs no reminder to enter it.
    if (held && series.tCurGame.nStatus == kGameStatusReady) store->setIsCanShowMatchRemind(false);
    LMFramework::LMEventParamBase remind;
    remind.nParam1 = answer->iSeriesId;
    remind.nParam2 = answer->iGameId;
    // Sent ahead of the join result, so the series already holds its new state when either event
    // arrives.
    sendToViews(LM_EV_LGE_MATCH_GAME_ADD_REMIND, &remind);
  }
  LMFramework::LMEventParamBase param;
  param.m_nResultID = answer->nResultID;
  param.nParam1 = answer->iSeriesId;
  param.nParam2 = answer->iGameId;
  param.strParam2 = MatchText(answer->nResultStrLen, answer->szResultStr);
  // The server's own text is preferred; a refusal without one gets the general text with the
  // result number.
  if (answer->nResultID != 0 && param.strParam2.empty()) {
    param.strParam2 = MatchFormattedText(kTextJoinFailed, {static_cast<int32_t>(answer->nResultID)}, kCostTextRoom);
  }
  sendToViews(LM_EV_LGE_MATCH_JOIN_GAME, &param);
}

void CBehaviorOuterMatchSeries::OnRspStartGame(int result, MarloOlympicSvr::CRspStartGame* answer) {
  if (answer == nullptr) {
    // A start without answer (timed out, connection lost) failed as a refused one does: the
    // views that wait for it with the entering tip over the lobby hear it and lift the tip.
    LM_LOG(NOVA::LOG_INFO, kGame, "OnRspStartGame: no answer, result = %d", result);
    // Undoes what reqStartGame switched off, as the player is not in a game after all.
    MatchStore()->setIsCanShowMatchRemind(true);
    LMFramework::LMEventParamBase failed;
    failed.m_nResultID = result != 0 ? result : -1;
    failed.strParam1 = MatchFormattedText(kTextStartFailed, {static_cast<int32_t>(failed.m_nResultID)}, kCostTextRoom);
    sendToViews(LM_EV_LGE_MATCH_START_GAME, &failed);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "OnRspStartGame: nResultID = %d", answer->nResultID);
  LMMatchDataManager* store = MatchStore();
  // Part of the answer itself, so it can be read for a refusal too; the event at the end takes its
  // series id in both cases.
  const MarloOlympicSvr::TSvrInfoMsg& svr = answer->stSvrInfo;
  if (answer->nResultID != 0) {
    store->setIsCanShowMatchRemind(true);
  } else {
    LM_LOG(NOVA::LOG_INFO, kGame, "OnRspStartGame:m_nResultID = %d", answer->nResultID);
    TStartGameInfo start;
    start.tSvrInfo.nServerId = svr.iServerId;
    start.tSvrInfo.nRoomId = svr.iRoomId;
    start.tSvrInfo.nSceneId = svr.iSceneId;
    start.tSvrInfo.nSeriesId = svr.iSeriesId;
    start.tSvrInfo.nGameId = svr.iGameId;
    start.strTicketKey = MatchText(answer->nTicketKeyLen, answer->szTicketKey);
    // Stored even when there is no in-game data to fill below.
    store->setStartGameInfo(start);
    LMInGameUserData* inGame = LMDataManager::GetInstancePtr()->getInGameUserData();
    if (inGame != nullptr) {
      inGame->m_shSvrID = static_cast<int16_t>(svr.iServerId);
      // Server and room id are narrowed to 16 bits here; the record in the match store is filled
      // from the values as received.
      inGame->m_shRoomID = static_cast<int16_t>(svr.iRoomId);
      inGame->setSceneID(svr.iSceneId);
      LM_LOG(NOVA::LOG_INFO, kGame, "LM_INGAME_DATA.m_unSceneID = %d", svr.iSceneId);
      // Taken from the bounded text and not from the answer's length field, so length and key
      // agree.
      inGame->m_nTicketKeyLen = static_cast<int32_t>(start.strTicketKey.size());
      inGame->m_strTicketKey = start.strTicketKey;
      inGame->m_eLifeStyle = kMatchLifeStyle;
    }
    store->setStartTimeInterval(answer->nStartTimeInterval);
    TSeriesInfo& series = store->getSeriesInfoById(svr.iSeriesId, 0);
    // A series without a start time, such as the store's empty record, leaves the start time
    // already stored.
    if (series.tCurGame.nStartTime > 0) store->setCurrentGameStartTime(series.tCurGame.nStartTime);
    store->setCurSeriesId(svr.iSeriesId);
    LM_LOG(NOVA::LOG_INFO, kGame, "nStartTime %d iSeriesId:%d ", series.tCurGame.nStartTime, svr.iSeriesId);
    const bool held = &series != &store->m_tEmptySeriesInfo;
    // A negative type counts as 0 from here on. It is written back for a series the store holds,
    // so that later readers see the value the game got.
    int32_t timeType = std::max(series.nTimeType, 0);
    if (held) series.nTimeType = timeType;
    if (inGame != nullptr) {
      inGame->m_nTimeType = timeType;
      // Looked up through the series' match, since the start answer carries no match type; a
      // negative one becomes 0 as well.
      inGame->m_nMatchType = std::max(store->getMatchInfoById(series.nMatchId).nMatchType, 0);
    }
  }
  LMFramework::LMEventParamBase param;
  param.m_nResultID = answer->nResultID;
  param.nParam1 = svr.iSeriesId;
  param.strParam1 = MatchText(answer->nResultStrLen, answer->szResultStr);
  if (answer->nResultID != 0 && param.strParam1.empty()) {
    param.strParam1 = MatchFormattedText(kTextStartFailed, {static_cast<int32_t>(answer->nResultID)}, kCostTextRoom);
  }
  sendToViews(LM_EV_LGE_MATCH_START_GAME, &param);
}

void CBehaviorOuterMatchSeries::onRspActivateTicket(int result,
                                                    LogicServiceCommonRegister::CRspRegisterTicket* answer) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "NLogic::CBehaviorOuterMatchSeries::onRspActivateTicket");
  LMFramework::LMEventParamBase param;
  if (answer != nullptr) {
    param.nParam1 = answer->iTicketIndex;
    param.nParam2 = answer->nMsgLen;
    param.m_nResultID = answer->iResult;
    if (answer->iResult != 0) {
      LM_LOG(NOVA::LOG_ERROR, kGame, "iResult = %d", answer->iResult);
    } else {
      // A reference, so the stored ticket itself changes: reqActivateTicket read the entries from
      // this same record, and it now holds the index the server gave.
      TOfflineTicketInfo& ticket = MatchStore()->getOfflineTicketInfo();
      ticket.iTicketNum = 1;
      ticket.iTicketIndex = answer->iTicketIndex;
      ticket.bHasName = true;
    }
  } else {
    param.m_nResultID = result;
  }
  // Sent for success, refusal and missing answer alike; the receiver tells them apart by
  // m_nResultID, where 0 is success.
  sendToViews(LM_EV_LGE_MATCH_GAME_ACTIVE_TICKET, &param);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_UPDATE_SHOP_EXCHANGE, nullptr);
  IItemQuery* items = nullptr;
  // The shop and the item list are refreshed whatever the result, so the display follows the
  // server even when the answer was lost after the ticket was registered.
  if (getBehavior(&items)) items->reqQueryItems();
}

}  // namespace NLogic
