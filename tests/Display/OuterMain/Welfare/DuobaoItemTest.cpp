// The draw tab's rows as the list shows them, on the shipped row template: the state image each
// state and result chooses (with the time texts, the progress bar, the join counters and the
// lucky player), the corner badge, and the count-down's three number/unit pairs with the step
// rate they choose, under a fixed clock and time zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/OuterMain/Welfare/WelfareDuobaoItem.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace welfarescreen {
namespace {

constexpr uint32_t kNow = 1767225600u;  // the clock's 2026-01-01 00:00:00 UTC

class DuobaoItemTest : public WelfareScreenFixture {
protected:
  void SetUp() override {
    WelfareScreenFixture::SetUp();
    openCentre();
  }
  // The row of one draw, as a full list reply of it draws it.
  CWelfareDuobaoItem* row(const Draw& d) {
    replyList({d}, 0, 0, 1, 0, kNow);
    cocos2d::ui::ListView* view = list();
    return view ? dynamic_cast<CWelfareDuobaoItem*>(view->getItem(0)) : nullptr;
  }
  // The one state image that shows.
  static std::string shownStatus(CWelfareDuobaoItem* item) {
    std::string shown;
    for (const char* name :
         {"Img_Prediction", "Img_Duobao", "Img_AbortiveAuction", "Img_Finish", "Img_PrepareLottery"}) {
      cocos2d::ui::Widget* w = item->getChildByName("Pnl_LotteryStatus")->getOffspringByName(name);
      if (w && w->isVisible()) shown += (shown.empty() ? "" : "+") + std::string(name);
    }
    return shown;
  }
  static std::string text(cocos2d::ui::Widget* parent, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? parent->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }
  static bool shows(CWelfareDuobaoItem* item, const char* name) {
    cocos2d::ui::Widget* w = item->getChildByName(name);
    return w && w->isVisible();
  }
  // The timer's three pairs as "N U N U N U".
  static std::string timer(CWelfareDuobaoItem* item) {
    cocos2d::ui::Widget* panel = item->getChildByName("Img_Duobao")->getOffspringByName("Pnl_Timer");
    std::string out;
    for (const char* name :
         {"Lab_TimerNum01", "Lab_Timer01", "Lab_TimerNum02", "Lab_Timer02", "Lab_TimerNum03", "Lab_Timer03"})
      out += (out.empty() ? "" : " ") + text(panel, name);
    return out;
  }

  lmtest::ScopedClock clock;
  lmtest::ScopedTimeZone zone{"UTC0"};
};

TEST_F(DuobaoItemTest, TheCountDownShowsThreePairsAndStepsAsOftenAsTheyChange) {
  struct Case {
    uint32_t left;
    const char* shown;
    int mode;
  };
  clock.setWallMs(static_cast<int64_t>(kNow) * 1000 + 300);  // 300 ms into the second: tenth 7
  const Case cases[] = {
      {90061, "1 天 1 时 2 分", 1}, {86400, "1 天 0 时 1 分", 1}, {86399, "23 时 59 分 60 秒", 2},
      {3600, "1 时 0 分 1 秒", 2},  {3599, "59 分 59 秒 7 ", 3},  {61, "1 分 1 秒 7 ", 3},
  };
  for (const Case& c : cases) {
    Draw d{1, 1, 3};
    d.lottery = kNow + c.left;
    CWelfareDuobaoItem* item = row(d);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(timer(item), c.shown) << c.left;
    EXPECT_EQ(item->getCountDownMode(), c.mode) << c.left;
    EXPECT_EQ(shownStatus(item), "Img_Duobao") << c.left;
  }
  // Time runs: a step at the minute mark falls under an hour and speeds up.
  Draw d{1, 1, 3};
  d.lottery = kNow + 3601;
  CWelfareDuobaoItem* item = row(d);
  ASSERT_EQ(item->getCountDownMode(), 2);
  clock.advance(2000);
  runFor(1.1f);
  EXPECT_EQ(item->getCountDownMode(), 3);
  EXPECT_EQ(timer(item).rfind("59 分 59 秒 ", 0), 0u) << timer(item);
  // At the lottery time the step stops and the period waits for its lottery.
  clock.advance(3600 * 1000);
  runFor(0.2f);
  EXPECT_EQ(item->getCountDownMode(), 0);
  EXPECT_EQ(shownStatus(item), "Img_PrepareLottery");
}

TEST_F(DuobaoItemTest, EachStateAndResultShowsItsImageAndTexts) {
  struct Case {
    const char* name;
    Draw draw;
    const char* status;
    const char* time;  // the shown image's time text, "" for none
    bool bar;
    bool join;
  };
  auto make = [](int16_t state, uint32_t award, int32_t type = 0, bool lucky = false) {
    Draw d{3, 9, state, type};
    d.award = award;
    d.lucky = lucky;
    d.start = kNow + 5 * 60;
    d.lottery = kNow + 3 * 86400 + 9 * 3600 + 7 * 60;
    return d;
  };
  Draw full = make(3, 0);
  full.sold = 100;
  Draw timedFull = make(3, 0, 2);
  timedFull.sold = 500;
  Draw late = make(3, 0);
  late.lottery = kNow - 1;
  const Case cases[] = {
      {"upcoming", make(1, 0), "Img_Prediction", "2026.1.1  0:05开始", true, true},
      {"called off", make(4, 1), "Img_AbortiveAuction", "2026.1.4  9:07结束", true, true},
      {"waiting", make(4, 0), "Img_PrepareLottery", "2026.1.4  9:07结束", true, true},
      {"drawn, no winner yet", make(4, 2), "Img_PrepareLottery", "", false, false},
      {"drawn", make(5, 3, 0, true), "Img_Finish", "2026.1.4  9:07结束", false, false},
      {"full", full, "Img_PrepareLottery", "", true, true},
      {"timed and full", timedFull, "Img_Duobao", "", false, true},
      {"lottery time passed", late, "Img_PrepareLottery", "", true, true},
  };
  for (const Case& c : cases) {
    CWelfareDuobaoItem* item = row(c.draw);
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(shownStatus(item), c.status) << c.name;
    if (*c.time) {
      EXPECT_EQ(text(item->getChildByName(c.status), "CLab_Time"), c.time) << c.name;
    }
    EXPECT_EQ(shows(item, "PnlLoadingBar"), c.bar) << c.name;
    EXPECT_EQ(shows(item, "Pnl_Join"), c.join) << c.name;
  }
  CWelfareDuobaoItem* drawn = row(make(5, 3, 0, true));
  cocos2d::ui::Widget* lucky = drawn->getChildByName("Img_Finish")->getOffspringByName("Pnl_LuckPlayer");
  EXPECT_EQ(text(lucky, "CLab_Nickname"), "幸运星");
  EXPECT_EQ(text(lucky, "CLab_LuckPlayerJoinTime"), "9");
  EXPECT_EQ(text(lucky, "Label_LuckyCode"), "10000123");
}

TEST_F(DuobaoItemTest, StartTypesChooseTheTimerTheBarAndTheCounters) {
  Draw filling{1, 2, 3, 1};
  filling.sold = 37;
  filling.needed = 200;
  filling.lottery = kNow + 600;
  CWelfareDuobaoItem* item = row(filling);
  EXPECT_EQ(item->getCountDownMode(), 0) << "a period that draws when full has no count-down";
  EXPECT_FALSE(item->getChildByName("Img_Duobao")->getOffspringByName("Pnl_Timer")->isVisible());
  auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(item->getChildByName("LoadingBar_Lottery"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 18);
  EXPECT_EQ(text(item->getChildByName("Pnl_Join02"), "Lab_MaxJoinPlayer"), "/200次");
  EXPECT_EQ(text(item->getRootWidget(), "CLab_Period"), "【第2/30期】");
  EXPECT_EQ(text(item->getChildByName("CBtn_Duobao"), "Lab_FukaNum"), "5");
  Draw timed{1, 2, 3, 2};
  timed.sold = 44;
  timed.lottery = kNow + 600;
  item = row(timed);
  EXPECT_FALSE(shows(item, "PnlLoadingBar"));
  EXPECT_TRUE(item->getChildByName("Pnl_Join01")->isVisible());
  EXPECT_FALSE(item->getChildByName("Pnl_Join02")->isVisible());
  EXPECT_EQ(text(item->getChildByName("Pnl_Join01"), "Lab_joinPlayer"), "44");
  EXPECT_EQ(item->getCountDownMode(), 3);
}

TEST_F(DuobaoItemTest, TheCornerBadgeShowsItsNumberedPicture) {
  Draw none{1, 1, 1};
  EXPECT_FALSE(shows(row(none), "Img_Corner"));
  Draw second{1, 1, 1};
  second.corner = 2;
  CWelfareDuobaoItem* item = row(second);
  EXPECT_TRUE(shows(item, "Img_Corner"));
  auto* corner = dynamic_cast<cocos2d::ui::ImageView*>(item->getChildByName("Img_Corner"));
  EXPECT_EQ(corner->getTextureFile(), "image/Icon/ItemExchange/Frame_flxt_jb_2.png");
}

}  // namespace
}  // namespace welfarescreen
