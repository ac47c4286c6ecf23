// The mission records of the mission activities, their status and the activities' red flags.
#include "ActivityCenter/Mission/LMMissionActivityLogic.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ActivityCenter/Common/ActivityCenterInterface.h"
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "Data/Sub/DataMission.h"
#include "platform/JsonRead.h"
#include "sdk/JsonObject.h"
#include "sdk/Log/LMLog.h"

namespace {

// Keeps the mission records in two vectors, one for single-progress missions and one for the steps
// of groups, and takes them through one cycle: clear, parse each activity's list text, query, then
// apply the status answer. The query also collects the parent ids, so it must follow the parsing.
// An applied answer sets status and progress by mission id and then sends one event, on which the
// mission module rebuilds its list and has the red flag worked out again. Clearing and appending
// raise the generation number, because both can leave record addresses held by widgets dangling.
constexpr char kMissionTag[] = "mission";
// 任务状态查询失败，请稍后重试！ (GBK)
constexpr char kMissionStatusFailed[] =
    "\xC8\xCE\xCE\xF1\xD7\xB4\xCC\xAC\xB2\xE9\xD1\xAF\xCA\xA7\xB0\xDC\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF3\xD6\xD8\xCA\xD4"
    "\xA3\xA1";

// "parentID" is taken whatever number it is; anything else leaves the field as it was (a text or
// an object has no integer to read).
void MissionReadLooseInt(const rapidjson::Value& object, const char* name, int32_t* out) {
  const rapidjson::Value* v = NOVA::JsonMember(object, name);
  if (v == nullptr || !v->IsNumber()) return;
  if (v->IsInt()) {
    *out = v->GetInt();
    return;
  }
  // Fractions are cut and large values clamped: 7.9 gives 7 and 3000000000 gives 2147483647. The
  // clamp comes before the cast because casting a double outside the int32_t range is undefined.
  const double d = v->GetDouble();
  // NaN would pass through the clamp unchanged, so it is turned away first.
  if (std::isnan(d)) return;
  *out = static_cast<int32_t>(std::clamp(d, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

ActivityMissionItem MissionReadElement(const rapidjson::Value& element, int32_t nActivityID) {
  ActivityMissionItem item;
  item.nActivityID = nActivityID;
  if (!element.IsObject()) return item;  // no type: dropped by the caller
  NOVA::JsonInt(element, "missionID", &item.nMissionID);
  NOVA::JsonInt(element, "missiontype", &item.nMissionType);
  NOVA::JsonInt(element, "displayorder", &item.nDisplayOrder);
  NOVA::JsonString(element, "missionaction", &item.strMissionAction);
  MissionReadLooseInt(element, "parentID", &item.nParentID);
  NOVA::JsonInt(element, "groupID", &item.nGroupID);
  NOVA::JsonString(element, "description", &item.strDescription);
  NOVA::JsonInt(element, "count", &item.nTotalStep);
  NOVA::JsonInt(element, "rewardtype", &item.nRewardType);
  NOVA::JsonString(element, "rewarddeclare", &item.strRewardDeclare);
  const rapidjson::Value* rewards = NOVA::JsonMember(element, "rewardlist");
  if (rewards != nullptr && rewards->IsArray()) {
    item.vecReward.clear();
    // An entry that is no object still adds a default gift, so the other rewards keep their
    // positions.
    for (const rapidjson::Value& entry : rewards->GetArray()) {
      ActivityGiftInfo gift;
      if (entry.IsObject()) {
        uint32_t id = 0;
        if (NOVA::JsonUint(entry, "productID", &id)) gift.nItemID = static_cast<int32_t>(id);
        NOVA::JsonInt(entry, "value", &gift.nCount);
      }
      item.vecReward.push_back(gift);
    }
  }
  NOVA::JsonString(element, "begintime", &item.strBeginTime);
  NOVA::JsonString(element, "endtime", &item.strEndTime);
  return item;
}

}  // namespace

// Appends to vecOut without clearing it; the failure returns come before the first append, so it
// is then unchanged.
bool ParseActivityMissionList(const char* pText, size_t nLength, int32_t nActivityID,
                              std::vector<ActivityMissionItem>& vecOut) {
  if (pText == nullptr) return false;
  rapidjson::Document doc;
  lm::ReadJson(&doc, pText, nLength);
  if (doc.HasParseError() || !doc.IsArray()) return false;
  for (const rapidjson::Value& element : doc.GetArray()) vecOut.push_back(MissionReadElement(element, nActivityID));
  return true;
}

// Example: group 5 and activity 1234 give 5 * 1048576 + 1234 = 5244114, which reads back as 5 and
// 1234. A pair reads back whole only with an activity from 0 to 1048575 and a group from 0 to 255.
// The shift is done unsigned, so a large group number drops its high bits instead of overflowing.
uint32_t MissionGroupKey(int32_t nGroupID, int32_t nActivityID) {
  return (static_cast<uint32_t>(nGroupID) << 20) + static_cast<uint32_t>(nActivityID);
}
int32_t MissionGroupKeyActivity(uint32_t key) { return static_cast<int32_t>(key & 0xFFFFFu); }
int32_t MissionGroupKeyGroup(uint32_t key) { return static_cast<int32_t>((key >> 20) & 0xFFu); }

LMMissionActivityLogic* LMMissionActivityLogic::getInstance() {
  // GetInstancePtr is used so that asking for the logic does not create the manager. The cast
  // gives null when the manager holds no mission logic or one of another class.
  ActivityCenterManager* manager = ActivityCenterManager::GetInstancePtr();
  return manager != nullptr ? dynamic_cast<LMMissionActivityLogic*>(manager->m_pMissionLogic.get()) : nullptr;
}

int LMMissionActivityLogic::statusSortRank(int32_t nStatus) {
  if (nStatus == 3) return 0;
  if (nStatus == 2) return 1;
  return 2;
}

LMMissionActivityLogic::LMMissionActivityLogic() {
  ActivityCenterEventManager::getInstance()->registerEvent(AC_EV_MISSION_STATUS_IN, this,
                                                           &LMMissionActivityLogic::OnRspActivityMissionStatus);
}

LMMissionActivityLogic::~LMMissionActivityLogic() {
  if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
  clearMissionData();
}

void LMMissionActivityLogic::clearMissionData() {
  m_vecSingleMissionSinglePro.clear();
  m_vecSingleMissionMultiPro.clear();
  m_setGroupKey.clear();
  m_setParentID.clear();
  // Item widgets may still hold addresses of the dropped records; the new number makes liveMission
  // return null for them.
  ++m_nGeneration;
}

void LMMissionActivityLogic::parseJsonAddToMissionData(const std::string& strMissionList, int32_t nActivityID) {
  LM_LOG(NOVA::LOG_DEBUG, kMissionTag, "parseJsonAddToMissionData mission =%s\n", strMissionList.c_str());
  std::vector<ActivityMissionItem> missions;
  if (!ParseActivityMissionList(strMissionList.data(), strMissionList.size(), nActivityID, missions)) {
    LM_LOG(NOVA::LOG_DEBUG, kMissionTag, "missionlist is error!\n");
    // A failed parse leaves the lists and the generation alone, so addresses held by widgets stay
    // good.
    return;
  }
  // Appending may move the records.
  ++m_nGeneration;
  for (ActivityMissionItem& mission : missions) {
    // Types 1 and 2 share one list, the steps of type 3 go to the other, and records of other
    // types are dropped. All steps of one group insert the same key, so the set holds it once.
    if (mission.nMissionType == 1 || mission.nMissionType == 2) {
      m_vecSingleMissionSinglePro.push_back(std::move(mission));
    } else if (mission.nMissionType == 3) {
      m_setGroupKey.insert(MissionGroupKey(mission.nGroupID, nActivityID));
      m_vecSingleMissionMultiPro.push_back(std::move(mission));
    }
  }
}

void LMMissionActivityLogic::queryAllMissionStatus() {
  std::vector<int> ids;
  for (const ActivityMissionItem& mission : m_vecSingleMissionSinglePro) {
    // Parent ids are gathered here for LMMissionActivity::onMissionRewardTaken, which recounts the
    // progress of the parents in this set.
    if (mission.nParentID > 0) m_setParentID.insert(mission.nParentID);
    LM_LOG(NOVA::LOG_DEBUG, kMissionTag, "queryAllMissionStatus id =%d\n", mission.nMissionID);
    ids.push_back(mission.nMissionID);
  }
  for (const ActivityMissionItem& mission : m_vecSingleMissionMultiPro) {
    LM_LOG(NOVA::LOG_DEBUG, kMissionTag, "queryAllMissionStatus2 id =%d\n", mission.nMissionID);
    ids.push_back(mission.nMissionID);
  }
  if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr()) host->ReqFetchActMissionStatus(ids);
}

ActivityMissionItem* LMMissionActivityLogic::findMission(int32_t nMissionId) {
  for (std::vector<ActivityMissionItem>* list : {&m_vecSingleMissionSinglePro, &m_vecSingleMissionMultiPro})
    for (ActivityMissionItem& mission : *list)
      if (mission.nMissionID == nMissionId) return &mission;
  return nullptr;
}

void LMMissionActivityLogic::checkActivityRedFlag(int32_t nActivityId) {
  ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(nActivityId);
  if (record == nullptr) return;
  auto waiting = [nActivityId](const std::vector<ActivityMissionItem>& list) {
    return std::any_of(list.begin(), list.end(), [nActivityId](const ActivityMissionItem& m) {
      return m.nActivityID == nActivityId && m.nStatus == 3;
    });
  };
  bool hasGift = false;
  if (waiting(m_vecSingleMissionSinglePro)) {
    LM_LOG(NOVA::LOG_DEBUG, kMissionTag, "m_vecSingleMissionSinglePro has gift toget");
    hasGift = true;
  } else if (waiting(m_vecSingleMissionMultiPro)) {
    LM_LOG(NOVA::LOG_DEBUG, kMissionTag, "m_vecSingleMissionMultiPro has gift toget");
    hasGift = true;
  }
  // 2 means a reward is waiting, 1 that none is. The event goes out even when the flag keeps its
  // value; an activity without a store record gets neither.
  record->set_redflag(hasGift ? 2 : 1);
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_RED_FLAG_CHANGED, nullptr);
}

bool LMMissionActivityLogic::OnRspActivityMissionStatus(void* pAnswer) {
  const auto* answer = static_cast<const MissionStatusBlock*>(pAnswer);
  if (answer == nullptr) return false;
  ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();
  // A failed query shows a tip and leaves the records as they were.
  if (answer->nResultID != 0) {
    ActivityEventPara tip;
    tip.m_nIntValue = 0;
    tip.m_strValue = gbkToUtf8Cached(kMissionStatusFailed);
    bus->sendEvent(AC_EV_NOTIFICATION_OUT, &tip);
    return false;
  }
  if (answer->vecStatus.empty()) {
    LM_LOG(NOVA::LOG_DEBUG, kMissionTag, "OnRspActivityMissionStatus number == 0, false!");
    return false;
  }
  for (const MissionStatusEntry& entry : answer->vecStatus) {
    // An id without a record is skipped; if two records share an id, only the first gets the
    // status.
    ActivityMissionItem* mission = findMission(entry.nMissionID);
    if (mission == nullptr) continue;
    mission->nStatus = entry.nStatus;
    // Progress travels as 32-bit values; the store keeps a wider field.
    if (entry.nCountValueNum > 0)
      mission->nFinishStep = static_cast<int32_t>(std::clamp<int64_t>(
          entry.alCountValue[0], std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    LM_LOG(NOVA::LOG_DEBUG, kMissionTag, "OnRspActivityMissionStatus id =%d, total=%d,finish=%d,status=%d\n",
           mission->nMissionID, mission->nTotalStep, mission->nFinishStep, mission->nStatus);
    // Progress is kept within the total, and a finished mission counts as complete: with a total
    // of 5, a finish of 7 becomes 5, and a finish of 2 becomes 5 when the status is 3 or 4. The
    // new status has to be stored before this test reads it.
    if (mission->nTotalStep < mission->nFinishStep)
      mission->nFinishStep = mission->nTotalStep;
    else if (mission->nStatus > 2)
      mission->nFinishStep = mission->nTotalStep;
  }
  // Sent once after the last entry, so the module's rebuild sees the new statuses together.
  bus->sendEvent(AC_EV_MISSION_STATUS_UPDATED, nullptr);
  return true;
}
