// The welfare centre drawn in a real window over the fitted lobby: the page with its treasure-draw
// section holding draws of several states, and the page's colour over the lobby's.
// LM_WINDOW_SHOTS=<folder> keeps the frame as welfare_draws.png.
#include <gtest/gtest.h>

#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"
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
}

}  // namespace
}  // namespace welfarescreen
