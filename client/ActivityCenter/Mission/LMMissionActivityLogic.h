// The missions of every mission activity of the current activity list in one place: built from
// each activity's mission list text, their statuses asked of the mission server and applied
// from its answer, and the red flag of an activity decided from them. The mission module and
// its item widgets read and change the records held here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ActivityCenter/Common/ActivityCommon.h"
#include "ActivityCenter/Manager/ActivityKindLogic.h"
#include "engine/core/base/CCObject.h"

// One mission of a mission activity.
struct ActivityMissionItem {
  int32_t nActivityID = 0;
  int32_t nMissionID = 0;
  int32_t nDisplayOrder = 0;
  int32_t nMissionType = 0;  // 1 and 2 single progress, 3 one step of a multi-step group
  int32_t nParentID = 0;     // 0 or less: none
  int32_t nGroupID = 0;
  int32_t nTotalStep = 0;
  int32_t nFinishStep = 0;  // from the status answer
  std::string strDescription;
  int32_t nStatus = 0;  // 2 in progress, 3 reward waiting, 4 taken, else not started
  int32_t nRewardType = 0;
  std::string strRewardDeclare;
  std::string strMissionAction;
  std::vector<ActivityGiftInfo> vecReward;  // only nItemID and nCount set
  std::string strBeginTime;
  std::string strEndTime;
};

// The missions of one mission list text, in array order, each with the activity id; false (and
// nothing) when the text is no JSON array. Elements of every mission type are returned.
bool ParseActivityMissionList(const char* pText, size_t nLength, int32_t nActivityID,
                              std::vector<ActivityMissionItem>& vecOut);

// The key of a (group, activity) pair and its reading back: activity in bits 0 to 19, group in
// bits 20 to 27.
uint32_t MissionGroupKey(int32_t nGroupID, int32_t nActivityID);
int32_t MissionGroupKeyActivity(uint32_t key);
int32_t MissionGroupKeyGroup(uint32_t key);

class LMMissionActivityLogic : public cocos2d::CCObject, public IMissionActivityLogic {
public:
  // The logic of the activity-centre manager, or null while there is none.
  static LMMissionActivityLogic* getInstance();
  // 0 for status 3, 1 for status 2, 2 for the rest: the list order of the mission module.
  static int statusSortRank(int32_t nStatus);

  LMMissionActivityLogic();
  ~LMMissionActivityLogic() override;

  void clearMissionData() override;
  void parseJsonAddToMissionData(const std::string& strMissionList, int32_t nActivityID) override;
  void queryAllMissionStatus() override;
  // The first record of the id, single-progress list first; valid until the lists change.
  ActivityMissionItem* findMission(int32_t nMissionId);
  void checkActivityRedFlag(int32_t nActivityId);
  // AC_EV_MISSION_STATUS_IN: the parameter is the data store's MissionStatusBlock.
  bool OnRspActivityMissionStatus(void* pAnswer);

  // Changes whenever the records are dropped or moved (a clear or a parse): a widget that holds
  // a record's address reads it only while the number it saw still stands.
  uint32_t generation() const { return m_nGeneration; }

  std::vector<ActivityMissionItem> m_vecSingleMissionSinglePro;
  std::vector<ActivityMissionItem> m_vecSingleMissionMultiPro;
  std::set<uint32_t> m_setGroupKey;
  std::set<int32_t> m_setParentID;

private:
  uint32_t m_nGeneration = 1;
};
