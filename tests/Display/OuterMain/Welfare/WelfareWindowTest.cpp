// The welfare centre drawn in a real window over the fitted lobby: the page with its treasure-draw
// section holding draws of several states, and the page's colour over the lobby's, the lobby
// blurred behind it; and the page in a window of the client's own size, opened by the player's
// clicks, fitted to it. LM_WINDOW_SHOTS=<folder> keeps the frames as welfare_draws.png,
// welfare_backdrop.png and welfare_page.png.
#include <gtest/gtest.h>

#include <string>

#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace welfarescreen {
namespace {

class WelfareWindowTest : public WelfareScreenFixture {
protected:
  WelfareWindowTest() { m_bWindowed = true; }
  lmtest::ScopedTimeZone zone{"CST-8"};
  lmtest::ScopedClock clock;
};

TEST_F(WelfareWindowTest, ThePageAndItsDrawsAreDrawnOverTheLobby) {
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(3);
  const windowtest::Frame lobby(m_window.get());
  setFukaCount(1288);
  openCentre();
  const uint32_t now = static_cast<uint32_t>(lmtest::SettableClock::kDefaultWallMs / 1000);
  Draw open{1, 12, 3};
  open.sold = 340;
  open.needed = 500;
  open.mine = 3;
  open.lottery = now + 5400;
  Draw timed{2, 3, 3, 2};
  timed.sold = 75;
  timed.lottery = now + 2 * 86400 + 600;
  timed.corner = 1;
  Draw upcoming{3, 1, 1};
  upcoming.start = now + 3600;
  Draw drawn{4, 8, 5};
  drawn.award = 3;
  drawn.lucky = true;
  drawn.sold = 500;
  drawn.lottery = now - 600;
  Draw more{5, 2, 3};
  more.lottery = now + 600;
  replyList({open, timed, upcoming, drawn, more}, 0, 0, 1, 0, now);
  step(5);
  windowtest::Frame frame(m_window.get(), "welfare_draws.png");
  ASSERT_NE(page(), nullptr);
  cocos2d::ui::ListView* view = list();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->getItem(0), nullptr);
  EXPECT_GE(frame.colourAt(view->getItem(0), 0.5f, 0.5f), 0) << "the first draw lies in the window";
  EXPECT_NE(frame.colourAt(view->getItem(0), 0.5f, 0.95f), frame.colourAt(page(), 0.02f, 0.5f));
  // The lobby behind the page, blurred: the copy hangs behind the lobby's filter layer and has
  // faded in after a second. Right of the page's column of sections and under its head, the
  // lobby (its rank panel and figure) shows blurred.
  ASSERT_EQ(centre()->getFilterEntries().size(), 1u);
  ASSERT_NE(centre()->getFilterEntries()[0].target, nullptr);
  EXPECT_EQ(static_cast<cocos2d::ui::Widget*>(centre()->getFilterEntries()[0].target)->getName(),
            std::string("Panel_bg_filter"));
  step(60);
  const windowtest::Frame faded(m_window.get(), "welfare_backdrop.png");
  const cocos2d::CCRect column = viewinput::WorldBox(view);
  const cocos2d::CCRect head = viewinput::WorldBox(pageWidget("Pnl_Head"));
  const cocos2d::CCRect beside(column.getMaxX() + 24, 0, 4096, head.getMinY() - 8);
  const double before = lobby.roughnessIn(beside), behind = faded.roughnessIn(beside);
  EXPECT_GT(before, 0.01) << "the lobby has edges to blur";
  EXPECT_LT(behind, before / 3) << "sharp lobby " << before << ", beside the page " << behind;
}

// The page over a body taller and wider than its layout: the head along the page's top, the
// scrolling body from the page's foot up to the head, and the sections' column in the middle,
// starting at the body's top.
TEST_F(WelfareWindowTest, ThePageFillsTheClientWindowUnderItsHead) {
  clientWindow();
  setFukaCount(36);
  ASSERT_NO_FATAL_FAILURE(openCentreByClicks());
  const uint32_t now = static_cast<uint32_t>(lmtest::SettableClock::kDefaultWallMs / 1000);
  Draw open{1, 4, 3};
  open.sold = 20;
  open.lottery = now + 7200;
  replyList({open, Draw{2, 1, 1}}, 0, 0, 1, 0, now);
  step(5);
  windowtest::Frame frame(m_window.get(), "welfare_page.png");
  ASSERT_NE(page(), nullptr);
  using viewinput::WorldBox;
  const cocos2d::CCRect whole = WorldBox(page());
  const cocos2d::CCRect head = WorldBox(pageWidget("Pnl_Head"));
  const cocos2d::CCRect body = WorldBox(pageWidget("Pnl_Body"));
  EXPECT_NEAR(head.getMaxY(), whole.getMaxY(), 0.5f) << "the head keeps to the page's top";
  EXPECT_NEAR(body.getMaxY(), head.getMinY(), 0.5f) << "the body reaches up to the head";
  EXPECT_NEAR(body.getMinY(), whole.getMinY(), 0.5f);
  EXPECT_NEAR(body.getMaxX(), whole.getMaxX(), 0.5f);
  for (const char* slot : {"Pnl_Recommond", "Pnl_Duobao", "Pnl_Exchange", "Pnl_ExchangeSeries"}) {
    SCOPED_TRACE(slot);
    EXPECT_NEAR(WorldBox(pageWidget(slot)).getMidX(), whole.getMidX(), 0.5f) << "the column stands in the middle";
  }
  const cocos2d::CCRect top = WorldBox(pageWidget("Pnl_Recommond"));
  EXPECT_LE(top.getMaxY(), body.getMaxY() + 0.5f);
  EXPECT_LT(body.getMaxY() - top.getMaxY(), 0.1f * top.size.height) << "the sections start at the body's top";
  // The exchange series over the body starts where the column does.
  EXPECT_NEAR(WorldBox(pageWidget("Pnl_ExchangeSeries")).getMaxY(), top.getMaxY(), 0.5f);
  EXPECT_GE(frame.colourAt(list()->getItem(0), 0.5f, 0.5f), 0) << "the first draw lies in the window";
  // The recommendations, never answered, offer their retry inside their own section (not under
  // the draws below it).
  runFor(6.0f);
  cocos2d::ui::Widget* tips = pageWidget("ImageView_LoadTips");
  ASSERT_NE(tips, nullptr);
  cocos2d::ui::Widget* retry = tips->getOffspringByName("Btn_jiazaishibao");
  ASSERT_NE(retry, nullptr);
  ASSERT_TRUE(visible(retry));
  EXPECT_TRUE(Within(WorldBox(retry), top));
  EXPECT_NEAR(WorldBox(retry).getMidX(), WorldBox(tips).getMidX(), 0.5f);
}

}  // namespace
}  // namespace welfarescreen
