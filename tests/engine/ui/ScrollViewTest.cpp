// Scroll views: dragging within the edges, flinging, bouncing, timed and wheel scrolling,
// and presses on child buttons that turn into scrolling.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ImageFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

class ScrollLog : public CCObject {
public:
  void onScroll(CCObject*, ScrollviewEventType type) {
    if (type != SCROLLVIEW_EVENT_SCROLLING) events.push_back(type);
  }
  std::vector<int> events;
};

class ScrollViewTest : public enginetest::UIFixture {
protected:
  // A 200 x 200 view at (100, 100) over 1000 points of content; the top shows first.
  ScrollView* view(bool bounce) {
    ScrollView* v = ScrollView::create();
    v->ignoreContentAdaptWithSize(false);
    v->setSize(CCSize(200, 200));
    v->setPosition(ccp(100, 100));
    v->setInnerContainerSize(CCSize(200, 1000));
    v->setBounceEnabled(bounce);
    m_group->addWidget(v);
    m_scrollLog = new ScrollLog();
    v->addEventListenerScrollView(m_scrollLog, scrollvieweventselector(ScrollLog::onScroll));
    step();
    return v;
  }
  void TearDown() override {
    CC_SAFE_RELEASE(m_scrollLog);
    UIFixture::TearDown();
  }
  float innerY(ScrollView* v) { return v->getInnerContainer()->getPositionY(); }
  ScrollLog* m_scrollLog = nullptr;
};

TEST_F(ScrollViewTest, DragMovesTheContentWithinItsEdges) {
  ScrollView* v = view(false);
  EXPECT_FLOAT_EQ(innerY(v), -800);
  press(150, 150);
  step();
  moveTo(150, 250);  // up by 100: the content follows
  EXPECT_FLOAT_EQ(innerY(v), -700);
  step();
  moveTo(150, 100);  // down by 150: stops at the top edge
  EXPECT_FLOAT_EQ(innerY(v), -800);
  step();
  moveTo(150, 2000);  // far up: stops at the bottom edge
  EXPECT_FLOAT_EQ(innerY(v), 0);
  step(30);
  release(150, 2000);
  step(30);
  EXPECT_FLOAT_EQ(innerY(v), 0);
  EXPECT_EQ(m_scrollLog->events, (std::vector<int>{SCROLLVIEW_EVENT_SCROLL_TO_TOP, SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM}));
}

TEST_F(ScrollViewTest, AFlingKeepsMovingAndSlowsToAStop) {
  ScrollView* v = view(false);
  press(150, 150);
  for (int i = 1; i <= 3; ++i) {
    step();
    moveTo(150, 150 + 10 * i);  // 10 points a frame: 600 points a second
  }
  release(150, 180);
  const float atRelease = innerY(v);
  std::vector<float> steps;
  float last = atRelease;
  for (int i = 0; i < 60; ++i) {
    step();
    steps.push_back(innerY(v) - last);
    last = innerY(v);
  }
  EXPECT_GT(steps.front(), 5.f);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << "slowing down at " << i;
  EXPECT_FLOAT_EQ(steps.back(), 0.f) << "stopped";
  EXPECT_LE(innerY(v), 0.f);
  EXPECT_FALSE(v->isAutoScrolling());
}

TEST_F(ScrollViewTest, PastAnEdgeItBouncesBackWithBounceOnAndStopsWithItOff) {
  for (bool bounce : {true, false}) {
    ScrollView* v = view(bounce);
    press(150, 250);
    step();
    moveTo(150, 150);  // pull the top down by 100
    EXPECT_FLOAT_EQ(innerY(v), bounce ? -900 : -800) << bounce;
    step(10);
    release(150, 150);
    step(20);  // well over the 0.2 s of the bounce
    EXPECT_FLOAT_EQ(innerY(v), -800) << bounce;
    const bool bounced = std::find(m_scrollLog->events.begin(), m_scrollLog->events.end(),
                                   SCROLLVIEW_EVENT_BOUNCE_TOP) != m_scrollLog->events.end();
    EXPECT_EQ(bounced, bounce);
    m_group->removeWidget(v);
    m_scrollLog->release();
    m_scrollLog = nullptr;
  }
}

TEST_F(ScrollViewTest, TimedScrollingLandsExactlyAndTheWheelStepsAFixedDistance) {
  ScrollView* v = view(false);
  v->scrollToPercentVertical(50, 0.5f, false);
  director()->mainLoop(0.25f);
  EXPECT_FLOAT_EQ(innerY(v), -600);
  director()->mainLoop(0.25f);
  EXPECT_FLOAT_EQ(innerY(v), -400);
  EXPECT_FALSE(v->isAutoScrolling());
  wheel(120, 150, 150);  // passed through: engine widgets leave the wheel to those who ask
  EXPECT_FLOAT_EQ(innerY(v), -400);
  v->setWheelPassThrough(false);
  wheel(120, 150, 150);  // away from the user: towards the top
  EXPECT_FLOAT_EQ(innerY(v), -400 - ScrollView::kWheelStep);
  wheel(-120, 150, 150);
  wheel(-120, 150, 150);
  EXPECT_FLOAT_EQ(innerY(v), -400 + ScrollView::kWheelStep);
  wheel(-120, 50, 50);  // outside the view
  EXPECT_FLOAT_EQ(innerY(v), -400 + ScrollView::kWheelStep);
  v->jumpToBottom();
  EXPECT_FLOAT_EQ(innerY(v), 0);
  v->scroll(-300);  // towards the top
  EXPECT_FLOAT_EQ(innerY(v), -300);
}

TEST_F(ScrollViewTest, HorizontalScrollsGoByTheLeftAndRightEdges) {
  ScrollView* v = view(false);
  v->setDirection(SCROLLVIEW_DIR_HORIZONTAL);
  v->setInnerContainerSize(CCSize(1000, 200));
  auto innerX = [v] { return v->getInnerContainer()->getPositionX(); };
  struct Case {
    const char* what;
    std::function<void()> act;
    float x;  // the content's left edge afterwards; the left shows first
  };
  const Case kCases[] = {
      {"shown first", [] {}, 0},
      {"jump to the right", [v] { v->jumpToRight(); }, -800},
      {"jump to the left", [v] { v->jumpToLeft(); }, 0},
      {"jump to 25 percent", [v] { v->jumpToPercentHorizontal(25); }, -200},
      {"scroll on by 100", [v] { v->scroll(100); }, -300},
      {"scroll back past the edge", [v] { v->scroll(-1000); }, 0},
      {"timed scroll to the right",
       [&] {
         v->scrollToRight(0.3f, false);
         director()->mainLoop(0.3f);
       },
       -800},
      {"timed scroll to the left",
       [&] {
         v->scrollToLeft(0.3f, true);
         director()->mainLoop(0.3f);
       },
       0},
      {"timed scroll to 75 percent",
       [&] {
         v->scrollToPercentHorizontal(75, 0.2f, false);
         director()->mainLoop(0.2f);
       },
       -600},
  };
  m_scrollLog->events.clear();
  for (const auto& c : kCases) {
    c.act();
    EXPECT_FLOAT_EQ(innerX(), c.x) << c.what;
    EXPECT_FLOAT_EQ(innerY(v), 0) << c.what;
  }
  // Each arrival at an edge is reported once.
  EXPECT_EQ(m_scrollLog->events, (std::vector<int>{SCROLLVIEW_EVENT_SCROLL_TO_RIGHT, SCROLLVIEW_EVENT_SCROLL_TO_LEFT,
                                                   SCROLLVIEW_EVENT_SCROLL_TO_LEFT, SCROLLVIEW_EVENT_SCROLL_TO_RIGHT,
                                                   SCROLLVIEW_EVENT_SCROLL_TO_LEFT}));
}

TEST_F(ScrollViewTest, AnAttenuatedScrollEasesOutAndInertiaCanBeTurnedOff) {
  ScrollView* v = view(false);
  v->scrollToPercentVertical(50, 0.5f, true);
  director()->mainLoop(0.25f);
  // Sine ease-out: past the straight line's halfway mark at half the time.
  EXPECT_NEAR(innerY(v), -800 + 400 * std::sin(0.25 * 3.14159265), 0.01);
  director()->mainLoop(0.25f);
  EXPECT_FLOAT_EQ(innerY(v), -400);
  v->setInertiaScrollEnabled(false);
  press(150, 150);
  for (int i = 1; i <= 3; ++i) {
    step();
    moveTo(150, 150 + 10 * i);
  }
  release(150, 180);
  EXPECT_FLOAT_EQ(innerY(v), -370);
  step(30);
  EXPECT_FLOAT_EQ(innerY(v), -370) << "no fling without inertia";
}

TEST_F(ScrollViewTest, ADragStartedOnAChildButtonCancelsItsPressAndScrolls) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "b.png", 60, 30));
  ScrollView* v = view(false);
  Button* button = Button::create();
  button->loadTextureNormal("b.png");
  button->setName("btn");
  button->setPosition(ccp(100, 900));  // inside the shown top part: view (100..300, 100..300)
  m_log->listen(button);
  v->addChild(button);
  step();
  const float buttonY = 100 + 900 - 800;  // 200 in the window
  click(200, buttonY);
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"btn:0", "btn:2"}));
  EXPECT_FLOAT_EQ(innerY(v), -800);
  m_log->events.clear();
  director()->mainLoop(1.f);
  press(200, buttonY);
  step();
  moveTo(200, buttonY + 3);  // within the threshold: still a press
  step();
  moveTo(200, buttonY + 40);
  step();
  release(200, buttonY + 40);
  ASSERT_FALSE(m_log->events.empty());
  EXPECT_EQ(m_log->events.back(), "btn:3");
  EXPECT_FALSE(button->isClickArmed());
  EXPECT_GT(innerY(v), -800.f);
}

TEST_F(ScrollViewTest, ItsLayoutTypeIsTheInnerContainersAndPlacesTheChildren) {
  // Children of a scroll view are the inner container's, so its layout type must be too: set
  // on the view it lines the children up, and a clone keeps it.
  ScrollView* v = view(false);
  for (int i = 0; i < 3; ++i) {
    Layout* child = Layout::create();
    child->setSize(CCSize(40, 50));
    v->addChild(child);
  }
  v->setLayoutType(LAYOUT_LINEAR_VERTICAL);
  EXPECT_EQ(v->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
  EXPECT_EQ(v->getInnerContainer()->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
  auto* copy = dynamic_cast<ScrollView*>(v->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getInnerContainer()->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
  m_group->addWidget(copy);
  step();
  for (ScrollView* each : {v, copy}) {
    std::vector<float> bottoms;
    for (CCObject* object : each->getInnerChildren()->data())
      bottoms.push_back(static_cast<Widget*>(object)->getPositionY());
    EXPECT_EQ(bottoms, (std::vector<float>{950, 900, 850})) << (each == v ? "view" : "clone");
  }
}

}  // namespace
