// What the match handler reaches of the lobby's match-series behaviour and of the table's
// challenge behaviour: one small interface each, found by the behaviour's unit name. A
// behaviour that is missing makes the answer's step a no-op.
#pragma once

namespace MarloOlympicSvr {
struct CRspFetchMatchList;
struct CRspFetchSeriesList;
struct CRspSeriesDetail;
struct CRspGameRank;
struct CRspJoinGame;
struct CRspStartGame;
struct CRspMarquee;
}  // namespace MarloOlympicSvr
namespace LogicServiceCommonRegister {
struct CRspRegisterTicket;
}
namespace LogicSvc_ChallengeHistoryInfo {
struct CRspChallengeHistoryInfo;
}

namespace NLogic {

// Answers of the match server, each with the SDK's result (no answer unless it is 0).
class IOuterMatchSeriesEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOuterMatchSeries";
  virtual void OnRspFetchMatchList(int result, MarloOlympicSvr::CRspFetchMatchList* answer) = 0;
  virtual void OnRspFetchSeriesList(int result, MarloOlympicSvr::CRspFetchSeriesList* answer) = 0;
  virtual void OnRspSeriesDetail(int result, MarloOlympicSvr::CRspSeriesDetail* answer) = 0;
  // Takes no result.
  virtual void OnRspGameRank(MarloOlympicSvr::CRspGameRank* answer) = 0;
  virtual void OnRspJoinGame(int result, MarloOlympicSvr::CRspJoinGame* answer) = 0;
  virtual void OnRspStartGame(int result, MarloOlympicSvr::CRspStartGame* answer) = 0;
  virtual void OnRspMarquee(int result, MarloOlympicSvr::CRspMarquee* answer) = 0;
  virtual void onRspActivateTicket(int result, LogicServiceCommonRegister::CRspRegisterTicket* answer) = 0;

protected:
  ~IOuterMatchSeriesEvents() = default;
};

class IChallengeEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorChallenge";
  virtual void onMatchPersonalRecordRsp(int result,
                                        LogicSvc_ChallengeHistoryInfo::CRspChallengeHistoryInfo* answer) = 0;

protected:
  ~IChallengeEvents() = default;
};

}  // namespace NLogic
