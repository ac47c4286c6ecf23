// The touch dispatcher: priorities, swallowing and claiming, and delegates added or
// removed while a press is dispatched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/CCSet.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/director/CCTouchDispatcher.h"
#include "support/UIFixture.h"
#include "engine/ui/Widget.h"

using namespace cocos2d;

namespace {

struct Delegate : CCTouchDelegate {
  Delegate(std::vector<std::string>* log, std::string name, bool claims)
      : log(log), name(std::move(name)), claims(claims) {}
  bool ccTouchBegan(CCTouch*, CCEvent*, int) override {
    log->push_back(name + " began");
    if (onBegan) onBegan();
    return claims;
  }
  void ccTouchEnded(CCTouch*, CCEvent*, int) override { log->push_back(name + " ended"); }
  void ccTouchMoved(CCTouch*, CCEvent*) override { log->push_back(name + " moved"); }
  void ccTouchesBegan(CCSet* touches, CCEvent*) override { logSet("began", touches); }
  void ccTouchesMoved(CCSet* touches, CCEvent*) override { logSet("moved", touches); }
  void ccTouchesEnded(CCSet* touches, CCEvent*) override { logSet("ended", touches); }
  void ccTouchesCancelled(CCSet* touches, CCEvent*) override { logSet("cancelled", touches); }
  // "name phase(x)": the phase of a set of one touch at x.
  void logSet(const char* phase, CCSet* touches) {
    CCTouch* touch = touches->count() == 1 ? dynamic_cast<CCTouch*>(touches->anyObject()) : nullptr;
    log->push_back(name + " " + phase + "(" +
                   (touch ? std::to_string(static_cast<int>(touch->getLocation().x)) : std::string("?")) + ")");
  }
  bool ccTouchHover(CCTouch*, CCEvent*) override {
    log->push_back(name + " hover");
    return claims;
  }
  std::vector<std::string>* log;
  std::string name;
  bool claims;
  std::function<void()> onBegan;
};

class TouchDispatcherTest : public enginetest::UIFixture {
protected:
  CCTouchDispatcher* dispatcher() { return director()->getTouchDispatcher(); }
};

TEST_F(TouchDispatcherTest, PrioritiesSwallowingAndClaims) {
  m_group->removeFromParent();  // only the delegates below
  struct Case {
    const char* name;
    bool dialogClaims;
    std::vector<std::string> want;
  };
  const Case kCases[] = {
      // The dialog (-2) claims and swallows: the card panel (-1) and widgets (0) see nothing.
      {"dialog takes it", true, {"notifier began", "dialog began", "notifier ended", "dialog ended"}},
      // The dialog passes: the card panel claims without swallowing, the widgets take it too.
      {"dialog passes",
       false,
       {"notifier began", "dialog began", "cards began", "widgets began", "notifier ended", "cards ended",
        "widgets ended"}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> log;
    Delegate notifier(&log, "notifier", true), dialog(&log, "dialog", c.dialogClaims), cards(&log, "cards", true),
        widgets(&log, "widgets", true);
    // Added out of order: the dispatcher sorts by priority.
    dispatcher()->addTargetedDelegate(&widgets, 0, true);
    dispatcher()->addTargetedDelegate(&cards, -1, false);
    dispatcher()->addTargetedDelegate(&notifier, -100, false);
    dispatcher()->addTargetedDelegate(&dialog, -2, true);
    click(10, 10);
    EXPECT_EQ(log, c.want) << c.name;
    dispatcher()->removeAllDelegates();
  }
}

TEST_F(TouchDispatcherTest, StandardDelegatesGetWhatNoTargetedOneSwallowed) {
  m_group->removeFromParent();
  struct Case {
    const char* name;
    bool dialogClaims;
    std::vector<std::string> want;
  };
  const Case kCases[] = {
      // A swallowed press never reaches the scene's standard delegate.
      {"dialog takes it", true, {"dialog began", "dialog moved", "dialog ended"}},
      // Otherwise every phase does, after the targeted delegates, in priority order.
      {"dialog passes",
       false,
       {"dialog began", "cards began", "scene began(10)", "late scene began(10)", "cards moved", "scene moved(20)",
        "late scene moved(20)", "cards ended", "scene ended(20)", "late scene ended(20)"}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> log;
    Delegate dialog(&log, "dialog", c.dialogClaims), cards(&log, "cards", true), scene(&log, "scene", true),
        lateScene(&log, "late scene", true);
    dispatcher()->addStandardDelegate(&lateScene, 5);
    dispatcher()->addStandardDelegate(&scene, 0);
    dispatcher()->addTargetedDelegate(&cards, 10, false);  // targeted first, whatever the numbers
    dispatcher()->addTargetedDelegate(&dialog, -2, true);
    EXPECT_TRUE(dispatcher()->hasDelegate(&scene));
    press(10, 10);
    moveTo(20, 20);
    release(20, 20);
    EXPECT_EQ(log, c.want) << c.name;
    // Standard delegates take no part in hovering.
    log.clear();
    moveTo(30, 30);
    const std::vector<std::string> hovers = c.dialogClaims ? std::vector<std::string>{"dialog hover"}
                                                           : std::vector<std::string>{"dialog hover", "cards hover"};
    EXPECT_EQ(log, hovers) << c.name;
    dispatcher()->removeAllDelegates();
  }
  // A cancelled press is told to them too.
  std::vector<std::string> log;
  Delegate scene(&log, "scene", true);
  dispatcher()->addStandardDelegate(&scene, 0);
  press(10, 10);
  CCTouch touch;
  touch.setTouchInfo(0, 10, 10);
  dispatcher()->touchCancelled(&touch);
  dispatcher()->removeDelegate(&scene);
  release(10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"scene began(10)", "scene cancelled(10)"}));
}

TEST_F(TouchDispatcherTest, DelegatesAddedOrRemovedDuringADispatch) {
  m_group->removeFromParent();
  std::vector<std::string> log;
  Delegate first(&log, "first", false), second(&log, "second", true), late(&log, "late", true);
  first.onBegan = [&] {
    dispatcher()->removeDelegate(&second);
    dispatcher()->addTargetedDelegate(&late, -10, false);
  };
  dispatcher()->addTargetedDelegate(&first, -5, false);
  dispatcher()->addTargetedDelegate(&second, 0, false);
  press(10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"first began"}));
  release(10, 10);
  log.clear();
  first.onBegan = nullptr;
  click(10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"late began", "first began", "late ended"}));
  // While the operations library is in use the game keeps the mouse (its dialogs are windows of
  // their own); only a dispatcher told to stop dispatching hands nothing on.
  struct Case {
    bool mouseCassia;
    bool dispatch;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {true, true, {"late began", "first began", "late ended", "late hover", "first hover"}},
      {false, true, {"late began", "first began", "late ended", "late hover", "first hover"}},
      {true, false, {}},
  };
  int x = 10;
  for (const Case& c : cases) {
    dispatcher()->setMouseCassia(c.mouseCassia);
    dispatcher()->setDispatchEvents(c.dispatch);
    log.clear();
    click(10, 10);
    moveTo(x += 10, 20);
    EXPECT_EQ(log, c.heard) << "mouseCassia " << c.mouseCassia << " dispatch " << c.dispatch;
  }
  dispatcher()->setMouseCassia(false);
  dispatcher()->setDispatchEvents(true);
  dispatcher()->removeAllDelegates();
}

// A modal dialog's dimmed area: it takes every press and no hover, and covers the window.
struct DimmedArea : Delegate {
  using Delegate::Delegate;
  bool ccTouchCovers(CCTouch*) override { return true; }
};

TEST_F(TouchDispatcherTest, HoverStopsAtAModalDialogsDimmedArea) {
  ui::Widget* below = make<ui::Widget>("below", 0, 0, 200, 200);
  m_group->addWidget(below);
  step();
  std::vector<std::string> log;
  struct Case {
    const char* name;
    bool swallows;
    bool covers;
    bool belowLit;
  };
  const Case kCases[] = {
      {"swallowing and covering: a modal dialog", true, true, false},
      {"covering without swallowing: a watcher", false, true, true},
      {"swallowing without covering", true, false, true},
  };
  for (const Case& c : kCases) {
    Delegate plain(&log, "dialog", true);
    DimmedArea dimmed(&log, "dialog", true);
    Delegate* dialog = c.covers ? static_cast<Delegate*>(&dimmed) : &plain;
    dialog->claims = false;  // no widget of the dialog is under the pointer
    dispatcher()->addTargetedDelegate(dialog, -128, c.swallows);
    moveTo(50, 50);
    EXPECT_EQ(below->isHovered(), c.belowLit) << c.name;
    moveTo(700, 500);
    dispatcher()->removeDelegate(dialog);
  }
}

// What was lit under a dialog goes out when the dialog opens, without waiting for the pointer
// to move, and stays out while it covers; a layer that takes the hover before another puts out
// what the other had lit.
TEST_F(TouchDispatcherTest, WhatWasLitGoesOutWhenADialogComesToCoverIt) {
  ui::Widget* below = make<ui::Widget>("below", 0, 0, 200, 200);
  m_group->addWidget(below);
  step();
  std::vector<std::string> log;
  moveTo(50, 50);
  ASSERT_TRUE(below->isHovered());
  m_log->events.clear();
  struct Case {
    const char* name;
    bool swallows;
    bool covers;
    std::vector<std::string> events;  // of the widget below, at the opening and a move after it
  };
  const Case kCases[] = {
      {"a modal dialog", true, true, {"below:7"}},
      {"covering without swallowing", false, true, {}},
      {"swallowing without covering", true, false, {}},
  };
  for (const Case& c : kCases) {
    Delegate plain(&log, "dialog", false);
    DimmedArea dimmed(&log, "dialog", false);
    Delegate* dialog = c.covers ? static_cast<Delegate*>(&dimmed) : &plain;
    dispatcher()->addTargetedDelegate(dialog, -128, c.swallows);
    EXPECT_EQ(m_log->events, c.events) << c.name << ": at the opening";
    moveTo(51, 51);
    EXPECT_EQ(m_log->events, c.events) << c.name << ": after a move";
    EXPECT_EQ(below->isHovered(), c.events.empty()) << c.name;
    dispatcher()->removeDelegate(dialog);
    moveTo(50, 50);
    EXPECT_TRUE(below->isHovered()) << c.name << ": lit again once the dialog is gone";
    m_log->events.clear();
  }

  // A widget layer above, whose widget comes under the pointer.
  ui::TouchGroup* above = ui::TouchGroup::create();
  above->setTouchPriority(-1);
  ui::Widget* top = make<ui::Widget>("top", 100, 100, 50, 50);
  above->addWidget(top);
  m_scene->addChild(above);
  step();
  moveTo(120, 120);
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"top:6", "below:7"}));
  EXPECT_FALSE(below->isHovered());
  moveTo(20, 20);
  EXPECT_TRUE(below->isHovered());
  EXPECT_FALSE(top->isHovered());
}

// A lit widget whose panel closes leaves the scene with its listener: the next move puts it out
// without telling the listener (a closed panel's controller is gone), and lights what is there.
TEST_F(TouchDispatcherTest, ALitWidgetTakenOutOfTheSceneGoesOutQuietly) {
  ui::Widget* panel = make<ui::Widget>("panel", 0, 0, 200, 200);
  ui::Widget* close = make<ui::Widget>("close", 150, 150, 40, 40);
  ui::Widget* beside = make<ui::Widget>("beside", 300, 0, 100, 100);
  panel->addChild(close);
  m_group->addWidget(panel);
  m_group->addWidget(beside);
  step();
  moveTo(160, 160);
  ASSERT_TRUE(close->isHovered());
  close->retain();  // watched after the panel lets it go
  m_group->removeWidget(panel);
  m_log->events.clear();
  moveTo(320, 20);
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"beside:6"})) << "no event of the closed panel's button";
  EXPECT_FALSE(close->isHovered());
  EXPECT_TRUE(beside->isHovered());
  close->release();
}

}  // namespace
