// The treasure-draw detail popup as the player uses it: opened from the draw list, its tabs, the
// detail request and the description lines, the refresh timer the server's interval sets, the
// status images with the drawing time and the count-down ticking frame by frame, the closing
// and the draw taken off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/OuterMain/Welfare/DuobaoDetailScreen.h"
#include "Display/OuterMain/Welfare/RecipientWelfareLotteryCode.h"
#include "Source/GUI/CustomListView.h"
#include "engine/ui/LoadingBar.h"
#include "sdk/LMRunLoop.h"

namespace welfarescreen {
namespace {

using NLogic::CBehaviorWelfareDuobao;

class DuobaoDetailTest : public DuobaoDetailFixture {
protected:
  // The status images that show, joined by "+".
  std::string status() {
    std::string shown;
    for (const char* name :
         {"Img_Prediction", "Img_Duobao", "Img_AbortiveAuction", "Img_Finish", "Img_PrepareLottery", "Img_Offline"})
      if (on("Pnl_LotteryStatus", name)) shown += (shown.empty() ? "" : "+") + std::string(name);
    return shown;
  }
  std::string timer() {
    std::string out;
    for (const char* name :
         {"Lab_TimerNum01", "Lab_Timer01", "Lab_TimerNum02", "Lab_Timer02", "Lab_TimerNum03", "Lab_Timer03"})
      out += (out.empty() ? "" : " ") + text(w("Pnl_Timer", name));
    return out;
  }
  std::vector<std::string> contentLines() {
    std::vector<std::string> lines;
    auto* content = dynamic_cast<cocos2d::ui::ListView*>(w("ListView_Content"));
    cocos2d::CCArray* items = content ? content->getItems() : nullptr;
    for (unsigned int i = 0; items && i < items->count(); ++i)
      lines.push_back(text(static_cast<cocos2d::ui::Widget*>(items->objectAtIndex(i))));
    return lines;
  }
};

TEST_F(DuobaoDetailTest, AClickOnTheDrawOpensItsDetailWhichAsksForTheDescriptionOnce) {
  DetailDraw d;
  openDraw(d);
  ASSERT_NE(detail(), nullptr);
  ASSERT_TRUE(detail()->isShown());
  EXPECT_EQ(locals.take(), std::vector<std::string>{"100504 n7,3,0 u0 b0"});
  EXPECT_EQ(detail()->getCurTab(), 0);
  EXPECT_TRUE(on("Pnl_DuoBaoInfo"));
  EXPECT_FALSE(on("Pnl_DuoBaoLuckPlayers"));
  EXPECT_FALSE(on("Pnl_DuobaoBet"));
  // The selected tab lies a point lower; the other shows the hover picture until touched.
  EXPECT_EQ(texture(w("Img_Tab_Detail")), NDisplay::CRecipientWelfareDuobaoDetail::kTabSelected);
  EXPECT_FLOAT_EQ(w("Img_Tab_Detail")->getPositionY(), 18.0f);
  EXPECT_EQ(texture(w("Img_Tab_LuckyRecord")), NDisplay::CRecipientWelfareDuobaoDetail::kTabHover);
  EXPECT_FLOAT_EQ(w("Img_Tab_LuckyRecord")->getPositionY(), 19.0f);
  EXPECT_EQ(text("CLab_Title"), "奖品7");
  EXPECT_EQ(contentLines(), std::vector<std::string>{"【第3/30期】"});
  EXPECT_EQ(texture(w("Pnl_DuoBaoInfo", "Img_Icon")), "image/UI/Welfare/prize_detail.png");
  EXPECT_TRUE(on("Pnl_StartTypeIcon", "Img_Icon"));
  // Without a description yet the full detail is asked for.
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kDetailMsgId), std::vector<std::string>{"7 3 0"});
  replyDetail(d, 0, 0, "Rule one$Rule two");
  EXPECT_EQ(contentLines(), (std::vector<std::string>{"【第3/30期】", "Rule one", "Rule two"}));
  EXPECT_FALSE(w("Pnl_DuoBaoInfo")->getChildByName("CLab_Content")->isVisible()) << "the line template";
  EXPECT_EQ(detail()->getRefreshTimerId(), 0u);
  // Closed and opened again: the description is known, only the counters are asked for.
  tap(w("CBtn_Close"));
  EXPECT_FALSE(detail()->isShown());
  tap(list()->getItem(0));
  ASSERT_TRUE(detail()->isShown());
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kDetailMsgId), std::vector<std::string>{"7 3 2"});
  EXPECT_EQ(contentLines(), (std::vector<std::string>{"【第3/30期】", "Rule one", "Rule two"}));
}

// The tab pictures change with the tab's state and carry no text: each tab's title stands over
// its picture whatever the state, selected or not.
TEST_F(DuobaoDetailTest, BothTabsShowTheirTitlesInEveryState) {
  DetailDraw d;
  openDraw(d);
  const struct {
    const char* tab;
    const char* title;
  } kTabs[] = {{"Img_Tab_Detail", "夺宝详情"}, {"Img_Tab_LuckyRecord", "幸运记录"}};
  for (const char* selected : {"Img_Tab_Detail", "Img_Tab_LuckyRecord"}) {
    SCOPED_TRACE(selected);
    if (std::string(selected) != "Img_Tab_Detail") tap(w(selected));
    for (const auto& t : kTabs) {
      cocos2d::ui::Widget* title = w(t.tab, "Lab_TabTitle");
      ASSERT_NE(title, nullptr) << t.tab;
      EXPECT_EQ(text(title), t.title);
      EXPECT_TRUE(visible(title)) << t.tab;
      EXPECT_TRUE(viewinput::Within(viewinput::WorldBox(title), viewinput::WorldBox(w(t.tab)))) << t.tab;
    }
  }
  EXPECT_EQ(detail()->getCurTab(), 1);
}

TEST_F(DuobaoDetailTest, ADrawTheStoreDoesNotHoldLeavesThePopupHidden) {
  openCentre();
  replyDraws({DetailDraw{}});
  LMFramework::LMEventParamBase param;
  param.nParam1 = 8;
  param.nParam2 = 1;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_OPEN_DUOBAO_DETAIL, &param);
  step();
  ASSERT_NE(detail(), nullptr);
  EXPECT_FALSE(detail()->isShown());
  EXPECT_TRUE(taken(CBehaviorWelfareDuobao::kDetailMsgId).empty());
}

TEST_F(DuobaoDetailTest, TheServersIntervalRepeatsTheCounterRequestUntilAFailureOrTheClose) {
  DetailDraw d;
  openDraw(d);
  taken(CBehaviorWelfareDuobao::kDetailMsgId);
  replyDetail(d, 0, 49, "x$y");
  EXPECT_EQ(detail()->getRefreshTimerId(), 0u) << "below 50 ms no timer";
  replyDetail(d, 2, 200);
  const uint32_t timer = detail()->getRefreshTimerId();
  ASSERT_NE(timer, 0u);
  EXPECT_EQ(detail()->getRefreshInterval(), 200u);
  EXPECT_EQ(contentLines().size(), 3u) << "a counters reply keeps the lines";
  for (int i = 0; i < 2; ++i) {
    NOVA::GetRunLoop()->Timers()[timer].llLastFire -= 1000;
    NOVA::GetRunLoop()->RunTimers();
  }
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kDetailMsgId), (std::vector<std::string>{"7 3 2", "7 3 2"}));
  // A refused reply stops the timer; the popup stays with its values.
  d.sold = 60;
  replyDetail(d, 2, 200, "", 5);
  EXPECT_EQ(detail()->getRefreshTimerId(), 0u);
  EXPECT_TRUE(detail()->isShown());
  EXPECT_EQ(text(w("Pnl_Join02", "Lab_joinPlayer")), "10");
  // A good one starts it again; the close button stops it and the count-down.
  replyDetail(d, 2, 200);
  EXPECT_EQ(text(w("Pnl_Join02", "Lab_joinPlayer")), "60");
  ASSERT_NE(detail()->getRefreshTimerId(), 0u);
  tap(w("CBtn_Close"));
  EXPECT_EQ(detail()->getRefreshTimerId(), 0u);
  taken(CBehaviorWelfareDuobao::kDetailMsgId);
  runFor(61.0f);
  EXPECT_TRUE(taken(CBehaviorWelfareDuobao::kDetailMsgId).empty());
}

TEST_F(DuobaoDetailTest, AReplyArrivingAfterTheCloseStartsNoNewRefresh) {
  // The counters asked for by the timer, or after a bet, come back once the player has closed
  // the popup: the closed popup keeps asking for nothing.
  for (bool afterBet : {false, true}) {
    SCOPED_TRACE(afterBet ? "after a bet" : "by the timer");
    setFukaCount(100);
    DetailDraw d;
    openDraw(d);
    replyDetail(d, 0, 200, "x$y");
    const uint32_t timer = detail()->getRefreshTimerId();
    ASSERT_NE(timer, 0u);
    if (afterBet) {
      tap(w("CBtn_Duobao"));
      tap(w("CBtn_Close"));
      replyBet(d, 0, 1, 1, 1);
    } else {
      NOVA::GetRunLoop()->Timers()[timer].llLastFire -= 1000;
      NOVA::GetRunLoop()->RunTimers();
      tap(w("CBtn_Close"));
    }
    replyDetail(d, 2, 200);
    EXPECT_EQ(detail()->getRefreshTimerId(), 0u);
    taken(CBehaviorWelfareDuobao::kDetailMsgId);
    for (auto& due : NOVA::GetRunLoop()->Timers()) due.second.llLastFire -= 1000;
    NOVA::GetRunLoop()->RunTimers();
    EXPECT_TRUE(taken(CBehaviorWelfareDuobao::kDetailMsgId).empty());
    // The next opening asks and refreshes as before.
    tap(list()->getItem(0));
    EXPECT_EQ(taken(CBehaviorWelfareDuobao::kDetailMsgId), std::vector<std::string>{"7 3 2"});
    replyDetail(d, 2, 200);
    EXPECT_NE(detail()->getRefreshTimerId(), 0u);
    tap(w("CBtn_Close"));
  }
}

TEST_F(DuobaoDetailTest, StateAwardAndKindChooseTheStatusTheCountersAndTheTime) {
  struct Case {
    const char* what;
    int16_t state;
    uint32_t award;
    bool lucky;
    int32_t type;
    uint32_t sold;
    uint32_t needed;
    const char* shown;
    bool join01;
    bool bar;
    bool time;
  };
  const Case cases[] = {
      {"upcoming", 2, 0, false, 0, 10, 100, "Img_Prediction", false, true, true},
      {"open", 3, 0, false, 0, 10, 100, "Img_Duobao", false, true, true},
      {"open, sold out", 3, 0, false, 0, 100, 100, "Img_PrepareLottery", false, true, true},
      {"timed, past the target", 3, 0, false, 2, 100, 100, "Img_Duobao", true, false, true},
      {"failed", 4, 1, false, 0, 10, 100, "Img_AbortiveAuction", false, true, true},
      {"being drawn", 4, 0, false, 0, 100, 100, "Img_PrepareLottery", false, true, true},
      {"drawn, no winner yet", 5, 2, false, 1, 100, 100, "Img_PrepareLottery", false, true, false},
      {"drawn", 5, 2, true, 3, 100, 100, "Img_Finish", false, true, true},
  };
  openCentre();
  for (const Case& c : cases) {
    DetailDraw d;
    d.state = c.state;
    d.award = c.award;
    d.lucky = c.lucky;
    d.type = c.type;
    d.sold = c.sold;
    d.needed = c.needed;
    d.lottery = kDetailNow + 7200;
    replyDraws({d});
    tap(list()->getItem(0));
    ASSERT_TRUE(detail()->isShown()) << c.what;
    EXPECT_EQ(status(), c.shown) << c.what;
    EXPECT_EQ(on("Pnl_Join01"), c.join01) << c.what;
    EXPECT_EQ(on("Pnl_Join02"), !c.join01) << c.what;
    EXPECT_EQ(on("PnlLoadingBar"), c.bar) << c.what;
    EXPECT_EQ(on("Pnl_Time"), c.time) << c.what;
    tap(w("CBtn_Close"));
  }
  // The counters, the bar and the drawing time of an open period; the winner of a drawn one.
  DetailDraw d;
  d.sold = 33;
  d.needed = 120;
  d.lottery = kDetailNow + 9 * 3600 + 5 * 60;  // 09:05
  replyDraws({d});
  tap(list()->getItem(0));
  EXPECT_EQ(text(w("Pnl_Join02", "Lab_joinPlayer")), "33");
  EXPECT_EQ(text(w("Pnl_Join02", "Lab_MaxJoinPlayer")), "/120次");
  EXPECT_EQ(dynamic_cast<cocos2d::ui::LoadingBar*>(w("LoadingBar_Lottery"))->getPercent(), 27);
  EXPECT_EQ(text("CLab_LotteryTime"), "2026.1.1  9:05开奖");
  tap(w("CBtn_Close"));
  d.type = 2;
  replyDraws({d});
  tap(list()->getItem(0));
  EXPECT_EQ(text(w("Pnl_Join01", "LabFixEx")), "次, 至少20次开奖");
  EXPECT_EQ(texture(w("Pnl_StartTypeIcon", "Img_Icon")), "image/UI/Welfare/Frame_flxt_dsk.png");
  tap(w("CBtn_Close"));
  d.state = 5;
  d.award = 2;
  d.lucky = true;
  replyDraws({d});
  tap(list()->getItem(0));
  EXPECT_EQ(text(w("Pnl_LuckPlayer", "CLab_Nickname")), "winner");
  EXPECT_EQ(text(w("Pnl_LuckPlayer", "CLab_LuckPlayerJoinTime")), "9");
  EXPECT_EQ(text(w("Pnl_LuckPlayer", "Label_LuckyCode")), "10000123");
}

TEST_F(DuobaoDetailTest, TheCountDownTicksAtTheRateItsDisplayNeedsAndStopsAtTheDrawingTime) {
  struct Case {
    uint32_t left;
    const char* shown;
    int stage;
  };
  // 300 ms into the second: the tenths digit shows 7.
  const Case cases[] = {
      {90061, "1 天 1 时 2 分", 1},
      {3600, "1 时 0 分 1 秒", 2},
      {3599, "59 分 59 秒 7 ", 3},
  };
  openCentre();
  for (const Case& c : cases) {
    DetailDraw d;
    d.lottery = kDetailNow + c.left;
    replyDraws({d});
    tap(list()->getItem(0));
    EXPECT_EQ(timer(), c.shown) << c.left;
    EXPECT_EQ(detail()->getCountDownStage(), c.stage) << c.left;
    EXPECT_EQ(status(), "Img_Duobao") << c.left;
    tap(w("CBtn_Close"));
    EXPECT_EQ(detail()->getCountDownStage(), 0);
  }
  // A day and a bit left: the display changes once a minute, so does the tick.
  DetailDraw d;
  d.lottery = kDetailNow + 86400 + 125;
  replyDraws({d});
  tap(list()->getItem(0));
  EXPECT_EQ(timer(), "1 天 0 时 3 分");
  clock.advance(70 * 1000);  // the clock passes a minute mark
  runFor(30.0f);
  EXPECT_EQ(timer(), "1 天 0 时 3 分") << "no tick yet within the minute";
  runFor(31.0f);
  EXPECT_EQ(timer(), "1 天 0 时 1 分");
  // Under a day it ticks every second.
  clock.advance(70 * 1000);
  runFor(60.0f);
  EXPECT_EQ(detail()->getCountDownStage(), 2);
  EXPECT_EQ(timer(), "23 时 59 分 46 秒");
  clock.advance(2000);
  runFor(1.0f);
  EXPECT_EQ(timer(), "23 时 59 分 44 秒");
  // At the drawing time the timer goes and the period waits for its drawing.
  clock.advance(86400 * 1000);
  runFor(1.0f);
  EXPECT_EQ(detail()->getCountDownStage(), 0);
  EXPECT_EQ(status(), "Img_PrepareLottery");
  EXPECT_FALSE(on("Pnl_Timer"));
}

TEST_F(DuobaoDetailTest, ASoldOutPeriodKeepsWaitingForItsDrawingAsTheCountDownTicks) {
  // Every seat taken before the drawing time: the count-down runs on, and its ticks leave the
  // period waiting for its drawing instead of offering the bet again.
  struct Case {
    uint32_t left;
    float tick;
  };
  const Case cases[] = {{90061, 61.0f}, {7200, 1.5f}, {600, 0.5f}};
  openCentre();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    setFukaCount(100);
    DetailDraw d;
    d.sold = 100;
    d.lottery = kDetailNow + c.left;
    replyDraws({d});
    tap(list()->getItem(0));
    EXPECT_EQ(status(), "Img_PrepareLottery");
    runFor(c.tick);
    EXPECT_EQ(status(), "Img_PrepareLottery");
    EXPECT_FALSE(on("CBtn_Duobao"));
    EXPECT_TRUE(on("Pnl_Timer"));
    tap(w("CBtn_Close"));
  }
}

TEST_F(DuobaoDetailTest, APeriodClosedBeforeItsTimeStopsTheCountDown) {
  // The period leaves the open state while the popup is shown (drawn early, or closed by the
  // service): its count-down stops ticking with it.
  for (uint32_t left : {90061u, 7200u, 600u}) {
    SCOPED_TRACE(left);
    DetailDraw d;
    d.lottery = kDetailNow + left;
    openDraw(d);
    ASSERT_NE(detail()->getCountDownStage(), 0);
    d.state = 4;
    replyDraws({d});
    EXPECT_EQ(status(), "Img_PrepareLottery");
    EXPECT_FALSE(on("Pnl_Timer"));
    EXPECT_EQ(detail()->getCountDownStage(), 0);
    tap(w("CBtn_Close"));
  }
}

TEST_F(DuobaoDetailTest, ListRepliesRefreshTheShownPeriodAndADrawTakenOffShowsOffline) {
  DetailDraw d;
  openDraw(d);
  d.sold = 45;
  d.mine = 2;
  replyDraws({d});
  EXPECT_EQ(text(w("Pnl_Join02", "Lab_joinPlayer")), "45");
  EXPECT_TRUE(on("Pnl_MyJoin"));
  EXPECT_EQ(text("CLabMyJoin"), "2个");
  EXPECT_GE(w("Pnl_MyJoin")->getSize().width, 102.0f);
  // The player's bets open the lottery codes of the period.
  tap(w("CLabMyJoin"));
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100504 n7,3,0 u0 b0", "100509 n7,3,0 u0 b0"}));
  // The draw is gone from the next list: the offline image alone.
  replyDraws({});
  EXPECT_EQ(status(), "Img_Offline");
  EXPECT_EQ(detail()->getDuobaoInfo().iDuobaoID, 7);
  // Hidden, the popup ignores the list. The lottery codes opened above lie over its close button:
  // they are closed first.
  auto* codes = panel<NDisplay::CRecipientWelfareLotteryCode>();
  ASSERT_NE(codes, nullptr);
  ASSERT_NE(codes->getPopup(), nullptr);
  tap(codes->getPopup()->getOffspringByName("CBtn_Close"));
  tap(w("CBtn_Close"));
  ASSERT_FALSE(detail()->isShown());
  replyDraws({d});
  EXPECT_TRUE(w("Pnl_LotteryStatus", "Img_Offline")->isVisible());
  EXPECT_FALSE(w("Pnl_LotteryStatus", "Img_Duobao")->isVisible());
}

TEST_F(DuobaoDetailTest, ADrawTakenOffKeepsAskingForItsOwnPeriodAndComesBackWithIt) {
  // Offline, the popup still names the draw and the period it shows: its refresh asks for that
  // period, and a list that holds the period again brings the popup back to it.
  DetailDraw d;
  openDraw(d);
  replyDetail(d, 0, 200, "x$y");
  const uint32_t timer = detail()->getRefreshTimerId();
  ASSERT_NE(timer, 0u);
  replyDraws({});
  ASSERT_EQ(status(), "Img_Offline");
  EXPECT_EQ(detail()->getDuobaoInfo().dwCurPeriod, 3);
  taken(CBehaviorWelfareDuobao::kDetailMsgId);
  NOVA::GetRunLoop()->Timers()[timer].llLastFire -= 1000;
  NOVA::GetRunLoop()->RunTimers();
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kDetailMsgId), std::vector<std::string>{"7 3 2"});
  replyDraws({d});
  EXPECT_EQ(status(), "Img_Duobao");
}

}  // namespace
}  // namespace welfarescreen
