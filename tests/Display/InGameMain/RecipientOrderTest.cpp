// The bidding panels at the table: bidding reports through the table kit into the real bidding
// unit of the mode, the own buttons clicked through the window (their presses reach the server
// as the unit's bid commands), the seats' tips, voices and the turn clock, the landlord's
// corner marks, point bidding's usable points and its one-time hint, a reconnection and a
// private-table watcher.
#include "Display/InGameMain/RecipientOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/MatchRecords.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/ViewSeatUserData.h"
#include "Display/InGameMain/RecipientOrderEx.h"
#include "RoundPanelsFixture.h"
#include "support/LogCapture.h"

namespace {

using roundpanels::Log;

// Every test drives the panel by injected reports. The arguments of injectOrder read as the chair
// that just answered (-1 for none), the chair whose turn comes next, and the answer. View chair 0
// is the local player, 1 the right seat and 2 the left.
class RecipientOrderTest : public roundpanels::RoundPanelsFixture {
protected:
  void SetUp() override {
    RoundPanelsFixture::SetUp();
    // The tests count these events in the log. A check that an event was heard zero times proves
    // something only while its id is in this list.
    locals.record({100251, 100252, 100253, 100254, 100492, 100493, 100494, 100495, 100672, 100673, 100236, 100479});
  }
  void TearDown() override {
    // These values sit in the data store and the seats rather than in the fixture, so each is put
    // back before the base takes the table down.
    store()->getDateInfoData()->m_bIsPrivateRoom = false;
    store()->getViewSeatUserData()->m_bWatching = 0;
    store()->getInGameUserData()->setOrderType(0);
    store()->getInGameUserData()->m_iOrderTimeout = 10;
    for (int8_t v = 0; v < 3; ++v) seat(v)->m_nRemainTime = 0;
    RoundPanelsFixture::TearDown();
  }
  // At the classic table of the mode, the bidding started by the deal.
  void biddingAt(int playMode) {
    ASSERT_NE(sitDown(playMode), nullptr);
    injectDeal();
    // Events and calls from seating and dealing are dropped here, so a test's counts begin with
    // its first report.
    locals.take();
    urls.calls.clear();
  }
  cocos2d::ui::Widget* button(const char* panel, const char* name) { return control(panel, name); }
  // The index is the view chair and must be 0, 1 or 2, because the array is read without a range
  // check.
  bool tip(int viewChair, const char* name) {
    static const char* const kTips[3] = {"Panel_SeftTips_playing", "Panel_RightTips_playing", "Panel_leftTips_playing"};
    return shown(kTips[viewChair], name);
  }
  // The kit's command list keeps growing when a test seats the player again, so callers compare
  // with an earlier size or expect the bids of all rounds. A command without a body becomes -99,
  // which equals no real bid and still counts.
  std::vector<int> sentBids() {
    std::vector<int> out;
    for (const auto& sent : kit->sdk().commandsOfType(6))
      out.push_back(sent.cmd ? sent.cmd->stBody.stOrder.bOrder : -99);
    return out;
  }
  CSingClockGroup* clock() { return CSingClockGroup::getInstance(); }
};

TEST_F(RecipientOrderTest, TheFirstReportOffersTheCallWithTheClockOfTheTurn) {
  // The seconds of the own turn: the remaining ones of a resumed turn, else the configured
  // bidding time, else 10.
  const struct { int remain, configured, expected; } kCases[] = {{7, 12, 7}, {0, 12, 12}, {0, 0, 10}, {-3, -1, 10}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    biddingAt(0);
    EXPECT_EQ(round()->m_nCurSOSection, 4);
    for (int v = 0; v < 3; ++v)
      for (const char* name : {"Img_jiaodizhu", "Img_bujiao", "Img_qiangdizhu", "Img_buqiang"})
        EXPECT_FALSE(tip(v, name)) << v << name;
    // Both values are set before the report, because the report is what starts the clock and picks
    // the seconds.
    seat(0)->m_nRemainTime = c.remain;
    store()->getInGameUserData()->m_iOrderTimeout = c.configured;
    injectOrder(-1, 0, 0);
    EXPECT_EQ(store()->m_cOrderStatus, 0);
    EXPECT_EQ(store()->m_cOrderRsp, -1);
    EXPECT_TRUE(shown("Panel_button_playing", "Img_BtnJiaodizhu"));
    EXPECT_FALSE(shown("Panel_button_playing", "Img_BtnQingdizhu"));
    EXPECT_EQ(clock()->getRunningChair(), 0);
    // The own clock is looked up under the button panel that is on offer, not at a fixed place on
    // the table.
    EXPECT_EQ(clockSeconds(control("Panel_button_playing", "Img_BtnJiaodizhu")), c.expected);
    const Log log = locals.take();
    EXPECT_EQ(log.back(), "100672") << "the total timer continues after the own clock starts";
    EXPECT_EQ(urls.calls, (std::vector<std::string>{roundpanels::kFlash}));
    // The check is for at most 0 and not for exactly 0, since the last case starts from -3.
    EXPECT_LE(seat(0)->m_nRemainTime, 0) << "a resumed turn's seconds serve once";
  }
}

// The right seat's answer selects the panel: 1 (called) leads to rob or not, -1 (refused) leaves
// the call open to the local player.
TEST_F(RecipientOrderTest, TheRightSeatsCallOrRefusalDecidesTheOwnButtons) {
  biddingAt(0);
  injectOrder(-1, 1, 0);
  EXPECT_EQ(clock()->getRunningChair(), 1) << "the right seat's clock";
  EXPECT_FALSE(shown("Panel_button_playing", "Img_BtnJiaodizhu"));
  locals.take();
  // The capture starts after the opening report, so the count of one belongs to the right seat's
  // bid alone.
  lmtest::LogCapture logs;
  injectOrder(1, 0, 1);
  EXPECT_TRUE(tip(1, "Img_jiaodizhu"));
  EXPECT_EQ(logs.count("avatarPlayEvent  cViewChair :1  enType:8"), 1u);
  EXPECT_EQ(heard(locals.take(), "100236 1 Man/Man_Order.ogg"), 1);
  EXPECT_TRUE(shown("Panel_button_playing", "Img_BtnQingdizhu")) << "rob or not";
  EXPECT_FALSE(shown("Panel_button_playing", "Img_BtnJiaodizhu"));
  EXPECT_EQ(clock()->getRunningChair(), 0);

  // A refusal instead: call or not again, the refusal shown at the right seat.
  biddingAt(0);
  injectOrder(-1, 1, 0);
  // A reported refusal is -1, while the command sent by the own refusing button carries 0.
  injectOrder(1, 0, -1);
  EXPECT_TRUE(tip(1, "Img_bujiao"));
  EXPECT_FALSE(tip(1, "Img_jiaodizhu"));
  EXPECT_EQ(heard(locals.take(), "100236 1 Man/Man_NoOrder.ogg"), 1);
  EXPECT_TRUE(shown("Panel_button_playing", "Img_BtnJiaodizhu"));
  EXPECT_FALSE(shown("Panel_button_playing", "Img_BtnQingdizhu"));
}

TEST_F(RecipientOrderTest, EachOwnButtonSendsItsBidShowsItsTipAndHidesTheButtons) {
  const struct {
    const char* panel;
    const char* button;
    const char* event;
    int bid;  // the command's choice: 1 call or rob, 0 not
    const char* tipName;
    const char* voice;
  } kCases[] = {
      {"Img_BtnJiaodizhu", "Btn_jiaodizhu", "100251", 1, "Img_jiaodizhu", "Man/Man_Order.ogg"},
      {"Img_BtnJiaodizhu", "Btn_bujiao", "100252", 0, "Img_bujiao", "Man/Man_NoOrder.ogg"},
      {"Img_BtnQingdizhu", "Btn_qiangdizhu", "100253", 1, "Img_qiangdizhu", "Man/Man_Rob"},
      {"Img_BtnQingdizhu", "Btn_buqiang", "100254", 0, "Img_buqiang", "Man/Man_NoRob.ogg"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    biddingAt(0);
    injectOrder(-1, 1, 0);
    // The own panel cannot be chosen directly. A refusal by the right seat brings up the call
    // panel, a call brings up the rob panel, and each case picks the answer its button needs.
    injectOrder(1, 0, std::string(c.panel) == "Img_BtnJiaodizhu" ? -1 : 1);
    ASSERT_TRUE(shown("Panel_button_playing", c.panel));
    locals.take();
    // The bids of the earlier cases are still in the list, so the press is judged by the growth of
    // exactly one.
    const size_t before = sentBids().size();
    clickOn(button(c.panel, c.button));
    const Log log = locals.take();
    EXPECT_EQ(heard(log, c.event), 1);
    EXPECT_EQ(heard(log, "100673"), 1);
    EXPECT_EQ(heard(log, std::string("100236 1 ") + c.voice), 1);
    ASSERT_EQ(sentBids().size(), before + 1);
    EXPECT_EQ(sentBids().back(), c.bid);
    EXPECT_TRUE(tip(0, c.tipName));
    EXPECT_FALSE(shown("Panel_button_playing", c.panel));
    // A running chair of -1 means no clock runs, so the press has ended the own turn at once.
    EXPECT_EQ(clock()->getRunningChair(), -1);
  }

  // A press while another seat has the turn (a panel left on screen) sends nothing.
  biddingAt(0);
  injectOrder(-1, 1, 0);
  // The panel is forced visible to show that a press is judged by whose turn it is and not by
  // whether the button can be seen.
  control("Panel_button_playing", "Img_BtnJiaodizhu")->setVisible(true);
  locals.take();
  const size_t sent = sentBids().size();
  clickOn(button("Img_BtnJiaodizhu", "Btn_jiaodizhu"));
  EXPECT_EQ(heard(locals.take(), "100251"), 0);
  EXPECT_EQ(sentBids().size(), sent);
}

TEST_F(RecipientOrderTest, TheOwnClockRunningOutRefusesToCallOrToRob) {
  // Two configured seconds keep the wait short. The 2.2 s stepped below pass the end of the clock
  // with a little to spare.
  store()->getInGameUserData()->m_iOrderTimeout = 2;
  biddingAt(0);
  injectOrder(-1, 0, 0);
  steps(2.2f);
  EXPECT_EQ(heard(locals.take(), "100252"), 1) << "no call";
  EXPECT_EQ(sentBids(), (std::vector<int>{0}));

  biddingAt(0);
  injectOrder(-1, 1, 0);
  // After the right seat's call the running clock belongs to the rob panel, so its end must raise
  // 100254 and not 100252.
  injectOrder(1, 0, 1);
  steps(2.2f);
  EXPECT_EQ(heard(locals.take(), "100254"), 1) << "no rob after a call";
  // The first 0 is the bid of the round above, as the list spans both seatings.
  EXPECT_EQ(sentBids(), (std::vector<int>{0, 0}));
}

TEST_F(RecipientOrderTest, TheBiddingResultMarksTheLandlordsCards) {
  biddingAt(0);
  injectOrder(-1, 1, 0);
  // The turn passes on to the left seat, so the own buttons play no part when the result arrives.
  injectOrder(1, 2, 1);
  ASSERT_TRUE(tip(1, "Img_jiaodizhu"));
  locals.take();
  GameSvr::TableMsg result = msgOf(27);
  result.stBody.stOrderResult.bLordChair = 1;
  inject(result);
  EXPECT_EQ(round()->m_cLordViewChair, 1);
  // Both card panels of the landlord's seat carry the mark. The own hand is checked as the
  // counterexample.
  for (const char* name : {"Panel_rightMing_card", "Panel_rightGive_card"})
    EXPECT_TRUE(dynamic_cast<cocos2d::ui::LMCardPanel*>(control(name))->isShowCornerMark()) << name;
  EXPECT_FALSE(dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_selfHand_card"))->isShowCornerMark());
  EXPECT_FALSE(tip(1, "Img_jiaodizhu")) << "tips hidden at once";
  const Log log = locals.take();
  EXPECT_EQ(heard(log, "100236 1 Special/Special_lord.ogg"), 1);
  // The clock reset comes last, after the landlord's voice.
  EXPECT_EQ(log.back(), "100673");
  EXPECT_EQ(clock()->getRunningChair(), -1);
}

TEST_F(RecipientOrderTest, APrivateTableWatcherHearsTheBidsButSeesNoTurn) {
  biddingAt(0);
  // The watcher's state is set after the deal but before the first report, so no own or other
  // clock has started yet.
  store()->getDateInfoData()->m_bIsPrivateRoom = true;
  store()->getViewSeatUserData()->m_bWatching = 1;
  injectOrder(-1, 1, 0);
  locals.take();
  injectOrder(1, 2, 1);
  EXPECT_EQ(heard(locals.take(), "100236 1 Man/Man_Order.ogg"), 1);
  EXPECT_FALSE(tip(1, "Img_jiaodizhu"));
  // The report hands the turn to the left seat, yet no clock starts for a watcher.
  EXPECT_EQ(clock()->getRunningChair(), -1);
}

TEST_F(RecipientOrderTest, AReconnectionRestoresTheBiddingOnlyInItsSection) {
  biddingAt(0);
  // As the replay leaves the store: the right seat called, the local player's turn with 6 s left.
  seat(1)->m_cOrderType = 1;
  round()->m_cLastTurnChair = 1;
  round()->m_cOnTurnViewChair = 0;
  round()->m_cLordViewChair = -1;
  seat(0)->m_nRemainTime = 6;
  // This event makes the panel rebuild itself from the store. No bidding report is injected here,
  // so whatever appears comes from the stored values.
  CEventManager::GetInstancePtr()->SendEvent(100104, nullptr);
  step();
  EXPECT_TRUE(tip(1, "Img_jiaodizhu"));
  EXPECT_TRUE(shown("Panel_button_playing", "Img_BtnQingdizhu"));
  // The 6 s left of the resumed turn win over the configured time, by the same rule as in the
  // first report's cases.
  EXPECT_EQ(clockSeconds(control("Panel_button_playing", "Img_BtnQingdizhu")), 6);

  // In the play section only the landlord's corner mark comes back.
  biddingAt(0);
  seat(1)->m_cOrderType = 1;
  // The right seat's call is stored as before, so the missing tip and buttons below follow from
  // the section and not from a lack of data.
  round()->m_nCurSOSection = 7;
  round()->m_cLordViewChair = 2;
  CEventManager::GetInstancePtr()->SendEvent(100104, nullptr);
  step();
  EXPECT_TRUE(dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_leftMing_card"))->isShowCornerMark());
  EXPECT_FALSE(tip(1, "Img_jiaodizhu"));
  EXPECT_FALSE(shown("Panel_button_playing", "Img_BtnQingdizhu"));
  EXPECT_EQ(clock()->getRunningChair(), -1);
}

// Point bidding needs order type 1 and is played here at mode 2. Its answers are 3 for no bid and
// 4, 5 and 6 for one, two and three points, so the points are the answer minus 3.
class PointBiddingTest : public RecipientOrderTest {
protected:
  void SetUp() override {
    RecipientOrderTest::SetUp();
    // The type is set before any test seats the player, because seating creates the order panel
    // and the first point test checks which class it got.
    store()->getInGameUserData()->setOrderType(1);
  }
  void TearDown() override {
    // The matches, the hint limit and the stored hint count are shared between tests, so they are
    // emptied to keep one test's hints out of the next.
    LMMatchDataManager::getInstance()->setAllMatchInfo({});
    LMMatchDataManager::getInstance()->setCurMatchId(0);
    LMCommonInfoManager::getInstance()->m_nRVQGuideTipsTimes = 0;
    LMPlayerConfigManager::getInstance()->initSections();
    RecipientOrderTest::TearDown();
  }
  // Which of the 1, 2 and 3 point buttons are usable (bright and touchable).
  std::vector<int> usablePoints() {
    std::vector<int> out;
    const char* const names[3] = {"Btn_onepoint", "Btn_twopoint", "Btn_threepoint"};
    for (int i = 0; i < 3; ++i) {
      cocos2d::ui::Widget* b = button("Img_BtnJiaofen", names[i]);
      if (b && b->isBright() && b->isTouchEnabled()) out.push_back(i + 1);
    }
    return out;
  }
};

// In the case of two points over one, the left seat holds 4 and the right reports 5. The highest
// bid is then two points, and only three can still be offered.
TEST_F(PointBiddingTest, OnlyPointsAboveTheHighestBidCanBeOffered) {
  const struct {
    const char* name;
    int leftEarlier;  // the left seat's response before the report, 0 none
    int rightBid;     // the right seat's reported response, 0 for the first report
    std::vector<int> usable;
  } kCases[] = {
      {"first turn", 0, 0, {1, 2, 3}},    {"only no bids", 3, 3, {1, 2, 3}}, {"one point", 0, 4, {2, 3}},
      {"two points over one", 4, 5, {3}}, {"three points", 0, 6, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    biddingAt(2);
    ASSERT_NE(dynamic_cast<NDisplay::CRecipientOrderEx*>(order), nullptr);
    // The left seat's earlier answer is written straight to the seat, so that the one injected
    // report is the right seat's.
    seat(2)->m_cOrderType = static_cast<int8_t>(c.leftEarlier);
    if (c.rightBid == 0)
      injectOrder(-1, 0, 0);
    else
      injectOrder(1, 0, static_cast<int8_t>(c.rightBid));
    EXPECT_TRUE(shown("Panel_button_playing", "Img_BtnJiaofen"));
    EXPECT_EQ(usablePoints(), c.usable);
    // Refusing stays possible in every case, even when three points have been bid and no point
    // button is usable.
    EXPECT_TRUE(button("Img_BtnJiaofen", "Btn_bujiao")->isVisible());
    EXPECT_EQ(tip(1, "Img_jiaofen"), c.rightBid != 0) << "the right seat's points";
    EXPECT_FALSE(tip(1, "Img_jiaodizhu")) << "the classic handler no longer runs";
  }
}

TEST_F(PointBiddingTest, PressesAndTheTimeOutSendThePointBids) {
  const struct {
    const char* button;
    const char* event;
    int bid;
    const char* voice;
  } kCases[] = {
      {"Btn_bujiao", "100492", 3, "Man/Man_ScoreNoOrder.ogg"},
      {"Btn_onepoint", "100493", 4, "Man/Man_ScoreOrder1.ogg"},
      {"Btn_twopoint", "100494", 5, "Man/Man_ScoreOrder2.ogg"},
      {"Btn_threepoint", "100495", 6, "Man/Man_ScoreOrder3.ogg"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    biddingAt(2);
    injectOrder(-1, 0, 0);
    const size_t before = sentBids().size();
    locals.take();
    clickOn(button("Img_BtnJiaofen", c.button));
    const Log log = locals.take();
    EXPECT_EQ(heard(log, c.event), 1);
    ASSERT_EQ(sentBids().size(), before + 1);
    EXPECT_EQ(sentBids().back(), c.bid);
    // Point bidding has one tip picture for all answers, so a refusal shows the same one as a bid.
    // The voice tells them apart.
    EXPECT_TRUE(tip(0, "Img_jiaofen"));
    EXPECT_FALSE(shown("Panel_button_playing", "Img_BtnJiaofen"));
    EXPECT_EQ(heard(log, std::string("100236 1 ") + c.voice), 1);
  }
  // A greyed button takes no click.
  biddingAt(2);
  // A bid of three points greys all three point buttons.
  injectOrder(1, 0, 6);
  locals.take();
  clickOn(button("Img_BtnJiaofen", "Btn_twopoint"));
  EXPECT_EQ(heard(locals.take(), "100494"), 0);

  store()->getInGameUserData()->m_iOrderTimeout = 2;
  biddingAt(2);
  injectOrder(-1, 0, 0);
  steps(2.2f);
  // Running out of time counts as pressing the no-bid button.
  EXPECT_EQ(heard(locals.take(), "100492"), 1);
}

TEST_F(PointBiddingTest, TheResultKeepsThePointTipsHalfASecond) {
  biddingAt(2);
  injectOrder(-1, 1, 0);
  injectOrder(1, 2, 5);
  ASSERT_TRUE(tip(1, "Img_jiaofen"));
  locals.take();
  GameSvr::TableMsg result = msgOf(27);
  result.stBody.stOrderResult.bLordChair = 1;
  inject(result);
  EXPECT_TRUE(tip(1, "Img_jiaofen"));
  const Log log = locals.take();
  EXPECT_EQ(heard(log, "100673"), 1) << "only the corner marks' clock reset";
  EXPECT_EQ(heard(log, "100236 1 Special/Special_lord.ogg"), 1);
  // The two steps lie on either side of the half second: the tip is still there after 0.4 s and
  // gone after 0.6 s.
  steps(0.4f);
  EXPECT_TRUE(tip(1, "Img_jiaofen"));
  steps(0.2f);
  EXPECT_FALSE(tip(1, "Img_jiaofen"));
}

TEST_F(PointBiddingTest, TheHintShowsInNewbieMatchesUpToTheConfiguredTimes) {
  LMOuterGameData* outer = store()->getOuterGameData();
  // Text 353 is the hint's wording, which the event is expected to carry at its end.
  outer->m_mapStringInfo[353] = "bid hint";
  LMCommonInfoManager::getInstance()->m_nRVQGuideTipsTimes = 2;
  LMPlayerConfigManager* config = LMPlayerConfigManager::getInstance();
  TMatchInfo match;
  match.nMatchId = 77;
  match.nMatchType = E_MT_RVQ;
  TMatchInfo other;
  other.nMatchId = 78;
  other.nMatchType = E_MT_COMMON;
  LMMatchDataManager::getInstance()->setAllMatchInfo({match, other});
  const struct {
    int matchId;
    int storedBefore;
    // With a limit of 2, match 77 shows the hint at stored counts 0 and 1 and stops at 2. Match 78
    // has the common type and id 0 names no match, so neither shows it.
    bool hint;
  } kCases[] = {{77, 0, true}, {77, 1, true}, {77, 2, false}, {78, 0, false}, {0, 0, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.matchId) + "/" + std::to_string(c.storedBefore));
    LMMatchDataManager::getInstance()->setCurMatchId(c.matchId);
    config->setValue(E_PLAYER_CONFIG_INGAMENEWBIETIPS, NDisplay::CRecipientOrderEx::kHintKey, c.storedBefore);
    biddingAt(2);
    injectOrder(-1, 0, 0);
    EXPECT_EQ(heard(locals.take(), "100479 n0 b0 bid hint"), c.hint ? 1 : 0);
    // The stored count grows by one only when the hint was shown, so a match of another type does
    // not use up the allowance.
    EXPECT_EQ(config->getValue(E_PLAYER_CONFIG_INGAMENEWBIETIPS, NDisplay::CRecipientOrderEx::kHintKey, 0),
              c.storedBefore + (c.hint ? 1 : 0));
  }
}

}  // namespace
