// The mission store: progress-notice marks, look-ups, the continuous chain step, the current
// friend mission and the reset; and the weekly recharge mission store.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Data/Sub/DataMission.h"
#include "Data/Sub/DataWeekRechargeMission.h"

namespace {

// Sets id, type and count and leaves the other fields at their start values, so a mission built
// here has state -1 until a test changes it.
MissionSysItem Mission(int id, int type, int count = 0) {
  MissionSysItem m;
  m.nMissionID = id;
  m.nMissionType = type;
  m.nCount = count;
  return m;
}

// Reads the ids in list order, which lets a test check what is left and in which order with one
// comparison.
std::vector<int> Ids(const DataMission& d) {
  std::vector<int> ids;
  for (const auto& m : d.m_rspMissionAllInfo.m_stMissionUIInfo) ids.push_back(m.nMissionID);
  return ids;
}

// Covers the three ways a record gets its values. copyConfig takes the descriptive fields from the
// configuration but keeps the id, state and progress of the running mission. The reward texts are
// copied as a pair, and only if the configuration has both a non-zero reward value and a non-empty
// unit.
TEST(MissionSysItem, StartValuesResetAndConfigCopy) {
  MissionSysItem item;
  EXPECT_EQ(item.nMissionType, -1);
  EXPECT_EQ(item.nMissionSysState, -1);
  EXPECT_EQ(item.nMissionState, -1);
  EXPECT_TRUE(item.bCanDoToday);

  // These values differ from the configuration's below, so each check can tell which side a field
  // came from.
  item.nMissionID = 5;
  item.nMissionState = 2;
  item.nMissionCurrProgress = 3;
  item.strRewardDesc = "old reward";
  item.strRewardUnit = "beans";
  MissionSysItem config;
  config.nMissionID = 99;
  config.nMissionState = 4;
  config.nCount = 10;
  config.strTitle = "Win ten";
  config.nRewardValue = 0;  // no reward: reward texts stay
  config.strRewardDesc = "new reward";
  config.strRewardUnit = "gems";
  config.bPCShow = true;
  config.strPCGoto = "go://room";
  item.copyConfig(config);
  EXPECT_EQ(item.nMissionID, 5);
  EXPECT_EQ(item.nMissionState, 2);
  EXPECT_EQ(item.nMissionCurrProgress, 3);
  EXPECT_EQ(item.nCount, 10);
  EXPECT_EQ(item.strTitle, "Win ten");
  EXPECT_EQ(item.strRewardDesc, "old reward");
  EXPECT_TRUE(item.bPCShow);
  EXPECT_EQ(item.strPCGoto, "go://room");
  config.nRewardValue = 100;
  config.strRewardUnit = "";  // no unit: reward texts stay
  item.copyConfig(config);
  // The reward value is now 100, but an empty unit alone is enough to keep the old texts.
  EXPECT_EQ(item.strRewardUnit, "beans");
  config.strRewardUnit = "gems";
  item.copyConfig(config);
  EXPECT_EQ(item.strRewardDesc, "new reward");
  EXPECT_EQ(item.strRewardUnit, "gems");

  // Reset returns to the start values, which are not all zero: the type goes back to -1 and
  // bCanDoToday to true.
  item.reset();
  EXPECT_EQ(item.nMissionID, 0);
  EXPECT_EQ(item.nMissionType, -1);
  EXPECT_TRUE(item.strTitle.empty());
  EXPECT_TRUE(item.bCanDoToday);
}

// Both marks round up: half of 5 is 2.5, giving 3, and 80 percent of 11 is 8.8, giving 9. A count
// of 1 puts both marks at 1, and a count of 0 puts both at 0; with equal marks no notice is given
// at all.
TEST(DataMission, ProgressMarksByCount) {
  struct Case {
    int count;
    int half;
    int eighty;  // 0: equal marks, no notice ever
  };
  const Case kCases[] = {{1, 0, 0},  {2, 1, 2},  {3, 2, 3},    {4, 2, 4}, {5, 3, 4},
                         {10, 5, 8}, {11, 6, 9}, {20, 10, 16}, {0, 0, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    // The marks already shown are kept in the store, so each row needs its own.
    DataMission d;
    d.m_rspMissionAllInfo.m_stMissionUIInfo.push_back(Mission(7, 11, c.count));
    int notices = 0;
    std::vector<int> at;
    // Raises the progress one step at a time, from below zero to one past the target, and collects
    // the values that give a notice. For a count of 10 these are 5 and 8.
    for (int progress = -1; progress <= c.count + 1; ++progress) {
      if (d.checkProgressNotice(7, progress)) at.push_back(progress);
    }
    // Rows with half 0 expect silence over the whole range, so there is no second pass to make.
    if (c.half == 0) {
      EXPECT_TRUE(at.empty());
      continue;
    }
    EXPECT_EQ(at, (std::vector<int>{c.half, c.eighty}));
    // Each mark notifies once.
    for (int progress = 0; progress <= c.count; ++progress) {
      // The second pass crosses the same values again on the same store and must stay silent.
      if (d.checkProgressNotice(7, progress)) ++notices;
    }
    EXPECT_EQ(notices, 0);
  }
}

// A mission that is not in the list gives no notice. Once a mission is done, its earlier marks are
// closed too, so a late progress report cannot announce half-way after completion.
TEST(DataMission, ProgressNoticeForUnknownMissionsAndAfterDone) {
  DataMission d;
  EXPECT_FALSE(d.checkProgressNotice(1, 5));
  d.m_rspMissionAllInfo.m_stMissionUIInfo.push_back(Mission(1, 11, 10));
  // The check also records the mark: the first call answers true and sets it, and the second finds
  // it set and answers false.
  EXPECT_TRUE(d.checkDoneNotice(1));
  EXPECT_FALSE(d.checkDoneNotice(1));
  // With a count of 10, progress 5 and 8 would normally give the two notices. The done check has
  // already set all three marks, so both stay silent.
  EXPECT_FALSE(d.checkProgressNotice(1, 5));
  EXPECT_FALSE(d.checkProgressNotice(1, 8));
  const MissionProgressNotice& n = d.getProgressNotice(1);
  EXPECT_EQ(n.nMissionID, 1);
  EXPECT_TRUE(n.bHalfShown && n.bEightyShown && n.bDoneShown);
}

TEST(DataMission, NoticeMarksAppendOneRecordPerMission) {
  DataMission d;
  // No record exists yet for mission 3, so a default one with id -1 and no marks comes back.
  // Asking does not add a record.
  const MissionProgressNotice& none = d.getProgressNotice(3);
  EXPECT_EQ(none.nMissionID, -1);
  EXPECT_FALSE(none.bHalfShown || none.bEightyShown || none.bDoneShown);
  // The 80 percent mark is set before the half mark on purpose: the marks do not depend on each
  // other's order, and both land in the one record of mission 3. Mission 4 adds the second record.
  d.markEightyNotice(3);
  d.markHalfNotice(3);
  d.markHalfNotice(4);
  ASSERT_EQ(d.m_vecProgressNotice.size(), 2u);
  EXPECT_TRUE(d.getProgressNotice(3).bEightyShown);
  EXPECT_TRUE(d.getProgressNotice(3).bHalfShown);
  EXPECT_FALSE(d.getProgressNotice(3).bDoneShown);
  EXPECT_FALSE(d.getProgressNotice(4).bEightyShown);
  // The default record stays untouched.
  EXPECT_EQ(d.getProgressNotice(5).nMissionID, -1);
  EXPECT_FALSE(d.getProgressNotice(5).bHalfShown);
  // The done check on a mission with earlier marks completes the same record.
  EXPECT_TRUE(d.checkDoneNotice(3));
  // Marking mission 3 as done reuses its record, so the count stays at two.
  EXPECT_EQ(d.m_vecProgressNotice.size(), 2u);
}

TEST(DataMission, LookupsStatesAndRemovalByType) {
  DataMission d;
  auto& list = d.m_rspMissionAllInfo.m_stMissionUIInfo;
  // Type 12 appears twice in a row and once more further on. A removal loop that skipped the
  // element after an erased one would leave mission 3 behind.
  list = {Mission(1, 11), Mission(2, 12), Mission(3, 12), Mission(4, 13), Mission(5, 12), Mission(6, 36)};
  ASSERT_NE(d.getMissionByID(4), nullptr);
  EXPECT_EQ(d.getMissionByID(4)->nMissionType, 13);
  EXPECT_EQ(d.getMissionByID(40), nullptr);
  // The result tells whether the mission was found; an unknown id such as 40 answers false.
  EXPECT_TRUE(d.setMissionState(4, 4));
  EXPECT_EQ(d.getMissionByID(4)->nMissionState, 4);
  EXPECT_FALSE(d.setMissionState(40, 4));
  d.removeMissionsOfType(12);
  EXPECT_EQ(Ids(d), (std::vector<int>{1, 4, 6}));
  // A type that no mission has removes nothing and leaves the order alone.
  d.removeMissionsOfType(99);
  EXPECT_EQ(Ids(d), (std::vector<int>{1, 4, 6}));

  // The configuration is a map of its own, keyed by mission id and separate from the mission list.
  // Mission 1 is in the list but not in the map, so its configuration is null.
  d.m_stMissionSysInfo.mapMissionSysInfo[8] = Mission(8, 11, 5);
  ASSERT_NE(d.getMissionConfig(8), nullptr);
  EXPECT_EQ(d.getMissionConfig(8)->nCount, 5);
  EXPECT_EQ(d.getMissionConfig(1), nullptr);
}

// The index is the highest step among shown missions of type 13, and 0 when there are none. Steps
// 1, 4 and 3 give 4 in any order. A step 2 in state 4 moves on to 3, while in state 3 it stays at
// 2.
TEST(DataMission, ContinuousChainIndex) {
  struct Step {
    int type;
    bool shown;
    int index;
    int state;
  };
  struct Case {
    std::vector<Step> missions;
    int expected;
  };
  const Case kCases[] = {
      {{}, 0},
      {{{13, true, 2, 4}}, 3},
      {{{13, false, 2, 4}}, 0},
      {{{13, true, 2, 3}}, 2},
      {{{12, true, 2, 4}}, 0},
      {{{13, true, 1, 0}, {13, true, 4, 0}, {13, true, 3, 0}}, 4},
      // A later step 2 does not lift a running 2 to 3.
      {{{13, true, 2, 0}, {13, true, 2, 4}}, 2},
      {{{13, true, 1, 0}, {13, true, 2, 4}}, 3},
      {{{13, true, 2, 4}, {13, true, 3, 0}}, 3},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    DataMission d;
    // Gives each mission of a case its own id; the ids do not affect the expected index.
    int id = 1;
    for (const auto& s : kCases[i].missions) {
      MissionSysItem m = Mission(id++, s.type);
      m.bPCShow = s.shown;
      m.nChainScheduleIndex = s.index;
      m.nMissionState = s.state;
      d.m_rspMissionAllInfo.m_stMissionUIInfo.push_back(m);
    }
    EXPECT_EQ(d.getContinuousChainIndex(), kCases[i].expected) << "case " << i;
  }
}

// The type picks the list, 1 for asking and 2 for assisting, and the index must lie from 0 up to
// but not including that list's own count. {1, 2, 2, 5} gives none: index 2 is past the two ask
// entries, and the five assist entries do not help. Any other type gives none.
TEST(DataMission, CurrentFriendMissionOnlyWithinTheFilledEntries) {
  struct Case {
    uint8_t type;
    int16_t index;
    int16_t askCount;
    int16_t assistCount;
    int expectedMission;  // 0: none
  };
  const Case kCases[] =
      {
          {1, 0, 2, 0, 100},   {1, 1, 2, 0, 101}, {1, 2, 2, 5, 0}, {1, -1, 2, 0, 0},
          {2, 3, 0, 4, 203},   {2, 4, 0, 4, 0},   {0, 0, 2, 2, 0}, {3, 0, 2, 2, 0},
          {1, 19, 50, 0, 119}, {1, 20, 50, 0, 0},  // counts above 20 are bounded by the array
      };
  for (const auto& c : kCases) {
    DataMission d;
    auto& info = d.m_rspMissionAllInfo;
    // Fills every slot, even those beyond the counts, so an entry read past the count would carry
    // a real-looking id and be caught. The ids 100 and up belong to the ask list and 200 and up to
    // the assist list, which shows both list and slot.
    for (int i = 0; i < MissionAllInfo::kMaxFriendEntries; ++i) {
      info.astAskHelpInfo[i].nMissionID = 100 + i;
      info.astAssistInfo[i].nMissionID = 200 + i;
    }
    info.bCurrFMType = c.type;
    info.nCurrMissionIdx = c.index;
    info.nAskHelpNum = c.askCount;
    info.nAssistNum = c.assistCount;
    const MissionFriendEntry* entry = d.getCurrentFriendMission();
    // The cast makes the type print as a number; a uint8_t would be written as a character.
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " index " << c.index);
    if (c.expectedMission == 0) {
      EXPECT_EQ(entry, nullptr);
    } else {
      // Must stop the test here on null, since the next line reads through the pointer.
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->nMissionID, c.expectedMission);
    }
  }
}

// Gives every field a value unlike its start value, resets once, and then checks two groups. The
// player's missions, notices, fees and indexes return to their start values; the mission
// configuration and the sort orders survive.
TEST(DataMission, ResetKeepsTheConfiguration) {
  DataMission d;
  d.m_rspMissionAllInfo.iM_iConfVersion = 9;
  d.m_rspMissionAllInfo.dwM_unUin = 123;
  d.m_rspMissionAllInfo.nAskHelpNum = 3;
  d.m_rspMissionAllInfo.astAskHelpInfo[2].nMissionID = 7;
  d.m_rspMissionAllInfo.m_stMissionUIInfo.push_back(Mission(1, 11, 10));
  d.markHalfNotice(1);
  d.m_nCurrentChallengeIndex = 3;
  d.m_nCurrentContinusIndex = 2;
  d.ChangeDailyMissionFee = 500;
  d.ChangeThreeDayMissionFee = 800;
  d.nNewBieValidDays = 7;
  d.bFuliMissionPCShow = false;
  d.pcGoToWelfare = "go://welfare";
  d.m_stMissionSysInfo.mapMissionSysInfo[1] = Mission(1, 11, 10);
  d.m_stMissionSysInfo.vecMissionType.resize(2);
  d.vecDailyLoopMissionSort = {3, 1};
  d.vecWeeklyMissionSort = {8};

  d.reset();

  EXPECT_EQ(d.m_rspMissionAllInfo.iM_iConfVersion, 0);
  EXPECT_EQ(d.m_rspMissionAllInfo.dwM_unUin, 0u);
  EXPECT_EQ(d.m_rspMissionAllInfo.nAskHelpNum, 0);
  EXPECT_EQ(d.m_rspMissionAllInfo.astAskHelpInfo[2].nMissionID, 0);
  EXPECT_TRUE(d.m_rspMissionAllInfo.m_stMissionUIInfo.empty());
  EXPECT_TRUE(d.m_vecProgressNotice.empty());
  // No current step is -1 rather than 0.
  EXPECT_EQ(d.m_nCurrentChallengeIndex, -1);
  EXPECT_EQ(d.m_nCurrentContinusIndex, -1);
  // The start values of the two fees are 300 and that of the valid days is 30, so a reset that
  // wrote zeros would fail here.
  EXPECT_EQ(d.ChangeDailyMissionFee, 300);
  EXPECT_EQ(d.ChangeThreeDayMissionFee, 300);
  EXPECT_EQ(d.nNewBieValidDays, 30);
  EXPECT_TRUE(d.bFuliMissionPCShow);
  EXPECT_TRUE(d.pcGoToWelfare.empty());
  // Configuration starts here: the map, the mission types and both sort lists must be as they were
  // before the reset.
  EXPECT_EQ(d.m_stMissionSysInfo.mapMissionSysInfo.size(), 1u);
  EXPECT_EQ(d.m_stMissionSysInfo.vecMissionType.size(), 2u);
  EXPECT_EQ(d.vecDailyLoopMissionSort, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(d.vecWeeklyMissionSort, (std::vector<int32_t>{8}));
}

// Extends Mission with the current progress, which gives the ordering tests their ratio of
// progress to count.
MissionSysItem Progress(int id, int type, int progress, int count) {
  MissionSysItem m = Mission(id, type, count);
  m.nMissionCurrProgress = progress;
  return m;
}

// Sorts its own copy of the list. The stable sort matters: missions that the comparison ranks as
// equal must stay in the order given.
std::vector<int> SortedIds(std::vector<MissionSysItem> list) {
  std::stable_sort(list.begin(), list.end(), MissionCompletesBefore);
  std::vector<int> ids;
  for (const auto& m : list) ids.push_back(m.nMissionID);
  return ids;
}

// Missions of type 20 come before all others, and within each group the higher progress/count
// ratio comes first. In the first case 3/4 and 1/2 of type 20 both precede the finished 1/1 of
// type 11, which gives 3, 2, 1.
TEST(MissionOrder, CompletionPutsWelfareFirstThenHigherRatios) {
  struct Case {
    const char* what;
    std::vector<MissionSysItem> list;
    std::vector<int> order;
  };
  // In the last case the counts 0 and -2 are not divided by but rank as ratio 0. Only mission 2,
  // at 1/4, has progress that counts; missions 1, 3 and 4 tie at 0 and keep their order.
  const Case kCases[] = {
      {"welfare before a finished mission of another type",
       {Progress(1, 11, 1, 1), Progress(2, 20, 1, 2), Progress(3, 20, 3, 4)},
       {3, 2, 1}},
      {"higher ratio first within a group", {Progress(1, 11, 1, 2), Progress(2, 11, 3, 4)}, {2, 1}},
      {"ties keep their order", {Progress(5, 11, 1, 2), Progress(4, 11, 2, 4), Progress(3, 11, 3, 6)}, {5, 4, 3}},
      {"ratios compared in single precision", {Progress(1, 20, 2, 6), Progress(2, 20, 1, 3)}, {1, 2}},
      {"no count ranks as no progress",
       {Progress(1, 11, 5, 0), Progress(2, 11, 1, 4), Progress(3, 11, 0, 4), Progress(4, 11, 3, -2)},
       {2, 1, 3, 4}},
  };
  for (const auto& c : kCases) EXPECT_EQ(SortedIds(c.list), c.order) << c.what;
  // 1/3 and 2/6 are equal as floats: neither comes before the other.
  EXPECT_FALSE(MissionCompletesBefore(Progress(1, 11, 1, 3), Progress(2, 11, 2, 6)));
  // The standard sorts need a strict order, so for equal missions the comparison must be false in
  // both directions.
  EXPECT_FALSE(MissionCompletesBefore(Progress(2, 11, 2, 6), Progress(1, 11, 1, 3)));
}

TEST(MissionOrder, AThousandMixedRecordsSortWelfareFirstByRatio) {
  // The fixed seed makes runs repeatable with one library. Other libraries may draw other numbers,
  // but the checks below hold for any draw.
  std::mt19937 rng(7);
  // The range includes zero and negative values on purpose, for both progress and count.
  std::uniform_int_distribution<int> value(-5, 20);
  std::vector<MissionSysItem> list;
  for (int i = 0; i < 1000; ++i) list.push_back(Progress(i, i % 3 == 0 ? 20 : 11, value(rng), value(rng)));
  std::stable_sort(list.begin(), list.end(), MissionCompletesBefore);
  const auto firstOther =
      std::find_if(list.begin(), list.end(), [](const MissionSysItem& m) { return m.nMissionType != 20; });
  // Type 20 goes to the multiples of 3 from 0 to 999, and there are 334 of them.
  EXPECT_EQ(firstOther - list.begin(), 334);
  EXPECT_TRUE(std::all_of(firstOther, list.end(), [](const MissionSysItem& m) { return m.nMissionType != 20; }));
  // Restates the ranking rule for the checks. A count of zero or less gives 0, so a negative
  // progress with a positive count ranks below it.
  auto ratio = [](const MissionSysItem& m) {
    return m.nCount > 0 ? static_cast<float>(m.nMissionCurrProgress) / static_cast<float>(m.nCount) : 0.0f;
  };
  for (size_t i = 1; i < list.size(); ++i) {
    // Skips the border between the two groups, where the ratio may rise again.
    if (list[i].nMissionType != list[i - 1].nMissionType) continue;
    EXPECT_GE(ratio(list[i - 1]), ratio(list[i])) << i;
    // Equal ratios keep the order they had: ascending ids.
    if (ratio(list[i - 1]) == ratio(list[i])) {
      EXPECT_LT(list[i - 1].nMissionID, list[i].nMissionID) << i;
    }
  }
}

// Positions sort upwards and -1 has no special treatment: it simply comes first. Positions 3, -1,
// 7 and 0 therefore put the ids in the order 1, 3, 0, 2.
TEST(MissionOrder, ChainByPositionInTheChain) {
  std::vector<MissionSysItem> items(4);
  const int positions[] = {3, -1, 7, 0};
  for (int i = 0; i < 4; ++i) {
    items[i].nMissionID = i;
    items[i].nChainScheduleIndex = positions[i];
  }
  // The comparison takes pointers, so the chain points into items, which must not grow or move
  // while the chain is in use. The positions all differ, so the unstable sort still has just one
  // possible result.
  std::vector<const MissionSysItem*> chain;
  for (const auto& m : items) chain.push_back(&m);
  std::sort(chain.begin(), chain.end(), MissionChainsBefore);
  std::vector<int> ids;
  for (const auto* m : chain) ids.push_back(m->nMissionID);
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 0, 2}));
  // An element must not come before itself, as std::sort requires.
  EXPECT_FALSE(MissionChainsBefore(&items[0], &items[0]));
}

// Two calls must return the same address, so all users share one set of missions.
TEST(DataMission, OneInstanceForTheProcess) { EXPECT_EQ(DataMission::GetInstancePtr(), DataMission::GetInstancePtr()); }

// Configuration and server state are two separate records, each null until its own setter is first
// called, so readers must test for null. Later writes change the existing record, and a pointer
// obtained earlier sees the new values.
TEST(DataWeekRechargeMission, RecordsAppearWhenFirstWritten) {
  DataWeekRechargeMission store;
  EXPECT_EQ(store.getMissionCfgData(), nullptr);
  EXPECT_EQ(store.getMissionSvrData(), nullptr);
  WeekRechargeMissionCfg cfg;
  cfg.nMissionID = 4;
  cfg.strProgressText = "%d of %d, %d to go";
  cfg.strRewardText = "50 gems";
  cfg.nTargetCount = 6;
  cfg.nShowNumber = 2;
  store.setMissionCfgData(cfg);
  ASSERT_NE(store.getMissionCfgData(), nullptr);
  EXPECT_EQ(store.getMissionCfgData()->strRewardText, "50 gems");
  EXPECT_EQ(store.getMissionCfgData()->nTargetCount, 6);
  // Kept to show below that the second write does not replace the record with a new one.
  const WeekRechargeMissionCfg* first = store.getMissionCfgData();
  cfg.nTargetCount = 9;
  store.setMissionCfgData(cfg);
  EXPECT_EQ(store.getMissionCfgData(), first);  // the same record, rewritten
  EXPECT_EQ(store.getMissionCfgData()->nTargetCount, 9);
  // Two configuration writes have not brought the server record into being.
  EXPECT_EQ(store.getMissionSvrData(), nullptr);
  // The arguments are mission id, status and progress, in that order: 3 becomes nStatus and 6
  // becomes nProgress.
  store.setMissionSvrData(4, 3, 6);
  ASSERT_NE(store.getMissionSvrData(), nullptr);
  EXPECT_EQ(store.getMissionSvrData()->nStatus, 3);
  EXPECT_EQ(store.getMissionSvrData()->nProgress, 6);
  EXPECT_EQ(DataWeekRechargeMission::getInstance(), DataWeekRechargeMission::getInstance());
}

}  // namespace
