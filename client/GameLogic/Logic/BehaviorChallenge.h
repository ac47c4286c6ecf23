// Follows the challenge match while the player sits at a match table: asks the game server for
// the match session on a timer, keeps the match information, the reward items, the room ranking,
// the final-round scores and the personal records in the challenge data, and tells the table UI.
#pragma once

#include <cstdint>

#include "GameLogic/NOVA/NovaMatchSeams.h"
#include "framework/Logic/Behavior.h"
#include "sdk/RunLoopObserver.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorChallenge : public LMFramework::CBehavior, public IChallengeEvents, public NOVA::IRunLoopObserver {
public:
  static constexpr const char* kUnitName = IChallengeEvents::kUnitName;
  static constexpr int kEvLeaveRoomReq = 100006;
  static constexpr int kEvSynMatchPlayerInfoReq = 100314;
  static constexpr int kEvStartTimer = 100523;
  static constexpr int kEvStopTimer = 100524;
  static constexpr int kEvMatchInfo = 100382;
  static constexpr int kEvChallengeOver = 100386;
  static constexpr int kEvPlayerData = 100383;
  static constexpr int kEvPersonalRecord = 100378;
  static constexpr int kMatchInfo = 40164;
  static constexpr int kRoomRanking = 40165;
  static constexpr int kFinalBegin = 40166;
  static constexpr int kPlayerIdBase = 20000;
  static constexpr int kMaxRewardItems = 4;

  CBehaviorChallenge() = default;
  // The refresh timer goes with the behaviour.
  ~CBehaviorChallenge() override;

  void registerEvents() override;
  // Stops the refresh before the subscriptions go.
  void onExit() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void startRefreshMatchTimer();
  void stopRefreshMatchTimer();
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  int onSynMatchPlayerInfoReq(LMFramework::LMEventParam* pParam);
  int onRspMatchInfo(LMFramework::LMEventParam* pParam);
  int onRspResultPlayerData(LMFramework::LMEventParam* pParam);
  int onRspMatchFinalBegin(LMFramework::LMEventParam* pParam);
  void onMatchPersonalRecordRsp(int result, LogicSvc_ChallengeHistoryInfo::CRspChallengeHistoryInfo* answer) override;

  uint32_t getRefreshTimerId() const { return m_pRefreshMatchTimer; }

private:
  void onLeaveRoomReq(int nEventID, LMFramework::LMEventParam* pParam);

  uint32_t m_pRefreshMatchTimer = 0;
};

}  // namespace NLogic
