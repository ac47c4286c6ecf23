// The items table, the common-information store with its level gate, and the player's item
// package.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataStoreScopes.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/SystemData.h"

namespace item_info_test {

// Builds a table entry whose icon name and fake URL derive from the name, so "bean" gives
// "bean.png" and "llcustom@bean". Fields not set here keep the defaults of ItemInfo. The caller
// owns the result and normally hands it to addItemInfo.
std::unique_ptr<ItemInfo> Item(uint32_t id, int32_t type, const std::string& name) {
  auto item = std::make_unique<ItemInfo>();
  item->m_nID = id;
  item->m_nType = type;
  item->m_sName = name;
  item->m_sIconName = name + ".png";
  item->m_sFakeUrl = "llcustom@" + name;
  return item;
}

TEST(ItemInfo, DefaultsAndClone) {
  ItemInfo item;
  EXPECT_EQ(item.m_nUnitType, 1);
  EXPECT_EQ(item.m_sFakeUrl, "old");
  EXPECT_EQ(item.m_nItemSeq, 0);
  EXPECT_EQ(item.m_nID, 0u);
  EXPECT_EQ(item.m_nBagTab, static_cast<uint32_t>(E_ALL_BAG));
  EXPECT_EQ(item.m_sFakeUrl2, "");
  item.m_sName = "card";
  item.m_nValidTime = 99;
  // Clone returns a raw pointer that the caller has to delete, hence the unique_ptr around it. The
  // address check below rules out getting the same object back.
  std::unique_ptr<ItemInfo> copy(item.Clone());
  EXPECT_EQ(copy->m_sName, "card");
  EXPECT_EQ(copy->m_nValidTime, 99u);
  EXPECT_NE(copy.get(), &item);
}

TEST(LMItemInfoConfig, LookUps) {
  LMItemInfoConfig table;
  table.addItemInfo(Item(5, E_ITEM_TYPE_BEAN, "bean"));
  table.addItemInfo(Item(6, E_ITEM_TYPE_DIAMOND, "diamond"));
  table.addItemInfo(Item(5, E_ITEM_TYPE_BEAN, "second bean"));
  table.addItemInfo(Item(7, E_ITEM_TYPE_BEAN, "gold"));
  // A null entry is dropped while a doubled id is stored, so five calls leave four entries.
  table.addItemInfo(nullptr);
  EXPECT_EQ(table.size(), 4u);

  EXPECT_EQ(table.find(5)->m_sName, "bean");  // the first of a doubled id
  EXPECT_EQ(table.find(8), nullptr);
  EXPECT_EQ(table.getName(6), "diamond");
  EXPECT_EQ(table.getIconName(6), "diamond.png");
  EXPECT_EQ(table.getFakeUrl(7), "llcustom@gold");
  // An unknown id gives an empty string from the text getters, whereas find returns null and has
  // to be checked before use.
  EXPECT_EQ(table.getName(8), "");
  EXPECT_EQ(table.getIconName(8), "");
  EXPECT_EQ(table.getFakeUrl(8), "");

  // The search by type returns each matching entry in the order of adding, doubled ids included:
  // "bean", "second bean", then id 7. The second bean is out of reach for find(5), which stops at
  // the first.
  const std::vector<ItemInfo*> beans = table.getItemInfosByType(E_ITEM_TYPE_BEAN);
  ASSERT_EQ(beans.size(), 3u);
  EXPECT_EQ(beans[1]->m_sName, "second bean");
  EXPECT_EQ(beans[2]->m_nID, 7u);
  EXPECT_TRUE(table.getItemInfosByType(E_ITEM_TYPE_HEART).empty());
  table.clear();
  EXPECT_EQ(table.find(5), nullptr);
}

// Uses a local object rather than getInstance(), so values that other code has written to the
// process-wide store cannot affect the defaults checked here.
TEST(LMCommonInfoManager, DefaultsBeforeTheTableIsRead) {
  LMCommonInfoManager info;
  EXPECT_EQ(info.m_nLessObviousTime, 5);
  EXPECT_EQ(info.m_nLessJokerTime, 3);
  EXPECT_EQ(info.m_nLessNormalTime, 5);
  // The list starts with three empty strings, not empty, so indexes 0 to 2 exist before anything
  // is loaded.
  EXPECT_EQ(info.m_vecTreasureHuntPresentImg, std::vector<std::string>(3));
  EXPECT_EQ(info.m_nUnlockMatchLevel, 2);
  EXPECT_EQ(info.m_nUnlockCompetitiveLevel, 3);
  EXPECT_EQ(info.m_nChatMsgSendInterval, 1);
  EXPECT_EQ(info.m_nBankruptDiamondNum, 20);
  EXPECT_EQ(info.m_nMinStartGameBean, 1000);
  EXPECT_FLOAT_EQ(info.m_fMissionAlmostDonePercent, 0.6f);
  EXPECT_EQ(info.m_nNextDayGiftMissionTimes, 5);
  EXPECT_TRUE(info.m_bUseDownloadRes);
  EXPECT_TRUE(info.m_bHttpToCsCompress);
  EXPECT_TRUE(info.m_bCloseCsProtocol);
  EXPECT_TRUE(info.m_bRecommandDiamond);
  EXPECT_FLOAT_EQ(info.m_fRecommandDiamondLeastPrice, 10.0f);
  EXPECT_TRUE(info.m_bCassiaOpen);
  EXPECT_FALSE(info.m_bIosCheck);
  EXPECT_FALSE(info.m_bEnableWelfareSystem);
  EXPECT_EQ(info.m_nFukaExpiredTips, 0);
}

TEST(LMCommonInfoManager, ComplaintSceneLists) {
  struct Case {
    const char* text;
    int scene;
    bool visible;
  };
  // Pieces are split at commas, and empty ones are skipped: "1,,\t3" yields 1 and 3. Leading
  // blanks are ignored and reading stops at the first non-digit, so "9x" counts as 9. Text without
  // digits counts as 0, which is why "abc" makes scene 0 visible, while an empty text lists no
  // scene at all.
  const Case kCases[] = {
      {"1,3,5", 3, true}, {"1,3,5", 4, false}, {"", 3, false},   {"1,,\t3", 3, true},
      {" 7 ,8", 7, true}, {"9x,10", 9, true},  {"-1", -1, true}, {"abc", 0, true},
  };
  for (const auto& c : kCases) {
    LMCommonInfoManager info;
    info.setResultComplain(c.text);
    info.setPersonalInfoComplain(c.text);
    EXPECT_EQ(info.isResultComplainVisible(c.scene), c.visible) << c.text << " / " << c.scene;
    EXPECT_EQ(info.isPersonalInfoComplainVisible(c.scene), c.visible) << c.text << " / " << c.scene;
  }

  // The list is parsed on first use; a new text is parsed again.
  LMCommonInfoManager info;
  // Writes the text directly, without the setter, to show that the first query does the parsing
  // and stores {2} in the vector.
  info.m_strResultComplain = "2";
  EXPECT_TRUE(info.isResultComplainVisible(2));
  EXPECT_EQ(info.m_vecResultComplain, std::vector<int>{2});
  // The setter has to discard the numbers already parsed; otherwise scene 2 would stay visible and
  // scene 4 hidden.
  info.setResultComplain("4");
  EXPECT_FALSE(info.isResultComplainVisible(2));
  EXPECT_TRUE(info.isResultComplainVisible(4));
  // The two lists are independent: 4 was set for the result scene only.
  EXPECT_FALSE(info.isPersonalInfoComplainVisible(4));
}

TEST(LMCommonInfoManager, NormalisedValues) {
  LMCommonInfoManager info;
  struct Level {
    int configured, match, competitive;
  };
  // Zero and negative settings give the defaults, 2 for match and 3 for competitive. A positive
  // setting is taken as it is, even below the default (1) or well above it (9).
  const Level kLevels[] = {{0, 2, 3}, {-4, 2, 3}, {1, 1, 1}, {9, 9, 9}};
  for (const auto& c : kLevels) {
    info.setUnlockMatchLevel(c.configured);
    info.setUnlockCompetitiveLevel(c.configured);
    EXPECT_EQ(info.m_nUnlockMatchLevel, c.match) << c.configured;
    EXPECT_EQ(info.m_nUnlockCompetitiveLevel, c.competitive) << c.configured;
  }

  // Each "pcpic" path segment is removed, not just the first.
  info.setNetworkTextureAddress("http://cdn/pcpic/a/pcpic/b");
  EXPECT_EQ(info.m_strNetworkTextureAddress, "http://cdn/a/b");
  info.setNetworkTextureAddress("/");
  EXPECT_EQ(info.m_strNetworkTextureAddress, "http://cdn/a/b");  // one character is no address
  // The length test applies to the text as given, before the segment is removed. "/pcpic/" is
  // therefore accepted and stored as "/", although "/" itself was refused just above.
  info.setNetworkTextureAddress("/pcpic/");
  EXPECT_EQ(info.m_strNetworkTextureAddress, "/");

  // The stored flag is the inverse of the setting: 0 closes the protocol and 2 opens it.
  info.setOpenCsProtocol(0);
  EXPECT_TRUE(info.m_bCloseCsProtocol);
  info.setOpenCsProtocol(2);
  EXPECT_FALSE(info.m_bCloseCsProtocol);
  info.setProtocolType(3, 4);
  // A second call for the same key overwrites the first, so key 3 ends up with 5.
  info.setProtocolType(3, 5);
  EXPECT_EQ(info.m_mapProtocolType.at(3), 5);

  RoleTipsInfo tips;
  EXPECT_FALSE(info.getOneRoleTipsInfoByRoleID(10000001, tips));
  info.m_vecRoleTipsInfo.resize(2);
  info.m_vecRoleTipsInfo[0].unRoleID = 10000001;
  info.m_vecRoleTipsInfo[0].strBuyBtnTips = "first";
  // Both entries share the role id, but this one has no button text, so reading "first" shows that
  // the earlier entry wins.
  info.m_vecRoleTipsInfo[1].unRoleID = 10000001;
  ASSERT_TRUE(info.getOneRoleTipsInfoByRoleID(10000001, tips));
  EXPECT_EQ(tips.strBuyBtnTips, "first");
}

// setCassiaOpen combines its argument with the OS version held in the process-wide system data.
// That version is saved at the start and put back at the end, since other tests share the object.
TEST(LMCommonInfoManager, OperationsBridgeStaysClosedOnTheOldSystem) {
  LMSystemData* system = LMDataManager::GetInstancePtr()->getSystemData();
  const std::string saved = system->m_strOSVersion;
  struct Case {
    const char* os;
    int value;
    bool open;
  };
  // "WinXP" keeps the bridge closed even with value 1. With another version, or an empty one, the
  // value decides: 0 closes, 1 and 7 open.
  const Case kCases[] = {{"Win10", 1, true}, {"Win10", 0, false}, {"WinXP", 1, false}, {"", 7, true}};
  for (const auto& c : kCases) {
    // The version must be in place before setCassiaOpen runs, because the flag is worked out
    // during that call.
    system->m_strOSVersion = c.os;
    LMCommonInfoManager info;
    info.setCassiaOpen(c.value);
    EXPECT_EQ(info.m_bCassiaOpen, c.open) << c.os << " " << c.value;
  }
  system->m_strOSVersion = saved;
}

// The scope provides the player's own record, but the unlock level lives in the shared store and
// is saved and restored by hand. Reaching the level exactly is enough: with an unlock at 5, level
// 4 fails and level 5 passes.
TEST(LMLevelGateData, SelfLevelAgainstTheCompetitiveUnlock) {
  lmtest::ScopedSelfAndScenes scope;
  LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  const int32_t saved = info->m_nUnlockCompetitiveLevel;
  info->setUnlockCompetitiveLevel(5);
  scope.self().m_nLevel = 4;
  EXPECT_FALSE(LMLevelGateData::getInstance()->isSelfLevelReached());
  scope.self().m_nLevel = 5;
  EXPECT_TRUE(LMLevelGateData::getInstance()->isSelfLevelReached());
  // Restored through the field, since the setter would turn a saved value of zero or below into 3.
  info->m_nUnlockCompetitiveLevel = saved;
}

// The package copies items of the process-wide items table; the fixture fills it.
class ItemInfoManagerTest : public ::testing::Test {
protected:
  static constexpr uint32_t kCard = 501;
  static constexpr uint32_t kOther = 502;

  void SetUp() override {
    LMItemInfoConfig* table = LMItemInfoConfig::getInstance();
    // The table is shared by the whole process, so leftovers are cleared first. An older entry
    // with the same id would otherwise be found before the one added here.
    table->clear();
    table->addItemInfo(Item(kCard, E_ITEM_EXP, "card"));
    table->addItemInfo(Item(kOther, E_ITEM_WIN, "other"));
    table->addItemInfo(Item(ItemInfoManager::kFukaItemID, E_ITEM_TYPE_VIRTUAL_STAFF, "fuka"));
  }
  void TearDown() override { LMItemInfoConfig::getInstance()->clear(); }

  // Builds an entry as a caller passes it to updateItem. The three times differ, so a mix-up
  // between them would show, and the name is one that must not reach the package: it has to come
  // from the items table.
  static ItemInfo Held(uint32_t id, int32_t seq, int32_t count) {
    ItemInfo item;
    item.m_nID = id;
    item.m_nItemSeq = seq;
    item.m_nCount = count;
    item.m_nBuyTime = 11;
    item.m_nStartTime = 12;
    item.m_nValidTime = 13;
    item.m_sName = "not copied";
    return item;
  }

  ItemInfoManager items;
};

TEST_F(ItemInfoManagerTest, CountsBySequenceNumber) {
  items.updateItem(Held(kCard, 0, 3));
  items.updateItem(Held(kCard, 7, 2));
  struct Case {
    int32_t seq;
    int32_t count;
  };
  // Sequence number 0 is the plain stock, not a wildcard. Only kAnySeq adds up the entries, 3 + 2
  // = 5, and a number that is not held gives 0.
  const Case kCases[] = {{ItemInfoManager::kAnySeq, 5}, {7, 2}, {0, 3}, {9, 0}};
  for (const auto& c : kCases) EXPECT_EQ(items.getItemCount(kCard, c.seq), c.count) << c.seq;
  EXPECT_EQ(items.getItemCount(kOther, ItemInfoManager::kAnySeq), 0);

  const ItemInfo* seven = items.getItemInfoById(kCard, 7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->m_sName, "card");  // the configuration's fields, the reply's count and times
  EXPECT_EQ(seven->m_nBuyTime, 11u);
  EXPECT_EQ(seven->m_nStartTime, 12u);
  EXPECT_EQ(seven->m_nValidTime, 13u);
  EXPECT_EQ(items.getItemInfoById(kCard, ItemInfoManager::kAnySeq)->m_nItemSeq, 0);  // list order

  // Same id and sequence number: the entry is updated in place and the count replaced, giving 6
  // rather than 2 + 6 = 8.
  items.updateItem(Held(kCard, 7, 6));
  EXPECT_EQ(items.m_vecUserItemPackage.size(), 2u);
  EXPECT_EQ(items.getItemCount(kCard, 7), 6);
  items.updateItem(Held(999, 0, 1));  // unknown to the items table
  EXPECT_EQ(items.m_vecUserItemPackage.size(), 2u);

  items.setItemCount(kCard, 40);
  EXPECT_EQ(items.getItemCount(kCard, 0), 40);
  // kOther is in the items table but not in the package. setItemCount changes only entries already
  // held and creates none, unlike addItemCount.
  items.setItemCount(kOther, 40);
  EXPECT_EQ(items.getItemInfoById(kOther, ItemInfoManager::kAnySeq), nullptr);
}

TEST_F(ItemInfoManagerTest, AddingToThePlainStock) {
  // The first call creates the entry with sequence number 0 and the second adds to it: 2 + 5 = 7.
  // An id missing from the items table creates nothing.
  items.addItemCount(kCard, 2);
  items.addItemCount(kCard, 5);
  ASSERT_EQ(items.m_vecUserItemPackage.size(), 1u);
  EXPECT_EQ(items.getItemCount(kCard, 0), 7);
  items.addItemCount(999, 4);
  EXPECT_EQ(items.m_vecUserItemPackage.size(), 1u);

  // Only a timed copy held: the plain stock is a new entry.
  items.updateItem(Held(kOther, 7, 1));
  items.addItemCount(kOther, 3);
  ASSERT_EQ(items.m_vecUserItemPackage.size(), 3u);
  EXPECT_EQ(items.m_vecUserItemPackage[2]->m_nItemSeq, 0);
  EXPECT_EQ(items.getItemCount(kOther, 0), 3);
  EXPECT_EQ(items.getItemCount(kOther, 7), 1);
}

TEST_F(ItemInfoManagerTest, AddedCountsStopAtTheIntRangesEnds) {
  struct Case {
    int32_t held, added, count;
  };
  // Signed overflow is undefined in C++, so a sum past either end has to be held at the limit:
  // INT32_MAX - 1 plus 5 stays at INT32_MAX. The last row fits the range and must come out exactly
  // as -1. Negative counts are kept, not raised to zero.
  const Case kCases[] = {{INT32_MAX - 1, 5, INT32_MAX}, {INT32_MIN + 1, -5, INT32_MIN}, {INT32_MAX, INT32_MIN, -1}};
  // Adding 0 creates the entry that setItemCount needs in the loop, as that method does not create
  // one itself.
  items.addItemCount(kCard, 0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.added));
    items.setItemCount(kCard, c.held);
    items.addItemCount(kCard, c.added);
    EXPECT_EQ(items.getItemCount(kCard, 0), c.count);
  }
}

TEST_F(ItemInfoManagerTest, RemovalKeepsHeldEntriesAlive) {
  items.updateItem(Held(kCard, 0, 3));
  items.updateItem(Held(kCard, 7, 2));
  items.updateItem(Held(ItemInfoManager::kFukaItemID, 1, 1));
  items.updateItem(Held(ItemInfoManager::kFukaItemID, 2, 1));
  EXPECT_EQ(items.getFukaItems().size(), 2u);

  // Taken before the removal and read after it. The package must keep the object's storage when it
  // drops the entry from its list, or the reads below would touch freed memory.
  ItemInfo* held = items.getItemInfoById(kCard, 7);
  items.deltItemInfoByID(kCard, 7);
  EXPECT_EQ(items.getItemInfoById(kCard, 7), nullptr);
  EXPECT_EQ(items.getItemCount(kCard, ItemInfoManager::kAnySeq), 3);
  // A panel that still holds the removed entry reads it safely.
  EXPECT_EQ(held->m_nCount, 2);
  EXPECT_EQ(held->m_sName, "card");

  // With kAnySeq both entries of this id go at once, while the plain stock of kCard stays until
  // its own removal below.
  items.deltItemInfoByID(ItemInfoManager::kFukaItemID, ItemInfoManager::kAnySeq);
  EXPECT_TRUE(items.getFukaItems().empty());
  items.deltItemInfoByID(kCard, ItemInfoManager::kAnySeq);
  EXPECT_TRUE(items.m_vecUserItemPackage.empty());
  items.deltItemInfoByID(kCard, 0);  // nothing left: nothing happens
}

// The fixture's items member is a separate package, so the tests above leave the process-wide one
// alone.
TEST_F(ItemInfoManagerTest, TheProcessPackageIsOne) {
  EXPECT_EQ(ItemInfoManager::getInstance(), ItemInfoManager::getInstance());
  EXPECT_EQ(LMItemInfoConfig::getInstance(), LMItemInfoConfig::getInstance());
}

}  // namespace item_info_test
