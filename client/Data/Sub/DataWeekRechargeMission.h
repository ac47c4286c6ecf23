// The weekly recharge mission of the diamond shop: its configuration and the player's state
// on the server. The shop shows the mission only when both are known.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Texts and targets of the mission. The in-progress text takes three integers (target count,
// shown number, count still to go); the completed and rewarded texts take the reward text.
struct WeekRechargeMissionCfg {
  int32_t nMissionID = 0;
  std::string strProgressText;
  std::string strCompletedText;
  std::string strRewardedText;
  std::string strRewardText;
  int32_t nTargetCount = 0;
  int32_t nShowNumber = 0;
};

// The player's state: up to 2 in progress, 3 completed with the reward to claim, 4 rewarded.
struct WeekRechargeMissionSvr {
  static constexpr int32_t kStatusCompleted = 3;
  static constexpr int32_t kStatusRewarded = 4;

  int32_t nMissionID = 0;
  int32_t nStatus = 0;
  int32_t nProgress = 0;
};

class DataWeekRechargeMission {
public:
  // The one store, created on first use and destroyed at process exit.
  static DataWeekRechargeMission* getInstance();

  DataWeekRechargeMission() = default;
  virtual ~DataWeekRechargeMission();
  DataWeekRechargeMission(const DataWeekRechargeMission&) = delete;
  DataWeekRechargeMission& operator=(const DataWeekRechargeMission&) = delete;

  void setMissionCfgData(const WeekRechargeMissionCfg& cfg);
  void setMissionSvrData(int missionID, int status, int progress);
  // Null until first written.
  const WeekRechargeMissionCfg* getMissionCfgData() const { return m_pMissionCfgData.get(); }
  const WeekRechargeMissionSvr* getMissionSvrData() const { return m_pMissionSvrData.get(); }

private:
  std::unique_ptr<WeekRechargeMissionCfg> m_pMissionCfgData;
  std::unique_ptr<WeekRechargeMissionSvr> m_pMissionSvrData;
};
