// The data store: seats and their look-ups, the landlord, play-mode families, scene
// classification and the order in which records are created and destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamBuff.h"

namespace {

// A store of the test's own, so that seats can be changed freely.
class DataManagerTest : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture object for each test, so every test here begins with a freshly
  // constructed store and nothing set in one test reaches the next.
  LMDataManager store;

  // The tests pass 0 to 2. Any other number yields the shared empty record, and a write through
  // that pointer would show up in every later look-up that finds no seat.
  LMPlayerData* seat(int viewChair) { return store.GetPlayerDataByViewChair(static_cast<int8_t>(viewChair)); }
  // Appends at the end, so the order of calls is the order of the scene list.
  // FirstSceneOfAnIdDecides depends on that when it adds one id twice.
  void addScene(uint32_t id, int32_t mode) {
    LMOneSceneData scene;
    scene.unSceneID = id;
    scene.nPlayMode = mode;
    store.getOuterGameData()->m_vecSceneData.push_back(scene);
  }
};

// The valid view chairs are 0, 1 and 2. The probes are the numbers just outside, -1 and 3, and
// both ends of int8_t, 127 and -128. Pointers are compared rather than contents, because a fresh
// seat and the empty record hold the same chair and uin.
TEST_F(DataManagerTest, InvalidViewChairsShareOneEmptyRecordAndSeatsAreDistinct) {
  LMPlayerData* empty = store.GetPlayerDataByViewChair(-1);
  // Stops the test on null; otherwise the equalities below could hold with null on both sides.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(store.GetPlayerDataByViewChair(3), empty);
  EXPECT_EQ(store.GetPlayerDataByViewChair(127), empty);
  EXPECT_EQ(store.GetPlayerDataByViewChair(-128), empty);
  for (int chair = 0; chair < 3; ++chair) EXPECT_NE(seat(chair), empty) << chair;
  EXPECT_NE(seat(0), seat(1));
  EXPECT_NE(seat(1), seat(2));
  EXPECT_EQ(store.GetSelfPlayer(), seat(0));
  EXPECT_EQ(store.GetPlayerCount(), 3);
}

// An unseated seat is marked by chair -1 and uin 0. The look-ups report failure in two ways that
// callers must tell apart: by chair they give the empty record, by uin or ID they give nullptr.
TEST_F(DataManagerTest, BeforeSeatingNobodyCountsAndChairLookupsGiveTheEmptyRecord) {
  for (int chair = 0; chair < 3; ++chair) {
    EXPECT_EQ(seat(chair)->m_cChair, -1);
    EXPECT_EQ(seat(chair)->m_uUin, 0u);
  }
  EXPECT_EQ(store.GetValidPlayerCount(), 0);
  EXPECT_EQ(store.GetPlayerOnTableCount(), 0);
  // All three seats still hold chair -1, so chair 0 matches none of them and the look-up falls
  // back to the empty record.
  EXPECT_EQ(store.GetPlayerDataByChair(0), store.GetPlayerDataByViewChair(-1));
  EXPECT_EQ(store.GetPlayerDataByUin(0), seat(0));  // every seat has uin 0: the first wins
  EXPECT_EQ(store.GetPlayerDataByUin(12345), nullptr);
  EXPECT_EQ(store.GetPlayerDataByID(777), nullptr);
}

// Two separate conditions put a player on the table: a state from 2 to 4, whatever the uin and
// chair, or a non-zero uin together with a chair other than -1. So {2, 0, -1} counts by its state
// and {0, 9, 0} by its seat, while {0, 9, -1} lacks the chair and {0, 0, 1} lacks the uin.
TEST_F(DataManagerTest, PlayerStatesThatCountAsOnTheTable) {
  struct Case {
    int32_t state;
    uint32_t uin;
    int8_t chair;
    bool onTable;
  };
  const Case kCases[] = {
      {0, 0, -1, false}, {1, 0, -1, false}, {2, 0, -1, true}, {3, 0, -1, true}, {4, 0, -1, true}, {5, 0, -1, false},
      {0, 9, -1, false}, {0, 9, 0, true},   {0, 9, 2, true},  {0, 0, 1, false}, {1, 9, 1, true},
  };
  for (const auto& c : kCases) {
    // One seat serves all rows. Each row overwrites all three fields that decide the result, so
    // nothing carries over from the row before.
    LMPlayerData* p = seat(1);
    p->m_nPlayerState = c.state;
    p->m_uUin = c.uin;
    p->m_cChair = c.chair;
    EXPECT_EQ(store.IsPlayerOnTable(1), c.onTable)
        << "state " << c.state << " uin " << c.uin << " chair " << int(c.chair);
    // Seats 0 and 2 keep their start values and add nothing, so the count is exactly the answer
    // for seat 1.
    EXPECT_EQ(store.GetPlayerOnTableCount(), c.onTable ? 1 : 0);
  }
  // View chairs outside 0 to 2 answer false.
  EXPECT_FALSE(store.IsPlayerOnTable(3));
  EXPECT_FALSE(store.IsPlayerOnTable(-1));
}

// Server chairs are a shuffled copy of the view chairs: view 0 holds chair 2, view 1 holds chair 0
// and view 2 holds chair 1. No seat has the same number in both, so code that confused the two
// numberings would return the wrong seat.
TEST_F(DataManagerTest, CountsAndLookupsOfSeatedPlayers) {
  const uint32_t uins[] = {1001, 1002, 1003};
  const int8_t chairs[] = {2, 0, 1};
  for (int v = 0; v < 3; ++v) {
    seat(v)->m_uUin = uins[v];
    seat(v)->m_cChair = chairs[v];
    seat(v)->m_iPlayerID = 50 + v;
  }
  // Only the uin is cleared; chair 1 and player ID 52 stay. The seat drops out of both counts, yet
  // the look-up by ID still finds it.
  seat(2)->m_uUin = 0;  // left the table
  EXPECT_EQ(store.GetValidPlayerCount(), 2);
  EXPECT_EQ(store.GetPlayerOnTableCount(), 2);
  EXPECT_EQ(store.GetPlayerDataByChair(2), seat(0));
  EXPECT_EQ(store.GetPlayerDataByChair(0), seat(1));
  EXPECT_EQ(store.GetPlayerDataByUin(1002), seat(1));
  EXPECT_EQ(store.GetPlayerDataByID(52), seat(2));
  // The IDs given are 50, 51 and 52, so 53 is the first one past them.
  EXPECT_EQ(store.GetPlayerDataByID(53), nullptr);
  EXPECT_TRUE(store.IsPlayerOnTableBySeatID(2));   // seat(0)
  EXPECT_FALSE(store.IsPlayerOnTableBySeatID(1));  // seat(2), uin 0
  // A chair nobody holds tests the empty record, which is never on the table.
  seat(2)->m_cChair = -1;
  EXPECT_FALSE(store.IsPlayerOnTableBySeatID(1));
}

// When several seats claim one server chair, the lowest view chair wins. With seats 1 and 2 both
// on chair 2 the answer is seat 1; once seat 0 takes chair 2 as well, it becomes seat 0.
TEST_F(DataManagerTest, TwoSeatsWithOneChairGiveTheLowerViewChair) {
  seat(1)->m_cChair = 2;
  seat(2)->m_cChair = 2;
  EXPECT_EQ(store.GetPlayerDataByChair(2), seat(1));
  seat(0)->m_cChair = 2;
  EXPECT_EQ(store.GetPlayerDataByChair(2), seat(0));
}

// A lord at a chair outside the seats (the lord's server chair held by no seat) leaves no seat
// the lord, and never marks the shared empty record.
TEST_F(DataManagerTest, LandlordMovesAndAChairOutsideTheSeatsLeavesNoLord) {
  // The argument is a view chair. Setting a lord also takes the flag from the others, so at most
  // one seat is lord after each call.
  store.setPlayerLord(1);
  EXPECT_FALSE(seat(0)->m_bLord);
  EXPECT_TRUE(seat(1)->m_bLord);
  EXPECT_FALSE(seat(2)->m_bLord);
  store.setPlayerLord(2);
  EXPECT_FALSE(seat(1)->m_bLord);
  EXPECT_TRUE(seat(2)->m_bLord);
  for (int8_t invalid : {int8_t(-1), int8_t(3), int8_t(100)}) {
    // Makes seat 2 the lord again before each invalid number. Without this, the second and third
    // rounds would start with no lord and could not show that the invalid call clears one.
    store.setPlayerLord(2);
    store.setPlayerLord(invalid);
    for (int v = 0; v < 3; ++v) EXPECT_FALSE(seat(v)->m_bLord) << int(invalid) << " seat " << v;
    EXPECT_FALSE(store.GetPlayerDataByViewChair(-1)->m_bLord) << int(invalid);
  }
}

// Runs two operations that walk or address seats, then reads the empty record through view chair
// 5. Its lord flag, chair and uin must still hold their start values, since every failed chair
// look-up hands out this same record.
TEST_F(DataManagerTest, EmptyRecordIsNeverWrittenThroughLookups) {
  store.setPlayerLord(-1);
  store.ResetPrivateRoomPlayerData();
  const LMPlayerData* empty = store.GetPlayerDataByViewChair(5);
  EXPECT_FALSE(empty->m_bLord);
  EXPECT_EQ(empty->m_cChair, -1);
  EXPECT_EQ(empty->m_uUin, 0u);
}

// The reset touches what belongs to a round, such as the lord flag, the trust value and the active
// skills, and leaves the uin, so the same players can go on at the same seats.
TEST_F(DataManagerTest, ResetPrivateRoomClearsTheRoundStateOfEverySeat) {
  for (int v = 0; v < 3; ++v) {
    seat(v)->m_bLord = true;
    seat(v)->m_cTrust = 1;
    // A different uin for each seat, so a reset that cleared or mixed up identities would be seen.
    seat(v)->m_uUin = 10 + v;
    seat(v)->m_vecActiveSkill.resize(2);
  }
  store.ResetPrivateRoomPlayerData();
  for (int v = 0; v < 3; ++v) {
    EXPECT_FALSE(seat(v)->m_bLord);
    EXPECT_EQ(seat(v)->m_cTrust, 0);
    EXPECT_TRUE(seat(v)->m_vecActiveSkill.empty());
    EXPECT_EQ(seat(v)->m_uUin, 10u + v);  // identity stays
  }
}

// Categories are not plain ranges: 1 holds the even modes 0 to 8 and also 28, 2 the odd modes 1 to
// 9, 3 the modes 21 to 25, and 4 holds 26, 27 and 29 to 31. Modes in none of them, such as 10, 32
// or -1, give 0. Each category has one competitive mode: 4, 5, 24 and 27.
TEST_F(DataManagerTest, ModeCategories) {
  struct Case {
    int mode;
    int category;
    bool competitive;
  };
  const Case kCases[] = {
      {0, 1, false},  {2, 1, false},  {4, 1, true},   {6, 1, false},  {8, 1, false},  {28, 1, false}, {1, 2, false},
      {3, 2, false},  {5, 2, true},   {7, 2, false},  {9, 2, false},  {21, 3, false}, {22, 3, false}, {23, 3, false},
      {24, 3, true},  {25, 3, false}, {26, 4, false}, {27, 4, true},  {29, 4, false}, {30, 4, false}, {31, 4, false},
      {10, 0, false}, {20, 0, false}, {32, 0, false}, {-1, 0, false},
  };
  for (const auto& c : kCases) {
    // Both functions are static and depend on the mode number alone, so no scene needs to be
    // registered.
    EXPECT_EQ(LMDataManager::getModeCategory(c.mode), c.category) << c.mode;
    EXPECT_EQ(LMDataManager::isCompetitiveMode(c.mode), c.competitive) << c.mode;
  }
}

TEST_F(DataManagerTest, SceneClassificationByPlayMode) {
  // Scene id = 1000 + play mode, for every mode from 0 to 31.
  for (int mode = 0; mode <= 31; ++mode) addScene(1000 + mode, mode);
  auto in = [](int mode, std::vector<int> set) {
    for (int m : set) {
      if (m == mode) return true;
    }
    return false;
  };
  for (int mode = 0; mode <= 31; ++mode) {
    // The offset keeps scene id and mode apart. A classifier that used the id itself as the mode
    // would get 1004 instead of 4 and fail.
    const int id = 1000 + mode;
    SCOPED_TRACE(mode);
    EXPECT_EQ(store.isMatchScene(id), in(mode, {2, 3, 6, 7, 22, 23, 29, 30}));
    EXPECT_EQ(store.isGlobalMatchScene(id), in(mode, {6, 7, 23, 30}));
    // The normal matches are the match modes without the global ones: {2, 3, 6, 7, 22, 23, 29, 30}
    // less {6, 7, 23, 30} leaves {2, 3, 22, 29}.
    EXPECT_EQ(store.isNormalMatchScene(id), in(mode, {2, 3, 22, 29}));
    EXPECT_EQ(store.isCompetitiveScene(id), in(mode, {4, 5, 24, 27}));
    EXPECT_EQ(store.isCategory4Scene(id), in(mode, {26, 27, 29, 30, 31}));
    EXPECT_EQ(store.isMode28Scene(id), mode == 28);
    EXPECT_EQ(store.isBaseModeScene(id), in(mode, {0, 1, 21, 26}));
    EXPECT_EQ(store.isWildScene(id), in(mode, {1, 3, 5, 7}));
    EXPECT_EQ(store.isDoubleWildScene(id), in(mode, {21, 22, 23, 24}));
    // For a known scene the classic rule is whatever is neither wild nor double wild. That
    // includes modes without a category: mode 10 has category 0 and still counts as classic.
    EXPECT_EQ(store.isClassicRuleScene(id), !in(mode, {1, 3, 5, 7, 21, 22, 23, 24}));
    // Kind 2 is wild, 3 is double wild and 1 is the rest, so mode 5 gives 2, mode 22 gives 3 and
    // mode 28 gives 1.
    const int kind = in(mode, {1, 3, 5, 7}) ? 2 : in(mode, {21, 22, 23, 24}) ? 3 : 1;
    EXPECT_EQ(store.getSceneWildKind(id), kind);
  }
}

// For an id not in the scene list, isClassicRuleScene is false although getSceneWildKind gives 1.
// The two agree only for known scenes, so kind 1 does not prove that a scene exists.
TEST_F(DataManagerTest, UnknownScenesAreNoFamilyAndPlainWildKind) {
  addScene(7, 3);
  const int unknown = 8;
  EXPECT_FALSE(store.isMatchScene(unknown));
  EXPECT_FALSE(store.isGlobalMatchScene(unknown));
  EXPECT_FALSE(store.isNormalMatchScene(unknown));
  EXPECT_FALSE(store.isCompetitiveScene(unknown));
  EXPECT_FALSE(store.isCategory4Scene(unknown));
  EXPECT_FALSE(store.isMode28Scene(unknown));
  EXPECT_FALSE(store.isBaseModeScene(unknown));
  EXPECT_FALSE(store.isWildScene(unknown));
  EXPECT_FALSE(store.isDoubleWildScene(unknown));
  EXPECT_FALSE(store.isClassicRuleScene(unknown));
  EXPECT_EQ(store.getSceneWildKind(unknown), 1);
  // Scene 7 is in the list with mode 3, which shows that the answers above come from the unknown
  // id and not from an empty table.
  EXPECT_TRUE(store.isWildScene(7));
}

TEST_F(DataManagerTest, FirstSceneOfAnIdDecides) {
  addScene(40, 1);   // wild
  addScene(40, 21);  // a later scene with the same id is never consulted
  EXPECT_TRUE(store.isWildScene(40));
  EXPECT_FALSE(store.isDoubleWildScene(40));
  EXPECT_EQ(store.getSceneWildKind(40), 2);
}

TEST_F(DataManagerTest, SeverePunishmentIsTypeSevenOfTheLocalPlayer) {
  struct Case {
    int16_t type;
    bool severe;
  };
  const Case kCases[] = {{0, false}, {4, false}, {6, false}, {7, true}, {8, false}};
  for (const auto& c : kCases) {
    seat(0)->m_shPunishType = c.type;
    EXPECT_EQ(store.isSelfSeverelyPunished(), c.severe) << c.type;
  }
  // Moves type 7 to another seat. Only view chair 0, the local player, is consulted.
  seat(0)->m_shPunishType = 0;
  seat(1)->m_shPunishType = 7;
  EXPECT_FALSE(store.isSelfSeverelyPunished());
}

// Checks the values a store has straight after construction. Where a record has two getters, both
// must return the same address, so that readers of either see the same data.
TEST_F(DataManagerTest, TableStateStartsCleared) {
  EXPECT_FALSE(store.m_bNewRound);
  EXPECT_EQ(store.m_cOrderStatus, 0);
  EXPECT_EQ(store.m_nDealHandCardSize, 0);
  EXPECT_EQ(store.m_unTotalTimer, 0u);
  EXPECT_EQ(store.m_cViewChairWaitToGive, 0);
  EXPECT_TRUE(store.m_strCurrentSceneName.empty());
  EXPECT_FALSE(store.m_bIsLogicInGame);
  EXPECT_EQ(store.m_avatarCnt, 0);
  EXPECT_TRUE(store.m_vecClientCommandParams.empty());
  EXPECT_TRUE(store.m_vecCallPlayerParams.empty());
  EXPECT_EQ(store.getOuterGameDataPtr(), store.getOuterGameData());
  EXPECT_EQ(store.getRoundDataPtr(), store.getRoundData());
  EXPECT_EQ(store.getLoginInfoDataPtr(), store.getLoginInfoData());
  EXPECT_EQ(store.getGameUpdateDataPtr(), store.getGameUpdateData());
  EXPECT_EQ(store.getViewSeatUserDataPtr(), store.getViewSeatUserData());
  EXPECT_NE(store.getAdvertList(), nullptr);
  EXPECT_NE(store.getSystemData(), nullptr);
  EXPECT_NE(store.getPingoShareData(), nullptr);
  EXPECT_NE(store.getLastWeekRankData(), nullptr);
  EXPECT_NE(store.getDateInfoData(), nullptr);
  EXPECT_NE(store.getSmallRecord(), nullptr);
}

TEST(DataManagerLifecycle, QueuedNotificationsGoWithTheStore) {
  // Under LeakSanitizer a parameter left in a list when the store ends would be reported.
  LMDataManager store;
  auto command = std::make_unique<LMFramework::LMEventParamBase>();
  command->nParam1 = 7;
  store.m_vecClientCommandParams.push_back(std::move(command));
  store.m_vecCallPlayerParams.push_back(std::make_unique<LMFramework::LMEventParamBuff>());
  store.m_vecCallPlayerParams.push_back(std::make_unique<LMFramework::LMEventParamBuff>());
  // A reader takes the oldest off its list and owns it from then on.
  std::unique_ptr<LMFramework::LMEventParamBase> taken = std::move(store.m_vecClientCommandParams.front());
  // Moving out of the front slot leaves a null pointer in it. The erase must follow, or the next
  // reader would take that null as the oldest entry.
  store.m_vecClientCommandParams.erase(store.m_vecClientCommandParams.begin());
  EXPECT_EQ(taken->nParam1, 7);
  EXPECT_TRUE(store.m_vecClientCommandParams.empty());
  // These two are still in the list when the test ends, so the store's destructor has to release
  // them.
  EXPECT_EQ(store.m_vecCallPlayerParams.size(), 2u);
}

TEST(DataManagerInstance, OneInstanceForTheProcess) {
  LMDataManager* a = LMDataManager::GetInstancePtr();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, LMDataManager::GetInstancePtr());
  EXPECT_EQ(a->GetPlayerCount(), 3);
}

// Record is a free function without state of its own, so the lines it receives are gathered at
// namespace scope.
std::vector<std::string> g_trace;

// Adds one line per event, '+' for creation and '-' for destruction, followed by the record's
// name, as in "+Seat".
void Record(const char* record, bool created) { g_trace.push_back(std::string(created ? "+" : "-") + record); }

TEST(DataManagerLifecycle, RecordsAreCreatedAndDestroyedInTheirOrder) {
  // Needed when the test runs more than once in one process, where the list would still hold the
  // earlier run.
  g_trace.clear();
  // The hook is static and must be set before the store is built, since the first lines come from
  // its construction. The inner scope then ends the store while the hook is still in place.
  LMDataManager::SetRecordTrace(&Record);
  { LMDataManager store; }
  // Takes the hook off again so that stores built by later tests add nothing to the list.
  LMDataManager::SetRecordTrace(nullptr);
  // Destruction is not the reverse of creation. The three seats go first, then the empty record;
  // OuterGameData goes before GameUpdateData although it was created later, and LastWeekRankData
  // waits until after WelfareLotteryCodeData. Each of the 28 creations has its matching
  // destruction.
  const std::vector<std::string> expected = {
      "+EmptyPlayer",
      "+CardManager",
      "+GameUpdateData",
      "+Seat",
      "+Seat",
      "+Seat",
      "+OuterGameData",
      "+ViewSeatUserData",
      "+RoundData",
      "+MailData",
      "+LoginInfoData",
      "+DateInfoData",
      "+ChallengeData",
      "+CompetitiveData",
      "+InGameUserData",
      "+AdvertList",
      "+SystemData",
      "+PingoShareData",
      "+LastWeekRankData",
      "+WelfareDuobaoData",
      "+WelfareDuobaoRecordData",
      "+WelfareRecommendData",
      "+WelfareDuobaoLuckyPlayerData",
      "+WelfareLotteryCodeData",
      "+WelfareDuobaoAward",
      "+SmallRecord",
      "+WelfareWeeklyReportData",
      "+BankruptCareInfoManager",
      "-Seat",
      "-Seat",
      "-Seat",
      "-EmptyPlayer",
      "-CardManager",
      "-OuterGameData",
      "-GameUpdateData",
      "-ViewSeatUserData",
      "-RoundData",
      "-MailData",
      "-LoginInfoData",
      "-DateInfoData",
      "-ChallengeData",
      "-CompetitiveData",
      "-InGameUserData",
      "-AdvertList",
      "-SystemData",
      "-PingoShareData",
      "-WelfareDuobaoData",
      "-WelfareDuobaoRecordData",
      "-WelfareRecommendData",
      "-WelfareDuobaoLuckyPlayerData",
      "-WelfareLotteryCodeData",
      "-LastWeekRankData",
      "-WelfareDuobaoAward",
      "-SmallRecord",
      "-WelfareWeeklyReportData",
      "-BankruptCareInfoManager",
  };
  // Compares the whole list, so an extra, absent or swapped line fails just as a wrong name does.
  EXPECT_EQ(g_trace, expected);
}

}  // namespace
