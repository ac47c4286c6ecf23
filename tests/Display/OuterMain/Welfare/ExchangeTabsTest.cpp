// The welfare exchange's cover and series tab as a player uses them: the cover's strip of
// series cards inside their windows with its pages, a card clicked to open its series, the grid
// of goods on sale with prices, discounts, badges and the stock the server reports, the tabs
// and the back button clicked, and the limits asked for again every 15 seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/OuterMain/Welfare/ExchangeScreen.h"
#include "Display/OuterMain/Welfare/ListViewNavigationCtrl.h"
#include "engine/ui/ListView.h"
#include "framework/StringUtil.h"

namespace exchangescreen {
namespace {

using Lines = std::vector<std::string>;

class ExchangeTabsTest : public ExchangeScreenFixture {
protected:
  // Adds the detail event to the recorded ones, so that a click on a cell can be checked as a line
  // with the event's id, its numbers and its flag.
  void SetUp() override {
    ExchangeScreenFixture::SetUp();
    locals.record({LM_EV_UTE_SHOW_EXCHANGE_DETAIL});
  }
  cocos2d::ui::ListView* strip() { return dynamic_cast<cocos2d::ui::ListView*>(in(cover(), "ListView_Container")); }
  // A missing strip gives an empty list just like a strip without cards, so tests for an empty
  // strip also look at the page count.
  std::vector<std::string> cardTitles() {
    std::vector<std::string> titles;
    cocos2d::ui::ListView* list = strip();
    if (!list || !list->getItems()) return titles;
    for (unsigned i = 0; i < list->getItems()->count(); ++i)
      titles.push_back(textOf(in(list->getItem(static_cast<int>(i)), "CItem_Title")));
    return titles;
  }
  // An index past the last tab gives null, which the tests use to check that there are no further
  // tabs.
  cocos2d::ui::Widget* tabOf(int index) {
    auto* tabs = dynamic_cast<cocos2d::ui::ListView*>(in(seriesTab(), "ListView_tab_list"));
    return tabs ? tabs->getItem(index) : nullptr;
  }
  // Opens the centre, clicks the card of the series and lets the timelines run.
  void openSeries(int card) {
    // The argument is the card's position on the strip, not the series id. The assertions only
    // leave this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    openCentre();
    ASSERT_NE(strip(), nullptr);
    ASSERT_NE(strip()->getItem(card), nullptr);
    // The cover has to be scrolled into view before one of its cards is tapped.
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(cover()));
    tap(strip()->getItem(card));
  }
};

TEST_F(ExchangeTabsTest, TheCoverShowsTheSeriesInsideTheirWindowsBothEndsIncluded) {
  // The windows sit on both edges of now: beginning at now and ending at now still count, while
  // beginning one second later or ending one second earlier does not.
  addSeries(1, "starts now", 0, 100);
  addSeries(2, "ends now", -100, 0);
  addSeries(3, "not yet", 1, 100);
  addSeries(4, "over", -100, -1);
  openCentre();
  ASSERT_NE(cover(), nullptr);
  EXPECT_TRUE(visible(cover()));
  EXPECT_EQ(cardTitles(), (Lines{"starts now", "ends now"}));
  auto* coverSection = section<NDisplay::CRecipientWelfareExchangeCover>();
  ASSERT_NE(coverSection, nullptr);
  ASSERT_NE(coverSection->getNavigator(), nullptr);
  // Two cards fit on one page, so only the visible series are counted and not all four in the
  // store.
  EXPECT_EQ(coverSection->getNavigator()->getPageCount(), 1);
}

TEST_F(ExchangeTabsTest, SevenCardsMakeTwoPagesAndNoneMakeNoPage) {
  for (int i = 1; i <= 7; ++i) addSeries(i, "series " + std::to_string(i));
  openCentre();
  auto* coverSection = section<NDisplay::CRecipientWelfareExchangeCover>();
  ASSERT_NE(coverSection, nullptr);
  EXPECT_EQ(cardTitles().size(), 7u);
  EXPECT_EQ(coverSection->getNavigator()->getPageCount(), 2);
  EXPECT_TRUE(visible(in(cover(), "CBtn_PageDown")));
  // The page button moves the strip to the second page.
  ASSERT_NO_FATAL_FAILURE(scrollIntoView(cover()));
  tap(in(cover(), "CBtn_PageDown"));
  // Pages count from zero, so 1 is the second page.
  EXPECT_EQ(coverSection->getNavigator()->currentPage(), 1);

  // Closed and opened again with every window over: an empty strip, no pages.
  clickOn(pageWidget("CBtn_Close"));
  // Gives the closing time to finish before the store is changed and the centre opened again.
  runFor(0.2f);
  exchanges()->m_vecWelfareExchangeCategory.clear();
  // The store holds a series whose window ended 50 seconds ago, so the empty strip comes from the
  // window check and not from an empty store.
  addSeries(9, "over", -100, -50);
  openCentre();
  // The section is looked up again, because a pointer from before the closing need not belong to
  // the centre now open.
  coverSection = section<NDisplay::CRecipientWelfareExchangeCover>();
  EXPECT_TRUE(cardTitles().empty());
  EXPECT_EQ(coverSection->getNavigator()->getPageCount(), 0);
}

TEST_F(ExchangeTabsTest, ACardClickOpensItsSeriesBeforeTheModulePagesHide) {
  addSeries(5, "福卡");
  addSeries(6, "欢乐豆");
  addGoods({11, 6});
  openCentre();
  ASSERT_NO_FATAL_FAILURE(scrollIntoView(cover()));
  // Drops what opening the centre recorded, so that the first lines below belong to the card's
  // click.
  locals.take();
  log.clear();
  ASSERT_NO_FATAL_FAILURE(tap(strip()->getItem(1)));
  const Lines heard = locals.take();
  ASSERT_GE(heard.size(), 2u);
  // The series event, carrying id 6, must come before the one that hides the module pages. The
  // same 100507 event with its flag set, b1, is what the back button sends.
  EXPECT_EQ(heard[0], "100590 n6,0,0 u0 b0");
  EXPECT_EQ(heard[1], "100507 n0,0,0 u0 b0");
  ASSERT_NE(seriesTab(), nullptr);
  EXPECT_TRUE(visible(seriesTab()));
  EXPECT_EQ(sentCount(NLogic::CBehaviorExchange::kConfigMsgId), 1) << "the limits asked for on show";
  // The tabs of both series, the clicked one highlighted and reported.
  ASSERT_NE(tabOf(1), nullptr);
  EXPECT_EQ(tabOf(2), nullptr);
  EXPECT_EQ(textOf(in(tabOf(0), "Label_tab_name_normal")), "福卡");
  // A bright button is one that can still be chosen; the selected tab loses its brightness and
  // swaps its normal label for the clicked one.
  EXPECT_TRUE(in(tabOf(0), "Button_tab")->isBright());
  EXPECT_FALSE(in(tabOf(1), "Button_tab")->isBright());
  EXPECT_TRUE(in(tabOf(1), "Label_tab_name_clicked")->isVisible());
  EXPECT_FALSE(in(tabOf(1), "Label_tab_name_normal")->isVisible());
  EXPECT_EQ(section<NDisplay::CRecipientWelfareExchangeSeries>()->getSelectedSeries(), 6);
  EXPECT_EQ(only({"statistic 26000 26025"}).size(), 1u);
  EXPECT_EQ(cellCount(), 1);
  EXPECT_EQ(textOf(in(cell(0), "Label_item_title")), "商品11");
}

TEST_F(ExchangeTabsTest, TheGridListsTheSeriesGoodsOnSaleWithPricesDiscountsAndBadges) {
  addSeries(1, "one");
  Goods plain{1, 1};
  plain.price = 30;
  plain.badge = 2;
  Goods discounted{2, 1};
  discounted.price = 50;
  // The discount began ten seconds ago and ends exactly now, so the last second of a discount
  // still has to count.
  discounted.discountBegin = -10;
  discounted.discountEnd = 0;
  discounted.discountPrice = 35;
  Goods endsNow{3, 1};
  endsNow.end = 0;
  Goods later{4, 1};
  // The sale begins one second from now, so this goods must stay out of the grid.
  later.begin = 1;
  Goods newbie{5, 1};
  newbie.newbieOnly = true;
  Goods other{6, 2};
  for (const Goods& g : {plain, discounted, endsNow, later, newbie, other}) addGoods(g);
  ASSERT_NO_FATAL_FAILURE(openSeries(0));
  // Of the six goods three remain: goods 4 has not started, goods 5 is for newcomers and goods 6
  // belongs to series 2. The cells keep the store's order, 1, 2, 3.
  ASSERT_EQ(cellCount(), 3) << "on sale now, of this series, not for newcomers only";
  EXPECT_EQ(textOf(in(cell(0), "Label_item_title")), "商品1");
  EXPECT_EQ(textOf(in(cell(2), "Label_item_title")), "商品3") << "a sale ending now is still listed";
  // Without limits: no count, the exchange button.
  EXPECT_FALSE(in(cell(0), "Label_item_num_left")->isVisible());
  EXPECT_TRUE(in(cell(0), "Button_exchange")->isVisible());
  EXPECT_FALSE(in(cell(0), "Button_cannot_exchange")->isVisible());
  // Prices.
  EXPECT_TRUE(in(cell(0), "Panel_price_no_discount")->isVisible());
  EXPECT_FALSE(in(cell(0), "Panel_price_discount")->isVisible());
  EXPECT_EQ(textOf(in(cell(0), "Label_price_no_discount")), "30");
  EXPECT_FALSE(in(cell(1), "Panel_price_no_discount")->isVisible());
  EXPECT_TRUE(in(cell(1), "Panel_price_origin")->isVisible());
  EXPECT_EQ(textOf(in(cell(1), "Label_price_origin_price_num")), "50");
  EXPECT_EQ(textOf(in(cell(1), "Label_price_discount")), "35");
  // The icon is looked for inside the discount panel, so that one of the same name elsewhere in
  // the cell is not taken for it.
  auto* priceIcon = dynamic_cast<cocos2d::ui::ImageView*>(in(in(cell(1), "Panel_price_discount"), "Img_price_icon"));
  ASSERT_NE(priceIcon, nullptr);
  // The file name is built from the currency's item id, here the default source of Goods.
  EXPECT_EQ(priceIcon->getTextureFile(), "image/Icon/ItemExchange/src_33000000.png");
  // Badges.
  auto* badge = dynamic_cast<cocos2d::ui::ImageView*>(in(cell(0), "Img_icon_jiaobiao"));
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->getTextureFile(), "image/Icon/ItemExchange/Frame_flxt_jb_2.png");
  // Goods 2 keeps the default badge of 0, which stands for no badge; a value of 2 picks the
  // picture ending in 2.
  EXPECT_FALSE(in(cell(1), "Img_icon_jiaobiao")->isVisible());

  // Inside the newcomer period the newcomers' goods join.
  outer()->m_un64NewBieStartTime = static_cast<uint64_t>(now - 10);
  auto* tab = in(seriesTab(), "ListView_tab_list");
  ASSERT_NE(tab, nullptr);
  LMFramework::LMEventParamBase limits;
  // A true flag makes the tab build its grid again without a real reply, so goods 5 joins the
  // three already there and makes four.
  limits.bParam1 = true;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_LIMIT_EXCHANGE_CONFIG_RSP, &limits);
  step();
  EXPECT_EQ(cellCount(), 4);
}

TEST_F(ExchangeTabsTest, TheServersStockShowsInTheCellsAndAFalseReplyRedrawsNothing) {
  addSeries(1, "one");
  addGoods({1, 1});
  addGoods({2, 1});
  ASSERT_NO_FATAL_FAILURE(openSeries(0));
  // The entry reads goods 2, stock 0, own remainder 3 of 5, lifetime period. The empty stock alone
  // is enough to take the exchange button away.
  replyLimits({{2, 0, 3, 5, 0}});
  EXPECT_FALSE(in(cell(0), "Label_item_num_left")->isVisible());
  ASSERT_TRUE(in(cell(1), "Label_item_num_left")->isVisible());
  // The expected text is GBK bytes around the number, turned into UTF-8. The literal is split
  // because a hex escape takes every hex digit that follows: without the split, the 0 would become
  // part of \xa3.
  EXPECT_EQ(textOf(in(cell(1), "Label_item_num_left")), StringUtil::gbkToUtf8("\xca\xa3"
                                                                              "0\xbc\xfe"));
  EXPECT_FALSE(in(cell(1), "Button_exchange")->isVisible());
  EXPECT_TRUE(in(cell(1), "Button_cannot_exchange")->isVisible());
  // A reply without stock entries leaves the grid as it was, though the store has changed.
  ExchangeDynamicLimit more;
  more.dwExchangeID = 2;
  more.iLeftNum = 9;
  // The store now says 9 while the cell still shows 0, so any redraw caused by the empty reply
  // would be visible as a changed number.
  exchanges()->setExchangeLimit(more);
  replyLimits({});
  EXPECT_EQ(textOf(in(cell(1), "Label_item_num_left")), StringUtil::gbkToUtf8("\xca\xa3"
                                                                              "0\xbc\xfe"));
  // A reply with an entry both updates the store and redraws the cell, so the label shows 12, not
  // the 9 set by hand, and the exchange button returns.
  replyLimits({{2, 12, 3, 5, 0}});
  EXPECT_EQ(textOf(in(cell(1), "Label_item_num_left")), StringUtil::gbkToUtf8("\xca\xa3"
                                                                              "12\xbc\xfe"));
  EXPECT_TRUE(in(cell(1), "Button_exchange")->isVisible());
  EXPECT_FALSE(in(cell(1), "Button_cannot_exchange")->isVisible());
}

TEST_F(ExchangeTabsTest, TabsSwitchTheGridAndAnEmptySeriesShowsThePlaceHolder) {
  addSeries(1, "one");
  addSeries(2, "two");
  addSeries(3, "empty");
  addGoods({1, 1});
  addGoods({2, 2});
  addGoods({3, 2});
  ASSERT_NO_FATAL_FAILURE(openSeries(0));
  EXPECT_EQ(cellCount(), 1);
  // Opening the series has already reported one tab, so the log is cleared to count only the two
  // taps that follow.
  log.clear();
  tap(in(tabOf(1), "Button_tab"));
  EXPECT_EQ(section<NDisplay::CRecipientWelfareExchangeSeries>()->getSelectedSeries(), 2);
  ASSERT_EQ(cellCount(), 2);
  EXPECT_EQ(textOf(in(cell(1), "Label_item_title")), "商品3");
  tap(in(tabOf(2), "Button_tab"));
  // The placeholder is itself a grid item, so a count of 1 does not tell it from a single goods;
  // the next check looks for its label.
  ASSERT_EQ(cellCount(), 1);
  EXPECT_NE(in(cell(0), "Lab_PlaceHolder"), nullptr) << "the empty series' placeholder";
  EXPECT_EQ(only({"statistic 26000 26025"}).size(), 2u);
  // The selected tab cannot be clicked again.
  EXPECT_FALSE(in(tabOf(2), "Button_tab")->isTouchEnabled());
  // One goods after the placeholder gets a goods cell, though the counts match.
  tap(in(tabOf(0), "Button_tab"));
  ASSERT_EQ(cellCount(), 1);
  EXPECT_EQ(textOf(in(cell(0), "Label_item_title")), "商品1");
}

TEST_F(ExchangeTabsTest, ACellOrItsButtonOpensTheDetailAndTheBackButtonReturnsToTheCover) {
  addSeries(1, "one");
  addGoods({41, 1});
  ASSERT_NO_FATAL_FAILURE(openSeries(0));
  locals.take();
  tap(in(cell(0), "Button_exchange"));
  // The first number is the goods id, 41, which the detail uses to find what it shows.
  EXPECT_EQ(locals.take(), Lines{"100591 n41,0,0 u0 b0"});
  ASSERT_NE(popup(), nullptr);
  // The popup is closed before the cell is tapped again, so the second opening has to come from
  // the title.
  clickOn(inPopup("CBtn_Close"));
  EXPECT_EQ(popup(), nullptr);
  tap(in(cell(0), "Label_item_title"));
  EXPECT_EQ(locals.take(), Lines{"100591 n41,0,0 u0 b0"}) << "the wrap under the cell";
  clickOn(inPopup("CBtn_Close"));

  tap(in(seriesTab(), "Button_back"));
  const Lines heard = locals.take();
  ASSERT_FALSE(heard.empty());
  // The flag is set this time, which brings the module pages back; it must be the first event of
  // the click.
  EXPECT_EQ(heard[0], "100507 n0,0,0 u0 b1");
  // The tab is not removed at the click but after its closing timeline, so the check for null
  // needs this time to pass.
  runFor(1.0f);
  EXPECT_EQ(seriesTab(), nullptr) << "released when its timeline ends";
  EXPECT_TRUE(visible(cover()));
}

TEST_F(ExchangeTabsTest, TheLimitsAreAskedForEveryFifteenSecondsWhileTheTabShows) {
  addSeries(1, "one");
  addGoods({1, 1});
  ASSERT_NO_FATAL_FAILURE(openSeries(0));
  // The first request comes from showing the tab, and the 15 seconds count from there.
  EXPECT_EQ(sentCount(NLogic::CBehaviorExchange::kConfigMsgId), 1);
  // Stopping half a second before the interval ends and then half a second after it shows that the
  // second request comes at about 15 seconds and not merely at some time.
  runFor(14.5f);
  EXPECT_EQ(sentCount(NLogic::CBehaviorExchange::kConfigMsgId), 1);
  runFor(1.0f);
  EXPECT_EQ(sentCount(NLogic::CBehaviorExchange::kConfigMsgId), 2);
  tap(in(seriesTab(), "Button_back"));
  runFor(1.0f);
  ASSERT_EQ(seriesTab(), nullptr);
  // Thirty seconds are two full intervals, so a timer that outlived the tab would add at least one
  // more request.
  runFor(30.0f);
  EXPECT_EQ(sentCount(NLogic::CBehaviorExchange::kConfigMsgId), 2) << "no more once the tab is gone";
}

}  // namespace
}  // namespace exchangescreen
