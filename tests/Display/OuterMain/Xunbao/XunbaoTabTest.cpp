// The shop's treasure tab in the lobby: prices and discounts, the free opening's count-down and
// red dot, the diamond check with its shortage dialog, the purchase's time-out, replies taken
// only while the tab is shown, the opening animation with its reveals, skipping and sharing, and
// the catalogue.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Source/GUI/CustomGridView.h"
#include "XunbaoScreen.h"
#include "engine/core/base/CCArray.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"

namespace xunbaotest {
namespace {

// Drives the shop's treasure tab from both ends: status pages and purchase replies are raised as
// events, and clicks go to the real widgets. A test opens the tab with openTab(), answers it with
// a status page that sets prices and the free wait, then presses a button or raises a reply and
// reads labels, the red dot, the loading indicator or the tips dialog. Nothing here answers a
// purchase by itself, so a click on a buy button stays pending until the test replies, leaves the
// tab or lets the time-out pass. Recorded events pile up in `locals` and requests in `log`, so
// both are emptied just before the step under test.
class XunbaoTabTest : public XunbaoScreenFixture {};

TEST_F(XunbaoTabTest, TheTabShowsPricesDiscountsAndTheCountDown) {
  lmtest::ScopedClock clock;
  // Discount windows are given in whole seconds, so the clock's milliseconds are divided by 1000;
  // the begin times below are offsets from this one value.
  const int now = static_cast<int>(lmtest::SettableClock::kDefaultWallMs / 1000);
  openTab();
  ASSERT_NE(tab(), nullptr) << "the treasure panel was built in the shop's container";
  EXPECT_EQ(tab()->getWidgetParent()->getName(), std::string(CRecipientXunBao::kContainer));
  // 3661 seconds is 01:01:01, so that hours, minutes and seconds are all non-zero and a mix-up of
  // the fields would show in the label.
  TXunBaoStatusInfo page = Page(3661);
  // Discounts count in ten-thousandths of the price: 100 * 8000 / 10000 gives the 80 on the
  // button, and the badge shows the same rate in tenths, 8.
  page.nNormalGiftBuyDiscount = 8000;  // running, no end
  page.iNormalGiftDiscountBeginTime = now - 10;
  page.nHighGiftBuyDiscount = 8000;  // begins this very second: not yet
  page.iHighGiftDiscountBeginTime = now;
  page.nTopGiftBuyDiscount = 9000;  // not begun yet
  page.iTopGiftDiscountBeginTime = now + 100;
  answerStatus(page);

  EXPECT_EQ(text(find(box(1), "Btn_buy_shop", "Label_price")), "80");
  EXPECT_TRUE(seen(find(box(1), "Img_zhekou_shop")));
  EXPECT_EQ(text(find(box(1), "Img_zhekou_shop", "Label_zhekou")), "8");
  EXPECT_EQ(text(find(box(1), "Label_OriginPrice")), "100");
  EXPECT_EQ(text(find(box(2), "Label_price")), "300");
  // Without a running discount both the badge and the panel with the original price must go, or
  // the player would see a struck offer beside the full price.
  EXPECT_FALSE(find(box(2), "Img_zhekou_shop")->isVisible());
  EXPECT_FALSE(find(box(2), "Panel_originPrice_shop")->isVisible());
  EXPECT_EQ(text(find(box(3), "Label_price")), "980");
  EXPECT_FALSE(find(box(3), "Img_zhekou_shop")->isVisible());
  EXPECT_EQ(text(find(box(1), "Label_tips1")), "普通宝箱的说明");
  EXPECT_EQ(text(find(box(3), "Label_tips1")), "顶级宝箱的说明");
  EXPECT_EQ(text(find(tab(), "Label_gonggao_shop")), "祝你好运");

  // One second is taken off at once, and one each second after.
  EXPECT_EQ(text(find(box(1), "Label_Timetips")), "01:01:00");
  EXPECT_TRUE(seen(find(box(1), "Btn_buy_shop")));
  EXPECT_FALSE(find(box(1), "Btn_free")->isVisible());
  EXPECT_TRUE(seen(find(tab(), "Label_Timetips_1")));
  // Ten steps of 0.1 s make one whole second, enough for exactly one more tick of the count-down.
  advance(1.0f);
  EXPECT_EQ(text(find(box(1), "Label_Timetips")), "01:00:59");
}

TEST_F(XunbaoTabTest, TheDiscountHoldsOnlyStrictlyInsideItsWindow) {
  lmtest::ScopedClock clock;
  const int now = static_cast<int>(lmtest::SettableClock::kDefaultWallMs / 1000);
  struct Case {
    int value, discount, begin, end, price;
  };
  // Both bounds are exclusive and an end of 0 means unlimited. The truncated row is 999 * 3333 =
  // 3329667, which divided by 10000 leaves 332. In the last row 300000 * 9000 = 2700000000 passes
  // the 2147483647 a signed int can hold, so the multiplication needs a wider type even though the
  // result, 270000, fits.
  const std::vector<Case> cases = {
      {1000, 8000, now - 1, now + 1, 800},   // inside
      {1000, 8000, now, now + 100, 1000},    // now equal to the begin
      {1000, 8000, now - 100, now, 1000},    // now equal to the end
      {1000, 8000, now - 100, 0, 800},       // no end
      {1000, 10000, now - 100, 0, 1000},     // no discount
      {1000, 12000, now - 100, 0, 1000},     // above the full price: never applied
      {1000, -5000, now - 100, 0, 1000},     // negative: never applied
      {999, 3333, now - 100, 0, 332},        // truncated
      {300000, 9000, now - 100, 0, 270000},  // a product beyond 32 bits
  };
  for (const Case& c : cases) {
    // The message gives the begin relative to now but the end as it stands, since an end of 0 has
    // its own meaning.
    EXPECT_EQ(CRecipientXunBao::calcDiscountPrice(c.value, c.discount, c.begin, c.end), c.price)
        << c.value << " " << c.discount << " " << c.begin - now << " " << c.end;
  }
}

TEST_F(XunbaoTabTest, TheFreeOpeningLightsTheRedDotAndItsPurchaseTimesOutWithoutLogic) {
  openTab();
  // Drops what opening the tab recorded, so that the exact list compared below holds just the
  // events that follow the status page.
  locals.take();
  answerStatus(Page(0));
  EXPECT_TRUE(redDot()) << "a wait of 0 ends at the first tick";
  // The panel's refresh and the new wait each take their tick.
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100186", "100186"}));
  EXPECT_TRUE(seen(find(box(1), "Btn_free")));
  EXPECT_FALSE(find(box(1), "Btn_buy_shop")->isVisible());
  EXPECT_FALSE(find(box(1), "Label_Timetips")->isVisible());
  EXPECT_FALSE(find(tab(), "Label_Timetips_1")->isVisible());

  selfPlayer()->m_n64Diamond = 0;  // a free opening passes the check with no diamonds
  // The click itself puts the red dot out, before any reply, and the purchase goes out at price 0.
  clickOn(find(box(1), "Btn_free"));
  EXPECT_FALSE(redDot());
  const std::vector<std::string> heard = locals.take();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "100186") << "the red dots are looked at again";
  EXPECT_TRUE(loading());
  EXPECT_EQ(xunbao()->getLastPrice(), 0);
  // The two checks bracket the time-out: still waiting 9.5 seconds after the click, given up by
  // 10.5.
  advance(9.5f);
  EXPECT_TRUE(loading());
  advance(1.0f);
  EXPECT_FALSE(loading());
  EXPECT_EQ(tipsText(), CRecipientXunBao::kTimeoutText);
}

TEST_F(XunbaoTabTest, AWaitOfNoneOrBelowOffersTheFreeOpeningAtOnce) {
  openTab();
  // The lowest wait the server can send stays the lowest: it must not turn into the longest.
  for (int wait : {0, -1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(wait);
    answerStatus(Page(600));
    // The dot may still be lit from the previous round; putting it out first means that the check
    // below can pass only through the new wait.
    xunbao()->clearFreeRedDot();
    answerStatus(Page(wait));
    EXPECT_TRUE(redDot());
    EXPECT_TRUE(seen(find(box(1), "Btn_free")));
    EXPECT_FALSE(find(box(1), "Btn_buy_shop")->isVisible());
    EXPECT_FALSE(find(box(1), "Label_Timetips")->isVisible());
    // Tested as a bound, since how far below zero the wait stands depends on its start value; a
    // wrapped one would be positive and fail.
    EXPECT_LE(xunbao()->getMainView()->m_timeLeft, 0);
  }
  // Showing the tab again starts the count-down again, one more second off.
  press(control("Btn_Prop_tab_shop"));
  // The wait still in force is the loop's last, the int minimum, so this restart takes its extra
  // second from the value most likely to overflow.
  press(control("Btn_Treasure_tab_shop"));
  EXPECT_TRUE(seen(find(box(1), "Btn_free")));
  EXPECT_FALSE(find(box(1), "Btn_buy_shop")->isVisible());
  EXPECT_LE(xunbao()->getMainView()->m_timeLeft, 0);
}

TEST_F(XunbaoTabTest, TooFewDiamondsOfferTheDiamondShopForTheMissingAmount) {
  openTab();
  answerStatus(Page(600));
  // The high box costs 300 on this page, so 250 are missing; that amount, not the price, must
  // reach the diamond shop's event below.
  selfPlayer()->m_n64Diamond = 50;
  locals.take();
  clickOn(find(box(2), "Btn_buy_shop"));
  EXPECT_FALSE(loading()) << "no purchase went out";
  EXPECT_EQ(tipsText(), "钻石不足");
  ASSERT_NE(tipsControl("Btn_queding_tips"), nullptr);
  clickOn(tipsControl("Btn_queding_tips"));
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100199 n250,0,0 u0 b0"}));
  // Eleven seconds outlast the purchase time-out of about ten, so a timer started by mistake would
  // have raised its dialog by now.
  advance(11.f);
  EXPECT_EQ(tipsText(), "<none>") << "no time-out follows a refused purchase";
}

TEST_F(XunbaoTabTest, RepliesCountOnlyWhileTheTabIsShownAndFailuresShowTheServersText) {
  openLobby();
  // Opening the lobby may note requests of its own; they must not count against the reply.
  log.clear();
  answerBuy(Reply(1, {{kCard3, 1, 3}}));
  EXPECT_EQ(only({"query", "items"}), Log{}) << "the shop is closed: the reply is ignored";

  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_TREASURE, nullptr);
  settle();
  log.clear();
  clickOn(find(box(2), "Btn_buy_shop"));
  EXPECT_TRUE(loading());
  answerBuy(Failed("今日已售罄"));
  EXPECT_FALSE(loading());
  EXPECT_EQ(tipsText(), "今日已售罄");
  EXPECT_EQ(scene(), nullptr) << "no animation for a failure";
  // A failed purchase still asks for the player's information and items, once each, just as a
  // successful one does.
  EXPECT_EQ(only({"query", "items"}), (Log{"query 267", "items"}));
  advance(11.f);
  EXPECT_EQ(tipsText(), "今日已售罄") << "the time-out was stopped";
}

TEST_F(XunbaoTabTest, FiveItemsAreRevealedAfterThePresentItemAndOkLeaves) {
  openTab();
  answerStatus(Page(600));
  locals.take();
  log.clear();
  lmtest::LogCapture capture;
  // The number of items picks the panel: five go to Panel_goods_5. The last field of a prize is a
  // tier for cards, but for an avatar it is stored as the sequence number, so the 2 here must not
  // turn into a badge.
  answerBuy(Reply(2, {{kCard3, 1, 3}, {kCard4, 3, 4}, {kCard0, 1, 0}, {kBeans, 2000, 0}, {kAvatar, 1, 2}}));
  ASSERT_NE(scene(), nullptr);
  // The scene hangs on the lobby's body and not on the tab's panel, so its widgets have to be
  // looked up from scene().
  EXPECT_EQ(scene()->getWidgetParent(), lobby()->getBody(2));
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100505"}));
  // The present item of the high box over the closed box.
  cocos2d::ui::Widget* one = find(scene(), "Panel_goods_1");
  EXPECT_TRUE(seen(find(scene(), "Img_box_libao")));
  EXPECT_TRUE(seen(one));
  EXPECT_EQ(text(find(one, "Img_goods1", "Label_name")), "四号卡");
  EXPECT_FALSE(find(one, "Img_jieshu_bg4")->isVisible()) << "the present shows no tier";
  EXPECT_TRUE(seen(find(one, "Img_biaoti")));
  EXPECT_FALSE(find(one, "Btn_queding")->isVisible());
  ASSERT_NE(find(one, "Img_effectguang_diguang")->getNodeByTag(XunbaoAnimationView::kTagSmall), nullptr);

  // Nobody touches the box, so its own timer has to open it within this time; the finish is
  // counted through the log record that bears its name.
  advance(2.1f);
  EXPECT_EQ(capture.count("XunbaoAnimationView::onOpenBoxAnimationFinish()"), 1u);
  EXPECT_FALSE(find(scene(), "Img_box_libao")->isVisible());
  cocos2d::ui::Widget* five = find(scene(), "Panel_goods_5");
  EXPECT_TRUE(seen(five));
  EXPECT_EQ(text(find(five, "Label_tips_item_name")), "打开了大宝箱");
  EXPECT_EQ(text(find(five, "Img_goods1", "Label_name")), "三号卡");
  EXPECT_TRUE(find(five, "Img_goods1", "Img_jieshu_bg3")->isVisible());
  EXPECT_EQ(text(find(five, "Img_goods1", "Label_jieshu_num_3")), "3阶");
  // A count above 1 is put before the name, as in 3 and 2000 here; a count of 1 is left out, as in
  // the first slot.
  EXPECT_EQ(text(find(five, "Img_goods2", "Label_name")), "3四号卡");
  EXPECT_TRUE(find(five, "Img_goods2", "Img_jieshu_bg4")->isVisible());
  EXPECT_FALSE(find(five, "Img_goods2", "Img_jieshu_bg3")->isVisible());
  EXPECT_EQ(text(find(five, "Img_goods2", "Label_jieshu_num_4")), "4阶");
  EXPECT_FALSE(find(five, "Img_goods3", "Img_jieshu_bg3")->isVisible()) << "tier 0: no badge";
  EXPECT_EQ(text(find(five, "Img_goods4", "Label_name")), "2000欢乐豆");
  EXPECT_FALSE(find(five, "Img_goods5", "Img_jieshu_bg3")->isVisible()) << "an avatar shows no tier";
  EXPECT_EQ(text(find(five, "Btn_buyagain", "Label_price")), "300");
  EXPECT_NE(find(five, "Img_effect_caidaiguadian")->getNodeByTag(XunbaoAnimationView::kTagRibbon), nullptr);
  // The avatar of the reply is the player's now, at level 1.
  EXPECT_EQ(only({"query", "items"}), (Log{"query 267", "items"}));

  // A touch on the box after the timer opened it does nothing more.
  clickOn(find(scene(), "Panel_Box_Touch"));
  EXPECT_EQ(capture.count("XunbaoAnimationView::onOpenBoxAnimationFinish()"), 1u);

  log.clear();
  clickOn(find(five, "Btn_queding"));
  EXPECT_EQ(scene(), nullptr);
  EXPECT_EQ(only({"query"}), (Log{"query 259"}));
}

TEST_F(XunbaoTabTest, TouchingTheBoxOpensItOnceAndUnlocksAnAvatarWon) {
  GoodData hero;
  hero.m_nGoodID = kAvatar;
  hero.m_nCurrentLevel = 4;
  hero.m_nExperience = 900;
  // The role shop's list is under key 1. The hero starts at level 4 with 900 experience so that
  // the reset to level 1 and 0 by the reply can be seen.
  ShopDataManager::getInstancePtr()->m_mapGoodData[1].push_back(hero);
  openTab();
  answerStatus(Page(600));
  lmtest::LogCapture capture;
  answerBuy(Reply(1, {{kAvatar, 1, 12}}));
  const GoodData& owned = ShopDataManager::getInstancePtr()->getDataByID(kAvatar, 1);
  EXPECT_TRUE(owned.m_bHasBuy);
  // The reply's order field, 12, ends up as the avatar's sequence number.
  EXPECT_EQ(owned.m_nSeqNo, 12);
  EXPECT_EQ(owned.m_nCurrentLevel, 1);
  EXPECT_EQ(owned.m_nExperience, 0);
  // An avatar absent from the role shop leaves the store's stand-in record alone.
  answerBuy(Reply(1, {{kAvatar + 1, 1, 12}}));
  // The same reply is raised twice for an avatar the shop doesn't list: first unknown to the
  // avatar data, then known there, so that both ways to the shop lookup are taken.
  LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[kAvatar + 1].nAvatarID = kAvatar + 1;
  answerBuy(Reply(1, {{kAvatar + 1, 1, 12}}));
  EXPECT_FALSE(ShopDataManager::getInstancePtr()->getDataByID(kAvatar + 2, 1).m_bHasBuy);

  ASSERT_TRUE(xunbao()->getAnimationView()->isWaitingToOpen());
  clickOn(find(scene(), "Panel_Box_Touch"));
  EXPECT_FALSE(xunbao()->getAnimationView()->isWaitingToOpen());
  // Three replies have come in, but the box was opened once, by the touch.
  EXPECT_EQ(capture.count("XunbaoAnimationView::onOpenBoxAnimationFinish()"), 1u);
  // A single prize uses the very panel that showed the present item, so its buttons must now
  // appear and its title go.
  cocos2d::ui::Widget* one = find(scene(), "Panel_goods_1");
  EXPECT_TRUE(seen(find(one, "Btn_queding")));
  EXPECT_TRUE(seen(find(one, "Btn_buyagain")));
  EXPECT_FALSE(find(one, "Img_biaoti")->isVisible());
  advance(2.5f);
  EXPECT_EQ(capture.count("XunbaoAnimationView::onOpenBoxAnimationFinish()"), 1u) << "the timer did nothing";
}

TEST_F(XunbaoTabTest, FifteenItemsWithoutAvatarCanBeSkippedOnce) {
  openTab();
  answerStatus(Page(600));
  std::vector<Won> items;
  // Even places hold the tier 5 card and odd ones the tier 3 card, so the fifteenth, at index 14,
  // is 五号卡.
  for (int i = 0; i < 15; ++i) items.push_back({i % 2 ? kCard3 : kCard5, 1, i % 2 ? 3 : 5});
  answerBuy(Reply(3, items));
  advance(2.1f);
  cocos2d::ui::Widget* fifteen = find(scene(), "Panel_goods_15");
  ASSERT_TRUE(seen(fifteen));
  EXPECT_EQ(text(find(fifteen, "Img_goods15", "Label_name")), "五号卡");
  ASSERT_TRUE(xunbao()->getAnimationView()->canSkip());
  ASSERT_TRUE(action(XunbaoAnimationView::kActionFifteen)->isPlaying());
  lmtest::LogCapture capture;
  clickAt(fifteen, 0.05f, 0.95f);
  // Lets enough time pass that the next click is not paired with this one as a double click; it
  // must be refused because nothing is left to skip.
  settle(30);
  EXPECT_FALSE(action(XunbaoAnimationView::kActionFifteen)->isPlaying()) << "jumped to its end";
  EXPECT_FALSE(xunbao()->getAnimationView()->canSkip());
  clickAt(fifteen, 0.05f, 0.95f);
  EXPECT_EQ(capture.count("XunbaoAnimationView::skipItemAnimation()"), 1u);
}

TEST_F(XunbaoTabTest, AnAvatarAmongFifteenPausesTheRevealUntilSharingEnds) {
  openTab();
  answerStatus(Page(600));
  std::vector<Won> items(15, Won{kCard3, 1, 3});
  // One avatar, in fourth place, is enough to forbid skipping and to bring in the sharing pause.
  items[3] = {kAvatar, 1, 2};
  answerBuy(Reply(3, items));
  locals.take();
  advance(2.1f);
  cocos2d::ui::Widget* fifteen = find(scene(), "Panel_goods_15");
  clickAt(fifteen, 0.05f, 0.95f);
  EXPECT_TRUE(xunbao()->getAnimationView()->canSkip()) << "a reveal with an avatar cannot be skipped";
  advance(2.0f);
  cocos2d::extension::ActionObject* reveal = action(XunbaoAnimationView::kActionFifteen);
  // A paused reveal still counts as playing, so the pause can be told only by the elapsed time
  // standing still, which is checked below.
  ASSERT_TRUE(reveal->isPlaying());
  const float paused = reveal->getElapsed();
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100487 n" + std::to_string(kAvatar) + ",0,0 u0 b0"}));
  advance(1.0f);
  EXPECT_FLOAT_EQ(reveal->getElapsed(), paused) << "paused at the avatar's picture";
  // Stands for the end of sharing; without this event the reveal would stay paused.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHARE_CONTINUE, nullptr);
  advance(5.0f);
  EXPECT_FALSE(reveal->isPlaying()) << "resumed to its end";
  EXPECT_FALSE(xunbao()->getAnimationView()->canSkip()) << "the buy-again button's part has played";
}

TEST_F(XunbaoTabTest, LeavingTheTabTakesThePanelDownAndCancelsTheTimeOut) {
  openTab();
  answerStatus(Page(600));
  clickOn(find(box(3), "Btn_buy_shop"));
  ASSERT_TRUE(loading());
  clickOn(control("Btn_Prop_tab_shop"));
  // The recipient itself outlives its panel, which is why its main view can still be asked for the
  // remaining time at the end.
  EXPECT_EQ(tab(), nullptr);
  EXPECT_FALSE(loading()) << "the waiting purchase's loading indicator went with its time-out";
  advance(11.f);
  EXPECT_EQ(tipsText(), "<none>");
  EXPECT_FALSE(loading());
  // The count-down went on without its widgets.
  EXPECT_NEAR(xunbao()->getMainView()->m_timeLeft, 600 - 1 - 1 - 11, 1);
}

TEST_F(XunbaoTabTest, TheCatalogueListsTypeOneItemsByTierAndIsKeptUntilTheTabCloses) {
  openTab();
  // Of the six items set up, the beans (type 33) and the avatar (type 28) are left out; the other
  // four come highest tier first: 5, 4, 3, 0.
  press(find(tab(), "Btn_tujian"));
  ASSERT_NE(catalogue(), nullptr);
  EXPECT_EQ(catalogue()->getWidgetParent(), lobby()->getBody(2));
  EXPECT_TRUE(catalogue()->isVisible());
  cocos2d::ui::CustomGridView* grid = xunbao()->getTujianView()->getGridView();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->getItems()->count(), 4u);
  std::vector<std::string> names;
  for (unsigned i = 0; i < 4; ++i) names.push_back(text(find(grid->getItem(static_cast<int>(i)), "Label_Icon_Name")));
  EXPECT_EQ(names, (std::vector<std::string>{"五号卡", "四号卡", "三号卡", "零号卡"}));
  // Four to a row.
  EXPECT_FLOAT_EQ(grid->getItem(0)->getPositionY(), grid->getItem(3)->getPositionY());
  EXPECT_LT(grid->getItem(0)->getPositionX(), grid->getItem(1)->getPositionX());
  cocos2d::ui::Widget* four = grid->getItem(1);
  EXPECT_TRUE(four->getChildByName("Img_jieshu_bg_4")->isVisible());
  EXPECT_FALSE(four->getChildByName("Img_jieshu_bg_3")->isVisible());
  EXPECT_EQ(text(four->getChildByName("Label_jieshu_num_4")), "4阶");
  cocos2d::ui::Widget* three = grid->getItem(2);
  EXPECT_TRUE(three->getChildByName("Img_jieshu_bg_3")->isVisible());
  EXPECT_FALSE(three->getChildByName("Label_jieshu_num_4")->isVisible());
  EXPECT_EQ(text(three->getChildByName("Label_jieshu_num_3")), "3阶");
  EXPECT_EQ(text(three->getChildByName("Label_jingyan_num")), "30经验");
  // Unlike the reward panels, which show no badge for tier 0, the catalogue writes it out, on the
  // label it also uses for tier 3.
  EXPECT_EQ(text(grid->getItem(3)->getChildByName("Label_jieshu_num_3")), "0阶");
  EXPECT_FALSE(find(catalogue(), "Panel_Goods_Model")->isVisible());
  EXPECT_GT(four->getGlobalZOrder(), 0.f) << "numbered for drawing";

  press(find(catalogue(), XunbaoTujianView::kCloseButton));
  // Closing just hides the layout, so reopening must find the same grid; leaving the tab, further
  // down, is what removes it.
  EXPECT_FALSE(catalogue()->isVisible());
  press(find(tab(), "Btn_tujian"));
  EXPECT_TRUE(catalogue()->isVisible());
  EXPECT_EQ(xunbao()->getTujianView()->getGridView(), grid) << "the grid is kept";

  press(find(catalogue(), XunbaoTujianView::kCloseButton));
  press(control("Btn_Prop_tab_shop"));
  EXPECT_EQ(catalogue(), nullptr);
  press(control("Btn_Treasure_tab_shop"));
  press(find(tab(), "Btn_tujian"));
  ASSERT_NE(xunbao()->getTujianView()->getGridView(), nullptr);
  // Four again and not eight: the new grid starts empty. `grid` belongs to the catalogue that was
  // taken down, so it is neither used nor compared any more.
  EXPECT_EQ(xunbao()->getTujianView()->getGridView()->getItems()->count(), 4u) << "built anew";
}

}  // namespace
}  // namespace xunbaotest
