// The turn clock at the table: the own clock in the shown button panel of the shipped layout,
// the side clocks in the seats' tips panels, ticks of the engine's scheduler stepped frame by
// frame, the alert sound on the local bus and the alarm effect on the seconds label.
#include "Display/InGameMain/SingClockGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/MatchDataManager.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "support/TableScreen.h"

namespace {

using tablescreen::Log;

// The time-out callback's target: notes the chair.
class TimeoutTarget : public cocos2d::CCObject {
public:
  void onTimeout(int nViewChair) { chairs.push_back(nViewChair); }
  std::vector<int> chairs;
};

// Drives the clock singleton against a seated table and reads the result back from the widgets.
// The seconds come from the digit label, the alarm from an effect node on that label, the sound
// from the local event recorder, and the time-out from the chairs the target noted.
class SingClockGroupTest : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    ASSERT_NE(sitDown(0), nullptr);
    clock = CSingClockGroup::getInstance();
    host = control("Panel_button_playing", "Img_Button_Playing_fan");
    ASSERT_NE(host, nullptr);
    // Only this event id is recorded, and take() empties the record, so a sound turns up once in
    // the traces.
    locals.record({100236});
  }
  void TearDown() override {
    // The match data is a singleton that outlives the test, so a flag left set would turn the side
    // clocks of later tests into text.
    LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = false;
    TableScreenFixture::TearDown();
    // Drops the fixture's own reference only after the table is torn down, so the target is still
    // alive while the scene goes.
    target->release();
  }
  static std::string seconds(cocos2d::ui::Widget* clockWidget) {
    auto* label = dynamic_cast<cocos2d::ui::LabelBMFont*>(clockWidget->getOffspringByName("LabelBMFont_time"));
    return label ? label->getStringValue() : "?";
  }
  // The alarm effect of the own clock: "-" none, "hidden", or its running timeline.
  std::string alarm() {
    auto* label = dynamic_cast<cocos2d::ui::Widget*>(host->getOffspringByName("LabelBMFont_time"));
    // The effect is found by its tag under the seconds label; "-" therefore means none was ever
    // attached, while "hidden" means one is there but not playing.
    auto* effect = label ? dynamic_cast<CCSpriteCCB*>(label->getNodeByTag(CSingClockGroup::kAlarmTag)) : nullptr;
    if (!effect) return "-";
    cocos2d::CCNode* node = effect->getCCBNode();
    if (!node || !node->isVisible() || effect->getCurrentAnimation().empty()) return "hidden";
    return effect->getCurrentAnimation();
  }
  // A pointer to a derived class's method does not convert implicitly to the CCObject one, hence
  // the cast; it holds only while the object passed along really is a TimeoutTarget.
  void startOwn(int nSeconds, bool bAlarm) {
    clock->showSelfClock(host, nSeconds, target,
                         static_cast<CSingClockGroup::SEL_ClockTimeout>(&TimeoutTarget::onTimeout), bAlarm);
  }
  // One line per second: the seconds shown, the alarm, the sounds heard since the last line.
  Log trace(int nSeconds) {
    Log out;
    step();  // the first tick comes 0.01 s after the start
    // Two lines more than nSeconds: 3 gives 3, 2, 1, 0 and a second 0, which shows that the clock
    // stays at zero after its time-out.
    for (int i = 0; i <= nSeconds + 1; ++i) {
      std::string line = seconds(host) + " " + alarm();
      for (const std::string& sound : locals.take()) line += " [" + sound + "]";
      out.push_back(line);
      steps(1.0f);
    }
    return out;
  }

  CSingClockGroup* clock = nullptr;
  cocos2d::ui::Widget* host = nullptr;
  // Created with the fixture, so TearDown has an object to release even when an assertion ends
  // SetUp early.
  TimeoutTarget* target = new TimeoutTarget();
};

TEST_F(SingClockGroupTest, AFifteenSecondOwnClockCountsAlarmsOnceAndCallsBack) {
  startOwn(15, true);
  EXPECT_TRUE(host->isVisible());
  const std::string alert = " [100236 1 Special/Special_alert.ogg]";
  const Log expected = {"15 -",
                        "14 -",
                        "13 -",
                        "12 -",
                        "11 -",
                        "10 -",
                        "9 -",
                        "8 -",
                        "7 -",
                        "6 -",
                        "5 daojishi" + alert,
                        "4 daojishi_naozhong",
                        "3 daojishi_naozhong",
                        "2 daojishi_naozhong",
                        "1 daojishi_naozhong",
                        "0 hidden",
                        "0 hidden"};
  EXPECT_EQ(trace(15), expected);
  EXPECT_EQ(target->chairs, std::vector<int>{0});
  EXPECT_FALSE(host->isVisible()) << "the time-out hides the own clock";
  // Starts at -1 so that the 0 expected below must have been written by the call, although it
  // returns false.
  int8_t chair = -1;
  EXPECT_FALSE(clock->getClockState(&chair));
  EXPECT_EQ(chair, 0);
  EXPECT_EQ(clock->getSelfElapsed(), 0);
}

TEST_F(SingClockGroupTest, ShortOwnClocks) {
  startOwn(0, true);
  step();
  EXPECT_EQ(seconds(host), "0");
  EXPECT_EQ(alarm(), "-") << "0 lies outside the alarm window";
  EXPECT_TRUE(locals.take().empty());
  EXPECT_EQ(target->chairs, std::vector<int>{0});

  // Starting at 3 is already inside the alarm window, so the alert sounds on the first line
  // instead of at 5.
  startOwn(3, true);
  const Log expected = {"3 daojishi [100236 1 Special/Special_alert.ogg]", "2 daojishi_naozhong", "1 daojishi_naozhong",
                        "0 hidden", "0 hidden"};
  EXPECT_EQ(trace(3), expected);
  // The list is never cleared: one entry from the zero-second clock and one from this run.
  EXPECT_EQ(target->chairs, (std::vector<int>{0, 0}));

  // The effect of the previous run is still attached to the label, so the trace reads "hidden"
  // here and not "-".
  startOwn(3, false);
  EXPECT_EQ(trace(3), (Log{"3 hidden", "2 hidden", "1 hidden", "0 hidden", "0 hidden"})) << "no alarm asked for";
}

TEST_F(SingClockGroupTest, OtherSeatsCountWithoutAlarmAndOtherChairsAreRefused) {
  cocos2d::ui::Widget* right = control("Panel_RightTips_playing", "Img_clock");
  cocos2d::ui::Widget* left = control("Panel_leftTips_playing", "Img_clock");
  ASSERT_TRUE(right && left);
  EXPECT_FALSE(right->isVisible());
  EXPECT_FALSE(left->isVisible());
  clock->showOtherClock(1, 4, target, static_cast<CSingClockGroup::SEL_ClockTimeout>(&TimeoutTarget::onTimeout));
  step();
  EXPECT_TRUE(right->isVisible());
  EXPECT_EQ(seconds(right), "4");
  EXPECT_EQ(clock->getRunningChair(), 1);
  EXPECT_EQ(clock->getSelfElapsed(), 0) << "not the own clock";
  // The refused calls carry no target, yet chair 1 is still called back below, so they leave the
  // running clock's callback alone.
  for (int8_t refused : {0, 3, -1}) {
    clock->showOtherClock(refused, 9, nullptr, nullptr);
    EXPECT_EQ(clock->getRunningChair(), 1) << int(refused);
  }
  steps(5.0f);
  EXPECT_TRUE(locals.take().empty()) << "no alert for another seat";
  EXPECT_EQ(target->chairs, std::vector<int>{1});
  EXPECT_FALSE(right->isVisible());

  clock->showOtherClock(2, 10, nullptr, nullptr);
  step();
  steps(2.0f);
  EXPECT_TRUE(left->isVisible());
  EXPECT_EQ(seconds(left), "8");
  clock->reset();
  EXPECT_FALSE(left->isVisible());
}

TEST_F(SingClockGroupTest, ASecondStartCancelsTheFirstCallbackAndResetHidesTheHost) {
  startOwn(1, true);
  step();
  // The own clock had one second to run and the three seconds stepped below would have ended it,
  // so an empty list proves its callback was dropped.
  clock->showOtherClock(2, 5, nullptr, nullptr);
  EXPECT_FALSE(host->isVisible()) << "the new start hides the own clock";
  steps(3.0f);
  EXPECT_TRUE(target->chairs.empty());

  startOwn(8, false);
  steps(2.0f);
  EXPECT_EQ(clock->getSelfElapsed(), 2);
  EXPECT_TRUE(host->isVisible());
  clock->reset();
  EXPECT_FALSE(host->isVisible());
  EXPECT_EQ(clock->getClockWidget(0), nullptr);
  // Longer than the eight seconds asked for, so a clock that survived the reset would have called
  // back by now.
  steps(10.0f);
  EXPECT_TRUE(target->chairs.empty());
}

TEST_F(SingClockGroupTest, AnonymousMatchesShowAThinkingTextAtTheOtherSeats) {
  LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = true;
  auto* text = dynamic_cast<cocos2d::ui::Label*>(control("Panel_RightTips_playing", "Label_clock_AntiCheat"));
  cocos2d::ui::Widget* right = control("Panel_RightTips_playing", "Img_clock");
  ASSERT_TRUE(text && right);
  clock->showOtherClock(1, 7, nullptr, nullptr);
  Log shown;
  step();
  for (int i = 0; i < 4; ++i) {
    shown.push_back(text->getStringValue());
    steps(1.0f);
  }
  // The dots go round in threes: two, three, one, then two again.
  EXPECT_EQ(shown, (Log{"思考中..", "思考中...", "思考中.", "思考中.."}));
  EXPECT_TRUE(text->isVisible());
  EXPECT_FALSE(right->isVisible());
  // About three of the other seat's seven seconds are left, so it is this start that hides the
  // text, not a time-out.
  startOwn(5, false);
  step();
  EXPECT_EQ(seconds(host), "5") << "the own clock still shows digits";
  EXPECT_FALSE(text->isVisible());
}

}  // namespace
