// What the activity-centre manager asks of the logic of the mission and the prize activities.
// The two logic classes derive from these and install their makers; the manager makes one of
// each when it is built and owns them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class IMissionActivityLogic {
public:
  virtual ~IMissionActivityLogic() = default;
  // Forgets every mission record before the lists are rebuilt.
  virtual void clearMissionData() = 0;
  // Adds the missions of one mission activity (its mission list text) to the records.
  virtual void parseJsonAddToMissionData(const std::string& strMissionList, int32_t nActivityID) = 0;
  // Asks for the status of every mission of every mission activity.
  virtual void queryAllMissionStatus() = 0;
};

class IPrizeActivityLogic {
public:
  virtual ~IPrizeActivityLogic() = default;
  // Forgets the draw states of the prize activities.
  virtual void clearPrizeStatus() = 0;
  // Sends the prize web request of the command (1: query, 2: draw) for the activity; false when
  // nothing was sent.
  virtual bool GetPrizeCgiRequest(int nCmd, int32_t nActivityID) = 0;
};

// The makers the manager calls at construction; unset, the manager runs without that logic.
using MissionActivityLogicMaker = std::function<std::unique_ptr<IMissionActivityLogic>()>;
using PrizeActivityLogicMaker = std::function<std::unique_ptr<IPrizeActivityLogic>()>;
void setMissionActivityLogicMaker(MissionActivityLogicMaker maker);
void setPrizeActivityLogicMaker(PrizeActivityLogicMaker maker);
MissionActivityLogicMaker& missionActivityLogicMaker();
PrizeActivityLogicMaker& prizeActivityLogicMaker();
