// The mission records of the mission activities: read from each activity's mission list text,
// listed by kind and group, asked for in one status request, updated from the status answer
// (progress capped, finished missions full), and an activity's red flag decided from them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityCenter/Mission/LMMissionActivityLogic.h"
#include "ActivityCenter/ActivityTestHost.h"
#include "Data/Sub/DataMission.h"

namespace missionlogictest {

// The panel's end of the bus: which events came, with the tips texts.
class LogicEar : public cocos2d::CCObject {
public:
  // One handler per event id, all registered under this object, so a single unregisterEvent(this)
  // removes the three together. heard keeps arrival order; a tips text reads "11:0:text", the
  // other two events only their number, "18" or "3".
  LogicEar() {
    for (int id : {AC_EV_NOTIFICATION_OUT, AC_EV_MISSION_STATUS_UPDATED, AC_EV_RED_FLAG_CHANGED})
      ActivityCenterEventManager::getInstance()->registerEvent(id, this, [this, id](void* p) {
        std::string line = std::to_string(id);
        // What p points at depends on the event, so it is cast only for the id whose payload is
        // ActivityEventPara.
        if (id == AC_EV_NOTIFICATION_OUT) {
          const auto* para = static_cast<const ActivityEventPara*>(p);
          line += ":" + std::to_string(para->m_nIntValue) + ":" + para->m_strValue;
        }
        heard.push_back(line);
        return true;
      });
  }
  // The handlers hold this; left registered they would be called on a dead object. That is why
  // TearDown drops the ear before it deletes the bus.
  ~LogicEar() override { ActivityCenterEventManager::getInstance()->unregisterEvent(this); }
  std::vector<std::string> heard;
};

// The copy stops at kMaxCountValues to stay inside the fixed array, while nCountValueNum takes the
// vector's size. An empty vector gives count 0, an entry that reports no progress.
MissionStatusEntry Status(int16_t id, int16_t status, std::vector<int64_t> progress) {
  MissionStatusEntry e;
  e.nMissionID = id;
  e.nStatus = status;
  e.nCountValueNum = static_cast<uint16_t>(progress.size());
  for (size_t i = 0; i < progress.size() && i < MissionStatusEntry::kMaxCountValues; ++i)
    e.alCountValue[i] = progress[i];
  return e;
}

class MissionLogicTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A bus left from an earlier test would bring its handlers along, so it goes before anything
    // here registers.
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    host = new actest::TestHost();
    manager = ActivityCenterManager::getInstance();
    // Owned by the manager: this plain pointer is good only until TearDown deletes the manager,
    // and must not be deleted here.
    logic = LMMissionActivityLogic::getInstance();
    ear = std::make_unique<LogicEar>();
  }
  void TearDown() override {
    // The ear's destructor still talks to the bus, so the ear goes first and the bus last.
    ear.reset();
    delete manager;
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    delete ActivityCenterEventManager::GetInstancePtr();
  }
  // Passes back the bus's result, which the tests read as "answer taken": true for a usable block,
  // false for a failed, empty or null one. The cast is needed because events carry a non-const
  // pointer.
  bool Answer(const MissionStatusBlock& block) {
    return ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_MISSION_STATUS_IN,
                                                                const_cast<MissionStatusBlock*>(&block));
  }
  // Keeps the list's order, so comparing the result checks the order of the records as well as
  // their ids.
  std::vector<int> Ids(const std::vector<ActivityMissionItem>& list) {
    std::vector<int> ids;
    for (const ActivityMissionItem& m : list) ids.push_back(m.nMissionID);
    return ids;
  }

  actest::TestHost* host = nullptr;
  ActivityCenterManager* manager = nullptr;
  LMMissionActivityLogic* logic = nullptr;
  std::unique_ptr<LogicEar> ear;
};

TEST_F(MissionLogicTest, TheManagerOwnsTheMissionLogic) {
  ASSERT_NE(logic, nullptr) << "made with the manager";
  // Compares addresses: the instance and the manager's member must be one object, or answers would
  // fill records that the manager does not see.
  EXPECT_EQ(logic, dynamic_cast<LMMissionActivityLogic*>(manager->m_pMissionLogic.get()));
}

TEST_F(MissionLogicTest, AMissionListTextGivesOneRecordPerKnownMission) {
  // Mission 11 has every key well typed, 12 has wrong types for parentID, count and description,
  // 13 to 15 have a type of 4, 0 or none, and a bare string sits among the objects. A bad element
  // must cost only itself, not the elements after it.
  logic->parseJsonAddToMissionData(
      R"([{"missionID":11,"missiontype":1,"displayorder":2,"missionaction":"llcustom@openbag~1","parentID":5,)"
      R"("groupID":9,"description":"Win 3 games","count":3,"rewardtype":1,"rewarddeclare":"today",)"
      R"("rewardlist":[{"productID":7001,"value":2},{"productID":4294967295,"value":-1}],)"
      R"("begintime":"2020-01-01 00:00:00","endtime":"2030-01-01"},)"
      R"({"missionID":12,"missiontype":2,"parentID":"x","count":"3","description":7},)"
      R"({"missionID":13,"missiontype":4},{"missionID":14,"missiontype":0},{"missionID":15},)"
      R"({"missionID":16,"missiontype":3},"text",{"missionID":17,"missiontype":3,"groupID":2,"parentID":7.9}])",
      40);
  // Types 1 and 2 share this list in text order; type 3 goes to the other one.
  ASSERT_EQ(Ids(logic->m_vecSingleMissionSinglePro), (std::vector<int>{11, 12}));
  ASSERT_EQ(Ids(logic->m_vecSingleMissionMultiPro), (std::vector<int>{16, 17})) << "types 0, 4 and none dropped";
  const ActivityMissionItem& a = logic->m_vecSingleMissionSinglePro[0];
  // The activity number is the call's second argument, not part of the text.
  EXPECT_EQ(a.nActivityID, 40);
  EXPECT_EQ(a.nDisplayOrder, 2);
  EXPECT_EQ(a.strMissionAction, "llcustom@openbag~1");
  EXPECT_EQ(a.nParentID, 5);
  EXPECT_EQ(a.nGroupID, 9);
  EXPECT_EQ(a.strDescription, "Win 3 games");
  EXPECT_EQ(a.nTotalStep, 3);
  EXPECT_EQ(a.nRewardType, 1);
  EXPECT_EQ(a.strRewardDeclare, "today");
  EXPECT_EQ(a.strBeginTime, "2020-01-01 00:00:00");
  EXPECT_EQ(a.strEndTime, "2030-01-01");
  // Progress and status come from the status answer alone, so a freshly read record starts at 0
  // for both.
  EXPECT_EQ(a.nFinishStep, 0);
  EXPECT_EQ(a.nStatus, 0);
  ASSERT_EQ(a.vecReward.size(), 2u);
  EXPECT_EQ(a.vecReward[0].nItemID, 7001);
  EXPECT_EQ(a.vecReward[0].nCount, 2);
  // 4294967295 is beyond a signed 32-bit id; its bits are kept, so it is compared as unsigned.
  EXPECT_EQ(static_cast<uint32_t>(a.vecReward[1].nItemID), 4294967295u);
  // Mistyped keys keep the reset values.
  const ActivityMissionItem& b = logic->m_vecSingleMissionSinglePro[1];
  // The text had "x" here and "3" as a string for count: neither is converted, both fields stay 0.
  EXPECT_EQ(b.nParentID, 0);
  EXPECT_EQ(b.nTotalStep, 0);
  EXPECT_EQ(b.strDescription, "");
  EXPECT_EQ(logic->m_vecSingleMissionMultiPro[0].nGroupID, 0) << "no groupID: group 0";
  // 7.9 is a number, so it is taken and cut to 7, unlike the string in mission 12.
  EXPECT_EQ(logic->m_vecSingleMissionMultiPro[1].nParentID, 7) << "parentID: any number";
  // Only steps (type 3) make group keys: mission 11 has groupID 9, yet no key for group 9 appears.
  EXPECT_EQ(logic->m_setGroupKey, (std::set<uint32_t>{MissionGroupKey(0, 40), MissionGroupKey(2, 40)}));
}

TEST_F(MissionLogicTest, TextsThatAreNoArrayAddNothing) {
  // An empty array, an object, an empty text, a cut-off array and null. The logic is not cleared
  // between rounds, so a record left by one text would fail the later rounds too.
  for (const char* text : {"[]", R"({"missionID":1,"missiontype":1})", "", "[{\"missionID\":1,", "null"}) {
    logic->parseJsonAddToMissionData(text, 3);
    EXPECT_TRUE(logic->m_vecSingleMissionSinglePro.empty()) << text;
    EXPECT_TRUE(logic->m_setGroupKey.empty()) << text;
  }
  // A broken activity leaves the others' missions.
  logic->parseJsonAddToMissionData(R"([{"missionID":1,"missiontype":1}])", 3);
  // Parsing adds to what is there. It must not clear the lists on failure, or one activity's bad
  // text would wipe activity 3's mission.
  logic->parseJsonAddToMissionData("{", 4);
  EXPECT_EQ(logic->m_vecSingleMissionSinglePro.size(), 1u);
}

TEST_F(MissionLogicTest, GroupKeysJoinAGroupOfOneActivity) {
  const char* text = R"([{"missionID":1,"missiontype":3,"groupID":6},{"missionID":2,"missiontype":3,"groupID":6}])";
  // The same text under two activities: two missions of group 6 fold into one key per activity,
  // and the activity number keeps the two groups apart.
  logic->parseJsonAddToMissionData(text, 5);
  logic->parseJsonAddToMissionData(text, 8);
  EXPECT_EQ(logic->m_setGroupKey, (std::set<uint32_t>{(6u << 20) + 5u, (6u << 20) + 8u}));
  // Group numbers above 255 do not survive the key.
  const uint32_t key = MissionGroupKey(300, 5);
  // The key itself still holds all of 300 above bit 20. It is the reading back that keeps eight
  // bits: 300 - 256 = 44, so a lookup by the key's group misses the record of group 300.
  EXPECT_EQ(key, (300u << 20) + 5u);
  EXPECT_EQ(MissionGroupKeyActivity(key), 5);
  EXPECT_EQ(MissionGroupKeyGroup(key), 44);
  // Lists and keys are emptied together; a key left behind would name a group without steps.
  logic->clearMissionData();
  EXPECT_TRUE(logic->m_setGroupKey.empty());
  EXPECT_TRUE(logic->m_vecSingleMissionMultiPro.empty());
}

// Parent 9 is named in both activities and must be noted once; -4 and a missing parentID must not
// be noted at all.
TEST_F(MissionLogicTest, OneRequestAsksForEveryMissionAndNotesTheParents) {
  logic->parseJsonAddToMissionData(R"([{"missionID":1,"missiontype":1,"parentID":9},{"missionID":2,"missiontype":3},)"
                                   R"({"missionID":3,"missiontype":2,"parentID":-4},{"missionID":9,"missiontype":1}])",
                                   5);
  logic->parseJsonAddToMissionData(R"([{"missionID":4,"missiontype":1,"parentID":9}])", 6);
  logic->queryAllMissionStatus();
  ASSERT_EQ(host->missionRequests.size(), 1u);
  // Both activities go into one request. Their singles come in parse order, 1, 3, 9 and then 4,
  // and step 2 follows although it stood second in its text.
  EXPECT_EQ(host->missionRequests[0], (std::vector<int>{1, 3, 9, 4, 2})) << "singles first, then steps";
  EXPECT_EQ(logic->m_setParentID, (std::set<int32_t>{9}));
  logic->clearMissionData();
  logic->queryAllMissionStatus();
  // An empty request is still sent, so a caller need not check for missions first.
  EXPECT_EQ(host->missionRequests.back(), std::vector<int>{}) << "also with no missions";
  // The manager's status refresh asks too.
  manager->requestActivityStatus();
  // Two direct calls before and one through the manager make three.
  EXPECT_EQ(host->missionRequests.size(), 3u);
}

TEST_F(MissionLogicTest, TheStatusAnswerSetsStatusAndCappedProgress) {
  logic->parseJsonAddToMissionData(
      R"([{"missionID":1,"missiontype":1,"count":100},{"missionID":2,"missiontype":1,"count":100},)"
      R"({"missionID":3,"missiontype":1,"count":100},{"missionID":4,"missiontype":3,"count":10},)"
      R"({"missionID":1,"missiontype":2,"count":7}])",
      5);
  // Set by hand so that the entry without progress values has something to leave alone; with 0
  // here, "kept" and "reset" would look the same.
  logic->findMission(4)->nFinishStep = 6;
  MissionStatusBlock block;
  // Each entry tests one rule: 150 is cut to the count of 100, status 3 fills 40 up to 100, of
  // {40, 99} the first value counts, no value keeps the old 6, and id 77 has no record and is
  // passed over.
  block.vecStatus = {Status(1, 2, {150}), Status(2, 3, {40}), Status(3, 2, {40, 99}), Status(4, 2, {}),
                     Status(77, 3, {5})};
  EXPECT_TRUE(Answer(block));
  struct Case {
    int id, status, finish;
  };
  for (const Case& c : {Case{1, 2, 100}, Case{2, 3, 100}, Case{3, 2, 40}, Case{4, 2, 6}}) {
    const ActivityMissionItem* m = logic->findMission(c.id);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nStatus, c.status) << c.id;
    EXPECT_EQ(m->nFinishStep, c.finish) << c.id;
  }
  // Index 3 is the second record with id 1, the one of type 2. findMission stops at the first, so
  // this one keeps status 0.
  EXPECT_EQ(logic->m_vecSingleMissionSinglePro[3].nStatus, 0) << "only the first record of an id";
  // One event for the whole answer, not one per entry.
  EXPECT_EQ(ear->heard, (std::vector<std::string>{"18"}));
}

TEST_F(MissionLogicTest, FailedOrEmptyAnswersChangeNothing) {
  logic->parseJsonAddToMissionData(R"([{"missionID":1,"missiontype":1,"count":5}])", 5);
  MissionStatusBlock failed;
  // The entry below would make mission 1 claimable, so its status staying 0 shows that the result
  // code is checked before any entry is used.
  failed.nResultID = -3;
  failed.vecStatus = {Status(1, 3, {5})};
  EXPECT_FALSE(Answer(failed));
  EXPECT_EQ(logic->findMission(1)->nStatus, 0);
  ASSERT_EQ(ear->heard.size(), 1u);
  EXPECT_EQ(ear->heard[0], "11:0:任务状态查询失败，请稍后重试！");
  ear->heard.clear();
  EXPECT_FALSE(Answer(MissionStatusBlock())) << "no entries";
  EXPECT_TRUE(ear->heard.empty()) << "neither a tips text nor event 18";
  // A null block is turned down rather than read.
  EXPECT_FALSE(ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_MISSION_STATUS_IN, nullptr));
}

TEST_F(MissionLogicTest, TheRedFlagFollowsAWaitingReward) {
  const std::string blob = actest::Blob({actest::Record(5, 1, 1), actest::Record(6, 2, 1)});
  ActivityCenterConfigStore::getInstance()->parseConfigList(blob.data(), blob.size(), 1);
  // Starts activity 6 at 2, so the last case can show the logic overwriting a flag that came from
  // elsewhere.
  ActivityCenterConfigStore::getInstance()->findConfig(6)->set_redflag(2);
  logic->parseJsonAddToMissionData(R"([{"missionID":1,"missiontype":1},{"missionID":2,"missiontype":3}])", 5);
  logic->parseJsonAddToMissionData(R"([{"missionID":3,"missiontype":1}])", 6);
  struct Case {
    int activity, id, status, flag;
  };
  const Case cases[] = {
      {5, 1, 3, 2},  // a single mission waits
      {5, 1, 4, 1},
      {5, 2, 3, 2},  // a step waits
      {6, 3, 2, 1},  // 2 from the red-dot reply becomes 1
  };
  for (const Case& c : cases) {
    // Statuses would carry over between cases: mission 1 left at 3 would keep activity 5's flag at
    // 2. Mission 3 belongs to activity 6 and is used once, so it needs no reset.
    logic->findMission(1)->nStatus = 0;
    logic->findMission(2)->nStatus = 0;
    logic->findMission(c.id)->nStatus = c.status;
    ear->heard.clear();
    logic->checkActivityRedFlag(c.activity);
    EXPECT_EQ(ActivityCenterConfigStore::getInstance()->findConfig(c.activity)->redflag(), c.flag) << c.id;
    EXPECT_EQ(ear->heard, std::vector<std::string>{"3"});
  }
  ear->heard.clear();
  // Activity 99 has no configuration record to hold a flag, so no event may go out either.
  logic->checkActivityRedFlag(99);
  EXPECT_TRUE(ear->heard.empty()) << "no record: nothing";
  // A smaller rank sorts earlier: waiting for the reward, then in progress, then any other of the
  // values tried here, such as 4 or -1.
  EXPECT_EQ(LMMissionActivityLogic::statusSortRank(3), 0);
  EXPECT_EQ(LMMissionActivityLogic::statusSortRank(2), 1);
  EXPECT_EQ(LMMissionActivityLogic::statusSortRank(4), 2);
  EXPECT_EQ(LMMissionActivityLogic::statusSortRank(-1), 2);
}

}  // namespace missionlogictest
