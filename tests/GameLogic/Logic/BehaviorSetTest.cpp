// The eleven builders: the units each creates, in which order, under which names, the two
// conditions of the classic challenge set, superseded units and the double init.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "GameLogic/Logic/BehaviorCommon.h"
#include "GameLogic/Logic/BehaviorRefreshToken.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/Logic/UnitManagers.h"
#include "GameLogic/Logic/LogicUnits.h"
#include "GameLogic/NOVA/HttpToCsProtocol.h"

namespace {

using Names = std::vector<std::string>;
using unittest::Calls;
using unittest::RecordingUnit;

// The five units outside the namespace keep their bare class names.
std::string UnitName(const std::string& shortName) {
  // These names get the prefix "class " alone, the others "class NLogic::". So CBehaviorAccount
  // becomes "class CBehaviorAccount" and CBehaviorGive becomes "class NLogic::CBehaviorGive", the
  // form under which makers and managers look units up.
  static const std::set<std::string> kOutside = {"CBehaviorStorageTank", "CBehaviorAccount", "CBehaviorEnterRoom",
                                                 "CBehaviorCommon", "HttpToCsProtocol"};
  return kOutside.count(shortName) ? "class " + shortName : "class NLogic::" + shortName;
}

// Finds the name by trying the concrete types in turn, as the base type is not asked for one. An
// unexpected type gives "?", which fails the comparison with a readable value.
std::string NameOf(LMFramework::CLogicUnit* unit) {
  if (auto* inert = dynamic_cast<NLogic::CInertUnit*>(unit)) return inert->getUnitName();
  if (auto* recording = dynamic_cast<RecordingUnit*>(unit)) return recording->name();
  if (dynamic_cast<HttpToCsProtocol*>(unit)) return HttpToCsProtocol::kUnitName;
  if (dynamic_cast<CBehaviorCommon*>(unit)) return CBehaviorCommon::kUnitName;
  if (dynamic_cast<NLogic::CBehaviorRefreshToken*>(unit)) return NLogic::CBehaviorRefreshToken::kUnitName;
  return "?";
}

// The order is part of what is checked, and the spelling must match the registered names exactly,
// odd ones included. These 32 units come before those of every mode.
const Names kCommon = {"CBehaviorConfigFile",
                       "CBehaviorPurchase",
                       "CBehaviorItem",
                       "CBehaviorPlayerInfo",
                       "CBehaviorMailSystem",
                       "CBehaviorLocalRecord",
                       "CBehaviorRemindWare",
                       "CBehaviorRefreshToken",
                       "CBehaviorTreasurePackage",
                       "CBehaviorExchange",
                       "CBehaviorServerAccess",
                       "CBehaviorSetting",
                       "CBehaviorMission",
                       "CBehaviorXunBao",
                       "CBehaviorNetworkState",
                       "CBehaviorActivityCenter",
                       "CBehaviorRetention",
                       "CBehaviorStatistic",
                       "CBehaviorPingoShare",
                       "CBehaviorAccount",
                       "CBehaviorMarquee",
                       "CBehaviorPictureNotice",
                       "CBehaviorWelfareRecommend",
                       "HttpToCsProtocol",
                       "CBehaviorReadyToBuy",
                       "CBehaviorWelfareDuobao",
                       "CBehaviorBankruptCare",
                       "CBehaviorEnterRoom",
                       "CBehaviorCommon",
                       "CBehaviorAvartarExpCard",
                       "CBehaviorFuka",
                       "CBehaviorTest"};

// Missions, picture notices and welfare recommendations are already in the common list. Creating
// them again is intended here: 52 units are made, and the later of each pair serves its name.
const Names kLobby = {"CBehaviorLogin",
                      "CBehaviorOuterAll",
                      "CBehaviorOuterDailyReward",
                      "CBehaviorOuterNewbieGiftBag",
                      "CBehaviorOuterMatchSeries",
                      "CBehaviorPunish",
                      "CBehaviorOuterDownloadGift",
                      "CBehaviorCompetitive",
                      "CBehaviorAvatarLevelUp",
                      "CBehaviorOnlineNum",
                      "CBehaviorMission",
                      "CBehaviorNewbie",
                      "CBehaviorSysInfoCheck",
                      "CBehaviorAvatar",
                      "CBehaviorRankList",
                      "CBehaviorOuterRoom",
                      "CBehaviorOuterAdvertisement",
                      "CBehaviorWelfareRecommend",
                      "CBehaviorPictureNotice",
                      "CBehaviorWelfareWeeklyReport"};

// The table sets as positions per builder (columns N, N1, N2, Ch, Ch1, Ch2, Co, Co1, Co2; 0 none).
// The classic challenge set's conditional units (bidding and doubling) are added by the test.
struct Row {
  const char* name;
  // Positions count from 1 within the mode's own units, after the common ones. The index is the
  // column number that the test cases use, so column 3 is the classic challenge set.
  int at[9];
};
// A row has one position per column, so a unit created twice in one set needs two rows, as
// CBehaviorExchange does with positions 20 and 22 in column 0. Two rows must not share a position
// in a column: the later would replace the earlier.
const Row kTableSets[] = {
    {"CBehaviorInRoom", {1, 1, 1, 0, 0, 0, 1, 1, 1}},
    {"CBehaviorEnroll", {0, 0, 0, 1, 1, 1, 0, 0, 0}},
    {"CBehaviorSit", {2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {"CBehaviorDeal", {3, 3, 0, 3, 3, 0, 3, 3, 0}},
    {"CBehaviorDealWildEx", {0, 0, 3, 0, 0, 3, 0, 0, 3}},
    {"CBehaviorOrder", {4, 4, 4, 0, 4, 4, 4, 4, 4}},
    {"CBehaviorBeneath", {5, 5, 5, 4, 5, 5, 5, 5, 5}},
    {"CBehaviorMultiUp", {6, 6, 6, 0, 6, 6, 6, 6, 6}},
    {"CBehaviorGive", {7, 0, 0, 5, 0, 0, 7, 0, 0}},
    {"CBehaviorShowWild", {0, 7, 0, 0, 7, 0, 0, 7, 0}},
    {"CBehaviorShowWildEx", {0, 0, 7, 0, 0, 7, 0, 0, 7}},
    {"CBehaviorGiveWild", {0, 8, 8, 0, 8, 8, 0, 8, 8}},
    {"CBehaviorResult", {8, 9, 9, 0, 0, 0, 0, 0, 0}},
    {"CBehaviorResultChallenge", {0, 0, 0, 6, 9, 9, 0, 0, 0}},
    {"CBehaviorResultCompetitive", {0, 0, 0, 0, 0, 0, 8, 9, 9}},
    {"CBehaviorMulti", {9, 10, 10, 7, 10, 10, 9, 10, 10}},
    {"CBehaviorTrust", {10, 11, 11, 8, 11, 11, 10, 11, 11}},
    {"CBehaviorUsers", {11, 12, 12, 9, 12, 12, 11, 12, 12}},
    {"CBehaviorShare", {12, 13, 13, 10, 13, 13, 12, 13, 13}},
    {"CBehaviorChat", {13, 14, 14, 11, 14, 14, 13, 14, 14}},
    {"CBehaviorConfigCard", {14, 15, 15, 12, 15, 15, 14, 15, 15}},
    {"CBehaviorMessageHold", {15, 16, 16, 13, 16, 16, 15, 16, 16}},
    {"CBehaviorReplay", {16, 0, 0, 16, 0, 0, 18, 0, 0}},
    {"CBehaviorRoomAndTable", {17, 17, 17, 14, 17, 17, 16, 17, 17}},
    {"CBehaviorRound", {18, 18, 18, 15, 18, 18, 17, 18, 18}},
    {"CBehaviorPunish", {0, 0, 0, 17, 19, 19, 19, 0, 0}},
    {"CBehaviorCardRecorder", {19, 19, 19, 18, 20, 20, 20, 19, 19}},
    {"CBehaviorExchange", {20, 0, 23, 0, 0, 0, 21, 20, 0}},
    {"CBehaviorExchange", {22, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"CBehaviorComplain", {21, 20, 20, 19, 21, 21, 22, 21, 20}},
    {"CBehaviorReplayWild", {0, 21, 0, 0, 22, 0, 0, 22, 0}},
    {"CBehaviorReplayWildEx", {0, 0, 21, 0, 0, 22, 0, 0, 21}},
    {"CBehaviorChallenge", {0, 0, 0, 20, 23, 23, 0, 0, 0}},
    {"CBehaviorCompetitive", {0, 0, 0, 0, 0, 0, 23, 23, 22}},
    {"CBehaviorSkill", {0, 0, 0, 0, 0, 0, 24, 24, 23}},
    {"CBehaviorPurchase", {23, 0, 24, 0, 0, 0, 0, 0, 0}},
    {"CBehaviorItem", {24, 0, 25, 0, 0, 0, 0, 0, 0}},
    {"CBehaviorAvatar", {25, 0, 26, 21, 24, 24, 25, 25, 24}},
    {"CBehaviorInGameNewbieTipsNormal", {26, 0, 27, 22, 25, 25, 26, 26, 25}},
    {"CBehaviorServerAccess", {27, 0, 28, 0, 0, 0, 0, 0, 0}},
    {"CBehaviorAvatarLevelUp", {28, 22, 22, 23, 26, 26, 27, 27, 26}},
    {"CBehaviorMission", {29, 0, 29, 0, 0, 0, 0, 0, 0}},
    {"CBehaviorStorageTank", {30, 23, 30, 24, 27, 27, 28, 28, 27}},
};

Names Column(int column) {
  // The map sorts by position, so the rows above may stand in any order. Column 3, for instance,
  // begins with CBehaviorEnroll, CBehaviorSit, CBehaviorDeal and CBehaviorBeneath.
  std::map<int, std::string> byPlace;
  for (const Row& row : kTableSets) {
    if (row.at[column] != 0) byPlace[row.at[column]] = row.name;
  }
  Names names;
  for (const auto& entry : byPlace) names.push_back(entry.second);
  return names;
}

// Every set name except the two units built with the sets is made as a recording unit, so the
// sets are checked whichever behaviours exist already.
std::set<std::string> RecordedNames() {
  // A set, because several names occur in more than one list and need only one maker.
  std::set<std::string> names;
  for (const Names* list : {&kCommon, &kLobby}) {
    for (const auto& name : *list) names.insert(UnitName(name));
  }
  for (const Row& row : kTableSets) names.insert(UnitName(row.name));
  // Missing from the table because only the classic challenge set creates it, and only for some
  // order types.
  names.insert(UnitName("CBehaviorOrderEx"));
  // These two stay real objects, which the last test confirms by casting them to their own types.
  names.erase(HttpToCsProtocol::kUnitName);
  names.erase(CBehaviorCommon::kUnitName);
  return names;
}

// Replaces the makers of nearly all units for the duration of a test. Builders then create
// recording units that write their calls to one shared log.
class BehaviorSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The table data is shared by the whole process and decides what the classic challenge builder
    // creates, so every test starts and ends with it reset.
    LMDataManager::GetInstancePtr()->getInGameUserData()->Reset();
    for (const auto& name : RecordedNames()) {
      // The name is captured by copy, since the maker runs long after this loop. The log is
      // reached through the fixture itself, so the maker must not outlive it.
      NLogic::SetLogicUnitMaker(name, [this, name] { return new RecordingUnit(name, &calls); });
    }
  }
  // Has to run for every name registered in SetUp, as those makers point into this fixture, which
  // is about to be destroyed.
  void TearDown() override {
    // The built-in makers serve again.
    for (const auto& name : RecordedNames()) NLogic::SetLogicUnitMaker(name, nullptr);
    LMDataManager::GetInstancePtr()->getInGameUserData()->Reset();
  }
  // Builds as the game-logic component does, up to initUnits.
  std::unique_ptr<LMFramework::CLogicUnitManagerBase> Build(const std::string& className) {
    std::unique_ptr<LMFramework::CLogicUnitManagerBase> manager(NLogic::CreateUnitManager(className));
    // An unknown class name is handed on as null, so the caller has to check it before use.
    if (!manager) return manager;
    // The common units must come first: where a mode creates a unit of the same name, the later
    // one takes over the name.
    manager->createCommonUnits();
    manager->createUnits();
    manager->initUnits();
    return manager;
  }
  // Shared by all recording units of a test. The managers are locals of the test bodies, so they
  // are gone before this log is.
  Calls calls;
};

// Compares a manager with the common names followed by the mode's names, first in creation order
// and then by lookup. The label tells which case of a loop failed.
void ExpectSet(const LMFramework::CLogicUnitManagerBase& manager, const Names& modeSet, const std::string& label) {
  Names expected;
  for (const auto& name : kCommon) expected.push_back(UnitName(name));
  for (const auto& name : modeSet) expected.push_back(UnitName(name));
  Names created;
  // The creation list also holds units whose name was taken over later, so duplicates are compared
  // too.
  for (LMFramework::CLogicUnit* unit : manager.getCreationList()) created.push_back(NameOf(unit));
  // Stops here when the sizes differ, because the loop below uses one index for both lists. It
  // ends only this function; the calling test goes on.
  ASSERT_EQ(created.size(), expected.size()) << label;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(created[i], expected[i]) << label << " at " << i;
  // Each name serves its last-created unit.
  std::set<std::string> distinct(expected.begin(), expected.end());
  // Names created more than once count once in the map. The normal table, for example, makes 62
  // units under 56 names.
  EXPECT_EQ(manager.getUnitMap().size(), distinct.size()) << label;
  for (const auto& name : distinct) {
    // Searches from the back and turns the result into a forward index. In a list A, B, A the
    // search for A stops at the last element: 3 - 0 - 1 = 2.
    const size_t last = expected.rend() - std::find(expected.rbegin(), expected.rend(), name) - 1;
    EXPECT_EQ(manager.findUnit(name), manager.getCreationList()[last]) << label << " " << name;
  }
}

// Covers the builders whose set is fixed. The classic challenge builder depends on the table data
// and has its own test.
TEST_F(BehaviorSetTest, EveryBuilderMakesItsSetInOrder) {
  struct Case {
    const char* className;
    int column;  // -1 the lobby
    // The expected number of the mode's own units, without the common ones. It is given separately
    // to check the tables above as well: a doubled position or a lost row changes the size.
    size_t modeUnits;
  };
  const Case kCases[] = {
      {"NLogic::COuterUnitManagerNormal", -1, 20},
      {"NLogic::CGameUnitManagerNormal", 0, 30},
      {"NLogic::CGameUnitManagerWild", 1, 23},
      {"NLogic::CGameUnitManagerWildEx", 2, 30},
      {"NLogic::GameUnitManagerChallengeWild", 4, 27},
      {"NLogic::GameUnitManagerChallengeWildEx", 5, 27},
      {"NLogic::CGameUnitManagerCompetitive", 6, 28},
      {"NLogic::CGameUnitManagerCompetitiveWild", 7, 28},
      {"NLogic::CGameUnitManagerCompetitiveWildEx", 8, 27},
  };
  for (const auto& c : kCases) {
    // The log would otherwise still hold the calls of the previous builder, and the count of two
    // inits below would be wrong.
    calls.clear();
    auto manager = Build(c.className);
    ASSERT_NE(manager, nullptr) << c.className;
    const Names modeSet = c.column < 0 ? kLobby : Column(c.column);
    ASSERT_EQ(modeSet.size(), c.modeUnits) << c.className;
    ExpectSet(*manager, modeSet, c.className);
    // The configuration unit's init runs once in the builder and once in initUnits.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "class NLogic::CBehaviorConfigFile init"), 2) << c.className;
    manager.reset();
  }
  // A name no builder answers to gives null and not some default set.
  EXPECT_EQ(NLogic::CreateUnitManager("NLogic::CGameUnitManagerUnknown"), nullptr);
}

// Checks the one set that depends on the table data. The bidding unit is always there in one of
// two forms, the doubling unit only when allowed.
TEST_F(BehaviorSetTest, TheClassicChallengeSetFollowsOrderTypeAndMultiplyUp) {
  struct Case {
    int orderType;
    bool canMultiUp;
  };
  // The four cases combine both conditions in every way. Order types 1 and 2 must behave alike, as
  // only zero or non-zero matters.
  const Case kCases[] = {{0, false}, {0, true}, {2, false}, {1, true}};
  auto* table = LMDataManager::GetInstancePtr()->getInGameUserData();
  for (const auto& c : kCases) {
    // Both values must be set before the build, because the builder reads them while it creates
    // its units.
    table->setOrderType(c.orderType);
    table->setCanMultiUp(c.canMultiUp);
    auto manager = Build("NLogic::GameUnitManagerChallenge");
    Names modeSet = Column(3);
    ASSERT_EQ(modeSet.size(), 24u);
    // The conditional units come after the 24 fixed ones, bidding before doubling, so the set has
    // 25 or 26 units.
    modeSet.push_back(c.orderType != 0 ? "CBehaviorOrderEx" : "CBehaviorOrder");
    if (c.canMultiUp) modeSet.push_back("CBehaviorMultiUp");
    const std::string label = "order " + std::to_string(c.orderType) + " multiply " + std::to_string(c.canMultiUp);
    ExpectSet(*manager, modeSet, label);
    // The lookups state the rule directly: exactly one of the two bidding units exists, and the
    // name of the other finds nothing.
    EXPECT_EQ(manager->findUnit("class NLogic::CBehaviorOrderEx") != nullptr, c.orderType != 0) << label;
    EXPECT_EQ(manager->findUnit("class NLogic::CBehaviorOrder") != nullptr, c.orderType == 0) << label;
    EXPECT_EQ(manager->findUnit("class NLogic::CBehaviorMultiUp") != nullptr, c.canMultiUp) << label;
  }
}

// Looks at what happens to names created more than once, to names a mode leaves out and to names
// nobody can make.
TEST_F(BehaviorSetTest, SupersededUnitsAndLookUps) {
  auto normal = Build("NLogic::CGameUnitManagerNormal");
  // Three exchange units, all initialised twice; the name serves the third.
  std::vector<LMFramework::CLogicUnit*> made;
  for (LMFramework::CLogicUnit* unit : normal->getCreationList()) {
    if (NameOf(unit) == "class NLogic::CBehaviorExchange") made.push_back(unit);
  }
  // One comes from the common units and two from the normal table's own, at its positions 20 and
  // 22.
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(normal->findUnit("class NLogic::CBehaviorExchange"), made[2]);
  // Two inits for each of the three units. Units that lost their name are initialised like the
  // others, so a unit's init must bear being run twice.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "class NLogic::CBehaviorExchange init"), 6);
  EXPECT_NE(normal->findUnit("class NLogic::CBehaviorGive"), nullptr);
  // The 32 common units plus the 30 of the normal table.
  EXPECT_EQ(normal->getCreationList().size(), 62u);

  auto wild = Build("NLogic::CGameUnitManagerWild");
  // Leaving a unit out must be visible as null. The wild table has CBehaviorGiveWild in place of
  // CBehaviorGive.
  EXPECT_EQ(wild->findUnit("class NLogic::CBehaviorGive"), nullptr);
  EXPECT_NE(wild->findUnit("class NLogic::CBehaviorGiveWild"), nullptr);
  EXPECT_EQ(wild->findUnit("class NLogic::CBehaviorAvatar"), nullptr);
  EXPECT_EQ(wild->findUnit("class NLogic::CBehaviorInGameNewbieTipsNormal"), nullptr);
  // The common set's purchase unit serves (position 2 of the common set).
  EXPECT_EQ(wild->findUnit("class NLogic::CBehaviorPurchase"), wild->getCreationList()[1]);
  // No recording maker is set for these two names, so the casts show that the built-in makers
  // create the real classes.
  EXPECT_NE(dynamic_cast<HttpToCsProtocol*>(wild->findUnit("class HttpToCsProtocol")), nullptr);
  EXPECT_NE(dynamic_cast<CBehaviorCommon*>(wild->findUnit("class CBehaviorCommon")), nullptr);

  // A name without a maker is an inert unit under that name: it consumes nothing.
  std::unique_ptr<LMFramework::CLogicUnit> inert(NLogic::MakeLogicUnit("class NLogic::CBehaviorNotYetBuilt"));
  auto* asInert = dynamic_cast<NLogic::CInertUnit*>(inert.get());
  ASSERT_NE(asInert, nullptr);
  EXPECT_EQ(asInert->getUnitName(), "class NLogic::CBehaviorNotYetBuilt");
  // True means that the event was not consumed and goes on to the other units.
  EXPECT_TRUE(inert->onEvent(1, 13, nullptr));
  // A maker that makes nothing gives the inert unit too.
  NLogic::SetLogicUnitMaker("class NLogic::CBehaviorNotYetBuilt", [] { return nullptr; });
  // The reset destroys the first inert unit, so asInert no longer points to anything and the new
  // unit is cast afresh.
  inert.reset(NLogic::MakeLogicUnit("class NLogic::CBehaviorNotYetBuilt"));
  EXPECT_NE(dynamic_cast<NLogic::CInertUnit*>(inert.get()), nullptr);
  // This name is not among those that TearDown clears, so the maker has to be removed here or it
  // would stay registered for later tests.
  NLogic::SetLogicUnitMaker("class NLogic::CBehaviorNotYetBuilt", nullptr);
}

}  // namespace
