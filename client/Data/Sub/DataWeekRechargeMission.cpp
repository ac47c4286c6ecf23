// The weekly recharge mission store.
#include "Data/Sub/DataWeekRechargeMission.h"
#include "Data/DataContext.h"

DataWeekRechargeMission* DataWeekRechargeMission::getInstance() { return DataSlot<DataWeekRechargeMission>::Get(); }

DataWeekRechargeMission::~DataWeekRechargeMission() = default;

void DataWeekRechargeMission::setMissionCfgData(const WeekRechargeMissionCfg& cfg) {
  if (!m_pMissionCfgData) m_pMissionCfgData = std::make_unique<WeekRechargeMissionCfg>();
  *m_pMissionCfgData = cfg;
}

void DataWeekRechargeMission::setMissionSvrData(int missionID, int status, int progress) {
  if (!m_pMissionSvrData) m_pMissionSvrData = std::make_unique<WeekRechargeMissionSvr>();
  m_pMissionSvrData->nMissionID = missionID;
  m_pMissionSvrData->nStatus = status;
  m_pMissionSvrData->nProgress = progress;
}
