// The count-down manager on the server clock (a settable wall clock): ticks once per changed
// second, periodic events, time-ups in token order, the snapshot rule for handlers that change
// the table during a tick, and tokens that are never reused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/CountDownMgr.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamCountDown.h"
#include "framework/Event/Param/LMEventParamCountDownTimeUp.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/SettableClock.h"

namespace {

using LMService::LMCountDownMgr;

// Every count-down event as "tick <token> <remaining>", "new <token> <remaining>" or
// "up <token> <token> ...".
class CountDownTap : public IEventHandler {
public:
  CountDownTap() {
    subscribeEvent(LM_EV_COUNT_DOWN, this, &CountDownTap::on);
    subscribeEvent(LM_EV_COUNT_DOWN_NEW, this, &CountDownTap::on);
    subscribeEvent(LM_EV_COUNT_DOWN_TIMEUP, this, &CountDownTap::on);
  }
  std::vector<std::string> lines;
  std::function<void(int)> onTick;

private:
  int on(int id, LMFramework::LMEventParam* param) {
    if (const auto* up = dynamic_cast<const LMFramework::LMEventParamCountDownTimeUp*>(param)) {
      std::string line = "up";
      for (int32_t token : up->m_vecCountDownIDs) line += " " + std::to_string(token);
      lines.push_back(line);
      return 0;
    }
    const auto* tick = dynamic_cast<const LMFramework::LMEventParamCountDown*>(param);
    if (tick == nullptr) return 0;
    lines.push_back(std::string(id == LM_EV_COUNT_DOWN ? "tick " : "new ") + std::to_string(tick->m_nCountDownID) +
                    " " + std::to_string(tick->m_nRemainSeconds));
    if (onTick && id == LM_EV_COUNT_DOWN) onTick(tick->m_nCountDownID);
    return 0;
  }
};

class CountDownMgrTest : public ::testing::Test {
protected:
  CountDownMgrTest() {
    // Each test in seconds no other test walked.
    static int32_t s_run = 0;
    LMServersTime::getInstance()->setServersTime(kStart + 100000 * ++s_run);
    // Tokens of earlier tests are gone; the last tick second is from another time.
    for (int32_t token = 1; token < 100000 && manager()->size() > 0; ++token) manager()->unregCountDown(token);
  }
  ~CountDownMgrTest() override {
    for (int32_t token : tokens) manager()->unregCountDown(token);
    LMServersTime::getInstance()->setServersTime(0);
  }
  static LMCountDownMgr* manager() { return LMCountDownMgr::getInstance(); }
  int32_t now() const { return LMServersTime::getInstance()->getCurServersTime(); }
  // One frame after the clock moved on by that many seconds.
  void Second(int seconds = 1) {
    clock.advance(static_cast<uint64_t>(seconds) * 1000);
    manager()->update(0.016f);
  }
  int32_t Keep(int32_t token) {
    tokens.push_back(token);
    return token;
  }

  static constexpr int32_t kStart = 1800000000;
  lmtest::ScopedClock clock;
  CountDownTap tap;
  std::vector<int32_t> tokens;
};

TEST_F(CountDownMgrTest, TicksOncePerSecondAndEndsWithItsToken) {
  manager()->update();
  EXPECT_TRUE(tap.lines.empty()) << "an empty table does nothing";
  // The first count-down after an empty table: its second was not walked yet.
  const int32_t token = Keep(manager()->regCountDownByDuration(3, true, -1));
  manager()->update();
  manager()->update();
  Second();
  Second();
  Second();
  Second();
  EXPECT_EQ(tap.lines,
            (std::vector<std::string>{"tick " + std::to_string(token) + " 3", "tick " + std::to_string(token) + " 2",
                                      "tick " + std::to_string(token) + " 1", "up " + std::to_string(token)}));
  EXPECT_FALSE(manager()->unregCountDown(token)) << "an ended count-down is gone";
}

TEST_F(CountDownMgrTest, RegisteredInAWalkedSecondItFirstTicksAtTheNextOne) {
  const int32_t other = Keep(manager()->regCountDownByDuration(100, false, -1));
  manager()->update();
  const int32_t token = Keep(manager()->regCountDownByDuration(3, true, -1));
  manager()->update();
  EXPECT_TRUE(tap.lines.empty());
  Second();
  Second();
  Second();
  EXPECT_EQ(tap.lines,
            (std::vector<std::string>{"tick " + std::to_string(token) + " 2", "tick " + std::to_string(token) + " 1",
                                      "up " + std::to_string(token)}));
  EXPECT_TRUE(manager()->unregCountDown(other));
  EXPECT_FALSE(manager()->unregCountDown(other));
}

TEST_F(CountDownMgrTest, PeriodicEventsComeEveryPeriodthTickWithoutTicks) {
  const int32_t token = Keep(manager()->regCountDownByDuration(1000, false, 60));
  manager()->update();
  for (int i = 0; i < 59; ++i) Second();
  ASSERT_EQ(tap.lines.size(), 1u);
  EXPECT_EQ(tap.lines[0], "new " + std::to_string(token) + " " + std::to_string(1000 - 59));
  for (int i = 0; i < 60; ++i) Second();
  ASSERT_EQ(tap.lines.size(), 2u);
  EXPECT_EQ(tap.lines[1], "new " + std::to_string(token) + " " + std::to_string(1000 - 119));
  // A gap of five seconds is one tick whose remaining is five less.
  for (int i = 0; i < 59; ++i) Second();
  Second(5);
  ASSERT_EQ(tap.lines.size(), 3u);
  EXPECT_EQ(tap.lines[2], "new " + std::to_string(token) + " " + std::to_string(1000 - 183));
}

TEST_F(CountDownMgrTest, CountDownsEndingTogetherShareOneTimeUpInTokenOrder) {
  const int32_t first = Keep(manager()->regCountDownByEndTime(now() + 2, false, -1));
  const int32_t past = Keep(manager()->regCountDownByEndTime(now() - 50, true, -1));
  const int32_t second = Keep(manager()->regCountDownByEndTime(now() + 2, false, -1));
  EXPECT_LT(first, past);
  EXPECT_LT(past, second);
  Second();
  EXPECT_EQ(tap.lines, (std::vector<std::string>{"up " + std::to_string(past)})) << "no tick for an ended one";
  Second();
  EXPECT_EQ(tap.lines.back(), "up " + std::to_string(first) + " " + std::to_string(second));
  EXPECT_EQ(manager()->size(), 0u);
}

TEST_F(CountDownMgrTest, HandlersChangingTheTableDuringATickFollowTheSnapshot) {
  const int32_t a = Keep(manager()->regCountDownByDuration(10, true, -1));
  const int32_t b = Keep(manager()->regCountDownByDuration(10, true, -1));
  int32_t added = 0;
  tap.onTick = [&](int32_t token) {
    if (token != a || added != 0) return;
    added = Keep(manager()->regCountDownByDuration(5, true, -1));
    EXPECT_TRUE(manager()->unregCountDown(b));
  };
  Second();
  // b was unregistered during the tick but is still walked; the new one waits for the next.
  EXPECT_EQ(tap.lines,
            (std::vector<std::string>{"tick " + std::to_string(a) + " 9", "tick " + std::to_string(b) + " 9"}));
  tap.lines.clear();
  Second();
  EXPECT_EQ(tap.lines,
            (std::vector<std::string>{"tick " + std::to_string(a) + " 8", "tick " + std::to_string(added) + " 4"}));
  EXPECT_GT(added, b) << "tokens grow and are never reused";
}

}  // namespace
