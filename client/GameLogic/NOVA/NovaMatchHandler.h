// The receiver of match answers: the match server's answers go unchanged to the lobby's
// match-series behaviour, the match history to the challenge behaviour, and the match room's
// answers on the game server become room events (40160 to 40170) for the table's enrolment
// and challenge behaviours. It keeps the match session the player takes part in, which the
// facade puts into its session and rank requests. Main thread only.
#pragma once

#include <cstdint>

#include "GameLogic/NOVA/LarkMatches.h"

class NovaMatchHandler final : public PluginLarkMatches::ILarkMatchEventHandler {
public:
  explicit NovaMatchHandler(int32_t iMatchSessionID = -1) : m_iMatchSessionID(iMatchSessionID) {}

  void OnRspFetchMatchList(int result, MarloOlympicSvr::CRspFetchMatchList* answer) override;
  void OnRspFetchSeriesList(int result, MarloOlympicSvr::CRspFetchSeriesList* answer) override;
  void OnRspSeriesDetail(int result, MarloOlympicSvr::CRspSeriesDetail* answer) override;
  void OnRspGameRank(int result, MarloOlympicSvr::CRspGameRank* answer) override;
  void OnRspJoinGame(int result, MarloOlympicSvr::CRspJoinGame* answer) override;
  void OnRspStartGame(int result, MarloOlympicSvr::CRspStartGame* answer) override;
  void OnRspMarquee(int result, MarloOlympicSvr::CRspMarquee* answer) override;
  void OnRspRegisterTicket(int result, LogicServiceCommonRegister::CRspRegisterTicket* answer) override;
  void OnMatchEnrollResult(int result, GameSvr::CResponseEnrollMatchRZPara* answer) override;
  void OnMatchUnEnrollResult(int result, GameSvr::CResponseCancelEnrollMatchRZPara* answer) override;
  void OnMatchNotifyPlayerStatus(int result, GameSvr::CNotifyMatchPlayerStatusRZPara* answer) override;
  void OnSynchronizeMatchPlayerInfoResult(int result, GameSvr::CResponseSynMatchPlayerInfoRZPara* answer) override;
  void OnMatchNotifySessionInfo(int result, GameSvr::CResponseMatchSessionRZPara* answer) override;
  void OnMatchGetPlayerRankInfo(int result, GameSvr::CReponseGetPlayerRankInfoRZPara* answer) override;
  void OnMatchAddPointRsp(int result, GameSvr::CReponseAddMatchPointRZPara* answer) override;
  void OnRspChallengeHistoryInfo(int result, LogicSvc_ChallengeHistoryInfo::CRspChallengeHistoryInfo* answer) override;

  // The current match session; -1 for none.
  int32_t m_iMatchSessionID;
};
