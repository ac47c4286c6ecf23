// NLogic::CBehaviorOuterAll: the lobby's checks when it asks for its pop-ups. Once a day it
// fetches last week's rank results and rewards (message 16014: the competitive list, then
// the win-round list), keeps them in the data store and raises
// LM_EV_UI_LAST_WEEK_RANK_REWARD_RSP; it also has the weekly welfare report shown when due.
#pragma once

#include <string>

#include "framework/Logic/Behavior.h"

namespace MRNewKRLRank {
struct CResponseRewardRankInfo;
}  // namespace MRNewKRLRank

namespace NLogic {

// The local records' day keys, value records and the weekly report's due check, as the
// local-record unit offers them.
class ILocalDayRecord {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorLocalRecord";
  virtual bool isRecordedToday(const std::string& key) = 0;
  virtual void recordToday(const std::string& key) = 0;
  virtual bool needReqFuliWeeklyReport() = 0;
  virtual void setRecordValue(const std::string& section, const std::string& key, int value) = 0;

protected:
  ~ILocalDayRecord() = default;
};

class IWelfareWeeklyReport {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorWelfareWeeklyReport";
  virtual void CheckAndShowWeeklyReport() = 0;

protected:
  ~IWelfareWeeklyReport() = default;
};

class IClientStatistic {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorStatistic";
  virtual void oWrenClientStatistic(int nModule, int nAction) = 0;

protected:
  ~IClientStatistic() = default;
};

class CBehaviorOuterAll : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOuterAll";
  static constexpr int kRewardMsgId = 16014;
  static constexpr int kServiceFlag = 160;
  static constexpr int kTimeoutMs = 8000;
  static constexpr int kUnknownAvatar = 10000000;
  static constexpr const char* kWinRoundKey = "ReqLastWeekRankDataWinRound";
  static constexpr const char* kCompetitiveKey = "ReqLastWeekRankDataCompetitive";

  // Registers the reply id with the message registry and subscribes it at the SDK.
  void registerEvents() override;
  // The lobby's pop-up check (type 4, 100031); everything else is not this unit's.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  void onLoginStartCheck();
  void reqLastWeekRankData();
  void onRspLastWeekRankRewardInfo(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  // Keeps one decoded reply in the data store and raises the event.
  void storeLastWeekRank(const MRNewKRLRank::CResponseRewardRankInfo& rsp);
};

}  // namespace NLogic
