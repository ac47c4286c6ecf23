// The data side of items and purchases: the purchase that waits for diamonds, the welfare-card
// batches, text replacement, a parsed purchase applied to the player's data by shop kind, the
// pay-limit check, the diamond and bean goods recommended for a shortfall, and the purchase
// monitor started by each web purchase and reported by its reply.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/SceneUIData.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Logic/BehaviorFuka.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/BehaviorPurchase.h"
#include "GameLogic/Logic/BehaviorReadyToBuy.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/DateTime.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"
#include "support/TableKit.h"

namespace {

using NLogic::CBehaviorFuka;
using NLogic::CBehaviorPurchase;
using NLogic::CBehaviorReadyToBuy;

// Batch() stamps this item id on its records. Tests that want batches kept must pass it to
// Configure() first, since an unconfigured welfare card leaves no batch in the bag.
constexpr uint32_t kFuka = 33000000;

// These three helpers reach process-wide singletons, so whatever one test writes stays there for
// the next. ItemsDataTest therefore resets the parts the tests here read before each test.
LMDataManager* PurchaseStore() { return LMDataManager::GetInstancePtr(); }
ShopDataManager* Shop() { return ShopDataManager::getInstancePtr(); }
ItemInfoManager* Bag() { return ItemInfoManager::getInstance(); }

// The configuration takes ownership of the item through the move, so a test keeps no pointer to
// it. The valid time matters where a provisional welfare batch copies it; elsewhere it stays 0.
void Configure(uint32_t id, int32_t type, uint32_t validTime = 0) {
  auto item = std::make_unique<ItemInfo>();
  item->m_nID = id;
  item->m_nType = type;
  item->m_sName = "item " + std::to_string(id);
  item->m_nValidTime = validTime;
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
}

// The sequence and the item id are separate keys: the shop finds a good by its sequence within a
// shop kind, while the bag and the item configuration use the id. The sale and presented numbers
// are added together when a diamond good is recommended.
GoodData Good(int32_t seq, uint32_t id, float price, int32_t sale = 0, int32_t presented = 0) {
  GoodData good;
  good.m_nGoodSeq = seq;
  good.m_nGoodID = id;
  good.m_fPrice = price;
  good.m_nSaleNum = sale;
  good.m_presentationNum = presented;
  good.m_strFoodName = "good " + std::to_string(seq);
  return good;
}

// Every purchase answer the UI hears, as result and the parsed record's goods index.
class BuyTap : public IEventHandler {
public:
  // Subscribing in the constructor means that a tap declared as a fixture member already listens
  // when the test body starts, so it catches the first answer too.
  BuyTap() { subscribeEvent(100437, this, &BuyTap::on); }
  int on(int, LMFramework::LMEventParam* param) {
    const auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    // The event carries its record as an untyped pointer, so this cast relies on 100437 being sent
    // with a ShopBuyRspParam. A parameter of another type is noted as result -99 and a missing
    // record as "none", so either shows up in the comparison instead of crashing the test.
    const auto* rsp = base != nullptr ? static_cast<const ShopBuyRspParam*>(base->pParam) : nullptr;
    heard.push_back(std::to_string(base != nullptr ? base->m_nResultID : -99) + " " +
                    (rsp != nullptr ? std::to_string(rsp->m_nIndex) : "none"));
    return 0;
  }
  std::vector<std::string> heard;
};

// Base for the tests that work on the data singletons without a network. SetUp starts them from an
// empty bag, an empty shop and zero balances, and lifts the pay limit; tests that need the limit
// turn it on themselves.
class ItemsDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    LMItemInfoConfig::getInstance()->clear();
    Bag()->m_vecUserItemPackage.clear();
    Shop()->m_mapGoodData.clear();
    Shop()->m_bCloseLimit = true;
    SceneUIDataManager::getInstancePtr()->getSceneUIData().clear();
    self = PurchaseStore()->GetSelfPlayer();
    self->m_n64Bean = 0;
    self->m_n64Diamond = 0;
    PurchaseStore()->getCompetitiveData()->m_nPower = 0;
    PurchaseStore()->getOuterGameData()->m_vecSceneData.clear();
  }
  void TearDown() override {
    LMItemInfoConfig::getInstance()->clear();
    Bag()->m_vecUserItemPackage.clear();
    Shop()->m_mapGoodData.clear();
    // One test switches the diamond recommendation off, and the flag lives in a singleton, so it
    // is put back here for the tests that follow.
    LMCommonInfoManager::getInstance()->m_bRecommandDiamond = true;
  }

  LMPlayerData* self = nullptr;
};

// ---- the purchase waiting for diamonds ----

TEST_F(ItemsDataTest, PendingPurchaseIsValidOnlyOnceConfirmedAndTotalsDropTheFraction) {
  // Validity and total are expected separately because they are independent: a recorded purchase
  // already has its total before it is confirmed, and a confirmed one may be valid with a total of
  // 0.
  struct Case {
    const char* what;
    int32_t seq;
    float price;
    int32_t count;
    int32_t kind;
    bool confirm;
    bool valid;
    int32_t total;
  };
  // The fraction is dropped from the unit price before multiplying: 2.9 becomes 2, and 2 times 3
  // is 6, whereas cutting the product 8.7 would give 8. The total follows the count only for
  // kPriceByCount; the fixed-price row expects 0.
  const Case kCases[] = {
      {"recorded, not confirmed", 5, 10.0f, 2, CBehaviorReadyToBuy::kPriceByCount, false, false, 20},
      {"confirmed", 5, 10.0f, 2, CBehaviorReadyToBuy::kPriceByCount, true, true, 20},
      {"by count needs a goods sequence", 0, 10.0f, 2, CBehaviorReadyToBuy::kPriceByCount, true, false, 20},
      {"a fixed price needs none", 0, 10.0f, 2, CBehaviorReadyToBuy::kFixedPrice, true, true, 0},
      {"2.9 three times is 6", 7, 2.9f, 3, CBehaviorReadyToBuy::kPriceByCount, true, true, 6},
  };
  CBehaviorReadyToBuy fresh;
  EXPECT_FALSE(fresh.isDataValid());
  EXPECT_EQ(fresh.getTotalPrice(), 0);
  for (const Case& c : kCases) {
    // A new unit for each row keeps the confirmation of one row from making the next one valid.
    CBehaviorReadyToBuy unit;
    unit.setPendingPurchase(Good(c.seq, 2001, c.price), c.count, c.kind);
    if (c.confirm) unit.setDataValid();
    EXPECT_EQ(unit.isDataValid(), c.valid) << c.what;
    EXPECT_EQ(unit.getTotalPrice(), c.total) << c.what;
    EXPECT_EQ(unit.getGoodsSeq(), c.seq) << c.what;
    // Clearing has to undo the confirmation as well as the record, otherwise the next recorded
    // purchase would be valid without being confirmed.
    unit.clearData();
    EXPECT_FALSE(unit.isDataValid()) << c.what;
    EXPECT_EQ(unit.getTotalPrice(), 0) << c.what;
    EXPECT_EQ(unit.getGoodsName(), "") << c.what;
  }
}

TEST_F(ItemsDataTest, PendingPurchaseIsAffordableOnlyWithMoreDiamondsThanItsPrice) {
  CBehaviorReadyToBuy unit;
  // Two goods at 30 make a price of 60. The comparison is strict: 59 and 60 diamonds are not
  // enough, 61 are.
  unit.setPendingPurchase(Good(5, 2001, 30.0f), 2, CBehaviorReadyToBuy::kPriceByCount);
  for (const auto& [diamonds, affordable] : std::vector<std::pair<int64_t, bool>>{
           {59, false}, {60, false}, {61, true}, {(int64_t{1} << 32) + 61, true}, {(int64_t{1} << 32) + 10, false}}) {
    self->m_n64Diamond = diamonds;
    EXPECT_EQ(unit.canAfford(), affordable) << diamonds;
  }
  // The second good is stored beside the pending one and read back through its own getter.
  unit.setSecondGood(Good(9, 3001, 1.0f));
  EXPECT_EQ(unit.getSecondGood().m_nGoodSeq, 9);
}

// ---- welfare cards ----

ItemInfo Batch(int32_t seq, int32_t count, uint32_t validTime) {
  ItemInfo batch;
  batch.m_nID = kFuka;
  batch.m_nItemSeq = seq;
  batch.m_nCount = count;
  batch.m_nValidTime = validTime;
  return batch;
}

// Noon on the 15th lies far from any month or year boundary, so a time zone offset cannot move the
// date into another year. The division turns milliseconds into the seconds that valid times are
// kept in.
uint32_t SecondsAt(int32_t year, int32_t month) {
  return static_cast<uint32_t>(DateTime(year, month, 15, 12, 0, 0, 0).toMilliseconds() / 1000);
}

TEST_F(ItemsDataTest, WelfareCardsAreExactlyTheBatchesGivenOrTheProvisionalCount) {
  Configure(kFuka, 40, 77);
  Configure(30000000, 31);
  Bag()->addItemCount(30000000, 4);
  CBehaviorFuka cards;
  EXPECT_EQ(cards.getFukaTotalCount(), 0);
  // The second update replaces the first instead of adding to it: three batches of 9 give way to 3
  // + 4 = 7 cards. The return value is the number of batches handed in.
  EXPECT_EQ(cards.updateFukaItems({Batch(1, 9, 0), Batch(2, 9, 0), Batch(3, 9, 0)}), 3);
  EXPECT_EQ(cards.updateFukaItems({Batch(5, 3, 0), Batch(6, 4, 0)}), 2);
  std::vector<int32_t> seqs;
  for (const ItemInfo* item : Bag()->getFukaItems()) seqs.push_back(item->m_nItemSeq);
  EXPECT_EQ(seqs, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(cards.getFukaTotalCount(), 7);
  EXPECT_EQ(Bag()->getItemCount(30000000, 0), 4) << "other items stay";

  cards.setFukaCount(11);
  const std::vector<ItemInfo*> provisional = Bag()->getFukaItems();
  ASSERT_EQ(provisional.size(), 1u);
  EXPECT_EQ(provisional[0]->m_nItemSeq, 0);
  EXPECT_EQ(provisional[0]->m_nCount, 11);
  EXPECT_EQ(provisional[0]->m_nValidTime, 77u) << "the configuration's times";
  EXPECT_EQ(cards.getFukaTotalCount(), 11);
  // An empty update is a real answer meaning no cards, so it removes the provisional batch too.
  EXPECT_EQ(cards.updateFukaItems({}), 0);
  EXPECT_TRUE(Bag()->getFukaItems().empty());
}

// The player-information unit, noting the queries it is asked for.
class QueryNoter : public LMFramework::CBehavior, public NLogic::IPlayerInfoEvents {
public:
  void QueryInfoBitFlag(int64_t flag) override { queries.push_back(flag); }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}
  std::vector<int64_t> queries;
};

TEST_F(ItemsDataTest, TheProvisionalCountAsksThePlayerInformationForTheRealBatches) {
  Configure(kFuka, 40);
  CBehaviorFuka cards;
  cards.setFukaCount(3);  // no player information: only the provisional batch
  novatest::ScopedUnitComponent component;
  QueryNoter info;
  // The unit is registered under the interface's unit name, by which the welfare-card unit reaches
  // it. Only the count set after this line leads to a query, hence the single entry expected
  // below.
  component.add(NLogic::IPlayerInfoEvents::kUnitName, &info);
  cards.setFukaCount(7);
  EXPECT_EQ(info.queries, (std::vector<int64_t>{256}));
  EXPECT_EQ(cards.getFukaTotalCount(), 7);
}

TEST_F(ItemsDataTest, WithoutTheWelfareCardConfiguredNoBatchIsKept) {
  CBehaviorFuka cards;
  // The result is 1 although nothing is stored: it counts the batches received, not those kept.
  // Callers cannot read it as the number now in the bag.
  EXPECT_EQ(cards.updateFukaItems({Batch(5, 3, 0)}), 1);
  cards.setFukaCount(7);
  EXPECT_TRUE(Bag()->getFukaItems().empty());
  EXPECT_EQ(cards.getFukaTotalCount(), 0);
  EXPECT_EQ(cards.getCurYearFukaCount(), 0);
}

TEST_F(ItemsDataTest, TheBatchEndingThisYearIsTheFirstSuchInListOrder) {
  // The zone is pinned for the scope of the test so that the current year and the years of the end
  // times are worked out in the same zone. In the POSIX notation "CST-8" lies eight hours ahead of
  // UTC.
  lmtest::ScopedTimeZone zone("CST-8");
  Configure(kFuka, 40);
  CBehaviorFuka cards;
  const int32_t year = DateTime::now().m_nYear;
  // Batches 3 and 4 both end this year, and the first in the list wins, so the count is 6 and not
  // 6 + 8. The year alone decides: February counts even when the test runs later in the year.
  cards.updateFukaItems({Batch(1, 2, 0), Batch(2, 5, SecondsAt(year + 1, 3)), Batch(3, 6, SecondsAt(year, 2)),
                         Batch(4, 8, SecondsAt(year, 11))});
  ASSERT_NE(cards.getCurYearFukaItem(), nullptr);
  EXPECT_EQ(cards.getCurYearFukaItem()->m_nItemSeq, 3);
  EXPECT_EQ(cards.getCurYearFukaCount(), 6);
  cards.updateFukaItems({Batch(1, 2, 0), Batch(2, 5, SecondsAt(year - 1, 6))});
  EXPECT_EQ(cards.getCurYearFukaItem(), nullptr) << "an end time of 0 is 1970";
  EXPECT_EQ(cards.getCurYearFukaCount(), 0);
}

// ---- text replacement ----

TEST(ItemHelpers, ReplaceAllReplacesEveryOccurrenceLeftToRight) {
  struct Case {
    std::string text, what, by, expect;
  };
  // Replaced text is not searched again, so turning each "a" of "aaa" into "aa" ends at six
  // letters instead of running on. An empty search text matches nothing and leaves the input as it
  // is.
  const Case kCases[] = {
      {"x/pcpic/y/pcpic/z", "/pcpic/", "/", "x/y/z"},
      {"x/pcpic/y/pcpic/z", "/pcpic/", "", "xyz"},
      {"aab", "a", "", "b"},
      {"aaa", "a", "aa", "aaaaaa"},
      {"abc", "", "x", "abc"},
      {"", "a", "b", ""},
      {"no match", "zz", "y", "no match"},
  };
  for (const Case& c : kCases) EXPECT_EQ(NLogic::replaceAll(c.text, c.what, c.by), c.expect) << c.text;
}

// ---- a parsed purchase applied ----

class PurchaseDataTest : public ItemsDataTest {
protected:
  // Each reply carries both balances whatever the money type, so a test can see which one is
  // taken. The bean balance does not fit in 32 bits, which would expose a narrowing on the way to
  // the player's data.
  ShopBuyRspParam Reply(uint32_t index, int32_t shopType, int32_t moneyType) {
    ShopBuyRspParam rsp;
    rsp.m_nIndex = index;
    rsp.m_nShopType = shopType;
    rsp.m_nMoneyType = moneyType;
    rsp.m_nSeq = 44;
    rsp.m_nItemCount = 12;
    rsp.m_nBuyTime = 1000;
    rsp.m_nValidTime = 5000;
    rsp.m_nleftdiamond = 321;
    rsp.m_n64LeftBean = 9876543210;
    return rsp;
  }

  CBehaviorPurchase unit;
  BuyTap tap;
};

TEST_F(PurchaseDataTest, ASuccessfulPurchaseChangesMoneyBagAndTheShopKindsOwnData) {
  Configure(10200000, 28);
  Configure(32000005, 35);
  Configure(30000000, 31);
  Configure(40000001, 33);
  // The map key is the shop kind and must equal the shop type in the matching Reply() below,
  // because a good is looked up by sequence within its kind.
  Shop()->m_mapGoodData[1] = {Good(11, 10200000, 60.0f)};
  Shop()->m_mapGoodData[10] = {Good(21, 32000005, 6.0f)};
  Shop()->m_mapGoodData[4] = {Good(300, 30000000, 3.0f)};
  Shop()->m_mapGoodData[2] = {Good(31, 40000001, 10.0f)};
  stAvatarLevelConfig level;
  level.nAvatarID = 10200000;
  level.nLevel = 1;
  level.nSkillID1 = 10210001;
  // The row for level 1 is where the bought role's level and its one skill come from. This map is
  // not among the data the fixture clears, so the test erases the row itself at the end.
  getConfigMap()[avatarLevelKey(10200000, 1)] = level;

  ShopBuyRspParam role = Reply(11, 1, 2);
  unit.onRspBuyResult(0, role);
  const GoodData& bought = Shop()->getDataBySeq(11, 1);
  EXPECT_TRUE(bought.m_bHasBuy);
  EXPECT_EQ(bought.m_nSeqNo, 44);
  EXPECT_EQ(bought.m_nCurrentLevel, 1);
  EXPECT_EQ(bought.m_nSkillIDCount, 1);
  EXPECT_EQ(bought.m_arrSkillID[0], 10210001);
  EXPECT_EQ(self->m_n64Diamond, 321);
  EXPECT_EQ(self->m_n64Bean, 9876543210) << "diamond purchases take a bean balance above 0";
  // The bag entry is keyed by item id together with the sequence 44 from the reply, not by the
  // good's sequence 11.
  const ItemInfo* inBag = Bag()->getItemInfoById(10200000, 44);
  ASSERT_NE(inBag, nullptr);
  EXPECT_EQ(inBag->m_nCount, 12);
  EXPECT_EQ(inBag->m_nValidTime, 5000u);

  ShopBuyRspParam scenery = Reply(21, 10, 2);
  unit.onRspBuyResult(0, scenery);
  const SceneUIData& background = SceneUIDataManager::getInstancePtr()->getSceneUIDataByID(32000005);
  EXPECT_TRUE(background.bOwned);
  EXPECT_TRUE(background.bValid);
  EXPECT_EQ(background.nValidTime, 5000);

  ShopBuyRspParam power = Reply(300, 4, 2);
  unit.onRspBuyResult(0, power);
  EXPECT_EQ(PurchaseStore()->getCompetitiveData()->m_nPower, 12);
  // A limit query only asks, so its item count of 99 must not reach the power value, which stays
  // at the 12 set by the purchase before.
  ShopBuyRspParam limitQuery = Reply(300, 4, 2);
  limitQuery.m_nQueryLimitGoodsCount = 1;
  limitQuery.m_nItemCount = 99;
  unit.onRspBuyResult(0, limitQuery);
  EXPECT_EQ(PurchaseStore()->getCompetitiveData()->m_nPower, 12);

  ShopBuyRspParam beans = Reply(31, 2, 1);
  beans.m_n64LeftBean = 777;
  self->m_n64Diamond = 5;
  unit.onRspBuyResult(0, beans);
  EXPECT_EQ(self->m_n64Bean, 777);
  EXPECT_EQ(self->m_n64Diamond, 5) << "a bean purchase leaves the diamonds";
  // The limit query is heard as well, since onRspBuyResult is called directly here. When a reply
  // comes in through the web service, a limit query raises no such event, as the monitor test
  // shows.
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"0 11", "0 21", "0 300", "0 300", "0 31"}));
  getConfigMap().erase(avatarLevelKey(10200000, 1));
}

TEST_F(PurchaseDataTest, AFailedOrUnknownPurchaseChangesNoGood) {
  Configure(10200000, 28);
  Shop()->m_mapGoodData[1] = {Good(11, 10200000, 60.0f)};
  self->m_n64Diamond = 50;
  ShopBuyRspParam failed = Reply(11, 1, 2);
  // A nonzero result stops before any data changes, balances included, yet the UI is still told
  // with the result and the goods index.
  unit.onRspBuyResult(7, failed);
  EXPECT_FALSE(Shop()->getDataBySeq(11, 1).m_bHasBuy);
  EXPECT_EQ(self->m_n64Diamond, 50);
  EXPECT_TRUE(Bag()->m_vecUserItemPackage.empty());

  // The capture has to exist before the call whose log line is checked.
  lmtest::LogCapture capture;
  ShopBuyRspParam unknown = Reply(99, 1, 2);
  unit.onRspBuyResult(0, unknown);
  EXPECT_FALSE(Shop()->m_defaultGoodData.m_bHasBuy) << "the shop's default good stays untouched";
  EXPECT_EQ(Shop()->m_defaultGoodData.m_nSeqNo, 0);
  EXPECT_TRUE(Bag()->m_vecUserItemPackage.empty());
  EXPECT_EQ(self->m_n64Diamond, 321) << "the balance is the server's in any case";
  EXPECT_TRUE(capture.contains("onRspBuyResult: no good 99 in shop 1"));
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"7 11", "0 99"}));
}

// The day's figures are in hundredths of the price unit. A price of 5 needs 500: with a limit of
// 1000 and 500 paid the room is exactly 500 and suffices, while 600 paid leaves 400 and does not.
TEST_F(PurchaseDataTest, ThePayLimitLetsAPriceThroughWhileTodaysRoomCoversIt) {
  Shop()->m_bCloseLimit = false;
  Shop()->m_nDayLimit = 1000;
  Shop()->m_nDayAlreadyPay = 500;
  EXPECT_TRUE(unit.checkCanPayWithLimit(5));
  Shop()->m_nDayAlreadyPay = 600;
  EXPECT_FALSE(unit.checkCanPayWithLimit(5));
  Shop()->m_bCloseLimit = true;
  EXPECT_TRUE(unit.checkCanPayWithLimit(5));
  Shop()->m_bCloseLimit = false;
  // The price comes to 3,000,000,000 hundredths, above the largest 32-bit signed value. Wrapped,
  // it would turn negative and seem to fit the remaining room.
  EXPECT_FALSE(unit.checkCanPayWithLimit(30000000)) << "hundredths of a large price do not wrap";
}

TEST_F(PurchaseDataTest, TheRecommendedDiamondGoodIsTheFirstLargeAndDearEnough) {
  LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  common->m_fRecommandDiamondLeastPrice = 10.0f;
  // Good 1 is large enough but costs 6, under the least price of 10. With 100 diamonds in hand, a
  // need of 400 leaves 300 short, which good 2 meets exactly with 250 + 50. A need of 500 leaves
  // 400 short, so good 3 follows.
  Shop()->m_mapGoodData[3] = {Good(1, 40000010, 6.0f, 600, 0), Good(2, 40000010, 30.0f, 250, 50),
                              Good(3, 40000010, 68.0f, 680, 60)};
  self->m_n64Diamond = 100;
  EXPECT_EQ(unit.GetRecommandDiamondBuyGood(400).m_nGoodSeq, 2);
  EXPECT_EQ(unit.GetRecommandDiamondBuyGood(500).m_nGoodSeq, 3);
  lmtest::LogCapture capture;
  EXPECT_EQ(unit.GetRecommandDiamondBuyGood(5000).m_nGoodSeq, 0);
  EXPECT_TRUE(capture.contains("not found recommand diamond goods!"));
  common->m_bRecommandDiamond = false;
  EXPECT_EQ(unit.GetRecommandDiamondBuyGood(400).m_nGoodSeq, 0);
}

TEST_F(PurchaseDataTest, TheRecommendedBeanGoodIsTheClosestAndOnATieTheOneAboveTheShortfall) {
  LMOneSceneData scene;
  scene.unSceneID = 9;
  scene.nBaseScore = 10;
  scene.nStandardMulti = 20;
  scene.nLoseTimes = 4;  // 800 to lose
  PurchaseStore()->getOuterGameData()->m_vecSceneData.push_back(scene);
  self->m_n64Bean = 100;  // with 300 extra the shortfall is 1000
  struct Case {
    int first, second;
    int32_t expect;
  };
  // The shortfall is 1000. Goods of 900 and 1100 are equally far away, and 1100 wins in either
  // order. Otherwise distance alone decides, so 900 beats 1200 although it does not cover the
  // shortfall.
  const Case kCases[] = {{900, 1100, 2}, {1100, 900, 1}, {900, 1200, 1}, {1300, 1050, 2}};
  for (const Case& c : kCases) {
    Shop()->m_mapGoodData[14] = {Good(1, 40000001, 1.0f, c.first), Good(2, 40000001, 2.0f, c.second)};
    int32_t seq = -5;
    int32_t kind = -5;
    unit.getSceneRecommendBeanGood(9, seq, kind, 300);
    EXPECT_EQ(seq, c.expect) << c.first << "/" << c.second;
    EXPECT_EQ(kind, 14);
  }
  // The odd starting values show which outputs are written. For an unknown scene the sequence is
  // set to 0 and the kind is left alone, so a caller must check the sequence before using the
  // kind.
  int32_t seq = -5;
  int32_t kind = -5;
  unit.getSceneRecommendBeanGood(77, seq, kind, 0);
  EXPECT_EQ(seq, 0);
  EXPECT_EQ(kind, -5);
}

// ---- the purchase monitor ----

// A purchase over the game service facade: its web request starts the money kind's monitor,
// and every reply that arrived reports it with the parsed result and the reply's summary.
class PurchaseMonitorTest : public ItemsDataTest {
protected:
  // The base SetUp runs first because it clears the shop that is filled here. Replies reach the
  // unit through events in these tests, so it must be registered before the first request.
  void SetUp() override {
    ItemsDataTest::SetUp();
    kit.sdk().userInfo.strNtPurchaseUrl = "https://pay.cgi.test";
    kit.sdk().loginResult.nAccountType = 1;
    Shop()->m_mapGoodData[2] = {Good(31, 40000001, 12.0f)};
    Shop()->m_mapGoodData[3] = {Good(7, 40000010, 6.0f)};
    unit.registerEvents();
  }
  // The monitor calls with the web request between them (its arguments are the query tests').
  std::vector<std::string> monitorCalls() {
    // Entries keep their order, which is what proves that the monitor starts before the request
    // goes out. The request is cut down to its name so that its arguments do not matter here.
    std::vector<std::string> out;
    for (const std::string& call : kit.sdk().log.calls) {
      if (call.rfind("SendCgiRequest(", 0) == 0) out.push_back("SendCgiRequest");
      if (call.rfind("StartMonitor(", 0) == 0 || call.rfind("ReportMonitorFormat(", 0) == 0) out.push_back(call);
    }
    return out;
  }

  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  CBehaviorPurchase unit;
  BuyTap tap;
};

TEST_F(PurchaseMonitorTest, EachPurchaseStartsItsMonitorAndEveryArrivedReplyReportsIt) {
  struct Case {
    const char* what;
    int moneyType;
    int queryLimit;
    int success;
    std::string body;
    std::vector<std::string> expect;
    size_t heard;  // purchase answers the UI hears
  };
  const std::string beanReply = R"({"ret":0,"goodsindex":31,"shopType":2,"leftbean":4321,"AvatarSeq":3})";
  const std::string diamondReply = R"({"ret":0,"goodsindex":7,"shopType":3,"leftdiamond":70,"leftbean":5})";
  // Fields the reply leaves out are reported as 0, such as leftdiamond in the bean reply. A
  // refusal is still a reply that arrived, so its code 1004 is reported; a failed transfer leaves
  // the started monitor without a report.
  const Case kCases[] = {
      {"beans",
       1,
       0,
       1,
       beanReply,
       {"StartMonitor(20000,20002,)", "SendCgiRequest",
        "ReportMonitorFormat(20000,20002,0,,goodsindex=31&leftbean=4321&leftdiamond=0&shopType=2&AvatarSeq=3)"},
       1},
      {"diamonds",
       2,
       0,
       1,
       diamondReply,
       {"StartMonitor(20000,20003,)", "SendCgiRequest",
        "ReportMonitorFormat(20000,20003,0,,goodsindex=7&leftbean=5&leftdiamond=70&shopType=3&AvatarSeq=0)"},
       1},
      {"a limit query buys nothing but is reported",
       2,
       1,
       1,
       R"({"ret":0,"goodsindex":7,"shopType":3,"querylimitgoodscount":1})",
       {"StartMonitor(20000,20003,)", "SendCgiRequest",
        "ReportMonitorFormat(20000,20003,0,,goodsindex=7&leftbean=0&leftdiamond=0&shopType=3&AvatarSeq=0)"},
       0},
      {"a refused purchase reports the service's code",
       1,
       0,
       1,
       R"({"ret":1004,"goodsindex":31,"shopType":2})",
       {"StartMonitor(20000,20002,)", "SendCgiRequest",
        "ReportMonitorFormat(20000,20002,1004,,goodsindex=31&leftbean=0&leftdiamond=0&shopType=2&AvatarSeq=0)"},
       1},
      {"a failed transfer reports nothing", 1, 0, 0, "", {"StartMonitor(20000,20002,)", "SendCgiRequest"}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // One unit and one kit serve all rows, so both records are emptied first and each row sees
    // only its own calls and answers.
    kit.sdk().log.calls.clear();
    tap.heard.clear();
    // The money type selects the good, the shop kind and, on the next line, the reply's id
    // together. They must agree, since beans and diamonds are answered under different ids.
    unit.reqBuyGoodsCgi(c.moneyType == 1 ? 31 : 7, c.queryLimit, 1, c.moneyType, c.moneyType == 1 ? 2 : 3, 0, 12);
    kit.injectCgiReply(c.moneyType == 1 ? CBehaviorPurchase::kBeanCgiId : CBehaviorPurchase::kDiamondCgiId, c.success,
                       c.success ? 200 : 28, c.body);
    EXPECT_EQ(monitorCalls(), c.expect);
    EXPECT_EQ(tap.heard.size(), c.heard);
  }
}

}  // namespace
