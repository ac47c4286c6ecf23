// Fuzz target: a mission activity's mission list text from any bytes. A list that is read came
// from a JSON array and gives one record per element, each of the activity asked for.
#include <cstdlib>
#include <vector>

#include "ActivityCenter/Mission/LMMissionActivityLogic.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(activity_mission_list) {
  if (size > 65536) return 0;
  std::vector<ActivityMissionItem> missions;
  const bool read = ParseActivityMissionList(reinterpret_cast<const char*>(data), size, 77, missions);
  if (!read && !missions.empty()) abort();
  for (const ActivityMissionItem& m : missions) {
    if (m.nActivityID != 77 || m.nFinishStep != 0 || m.nStatus != 0) abort();
    const uint32_t key = MissionGroupKey(m.nGroupID, 77);
    if (MissionGroupKeyActivity(key) != 77) abort();
  }
  return 0;
}
