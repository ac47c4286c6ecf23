// The mission behaviour's answers about the mission list: which missions are rewardable or in
// progress, which belong to the mission panel, the panel order, the tabs holding a reward, the
// almost-done mission and the order by state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataMission.h"
#include "GameLogic/Logic/BehaviorMission.h"

namespace {

using NLogic::CBehaviorMission;

// sys fills nMissionSysState and state fills nMissionState; both are plain ints next to each
// other, so swapped arguments still compile. The defaults describe a mission at 0 of 10 on step 0.
// bPCShow starts out true, and a test that needs a hidden mission clears it on the result.
MissionSysItem QueryMission(int id, int type, int sys, int state, int progress = 0, int count = 10, int step = 0) {
  MissionSysItem m;
  m.nMissionID = id;
  m.nMissionType = type;
  m.nMissionSysState = sys;
  m.nMissionState = state;
  m.nMissionCurrProgress = progress;
  m.nCount = count;
  m.nChainScheduleIndex = step;
  m.bPCShow = true;
  return m;
}

// Keeps list order and duplicates, so comparing the result checks the sorting as well as the
// membership.
std::vector<int> QueryMissionIds(const std::vector<MissionSysItem>& list) {
  std::vector<int> ids;
  for (const MissionSysItem& m : list) ids.push_back(m.nMissionID);
  return ids;
}

// The behaviour reads its missions from the DataMission singleton, so state could leak from one
// test to the next. SetUp and TearDown both reset the store and replace the configuration, and the
// two LMCommonInfoManager settings are saved first and put back at the end.
class MissionQueriesTest : public ::testing::Test {
protected:
  void SetUp() override {
    store = DataMission::GetInstancePtr();
    store->reset();
    store->m_stMissionSysInfo = MissionSystemInfo();
    // Kind 14 gets no tab here, which lets a test place a rewardable mission outside the panel.
    for (int type : {11, 12, 13, 36}) {
      MissionTypeInfo tab;
      tab.nType = type;
      store->m_stMissionSysInfo.vecMissionType.push_back(tab);
    }
    info = LMCommonInfoManager::getInstance();
    savedWelfare = info->m_bEnableWelfareSystem;
    savedPercent = info->m_fMissionAlmostDonePercent;
    info->m_bEnableWelfareSystem = true;
  }
  void TearDown() override {
    info->m_bEnableWelfareSystem = savedWelfare;
    info->m_fMissionAlmostDonePercent = savedPercent;
    store->reset();
    store->m_stMissionSysInfo = MissionSystemInfo();
  }
  // A reference to the live list: what a test assigns here is what the behaviour's queries see.
  std::vector<MissionSysItem>& List() { return store->m_rspMissionAllInfo.m_stMissionUIInfo; }

  DataMission* store = nullptr;
  LMCommonInfoManager* info = nullptr;
  bool savedWelfare = false;
  float savedPercent = 0.6f;
  CBehaviorMission mission;
};

// Allocation states 1 and 9 count and 4 does not; state 3 makes a mission rewardable, state 2 in
// progress. A kind 13 mission is rewardable on step 2 but not on step 1, and on step 0 it does not
// count as in progress.
TEST_F(MissionQueriesTest, RewardableAndInProgressFollowAllocationStateShowAndChainStep) {
  struct Case {
    MissionSysItem m;
    bool rewardable, inProgress;
  };
  // Same values as the first row, so bPCShow alone explains the different answer.
  MissionSysItem hidden = QueryMission(1, 11, 1, 3);
  hidden.bPCShow = false;
  const Case cases[] = {
      {QueryMission(1, 11, 1, 3), true, false},
      {QueryMission(1, 11, 9, 3), true, false},
      {QueryMission(1, 11, 4, 3), false, false},
      {QueryMission(1, 11, 1, 2), false, true},
      {QueryMission(1, 11, 9, 2), false, true},
      {QueryMission(1, 11, 1, 4), false, false},
      {hidden, false, false},
      {QueryMission(1, 13, 1, 3, 0, 10, 2), true, false},
      {QueryMission(1, 13, 1, 3, 0, 10, 1), false, false},
      {QueryMission(1, 13, 1, 2, 0, 10, 0), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CBehaviorMission::isCompleteCanReward(c.m), c.rewardable)
        << "sys " << c.m.nMissionSysState << " state " << c.m.nMissionState << " type " << c.m.nMissionType;
    EXPECT_EQ(CBehaviorMission::isInProgress(c.m), c.inProgress)
        << "sys " << c.m.nMissionSysState << " state " << c.m.nMissionState << " type " << c.m.nMissionType;
  }
}

// Kinds 11 and 36 come in through their tabs, 16 and 18 without one, while 14 and 19 stay out.
// Kind 20 needs bPCShow, the system switch and the store's welfare flag together: three rows turn
// off one of them at a time.
TEST_F(MissionQueriesTest, PanelMembershipTakesConfiguredTabsActivityKindsAndWelfareWithBothSwitches) {
  struct Case {
    int type;
    bool show, welfareSystem, welfareMissions, in;
  };
  const Case cases[] = {
      {11, true, true, true, true},   {36, true, true, true, true},   {11, false, true, true, false},
      {16, true, true, true, true},   {18, true, true, true, true},   {19, true, true, true, false},
      {14, true, true, true, false},  {20, true, true, true, true},   {20, true, false, true, false},
      {20, true, true, false, false}, {20, false, true, true, false},
  };
  for (const Case& c : cases) {
    // One entry with the same id per row, so the answer for 77 depends on this row's kind and
    // switches alone.
    List().clear();
    MissionSysItem m = QueryMission(77, c.type, 1, 3);
    m.bPCShow = c.show;
    List().push_back(m);
    info->m_bEnableWelfareSystem = c.welfareSystem;
    store->bFuliMissionPCShow = c.welfareMissions;
    EXPECT_EQ(mission.isMissionInMissionPanel(77), c.in)
        << c.type << " " << c.show << c.welfareSystem << c.welfareMissions;
  }
  EXPECT_FALSE(mission.isMissionInMissionPanel(78)) << "not in the list";
}

// Missions 3 and 4 have equal ratios from different numbers (1 of 3 and 2 of 6), so they must
// compare as equivalent. Missions 5, 6 and 8 tie at 0 through counts of 0, -4 and 10. Sorting with
// a comparison that breaks these rules is undefined behaviour, hence the check over every pair and
// triple.
TEST_F(MissionQueriesTest, ThePanelOrderIsAStrictWeakOrderWithWelfareFirstAndHigherRatiosFirst) {
  const std::vector<MissionSysItem> items = {
      QueryMission(1, 11, 1, 2, 9, 10), QueryMission(2, 20, 1, 2, 1, 10), QueryMission(3, 11, 1, 2, 1, 3),
      QueryMission(4, 11, 1, 2, 2, 6),  QueryMission(5, 11, 1, 2, 5, 0),  QueryMission(6, 11, 1, 2, 0, -4),
      QueryMission(7, 20, 1, 2, 5, 5),  QueryMission(8, 12, 1, 2, 0, 10),
  };
  // Irreflexive, asymmetric, transitive, and incomparability transitive: a sort may rely on it.
  auto less = MissionCompletesBefore;
  // Neither comes before the other, which is how a sort sees a tie.
  auto equiv = [&](const MissionSysItem& a, const MissionSysItem& b) { return !less(a, b) && !less(b, a); };
  for (const auto& a : items) {
    EXPECT_FALSE(less(a, a)) << a.nMissionID;
    for (const auto& b : items) {
      if (less(a, b)) {
        EXPECT_FALSE(less(b, a)) << a.nMissionID << " " << b.nMissionID;
      }
      for (const auto& c : items) {
        if (less(a, b) && less(b, c)) {
          EXPECT_TRUE(less(a, c));
        }
        if (equiv(a, b) && equiv(b, c)) {
          EXPECT_TRUE(equiv(a, c));
        }
      }
    }
  }
  List() = items;
  mission.GetCompleteMission();  // sorts the list in place
  // Welfare first (7 at 1.0, then 2 at 0.1); then 1 (0.9); 3 and 4 (1/3) in their order; the
  // zero ratios (count 0 or below counts as 0) in their order.
  EXPECT_EQ(QueryMissionIds(List()), (std::vector<int>{7, 2, 1, 3, 4, 5, 6, 8}));
}

// Both getters follow the panel order. Of the missions in state 3, number 6 has a ratio of 0.4 and
// number 4 has 0.1, so 6 is returned.
TEST_F(MissionQueriesTest, CompleteAndAlmostDoneMissionsAreTheFirstPanelMissionsAfterOrdering) {
  // Mission 2 at 6 of 10 lies exactly on this limit and is accepted, so the limit is inclusive;
  // mission 1 at 0.5 falls short.
  info->m_fMissionAlmostDonePercent = 0.6f;
  List() = {QueryMission(1, 11, 1, 2, 5, 10), QueryMission(2, 11, 1, 2, 6, 10), QueryMission(3, 14, 1, 3),
            QueryMission(4, 12, 1, 3, 1, 10), QueryMission(5, 11, 1, 2, 9, 0),  QueryMission(6, 11, 1, 3, 4, 10)};
  // ASSERT ends the test on a null result, before the next line dereferences it.
  ASSERT_NE(mission.GetCompleteMission(), nullptr);
  EXPECT_EQ(mission.GetCompleteMission()->nMissionID, 6) << "kind 14 has no tab; 6 ranks before 4";
  ASSERT_NE(mission.GetAlmostDoneMission(), nullptr);
  EXPECT_EQ(mission.GetAlmostDoneMission()->nMissionID, 2);
  EXPECT_TRUE(mission.IsMissionAlmostDone());
  // Nothing in state 2 reaches 0.7: mission 2 has 0.6, mission 1 has 0.5, and mission 5 with 9 of
  // 0 does not qualify.
  info->m_fMissionAlmostDonePercent = 0.7f;
  EXPECT_EQ(mission.GetAlmostDoneMission(), nullptr) << "a count of 0 is never almost done";
  EXPECT_FALSE(mission.IsMissionAlmostDone());
  List().clear();
  EXPECT_EQ(mission.GetCompleteMission(), nullptr);
  EXPECT_FALSE(mission.haveMissionCompleteCanRewardInMissionPanel());
}

// Kinds 16, 17 and 18 share one tab in the count, and two rewardable missions of kind 11 also
// count once. The fullest row gives 11, 12, 13, 20, 36 and the activity tab, six in total. In the
// last row the kind 13 mission is on step 0 and so not rewardable.
TEST_F(MissionQueriesTest, TabsWithARewardCountActivityKindsOnce) {
  struct Case {
    std::vector<MissionSysItem> list;
    int tabs;
    bool activity;
  };
  const Case cases[] = {
      {{}, 0, false},
      {{QueryMission(1, 16, 1, 3), QueryMission(2, 17, 1, 3), QueryMission(3, 18, 9, 3)}, 1, true},
      {{QueryMission(1, 11, 1, 3), QueryMission(2, 11, 1, 3), QueryMission(3, 36, 1, 3), QueryMission(4, 12, 1, 2)},
       2,
       false},
      {{QueryMission(1, 11, 1, 3), QueryMission(2, 12, 1, 3), QueryMission(3, 13, 1, 3, 0, 1, 2),
        QueryMission(4, 20, 1, 3), QueryMission(5, 36, 1, 3), QueryMission(6, 16, 1, 3)},
       6,
       true},
      {{QueryMission(1, 13, 1, 3, 0, 1, 0)}, 0, false},
  };
  for (const Case& c : cases) {
    List() = c.list;
    // The queries must agree on one list: the yes-or-no answer is true exactly when the count is
    // above 0.
    EXPECT_EQ(mission.getMissionTypeCompleteCanRewardInMissionPanelCount(), c.tabs) << c.list.size();
    EXPECT_EQ(mission.hasActivityMissionCompleteCanReward(), c.activity) << c.list.size();
    EXPECT_EQ(mission.haveMissionCompleteCanRewardInMissionPanel(), c.tabs > 0) << c.list.size();
  }
  // A rewardable mission of a kind without a tab bit counts nothing (it is in the panel as a
  // configured tab here).
  MissionTypeInfo odd;
  odd.nType = 15;
  store->m_stMissionSysInfo.vecMissionType.push_back(odd);
  List() = {QueryMission(1, 15, 1, 3)};
  EXPECT_EQ(mission.getMissionTypeCompleteCanRewardInMissionPanelCount(), 0);
  // Asking for one kind still finds the mission that the tab count leaves out.
  EXPECT_TRUE(mission.hasMissionTypeCompleteCanReward(15));
  EXPECT_FALSE(mission.hasMissionTypeCompleteCanReward(11));
}

// The current chain mission is found by its step, not by its place in the list: challenge index 2
// yields mission 2, the second entry, and continuous index 1 yields mission 4, the last.
TEST_F(MissionQueriesTest, ChainsFriendRecordsAndTheOrderByState) {
  List() = {QueryMission(1, 12, 1, 2, 0, 10, 1), QueryMission(2, 12, 3, 1, 0, 10, 2),
            QueryMission(3, 13, 1, 4, 0, 1, 0), QueryMission(4, 13, 1, 2, 0, 1, 1)};
  store->m_nCurrentChallengeIndex = 2;
  store->m_nCurrentContinusIndex = 1;
  ASSERT_NE(mission.getCurChallengeMission(), nullptr);
  EXPECT_EQ(mission.getCurChallengeMission()->nMissionID, 2);
  EXPECT_EQ(mission.getCurContinusMission()->nMissionID, 4);
  std::vector<MissionSysItem*> continuous;
  mission.getContinusMissions(continuous);
  ASSERT_EQ(continuous.size(), 2u);
  EXPECT_EQ(continuous[1]->nMissionID, 4);
  // No kind 13 mission is on step 5, so the answer is null rather than a neighbouring step.
  store->m_nCurrentContinusIndex = 5;
  EXPECT_EQ(mission.getCurContinusMission(), nullptr);

  MissionAllInfo& all = store->m_rspMissionAllInfo;
  // bCurrFMType picks the record array, 1 for astAskHelpInfo and 2 for astAssistInfo, and
  // nCurrMissionIdx is the place in it. Mission 3 sits in the assist array, so it has no friend
  // type until the value becomes 2.
  all.bCurrFMType = 1;
  all.nCurrMissionIdx = 1;
  all.nAskHelpNum = 2;
  all.astAskHelpInfo[1].nMissionID = 2;
  all.astAssistInfo[1].nMissionID = 3;
  EXPECT_EQ(mission.getFriendMissionType(2), 1);
  EXPECT_EQ(mission.getFriendMissionType(3), 0);
  EXPECT_EQ(mission.getCurAssistInfo(), nullptr);
  all.nAskHelpNum = 1;
  EXPECT_EQ(mission.getCurAskHelpInfo(), nullptr) << "the index lies past the count";
  all.bCurrFMType = 2;
  all.nAssistNum = 2;
  EXPECT_EQ(mission.getFriendMissionType(3), 2);

  std::vector<MissionSysItem> list = {QueryMission(1, 11, 1, 4),  QueryMission(2, 11, 1, 2), QueryMission(3, 11, 1, 3),
                                      QueryMission(4, 11, 1, -1), QueryMission(5, 11, 1, 4), QueryMission(6, 11, 1, 3)};
  // State 3 goes to the front and state 4 to the back, with input order kept inside a state: 3 and
  // 6, then 2 and 4 (states 2 and -1), then 1 and 5.
  CBehaviorMission::sortMissionsByState(list);
  EXPECT_EQ(QueryMissionIds(list), (std::vector<int>{3, 6, 2, 4, 1, 5}));
}

}  // namespace
