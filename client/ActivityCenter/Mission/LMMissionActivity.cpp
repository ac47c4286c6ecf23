// The mission activity module and its registration as the module of mission activities.
#include "ActivityCenter/Mission/LMMissionActivity.h"

#include <algorithm>
#include <memory>

#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityCenter/Manager/ActivityKindLogic.h"
#include "ActivityCenter/Mission/LMMissionActivityLogic.h"
#include "ActivityCenter/Mission/LMSingleMissionMultiProgress.h"
#include "ActivityCenter/Mission/LMSingleMissionSingleProgress.h"
#include "sdk/Log/LMLog.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Builds the column of item widgets for one activity from the records of LMMissionActivityLogic,
// and builds it again when statuses change or a reward is taken. refreshUIWithData gathers the
// activity's records, gives each single mission or group a widget, sorts the widgets and places
// them downwards. The two event handlers bring records and widgets up to date and then run it with
// the activity id it last stored. The widgets are handed addresses inside the logic's vectors, so
// after a clear or parse there they need a rebuild here.
constexpr char kMissionModuleTag[] = "ActivityCenter";

// The manager makes the mission logic when it is built (the main UI makes this module for
// mission activities by their kind).
const bool kMissionLogicRegistered = [] {
  // Runs while this file's static objects are initialised. Only the maker is stored here: no logic
  // object exists until the manager calls it.
  setMissionActivityLogicMaker([] { return std::make_unique<LMMissionActivityLogic>(); });
  return true;
}();

}  // namespace

LMMissionActivity* LMMissionActivity::create(float width) {
  // The new object holds one reference. On success autorelease hands it to the pool, so the caller
  // must add the module to a parent or retain it; on failure release destroys it at once.
  auto* module = new LMMissionActivity();
  if (module->init(width)) {
    module->autorelease();
    return module;
  }
  module->release();
  return nullptr;
}

LMMissionActivity::LMMissionActivity() {
  ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();
  bus->registerEvent(AC_EV_MISSION_REWARD_TAKEN, this, &LMMissionActivity::onMissionRewardTaken);
  bus->registerEvent(AC_EV_MISSION_STATUS_UPDATED, this, &LMMissionActivity::onMissionStatusUpdated);
}

LMMissionActivity::~LMMissionActivity() {
  // Leaves the bus first, so that no event reaches a half-destroyed module. m_vecShown holds plain
  // pointers to children, so it is emptied before they are removed.
  if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
  LM_LOG(NOVA::LOG_DEBUG, kMissionModuleTag, "LMMissionActivity release missionNode\n");
  m_vecShown.clear();
  removeAllChildrenWithCleanup(true);
}

bool LMMissionActivity::init(float width) {
  if (!LMActivityModuleBase::init(width)) return false;
  // With the anchor at the top-left corner the list hangs from y = 0, which is why
  // refreshUIWithData gives the items negative positions.
  setAnchorPoint(CCPoint(0.f, 1.f));
  ignoreContentAdaptWithSize(false);
  for (LMSingleMissionSingleProgress*& item : m_arrSingles) {
    item = LMSingleMissionSingleProgress::create(width);
    if (item != nullptr) addChild(item);
  }
  for (LMSingleMissionMultiProgress*& item : m_arrMultis) {
    item = LMSingleMissionMultiProgress::create(width);
    if (item != nullptr) addChild(item);
  }
  return true;
}

bool LMMissionActivity::isPreCreated(const LMMissionItemUIBase* item) const {
  return std::find(std::begin(m_arrSingles), std::end(m_arrSingles), item) != std::end(m_arrSingles) ||
         std::find(std::begin(m_arrMultis), std::end(m_arrMultis), item) != std::end(m_arrMultis);
}

// Example under one parent: status 3 with display order 9 comes before status 2 with order 1,
// because rank 0 beats rank 1; the display order decides only between equal statuses. An item
// without mission data compares as not less than any other.
bool LMMissionActivity::compareItems(LMMissionItemUIBase* a, LMMissionItemUIBase* b) {
  const ActivityMissionItem* ma = a != nullptr ? a->getMissionData() : nullptr;
  const ActivityMissionItem* mb = b != nullptr ? b->getMissionData() : nullptr;
  if (ma == nullptr || mb == nullptr) return false;
  if (ma->nParentID != mb->nParentID) return ma->nParentID < mb->nParentID;
  if (ma->nStatus == mb->nStatus) return ma->nDisplayOrder < mb->nDisplayOrder;
  return LMMissionActivityLogic::statusSortRank(ma->nStatus) < LMMissionActivityLogic::statusSortRank(mb->nStatus);
}

void LMMissionActivity::refreshUIWithData(int nActivityID) {
  m_nActivityID = nActivityID;
  // Extra widgets of the last build are removed, while the pre-created ones stay children to be
  // filled again. This has to come before m_vecShown is cleared, as the list tells which widgets
  // were in use.
  for (LMMissionItemUIBase* item : m_vecShown)
    if (!isPreCreated(item)) item->removeFromParentAndCleanup(true);
  m_vecShown.clear();
  LMMissionActivityLogic* logic = LMMissionActivityLogic::getInstance();
  int usedSingles = 0;
  int usedMultis = 0;
  float useHeight = 0.f;
  if (logic != nullptr) {
    std::vector<ActivityMissionItem*> singles;
    for (ActivityMissionItem& mission : logic->m_vecSingleMissionSinglePro)
      if (mission.nActivityID == nActivityID) singles.push_back(&mission);
    for (size_t i = 0; i < singles.size(); ++i) {
      LMSingleMissionSingleProgress* item = nullptr;
      // With 6 missions and all slots filled, missions 0 to 3 take the pre-created widgets and
      // missions 4 and 5 get new ones.
      if (i < kPreSingles && m_arrSingles[i] != nullptr) {
        item = m_arrSingles[i];
        ++usedSingles;
      } else {
        item = LMSingleMissionSingleProgress::create(m_fWidth);
        if (item != nullptr) addChild(item);
      }
      if (item == nullptr) continue;
      item->setMission(nActivityID, singles[i]);
      m_vecShown.push_back(item);
      useHeight += item->getItemHeight();
      LM_LOG(NOVA::LOG_DEBUG, kMissionModuleTag,
             "showCustomContent useSingleTempleCount=%d,index=%d,useHeight=%f,activityID=%d,missionID=%d,nParentID=%d",
             usedSingles, static_cast<int>(i), useHeight, nActivityID, singles[i]->nMissionID, singles[i]->nParentID);
    }
    int index = 0;
    for (uint32_t key : logic->m_setGroupKey) {
      // The key set spans all mission activities, so keys of other activities are passed over. The
      // set is ordered, so groups come by ascending key.
      if (MissionGroupKeyActivity(key) != nActivityID) continue;
      const int32_t group = MissionGroupKeyGroup(key);
      std::vector<ActivityMissionItem*> members;
      for (ActivityMissionItem& mission : logic->m_vecSingleMissionMultiPro)
        if (mission.nGroupID == group && mission.nActivityID == nActivityID) members.push_back(&mission);
      // A group whose number does not survive its key finds no members: it shows nothing.
      if (members.empty()) continue;
      std::stable_sort(members.begin(), members.end(), [](const ActivityMissionItem* a, const ActivityMissionItem* b) {
        return a->nDisplayOrder < b->nDisplayOrder;
      });
      LMSingleMissionMultiProgress* item = nullptr;
      if (usedMultis < kPreMultis && m_arrMultis[usedMultis] != nullptr) {
        item = m_arrMultis[usedMultis];
        ++usedMultis;
      } else {
        item = LMSingleMissionMultiProgress::create(m_fWidth);
        if (item != nullptr) addChild(item);
      }
      if (item == nullptr) continue;
      item->setGroup(nActivityID, members);
      m_vecShown.push_back(item);
      useHeight += item->getItemHeight();
      LM_LOG(NOVA::LOG_DEBUG, kMissionModuleTag,
             "showCustomContent2 index=%d,useHeight=%f,activityID=%d,missionID=%d,nGroupID=%d", index++, useHeight,
             nActivityID, members[0]->nMissionID, members[0]->nGroupID);
    }
  }
  // Merge-based: the order ties statuses of one rank apart, which a quick sort must not meet.
  std::stable_sort(m_vecShown.begin(), m_vecShown.end(), &LMMissionActivity::compareItems);
  // Top to bottom down from the module's anchor point, its top-left corner.
  float total = 0.f;
  // Each y is the negated sum of the heights so far, the item's own included: heights 100 and 80
  // give -100 and -180, and the module becomes 180 high.
  for (LMMissionItemUIBase* item : m_vecShown) {
    item->setVisible(true);
    total += item->getItemHeight();
    item->setPositionY(-total);
  }
  // Pre-created widgets left over are still children, so they must be hidden or they would go on
  // showing missions of an earlier build.
  for (int i = usedSingles; i < kPreSingles; ++i)
    if (m_arrSingles[i] != nullptr) m_arrSingles[i]->setVisible(false);
  for (int i = usedMultis; i < kPreMultis; ++i)
    if (m_arrMultis[i] != nullptr) m_arrMultis[i]->setVisible(false);
  setSize(CCSize(m_fWidth, total));
}

bool LMMissionActivity::onMissionStatusUpdated(void* /*pParam*/) {
  for (LMMissionItemUIBase* item : m_vecShown) item->refresh(false, true);
  refreshUIWithData(m_nActivityID);
  if (LMMissionActivityLogic* logic = LMMissionActivityLogic::getInstance()) logic->checkActivityRedFlag(m_nActivityID);
  return true;
}

bool LMMissionActivity::onMissionRewardTaken(void* /*pParam*/) {
  LMMissionActivityLogic* logic = LMMissionActivityLogic::getInstance();
  if (logic != nullptr) {
    // A parent's progress is counted from its children: with child statuses 4, 3, 2 and 0, two are
    // above 2, so the parent reads 2 of 4. The parents are known only from m_setParentID, which
    // queryAllMissionStatus fills.
    for (int32_t parentID : logic->m_setParentID) {
      ActivityMissionItem* parent = logic->findMission(parentID);
      if (parent == nullptr) continue;
      parent->nTotalStep = 0;
      parent->nFinishStep = 0;
      for (const ActivityMissionItem& child : logic->m_vecSingleMissionSinglePro) {
        if (child.nParentID != parent->nMissionID) continue;
        ++parent->nTotalStep;
        if (child.nStatus > 2) ++parent->nFinishStep;
      }
    }
  }
  if (ActivityCenterManager* manager = ActivityCenterManager::getInstance()) manager->requestActivityStatus();
  onMissionStatusUpdated(nullptr);
  if (LMMissionActivityLogic* fresh = LMMissionActivityLogic::getInstance()) fresh->checkActivityRedFlag(m_nActivityID);
  return true;
}
