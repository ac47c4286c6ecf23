// Shop goods and their sale rules, the player's roles, the role played and its file.
#include "Data/Sub/ShopData.h"

#include <gtest/gtest.h>

#include "Data/Sub/DataStoreScopes.h"
#include "Data/Sub/ServersTime.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "platform/ProgramDir.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"
#include "support/TempDir.h"

namespace shop_data_test {

// Tests the goods lists with their look-ups and sale rules, then the roles a player holds and the
// one being played. Goods are kept in lists by shop type, and period sales follow the server
// clock. Roles are kept by id, each with a short list of holdings that differ in kind. Setting the
// current role copies it to the player's own data and writes it to a file, from which
// getCurrentRoleID reads it back. The role tests need the avatar table on disk and the player's
// number set beforehand, which their fixture takes care of.
constexpr int32_t kRole = 10000001;
constexpr int32_t kOtherRole = 10000002;
constexpr int64_t kStartSeconds = lmtest::SettableClock::kDefaultWallMs / 1000;  // 2026-01-01 00:00 UTC

// The sequence number tells apart goods that share an id, and the request id ties together goods
// whose remaining count is updated at once.
GoodData Good(uint32_t id, int32_t seq, int32_t reqId = 0) {
  GoodData good;
  good.m_nGoodID = id;
  good.m_nGoodSeq = seq;
  good.m_nCountLimitReqId = reqId;
  return good;
}

// The meaning of validValue depends on the kind: an end time in server seconds for a timed role,
// the games left for a counted one.
RoleSvrData Role(int32_t type, int32_t validValue = 0, int32_t level = 1) {
  RoleSvrData role;
  role.m_nAvatarType = type;
  role.m_nValidValue = validValue;
  role.m_nCurrentLevel = level;
  role.m_nAvatarSeqNo = 3;
  return role;
}

// The server clock for the scope, synchronised to `serverSeconds` now.
class ScopedServerClock {
public:
  explicit ScopedServerClock(int64_t serverSeconds) : m_saved(*LMServersTime::getInstance()) {
    // The members, including the settable clock, are constructed before this body runs, so the
    // synchronisation uses the settable time. The destructor likewise restores the singleton while
    // that clock is still in place.
    LMServersTime::getInstance()->setServersTime(static_cast<int>(serverSeconds));
  }
  ~ScopedServerClock() { *LMServersTime::getInstance() = m_saved; }

  // Sale dates are calendar dates without a zone; under UTC, DateTime(2026, 1, 1) is the same
  // moment as kStartSeconds.
  lmtest::ScopedTimeZone tz{"UTC"};
  lmtest::ScopedClock clock;

private:
  LMServersTime m_saved;
};

TEST(ShopDataManager, GoodsLookUps) {
  ShopDataManager shop;
  // The constructor already creates these five types with empty lists, which matters below where
  // keys are counted.
  for (int type : {1, 2, 3, 8, 9}) EXPECT_TRUE(shop.m_mapGoodData.count(type)) << type;
  EXPECT_EQ(shop.m_mapGoodData.size(), 5u);
  EXPECT_EQ(shop.m_nDayLimit, 10000000);
  EXPECT_TRUE(shop.m_bCloseLimit);

  shop.m_mapGoodData[E_BEAN_SHOP] = {Good(7, 70), Good(8, 80), Good(7, 71)};
  EXPECT_EQ(shop.getGoodDataByType(E_BEAN_SHOP).size(), 3u);
  // Compared by address: a type without goods gives the one shared empty list.
  EXPECT_EQ(&shop.getGoodDataByType(E_POWER_SHOP), &shop.m_vecEmptyGoods);
  EXPECT_EQ(shop.m_mapGoodData.count(E_POWER_SHOP), 0u);  // asking for the list adds nothing

  // Two goods have id 7, and the look-up by id returns the first, with sequence 70. The second is
  // reached by its sequence number 71.
  EXPECT_EQ(shop.getDataByID(7, E_BEAN_SHOP).m_nGoodSeq, 70);
  EXPECT_EQ(shop.getDataBySeq(71, E_BEAN_SHOP).m_nGoodID, 7u);
  EXPECT_EQ(shop.getDataByIndex(1, E_BEAN_SHOP).m_nGoodID, 8u);
  struct Miss {
    const char* what;
    GoodData* got;
  };
  // Each of these misses refers to the same default object inside the store, recognisable by good
  // id 0. Callers have to check that id, and anything written through the reference would land in
  // the shared object.
  const Miss kMisses[] = {
      {"absent id", &shop.getDataByID(9, E_BEAN_SHOP)},
      {"absent seq", &shop.getDataBySeq(9, E_BEAN_SHOP)},
      {"index = size", &shop.getDataByIndex(3, E_BEAN_SHOP)},
      {"negative index", &shop.getDataByIndex(-1, E_BEAN_SHOP)},
      {"unknown type", &shop.getDataByID(7, E_PROP_GAME_SHOP)},
  };
  for (const auto& c : kMisses) {
    EXPECT_EQ(c.got, &shop.m_defaultGoodData) << c.what;
    EXPECT_EQ(c.got->m_nGoodID, 0u) << c.what;
  }
  EXPECT_EQ(shop.m_mapGoodData.count(E_PROP_GAME_SHOP), 1u);  // the look-up added the type empty
}

TEST(ShopDataManager, RemainingCountsReachEveryShopType) {
  ShopDataManager shop;
  shop.m_mapGoodData[E_BEAN_SHOP] = {Good(1, 1, 55), Good(2, 2, 56)};
  shop.m_mapGoodData[E_ROUND_SHOP] = {Good(3, 3, 55)};
  // The goods with request id 55 take the new count in both shops, while the one with 56 keeps 0.
  shop.updateLastCountOfLimit(55, 4);
  // The update visits types 0 to 14 and leaves a key for each, including those that had no list
  // before.
  for (int type = 0; type < 15; ++type) EXPECT_EQ(shop.m_mapGoodData.count(type), 1u) << type;
  EXPECT_EQ(shop.getDataByID(1, E_BEAN_SHOP).m_nLastCountOfLimit, 4);
  EXPECT_EQ(shop.getDataByID(2, E_BEAN_SHOP).m_nLastCountOfLimit, 0);
  EXPECT_EQ(shop.getDataByID(3, E_ROUND_SHOP).m_nLastCountOfLimit, 4);

  shop.setYunyingTips("tip");
  shop.setYunyingPic("pic.png");
  shop.setShopSwitch(true);
  shop.setShopState(3);
  EXPECT_EQ(shop.getYunyingTips(), "tip");
  EXPECT_EQ(shop.getYunyingPic(), "pic.png");
  EXPECT_TRUE(shop.getShopSwitch());
  EXPECT_EQ(shop.getShopState(), 3);
}

TEST(GoodData, ResetGivesTheStartValues) {
  GoodData good = Good(5, 6);
  good.m_strFoodName = "beans";
  good.m_vecOriginalShopType = {E_BEAN_SHOP};
  good.m_dtEndTime = DateTime(2026, 1, 1, 0, 0, 0, 0);
  // The last checked array slot is filled so that both the copy and the reset are shown to cover
  // the array beyond its first elements.
  good.m_arrSkillID[7] = 9;
  good.m_nCurrentLevel = 5;
  GoodData copy = good;
  EXPECT_EQ(copy.m_strFoodName, "beans");
  EXPECT_EQ(copy.m_arrSkillID[7], 9);
  good.reset();
  EXPECT_EQ(good.m_nGoodID, 0u);
  EXPECT_EQ(good.m_curCfgShopType, E_INVALID_SHOP);
  // The level starts at 1, not at 0 like the other numbers here.
  EXPECT_EQ(good.m_nCurrentLevel, 1);
  EXPECT_TRUE(good.m_strFoodName.empty());
  EXPECT_TRUE(good.m_vecOriginalShopType.empty());
  EXPECT_EQ(good.m_dtEndTime.m_nYear, 0);
  EXPECT_EQ(good.m_arrSkillID[7], 0);
  EXPECT_FALSE(good.m_bUse);
}

TEST(GoodData, SaleRulesByTagAndPeriod) {
  // The sale runs on 2026-01-01 from 00:00 to 24:00.
  struct Case {
    int tag;
    int64_t serverTime;
    int lastCount;
    bool showOrigin;
    bool onSale, show;
    float price;
  };
  const int64_t inside = kStartSeconds + 3600;
  // Two days after the start is a full day past the end of the sale.
  const int64_t after = kStartSeconds + 2 * 86400;
  const int64_t before = kStartSeconds - 10;
  // Tags 0 and 1 sell at the normal price. Tag 3 is on sale during the period, tag 4 while its
  // remaining count is above zero, whatever the date; 2 and 9 are on sale even after the period.
  // Tags 3 and 4 are hidden when not on sale, unless the original price may be shown. So tag 3 at
  // +3600 s costs 6, and two days on it is hidden at 10, or shown at 10 with the flag.
  const Case kCases[] = {
      {0, inside, 0, false, false, true, 10.0f},  {1, inside, 0, false, false, true, 10.0f},
      {2, after, 0, false, true, true, 6.0f},     {3, inside, 0, false, true, true, 6.0f},
      {3, after, 0, false, false, false, 10.0f},  {3, after, 0, true, false, true, 10.0f},
      {3, before, 0, false, false, false, 10.0f}, {4, after, 1, false, true, true, 6.0f},
      {4, inside, 0, false, false, false, 10.0f}, {4, inside, 0, true, false, true, 10.0f},
      {9, after, 0, false, true, true, 6.0f},
  };
  for (const auto& c : kCases) {
    // Built anew for each case, so each starts from its own synchronisation and the shared clock
    // is restored in between.
    ScopedServerClock server(c.serverTime);
    GoodData good;
    good.m_nTag = c.tag;
    good.m_fPrice = 10.0f;
    good.m_fLimitPrice = 6.0f;
    good.m_nLastCountOfLimit = c.lastCount;
    good.m_bShowOriginPriceDuringNonLimit = c.showOrigin;
    good.m_dtStartTime = DateTime(2026, 1, 1, 0, 0, 0, 0);
    good.m_dtEndTime = DateTime(2026, 1, 2, 0, 0, 0, 0);
    const std::string what = "tag " + std::to_string(c.tag) + " at " + std::to_string(c.serverTime - kStartSeconds);
    EXPECT_EQ(good.isOnSale(), c.onSale) << what;
    EXPECT_EQ(good.shouldShow(), c.show) << what;
    EXPECT_FLOAT_EQ(good.getCurrentPrice(), c.price) << what;
  }
}

TEST(GoodData, SalePeriodAndSecondsLeft) {
  GoodData good;
  good.m_dtStartTime = DateTime(2026, 1, 1, 0, 0, 0, 0);
  good.m_dtEndTime = DateTime(2026, 1, 2, 0, 0, 0, 0);
  struct Case {
    int64_t serverTime;
    int period;
    int64_t left;
  };
  // The period is -1 before, 0 during and 1 after the sale, with both edges inside: at +86400 s it
  // is still 0 with nothing left, one second later it is 1. The seconds run to the start before
  // the sale and to the end during it, so +400 s leaves 86400 - 400 = 86000.
  const Case kCases[] = {
      {kStartSeconds - 10, -1, 10},  {kStartSeconds, 0, 86400},       {kStartSeconds + 86400, 0, 0},
      {kStartSeconds + 86401, 1, 0}, {kStartSeconds + 400, 0, 86000},
  };
  for (const auto& c : kCases) {
    ScopedServerClock server(c.serverTime);
    EXPECT_EQ(good.getTimePeriod(), c.period) << c.serverTime - kStartSeconds;
    EXPECT_EQ(good.getLeftTimeInSecond(), c.left) << c.serverTime - kStartSeconds;
  }
}

// Roles are checked against the avatar table, which the fixture writes with two roles and the
// default one; the program folder is the temporary folder, so the role file lands there.
class ShopRolesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Set before anything is read or written, because the table folder and the role file are both
    // found relative to the program folder.
    lm::SetProgramDir(dir.path());
    lmtest::KelpTableWriter table(8, 3);
    for (int32_t id : {ShopDataManager::kDefaultRoleID, kRole, kOtherRole})
      table.addRecord(lmtest::RecordBytes().i32(0).i32(id));
    // The table file is in place before the configuration manager is created, so it is there
    // whenever the manager loads it.
    dir.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, table.build());
    configs = std::make_unique<LMConfigMgr>(100);
    // This number becomes part of the role file's name, RoleID4242.ini, so it has to be set before
    // a role is chosen or read.
    scope.self().m_uUin = 4242;
  }
  void TearDown() override {
    // The manager goes first, while the program folder still points at the temporary folder.
    configs.reset();
    lm::SetProgramDir("");
  }

  std::string roleFile() const { return dir.read("RoleID4242.ini"); }

  // Declared first and therefore destroyed last, after the store and the configuration manager
  // that work with its files.
  lmtest::TempDir dir;
  std::unique_ptr<LMConfigMgr> configs;
  lmtest::ScopedSelfAndScenes scope;
  ShopDataManager shop;
};

TEST_F(ShopRolesTest, OneEntryPerHoldingKind) {
  lmtest::LogCapture log;
  EXPECT_TRUE(shop.addAvatarSvrData(kRole, Role(E_AVATAR_TYPE_BY_TIME)));
  // Timed and counted holdings exclude each other, so with a timed entry present the counted one
  // is refused and the old entry stays.
  EXPECT_FALSE(shop.addAvatarSvrData(kRole, Role(E_AVATAR_TYPE_BY_COUNT)));
  EXPECT_TRUE(log.contains("avatarType E_AVATAR_TYPE_BY_TIME and E_AVATAR_TYPE_BY_COUNT ! avatarID=10000001"));
  // A permanent holding may stand beside a timed or counted one, but only once.
  EXPECT_TRUE(shop.addAvatarSvrData(kRole, Role(E_AVATAR_TYPE_PERMANENT)));
  EXPECT_FALSE(shop.addAvatarSvrData(kRole, Role(E_AVATAR_TYPE_PERMANENT)));
  EXPECT_TRUE(log.contains("avatar existed! avatarID=10000001"));
  // Role 555 is not in the avatar table. It is refused before the map is touched, so no empty list
  // is left under its id.
  EXPECT_FALSE(shop.addAvatarSvrData(555, Role(E_AVATAR_TYPE_PERMANENT)));
  EXPECT_TRUE(log.contains("ShopDataManager::addAvatarSvrData ERROR! avatarID=555 avatarSeqNo=3"));
  EXPECT_EQ(shop.m_mapRoleSvrData.count(555), 0u);
  EXPECT_TRUE(log.contains("_addOneAvatarSvrData avatarID=10000001 avatarType:1 m_nCurrentLevel=1"));

  ASSERT_NE(shop.getRoleSvrDataList(kRole), nullptr);
  EXPECT_EQ(shop.getRoleSvrDataList(kRole)->size(), 2u);
  EXPECT_EQ(shop.getRoleSvrDataAnyType(kRole)->m_nAvatarType, E_AVATAR_TYPE_BY_TIME);
  EXPECT_TRUE(shop.hasPermanentRole(kRole));
  EXPECT_TRUE(shop.hasLimitedRole(kRole));
  EXPECT_EQ(shop.getRoleSvrDataByType(kRole, E_AVATAR_TYPE_BY_COUNT), nullptr);

  shop._removeOneAvatarSvrData(kRole, E_AVATAR_TYPE_BY_TIME);
  EXPECT_TRUE(log.contains("ShopDataManager::_removeOneAvatarSvrData avatarID = 10000001 avatarType: 1 "));
  EXPECT_FALSE(shop.hasLimitedRole(kRole));
  EXPECT_EQ(shop.getRoleSvrDataAnyType(kRole), nullptr);  // a permanent entry is not "any type"
  // Accepted now that the timed entry is gone; the remaining permanent one does not stand in the
  // way.
  EXPECT_TRUE(shop.addAvatarSvrData(kRole, Role(E_AVATAR_TYPE_BY_COUNT)));
  shop._removeOneAvatarSvrData(kRole, E_AVATAR_TYPE_BY_COUNT);
  shop._removeOneAvatarSvrData(kRole, E_AVATAR_TYPE_PERMANENT);
  // Removing the last holding also removes the id from the map, so the list comes back as null and
  // not as an empty list.
  EXPECT_EQ(shop.getRoleSvrDataList(kRole), nullptr);
  EXPECT_EQ(shop.m_mapRoleSvrData.count(kRole), 0u);
}

TEST_F(ShopRolesTest, GamesLeftNeverGoBelowZero) {
  ASSERT_TRUE(shop.addAvatarSvrData(kRole, Role(E_AVATAR_TYPE_BY_COUNT, 1)));
  lmtest::LogCapture log;
  // Without a third argument the offset is -1, one game played, as the logged text below shows.
  shop.offsetRoleSvrData(kRole, E_AVATAR_TYPE_BY_COUNT);
  EXPECT_EQ(shop.getRoleSvrData(kRole, E_AVATAR_TYPE_BY_COUNT)->m_nValidValue, 0);
  shop.offsetRoleSvrData(kRole, E_AVATAR_TYPE_BY_COUNT);
  EXPECT_EQ(shop.getRoleSvrData(kRole, E_AVATAR_TYPE_BY_COUNT)->m_nValidValue, 0);
  EXPECT_TRUE(log.contains("ShopDataManager::offsetRoleSvrData, oldValue = 1, offset = -1"));
  EXPECT_TRUE(log.contains("ShopDataManager::offsetRoleSvrData, oldValue = 0, offset = -1"));
  // The smallest int, written as a subtraction because 2147483648 does not fit an int. Taking one
  // more from it directly would overflow; the result has to be 0 all the same.
  shop.getRoleSvrData(kRole, E_AVATAR_TYPE_BY_COUNT)->m_nValidValue = -2147483647 - 1;
  shop.offsetRoleSvrData(kRole, E_AVATAR_TYPE_BY_COUNT);
  EXPECT_EQ(shop.getRoleSvrData(kRole, E_AVATAR_TYPE_BY_COUNT)->m_nValidValue, 0);
  shop.offsetRoleSvrData(kOtherRole, E_AVATAR_TYPE_BY_COUNT);  // no such role: nothing happens
}

TEST_F(ShopRolesTest, TimeLeftTexts) {
  lmtest::ScopedOuterStrings strings{
      {{439, " left"}, {440, " games"}, {443, " hours"}, {444, " minutes"}, {445, " seconds"}}};
  // Sets the server's now to 1000000, from which the end offsets below are counted.
  ScopedServerClock server(1000000);
  ASSERT_TRUE(shop.addAvatarSvrData(kRole, Role(E_AVATAR_TYPE_BY_TIME)));
  ASSERT_TRUE(shop.addAvatarSvrData(kOtherRole, Role(E_AVATAR_TYPE_BY_COUNT, 5)));
  struct Case {
    int32_t endOffset;
    int32_t reference;
    const char* text;
  };
  // The time left is rounded to the nearest minute: 91 s gives 2, 89 s gives 1. What rounds to
  // zero minutes, or is already past, reads "1 seconds". A reference of 0 means the server's now;
  // any other value takes its place, so an end at 1000005 seen from 1000005 has nothing left.
  const Case kCases[] = {
      {91, 0, "2 minutes left"},   {89, 0, "1 minutes left"},       {29, 0, "1 seconds left"},
      {-100, 0, "1 seconds left"}, {7200, 1000000, "2 hours left"}, {5, 1000005, "1 seconds left"},
  };
  for (const auto& c : kCases) {
    // The end is changed in the stored entry itself, since adding a second timed entry for the
    // same role would be refused.
    shop.getRoleSvrData(kRole, E_AVATAR_TYPE_BY_TIME)->m_nValidValue = 1000000 + c.endOffset;
    EXPECT_EQ(shop.formatRoleLeftTime(kRole, E_AVATAR_TYPE_BY_TIME, c.reference), c.text) << c.endOffset;
  }
  // For a counted role the reference is a number of games to subtract: 5 - 2 = 3.
  EXPECT_EQ(shop.formatRoleLeftTime(kOtherRole, E_AVATAR_TYPE_BY_COUNT, 2), "3 games left");
  // A kind the player does not hold gives an empty text, as does a role not held at all.
  EXPECT_EQ(shop.formatRoleLeftTime(kOtherRole, E_AVATAR_TYPE_BY_TIME, 0), "");
  EXPECT_EQ(shop.formatRoleLeftTime(555, E_AVATAR_TYPE_BY_COUNT, 0), "");
}

TEST_F(ShopRolesTest, CurrentRoleShowsOnSelfAndIsWrittenToItsFile) {
  // Level 4 and three skills differ from the default role's 1 and 0, so the later fallback shows
  // whether the old values are overwritten.
  RoleSvrData held = Role(E_AVATAR_TYPE_BY_TIME, 0, 4);
  held.m_nSkillIDCount = 3;
  held.m_arrSkillID[0] = 11;
  held.m_arrSkillID[1] = 12;
  held.m_arrSkillID[2] = 13;
  ASSERT_TRUE(shop.addAvatarSvrData(kRole, held));

  // Finds the holding by id and kind, copies its level and skills to the player's own data and
  // writes the id to the role file.
  shop.setCurrentRole(kRole, E_AVATAR_TYPE_BY_TIME);
  EXPECT_EQ(shop.m_nCurrentRoleID, kRole);
  EXPECT_EQ(shop.m_nCurrentRoleType, E_AVATAR_TYPE_BY_TIME);
  EXPECT_EQ(scope.self().m_iAvatarID, kRole);
  EXPECT_EQ(scope.self().m_iAvatarLevel, 4);
  EXPECT_EQ(scope.self().m_iAvatarSkillNum, 3);
  EXPECT_EQ(scope.self().m_aiSkillID[2], 13);
  EXPECT_NE(roleFile().find("RoleID=10000001"), std::string::npos) << roleFile();
  EXPECT_TRUE(shop.isCurrentRole(kRole));
  // The role is being played, but from a timed holding, so it is not a permanent current role.
  EXPECT_FALSE(shop.isCurrentPermanentRole(kRole));

  // A second store of the same player reads the role back from the file.
  ShopDataManager restarted;
  // The stored id is taken over although this new store holds no entry for the role.
  EXPECT_EQ(restarted.getCurrentRoleID(), kRole);

  // An unknown or missing role plays the default one, without level or skills.
  for (int32_t id : {0, 777}) {
    // The requested kind is dropped along with the unknown id: the default role is always set as
    // permanent.
    shop.setCurrentRole(id, E_AVATAR_TYPE_BY_COUNT);
    EXPECT_EQ(shop.m_nCurrentRoleID, ShopDataManager::kDefaultRoleID) << id;
    EXPECT_EQ(shop.m_nCurrentRoleType, E_AVATAR_TYPE_PERMANENT) << id;
    EXPECT_EQ(scope.self().m_iAvatarID, ShopDataManager::kDefaultRoleID) << id;
    EXPECT_EQ(scope.self().m_iAvatarLevel, 1) << id;
    // Checks that the three skills of the role played before are no longer counted on the player.
    EXPECT_EQ(scope.self().m_iAvatarSkillNum, 0) << id;
    // True although no holding for the default role was ever added to this store.
    EXPECT_TRUE(shop.isCurrentPermanentRole(ShopDataManager::kDefaultRoleID)) << id;
  }
  // The fallback is written to the file too, so a later start reads the default role and not the
  // earlier one.
  EXPECT_NE(roleFile().find("RoleID=10000000"), std::string::npos) << roleFile();
}

TEST_F(ShopRolesTest, RoleFileReadUntilTheNextGoodsReload) {
  // No file: the default role, kept even when a file appears later.
  EXPECT_EQ(shop.getCurrentRoleID(), ShopDataManager::kDefaultRoleID);
  EXPECT_EQ(scope.self().m_iAvatarID, ShopDataManager::kDefaultRoleID);
  dir.write("RoleID4242.ini", "[Role]\r\nRoleID=10000002\r\n");
  // The first call settled on a role, and later calls return it without looking at the file again.
  EXPECT_EQ(shop.getCurrentRoleID(), ShopDataManager::kDefaultRoleID);
  // Clearing the goods also forgets the settled role, which makes the next call read the file.
  shop.clearGoods();
  EXPECT_EQ(shop.getCurrentRoleID(), kOtherRole);
  // Reading the role from the file updates the player's own data as well, just as setting it does.
  EXPECT_EQ(scope.self().m_iAvatarID, kOtherRole);

  // A stored number no role id can be counts as none.
  struct Case {
    const char* stored;
    int32_t role;
  };
  // The first two numbers do not fit 32 bits and must not be cut down to some other id. The last
  // case shows that a proper id is still read after the rejected ones.
  const Case kCases[] = {{"99999999999", ShopDataManager::kDefaultRoleID},
                         {"-99999999999", ShopDataManager::kDefaultRoleID},
                         {"0", ShopDataManager::kDefaultRoleID},
                         {"10000001", kRole}};
  for (const auto& c : kCases) {
    dir.write("RoleID4242.ini", std::string("[Role]\r\nRoleID=") + c.stored + "\r\n");
    // Needed in each round; otherwise the role settled in the round before would be returned and
    // the new file never read.
    shop.clearGoods();
    EXPECT_EQ(shop.getCurrentRoleID(), c.role) << c.stored;
  }
}

TEST(ShopUIDataManager, PanelDefaults) {
  // This is the shared instance, so the default values below hold only while nothing earlier in
  // the process has changed them.
  ShopUIDataManager* ui = ShopUIDataManager::getInstancePtr();
  EXPECT_EQ(ui, ShopUIDataManager::getInstancePtr());
  EXPECT_EQ(ui->getDefaultIndex(), 0);
  EXPECT_FLOAT_EQ(ui->getWebBuyWidth(), 700.0f);
  EXPECT_FLOAT_EQ(ui->getWebBuyHeight(), 550.0f);
  EXPECT_EQ(ShopDataManager::getInstancePtr(), ShopDataManager::getInstancePtr());
}

}  // namespace shop_data_test
