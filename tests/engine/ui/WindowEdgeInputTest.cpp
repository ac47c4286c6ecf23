// Pointer input at the window's edges as the tests inject it: a press, click, wheel turn or hover
// at a point no window reports (beyond the frame) fails the test and reaches no widget, the
// frame's last pixels are taken; with a button held the pointer may leave the window, and a
// release out there gives the widget the cancel kind, as a real window's captured drag does.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UIFixture.h"
#include "support/ViewInput.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// The point a case aims at (the failure checks take no local variables).
CCPoint g_at;

class WindowEdgeInputTest : public enginetest::UIFixture {
public:
  // The fixture's own click and wheel turn at a design point, for the failure checks.
  static void ClickInDesign(float x, float y) { s_current->click(x, y); }
  static void WheelInDesign(float x, float y) { s_current->wheel(-120, x, y); }

protected:
  void SetUp() override {
    UIFixture::SetUp();
    s_current = this;
  }
  void TearDown() override {
    s_current = nullptr;
    UIFixture::TearDown();
  }
  // A widget that covers the whole window and then some, so a point beyond the frame would reach it.
  Widget* coverAll() {
    Widget* w = make<Widget>("all", -100, -100, kWidth + 200, kHeight + 200);
    m_group->addWidget(w);
    step();
    m_log->events.clear();
    return w;
  }

  static inline WindowEdgeInputTest* s_current = nullptr;
};

TEST_F(WindowEdgeInputTest, PointsBeyondTheFrameFailAndReachNoWidget) {
  coverAll();
  // Window points (y down) of an 800 x 600 frame.
  const CCPoint kOutside[] = {{-1, 300}, {800, 300}, {400, -0.5f}, {400, 600}, {1086, 420}};
  for (const CCPoint& at : kOutside) {
    g_at = at;
    const std::string where = testing::PrintToString(at.x) + ", " + testing::PrintToString(at.y);
    EXPECT_FATAL_FAILURE(viewinput::ClickAt(g_at, "the close button"), "the close button lies outside the window");
    EXPECT_FATAL_FAILURE(viewinput::Press(g_at), "outside the window");
    EXPECT_FATAL_FAILURE(viewinput::Wheel(-120, g_at), "outside the window");
    EXPECT_FATAL_FAILURE(viewinput::Move(g_at), "outside the window");
    EXPECT_FATAL_FAILURE(viewinput::Release(g_at), "no button held");
    EXPECT_TRUE(m_log->events.empty()) << where << ": " << testing::PrintToString(m_log->events);
    EXPECT_FALSE(view()->isMouseDown()) << where;
  }
  // The fixture's own helpers, in design units (y up), refuse the same way.
  EXPECT_FATAL_FAILURE(ClickInDesign(kWidth, 10), "outside the window");
  EXPECT_FATAL_FAILURE(WheelInDesign(10, kHeight + 1), "outside the window");
  EXPECT_TRUE(m_log->events.empty()) << testing::PrintToString(m_log->events);
}

TEST_F(WindowEdgeInputTest, TheFramesCornersAreTaken) {
  coverAll();
  const CCPoint kCorners[] = {{0, 0}, {799, 0}, {0, 599}, {799.5f, 599.5f}};
  for (const CCPoint& at : kCorners) {
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(at, "a corner"));
    director()->mainLoop(0.5f);  // no double click with the next one
  }
  EXPECT_EQ(m_log->events,
            (std::vector<std::string>{"all:0", "all:2", "all:0", "all:2", "all:0", "all:2", "all:0", "all:2"}));
}

TEST_F(WindowEdgeInputTest, ADragMayLeaveTheWindowAndItsReleaseThereCancels) {
  Widget* w = make<Widget>("edge", kWidth - 50, 0, 50, 50);
  m_group->addWidget(w);
  step();
  m_log->events.clear();
  ASSERT_NO_FATAL_FAILURE(press(kWidth - 10, 10));
  ASSERT_NO_FATAL_FAILURE(moveTo(kWidth + 40, 10));
  ASSERT_NO_FATAL_FAILURE(release(kWidth + 40, 10));
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"edge:0", "edge:1", "edge:3"}));
  EXPECT_FALSE(view()->isMouseDown());
  // Dragged out and back in, the release over the widget ends the touch.
  m_log->events.clear();
  director()->mainLoop(0.5f);
  ASSERT_NO_FATAL_FAILURE(press(kWidth - 10, 10));
  ASSERT_NO_FATAL_FAILURE(moveTo(kWidth + 40, -30));
  ASSERT_NO_FATAL_FAILURE(moveTo(kWidth - 20, 20));
  ASSERT_NO_FATAL_FAILURE(release(kWidth - 20, 20));
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"edge:0", "edge:1", "edge:1", "edge:2"}));
}

}  // namespace
