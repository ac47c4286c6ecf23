// The total-time timer at the top of the table, on the shipped layouts and the table's own units:
// shown only in rooms with a total time (from the base information and the game start), counted
// down on the server clock only during the own turn, the four states by the time left, the
// bubble at each change and by a click, a time-up during a network interruption, and the marquee
// making room above it.
#include <gtest/gtest.h>

#include <string>

#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/InGameMain/RecipientTopTotalTimer.h"
#include "GameLogic/Logic/CountDownMgr.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutParameter.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/TableScreen.h"

namespace {

using NDisplay::CRecipientTopTotalTimer;

constexpr int kClockStart = 1800000000;

class RecipientTopTotalTimerTest : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      timer = new CRecipientTopTotalTimer();
      timer->init(provider);
      provider->addRecipient(timer);
    };
    LMOuterGameData* outer = store()->getOuterGameData();
    for (int id : CRecipientTopTotalTimer::kTipsStrings) outer->m_mapStringInfo[id] = "tip " + std::to_string(id);
    now = kClockStart;
    LMServersTime::getInstance()->setServersTime(now);
  }
  void TearDown() override {
    if (timer && timer->getCountDownToken() != 0)
      LMService::LMCountDownMgr::getInstance()->unregCountDown(timer->getCountDownToken());
    LMInGameUserData* user = store()->getInGameUserData();
    user->m_bNeedCalcTotalTimer = false;
    user->m_iTotalTimeOut = 0;
    user->m_iTotalTimeOutLeft = 0;
    kit->sdk().log.results.erase("IsNetInterrupted");
    TableScreenFixture::TearDown();
  }
  LMDataManager* store() { return LMDataManager::GetInstancePtr(); }

  // The game start as the server sends it: the total time in seconds, the time left in ms.
  void gameStart(int totalSeconds, int leftMs) {
    GameSvr::TableMsg msg = peers::tablemsg::MsgOf(101);
    msg.stBody.stGameStart.iTotalTimeOut = totalSeconds;
    msg.stBody.stGameStart.iTotalTimeOutLeft = leftMs;
    ASSERT_TRUE(kit->injectTableMsg(msg));
    step();
  }
  // The own turn begins or the player acted, as the play, bidding and doubling panels tell it.
  void ownTurn() { local(LM_EV_LOCAL_UI_SELF_CLOCK_SHOWN); }
  void acted() { local(LM_EV_LOCAL_UI_CLOCKS_RESET); }
  void local(int id, bool flag = false) {
    LMFramework::LMEventParamBase param;
    param.bParam1 = flag;
    CEventManager::GetInstancePtr()->SendEvent(id, &param);
    step();
  }
  // Server seconds going by, the count-downs walked each second as the program's frame does.
  void seconds(int n) {
    for (int i = 0; i < n; ++i) {
      LMServersTime::getInstance()->setServersTime(++now);
      LMService::LMCountDownMgr::getInstance()->update();
      step();
    }
  }
  cocos2d::ui::Widget* part(const char* name) {
    cocos2d::ui::Widget* widget = timer ? timer->getTimerWidget() : nullptr;
    return widget ? widget->getOffspringByName(name) : nullptr;
  }
  bool shown(const char* name) {
    cocos2d::ui::Widget* widget = part(name);
    return widget && widget->isVisible();
  }
  // The state on show ("100", "50", "30", "0", or "none") and its time text.
  std::string state() {
    std::string out;
    for (const char* s : {"100", "50", "30", "0"}) {
      if (!shown(("Img_bg_" + std::string(s)).c_str())) continue;
      out += out.empty() ? s : std::string("+") + s;
      if (std::string(s) != "0") {
        auto* label = dynamic_cast<cocos2d::ui::Label*>(part(("Label_timer_" + std::string(s)).c_str()));
        out += std::string(" ") + (label ? label->getStringValue() : "?");
      }
    }
    return out.empty() ? "none" : out;
  }

  CRecipientTopTotalTimer* timer = nullptr;  // owned by the scene
  int now = kClockStart;
};

// A room without a total time never shows the timer; with one, the game start shows the time left
// and the own turn counts it down second by second through the states of a 60-s total (above
// 30 s, above 12 s, the rest, zero), the player's action stopping it where it is.
TEST_F(RecipientTopTotalTimerTest, TheOwnTurnCountsTheTotalTimeDownThroughItsStates) {
  ASSERT_NE(sitDown(0), nullptr);
  gameStart(0, 0);
  EXPECT_FALSE(shown("Panel_top_total_timer"));
  ownTurn();
  EXPECT_EQ(timer->getCountDownToken(), 0) << "no total time, no count-down";

  gameStart(60, 60000);
  EXPECT_TRUE(shown("Panel_top_total_timer"));
  EXPECT_EQ(state(), "100 01:00");
  ownTurn();
  EXPECT_NE(timer->getCountDownToken(), 0);
  const struct {
    int after;  // seconds gone since the turn began
    const char* state;
  } kSteps[] = {{29, "100 00:31"}, {30, "50 00:30"}, {47, "50 00:13"}, {48, "30 00:12"}, {59, "30 00:01"}, {60, "0"}};
  int gone = 0;
  for (const auto& s : kSteps) {
    seconds(s.after - gone);
    gone = s.after;
    EXPECT_EQ(state(), s.state) << s.after;
  }
  EXPECT_EQ(timer->getCountDownToken(), 0) << "the time-up ends the count-down";

  // A later turn starts from the time left the server keeps, not from the shown seconds.
  store()->getInGameUserData()->m_iTotalTimeOutLeft = 45000;
  ownTurn();
  EXPECT_EQ(state(), "100 00:45");
  seconds(5);
  EXPECT_EQ(state(), "100 00:40");
  acted();
  EXPECT_EQ(timer->getCountDownToken(), 0);
  seconds(5);
  EXPECT_EQ(state(), "100 00:40") << "stopped while others play";
  ownTurn();
  acted();
  ownTurn();
  EXPECT_EQ(state(), "100 00:45") << "pause and continue restart from the stored time left";

  local(LM_EV_LGE_RESULT_SAVED);
  EXPECT_FALSE(shown("Panel_top_total_timer"));
}

// Each change of state plays the pulse and opens the bubble with the new state's text, which
// closes itself three seconds later; a click on the timer opens it for good, a second click or a
// touch elsewhere closes it.
TEST_F(RecipientTopTotalTimerTest, TheBubbleOpensAtEachChangeAndByAClick) {
  ASSERT_NE(sitDown(0), nullptr);
  gameStart(10, 6000);
  EXPECT_EQ(state(), "100 00:06");
  ownTurn();
  seconds(1);  // 5 s: not above half of 10
  EXPECT_EQ(state(), "50 00:05");
  steps(0.6f);
  EXPECT_TRUE(shown("Img_tips_temp")) << "opened by the change";
  auto* rich = dynamic_cast<cocos2d::ui::Widget*>(part("RLabel_tips"));
  ASSERT_NE(rich, nullptr);
  EXPECT_FALSE(shown("Label_tips"));
  EXPECT_GT(part("Img_tips_bg")->getSize().width, 29.f);
  steps(2.8f);
  EXPECT_TRUE(shown("Img_tips_temp"));
  steps(0.6f);
  EXPECT_FALSE(shown("Img_tips_temp")) << "closed three seconds after it opened";

  clickOn(part("Img_bg_50"));
  steps(0.5f);
  EXPECT_TRUE(shown("Img_tips_temp"));
  steps(4.f);
  EXPECT_TRUE(shown("Img_tips_temp")) << "opened by hand it stays";
  clickOn(part("Img_bg_50"));
  steps(0.5f);
  EXPECT_FALSE(shown("Img_tips_temp"));

  clickOn(part("Img_bg_50"));
  steps(0.5f);
  ASSERT_TRUE(shown("Img_tips_temp"));
  clickAt(windowPoint(part("Panel_top_total_timer"), -300, -300));
  steps(0.5f);
  EXPECT_FALSE(shown("Img_tips_temp")) << "a touch elsewhere closes it";
}

// The count-down's end while the network is interrupted keeps one second on show and renews a
// one-second count-down each second until the connection is back.
TEST_F(RecipientTopTotalTimerTest, ATimeUpDuringANetworkInterruptionHoldsOneSecond) {
  ASSERT_NE(sitDown(0), nullptr);
  gameStart(60, 2000);
  ownTurn();
  kit->sdk().log.results["IsNetInterrupted"] = 1;
  seconds(2);
  EXPECT_EQ(state(), "30 00:01");
  const int held = timer->getCountDownToken();
  EXPECT_NE(held, 0);
  seconds(1);
  EXPECT_EQ(state(), "30 00:01");
  EXPECT_NE(timer->getCountDownToken(), held) << "a new one-second count-down";
  kit->sdk().log.results["IsNetInterrupted"] = 0;
  seconds(1);
  EXPECT_EQ(state(), "0");
  EXPECT_EQ(timer->getCountDownToken(), 0);
}

// A marquee on show pushes the timer down by a top margin of 23; hidden, the margin goes.
TEST_F(RecipientTopTotalTimerTest, TheMarqueeMakesRoomAboveTheTimer) {
  ASSERT_NE(sitDown(0), nullptr);
  auto margin = [&] {
    auto* relative = dynamic_cast<cocos2d::ui::RelativeLayoutParameter*>(
        part("Panel_dingbuTips_Tmp")->getLayoutParameter(cocos2d::ui::LAYOUT_PARAMETER_RELATIVE));
    return relative ? relative->getMargin().top : -1.f;
  };
  const float top = part("Panel_dingbuTips_Tmp")->getPosition().y;
  local(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, true);
  EXPECT_FLOAT_EQ(margin(), 23.f);
  EXPECT_FLOAT_EQ(part("Panel_dingbuTips_Tmp")->getPosition().y, top - 23.f);
  local(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, false);
  EXPECT_FLOAT_EQ(margin(), 0.f);
  EXPECT_FLOAT_EQ(part("Panel_dingbuTips_Tmp")->getPosition().y, top);
}

}  // namespace
