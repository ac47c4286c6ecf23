// Widget input: which widget a click reaches, the event kinds of injected sequences, and
// hover and wheel routing through the widget layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCTouchDispatcher.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

class WidgetInputTest : public enginetest::UIFixture {};

TEST_F(WidgetInputTest, AClickReachesOnlyTheTopMostEnabledVisibleWidget) {
  Layout* panel = make<Layout>("panel", 100, 100, 200, 200);
  Widget* inner = make<Widget>("inner", 10, 10, 50, 50);
  panel->addChild(inner);
  Widget* cover = make<Widget>("cover", 150, 150, 100, 100);
  m_group->addWidget(panel);
  m_group->addWidget(cover);  // added later: above the panel
  Layout* clip = make<Layout>("clip", 400, 0, 100, 100);
  clip->setClippingEnabled(true);
  Widget* outside = make<Widget>("outside", 150, 10, 50, 50);  // beyond the clip's right edge
  clip->addChild(outside);
  m_group->addWidget(clip);
  Widget* base = make<Widget>("base", 600, 400, 100, 100);
  Widget* disabled = make<Widget>("disabled", 600, 400, 50, 50);
  disabled->setEnabled(false);
  Widget* hidden = make<Widget>("hidden", 650, 450, 50, 50);
  hidden->setVisible(false);
  Widget* untouchable = make<Widget>("untouchable", 600, 450, 50, 50);
  untouchable->setTouchEnabled(false);
  m_group->addWidget(base);
  m_group->addWidget(disabled);
  m_group->addWidget(hidden);
  m_group->addWidget(untouchable);
  step();

  struct Case {
    CCPoint at;
    const char* reached;  // "" for none
  };
  const Case kCases[] = {
      {ccp(120, 120), "inner"}, {ccp(200, 120), "panel"}, {ccp(160, 160), "cover"},
      {ccp(560, 20), ""},       {ccp(420, 20), "clip"},   {ccp(610, 410), "base"},
      {ccp(660, 460), "base"},  {ccp(610, 460), "base"},  {ccp(750, 50), ""},
  };
  for (const auto& c : kCases) {
    m_log->events.clear();
    click(c.at.x, c.at.y);
    const std::vector<std::string> want =
        *c.reached ? std::vector<std::string>{std::string(c.reached) + ":0", std::string(c.reached) + ":2"}
                   : std::vector<std::string>{};
    EXPECT_EQ(m_log->events, want) << c.at.x << "," << c.at.y;
  }
}

TEST_F(WidgetInputTest, TouchKindsOfInjectedSequences) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;  // "p x y", "r x y", "R x y" (right), "P x y" (right press), "m x y", "t s"
    std::vector<int> kinds;
  };
  const Case kCases[] = {
      {"click", {"p 50 50", "r 50 50"}, {0, 2}},
      {"press, drag out, release", {"p 50 50", "m 300 300", "r 300 300"}, {0, 1, 3}},
      {"drag out and back", {"p 50 50", "m 300 300", "m 60 60", "r 60 60"}, {0, 1, 1, 2}},
      {"right click", {"P 50 50", "R 50 50"}, {0, 4}},
      {"hover in and out", {"m 50 50", "m 60 60", "m 300 300"}, {6, 7}},
      {"double click within 0.3 s", {"p 50 50", "r 50 50", "t 0.2", "p 50 50", "r 50 50"}, {0, 2, 0, 8}},
      {"two clicks 0.5 s apart", {"p 50 50", "r 50 50", "t 0.5", "p 50 50", "r 50 50"}, {0, 2, 0, 2}},
      {"second click elsewhere", {"p 50 50", "r 50 50", "t 0.1", "p 80 80", "r 80 80"}, {0, 2, 0, 2}},
  };
  for (const auto& c : kCases) {
    Widget* w = make<Widget>("w", 0, 0, 100, 100);
    m_group->addWidget(w);
    step();
    m_log->events.clear();
    for (const std::string& s : c.steps) {
      char op = s[0];
      float a = 0, b = 0;
      sscanf(s.c_str() + 2, "%f %f", &a, &b);
      if (op == 'p') press(a, b);
      if (op == 'P') press(a, b, kCCMouseButtonRight);
      if (op == 'r') release(a, b);
      if (op == 'R') release(a, b, kCCMouseButtonRight);
      if (op == 'm') moveTo(a, b);
      if (op == 't') director()->mainLoop(a);
    }
    std::vector<std::string> want;
    for (int k : c.kinds) want.push_back("w:" + std::to_string(k));
    EXPECT_EQ(m_log->events, want) << c.name;
    m_group->removeWidget(w);
    moveTo(700, 500);  // leave nothing hovered
  }
}

TEST_F(WidgetInputTest, ACancelledTouchReportsTheCancelKind) {
  Widget* w = make<Widget>("w", 0, 0, 100, 100);
  m_group->addWidget(w);
  step();
  press(50, 50);
  CCTouch touch;
  touch.setTouchInfo(0, 50, 50);
  director()->getTouchDispatcher()->touchCancelled(&touch);
  release(50, 50);  // the press was given up: no end
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"w:0", "w:5"}));
}

TEST_F(WidgetInputTest, ChildrenOnlyAndIgnoredWidgetsLetTheTouchThrough) {
  Widget* below = make<Widget>("below", 0, 0, 400, 400);
  Layout* frame = make<Layout>("frame", 0, 0, 300, 300);
  frame->setTouchChildrenOnly(true);
  Widget* child = make<Widget>("child", 10, 10, 50, 50);
  frame->addChild(child);
  Widget* ignored = make<Widget>("ignored", 310, 310, 80, 80);
  ignored->setIgnoreInput(true);
  Widget* underIgnored = make<Widget>("underIgnored", 5, 5, 50, 50);  // at (315, 315)
  ignored->addChild(underIgnored);
  m_group->addWidget(below);
  m_group->addWidget(frame);
  m_group->addWidget(ignored);
  step();
  struct Case {
    CCPoint at;
    const char* reached;
    bool hovers;  // the flag for children only concerns presses; ignored input covers hovering too
  };
  const Case kCases[] = {
      {ccp(20, 20), "child", true},     // the frame's child still takes it
      {ccp(150, 150), "below", false},  // the frame itself does not
      {ccp(320, 320), "below", true},   // an ignored widget and all it holds are passed over
      {ccp(380, 380), "below", true},
  };
  for (const auto& c : kCases) {
    m_log->events.clear();
    click(c.at.x, c.at.y);
    EXPECT_EQ(m_log->events, (std::vector<std::string>{std::string(c.reached) + ":0", std::string(c.reached) + ":2"}))
        << c.at.x << "," << c.at.y;
    if (!c.hovers) continue;
    m_log->events.clear();
    moveTo(c.at.x, c.at.y);
    EXPECT_EQ(m_log->events, (std::vector<std::string>{std::string(c.reached) + ":6"})) << c.at.x << "," << c.at.y;
    moveTo(700, 500);
  }
}

// Takes wheel steps and records them.
class WheelWidget : public Widget {
public:
  static WheelWidget* create() {
    WheelWidget* w = new WheelWidget();
    w->init();
    w->autorelease();
    return w;
  }
  bool onTouchWheel(const CCPoint& first, const CCPoint& second) override {
    steps.push_back(second.y - first.y);
    return true;
  }
  std::vector<float> steps;
};

TEST_F(WidgetInputTest, WheelGoesToTheTopMostWidgetThatDoesNotPassItThrough) {
  WheelWidget* list = make<WheelWidget>("list", 0, 0, 300, 300);
  list->setWheelPassThrough(false);
  Widget* item = make<Widget>("item", 10, 10, 50, 50);  // passes the wheel through
  list->addChild(item);
  WheelWidget* passing = make<WheelWidget>("passing", 400, 0, 100, 100);  // flag left on
  m_group->addWidget(list);
  m_group->addWidget(passing);
  step();
  wheel(120, 20, 20);
  wheel(-120, 200, 200);
  wheel(120, 420, 20);
  EXPECT_EQ(list->steps, (std::vector<float>{120, -120}));
  EXPECT_TRUE(passing->steps.empty());
  list->setIgnoreInput(true);
  wheel(120, 20, 20);
  EXPECT_EQ(list->steps.size(), 2u);
}

TEST_F(WidgetInputTest, ListenerMayRemoveTheWidgetItIsTold) {
  Widget* w = make<Widget>("gone", 0, 0, 100, 100);
  m_group->addWidget(w);
  step();
  struct Remover : CCObject {
    void onTouch(CCObject* sender, TouchEventType type) {
      if (type == TOUCH_EVENT_ENDED) static_cast<Widget*>(sender)->removeFromParent();
    }
  } remover;
  w->addTouchEventListener(&remover, toucheventselector(Remover::onTouch));
  click(50, 50);
  EXPECT_EQ(m_group->getWidgetByName("gone"), nullptr);
  click(50, 50);  // nothing there any more
}

TEST_F(WidgetInputTest, ALayerLeavingTheSceneDropsHoverWithoutTellingTheListener) {
  Widget* w = make<Widget>("w", 0, 0, 100, 100);
  enginetest::EventLog* panel = new enginetest::EventLog();  // a panel's own listener
  panel->listen(w);
  m_group->addWidget(w);
  w->retain();  // looked at after its scene has gone
  step();
  moveTo(50, 50);
  ASSERT_TRUE(w->isHovered());
  EXPECT_EQ(panel->events, (std::vector<std::string>{"w:6"}));
  // The panel goes first, then its scene: the hovered widget must not report to it.
  panel->release();
  director()->replaceScene(cocos2d::CCScene::create());
  step();
  EXPECT_FALSE(w->isHovered()) << "the widget kept its hover look";
  w->release();
}

// A widget mirrored by a negative scale reflects its box and everything in it about its anchor:
// a child keeps its place from the widget's lower left corner in the widget's own frame, so a
// child near that corner shows near the far (right) edge of the mirrored widget, and a click
// there reaches it. A child at a negative x lies outside the widget's box, mirrored or not.
TEST_F(WidgetInputTest, AMirroredWidgetReflectsItsChildrenAboutItsAnchor) {
  struct Case {
    const char* what;
    CCPoint anchor;
    CCPoint childPos;
    float worldLeft;  // the child's left edge on the screen
  };
  // The parent: 100 x 60 at (400, 300), scale x -1; the child: 20 x 20, anchor at its corner.
  const Case kCases[] = {
      {"anchor at the left edge: the box lies left of the position", {0, 0}, {10, 10}, 370},
      {"anchor at the right edge: the box lies right of the position", {1, 0}, {10, 10}, 470},
      {"anchor in the middle: mirrored in place", {0.5f, 0}, {10, 10}, 420},
      {"a negative x falls outside, beyond the far edge", {1, 0}, {-30, 10}, 510},
  };
  for (const Case& c : kCases) {
    m_group->clear();
    Layout* parent = make<Layout>("mirrored", 400, 300, 100, 60);
    parent->setAnchorPoint(c.anchor);
    parent->setScaleX(-1.f);
    Widget* child = make<Widget>("child", c.childPos.x, c.childPos.y, 20, 20);
    parent->addChild(child);
    m_group->addWidget(parent);
    step();
    const float boxLeft = 400 - (1 - c.anchor.x) * 100;
    EXPECT_NEAR(parent->convertToWorldSpace(CCPoint(100, 0)).x, boxLeft, 1e-3) << c.what;
    EXPECT_NEAR(parent->convertToWorldSpace(CCPoint(0, 0)).x, boxLeft + 100, 1e-3) << c.what;
    const CCRect shown = CCRectApplyAffineTransform(CCRect(0, 0, 20, 20), child->nodeToWorldTransform());
    EXPECT_NEAR(shown.getMinX(), c.worldLeft, 1e-3) << c.what;
    EXPECT_NEAR(shown.getMinY(), 310, 1e-3) << c.what;
    m_log->events.clear();
    click(c.worldLeft + 5, 315);
    EXPECT_EQ(m_log->events, (std::vector<std::string>{"child:0", "child:2"})) << c.what;
    m_log->events.clear();
    const float unmirroredLeft = 400 - c.anchor.x * 100 + c.childPos.x;
    click(unmirroredLeft + 5, 315);  // where the child would show without the mirror
    for (const std::string& event : m_log->events) EXPECT_NE(event.rfind("child", 0), 0u) << c.what;
  }
}

}  // namespace
