// The makers of the mission and prize activity logic.
#include "ActivityCenter/Manager/ActivityKindLogic.h"

#include <utility>

// Holds the two makers as function-local statics built on first use, so another file's static
// initialiser can install one whatever order the files are initialised in.
MissionActivityLogicMaker& missionActivityLogicMaker() {
  static MissionActivityLogicMaker maker;
  return maker;
}

PrizeActivityLogicMaker& prizeActivityLogicMaker() {
  static PrizeActivityLogicMaker maker;
  return maker;
}

void setMissionActivityLogicMaker(MissionActivityLogicMaker maker) { missionActivityLogicMaker() = std::move(maker); }
void setPrizeActivityLogicMaker(PrizeActivityLogicMaker maker) { prizeActivityLogicMaker() = std::move(maker); }
