// The match plug-in: one SDK transaction of the game side that sends every match request (the
// match server's lists, series, ranks, joining, starting, marquee and ticket registration on
// the directory connection; enrolment, cancellation, player synchronisation, session, rank,
// rebuy on the game server; the match history) and decodes each answer by its message id for
// the match event handler. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"

namespace NOVA {
class CMsg;
class CMsgPara;
class INOVAService;
}  // namespace NOVA
namespace MarloOlympicSvr {
struct CReqFetchMatchList;
struct CReqFetchSeriesList;
struct CReqSeriesDetail;
struct CReqGameRank;
struct CReqJoinGame;
struct CReqStartGame;
struct CReqMarquee;
struct CRspFetchMatchList;
struct CRspFetchSeriesList;
struct CRspSeriesDetail;
struct CRspGameRank;
struct CRspJoinGame;
struct CRspStartGame;
struct CRspMarquee;
}  // namespace MarloOlympicSvr
namespace LogicServiceCommonRegister {
struct CReqRegisterTicket;
struct CRspRegisterTicket;
}  // namespace LogicServiceCommonRegister
namespace LogicSvc_ChallengeHistoryInfo {
struct CReqChallengeHistoryInfo;
struct CRspChallengeHistoryInfo;
}  // namespace LogicSvc_ChallengeHistoryInfo
namespace GameSvr {
struct CRequestEnrollMatchRZPara;
struct CRequestCancelEnrollMatchRZPara;
struct CRequestSynMatchPlayerInfoRZPara;
struct CRequestMatchSessionRZPara;
struct CRequestGetPlayerRankInfoRZPara;
struct CResponseEnrollMatchRZPara;
struct CResponseCancelEnrollMatchRZPara;
struct CNotifyMatchPlayerStatusRZPara;
struct CResponseSynMatchPlayerInfoRZPara;
struct CResponseMatchSessionRZPara;
struct CReponseGetPlayerRankInfoRZPara;
struct CReponseAddMatchPointRZPara;
}  // namespace GameSvr

namespace PluginLarkMatches {

// Receiver of the decoded answers, one operation per answer kind. Each gets the SDK's result
// (0, or a time-out or send failure, then without an answer) and the answer, borrowed for the
// call only.
class ILarkMatchEventHandler {
public:
  virtual void OnRspFetchMatchList(int result, MarloOlympicSvr::CRspFetchMatchList* answer) = 0;
  virtual void OnRspFetchSeriesList(int result, MarloOlympicSvr::CRspFetchSeriesList* answer) = 0;
  virtual void OnRspSeriesDetail(int result, MarloOlympicSvr::CRspSeriesDetail* answer) = 0;
  virtual void OnRspGameRank(int result, MarloOlympicSvr::CRspGameRank* answer) = 0;
  virtual void OnRspJoinGame(int result, MarloOlympicSvr::CRspJoinGame* answer) = 0;
  virtual void OnRspStartGame(int result, MarloOlympicSvr::CRspStartGame* answer) = 0;
  virtual void OnRspMarquee(int result, MarloOlympicSvr::CRspMarquee* answer) = 0;
  virtual void OnRspRegisterTicket(int result, LogicServiceCommonRegister::CRspRegisterTicket* answer) = 0;
  virtual void OnMatchEnrollResult(int result, GameSvr::CResponseEnrollMatchRZPara* answer) = 0;
  virtual void OnMatchUnEnrollResult(int result, GameSvr::CResponseCancelEnrollMatchRZPara* answer) = 0;
  virtual void OnMatchNotifyPlayerStatus(int result, GameSvr::CNotifyMatchPlayerStatusRZPara* answer) = 0;
  virtual void OnSynchronizeMatchPlayerInfoResult(int result, GameSvr::CResponseSynMatchPlayerInfoRZPara* answer) = 0;
  virtual void OnMatchNotifySessionInfo(int result, GameSvr::CResponseMatchSessionRZPara* answer) = 0;
  virtual void OnMatchGetPlayerRankInfo(int result, GameSvr::CReponseGetPlayerRankInfoRZPara* answer) = 0;
  virtual void OnMatchAddPointRsp(int result, GameSvr::CReponseAddMatchPointRZPara* answer) = 0;
  virtual void OnRspChallengeHistoryInfo(int result,
                                         LogicSvc_ChallengeHistoryInfo::CRspChallengeHistoryInfo* answer) = 0;

protected:
  ~ILarkMatchEventHandler() = default;
};

// The requests. Each takes the caller's para (not kept), a time-out in milliseconds (-1: the
// server's default) and an optional sequence output, and returns the SDK's result of the send.
class ILarkMatches {
public:
  virtual int Init(NOVA::INOVAService* service, ILarkMatchEventHandler* handler) = 0;
  virtual void Uninit() = 0;
  virtual int FetchMatchList(MarloOlympicSvr::CReqFetchMatchList* para, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int FetchSeriesList(MarloOlympicSvr::CReqFetchSeriesList* para, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int FetchSeriesDetail(MarloOlympicSvr::CReqSeriesDetail* para, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int GetGameRank(MarloOlympicSvr::CReqGameRank* para, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int JoinGame(MarloOlympicSvr::CReqJoinGame* para, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int StartGame(MarloOlympicSvr::CReqStartGame* para, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int GetMarquee(MarloOlympicSvr::CReqMarquee* para, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int RegisterTicket(LogicServiceCommonRegister::CReqRegisterTicket* para, int timeoutMs,
                             uint32_t* sequenceOut) = 0;
  virtual int EnrollMatch(GameSvr::CRequestEnrollMatchRZPara* para, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int CancelMatch(GameSvr::CRequestCancelEnrollMatchRZPara* para, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int SynMatchPlayerInfo(GameSvr::CRequestSynMatchPlayerInfoRZPara* para, int timeoutMs,
                                 uint32_t* sequenceOut) = 0;
  virtual int GetMatchSessionInfo(GameSvr::CRequestMatchSessionRZPara* para, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int GetPlayerRankInfo(GameSvr::CRequestGetPlayerRankInfoRZPara* para, int timeoutMs,
                                uint32_t* sequenceOut) = 0;
  // No caller in the game; any game-server para.
  virtual int AddONRebuy(NOVA::CMsgPara* para, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int GetPlayerMatchHistoryInfo(LogicSvc_ChallengeHistoryInfo::CReqChallengeHistoryInfo* para, int timeoutMs,
                                        uint32_t* sequenceOut) = 0;

protected:
  ~ILarkMatches() = default;
};

class PlgLarkMatches : public NOVA::NOVASingleton<PlgLarkMatches>, public ILarkMatches, public NOVA::IBaseTransaction {
public:
  // Message ids of the requests and answers.
  enum EMsgId : uint16_t {
    kFetchMatchList = 16601,
    kFetchSeriesList = 16602,
    kSeriesDetail = 16603,
    kGameRank = 16604,
    kJoinGame = 16605,
    kStartGame = 16607,
    kMarquee = 16608,
    kRegisterTicket = 16055,
    kEnrollMatch = 15830,
    kCancelMatch = 15831,
    kPlayerStatus = 15834,  // a notification
    kSynPlayerInfo = 15835,
    kMatchSession = 15836,
    kPlayerRank = 15838,
    kAddRebuy = 15840,
    kMatchHistory = 16015,
  };
  // Routing bytes of the head: the match server, the match history, the game server.
  static constexpr uint8_t kRouteMatchSvr = 166;
  static constexpr uint8_t kRouteHistory = 160;
  static constexpr uint8_t kRouteGameSvr = 2;

  PlgLarkMatches() = default;
  ~PlgLarkMatches() override = default;

  // Keeps both and subscribes the player-status notification; the subscription's result.
  int Init(NOVA::INOVAService* service, ILarkMatchEventHandler* handler) override;
  // Forgets the service and the handler: the facade deletes the handler right after.
  void Uninit() override {
    m_pService = nullptr;
    m_pEventHandler = nullptr;
  }
  int FetchMatchList(MarloOlympicSvr::CReqFetchMatchList* para, int timeoutMs, uint32_t* sequenceOut) override;
  int FetchSeriesList(MarloOlympicSvr::CReqFetchSeriesList* para, int timeoutMs, uint32_t* sequenceOut) override;
  int FetchSeriesDetail(MarloOlympicSvr::CReqSeriesDetail* para, int timeoutMs, uint32_t* sequenceOut) override;
  int GetGameRank(MarloOlympicSvr::CReqGameRank* para, int timeoutMs, uint32_t* sequenceOut) override;
  int JoinGame(MarloOlympicSvr::CReqJoinGame* para, int timeoutMs, uint32_t* sequenceOut) override;
  int StartGame(MarloOlympicSvr::CReqStartGame* para, int timeoutMs, uint32_t* sequenceOut) override;
  int GetMarquee(MarloOlympicSvr::CReqMarquee* para, int timeoutMs, uint32_t* sequenceOut) override;
  int RegisterTicket(LogicServiceCommonRegister::CReqRegisterTicket* para, int timeoutMs,
                     uint32_t* sequenceOut) override;
  int EnrollMatch(GameSvr::CRequestEnrollMatchRZPara* para, int timeoutMs, uint32_t* sequenceOut) override;
  int CancelMatch(GameSvr::CRequestCancelEnrollMatchRZPara* para, int timeoutMs, uint32_t* sequenceOut) override;
  int SynMatchPlayerInfo(GameSvr::CRequestSynMatchPlayerInfoRZPara* para, int timeoutMs,
                         uint32_t* sequenceOut) override;
  int GetMatchSessionInfo(GameSvr::CRequestMatchSessionRZPara* para, int timeoutMs, uint32_t* sequenceOut) override;
  int GetPlayerRankInfo(GameSvr::CRequestGetPlayerRankInfoRZPara* para, int timeoutMs, uint32_t* sequenceOut) override;
  int AddONRebuy(NOVA::CMsgPara* para, int timeoutMs, uint32_t* sequenceOut) override;
  int GetPlayerMatchHistoryInfo(LogicSvc_ChallengeHistoryInfo::CReqChallengeHistoryInfo* para, int timeoutMs,
                                uint32_t* sequenceOut) override;

  // Decodes the answer of the message's id and hands it to the handler's operation of that
  // kind; always consumed.
  bool OnRecvMsg(int result, NOVA::CMsg* msg) override;
  // Every body stays raw until OnRecvMsg decodes it.
  std::unique_ptr<NOVA::CMsgPara> CreateMsgPara(uint16_t msgId) override;

  ILarkMatchEventHandler* GetEventHandler() const { return m_pEventHandler; }

private:
  enum class ERoute { kMatchSvr, kHistory, kGameSvr };
  int Send(uint16_t msgId, ERoute route, const char* logText, NOVA::CMsgPara* para, int timeoutMs,
           uint32_t* sequenceOut);

  NOVA::INOVAService* m_pService = nullptr;
  ILarkMatchEventHandler* m_pEventHandler = nullptr;
};

}  // namespace PluginLarkMatches
