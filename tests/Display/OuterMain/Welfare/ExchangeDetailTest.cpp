// The welfare exchange's detail popup as a player uses it: opened from a goods cell, the
// price, stock and own limit shown with the reason an exchange is not possible, the exchange
// clicked and its request packed at the SDK as the exchange service gets it, the contact form's
// confirmation for goods that need a phone number, the server's answer as the reward effect or
// an error dialog, and the way to get more of the currency.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/ExchangeInfoRequest.h"
#include "Display/OuterMain/Welfare/ExchangeScreen.h"
#include "Source/Scene/LoadingSprite.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "support/LogCapture.h"

namespace exchangescreen {
namespace {

using Lines = std::vector<std::string>;

// What the detail hands on: the contact form's request, the reward effect, the card help.
class DetailProbe : public IEventHandler {
public:
  // The subscriptions are made at construction, so the probe hears only events sent after it is
  // declared. The tests therefore build it before they open the detail whose events they compare.
  DetailProbe() {
    subscribeEvent(LM_EV_UTE_SHOW_SHOP_EXCHANGE_PERSONINFO, this, &DetailProbe::onForm);
    subscribeEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, this, &DetailProbe::onReward);
    subscribeEvent(LM_EV_UI_HIDE_EXCHANGE_PERSONAL_INFO, this, &DetailProbe::onHideForm);
    subscribeEvent(LM_EV_UTU_WELFARE_TO_GET_FUKA, this, &DetailProbe::onFuka);
    subscribeEvent(LM_EV_UI_REQUEST_HIDE_WELARE_MAIN, this, &DetailProbe::onHideMain);
  }
  // Writes the request as "form", the exchange flag, the exchange type and the goods name. The
  // payload is cast without a type check, so this event must carry an ExchangeInfoRequest in
  // pParam.
  int onForm(int, LMFramework::LMEventParam* p) {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(p);
    const auto* request = param ? static_cast<const ExchangeInfoRequest*>(param->pParam) : nullptr;
    if (request)
      heard.push_back("form " + std::to_string(request->bForExchange) + " " + std::to_string(request->nExType) + " " +
                      request->strItemName);
    // The requester is kept apart from the text because a pointer has no fixed value to write into
    // an expected line. An event without a request resets it to null.
    requester = request ? request->pRequester : nullptr;
    return 0;
  }
  // A parameter of another type adds no line, so a wrongly typed reward event shows up as a
  // missing entry in the comparison.
  int onReward(int, LMFramework::LMEventParam* p) {
    auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(p);
    if (reward)
      heard.push_back("reward " + std::to_string(reward->bWelfareReward) + " " + reward->strWelfareIcon + " " +
                      reward->strWelfareName + " " + reward->strWelfareTips);
    return 0;
  }
  int onHideForm(int, LMFramework::LMEventParam*) {
    heard.push_back("hide form");
    return 0;
  }
  // Only whether a pointer came along is recorded, since the widget behind it differs from run to
  // run.
  int onFuka(int, LMFramework::LMEventParam* p) {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(p);
    heard.push_back(std::string("fuka help ") + (param && param->pParam ? "anchored" : "none"));
    return 0;
  }
  int onHideMain(int, LMFramework::LMEventParam*) {
    heard.push_back("hide main");
    return 0;
  }
  // One list takes the lines of all handlers in order of arrival, so comparing it as a whole
  // checks the order and also that nothing else was sent.
  Lines heard;
  // Borrowed and only ever compared with the open detail, never read through.
  void* requester = nullptr;
};

// The helpers cover both ends of an exchange: the popup is opened by its event, requests are read
// back from the SDK's record, and replies are fed in under the same message id.
class ExchangeDetailTest : public ExchangeScreenFixture {
protected:
  // The goods id travels in nParam1, so the goods, the card count and any limit have to be in the
  // stores before this is called.
  void openDetail(int id) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = id;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_EXCHANGE_DETAIL, &param);
    step(10);
  }
  bool shownIn(const char* name) { return visible(inPopup(name)); }
  // The exchange requests that reached the SDK, decoded.
  std::vector<ItemExchangeMsgPara::CRequestItemExchange> exchangesSent() {
    std::vector<ItemExchangeMsgPara::CRequestItemExchange> out;
    // Reading does not empty the SDK's record, so counts add up over a test until sdk.sent is
    // cleared. Bytes that fail to unpack are left out, so an expected size also proves that the
    // requests could be decoded.
    for (const std::string& bytes : sentOf(NLogic::CBehaviorExchange::kExchangeMsgId)) {
      auto req = std::make_unique<ItemExchangeMsgPara::CRequestItemExchange>();
      if (req->Unpack(bytes.data(), static_cast<int16_t>(bytes.size())) == 0) out.push_back(*req);
    }
    return out;
  }
  // Result 0 is the acceptance and other values are refusals. The target item id matters for an
  // acceptance, since the popup compares it with the goods it shows; the text may be empty.
  void replyExchange(int16_t result, int32_t destItem, const std::string& text) {
    auto rsp = std::make_unique<ItemExchangeMsgPara::CResponseItemExchange>();
    rsp->nResultID = result;
    rsp->iDestItemID = destItem;
    rsp->iDestItemNum = 1;
    rsp->set_szDesc(text.data(), static_cast<int16_t>(text.size()));
    deliver(NLogic::CBehaviorExchange::kExchangeMsgId, *rsp);
  }
  std::string dialogText() {
    cocos2d::ui::Widget* root = dialogRoot();
    return textOf(root ? root->getOffspringByName("Label_neir_tips") : nullptr);
  }
};

TEST_F(ExchangeDetailTest, AffordabilityAndTheLimitsDecideWhatThePlayerCanDo) {
  addGoods({7, 1, 4, 20});
  // The descriptions are keyed by the target item, which addGoods sets to 50000000 plus the goods
  // id: 50000007 for goods 7.
  exchanges()->m_mapWelfareExchangeDetail[50000007].vecDesc = {"first line", "second line"};
  // The inputs are the cards owned and, if limits is set, a stored limit. A period of 0 means a
  // lifetime limit, otherwise a daily one. The three flags after it are the expected visibility of
  // the exchange button, the get button and the tip.
  struct Case {
    const char* what;
    int cards;
    bool limits;
    int32_t stock, mine, period;
    bool exchange, get, tips;
    const char* tipsText;
  };
  // Against a price of 20, 20 cards are enough and 19 are not, which fills "%s不足" with the
  // currency's name. With enough cards but a stock or own remainder of 0, neither button shows,
  // since more cards would not help.
  const Case cases[] = {
      {"exactly the price", 20, false, 0, 0, 0, true, false, false, ""},
      {"one card short", 19, false, 0, 0, 0, false, true, true, "福卡不足"},
      {"stock used up", 20, true, 0, 3, 0, false, false, true, "已达兑换上限"},
      {"own daily limit used up", 20, true, 5, 0, 1, false, false, true, "已达兑换上限"},
      {"within both limits", 25, true, 5, 2, 0, true, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one store, so the limit of an earlier row has to go before a row that expects
    // none.
    exchanges()->m_mapExchangeLimit.clear();
    if (c.limits) {
      ExchangeDynamicLimit limit;
      limit.dwExchangeID = 7;
      limit.iLeftNum = c.stock;
      limit.iMyLeftNum = c.mine;
      limit.iMyTotalNum = 3;
      limit.aiReserved[0] = c.period;
      exchanges()->setExchangeLimit(limit);
    }
    setFukaCount(c.cards);
    // The loop does not close the popup between rows, so a later event must bring the buttons,
    // tips and panels up to date and not only fill them once.
    openDetail(7);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(textOf(inPopup("CLab_Title")), "商品7");
    EXPECT_EQ(shownIn("Button_exchange"), c.exchange);
    EXPECT_EQ(shownIn("Button_get"), c.get) << "welfare cards always have a way to get more";
    EXPECT_EQ(shownIn("Panel_tips"), c.tips);
    if (c.tips) {
      EXPECT_EQ(textOf(inPopup("Label_tips")), c.tipsText);
    }
    EXPECT_EQ(shownIn("Panel_Nums_Left"), c.limits);
    EXPECT_EQ(shownIn("Panel_Limit"), c.limits);
    if (c.limits) {
      EXPECT_EQ(textOf(inPopup("Label_nums_left")), std::to_string(c.stock));
      // The same two numbers appear in different panels by period: the fourth row, with period 1,
      // must show 0 of 3 in the daily panel while the lifetime panel is hidden.
      const bool lifetime = c.period == 0;
      EXPECT_EQ(shownIn("Panel_total_limit"), lifetime);
      EXPECT_EQ(shownIn("Panel_day_limit"), !lifetime);
      EXPECT_EQ(textOf(inPopup(lifetime ? "Label_daylimit_total_remain" : "Label_daylimit_today_remain")),
                std::to_string(c.mine));
      EXPECT_EQ(textOf(inPopup(lifetime ? "Label_daylimit_total_limit" : "Label_daylimit02_today_limit")), "3");
    }
    EXPECT_EQ(textOf(inPopup("Label_price_origin")), "福卡 20");
    auto* lines = dynamic_cast<cocos2d::ui::ListView*>(inPopup("ListView_Content"));
    ASSERT_NE(lines, nullptr);
    // The count also guards against description lines piling up when the same goods is opened
    // again: it stays 2 for every row.
    ASSERT_EQ(lines->getItems()->count(), 2u);
    EXPECT_EQ(textOf(in(lines->getItem(1), "CLab_Content")), "second line");
  }
}

TEST_F(ExchangeDetailTest, ADiscountedPlainGoodsIsExchangedAtItsDiscountPriceAndRewarded) {
  Goods g{8, 1, 4, 40};
  // The window runs from five seconds before now to five seconds after it, so the price of 25
  // applies instead of 40.
  g.discountBegin = -5;
  g.discountEnd = 5;
  g.discountPrice = 25;
  addGoods(g);
  // 25 cards lie below the full price of 40 and match the discount exactly, so the exchange button
  // can only show if the discount price is compared.
  setFukaCount(25);
  DetailProbe probe;
  openDetail(8);
  EXPECT_TRUE(shownIn("Panel_price_with_discount"));
  EXPECT_FALSE(shownIn("Panel_price_no_discount"));
  EXPECT_EQ(textOf(inPopup("Label_price_origin_price")), "福卡 40");
  EXPECT_EQ(textOf(inPopup("Label_price_discount_price")), "福卡 25");
  ASSERT_TRUE(shownIn("Button_exchange")) << "the discount price is what the player must own";
  tap(inPopup("Button_exchange"));
  const auto sent = exchangesSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].iExchangeID, 8);
  // The request carries the price actually charged, 25, and not the original 40.
  EXPECT_EQ(sent[0].iSourceItemNum, 25);
  EXPECT_EQ(sent[0].iSourceItemID, 33000000);
  EXPECT_EQ(sent[0].iDestItemNum, 1);
  EXPECT_EQ(sent[0].iDestItemID, 50000008);
  // Goods of type 4 need no contact data, so both the phone number and the Pingo number stay
  // empty.
  EXPECT_EQ(sent[0].nPhoneNumLen, 0);
  EXPECT_EQ(sent[0].dwPingoNum, 0u);
  EXPECT_TRUE(LoadingSprite::getInstance()->isShowing());
  replyExchange(0, 50000008, "");
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing());
  // The reply had no text, so the reward's tip falls back to the stored string 279. The reward
  // must be sent before the form is closed.
  EXPECT_EQ(probe.heard, (Lines{"reward 1 image/UI/Welfare/exchange_goods.png 商品8 兑换成功", "hide form"}));
  // A reply for other goods: no effect, the form still closed.
  probe.heard.clear();
  lmtest::LogCapture logs;
  // Item 123 is not the target 50000008 of the open goods, so the reply must not be shown as this
  // goods' reward although its result is 0.
  replyExchange(0, 123, "done");
  EXPECT_EQ(probe.heard, Lines{"hide form"});
  EXPECT_TRUE(logs.contains("LMExchangeInfor::onRspExchangeStuff  target = 50000008d,rsp = 123"));
}

TEST_F(ExchangeDetailTest, PingoGoodsSendTheStoredNumberAndPhoneGoodsGoThroughTheForm) {
  PersonInformation person;
  person.phoneNum = "13911112222";
  person.pingo = "4242";
  exchanges()->setPersonInfor(person);
  // The third value is the type that picks the path: 2 sends the stored Pingo number at once, 1
  // asks for a phone number through the form first.
  addGoods({9, 1, 2, 5});
  addGoods({10, 1, 1, 5});
  setFukaCount(50);
  DetailProbe probe;
  openDetail(9);
  tap(inPopup("Button_exchange"));
  auto sent = exchangesSent();
  ASSERT_EQ(sent.size(), 1u);
  // The number is stored as text and sent as an integer, so "4242" must arrive as 4242.
  EXPECT_EQ(sent[0].dwPingoNum, 4242u);
  EXPECT_TRUE(probe.heard.empty()) << "no form for a Pingo number";
  // The record is emptied so that the counts for goods 10 start at zero. The request for goods 9
  // stays unanswered, yet the confirmation for goods 10 is expected to be sent.
  sdk.sent.clear();

  openDetail(10);
  tap(inPopup("Button_exchange"));
  EXPECT_EQ(probe.heard, Lines{"form 1 1 商品10"});
  // The form is told who asked, and its confirmation must bring that same pointer back in pParam,
  // which is how the popup knows its own.
  EXPECT_EQ(probe.requester, static_cast<void*>(detail()));
  EXPECT_TRUE(exchangesSent().empty()) << "nothing before the form confirms";
  // Another requester's confirmation is not this popup's.
  LMFramework::LMEventParamBase other;
  // The confirmation is a broadcast event, so a pointer that is not the detail must be ignored
  // even though a phone number comes with it.
  other.pParam = &probe;
  other.strParam1 = "13800000000";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &other);
  EXPECT_TRUE(exchangesSent().empty());
  LMFramework::LMEventParamBase mine;
  mine.pParam = detail();
  mine.strParam1 = "";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &mine);
  sent = exchangesSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::string(sent[0].szPhoneNum, static_cast<size_t>(sent[0].nPhoneNumLen)), "13911112222")
      << "an empty form text takes the stored phone";
  sdk.sent.clear();
  // Answered, the next confirmation is an exchange of its own.
  replyExchange(0, 50000010, "");
  // A number typed into the form wins over the stored 13911112222. The requester pointer is still
  // set from the first confirmation.
  mine.strParam1 = "13733334444";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &mine);
  sent = exchangesSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::string(sent[0].szPhoneNum, static_cast<size_t>(sent[0].nPhoneNumLen)), "13733334444");
}

TEST_F(ExchangeDetailTest, WhileAnExchangeWaitsForItsAnswerNoFurtherOneIsSent) {
  addGoods({12, 1, 4, 5});
  addGoods({13, 1, 1, 5});
  setFukaCount(50);
  DetailProbe probe;
  openDetail(12);
  for (int click = 0; click < 3; ++click) tap(inPopup("Button_exchange"));
  // The record is not cleared until the later part of the test, so the counts 1, 2 and 3 are
  // running totals, each step adding exactly one request.
  EXPECT_EQ(exchangesSent().size(), 1u) << "the price is spent once";
  // The answer, or the loading's end without one, lets the player exchange again.
  replyExchange(17, 0, "今日已售罄");
  step(5);
  dismissDialog();
  tap(inPopup("Button_exchange"));
  EXPECT_EQ(exchangesSent().size(), 2u);
  // The second request gets no answer. Running just past the ten seconds of the loading must
  // release the popup for a third one.
  runFor(10.2f);
  tap(inPopup("Button_exchange"));
  EXPECT_EQ(exchangesSent().size(), 3u);
  replyExchange(17, 0, "今日已售罄");
  step(5);
  dismissDialog();
  sdk.sent.clear();
  // The contact form's confirmation given twice for phone goods.
  openDetail(13);
  tap(inPopup("Button_exchange"));
  // This makes sure the form was really asked for before its confirmation is imitated below.
  ASSERT_EQ(probe.requester, static_cast<void*>(detail()));
  LMFramework::LMEventParamBase mine;
  mine.pParam = detail();
  mine.strParam1 = "13733334444";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &mine);
  // No button is involved in the second confirmation, so the wait for an answer has to be checked
  // on the confirmation's path too, not only in the button's click.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &mine);
  EXPECT_EQ(exchangesSent().size(), 1u);
}

TEST_F(ExchangeDetailTest, RefusalsShowTheServersTextOrTheFilledFailureText) {
  addGoods({11, 1, 4, 5});
  setFukaCount(5);
  openDetail(11);
  tap(inPopup("Button_exchange"));
  // A refusal with a text of its own shows that text unchanged, whatever the result code.
  replyExchange(17, 0, "今日已售罄");
  step(5);
  EXPECT_EQ(dialogText(), "今日已售罄");
  dismissDialog();
  // A downloaded text is filled, never used as a format.
  outer()->m_mapStringInfo[280] = "failed %s%n code %d";
  // Only %d may be replaced, here by 23. Handed to a printf-like function, %s and %n would read
  // arguments that are not there and %n would write to memory. The fixture's SetUp sets string 280
  // anew for the next test.
  tap(inPopup("Button_exchange"));
  replyExchange(23, 0, "");
  step(5);
  EXPECT_EQ(dialogText(), "failed %s%n code 23");
  dismissDialog();
  // No answer at all: the loading goes after ten seconds, nothing else.
  tap(inPopup("Button_exchange"));
  EXPECT_TRUE(LoadingSprite::getInstance()->isShowing());
  // The extra 0.2 seconds leave room for the frame in which the ten seconds run out.
  runFor(10.2f);
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing());
  EXPECT_EQ(dialogRoot(), nullptr);
}

TEST_F(ExchangeDetailTest, APunishedPlayerIsToldAndNothingIsSent) {
  addGoods({12, 1, 4, 5});
  setFukaCount(5);
  // Five cards pay the price of five, so the button is there and only the punishment can stop the
  // exchange. TearDown sets the type back to 0 because the player outlives the test.
  selfPlayer()->m_shPunishType = 7;
  openDetail(12);
  tap(inPopup("Button_exchange"));
  step(5);
  EXPECT_EQ(dialogText(), "账号受限，暂不能兑换");
  EXPECT_TRUE(exchangesSent().empty());
}

TEST_F(ExchangeDetailTest, TheGetButtonLeadsToTheCardHelpOrTheItemsCommand) {
  addGoods({13, 1, 4, 50});
  Goods beans{14, 1, 4, 50};
  // The currency decides where the get button leads: welfare cards open the card help, other items
  // run the command in their item configuration.
  beans.source = 40000001;
  addGoods(beans);
  Goods bare{15, 1, 4, 50};
  bare.source = 40000099;
  addGoods(bare);
  // The item table is shared, so the entry is added only when it has none for this id yet.
  if (!LMItemInfoConfig::getInstance()->find(40000001)) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = 40000001;
    item->m_sFakeUrl = "llcustom@shop_beans";
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  setFukaCount(0);
  DetailProbe probe;
  openCentre();
  openDetail(13);
  // Opening the centre and the popup may log as well; clearing here leaves only what the tap
  // causes.
  log.clear();
  tap(inPopup("Button_get"));
  EXPECT_EQ(popup(), nullptr) << "the popup goes first";
  EXPECT_EQ(probe.heard, Lines{"fuka help anchored"});
  EXPECT_EQ(only({"statistic 26000 26022"}).size(), 1u);
  probe.heard.clear();

  openDetail(14);
  ASSERT_TRUE(shownIn("Button_get"));
  log.clear();
  tap(inPopup("Button_get"));
  EXPECT_EQ(only({"go"}), (Lines{"go llcustom@shop_beans 0", "go llcustom@shop_beans 1"}));
  // For an item with a command the welfare centre is asked to hide, while the card help is not
  // called again.
  EXPECT_EQ(probe.heard, Lines{"hide main"});

  openDetail(15);
  // With 0 cards the price of 50 is not met, so the button would show if item 40000099 had a way
  // to get it.
  EXPECT_FALSE(shownIn("Button_get")) << "no way to get that item";
}

}  // namespace
}  // namespace exchangescreen
