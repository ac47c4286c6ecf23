// The shop's goods cells driven as a player uses them: the real reader's cell, records in the
// real shop store, clicks and typing injected through the GL view, engine frames and the
// settable clock for the sale ticks.
#include <gtest/gtest.h>

#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "ShopItemFixture.h"
#include "engine/core/director/CCScheduler.h"

using scenetest::ShopItemFixture;

namespace {

using ShopItemStatesTest = ShopItemFixture;
using ShopItemPricesTest = ShopItemFixture;
using ShopItemBuyingTest = ShopItemFixture;

// Drives goods cells and checks what they show, what they request and what they leave behind. A
// test stocks records, builds a cell, then clicks, types, hovers or moves the clock on, and reads
// the outcome from the widgets, the recorded events and reports, or the tips box. Calling initUI
// with another index refills the same cell from another record, so one item can pass through
// several states. Ticking asks the scheduler whether the item's sale tick is still scheduled,
// which tells a running countdown from a stopped one.
bool Ticking(LMShopItem* item) {
  return cocos2d::CCDirector::sharedDirector()->getScheduler()->isScheduled(schedule_selector(LMShopItem::onSaleTick),
                                                                            item);
}

// From 10000 up the amount is divided and gets a unit: 15000 / 10000 gives 1.5万 and 250000000 /
// 100000000 gives 2.5亿, while 9999 stays whole. Money types 1 and 2 put the currency after the
// number, 3 puts it in front, and 0 and 4 give an empty text.
TEST(ShopItemFormat, PricesCarryTheirCurrencyAndUnits) {
  struct Case {
    int64_t amount;
    int money;
    const char* text;
  } cases[] = {
      {15000, 1, "1.5万豆"}, {9999, 2, "9999钻"}, {30, 3, "￥30"}, {250000000, 1, "2.5亿豆"}, {30, 4, ""}, {30, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LMShopItem::formatPrice(c.amount, c.money), c.text) << c.amount;
}

TEST(ShopItemFormat, SecondsBecomeHoursMinutesAndSeconds) {
  // 3725 is 1 * 3600 + 2 * 60 + 5. Only the time of day is filled; the date parts and the
  // milliseconds stay 0.
  const DateTime t = LMShopItem::secondsToTime(3725);
  EXPECT_EQ(t.m_nYear + t.m_nMonth + t.m_nDay + t.m_nMillisecond, 0);
  EXPECT_EQ(t.formatTime(1), "01:02:05");
  // The last second before a full day, so the largest value that needs no day part.
  EXPECT_EQ(LMShopItem::secondsToTime(86399).formatTime(1), "23:59:59");
}

TEST_F(ShopItemStatesTest, ADiscountPastItsPeriodBecomesARegularEntryInTheStoreToo) {
  GoodData expired = good(ShopTagEnum_DisCount);
  // Overrides the end that good() set. The start stays 100 seconds ago, so this discount has begun
  // and is over.
  expired.m_dtEndTime = DateTime::fromSeconds(serverNow() - 10);
  stock(E_BEAN_SHOP, {expired, good(ShopTagEnum_DisCount)});
  makeItem(E_BEAN_SHOP, 0);
  // Building the cell writes the changed tag back to the store, so later readers of the list also
  // see a regular entry. The second record, still in its period, must keep its tag.
  EXPECT_EQ(ShopDataManager::getInstancePtr()->getGoodDataByType(E_BEAN_SHOP)[0].m_nTag, ShopTagEnum_NoTag);
  EXPECT_FALSE(shown("Panel_jiaobiao_shop"));
  EXPECT_TRUE(shown("Panel_wenzi2_shop"));
  EXPECT_FALSE(shown("Panel_wenzi3_shop"));
  EXPECT_EQ(text("Label_jiage2_shop"), "售价:1.5万豆");

  // Within its period a discount shows both prices, the list price struck through.
  m_item->initUI(nullptr, -1, 1);
  EXPECT_EQ(ShopDataManager::getInstancePtr()->getGoodDataByType(E_BEAN_SHOP)[1].m_nTag, ShopTagEnum_DisCount);
  EXPECT_TRUE(shown("Panel_jiaobiao_shop"));
  EXPECT_TRUE(shown("Img_dazhe_shop"));
  EXPECT_FALSE(shown("Img_cuxiao_shop"));
  EXPECT_EQ(text("Label_yuanjia3_shop"), "原价:1.5万豆");
  EXPECT_EQ(text("Label_jiage3_shop"), "售价:1.2万豆");
  EXPECT_TRUE(shown("Img_shanchuxian_shop"));
  const float listWidth = w("Label_yuanjia3_shop")->getContentSize().width;
  // The line reaches 6 beyond the text's width, so its length follows the price rather than the 40
  // given in the layout.
  EXPECT_EQ(w("Img_shanchuxian_shop")->getSize().width, listWidth + 6);
  // Centres the text in the 160 wide panel by its left edge: a text 60 wide starts at 80 - 30 =
  // 50.
  EXPECT_EQ(w("Label_yuanjia3_shop")->getPositionX(), 80 - listWidth / 2);
  EXPECT_TRUE(shown("Img_shangpin_bg_lan"));
  EXPECT_FALSE(shown("Img_shangpin_bg_cheng"));
}

// The badge is as wide as its text plus 10, but never under 64, so the minimum applies up to a
// text width of 54. A text 20 wide gets a badge of 64 and starts at 32 - 10 = 22; one 200 wide
// gets 210.
TEST_F(ShopItemStatesTest, TheGiftBadgeHidesForTipZeroAndIsAtLeast64Wide) {
  GoodData none = good(ShopTagEnum_NoTag), narrow = none, wide = none;
  narrow.m_strTips = "1";
  wide.m_strTips = "with two hundred and fifty beans more";
  stock(E_BEAN_SHOP, {none, narrow, wide});
  makeItem(E_BEAN_SHOP, 0);
  EXPECT_FALSE(shown("Img_duosong_shop"));
  m_item->initUI(nullptr, -1, 1);
  EXPECT_TRUE(shown("Img_duosong_shop"));
  EXPECT_EQ(text("Label_duosong_shop"), "1");
  const float narrowWidth = w("Label_duosong_shop")->getContentSize().width;
  // Text widths depend on the font. These ASSERTs make sure that the two samples really fall on
  // either side of the 54 limit before the badge is judged.
  ASSERT_LT(narrowWidth, 54.f);
  EXPECT_EQ(w("Img_duosong_shop")->getSize().width, 64.f);
  EXPECT_EQ(w("Label_duosong_shop")->getPositionX(), 32 - narrowWidth / 2);
  m_item->initUI(nullptr, -1, 2);
  const float wideWidth = w("Label_duosong_shop")->getContentSize().width;
  ASSERT_GT(wideWidth, 54.f);
  EXPECT_EQ(w("Img_duosong_shop")->getSize().width, wideWidth + 10);
  // Only the width follows the text; the height stays at the 20 of the layout.
  EXPECT_EQ(w("Img_duosong_shop")->getSize().height, 20.f);
}

TEST_F(ShopItemStatesTest, QuantityLimitedGoodsWithNoneLeftAreSoldOutOrShowTheRegularPrice) {
  GoodData soldOut = good(ShopTagEnum_AmountLimit);
  soldOut.m_nLastCountOfLimit = 0;
  soldOut.m_bShowTextfield = true;
  // Differs from the sold-out record in one flag only, which turns "none left" into an ordinary
  // entry at the list price.
  GoodData regular = soldOut;
  regular.m_bShowOriginPriceDuringNonLimit = true;
  GoodData left = soldOut;
  left.m_nLastCountOfLimit = 12;
  left.m_strQuantifier = "pcs";
  stock(E_BEAN_SHOP, {soldOut, regular, left});
  makeItem(E_BEAN_SHOP, 0);
  EXPECT_TRUE(shown("Img_yishouwan_shop"));
  EXPECT_FALSE(shown("Btn_goumai_shop"));
  EXPECT_FALSE(shown("Btn_youhuigoumai_shop"));
  EXPECT_FALSE(shown("Panel_jishuqi_shop"));
  // The record asks for a counter, but being sold out hides it, so the picture takes the offset
  // for cells without one, -81, and not the -76 used with a counter.
  EXPECT_EQ(w("Img_shangpintupian_shop")->getPositionY(), -81.f);

  m_item->initUI(nullptr, -1, 1);
  EXPECT_FALSE(shown("Img_yishouwan_shop"));
  EXPECT_TRUE(shown("Btn_goumai_shop"));
  EXPECT_TRUE(shown("Panel_wenzi2_shop"));
  EXPECT_FALSE(shown("Panel_jiaobiao_shop"));
  EXPECT_EQ(text("Label_jiage2_shop"), "售价:1.5万豆");

  m_item->initUI(nullptr, -1, 2);
  EXPECT_EQ(text("Label_yuanjia3_shop"), "剩余:");
  EXPECT_EQ(text("Label_shengyu3_shop"), "12pcs");
  // The count is its own label and has to start where the caption before it ends, whatever width
  // the font gives that caption.
  EXPECT_EQ(w("Label_shengyu3_shop")->getPositionX(),
            w("Label_yuanjia3_shop")->getPositionX() + w("Label_yuanjia3_shop")->getContentSize().width);
  EXPECT_EQ(text("Label_jiage3_shop"), "售价:1.2万豆");
  EXPECT_TRUE(shown("Img_xianliang_shop"));
}

TEST_F(ShopItemStatesTest, ATimeLimitedSaleCountsDownOnceASecondAndStopsAfterItsPeriod) {
  // The three lengths pick different forms: 90060 seconds is over 86400 and shows whole days only,
  // 3724 shows hours, minutes and seconds, and 2 is short enough to run out within the test.
  stock(E_BEAN_SHOP,
        {good(ShopTagEnum_TimeLimit, 90060), good(ShopTagEnum_TimeLimit, 3724), good(ShopTagEnum_TimeLimit, 2)});
  makeItem(E_BEAN_SHOP, 0);
  EXPECT_EQ(text("Label_shengyu3_shop"), "1天");
  EXPECT_EQ(text("Label_yuanjia3_shop"), "剩余:");
  EXPECT_TRUE(m_item->isOnSale());
  EXPECT_TRUE(shown("Img_xianshi_shop"));

  m_item->initUI(nullptr, -1, 1);
  EXPECT_EQ(text("Label_shengyu3_shop"), "01:02:05");
  EXPECT_TRUE(Ticking(m_item));
  advance(3000);
  const std::string third = text("Label_shengyu3_shop");
  // Three seconds off 01:02:05 gives 01:02:02. Where the clock stands within a second when the
  // ticks fall can leave the label one behind, so 01:02:03 passes too.
  EXPECT_TRUE(third == "01:02:02" || third == "01:02:03") << third;
  advance(1000);
  EXPECT_NE(text("Label_shengyu3_shop"), third) << "refreshed each second";

  // A sale that ends: the ended image, the buy buttons gone and the tick stopped.
  ShopDataManager::getInstancePtr()->m_mapGoodData[E_BEAN_SHOP][2].m_dtEndTime = DateTime::fromSeconds(serverNow() + 2);
  m_item->initUI(nullptr, -1, 2);
  EXPECT_EQ(text("Label_shengyu3_shop"), "00:00:03");
  // Five seconds go past the end by a clear margin, so the tick that notices it has run as well.
  advance(5000);
  EXPECT_TRUE(shown("Img_yijieshu_shop"));
  EXPECT_FALSE(shown("Btn_goumai_shop"));
  EXPECT_FALSE(shown("Btn_youhuigoumai_shop"));
  EXPECT_FALSE(m_item->isOnSale());
  EXPECT_FALSE(Ticking(m_item));
}

TEST_F(ShopItemStatesTest, ASaleNotYetBegunShowsTheNotStartedImage) {
  GoodData later = good(ShopTagEnum_TimeLimit);
  // Before the start the countdown runs to the start, not to the end: 59 seconds, with the started
  // second rounded up, is 60, or 00:01:00.
  later.m_dtStartTime = DateTime::fromSeconds(serverNow() + 59);
  stock(E_BEAN_SHOP, {later});
  makeItem(E_BEAN_SHOP, 0);
  EXPECT_EQ(text("Label_shengyu3_shop"), "00:01:00");
  EXPECT_TRUE(shown("Img_weikaishi_shop"));
  EXPECT_FALSE(shown("Btn_goumai_shop"));
  // The tick has to keep running though nothing can be bought yet, as the label still counts down.
  EXPECT_TRUE(Ticking(m_item));
}

// The count must stay within 2 to 5 at a price of 6 each. At the minimum the label gives the price
// for 2, which is 12; above it the caption changes to a total, so 3 pieces read 18. The buttons
// switch off at the end of the range they would leave.
TEST_F(ShopItemPricesTest, TheCounterKeepsItsRangeAndTheTotalFollowsTheCount) {
  GoodData g = good(ShopTagEnum_NoTag);
  g.m_nMoneytype = 3;
  g.m_fPrice = 6.f;
  g.m_bShowTextfield = true;
  g.m_nMinNum = 2;
  g.m_nMaxNum = 5;
  stock(E_BEAN_SHOP, {g});
  makeItem(E_BEAN_SHOP, 0);
  EXPECT_EQ(field(), "2");
  // With a counter the picture sits 5 higher than without one, where it is at -81.
  EXPECT_EQ(w("Img_shangpintupian_shop")->getPositionY(), -76.f);
  EXPECT_EQ(text("Label_jiage2_shop"), "售价:￥12");
  EXPECT_FALSE(w("Btn_jian_shop")->isBright());
  clickOn(w("Btn_jia_shop"));
  EXPECT_EQ(field(), "3");
  EXPECT_EQ(text("Label_jiage2_shop"), "总价:￥18");
  EXPECT_TRUE(w("Btn_jian_shop")->isBright());
  // Two more clicks go from 3 through 4 to 5, the maximum, where the plus button must stop taking
  // touches.
  clickOn(w("Btn_jia_shop"));
  clickOn(w("Btn_jia_shop"));
  EXPECT_EQ(field(), "5");
  EXPECT_FALSE(w("Btn_jia_shop")->isTouchEnabled());
  EXPECT_FALSE(w("Btn_jia_shop")->isBright());
  clickOn(w("Btn_jian_shop"));
  EXPECT_EQ(field(), "4");
  EXPECT_EQ(m_item->getCount(), 4);

  // Typing past the maximum puts the last accepted count back.
  type("7");
  EXPECT_EQ(field(), "4");
  // A cleared field: count 0, minus off, the minimum's price, until the field lets go.
  backspaces(1);
  EXPECT_EQ(field(), "");
  EXPECT_EQ(m_item->getCount(), 0);
  EXPECT_FALSE(w("Btn_jian_shop")->isTouchEnabled());
  EXPECT_EQ(text("Label_jiage2_shop"), "售价:￥12");
  clickAway();
  // Losing the keyboard turns the empty field back into the minimum, so the count of 0 lasts only
  // while the player is editing.
  EXPECT_EQ(field(), "2");
  EXPECT_EQ(m_item->getCount(), 2);

  // Thirty digits are read without overflow: above the maximum, so refused.
  type("123456789012345678901234567890");
  EXPECT_EQ(field(), "2");
  clickAway();
}

// The currency comes from the record, the background from the shop type, so each case changes
// both. The price 30.5 shows as 30: the fraction is dropped.
TEST_F(ShopItemPricesTest, CellsShowTheirCurrencyAndTheirShopsBackground) {
  struct Case {
    int money;
    float price;
    int shopType;
    const char* text;
    bool orange;
  } cases[] = {
      {1, 15000.f, E_BEAN_SHOP, "售价:1.5万豆", false},
      {2, 9999.f, E_DIAMOND_SHOP, "售价:9999钻", false},
      {3, 30.5f, 12, "售价:￥30", true},
  };
  for (const Case& c : cases) {
    GoodData g = good(ShopTagEnum_Promotion);
    g.m_nMoneytype = c.money;
    g.m_fPrice = c.price;
    stock(c.shopType, {g});
    // The first round has no item yet. Later rounds must let go of the old item and remove its
    // cell before the next is built, or two cells would lie in the group at the same place.
    if (m_item) m_item->release();
    m_group->clear();
    makeItem(c.shopType, 0);
    EXPECT_EQ(text("Label_jiage2_shop"), c.text);
    EXPECT_TRUE(shown("Img_cuxiao_shop"));
    EXPECT_EQ(shown("Img_shangpin_bg_cheng"), c.orange);
    EXPECT_EQ(shown("Img_shangpin_bg_lan"), !c.orange);
  }
}

// With a minimum of 0 and no counter, the hidden field stays empty. Multiplying the price by what
// the field holds would give 0, so the count has to be 1 here. The timed record checks the same on
// the other text panel, which shows the sale price.
TEST_F(ShopItemPricesTest, GoodsWithoutACounterShowOneUnitsPriceWhateverTheHiddenFieldHolds) {
  GoodData g = good(ShopTagEnum_NoTag);
  g.m_nMinNum = 0;
  GoodData timed = good(ShopTagEnum_TimeLimit);
  timed.m_nMinNum = 0;
  stock(E_BEAN_SHOP, {g, timed});
  makeItem(E_BEAN_SHOP, 0);
  EXPECT_EQ(field(), "");
  EXPECT_EQ(text("Label_jiage2_shop"), "售价:1.5万豆");
  EXPECT_EQ(m_item->getCount(), 1);
  m_item->initUI(nullptr, -1, 1);
  EXPECT_EQ(text("Label_jiage3_shop"), "售价:1.2万豆");
}

TEST_F(ShopItemPricesTest, RoundTicketShopsHideTheBuyPanelAndAnIndexOutsideTheListFillsNothing) {
  stock(E_ROUND_SHOP, {good(ShopTagEnum_NoTag)});
  makeItem(E_ROUND_SHOP, 0);
  EXPECT_FALSE(shown("Panel_goumai_shop"));
  m_item->release();
  m_group->clear();
  // The list has one entry, so index 3 finds no record. The item still exists and counts as valid,
  // with a null record, a buy count of 1 and empty texts; isValid therefore does not mean that
  // getGoodData gives something.
  auto* missing = makeItem(E_ROUND_SHOP, 3);
  EXPECT_EQ(missing->getGoodData(), nullptr);
  EXPECT_EQ(missing->getBuyCount(), 1);
  EXPECT_EQ(text("Label_jiage2_shop"), "");
  EXPECT_TRUE(missing->isValid());
}

TEST_F(ShopItemBuyingTest, OneClickRaisesOnePurchaseRequestAndTheBeanShopReportsIt) {
  // Has to run before the click, as the reports are collected by a unit that this creates.
  startLogic();
  store()->getInGameUserData()->m_nSceneID = 77;
  GoodData g = good(ShopTagEnum_NoTag);
  g.m_bShowTextfield = true;
  g.m_nMinNum = 3;
  GoodData plain = good(ShopTagEnum_NoTag);
  plain.m_nGoodSeq = 502;
  stock(E_BEAN_SHOP, {g, plain});
  stock(E_PROPERTY_SHOP, {plain});
  makeItem(E_BEAN_SHOP, 0);
  clickOn(w("Btn_goumai_shop"));
  // The request carries the record's sequence number 501, then the shop, then the count, which is
  // the counter's starting minimum of 3.
  EXPECT_EQ(m_events.heard, (std::vector<std::string>{"100207:501,2,3"}));
  // The report starts with the price of one piece, 15000, not 45000 for the three bought, and ends
  // with the scene id set above.
  EXPECT_EQ(scenetest::StatisticValuesUnit::reports, (std::vector<std::string>{"29310,29311: 15000 0 0 0 77"}));

  // Without a counter the count is 1; other shops report nothing.
  m_events.heard.clear();
  scenetest::StatisticValuesUnit::reports.clear();
  m_item->release();
  m_group->clear();
  makeItem(E_PROPERTY_SHOP, 0);
  clickOn(w("Btn_goumai_shop"));
  EXPECT_EQ(m_events.heard, (std::vector<std::string>{"100207:502,8,1"}));
  EXPECT_TRUE(scenetest::StatisticValuesUnit::reports.empty());
}

TEST_F(ShopItemBuyingTest, TheSaleBuyButtonTakesTheClickAsItsClickListener) {
  GoodData g = good(ShopTagEnum_DisCount);
  // This flag swaps the two buy buttons: the sale button shows and the regular one hides. The
  // purchase request is the same as from the regular button, with a count of 1.
  g.m_bShowOnSaleButton = true;
  stock(E_PROPERTY_SHOP, {g});
  makeItem(E_PROPERTY_SHOP, 0);
  ASSERT_TRUE(shown("Btn_youhuigoumai_shop"));
  EXPECT_FALSE(shown("Btn_goumai_shop"));
  EXPECT_TRUE(Ticking(m_item));
  clickOn(w("Btn_youhuigoumai_shop"));
  EXPECT_EQ(m_events.heard, (std::vector<std::string>{"100207:501,8,1"}));
}

// A press alone, a small move that stays on the 60 by 30 button and a release far off it must each
// pass without a request; only a full click buys.
TEST_F(ShopItemBuyingTest, PressesMovesAndReleasesOffTheButtonRaiseNothing) {
  stock(E_PROPERTY_SHOP, {good(ShopTagEnum_NoTag)});
  makeItem(E_PROPERTY_SHOP, 0);
  const cocos2d::CCPoint at = centreOf(w("Btn_goumai_shop"));
  press(at.x, at.y);
  moveTo(at.x + 2, at.y);
  moveTo(at.x + 300, at.y + 300);
  release(at.x + 300, at.y + 300);  // cancelled: released off the button
  step(20);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(m_events.heard.empty()) << m_events.heard.front();
}

TEST_F(ShopItemBuyingTest, TheDiamondCellTellsTheDiamondShopOnly) {
  GoodData g = good(ShopTagEnum_NoTag);
  g.m_bShowTextfield = true;
  stock(E_DIAMOND_SHOP, {good(ShopTagEnum_NoTag), g});
  // Built as the derived class, since the different event comes from its handling of the click.
  // The list of heard events must hold this one entry, so the ordinary purchase request was not
  // raised as well.
  makeItem<LMShopItemDiamond>(E_DIAMOND_SHOP, 1);
  clickOn(w("Btn_goumai_shop"));
  EXPECT_EQ(m_events.heard, (std::vector<std::string>{"100473:3,1,0"}));
}

// The order matters: the request goes out first, then the close event, during which the item is
// destroyed while its own click is still being handled. After raising the close event the item
// must not touch its members or widgets.
TEST_F(ShopItemBuyingTest, TheQuickBuyCellRequestsThenClosesTheBoxWhichDeletesIt) {
  stock(LMShopItem::kQuickBuyShop, {good(ShopTagEnum_NoTag)});
  makeItem<LMShopItemRoundQuickBuy>(LMShopItem::kQuickBuyShop, 0);
  // The box deletes its cells and removes its widget while it handles the close request.
  m_events.onHide = [this] {
    m_item->release();
    // Cleared so that teardown does not release the deleted item a second time.
    m_item = nullptr;
    m_group->clear();
  };
  clickOn(w("Btn_goumai_shop"));
  EXPECT_EQ(m_events.heard, (std::vector<std::string>{"100207:501,13,1", "100222"}));
  EXPECT_EQ(m_item, nullptr);
}

// The buttons outlive the item here, so a listener left on them would call into a destroyed
// object. The item has to unhook itself when it goes.
TEST_F(ShopItemBuyingTest, AClickAfterTheItemIsGoneReachesNothing) {
  stock(E_PROPERTY_SHOP, {good(ShopTagEnum_NoTag)});
  makeItem(E_PROPERTY_SHOP, 0);
  m_cell->retain();  // the panel keeps the cell after the item went
  m_item->release();
  m_item = nullptr;
  clickOn(w("Btn_goumai_shop"));
  clickOn(w("Btn_jia_shop"));
  EXPECT_TRUE(m_events.heard.empty());
  // Balances the retain above; without it the cell would stay in memory.
  m_cell->release();
}

// The pointer on the goods picture: the item's tips in the running scene, as a list of the goods
// that come with it when the presentation list reads.
class ShopItemTipsTest : public ShopItemFixture {
protected:
  // Writes small versions of both tips layouts and adds the items they describe before a test
  // first asks for the tips box. Item 3001 is the goods id that good() sets; 3002 has a name but
  // no description.
  void SetUp() override {
    ShopItemFixture::SetUp();
    lmtest::LayoutBuilder plain(800, 600);
    auto& box = plain.root("Layout", "Panel_Dtip").size(200, 132);
    auto& bg = box.child("ImageView", "Img_xiangxi_Dtip").size(200, 132);
    bg.child("Label", "Label_Title_Dtip");
    bg.child("Label", "Label_Detail_Dtip");
    box.child("ImageView", "Img_fenggexian_Dtip").size(178, 2);
    m_dir.write(DetailTipsSprite::kLayout, plain.json());
    lmtest::LayoutBuilder list(800, 600);
    auto& root = list.root("Layout", "Panel_Dtip2").size(280, 203);
    root.child("Label", "Label_Title_Dtip");
    root.child("Label", "Label_Detail_Dtip");
    for (int i = 1; i <= 4; ++i) {
      auto& line = root.child("Layout", "Panel_wupin0" + std::to_string(i)).size(60, 60);
      line.child("Label", "Label_item_name");
      line.child("ImageView", "Img_item");
      line.child("Label", "Label_item_num");
    }
    m_dir.write(DetailTipsSprite::kListLayout, list.json());
    addItem(3001, "Bean bag", "A bag of beans.");
    addItem(3002, "Horn", "");
    addItem(40001, "Card", "");
  }
  // The tips box and the item configuration are shared by the whole program, so they are emptied
  // here, or the next test would meet this one's items.
  void TearDown() override {
    DetailTipsSprite::purgeInstance();
    LMItemInfoConfig::getInstance()->clear();
    ShopItemFixture::TearDown();
  }
  void addItem(uint32_t id, const std::string& name, const std::string& describe) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    item->m_sName = name;
    item->m_sIconName = "icon/" + std::to_string(id) + ".png";
    item->m_sDescribe = describe;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  DetailTipsSprite* tips() { return DetailTipsSprite::getInstance(); }
  // Looks below the given box only: both boxes use the same title and detail names, and the four
  // lines of the list repeat theirs.
  std::string tipText(cocos2d::ui::Widget* box, const std::string& name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(box->getOffspringByName(name.c_str()));
    return label ? label->getStringValue() : "<none>";
  }
  // The extra step gives the engine a frame after the move, before a test looks at the tips.
  void hoverPicture() {
    const cocos2d::CCPoint at = centreOf(w("Img_shangpintupian_shop"));
    moveTo(at.x, at.y);
    step();
  }
};

TEST_F(ShopItemTipsTest, ThePlainTipsShowWhileThePointerIsOnThePicture) {
  struct Case {
    const char* given;
    int32_t seq;
  } cases[] = {{"0", 501}, {"5,6", 501}, {"40001;2", 0}, {"", 501}};
  for (const Case& c : cases) {
    GoodData g = good(ShopTagEnum_NoTag);
    g.m_strPresentationGoods = c.given;
    g.m_nGoodSeq = c.seq;
    stock(E_BEAN_SHOP, {g});
    if (m_item) m_item->release();
    m_group->clear();
    makeItem(E_BEAN_SHOP, 0);
    // Puts the pointer off the picture first, so that the next move enters it.
    moveTo(700, 550);
    hoverPicture();
    ASSERT_EQ(tips()->getShownScene(), m_scene) << c.given;
    EXPECT_EQ(tips()->getPlainBox()->getParent(), m_scene) << c.given;
    // A null parent means that the list box exists but hangs in no scene.
    EXPECT_EQ(tips()->getListBox()->getParent(), nullptr) << c.given;
    EXPECT_EQ(tips()->getTitle(), "Bean bag");
    EXPECT_EQ(tips()->getDetail(), "A bag of beans.");
    moveTo(700, 550);
    step();
    EXPECT_EQ(tips()->getShownScene(), nullptr) << "gone when the pointer leaves";
    EXPECT_EQ(tips()->getPlainBox()->getParent(), nullptr);
  }
}

TEST_F(ShopItemTipsTest, GoodsThatComeWithOthersListThemWithTheirCounts) {
  GoodData g = good(ShopTagEnum_NoTag);
  // Entries are split at commas and each is an id and a count joined by a semicolon. "bad" has no
  // such pair and takes up no line, so 3002, 40001 and 99999 fill lines one to three and the
  // fourth stays hidden.
  g.m_strPresentationGoods = "3002;5,bad,40001;12,99999;3";
  stock(E_BEAN_SHOP, {g});
  makeItem(E_BEAN_SHOP, 0);
  hoverPicture();
  ASSERT_EQ(tips()->getShownScene(), m_scene);
  cocos2d::ui::Widget* list = tips()->getListBox();
  EXPECT_EQ(list->getParent(), m_scene);
  EXPECT_EQ(tipText(list, "Label_Title_Dtip"), "Bean bag");
  EXPECT_EQ(tipText(list, "Label_Detail_Dtip"), "A bag of beans.");
  cocos2d::ui::Widget* first = list->getOffspringByName("Panel_wupin01");
  cocos2d::ui::Widget* third = list->getOffspringByName("Panel_wupin03");
  EXPECT_EQ(tipText(first, "Label_item_name"), "Horn");
  EXPECT_EQ(tipText(first, "Label_item_num"), "x5");
  EXPECT_EQ(tipText(third, "Label_item_num"), "x3") << "an unknown item keeps its count";
  EXPECT_TRUE(third->isVisible());
  EXPECT_FALSE(list->getOffspringByName("Panel_wupin04")->isVisible());
}

// Two ways to have nothing to say: 3002 is configured with an empty description, and 777 is not
// configured at all. Neither may open a box, not even one with a title.
TEST_F(ShopItemTipsTest, AnItemWithoutDescriptionOrConfigurationShowsNothing) {
  GoodData horn = good(ShopTagEnum_NoTag);
  horn.m_nGoodID = 3002;
  GoodData unknown = good(ShopTagEnum_NoTag);
  unknown.m_nGoodID = 777;
  stock(E_BEAN_SHOP, {horn, unknown});
  for (int index : {0, 1}) {
    if (m_item) m_item->release();
    m_group->clear();
    makeItem(E_BEAN_SHOP, index);
    hoverPicture();
    EXPECT_EQ(tips()->getShownScene(), nullptr) << index;
  }
  // The item gone, the pointer on the picture the panel kept reaches nothing.
  m_cell->retain();
  m_item->release();
  m_item = nullptr;
  moveTo(700, 550);
  hoverPicture();
  EXPECT_EQ(tips()->getShownScene(), nullptr);
  m_cell->release();
}

}  // namespace
