// Betting in the treasure-draw detail as the player does it: the five limits that bound the
// count and the tip naming the one that applies, plus, minus and typed counts, the price in 64
// bits, the bet click reaching the draw service with its exact fields, the result popup of an
// accepted, partly accepted and refused bet, the punishment tips, and the way to more welfare
// cards when one bet is out of reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/Sub/PlayerData.h"
#include "Display/OuterMain/Welfare/DuobaoDetailScreen.h"
#include "engine/core/director/CCEGLView.h"

namespace welfarescreen {
namespace {

using NDisplay::CRecipientWelfareDuobaoDetail;
using NLogic::CBehaviorWelfareDuobao;

class DuobaoBetTest : public DuobaoDetailFixture {
protected:
  void SetUp() override {
    DuobaoDetailFixture::SetUp();
    selfPlayer()->m_n64Bean = 0;
  }
  void TearDown() override {
    selfPlayer()->m_n64Bean = 0;
    DuobaoDetailFixture::TearDown();
  }
  std::string limit() {
    int kind = -1;
    int64_t maximum = -1;
    detail()->calcBetLimit(kind, maximum);
    return std::to_string(kind) + ":" + std::to_string(maximum);
  }
  bool bright(const char* name) { return w(name) && w(name)->isBright() && w(name)->isTouchEnabled(); }
  // Plus until the count stops growing (at most n clicks).
  void plus(int n) {
    for (int i = 0; i < n && bright("CBtn_Add"); ++i) tap(w("CBtn_Add"));
  }
};

TEST_F(DuobaoBetTest, TheSmallestOfTheFiveLimitsBoundsTheCountAndNamesItsTip) {
  struct Case {
    const char* what;
    int cards;
    uint32_t price, maxBuy, mine, daily, today;
    int32_t type;
    uint32_t sold, needed;
    const char* limit;
    const char* tip;
  };
  const Case cases[] = {
      {"balance", 35, 10, 50, 0, 0, 0, 0, 0, 100, "0:3", "您最多可以参加3次"},
      {"period", 1000, 1, 5, 2, 0, 0, 0, 0, 100, "1:3", "本期最多可以参加3次"},
      {"today", 1000, 1, 50, 0, 6, 2, 0, 0, 100, "2:4", "今日最多可以参加4次"},
      {"no daily limit", 1000, 1, 50, 0, 0, 9, 0, 0, 100, "1:50", "本期最多可以参加50次"},
      {"seats left", 1000, 1, 50, 0, 0, 0, 0, 98, 100, "3:2", "最多可以参加2次"},
      {"a timed draw has no seats limit", 1000, 1, 50, 0, 0, 0, 2, 98, 100, "1:50", "本期最多可以参加50次"},
      {"one request", 100000, 1, 5000, 0, 0, 0, 2, 0, 100, "4:999", "每次最多可以参加999次"},
      {"first of equal maxima", 30, 10, 3, 0, 0, 0, 0, 0, 100, "0:3", "您最多可以参加3次"},
  };
  openCentre();
  for (const Case& c : cases) {
    setFukaCount(c.cards);
    DetailDraw d;
    d.price = c.price;
    d.maxBuy = c.maxBuy;
    d.mine = c.mine;
    d.dailyLimit = c.daily;
    d.today = c.today;
    d.type = c.type;
    d.sold = c.sold;
    d.needed = c.needed;
    replyDraws({d});
    tap(list()->getItem(0));
    ASSERT_TRUE(detail()->isShown()) << c.what;
    EXPECT_EQ(limit(), c.limit) << c.what;
    EXPECT_EQ(text("TextField_BetNum"), "1") << c.what;
    EXPECT_FALSE(on("Img_BetTips")) << c.what;
    EXPECT_FALSE(bright("CBtn_Sub")) << c.what << ": nothing below one";
    // A count typed past the limit is clamped as the input ends.
    typeInto(w("TextField_BetNum"), "");
    backspace();
    cocos2d::CCEGLView::sharedOpenGLView()->handleCharInput("9999");
    EXPECT_EQ(text("TextField_BetNum"), "999") << c.what << ": three digits at most";
    cocos2d::CCEGLView::sharedOpenGLView()->handleKeyDown(13);
    step();
    const std::string maximum = std::string(c.limit).substr(2);
    EXPECT_EQ(text("TextField_BetNum"), maximum) << c.what;
    EXPECT_TRUE(on("Img_BetTips")) << c.what;
    EXPECT_EQ(text("Lab_Tips"), c.tip) << c.what;
    EXPECT_FALSE(bright("CBtn_Add")) << c.what;
    EXPECT_TRUE(bright("CBtn_Sub")) << c.what;
    EXPECT_EQ(text("Lab_FukaNum"), std::to_string(std::stoll(maximum) * c.price)) << c.what;
    tap(w("CBtn_Close"));
  }
}

TEST_F(DuobaoBetTest, PlusMinusAndTheBalanceMoveTheCountWithinItsLimits) {
  setFukaCount(35);
  DetailDraw d;  // 10 cards a bet
  openDraw(d);
  EXPECT_EQ(text("Lab_FukaNum"), "10");
  EXPECT_EQ(texture(w("Img_ItemIcon")), "image/Icon/Item/33000000.png") << "no small icon: the icon itself";
  plus(5);
  EXPECT_EQ(text("TextField_BetNum"), "3");
  EXPECT_EQ(text("Lab_FukaNum"), "30");
  EXPECT_EQ(text("Lab_Tips"), "您最多可以参加3次");
  EXPECT_GE(w("Img_BetTips")->getSize().width, w("Lab_Tips")->getSize().width + 20.0f - 0.5f);
  tap(w("CBtn_Sub"));
  EXPECT_EQ(text("TextField_BetNum"), "2");
  EXPECT_FALSE(on("Img_BetTips"));
  EXPECT_TRUE(bright("CBtn_Add"));
  // Fewer cards: the count follows at once.
  setFukaCount(12);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, nullptr);
  step();
  EXPECT_EQ(text("TextField_BetNum"), "1");
  // A maximum of one leaves nothing to edit and shows no tip.
  EXPECT_FALSE(bright("CBtn_Add"));
  EXPECT_FALSE(bright("CBtn_Sub"));
  EXPECT_FALSE(w("TextField_BetNum")->isTouchEnabled());
  EXPECT_FALSE(on("Img_BetTips"));
  EXPECT_TRUE(bright("CBtn_Duobao"));
}

TEST_F(DuobaoBetTest, ThePeriodsLimitReachedGreysTheBetAndTheBalanceOneOffersMoreCards) {
  setFukaCount(1000);
  DetailDraw d;
  d.maxBuy = 5;
  d.mine = 5;
  openDraw(d);
  EXPECT_EQ(limit(), "1:0");
  EXPECT_TRUE(on("CBtn_Duobao"));
  EXPECT_FALSE(bright("CBtn_Duobao"));
  EXPECT_FALSE(on("Img_ItemIcon"));
  EXPECT_FALSE(on("Lab_FukaNum"));
  EXPECT_FALSE(on("CBtn_Get"));
  tap(w("CBtn_Close"));
  // Fewer cards than one bet costs: the way to more cards replaces the bet button.
  setFukaCount(9);
  replyDraws({DetailDraw{}});
  tap(list()->getItem(0));
  EXPECT_EQ(limit(), "0:0");
  EXPECT_FALSE(on("CBtn_Duobao"));
  ASSERT_TRUE(on("CBtn_Get"));
  locals.take();
  log.clear();
  tap(w("CBtn_Get"));
  EXPECT_EQ(detail()->getRoot(), nullptr) << "the popup is torn down";
  const std::vector<std::string> heard = locals.take();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0], "100514 n0,0,0 u0 b0");
  EXPECT_NE(std::find(log.begin(), log.end(), "statistic 26000 26022"), log.end());
  // The next opening builds it again (after a click beside the missions popup the way to more
  // cards opened, which closes it).
  clickAt(page(), 0.99f, 0.02f);
  tap(list()->getItem(0));
  EXPECT_TRUE(detail()->isShown());
}

TEST_F(DuobaoBetTest, BeansAndLargePricesAreCountedIn64Bits) {
  DetailDraw d;
  d.item = 40000001;
  d.price = 3000000000u;
  d.maxBuy = 5000;
  d.needed = 100000;
  selfPlayer()->m_n64Bean = 9000000000LL;
  openDraw(d);
  EXPECT_EQ(limit(), "0:3");
  plus(5);
  EXPECT_EQ(text("TextField_BetNum"), "3");
  EXPECT_EQ(text("Lab_FukaNum"), "9000000000");
  tap(w("CBtn_Close"));
  // A balance beyond 32 bits at a price of one: the request's limit applies, not a wrapped one.
  selfPlayer()->m_n64Bean = 5000000000LL;
  d.price = 1;
  replyDraws({d});
  tap(list()->getItem(0));
  EXPECT_EQ(limit(), "4:999");
}

TEST_F(DuobaoBetTest, TheBetClickSendsTheCountAndTheReplyShowsTheResult) {
  setFukaCount(100);
  DetailDraw d;
  openDraw(d);
  taken(CBehaviorWelfareDuobao::kDetailMsgId);
  plus(2);
  log.clear();
  locals.take();
  tap(w("CBtn_Duobao"));
  // Draw 7, period 3, three bets.
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kBetMsgId), std::vector<std::string>{"000000070000000300000003"});
  EXPECT_NE(std::find(log.begin(), log.end(), "statistic 26000 26021 1 100"), log.end());
  EXPECT_FALSE(w("CBtn_Duobao")->isTouchEnabled()) << "no second bet before the reply";
  tap(w("CBtn_Duobao"));
  EXPECT_TRUE(taken(CBehaviorWelfareDuobao::kBetMsgId).empty());
  // Accepted whole: the list and the counters are asked for again, the button comes back.
  replyBet(d, 0, 3, 3, 3);
  EXPECT_TRUE(on("Pnl_DuobaoBet"));
  EXPECT_EQ(text("CLab_Txt"), "投注成功");
  EXPECT_EQ(texture(w("Img_Result")), CRecipientWelfareDuobaoDetail::kBetAccepted);
  EXPECT_EQ(locals.take(), std::vector<std::string>{"100512"});
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kDetailMsgId), std::vector<std::string>{"7 3 2"});
  EXPECT_TRUE(w("CBtn_Duobao")->isTouchEnabled());
  EXPECT_EQ(detail()->getDuobaoInfo().dwMyBoughtTimes, 3) << "the store's count after the bet";
  // Partly accepted: the note on a second line.
  replyBet(d, 0, 10, 7, 10);
  EXPECT_EQ(text("CLab_Txt"), "投注成功\n(由于同时夺宝人次过多，本次成功投注7注)");
  // Refused, with and without the server's words.
  replyBet(d, 5, 3, 0, 0, "今日已售罄");
  EXPECT_EQ(text("CLab_Txt"), "今日已售罄\n投注失败\n错误码5");
  EXPECT_EQ(texture(w("Img_Result")), CRecipientWelfareDuobaoDetail::kBetRefused);
  replyBet(d, 6, 3, 0, 0);
  EXPECT_EQ(text("CLab_Txt"), "投注失败\n错误码6");
  EXPECT_TRUE(detail()->isShown());
}

TEST_F(DuobaoBetTest, ABetOnItsWayStaysOneBetWhenTheBalanceChangesBeforeItsReply) {
  // The bet's own consumption re-queries the player's holdings, and the item list may come at
  // any time: neither hands the player a second click before the server has answered.
  for (int event : {LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, LM_EV_UI_GAMEMSG_GETITEMINFO}) {
    SCOPED_TRACE(event);
    setFukaCount(100);
    DetailDraw d;
    openDraw(d);
    tap(w("CBtn_Duobao"));
    EXPECT_EQ(taken(CBehaviorWelfareDuobao::kBetMsgId).size(), 1u);
    setFukaCount(90);
    CEventManager::GetInstancePtr()->SendEvent(event, nullptr);
    step();
    EXPECT_FALSE(w("CBtn_Duobao")->isTouchEnabled()) << "still waiting for the reply";
    tap(w("CBtn_Duobao"));
    EXPECT_TRUE(taken(CBehaviorWelfareDuobao::kBetMsgId).empty());
    replyBet(d, 0, 1, 1, 1);
    EXPECT_TRUE(w("CBtn_Duobao")->isTouchEnabled()) << "the reply gives the button back";
    tap(w("CBtn_Duobao"));
    EXPECT_EQ(taken(CBehaviorWelfareDuobao::kBetMsgId).size(), 1u);
    replyBet(d, 0, 1, 1, 2);
    tap(w("CBtn_Close"));
  }
}

TEST_F(DuobaoBetTest, ABetThatCouldNotBeSentLeavesTheButtonForAnotherTry) {
  // No reply follows a send that failed at once: the button does not wait for one.
  setFukaCount(100);
  DetailDraw d;
  openDraw(d);
  taken(CBehaviorWelfareDuobao::kBetMsgId);
  sdk.failSends = 5;
  tap(w("CBtn_Duobao"));
  sdk.failSends = 0;
  EXPECT_TRUE(taken(CBehaviorWelfareDuobao::kBetMsgId).empty());
  EXPECT_TRUE(w("CBtn_Duobao")->isTouchEnabled());
  tap(w("CBtn_Duobao"));
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kBetMsgId), std::vector<std::string>{"000000070000000300000001"});
  EXPECT_FALSE(w("CBtn_Duobao")->isTouchEnabled());
}

TEST_F(DuobaoBetTest, APunishedPlayerGetsTheTipsAndNoBetIsSent) {
  setFukaCount(100);
  openDraw(DetailDraw{});
  selfPlayer()->m_shPunishType = 7;
  log.clear();
  tap(w("CBtn_Duobao"));
  EXPECT_TRUE(taken(CBehaviorWelfareDuobao::kBetMsgId).empty());
  cocos2d::ui::Widget* tips = dialogRoot();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(text(tips->getOffspringByName("Label_neir_tips")), "您的账号暂时不能参与夺宝");
  EXPECT_TRUE(std::none_of(log.begin(), log.end(),
                           [](const std::string& line) { return line.rfind("statistic 26000 26021", 0) == 0; }));
  dismissDialog();
}

}  // namespace
}  // namespace welfarescreen
