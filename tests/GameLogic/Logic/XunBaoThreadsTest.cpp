// The treasure hunt over the real road: the status and purchase requests reach the directory
// peer (16025 and 16026, service 160) with the session's player, and each answer the peer gives
// goes to the panel at once as its event (100444, 100445) with a plain copy of its fields; a
// failed or damaged answer raises nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Logic/BehaviorXunBao.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamXunBao.h"
#include "gen/GameLogic/LogicServiceTreasureHuntForClient/TreasureHuntForClientMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/PackedPara.h"
#include "sdk/LMDeviceInfo.h"
#include "support/Bytes.h"
#include "support/LobbyWorld.h"

namespace {

using LogicServiceTreasureHuntForClient::CReqTreasureBuy;
using LogicServiceTreasureHuntForClient::CReqTreasurePage;
using LogicServiceTreasureHuntForClient::CRspTreasureBuy;
using LogicServiceTreasureHuntForClient::CRspTreasurePage;
using NLogic::CBehaviorXunBao;

// The panel's end: a copy of every page and purchase it was handed.
class PanelTap : public IEventHandler {
public:
  // The fixture holds this tap as a member, so both subscriptions stand before SetUp runs and no
  // answer to a test's request can come too early to be recorded.
  PanelTap() {
    subscribeEvent(LM_EV_LTU_RSP_XUNBAO_STATUS, this, &PanelTap::onPage);
    subscribeEvent(LM_EV_LTU_RSP_XUNBAO_BUY, this, &PanelTap::onBuy);
  }
  // Copies, not pointers to the event's parameter, so a test can read them long after the event is
  // over; the order is that of arrival.
  std::vector<LMXunBaoPageData> pages;
  std::vector<LMXunBaoBuyData> buys;

private:
  int onPage(int, LMFramework::LMEventParam* param) {
    // A parameter of another class gives null: the expectation fails and nothing is recorded, so a
    // test waiting for the page fails too instead of reading a wrong type.
    const auto* page = dynamic_cast<const LMFramework::LMEventParamXunBaoPage*>(param);
    EXPECT_NE(page, nullptr);
    if (page != nullptr) pages.push_back(page->data);
    return 0;
  }
  int onBuy(int, LMFramework::LMEventParam* param) {
    const auto* buy = dynamic_cast<const LMFramework::LMEventParamXunBaoBuy*>(param);
    EXPECT_NE(buy, nullptr);
    if (buy != nullptr) buys.push_back(buy->data);
    return 0;
  }
};

// One row across the answer's five parallel item arrays. The field order is also that of the
// logged item text, so {3, 1, 2, 4, 0} is logged as {3,1,2,4,0}.
struct Item {
  int32_t index, count, level, color, order;
};

// Builds an accepted answer that tests then alter or damage. The loop has no bound of its own, so
// the list must fit the answer's item arrays.
std::unique_ptr<CRspTreasureBuy> Bought(const std::vector<Item>& items) {
  auto rsp = std::make_unique<CRspTreasureBuy>();
  rsp->iRet = 0;
  // Differs from the gift type 3 that the purchase test asks for, so a value taken from the
  // request instead of the answer would show.
  rsp->iBuyGiftType = 2;
  rsp->iSecondsToTakeNormalGiftForFree = 3600;
  rsp->iItemNum = static_cast<int32_t>(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    rsp->ItemIndex[i] = items[i].index;
    rsp->ItemCount[i] = items[i].count;
    rsp->ItemLevel[i] = items[i].level;
    rsp->ItemColor[i] = items[i].color;
    rsp->ItemOrder[i] = items[i].order;
  }
  rsp->iEconomyChangedFlag = 3;
  rsp->iLeftDiamondCount = 88;
  // Above the 32-bit range, so a narrowing anywhere between the peer and the panel would change
  // it.
  rsp->llLeftBeanCount = 6000000000LL;
  const std::string desc = "lucky";
  rsp->nRetDescStrLen = static_cast<int16_t>(desc.size());
  // Only the five characters are copied, without a terminator; the length set above bounds the
  // text, and the check at the panel's end builds its string from that length.
  std::memcpy(rsp->szRetDescStr, desc.data(), desc.size());
  rsp->iPresentItemID = 901;
  rsp->iPresentCount = 2;
  rsp->iPresentFinalCount = 5;
  rsp->iPresentItemVaildTime = 86400;
  return rsp;
}

class XunBaoWorldTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the bodies use the session and
    // the unit without checking them again.
    ASSERT_TRUE(LogIn());
    unit = Unit<CBehaviorXunBao>();
    ASSERT_NE(unit, nullptr);
  }

  // Buys and waits for the peer to have heard the purchase, then a few frames for its answer.
  void Buy(int32_t gift, int32_t type, int32_t value) {
    // Counting first lets one test buy several times: the wait is for one more request than
    // before, not for a fixed number. A failed wait leaves only this helper, and the test body
    // goes on.
    const size_t before = Sent(CBehaviorXunBao::kBuyMsgId).size();
    unit->requestXunBaoBuy(gift, type, value);
    ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorXunBao::kBuyMsgId).size() > before; }));
    Frames(10);
  }

  // The one request of that id the peer heard, checked for the service, the time-out and the
  // session's player; null when there is not exactly one.
  template <class Req>
  std::unique_ptr<Req> OnlyRequest(uint16_t msgId) {
    const std::vector<lobbytest::SentRequest> sent = Sent(msgId);
    // EXPECT and an early return, because ASSERT works only in functions that return void. The
    // caller has to assert that the result is not null before using it.
    EXPECT_EQ(sent.size(), 1u);
    if (sent.size() != 1) return nullptr;
    EXPECT_EQ(sent[0].service, 160);
    EXPECT_EQ(sent[0].timeoutMs, 8000);
    auto req = Decode<Req>(sent[0]);
    if (req == nullptr) return nullptr;
    EXPECT_EQ(req->nTransparentLen, 0);
    EXPECT_EQ(req->dwUin, lobbytest::kUin);
    EXPECT_EQ(req->iAccType, facade->getAccountType());
    EXPECT_EQ(req->iClientType, facade->getClientType());
    EXPECT_EQ(req->iGameId, nettest::kGameId);
    return req;
  }

  PanelTap panel;
  // Fetched after the login and never deleted here.
  CBehaviorXunBao* unit = nullptr;
};

// Zeros are mixed with other values on purpose: a copy that skipped zeros would leave defaults
// behind. The discount times run 11 and 12, 21 and 22, 31 and 32 for the three gifts, so swapped
// gifts or swapped ends show.
TEST_F(XunBaoWorldTest, TheStatusPageReplacesEveryDefaultEvenWithZeros) {
  auto page = std::make_unique<CRspTreasurePage>();
  page->iRet = 0;
  page->iNormalGiftBuyType = 0;
  page->iNormalGiftBuyValue = 0;
  page->iHighGiftBuyType = 2;
  page->iHighGiftBuyValue = 300;
  page->iTopGiftBuyType = 0;
  page->iTopGiftBuyValue = 980;
  page->iSecondsToTakeNormalGiftForFree = 0;
  page->nNormalGiftBuyDiscount = 0;
  page->iNormalGiftDiscountBeginTime = 11;
  page->iNormalGiftDiscountEndTime = 12;
  page->nHighGiftBuyDiscount = 8000;
  page->iHighGiftDiscountBeginTime = 21;
  page->iHighGiftDiscountEndTime = 22;
  page->nTopGiftBuyDiscount = 0;
  page->iTopGiftDiscountBeginTime = 31;
  page->iTopGiftDiscountEndTime = 32;
  page->iNormalGiftPresentItemID = 0;
  lmtest::PutText(page->szNormalGiftDescStr, "");
  page->iHighGiftPresentItemID = 702;
  lmtest::PutText(page->szHighGiftDescStr, "a gold card");
  page->iTopGiftPresentItemID = 703;
  lmtest::PutText(page->szTopGiftDescStr, "");
  // Set before the query and used for both queries of this test.
  Answer(CBehaviorXunBao::kPageMsgId, *page);

  unit->queryXunBaoStatus();
  ASSERT_TRUE(RunUntil([&] { return !panel.pages.empty(); }));
  // Has to come before the second query, since it accepts exactly one request of this id.
  ASSERT_NE(OnlyRequest<CReqTreasurePage>(CBehaviorXunBao::kPageMsgId), nullptr);

  ASSERT_EQ(panel.pages.size(), 1u);
  const LMXunBaoPageData& got = panel.pages[0];
  // One comparison covers all twenty numbers, so this order must match the expected list: the
  // fifth entry, 300, is the high gift's price and the twelfth, 8000, its discount.
  const std::vector<int32_t> numbers = {got.iRet,
                                        got.iNormalGiftBuyType,
                                        got.iNormalGiftBuyValue,
                                        got.iHighGiftBuyType,
                                        got.iHighGiftBuyValue,
                                        got.iTopGiftBuyType,
                                        got.iTopGiftBuyValue,
                                        got.iSecondsToTakeNormalGiftForFree,
                                        got.nNormalGiftBuyDiscount,
                                        got.iNormalGiftDiscountBeginTime,
                                        got.iNormalGiftDiscountEndTime,
                                        got.nHighGiftBuyDiscount,
                                        got.iHighGiftDiscountBeginTime,
                                        got.iHighGiftDiscountEndTime,
                                        got.nTopGiftBuyDiscount,
                                        got.iTopGiftDiscountBeginTime,
                                        got.iTopGiftDiscountEndTime,
                                        got.iNormalGiftPresentItemID,
                                        got.iHighGiftPresentItemID,
                                        got.iTopGiftPresentItemID};
  EXPECT_EQ(numbers,
            (std::vector<int32_t>{0, 0, 0, 2, 300, 0, 980, 0, 0, 11, 12, 8000, 21, 22, 0, 31, 32, 0, 702, 703}));
  EXPECT_EQ(got.strNormalGiftDesc, "");
  EXPECT_EQ(got.strHighGiftDesc, "a gold card");
  EXPECT_EQ(got.strTopGiftDesc, "");

  // The same answer again: a second page, not kept anywhere in between.
  unit->queryXunBaoStatus();
  ASSERT_TRUE(RunUntil([&] { return panel.pages.size() == 2; }));
  EXPECT_EQ(panel.pages[1].iTopGiftBuyValue, 980);
}

TEST_F(XunBaoWorldTest, APurchaseCarriesTheSessionAndComesBackWhole) {
  Answer(CBehaviorXunBao::kBuyMsgId, *Bought({{3, 1, 2, 4, 0}, {5, 2, 1, 1, 1}}));
  Buy(3, 2, 980);
  ASSERT_TRUE(RunUntil([&] { return !panel.buys.empty(); }));

  const auto req = OnlyRequest<CReqTreasureBuy>(CBehaviorXunBao::kBuyMsgId);
  ASSERT_NE(req, nullptr);
  // The request's texts travel with their lengths, so each is rebuilt from its length rather than
  // read up to a terminator.
  EXPECT_EQ(std::string(req->szPfKey, static_cast<size_t>(req->nPfKeyLen)), "pfkey");
  EXPECT_EQ(std::string(req->szPf, static_cast<size_t>(req->nPfLen)), lobbytest::kPf);
  EXPECT_EQ(std::string(req->szOpenId, static_cast<size_t>(req->nOpenIdLen)), lobbytest::kOpenId);
  EXPECT_EQ(std::string(req->szOpenKey, static_cast<size_t>(req->nOpenKeyLen)), lobbytest::kOpenKey);
  EXPECT_EQ(std::string(req->szPayToken, static_cast<size_t>(req->nPayTokenLen)), lobbytest::kPayToken);
  EXPECT_EQ(req->iBuyGiftType, 3);
  EXPECT_EQ(req->iBuyType, 2);
  EXPECT_EQ(req->iBuyValue, 980);
  EXPECT_EQ(req->iClientVersion, NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber());
  // Not among the arguments of the call: the unit sets it by itself.
  EXPECT_EQ(req->chIsPresentItem, 1);

  ASSERT_EQ(panel.buys.size(), 1u);
  const LMXunBaoBuyData& got = panel.buys[0];
  EXPECT_EQ(got.iRet, 0);
  EXPECT_EQ(got.iBuyGiftType, 2);
  EXPECT_EQ(got.iSecondsToTakeNormalGiftForFree, 3600);
  EXPECT_EQ(got.iItemNum, 2);
  // Slot 1 is the second item, {5, 2, 1, 1, 1}; slot 2 is the first one unused and has to stay
  // zero.
  EXPECT_EQ(got.ItemIndex[1], 5);
  EXPECT_EQ(got.ItemOrder[1], 1);
  EXPECT_EQ(got.ItemIndex[2], 0) << "nothing past the items";
  EXPECT_EQ(got.iEconomyChangedFlag, 3);
  EXPECT_EQ(got.iLeftDiamondCount, 88);
  EXPECT_EQ(got.llLeftBeanCount, 6000000000LL);
  EXPECT_EQ(std::string(got.szRetDescStr, static_cast<size_t>(got.nRetDescStrLen)), "lucky");
  EXPECT_EQ(got.iPresentItemID, 901);
  EXPECT_EQ(got.iPresentCount, 2);
  EXPECT_EQ(got.iPresentFinalCount, 5);
  EXPECT_EQ(got.iPresentItemVaildTime, 86400);
  EXPECT_TRUE(capture.contains("CBehaviorXunBao::OnResponseXunBaoBuyInfo itemInfo: {3,1,2,4,0}{5,2,1,1,1}"));
  EXPECT_TRUE(capture.contains("itemNum = 2,flag = 3,leftDiamond = 88,leftBean = 6000000000"));
}

TEST_F(XunBaoWorldTest, ARefusalOrNoItemsStillReachThePanel) {
  // An intact answer with a nonzero result and no items. Unlike a damaged one, it still raises the
  // event, and the panel gets the code 1006.
  auto refused = Bought({});
  refused->iRet = 1006;
  Answer(CBehaviorXunBao::kBuyMsgId, *refused);
  Buy(1, 1, 100);
  ASSERT_TRUE(RunUntil([&] { return !panel.buys.empty(); }));
  EXPECT_EQ(panel.buys[0].iRet, 1006);
  EXPECT_EQ(panel.buys[0].iItemNum, 0);
  bool emptyItemText = false;
  for (const lmtest::CapturedRecord& record : capture.records()) {
    // The whole record is compared, because a search for this prefix would also be met by a record
    // with items after it.
    if (record.text == "CBehaviorXunBao::OnResponseXunBaoBuyInfo itemInfo: ") emptyItemText = true;
  }
  EXPECT_TRUE(emptyItemText);
}

TEST_F(XunBaoWorldTest, FailedOrDamagedAnswersRaiseNothing) {
  // 33 items: more than the answer holds, refused by its codec.
  std::string packed = peers::PackedPara(*Bought({{1, 1, 1, 1, 1}}));
  // Makes sure that the bytes overwritten next exist.
  ASSERT_GT(packed.size(), 20u);
  // Four bytes come first, then three numbers of four bytes each, which puts the item count at 16
  // to 19. The high byte leads, so 0, 0, 0, 33 reads as 33.
  packed[16] = 0, packed[17] = 0, packed[18] = 0, packed[19] = 33;  // iItemNum, after the length,
                                                                    // transparent count and 3 numbers
  AnswerRaw(CBehaviorXunBao::kBuyMsgId, packed);
  Buy(1, 1, 100);
  // Waiting for the log line proves the answer was handled; without it the empty list below could
  // just mean that the answer had not arrived yet.
  ASSERT_TRUE(RunUntil([&] { return capture.contains("CBehaviorXunBao: a purchase answer of"); }));
  Frames(20);
  EXPECT_TRUE(panel.buys.empty());

  // Nobody answers: the purchase and the page time out; only the purchase logs.
  directory.ClearReply(CBehaviorXunBao::kBuyMsgId);
  directory.ClearReply(CBehaviorXunBao::kPageMsgId);
  Buy(1, 1, 100);
  unit->queryXunBaoStatus();
  // Both requests must be out before the clock moves, or the later one would not time out with the
  // jump. Buy waits for its own request; the page's is awaited here.
  ASSERT_TRUE(RunUntil([&] { return !Sent(CBehaviorXunBao::kPageMsgId).empty(); }));
  // Past the 8000 ms time-out that the requests carry.
  clock.advance(9000);
  ASSERT_TRUE(RunUntil([&] { return capture.contains("CBehaviorXunBao::OnResponseXunBaoBuyInfo result = "); }));
  Frames(10);
  EXPECT_TRUE(panel.buys.empty());
  EXPECT_TRUE(panel.pages.empty());
  EXPECT_FALSE(capture.contains("CBehaviorXunBao: a status page"));
}

TEST_F(XunBaoWorldTest, ASessionTextTooLongForItsFieldStopsThePurchase) {
  // Copies taken before the setters overwrite the session, to put it back after each case.
  const std::string openId = facade->getOpenId(), openKey = facade->getOpenKey(), pf = facade->getPf(),
                    payToken = facade->getPayToken();
  struct Case {
    const char* what;
    std::function<void(const std::string&)> set;
    size_t room;
  };
  // The last number is the longest text the field takes: an open id of 257 characters stops the
  // purchase, one of 256 goes out.
  const Case cases[] = {
      {"open id", [&](const std::string& v) { facade->setOpenId(v); }, 256},
      {"open key", [&](const std::string& v) { facade->setOpenKey(v); }, 256},
      {"platform", [&](const std::string& v) { facade->setPf(v); }, 128},
      {"pay token", [&](const std::string& v) { facade->setPayToken(v); }, 128},
  };
  Answer(CBehaviorXunBao::kBuyMsgId, *Bought({}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, since the requests of earlier cases stay in the list.
    const size_t before = Sent(CBehaviorXunBao::kBuyMsgId).size();
    c.set(std::string(c.room + 1, 'x'));
    unit->requestXunBaoBuy(1, 1, 100);
    // Time for a wrongly sent request to reach the peer, so that the unchanged count means
    // something.
    Frames(20);
    EXPECT_EQ(Sent(CBehaviorXunBao::kBuyMsgId).size(), before);
    // Whole at the field's size.
    c.set(std::string(c.room, 'y'));
    Buy(1, 1, 100);
    EXPECT_EQ(Sent(CBehaviorXunBao::kBuyMsgId).size(), before + 1);
    // All four are restored, so the next case differs from the logged-in session in one text only.
    facade->setOpenId(openId);
    facade->setOpenKey(openKey);
    facade->setPf(pf);
    facade->setPayToken(payToken);
  }
  // One line for each overlong text; the four that fit exactly add none.
  EXPECT_EQ(capture.count("a session text does not fit the purchase, not sent"), 4u);
}

TEST(XunBaoItemText, JoinsEveryItemWithinTheRecord) {
  LMXunBaoBuyData buy;
  EXPECT_EQ(CBehaviorXunBao::itemText(buy), "");
  // The count claims more items than the arrays hold, and the text has to stop at the arrays' end:
  // 32 braces, not 40.
  buy.iItemNum = 40;  // never past the record's 32
  for (int i = 0; i < LMXunBaoBuyData::kMaxItems; ++i) buy.ItemIndex[i] = i;
  const std::string text = CBehaviorXunBao::itemText(buy);
  EXPECT_EQ(std::count(text.begin(), text.end(), '{'), 32);
  // The last item is index 31 with its other fields at their default zero, twelve characters in
  // all.
  EXPECT_EQ(text.substr(text.size() - 12), "{31,0,0,0,0}");
}

}  // namespace
