// The shop, goods, item and bag records from Lua scripts, against fresh stores per test: goods
// made by each constructor with their defaults and sale rules by the server clock, looked up in
// the shop store by id, sequence number and index (the store's default goods when none
// matches); the purchase request; the shop panel's layout values; items, their copies, the
// player's item list and the item table; the bag's tabs.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/BagUIDataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Logic/ShopBuyReqParam.h"
#include "DataBindingsFixture.h"
#include "framework/DateTime.h"

namespace {

// No clean-up of its own is needed, unlike with stores that outlive a test. The data context is a
// member, so it is built before SetUp and destroyed after TearDown; whatever the base fixture does
// in TearDown still finds the stores alive.
class DataShopBindingsTest : public bindingtest::DataBindingsFixture {
protected:
  // Sets the three fields that the store's look-ups and limit updates go by and leaves the rest at
  // their defaults. The record is returned by value, so it can stand directly in a list's
  // initialiser. A limit key of 0 keeps goods out of an update for key 40.
  static GoodData Good(uint32_t id, int32_t seq, int32_t limitReq = 0) {
    GoodData good;
    good.m_nGoodID = id;
    good.m_nGoodSeq = seq;
    good.m_nCountLimitReqId = limitReq;
    return good;
  }

  // The player's list holds bare pointers, so the records need an owner. Each one is allocated
  // separately, which keeps the returned pointer good when the owner vector grows; the owner has
  // to outlive the use of the list.
  static ItemInfo* Item(std::vector<std::unique_ptr<ItemInfo>>& owner, uint32_t id, int32_t seq) {
    owner.push_back(std::make_unique<ItemInfo>());
    owner.back()->m_nID = id;
    owner.back()->m_nItemSeq = seq;
    return owner.back().get();
  }

  // Fresh stores for every test, freed with it.
  CDataContext m_data;
};

// Compares the three ways to make a record and then uses reset() on a changed one. GoodData has a
// delete for scripts, which the purchase request in this file lacks.
TEST_F(DataShopBindingsTest, GoodDataConstructorsGiveTheDefaultsAndResetRestoresThem) {
  // Numbers whose default is 0 are added up and flags are joined by or, so one value stands for
  // the group. The shop type and the level are kept out because their defaults are not 0.
  ASSERT_EQ(run("a = GoodData:new()\n"
                "b = GoodData:new_local()\n"
                "c = GoodData()\n"
                "shopTypes = a.m_curCfgShopType .. b.m_curCfgShopType .. c.m_curCfgShopType\n"
                "levels = a.m_nCurrentLevel .. b.m_nCurrentLevel .. c.m_nCurrentLevel\n"
                "rest = a.m_nGoodSeq + a.m_nGoodID + a.m_nSeqNo + a.m_nSaleNum + a.m_presentationNum"
                " + a.m_nShowOrderIndex + a.m_fPrice + a.m_nMoneytype + a.m_fDiscountNum + a.m_nTag + a.m_nPicture"
                " + a.m_nMaxNum + a.m_nMinNum + a.m_fLimitPrice + a.m_nCountLimitReqId + a.m_nLastCountOfLimit"
                " + a.m_nSkillIDCount + a.m_nExperience\n"
                "flags = tostring(a.m_bShowTextfield or a.m_bShowOriginPriceDuringNonLimit or a.m_bShowOnSaleButton"
                " or a.m_bHasBuy or a.m_bUse)\n"
                "texts = a.m_strFoodName .. a.m_strPresentationGoods .. a.m_strTips .. a.m_strQuantifier .. "
                "a.m_strFakeUrl\n"
                "kinds = tolua.type(a.m_dtStartTime) .. ' ' .. tolua.type(a.m_vecOriginalShopType) .. ' ' .. "
                "tolua.type(a.m_skillDec)\n"
                "hasDelete = tostring(a.delete ~= nil)"),
            "");
  // Three times -1 and, below, three times 1, joined without a separator: one value per
  // constructor.
  EXPECT_EQ(globalString("shopTypes"), "-1-1-1");
  EXPECT_EQ(globalString("levels"), "111");
  EXPECT_EQ(globalNumber("rest"), 0);
  EXPECT_EQ(globalString("flags"), "false");
  EXPECT_EQ(globalString("texts"), "");
  EXPECT_EQ(globalString("kinds"), "NOVA::LMDateTime std::vector<EShopType> std::vector<LMString>");
  EXPECT_EQ(globalString("hasDelete"), "true");

  // A changed record goes back to the state of a new one.
  GoodData* c = global<GoodData>("c");
  ASSERT_NE(c, nullptr);
  // The lists and the date are set natively because a script can assign them only from another
  // record's member of the same type.
  c->m_vecOriginalShopType = {E_BEAN_SHOP};
  c->m_skillDec = {"fast"};
  c->m_dtStartTime = DateTime(2020, 1, 2, 3, 4, 5, 6);
  ASSERT_EQ(run("c.m_curCfgShopType = 3\nc.m_nCurrentLevel = 7\nc.m_nTag = 4\nc.m_strFoodName = 'Beans'\n"
                "c.m_bUse = true\nc:reset()\nafter = c.m_curCfgShopType .. ' ' .. c.m_nCurrentLevel .. ' ' .. "
                "c.m_nTag .. c.m_strFoodName .. tostring(c.m_bUse)"),
            "");
  // The tag, the name and the flag are joined without spaces: "0" is the tag, the emptied name
  // adds nothing, and "false" follows.
  EXPECT_EQ(globalString("after"), "-1 1 0false");
  EXPECT_TRUE(c->m_vecOriginalShopType.empty() && c->m_skillDec.empty());
  // A date that was not set has the year 0, so reset() also clears the start of the sale.
  EXPECT_EQ(c->m_dtStartTime.m_nYear, 0);
  // The record made by new is the script's: it frees it with delete.
  EXPECT_EQ(run("a:delete()\nb:delete()"), "");
}

// First each plain member with a value that shows its conversion, then the dates and lists that
// pass only between records, and last the values that are refused.
TEST_F(DataShopBindingsTest, GoodDataMembersKeepTheirTypes) {
  // value is Lua source and read is what tostring() makes of the member, so a text needs quotes of
  // its own inside value but none in read.
  struct Case {
    const char* member;
    const char* value;
    const char* read;
  };
  // 0.1 has no exact binary form: stored in single precision and printed with 14 digits it reads
  // 0.10000000149012. 12.5 and 0.25 are exact and come back unchanged.
  const Case kCases[] = {
      {"m_nGoodSeq", "-3.7", "-3"},
      {"m_nGoodID", "-1", "4294967295"},   // unsigned: the low 32 bits
      {"m_nSeqNo", "1e12", "2147483647"},  // signed: clamped
      {"m_nSaleNum", "5", "5"},
      {"m_presentationNum", "6", "6"},
      {"m_curCfgShopType", "9", "9"},
      {"m_nShowOrderIndex", "'8'", "8"},
      {"m_fPrice", "12.5", "12.5"},
      {"m_nMoneytype", "1", "1"},
      {"m_fDiscountNum", "0.25", "0.25"},
      {"m_nTag", "3", "3"},
      {"m_nPicture", "4", "4"},
      {"m_nMaxNum", "99", "99"},
      {"m_nMinNum", "-2", "-2"},
      {"m_fLimitPrice", "0.1", "0.10000000149012"},  // single precision
      {"m_nCountLimitReqId", "77", "77"},
      {"m_nLastCountOfLimit", "2", "2"},
      {"m_nSkillIDCount", "3", "3"},
      {"m_nCurrentLevel", "10", "10"},
      {"m_nExperience", "300", "300"},
      {"m_strFoodName", "'Beans'", "Beans"},
      {"m_strPresentationGoods", "'gift'", "gift"},
      {"m_strTips", "'tip'", "tip"},
      {"m_strQuantifier", "'pcs'", "pcs"},
      {"m_strFakeUrl", "'url'", "url"},
      {"m_bShowTextfield", "true", "true"},
      {"m_bShowOriginPriceDuringNonLimit", "true", "true"},
      {"m_bShowOnSaleButton", "true", "true"},
      {"m_bHasBuy", "true", "true"},
      {"m_bUse", "true", "true"},
  };
  for (const Case& c : kCases) {
    // For m_nTag this gives g = GoodData(), g.m_nTag = 3 and v = tostring(g.m_nTag). The new
    // record in each script keeps the rows independent of one another.
    const std::string code =
        std::string("g = GoodData()\ng.") + c.member + " = " + c.value + "\nv = tostring(g." + c.member + ")";
    ASSERT_EQ(run(code), "") << c.member << " = " << c.value;
    EXPECT_EQ(globalString("v"), c.read) << c.member << " = " << c.value;
  }
  // Dates and lists are references into the record, assigned from another of the same type.
  ASSERT_EQ(run("a = GoodData()\nb = GoodData()"), "");
  // Both records are owned by Lua and stay alive through the globals a and b, on which these
  // pointers depend.
  GoodData* a = global<GoodData>("a");
  GoodData* b = global<GoodData>("b");
  ASSERT_TRUE(a && b);
  // The parts of the date all differ, from the year down to 10 milliseconds, so a part that got
  // lost or swapped on the way would be noticed.
  a->m_dtStartTime = DateTime(2021, 5, 6, 7, 8, 9, 10);
  a->m_dtEndTime = DateTime(2022, 1, 1, 0, 0, 0, 0);
  a->m_vecOriginalShopType = {E_BEAN_SHOP, E_ROUND_SHOP};
  a->m_skillDec = {"one", "two"};
  ASSERT_EQ(run("b.m_dtStartTime = a.m_dtStartTime\nb.m_dtEndTime = a.m_dtEndTime\n"
                "b.m_vecOriginalShopType = a.m_vecOriginalShopType\nb.m_skillDec = a.m_skillDec"),
            "");
  EXPECT_EQ(b->m_dtStartTime.m_nYear, 2021);
  EXPECT_EQ(b->m_dtStartTime.m_nMillisecond, 10);
  EXPECT_EQ(b->m_dtEndTime.m_nYear, 2022);
  EXPECT_EQ(b->m_vecOriginalShopType, a->m_vecOriginalShopType);
  EXPECT_EQ(b->m_skillDec, a->m_skillDec);
  // Values of another kind are refused and change nothing.
  for (const char* code : {"b.m_dtStartTime = 3", "b.m_dtStartTime = a.m_skillDec", "b.m_skillDec = nil",
                           "b.m_nTag = {}", "b.m_bUse = 1", "b.m_strTips = {}"}) {
    // The userdata has to be of the right type too: a list of skill texts is refused for a date
    // just as the number 3 is.
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(b->m_dtStartTime.m_nYear, 2021);
  EXPECT_EQ(b->m_skillDec.size(), 2u);
}

// Runs a table of tags, dates and counts through the period, the sale state, the price and the
// visibility, and then checks the countdown in three positions of the clock.
TEST_F(DataShopBindingsTest, GoodDataSaleRulesFollowTheServerClock) {
  // The server clock stands at a fixed moment; dates are set around it (time only moves on
  // during the test, so the bounds are chosen on the side it moves away from).
  const int now = 1700000000;
  // The dates below are counted from this same number, so the results do not depend on the date of
  // the machine that runs the test.
  LMServersTime::getInstance()->setServersTime(now);
  const DateTime past = DateTime::fromSeconds(now - 5000);
  const DateTime atNow = DateTime::fromSeconds(now);
  const DateTime soon = DateTime::fromSeconds(now + 1000);
  const DateTime later = DateTime::fromSeconds(now + 100000);
  // period is -1 before the sale, 0 within it and 1 after it. lastCount and showOrigin go into
  // m_nLastCountOfLimit and m_bShowOriginPriceDuringNonLimit.
  struct Case {
    int tag;
    DateTime start;
    DateTime end;
    int lastCount;
    bool showOrigin;
    int period;
    bool onSale;
    double price;
    bool shown;
  };
  // Tags 0 and 1 are ordinary goods at the full price of 10. Tag 3 goes by the dates and tag 4 by
  // the remaining count: with a count of 1 it costs 4 although its period is still -1. Outside
  // their sale, both are hidden unless the original price may be shown. A start at the present
  // moment stays within the period as the clock moves on, so those rows are stable.
  const Case kCases[] = {
      {0, atNow, later, 0, false, 0, false, 10, true},
      {1, atNow, later, 0, false, 0, false, 10, true},
      {2, past, past, 0, false, 1, true, 4, true},  // any other tag: always on sale
      {5, soon, later, 0, false, -1, true, 4, true},
      {-1, atNow, later, 0, false, 0, true, 4, true},
      {3, atNow, later, 0, false, 0, true, 4, true},  // the start belongs to the period
      {3, soon, later, 0, false, -1, false, 10, false},
      {3, soon, later, 0, true, -1, false, 10, true},
      {3, past, past, 0, false, 1, false, 10, false},
      {4, soon, later, 1, false, -1, true, 4, true},  // by count, whatever the dates
      {4, atNow, later, 0, false, 0, false, 10, false},
      {4, atNow, later, 0, true, 0, false, 10, true},
  };
  // The two prices differ, so the price alone tells which of them was chosen: 10 for normal goods,
  // 4 on sale.
  ASSERT_EQ(run("g = GoodData()\ng.m_fPrice = 10\ng.m_fLimitPrice = 4"), "");
  GoodData* g = global<GoodData>("g");
  ASSERT_NE(g, nullptr);
  for (const Case& c : kCases) {
    // These fields are written natively into the record the script holds as g; the tag and the
    // four queries go through the binding.
    g->m_dtStartTime = c.start;
    g->m_dtEndTime = c.end;
    g->m_nLastCountOfLimit = c.lastCount;
    g->m_bShowOriginPriceDuringNonLimit = c.showOrigin;
    const std::string code = "g.m_nTag = " + std::to_string(c.tag) +
                             "\nperiod = g:getTimePeriod()\nonSale = tostring(g:isOnSale())\n"
                             "price = g:getCurrentPrice()\nshown = tostring(g:shouldShow())";
    ASSERT_EQ(run(code), "") << c.tag;
    EXPECT_EQ(globalNumber("period"), c.period) << c.tag;
    EXPECT_EQ(globalString("onSale"), c.onSale ? "true" : "false") << c.tag;
    EXPECT_EQ(globalNumber("price"), c.price) << c.tag;
    EXPECT_EQ(globalString("shown"), c.shown ? "true" : "false") << c.tag;
  }
  // The seconds count down to the start before the sale, to the end within it, 0 after it.
  g->m_dtStartTime = soon;
  // The clock is before the start, so the countdown must aim at the start, 1000 seconds away, and
  // not at the end, 100000 seconds away.
  g->m_dtEndTime = later;
  ASSERT_EQ(run("before = g:getLeftTimeInSecond()"), "");
  g->m_dtStartTime = atNow;
  ASSERT_EQ(run("within = g:getLeftTimeInSecond()"), "");
  g->m_dtStartTime = past;
  g->m_dtEndTime = past;
  ASSERT_EQ(run("after = g:getLeftTimeInSecond()"), "");
  const double before = globalNumber("before");
  const double within = globalNumber("within");
  // The upper bound is the distance at the moment the clock was set; up to 100 seconds may pass
  // before the query without failing the test.
  EXPECT_TRUE(before <= 1000 && before > 900) << before;
  EXPECT_TRUE(within <= 100000 && within > 99900) << within;
  // The end lies 5000 seconds back, yet the result is 0 and not a negative number.
  EXPECT_EQ(globalNumber("after"), 0);
}

// Look-ups hand out the store's own records, and a miss gives a shared default record instead of
// nil, so scripts can read a result without a check but will also write into that shared record.
TEST_F(DataShopBindingsTest, ShopStoreFindsGoodsByIdSequenceAndIndexElseItsDefault) {
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  // Id 501 occurs twice under different sequence numbers, which tells a search for the first match
  // from one for the last. The index counts from 0, so index 2 is the third entry.
  shop->m_mapGoodData[E_BEAN_SHOP] = {Good(501, 1, 40), Good(502, 2), Good(501, 3, 40)};
  // The same id and limit key under a second shop type: look-ups among the beans must not reach
  // it, while the limit update must.
  shop->m_mapGoodData[E_ROUND_SHOP] = {Good(501, 7, 40)};
  // The misses cover an unknown id, an unknown sequence number, an index one past the end, a
  // negative index and a type without goods. 88 is written through one miss and read through
  // another. The last call sets the count to 6 for limit key 40.
  ASSERT_EQ(run("shop = ShopDataManager:getInstancePtr()\n"
                "same = tostring(shop == ShopDataManager:getInstancePtr())\n"
                "byId = shop:getDataByID(501, E_BEAN_SHOP)\n"
                "bySeq = shop:getDataBySeq(2, E_BEAN_SHOP)\n"
                "byIndex = shop:getDataByIndex(2, E_BEAN_SHOP)\n"
                "byId.m_strFoodName = 'first'\n"
                "bySeq.m_nTag = 4\n"
                "byIndex.m_nGoodSeq = 30\n"
                "missId = shop:getDataByID(999, E_BEAN_SHOP)\n"
                "missSeq = shop:getDataBySeq(9, E_BEAN_SHOP)\n"
                "missIndex = shop:getDataByIndex(3, E_BEAN_SHOP)\n"
                "minusOne = shop:getDataByIndex(-1, E_BEAN_SHOP)\n"
                "otherType = shop:getDataByIndex(0, E_DIAMOND_SHOP)\n"
                "missId.m_nGoodSeq = 88\n"
                "seenSeq = minusOne.m_nGoodSeq\n"
                "shop:updateLastCountOfLimit(40, 6)"),
            "");
  EXPECT_EQ(globalString("same"), "true");
  std::vector<GoodData>& beans = shop->m_mapGoodData[E_BEAN_SHOP];
  // Comparing addresses shows that the script got the list's entries and not copies. Such handles
  // stay good only while the list does not move its entries.
  EXPECT_EQ(global<GoodData>("byId"), &beans[0]);
  EXPECT_EQ(global<GoodData>("bySeq"), &beans[1]);
  EXPECT_EQ(global<GoodData>("byIndex"), &beans[2]);
  EXPECT_EQ(beans[0].m_strFoodName, "first");
  EXPECT_EQ(beans[1].m_nTag, 4);
  EXPECT_EQ(beans[2].m_nGoodSeq, 30);
  // Misses give the store's own default record: a write through one shows in later misses.
  for (const char* name : {"missId", "missSeq", "missIndex", "minusOne", "otherType"}) {
    EXPECT_EQ(global<GoodData>(name), &shop->m_defaultGoodData) << name;
  }
  EXPECT_EQ(globalNumber("seenSeq"), 88);
  // The purchase limit's count reaches every goods of that key in every shop type.
  EXPECT_EQ(beans[0].m_nLastCountOfLimit, 6);
  // This entry was made without a limit key, so its key is 0 and the update for key 40 passes it
  // by.
  EXPECT_EQ(beans[1].m_nLastCountOfLimit, 0);
  EXPECT_EQ(beans[2].m_nLastCountOfLimit, 6);
  EXPECT_EQ(shop->m_mapGoodData[E_ROUND_SHOP][0].m_nLastCountOfLimit, 6);
}

// Checks which list the store gives for a type with and without goods, and that texts leave the
// store as copies while lists do not.
TEST_F(DataShopBindingsTest, ShopStoreListsAndTexts) {
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  shop->m_mapGoodData[E_BEAN_SHOP] = {Good(501, 1)};
  // The case needs a type that has no entry in the map, so a possible one is removed first.
  shop->m_mapGoodData.erase(12);
  shop->setYunyingPic("pic.png");
  // The look-up between none and own is there for its side effect: searching type 12 creates an
  // empty list for it, so the same getter answers differently before and after. The tips are set
  // from pic because the setters take an LMString and no plain Lua string.
  ASSERT_EQ(run("shop = ShopDataManager:getInstancePtr()\n"
                "beans = shop:getGoodDataByType(E_BEAN_SHOP)\n"
                "none = shop:getGoodDataByType(12)\n"
                "shop:getDataByID(1, 12)\n"
                "own = shop:getGoodDataByType(12)\n"
                "kind = tolua.type(beans)\n"
                "path = shop:setDownloadConfigPath('cfg/shop.bin')\n"
                "pic = shop:getYunyingPic()\n"
                "shop:setYunyingTips(pic)\n"
                "tips = shop:getYunyingTips()\n"
                "textKind = tolua.type(tips)"),
            "");
  // The list is handed out in place, so a script sees later changes of the store, in contrast to
  // the texts.
  EXPECT_EQ(global<std::vector<GoodData>>("beans"), &shop->m_mapGoodData[E_BEAN_SHOP]);
  // A type without a list gives the shared empty list; after a lookup made it, its own list.
  EXPECT_EQ(global<std::vector<GoodData>>("none"), &shop->m_vecEmptyGoods);
  // count() asks without changing the map. Indexing it, as the next line does, would create the
  // entry and so prove nothing about the look-up.
  ASSERT_EQ(shop->m_mapGoodData.count(12), 1u);
  EXPECT_EQ(global<std::vector<GoodData>>("own"), &shop->m_mapGoodData[12]);
  EXPECT_EQ(globalString("kind"), "std::vector<GoodData>");
  // The path setter takes a plain Lua string and gives it back as one, unlike the picture and tips
  // texts.
  EXPECT_EQ(globalString("path"), "cfg/shop.bin");
  EXPECT_EQ(shop->m_strDownloadConfigPath, "cfg/shop.bin");
  EXPECT_EQ(shop->m_strYunyingTips, "pic.png");
  EXPECT_EQ(globalString("textKind"), "LMString");
  // The texts given back are copies: a later change of the store leaves them as they were.
  shop->setYunyingTips("new tips");
  const std::string* tips = global<std::string>("tips");
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(*tips, "pic.png");
  // The refused call must leave the earlier picture in place, which the next line confirms.
  EXPECT_NE(run("shop:setYunyingPic('plain text')"), "");
  EXPECT_EQ(shop->m_strYunyingPic, "pic.png");
}

// Two small checks share this test: the defaults and conversions of the purchase request, and the
// layout numbers of the shop panel before and after a native change.
TEST_F(DataShopBindingsTest, PurchaseRequestAndShopLayout) {
  // The defaults text holds the goods index -1, the money type 2 and the sum 0 of the other five
  // numbers. Going in, 1e12 is clamped to 2147483647 and 60.9 is cut to 60.
  ASSERT_EQ(run("a = ShopBuyReqParam:new_local()\n"
                "b = ShopBuyReqParam()\n"
                "defaults = a.m_nGoodsIndex .. ' ' .. a.m_nMoneyType .. ' ' .. (a.m_nQueryLimitGoodsCount + "
                "a.m_nBuyCount + a.m_nShopType + a.m_nQuernType + a.m_nBuyprice)\n"
                "noDelete = tostring(a.delete == nil)\n"
                "b.m_nGoodsIndex = 12\nb.m_nQueryLimitGoodsCount = 1e12\nb.m_nBuyCount = 3\nb.m_nMoneyType = 1\n"
                "b.m_nShopType = 9\nb.m_nQuernType = -2\nb.m_nBuyprice = 60.9\n"
                "ui = ShopUIDataManager:getInstancePtr()\n"
                "layout = ui:getDefaultIndex() .. ' ' .. ui:getWebBuyWidth() .. ' ' .. ui:getWebBuyHeight()"),
            "");
  EXPECT_EQ(globalString("defaults"), "-1 2 0");
  // Both records come from forms that give ownership to Lua, so the collector frees them and the
  // script needs no delete.
  EXPECT_EQ(globalString("noDelete"), "true");
  const ShopBuyReqParam* b = global<ShopBuyReqParam>("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->m_nGoodsIndex, 12);
  EXPECT_EQ(b->m_nQueryLimitGoodsCount, 2147483647);
  EXPECT_EQ(b->m_nBuyCount, 3);
  EXPECT_EQ(b->m_nMoneyType, 1);
  EXPECT_EQ(b->m_nShopType, 9);
  EXPECT_EQ(b->m_nQuernType, -2);
  EXPECT_EQ(b->m_nBuyprice, 60);
  EXPECT_EQ(globalString("layout"), "0 700 550");
  ShopUIDataManager* ui = ShopUIDataManager::getInstancePtr();
  // The getters read the members at the time of the call, so native changes show at once. 800.5 is
  // exact in single precision and therefore prints without a tail of digits.
  ui->m_nDefaultIndex = 2;
  ui->m_fWebBuyWidth = 800.5f;
  ASSERT_EQ(run("layout = ui:getDefaultIndex() .. ' ' .. ui:getWebBuyWidth()"), "");
  EXPECT_EQ(globalString("layout"), "2 800.5");
}

// Follows an item from its defaults through writes from the script to a copy made by Clone(), and
// shows how its texts can and cannot be assigned.
TEST_F(DataShopBindingsTest, ItemRecordsAndTheirCopies) {
  // The copy is taken after the writes, so it has to carry them. Nineteen numbers are added up for
  // their default of 0; the unit type, whose default is 1, is read apart from them.
  ASSERT_EQ(run("a = ItemInfo:new()\n"
                "b = ItemInfo:new_local()\n"
                "c = ItemInfo()\n"
                "units = a.m_nUnitType .. b.m_nUnitType .. c.m_nUnitType\n"
                "rest = a.m_nItemSeq + a.m_nID + a.m_nType + a.m_nQuality + a.m_nValue + a.m_nEffect"
                " + a.m_nUpperLimit + a.m_nLevelLimit + a.m_nUseGet + a.m_nTime + a.m_nCount + a.m_nBuyTime"
                " + a.m_nStartTime + a.m_nValidTime + a.m_nUseMode + a.m_nItemOrder + a.m_nBagTab + a.m_nGotoView"
                " + a.m_nGotoShowCondition\n"
                "kinds = tolua.type(a.m_sName) .. ' ' .. tolua.type(a.m_sFakeUrl)\n"
                "a.m_nItemSeq = -4\na.m_nID = -1\na.m_nType = 6\na.m_nQuality = 3\na.m_nValue = 4\na.m_nEffect = 5\n"
                "a.m_nUpperLimit = 6\na.m_nLevelLimit = 7\na.m_nUseGet = 8\na.m_nTime = 9\na.m_nCount = 1e12\n"
                "a.m_nBuyTime = 11\na.m_nStartTime = 12\na.m_nValidTime = 13\na.m_nUseMode = 14\n"
                "a.m_nItemOrder = 15\na.m_nBagTab = 2\na.m_nGotoView = 4\na.m_nGotoShowCondition = 1\n"
                "a.m_nUnitType = 3\n"
                "a.m_sName = b.m_sFakeUrl\n"
                "copy = a:Clone()\n"
                "copyKind = tolua.type(copy)"),
            "");
  EXPECT_EQ(globalString("units"), "111");
  EXPECT_EQ(globalNumber("rest"), 0);
  EXPECT_EQ(globalString("kinds"), "LMString LMString");
  EXPECT_EQ(globalString("copyKind"), "ItemInfo");
  ItemInfo* a = global<ItemInfo>("a");
  ItemInfo* copy = global<ItemInfo>("copy");
  // The copy must be a record of its own, since the script later deletes it and the original
  // separately.
  ASSERT_TRUE(a && copy && a != copy);
  EXPECT_EQ(a->m_sName, "old");  // a new item's in-app command
  EXPECT_EQ(a->m_nID, 4294967295u);
  EXPECT_EQ(a->m_nCount, 2147483647);
  // The copy carries every member.
  const ItemInfo* items[] = {a, copy};
  // The same expectations run over the original and the copy, so a member that Clone() left out
  // would fail on the second pass.
  for (const ItemInfo* item : items) {
    EXPECT_EQ(item->m_nItemSeq, -4);
    EXPECT_EQ(item->m_nType, 6);
    EXPECT_EQ(item->m_nQuality, 3u);
    EXPECT_EQ(item->m_nUseGet, 8u);
    EXPECT_EQ(item->m_nValidTime, 13u);
    EXPECT_EQ(item->m_nItemOrder, 15);
    EXPECT_EQ(item->m_nBagTab, 2u);
    EXPECT_EQ(item->m_nGotoShowCondition, 1u);
    EXPECT_EQ(item->m_nUnitType, 3);
    EXPECT_EQ(item->m_sName, "old");
    EXPECT_EQ(item->m_sFakeUrl, "old");
  }
  // Texts are references into the record, assigned only from another text.
  a->m_sDescribe = "A ticket";
  // The description was written natively a moment before, and the script passes that one text on
  // to two members of another item.
  ASSERT_EQ(run("c.m_sIconName = a.m_sDescribe\nc.m_sQuantifier = a.m_sDescribe"), "");
  const ItemInfo* c = global<ItemInfo>("c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_sIconName, "A ticket");
  EXPECT_EQ(c->m_sQuantifier, "A ticket");
  for (const char* code : {"c.m_sName = 'text'", "c.m_sName = nil", "c.m_nID = a.m_sName"}) {
    // The refusal works both ways: a text does not accept a Lua string or nil, and a number does
    // not accept a text reference.
    EXPECT_NE(run(code), "") << code;
  }
  // The copy and the record made by new are the script's, freed by delete.
  EXPECT_EQ(run("copy:delete()\na:delete()\nb:delete()"), "");
}

// The manager's list stores pointers without owning the items, so removing an entry shortens the
// list and leaves the record to its owner.
TEST_F(DataShopBindingsTest, PlayerItemListLookupsAndRemovals) {
  std::vector<std::unique_ptr<ItemInfo>> owner;
  ItemInfoManager* items = ItemInfoManager::getInstance();
  // Three entries share id 7 with the sequence numbers 0, 5 and 2, and id 8 stands between them,
  // so both the choice of an entry and the order left after a removal can be seen.
  items->m_vecUserItemPackage = {Item(owner, 7, 0), Item(owner, 8, 1), Item(owner, 7, 5), Item(owner, 7, 2)};
  // A sequence number of -1 matches whatever number an entry has, and the first entry of the id is
  // given. A miss is nil here, unlike in the shop store with its default record. five is written
  // to before its entry is removed from the list.
  ASSERT_EQ(run("items = ItemInfoManager:getInstance()\n"
                "list = items.m_vecUserItemPackage\n"
                "any = items:getItemInfoById(7, -1)\n"
                "five = items:getItemInfoById(7, 5)\n"
                "none = tostring(items:getItemInfoById(7, 9) == nil) .. tostring(items:getItemInfoById(9, -1) == nil)\n"
                "five.m_nCount = 3\n"
                "items:deltItemInfoByID(7, 5)\n"
                "afterOne = tostring(items:getItemInfoById(7, 5) == nil)\n"
                "listKind = tolua.type(list)\n"
                "stillStore = tostring(items:getItemInfoById(8, 1) ~= nil)"),
            "");
  EXPECT_EQ(global<ItemInfo>("any"), owner[0].get());
  EXPECT_EQ(global<ItemInfo>("five"), owner[2].get());
  // The entry has already left the list, but the record still exists because owner holds it.
  EXPECT_EQ(owner[2]->m_nCount, 3);
  EXPECT_EQ(globalString("none"), "truetrue");
  EXPECT_EQ(globalString("afterOne"), "true");
  EXPECT_EQ(globalString("listKind"), "std::vector<ItemInfo*>");
  // The list handed out is the store's own, and the store stays usable beside it.
  EXPECT_EQ(global<std::vector<ItemInfo*>>("list"), &items->m_vecUserItemPackage);
  EXPECT_EQ(globalString("stillStore"), "true");
  // Only the entry with number 5 is gone; the others keep their order.
  EXPECT_EQ(items->m_vecUserItemPackage, (std::vector<ItemInfo*>{owner[0].get(), owner[1].get(), owner[3].get()}));
  // With any sequence number every entry of the id leaves the list; the records live on.
  ASSERT_EQ(run("items:deltItemInfoByID(7, -1)"), "");
  EXPECT_EQ(items->m_vecUserItemPackage, (std::vector<ItemInfo*>{owner[1].get()}));
  // The list is assigned from another list of the same type: the pointers are copied.
  std::vector<ItemInfo*> other{owner[3].get(), owner[0].get()};
  // Name and value are pushed in this order because lua_settable takes the value from the top and
  // the key below it, then pops both. The globals index makes it an assignment to a script global.
  lua_pushstring(L, "other");
  tolua_pushusertype(L, &other, "std::vector<ItemInfo*>");
  lua_settable(L, LUA_GLOBALSINDEX);
  ASSERT_EQ(run("items.m_vecUserItemPackage = other"), "");
  // The store's list now has the same pointers as the native one, in the same order; no item was
  // copied.
  EXPECT_EQ(items->m_vecUserItemPackage, other);
  EXPECT_NE(run("items.m_vecUserItemPackage = nil"), "");
  // The items die with owner at the end of this test, before the fixture's stores do, so the list
  // is emptied to leave no dangling pointers in the store.
  items->m_vecUserItemPackage.clear();
}

// The shared table is filled natively and read by scripts, while tables that a script makes start
// empty and do not touch the shared one.
TEST_F(DataShopBindingsTest, ItemTableAndScriptMadeTables) {
  LMItemInfoConfig* table = LMItemInfoConfig::getInstance();
  // The names below are numbered by the size of the table, so it has to start at 0.
  table->clear();
  // The first id comes again at the end, to show which of two items with the same id a look-up
  // gives.
  for (uint32_t id : {30000001u, 30000002u, 30000001u}) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    // The size is read before the item is added, so the names run from "Item 0" to "Item 2".
    item->m_sName = "Item " + std::to_string(table->size());
    // The table takes ownership; item is empty after the move and must not be used again.
    table->addItemInfo(std::move(item));
  }
  // An unknown id gives nil from find() but an empty text from getName(). mine is made with new
  // and deleted by the script, while scoped is left to the collector.
  ASSERT_EQ(run("table = LMItemInfoConfig:getInstance()\n"
                "found = table:find(30000001)\n"
                "name = table:getName(30000002)\n"
                "missing = tostring(table:find(5) == nil) .. '[' .. table:getName(5) .. ']'\n"
                "mine = LMItemInfoConfig:new()\n"
                "scoped = LMItemInfoConfig()\n"
                "empty = tostring(mine:find(30000001) == nil and scoped:find(30000002) == nil) .. "
                "'[' .. mine:getName(30000001) .. ']'\n"
                "separate = tostring(mine ~= table)\n"
                "still = table:getName(30000001)\n"
                "mine:delete()"),
            "");
  // The first configured item of the id.
  ItemInfo* found = global<ItemInfo>("found");
  // The item belongs to the native table, so this pointer does not depend on the script's handle.
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, table->find(30000001));
  // The last item added has the same id and is called "Item 2"; the earlier one is found.
  EXPECT_EQ(found->m_sName, "Item 0");
  EXPECT_EQ(globalString("name"), "Item 1");
  EXPECT_EQ(globalString("missing"), "true[]");
  EXPECT_EQ(globalString("empty"), "true[]");
  EXPECT_EQ(globalString("separate"), "true");
  EXPECT_EQ(globalString("still"), "Item 0");
}

// Tabs are handed out in place and fall back to a default tab for a position outside the list,
// much as the shop store does with its goods.
TEST_F(DataShopBindingsTest, BagTabsAndTheDefaultTab) {
  BagUIDataManager* bag = BagUIDataManager::getInstancePtr();
  BagUIColumnData tab;
  tab.m_strName = "All";
  tab.m_BagType = E_ALL_BAG;
  // Both entries start as copies of the same tab, and the second is then changed in place. The
  // list keeps its size from here on, so handles to its entries stay good.
  bag->m_vecColumnData = {tab, tab};
  bag->m_vecColumnData[1].m_strName = "Tickets";
  bag->m_vecColumnData[1].m_BagType = E_TICKET_BAG;
  // The number given to getDataByID is a position counted from 0: 1 gives the second tab, while 2
  // and -1 lie outside the two entries and give the default.
  ASSERT_EQ(run("bag = BagUIDataManager:getInstancePtr()\n"
                "columns = bag:getColumnData()\n"
                "second = bag:getDataByID(1)\n"
                "read = second.m_strName .. ' ' .. second.m_BagType\n"
                "second.m_strEmptyIcon = 'empty.png'\nsecond.m_strEmptyWords = 'Nothing yet'\n"
                "second.m_strEmptyButton = 'Buy'\nsecond.m_strFakeUrl = 'shop://tickets'\nsecond.m_GotoType = 5\n"
                "past = bag:getDataByID(2)\n"
                "minusOne = bag:getDataByID(-1)\n"
                "defaults = past.m_BagType .. ' ' .. past.m_GotoType .. '[' .. past.m_strName .. past.m_strEmptyIcon .."
                " past.m_strEmptyWords .. past.m_strEmptyButton .. past.m_strFakeUrl .. ']'\n"
                "index = bag:getDefaultIndex()\n"
                "kinds = tolua.type(bag) .. ' ' .. tolua.type(past) .. ' ' .. tolua.type(columns)"),
            "");
  // The tab type reads as a plain number in the script, here 2 for E_TICKET_BAG.
  EXPECT_EQ(globalString("read"), "Tickets 2");
  const BagUIColumnData& second = bag->m_vecColumnData[1];
  EXPECT_EQ(second.m_strEmptyIcon, "empty.png");
  EXPECT_EQ(second.m_strEmptyWords, "Nothing yet");
  EXPECT_EQ(second.m_strEmptyButton, "Buy");
  EXPECT_EQ(second.m_strFakeUrl, "shop://tickets");
  EXPECT_EQ(second.m_GotoType, 5);
  EXPECT_EQ(global<std::vector<BagUIColumnData>>("columns"), &bag->m_vecColumnData);
  // Both misses lead to one and the same record of the store, so a script that writes to it would
  // change what later misses show.
  EXPECT_EQ(global<BagUIColumnData>("past"), &bag->m_defaultColumn);
  EXPECT_EQ(global<BagUIColumnData>("minusOne"), &bag->m_defaultColumn);
  // The type -1 and the target 0, with the five texts empty between the brackets: no tab of the
  // list leaked into the default.
  EXPECT_EQ(globalString("defaults"), "-1 0[]");
  EXPECT_EQ(globalNumber("index"), 0);
  // The store keeps its own type beside the tab it hands out.
  EXPECT_EQ(globalString("kinds"), "BagUIDataManager BagUIColumnData std::vector<BagUIColumnData>");
  // The index is set natively after the first query, so the second one shows that the getter reads
  // the member anew.
  bag->m_nDefaultIndex = 1;
  ASSERT_EQ(run("index = bag:getDefaultIndex()"), "");
  EXPECT_EQ(globalNumber("index"), 1);
}

}  // namespace
