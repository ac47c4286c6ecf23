// NLogic::CBehaviorOuterMatchSeries: the lobby's match views and the match server. It turns the
// views' requests (match list, series, detail, marquee, joining and starting a game, the
// offline-ticket activation) into match-server requests of the game service, keeps the replies
// in the match data store and tells the views through global events to "lm_mainUI". It also
// answers the views' entry-cost questions from the player's balances and items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/MatchRecords.h"
#include "GameLogic/NOVA/NovaMatchSeams.h"
#include "framework/Logic/Behavior.h"

class ItemInfo;

namespace NLogic {

class CBehaviorOuterMatchSeries : public LMFramework::CBehavior, public IOuterMatchSeriesEvents {
public:
  static constexpr const char* kUnitName = IOuterMatchSeriesEvents::kUnitName;
  // The branded tournament's offline ticket is activated for this match and game.
  static constexpr int32_t kTicketMatchId = 1000;
  static constexpr int32_t kTicketGameId = 1;
  // Result of an activation refused here: an entry longer than its field; nothing was sent.
  static constexpr int32_t kEntryTooLong = -20;
  // Outer-game texts: no entry cost, a failed join or start, the item-ticket cost.
  static constexpr uint32_t kTextNoCost = 236;
  static constexpr uint32_t kTextJoinFailed = 239;
  static constexpr uint32_t kTextStartFailed = 240;
  static constexpr uint32_t kTextTicketCost = 315;
  // Room of a formatted cost text, its terminator included.
  static constexpr size_t kCostTextRoom = 260;
  // A game whose status is this one is about to start: no more reminders for it.
  static constexpr int32_t kGameStatusReady = 3;
  // The life style of a table entered through a match start.
  static constexpr int32_t kMatchLifeStyle = 3;

  // Window events (type 9) of the match views; 0 (false) when handled.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void onReqMatchSeries(int32_t matchId);
  void reqStartGame(int32_t seriesId, int32_t gameId);
  void reqActivateTicket();
  // Called by the rank views directly.
  int reqGameRank(int32_t seriesId, int32_t gameId, int32_t start, int32_t count);

  // Entry cost of a series: what the player pays with the first option they can afford (the
  // last option when none).
  void getJoinMatchDiamondAndBean(int32_t sceneId, const std::vector<TTicketInfo>& options, int64_t* diamonds,
                                  int64_t* beans);
  // The cost text shown for the options and the item whose icon goes with it (null when none).
  ItemInfo* getJoinMatchCostText(int32_t sceneId, const std::vector<TTicketInfo>& options, std::string* text);

  // Replies of the match server, as the game service's match handler hands them over.
  void OnRspFetchMatchList(int result, MarloOlympicSvr::CRspFetchMatchList* answer) override;
  void OnRspFetchSeriesList(int result, MarloOlympicSvr::CRspFetchSeriesList* answer) override;
  void OnRspSeriesDetail(int result, MarloOlympicSvr::CRspSeriesDetail* answer) override;
  void OnRspGameRank(MarloOlympicSvr::CRspGameRank* answer) override;
  void OnRspJoinGame(int result, MarloOlympicSvr::CRspJoinGame* answer) override;
  void OnRspStartGame(int result, MarloOlympicSvr::CRspStartGame* answer) override;
  void OnRspMarquee(int result, MarloOlympicSvr::CRspMarquee* answer) override;
  void onRspActivateTicket(int result, LogicServiceCommonRegister::CRspRegisterTicket* answer) override;

private:
  void sendToViews(int eventId, LMFramework::LMEventParam* param);

  // The match whose series were asked for last: an empty list names no match of its own.
  int32_t m_nAskedMatchId = -1;
  // The series and game of the join asked for last: a join without answer names them.
  int32_t m_nJoinSeriesId = -1;
  int32_t m_nJoinGameId = -1;
};

}  // namespace NLogic
