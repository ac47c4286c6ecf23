// The purchase checker as a player meets it: a panel's purchase request, the confirmation of role
// goods, the bean and diamond shortage dialogs clicked through the window, the request handed to
// the real purchase behaviour, the diamond shop's closing that tries the purchase again, the
// answers applied by the purchase behaviour with their notices and sounds, the time-out, the
// daily pay-limit tips, and the payment statistics of each step.
#include "Display/CommonRecipient/Shop/RecipientShopBuyChecker.h"

#include <gtest/gtest.h>

#include "PurchaseWorld.h"

namespace shoptest {
namespace {

class ShopBuyCheckerTest : public PurchaseFixture {
protected:
  void SetUp() override {
    PurchaseFixture::SetUp();
    bus.listen({LM_EV_UTE_SHOW_SHOP_BEAN, LM_EV_UTE_SHOW_SHOP_DIAMOND, LM_EV_UTE_SHOW_SHOP_TIPS});
    LMOuterGameData* strings = outer();
    strings->m_mapStringInfo[1] = "too few beans";
    strings->m_mapStringInfo[64] = "purchase failed";
    strings->m_mapStringInfo[122] = "buy for %d diamonds: %s?";
    strings->m_mapStringInfo[126] = "buy for %d beans: %s?";
    strings->m_mapStringInfo[248] = "系统繁忙，请稍后再试";
    strings->m_mapStringInfo[307] = "购买%s后可以在牌桌上使用";
    strings->m_mapStringInfo[374] = "no diamonds for %s";
    strings->m_mapStringInfo[377] = "pay %.1f yuan for %d diamonds to buy %s";
    strings->m_mapStringInfo[455] = "%d yuan left today";
    strings->m_mapStringInfo[456] = "limit rules";
    strings->m_mapStringInfo[457] = "nothing left today";
    LMCommonInfoManager::getInstance()->m_strBuyLimitUrl = "llcustom@urlout~https://help.landlord-game.net/limit";
    LMDataManager::GetInstancePtr()->getInGameUserData()->m_nSceneID = 7;
    // Beans goods of the bean shop, a prop for diamonds, a role, a scene, and the diamond goods
    // the purchase behaviour recommends from (the first of 10 yuan or more that covers the need).
    stock(E_BEAN_SHOP, {priced(21, "bean sack", E_BEAN_SHOP, 1, 500)});
    stock(E_PROPERTY_SHOP,
          {priced(31, "card marker", E_PROPERTY_SHOP, 2, 50), priced(32, "gift", E_PROPERTY_SHOP, 3, 9)});
    stock(E_ROLE_SHOP, {priced(11, "farmer", E_ROLE_SHOP, 2, 300)});
    stock(10, {priced(41, "星空", 10, 2, 100)});
    GoodData cheap = priced(61, "6 yuan", E_DIAMOND_SHOP, 0, 6.f);
    cheap.m_nSaleNum = 600;
    GoodData small = priced(62, "30 yuan", E_DIAMOND_SHOP, 0, 30.f);
    small.m_nSaleNum = 300;
    GoodData large = priced(63, "98 yuan", E_DIAMOND_SHOP, 0, 98.f);
    large.m_nSaleNum = 980;
    large.m_presentationNum = 20;
    stock(E_DIAMOND_SHOP, {cheap, small, large});
    enter();
    bus.take();
    reports();
  }
  void TearDown() override {
    outer()->m_mapStringInfo.clear();
    LMCommonInfoManager::getInstance()->m_strBuyLimitUrl.clear();
    LMDataManager::GetInstancePtr()->getInGameUserData()->m_nSceneID = 0;
    PurchaseFixture::TearDown();
  }
  static GoodData priced(int32_t seq, const char* name, int shopType, int moneyType, float price) {
    GoodData g = goods(seq, name);
    g.m_curCfgShopType = shopType;
    g.m_nMoneytype = moneyType;
    g.m_fPrice = price;
    return g;
  }
  static bool Within(cocos2d::CCNode* node, cocos2d::CCNode* layer) {
    for (; node && layer; node = node->getParent())
      if (node == layer) return true;
    return false;
  }
  void closeDiamondShop() {
    send(LM_EV_UIE_CLOSE_DIAMOND_SHOP);
    frames();
  }

  BusListener bus;
};

// Holdings equal to the cost are enough, one less is not; goods of another currency are never
// checked. Short beans offer the bean shop; nothing is sent while money is short. A purchase made
// while the player sits at a table is reported as the table's (source 0), else as the lobby's.
TEST_F(ShopBuyCheckerTest, TheMoneyCheckSendsOnlyWhatThePlayerCanPay) {
  struct Case {
    const char* what;
    int32_t seq;
    int shopType;
    int count;
    int64_t beans, diamonds;
    Lines requests;
    std::string dialog;
    bool seated = false;
  };
  const Case kCases[] = {
      {"beans exactly enough", 21, E_BEAN_SHOP, 2, 1000, 0, {"seq 21 count 2 money 1 shop 2 quern 1100 source 0"}, ""},
      {"one bean short", 21, E_BEAN_SHOP, 2, 999, 0, {}, "too few beans"},
      {"diamonds exactly enough",
       31,
       E_PROPERTY_SHOP,
       3,
       0,
       150,
       {"seq 31 count 3 money 2 shop 8 quern 1100 source 0"},
       ""},
      {"another currency is not checked",
       32,
       E_PROPERTY_SHOP,
       1,
       0,
       0,
       {"seq 32 count 1 money 3 shop 8 quern 1100 source 0"},
       ""},
      {"seated at a table", 21, E_BEAN_SHOP, 1, 500, 0, {"seq 21 count 1 money 1 shop 2 quern 0 source 0"}, "", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    selfPlayer()->m_n64Bean = c.beans;
    selfPlayer()->m_n64Diamond = c.diamonds;
    // Sitting: in the game's seat states.
    selfPlayer()->m_nPlayerState = c.seated ? 2 : 0;
    buy(c.seq, c.shopType, c.count);
    selfPlayer()->m_nPlayerState = 0;
    EXPECT_EQ(m_requests.take(), c.requests);
    EXPECT_EQ(loading(), !c.requests.empty());
    if (c.dialog.empty()) {
      EXPECT_EQ(currentDialog(), nullptr);
      answer(0, c.seq, c.shopType);
      EXPECT_FALSE(loading());
      bus.take();
      continue;
    }
    ASSERT_NE(currentDialog(), nullptr);
    EXPECT_EQ(dialogText(), c.dialog);
    press("Btn_queding_tips");
    EXPECT_EQ(bus.take(), Lines{"100188"});
    EXPECT_TRUE(m_requests.take().empty());
  }
}

// Role goods wait for the player's confirmation; cancelling leaves a record that is not valid, so
// the diamond shop's closing tries nothing.
TEST_F(ShopBuyCheckerTest, RoleGoodsAreSentOnlyAfterTheConfirmation) {
  selfPlayer()->m_n64Diamond = 1000;
  buy(11, E_ROLE_SHOP, 1, 9);
  EXPECT_TRUE(m_requests.take().empty());
  EXPECT_EQ(dialogText(), "buy for 300 diamonds: farmer?");
  press("Btn_quxiao_tips");
  EXPECT_TRUE(m_requests.take().empty());
  ASSERT_NE(ready(), nullptr);
  EXPECT_EQ(ready()->getGoodsSeq(), 11);
  EXPECT_FALSE(ready()->isDataValid());
  closeDiamondShop();
  wait(3);
  EXPECT_TRUE(m_requests.take().empty());
  EXPECT_FALSE(loading());

  // Confirmed: sent, with no report source (role goods never carry one).
  buy(11, E_ROLE_SHOP, 1, 9);
  press("Btn_queding_tips");
  EXPECT_EQ(m_requests.take(), Lines{"seq 11 count 1 money 2 shop 1 quern 1100 source 0"});
}

// The confirmation names the price without its fraction in the goods' own currency.
TEST_F(ShopBuyCheckerTest, TheConfirmationNamesThePriceInTheGoodsCurrency) {
  struct Case {
    int moneyType;
    float price;
    std::string text;
  };
  const Case kCases[] = {
      {2, 300.f, "buy for 300 diamonds: farmer?"},
      {1, 450.9f, "buy for 450 beans: farmer?"},
  };
  selfPlayer()->m_n64Bean = 1000;
  selfPlayer()->m_n64Diamond = 1000;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    stock(E_ROLE_SHOP, {priced(11, "farmer", E_ROLE_SHOP, c.moneyType, c.price)});
    buy(11, E_ROLE_SHOP, 1);
    EXPECT_EQ(dialogText(), c.text);
    ASSERT_NE(currentDialog(), nullptr);
    EXPECT_TRUE(Within(currentDialog()->getRootWidget(), scene()->getBody(5))) << "over the dialogs' layer";
    press("Btn_quxiao_tips");
    EXPECT_TRUE(m_requests.take().empty());
  }
}

// Short of diamonds: the dialog names the recommended goods; OK opens the diamond shop for its
// diamonds, and the shop's closing tries again after two seconds once the diamonds arrived.
TEST_F(ShopBuyCheckerTest, ShortDiamondsOpenTheDiamondShopAndItsClosingBuysAgain) {
  selfPlayer()->m_n64Diamond = 20;
  buy(31, E_PROPERTY_SHOP, 2, 5);  // 100 diamonds, 80 short: the 30-yuan goods
  EXPECT_TRUE(m_requests.take().empty());
  EXPECT_EQ(dialogText(), "pay 30.0 yuan for 300 diamonds to buy card marker");
  EXPECT_EQ(reports(), Lines{"29330,29335: 100 30 0 5 7"});
  press("Btn_queding_tips");
  EXPECT_EQ(reports(), (Lines{"29330,29336: 100 30 0 5 7", "27000,27002"}));
  EXPECT_EQ(bus.take(), Lines{"100199"});
  EXPECT_TRUE(ready()->isDataValid());

  // The diamonds came while the shop was open.
  selfPlayer()->m_n64Diamond = 320;
  closeDiamondShop();
  EXPECT_TRUE(loading());
  EXPECT_EQ(reports(), Lines{"27000,27001"});
  wait(1.5f);
  EXPECT_TRUE(m_requests.take().empty());
  wait(0.6f);
  EXPECT_EQ(reports(), (Lines{"29330,29338: 100 30 0 5 7", "27000,27004"}));
  // The report source went with the statistics of the game family; the request carries none.
  EXPECT_EQ(m_requests.take(), Lines{"seq 31 count 2 money 2 shop 8 quern 1100 source 0"});
  EXPECT_TRUE(loading());

  // The answer to another purchase leaves the record; its own answer clears it, and another
  // closing tries nothing.
  answer(0, 21, E_BEAN_SHOP, 320);
  EXPECT_TRUE(ready()->isDataValid());
  EXPECT_EQ(ready()->getGoodsSeq(), 31);
  answer(0, 31, E_PROPERTY_SHOP, 220);
  EXPECT_FALSE(ready()->isDataValid());
  EXPECT_EQ(selfPlayer()->m_n64Diamond, 220);
  closeDiamondShop();
  wait(3);
  EXPECT_TRUE(m_requests.take().empty());
}

// Still short after the diamond shop: the dialog comes again; cancelling drops the purchase.
// Without a recommended goods OK asks the diamond shop for the whole cost and the statistics
// carry a trailing 1.
TEST_F(ShopBuyCheckerTest, WithoutARecommendationTheDiamondShopIsAskedForTheCost) {
  LMCommonInfoManager::getInstance()->m_bRecommandDiamond = false;
  selfPlayer()->m_n64Diamond = 10;
  buy(31, E_PROPERTY_SHOP, 1);
  EXPECT_EQ(dialogText(), "no diamonds for card marker");
  EXPECT_EQ(reports(), Lines{"29310,29313: 50 0 0 0 7 1"});
  press("Btn_queding_tips");
  EXPECT_EQ(reports(), (Lines{"29310,29314: 50 0 0 0 7 1", "27000,27002"}));
  Lines heard = bus.take();
  ASSERT_EQ(heard, Lines{"100199"});

  closeDiamondShop();
  wait(2.1f);
  EXPECT_EQ(reports(), (Lines{"27000,27001", "29310,29316: 50 0 1 0 7 1", "29310,29313: 50 0 0 0 7 1"}));
  EXPECT_TRUE(m_requests.take().empty());
  frames(40);
  EXPECT_EQ(dialogText(), "no diamonds for card marker");
  press("Btn_guanbi_tips");
  EXPECT_EQ(reports(), Lines{"29310,29315: 50 0 0 0 7 1"});
  EXPECT_EQ(ready()->getGoodsSeq(), 0);
  closeDiamondShop();
  wait(3);
  EXPECT_TRUE(m_requests.take().empty());
}

TEST_F(ShopBuyCheckerTest, TheReportSourceGoesWithTheFirstRequestOnly) {
  selfPlayer()->m_n64Bean = 10000;
  buy(21, E_BEAN_SHOP, 1, 12);
  buy(21, E_BEAN_SHOP, 1);
  EXPECT_EQ(m_requests.take(), (Lines{"seq 21 count 1 money 1 shop 2 quern 1100 source 12",
                                      "seq 21 count 1 money 1 shop 2 quern 1100 source 0"}));
  EXPECT_EQ(m_checker->getPaySource(), 0);
}

// Successful answers: a sound by the shop, the purchase notice or, for scenes, a short tip; failed
// ones: the service's text, else the text of the result, with the failure sound.
TEST_F(ShopBuyCheckerTest, EveryAnswerIsShownWithItsSound) {
  struct Case {
    const char* what;
    int result;
    int32_t seq;
    int shopType;
    std::string tips;
    Lines events;
    Lines timerTips;
    Lines music;
  };
  const Case kCases[] = {
      {"beans bought", 0, 21, E_BEAN_SHOP, "", {"100200"}, {}, {"7/100236 1 Special/Special_huodemarlodou.ogg"}},
      {"a prop bought", 0, 31, E_PROPERTY_SHOP, "", {"100200"}, {}, {"7/100236 1 Special/Special_huodedaoju.ogg"}},
      {"a scene bought", 0, 41, 10, "", {}, {"购买星空后可以在牌桌上使用"}, {}},
      {"a role bought", 0, 11, E_ROLE_SHOP, "", {}, {}, {}},
      {"refused with a text",
       3,
       21,
       E_BEAN_SHOP,
       "今日已售罄",
       {},
       {"今日已售罄"},
       {"7/100236 1 Special/Special_Goumaishibai.ogg"}},
      {"busy", 208, 21, E_BEAN_SHOP, "", {}, {"系统繁忙，请稍后再试"}, {"7/100236 1 Special/Special_Goumaishibai.ogg"}},
      {"another failure",
       5,
       21,
       E_BEAN_SHOP,
       "",
       {},
       {"purchase failed"},
       {"7/100236 1 Special/Special_Goumaishibai.ogg"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    m_music.take();
    answer(c.result, c.seq, c.shopType, 0, c.tips);
    EXPECT_EQ(bus.take(), c.events);
    EXPECT_EQ(timerTips(), c.timerTips);
    EXPECT_EQ(m_music.take(), c.music);
    wait(1.5f);  // the tips go
  }

  // Without a text for a bought scene there is no tip, and no purchase notice either.
  outer()->m_mapStringInfo.erase(307);
  answer(0, 41, 10);
  EXPECT_TRUE(bus.take().empty());
  EXPECT_TRUE(timerTips().empty());
}

// No answer in 15 seconds: the failure tip; a late answer is still taken.
TEST_F(ShopBuyCheckerTest, NoAnswerInFifteenSecondsShowsTheFailure) {
  selfPlayer()->m_n64Bean = 10000;
  buy(21, E_BEAN_SHOP, 1);
  ASSERT_EQ(m_requests.take().size(), 1u);
  wait(14.f);  // 0.67 seconds went by in the request's frames
  EXPECT_TRUE(loading());
  EXPECT_TRUE(timerTips().empty());
  wait(0.5f);
  EXPECT_FALSE(loading());
  EXPECT_EQ(timerTips(), Lines{"purchase failed"});
  EXPECT_EQ(m_music.take(), Lines{"7/100236 1 Special/Special_Goumaishibai.ogg"});
  wait(1.5f);
  answer(0, 21, E_BEAN_SHOP);
  EXPECT_EQ(bus.take(), Lines{"100200"});
}

// The daily pay-limit tips: what is left today in whole units, never negative, with the link to
// the rules.
TEST_F(ShopBuyCheckerTest, ThePayLimitTipsTellWhatIsLeftToday) {
  struct Case {
    int32_t dayLimit, paid;
    std::string text;
  };
  const Case kCases[] = {
      {100000, 30050, "699 yuan left today"},
      {5000, 4950, "nothing left today"},
      {100, 30000, "nothing left today"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    shopData()->m_nDayLimit = c.dayLimit;
    shopData()->m_nDayAlreadyPay = c.paid;
    send(LM_EV_UI_SHOW_DAY_PAY_LIMIT_TIPS);
    frames(40);
    ASSERT_NE(dynamic_cast<cocos2d::ui::LMTipsDialogURL*>(currentDialog()), nullptr);
    EXPECT_EQ(dialogText(), c.text);
    EXPECT_NE(dialogControl(cocos2d::ui::LMTipsDialogURL::kLinkRichText), nullptr);
    press("Btn_tips_URL_OK");
    EXPECT_EQ(currentDialog(), nullptr);
  }
}

// Leaving the scene drops the waiting purchase and the pending retry.
TEST_F(ShopBuyCheckerTest, LeavingTheSceneDropsTheWaitingPurchase) {
  selfPlayer()->m_n64Diamond = 0;
  buy(31, E_PROPERTY_SHOP, 1);
  press("Btn_queding_tips");
  ASSERT_TRUE(ready()->isDataValid());
  closeDiamondShop();
  director()->replaceScene(cocos2d::CCScene::create());
  frames(2);
  EXPECT_FALSE(ready()->isDataValid());
  selfPlayer()->m_n64Diamond = 1000;
  wait(3);
  EXPECT_TRUE(m_requests.take().empty());
}

}  // namespace
}  // namespace shoptest
