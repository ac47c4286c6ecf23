// UI actions of layouts: frame values at chosen engine times, the per-node and end callbacks,
// stop, jump to end, and dropping a file's timelines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/CCArray.h"
#include "support/UIFixture.h"
#include "support/LayoutBuilder.h"

using namespace cocos2d;
using namespace cocos2d::ui;
using namespace cocos2d::extension;

namespace {

// Plays timelines, read from a generated layout file or built by hand, and compares widget values
// and callbacks with worked-out numbers. The fixture writes the layout, loads it and puts it in
// the scene; a timeline is then found in the shared action manager by file key and action name.
// Playing applies the first key frames at once, and director()->mainLoop(seconds) then moves the
// time on by a chosen step. A log object turns each callback into a string, so one comparison
// covers both which callbacks came and their order.
class ActionLog : public CCObject {
public:
  // Writes "Panel_show:node:b" when one node has finished and "Panel_show:end" when the whole
  // timeline has. A null node is logged as "?" rather than dereferenced.
  void onAction(ActionObject* action, CCNode* node, bool nodeDone) {
    entries.push_back(std::string(action->getName()) + (nodeDone ? ":node:" + (node ? node->getName() : "?") : ":end"));
  }
  std::vector<std::string> entries;
};

class UIActionTest : public enginetest::UIFixture {
protected:
  // Returns the root widget after it has joined the group and one step has run. Panel_show lasts
  // 0.5 s, but its second node has no frame after index 2, so b finishes at 0.25 s while a is
  // still moving; the callback order in the tests rests on this.
  Widget* load() {
    lmtest::LayoutBuilder layout(400, 300);
    auto& root = layout.root("Layout", "root").size(400, 300);
    // The action tags tie the widgets to the timelines below: node(1) drives a and node(2) drives
    // b.
    root.child("Widget", "a").actionTag(1).size(10, 10);
    root.child("Widget", "b").actionTag(2).size(10, 10);
    // Unit time 0.125 s: frames 0, 2, 4 at 0, 0.25, 0.5 s.
    layout.action("Panel_show", 0.125)
        .node(1)
        .move(0, 0, 0)
        .move(4, 100, 40)
        .fade(0, 0)
        .fade(2, 255, 2)
        .node(2)
        .scale(0, 1, 1)
        .scale(2, 2, 3);
    // A lone frame at index 0 gives this timeline no length: it places b at (5, 5) and reaches its
    // end in the next loop.
    layout.action("other", 0.125).node(2).move(0, 5, 5);
    m_dir.write("ui/Panel.json", layout.json());
    Widget* root_ = GUIReader::shareReader()->widgetFromJsonFile("ui/Panel.json");
    m_group->addWidget(root_);
    step();
    return root_;
  }
};

TEST_F(UIActionTest, FramesPlaceTheNodesAtEngineTimesAndCallbacksComeInOrder) {
  Widget* root = load();
  Widget* a = root->getChildByName("a");
  Widget* b = root->getChildByName("b");
  ActionLog* log = new ActionLog();
  // The key is the file name after its last "/".
  ActionObject* action = ActionManager::shareManager()->playActionByName(
      "Panel.json", "Panel_show", log, actionobjecteventselector(ActionLog::onAction));
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(a->getPosition(), ccp(0, 0)) << "first frames apply at once";
  EXPECT_EQ(a->getOpacity(), 0);
  director()->mainLoop(0.125f);
  // 0.125 s is frame 1 of the 4 that the move takes, so x is 100 * 1/4 = 25. The fade and the
  // scale end at frame 2 and are halfway: b's x scale is 1 + (2 - 1) / 2 = 1.5.
  EXPECT_FLOAT_EQ(a->getPositionX(), 25);
  EXPECT_EQ(a->getOpacity(), std::lround(255 * std::sin(0.5 * 3.14159265 / 2)));  // sine out, halfway
  EXPECT_FLOAT_EQ(b->getScaleX(), 1.5f);
  director()->mainLoop(0.125f);
  EXPECT_FLOAT_EQ(b->getScaleY(), 3);
  // At 0.25 s the fade of a is complete too, but its move runs on to frame 4, so a is not reported
  // yet: a node is done only when its last track is.
  EXPECT_EQ(log->entries, (std::vector<std::string>{"Panel_show:node:b"}));
  // The clock reaches 0.5 s: a finishes and the timeline ends in the same step, with the node's
  // callback before the end callback.
  director()->mainLoop(0.25f);
  EXPECT_EQ(a->getPosition(), ccp(100, 40));
  EXPECT_EQ(log->entries, (std::vector<std::string>{"Panel_show:node:b", "Panel_show:node:a", "Panel_show:end"}));
  director()->mainLoop(1.f);
  EXPECT_EQ(log->entries.size(), 3u) << "each once";
  EXPECT_FALSE(action->isPlaying());
  log->release();
}

TEST_F(UIActionTest, StopJumpToEndAndDroppingAFilesTimelines) {
  Widget* root = load();
  Widget* a = root->getChildByName("a");
  ActionLog* log = new ActionLog();
  ActionManager* manager = ActionManager::shareManager();
  // The path is given in full here and as a bare file name further down; both lead to the same
  // key.
  ActionObject* action =
      manager->playActionByName("ui/Panel.json", "Panel_show", log, actionobjecteventselector(ActionLog::onAction));
  director()->mainLoop(0.125f);
  action->stop();
  director()->mainLoop(1.f);
  EXPECT_TRUE(log->entries.empty()) << "stop forgets the listener";
  // Stopping leaves the widget where the last step put it, neither rewound to 0 nor moved on to
  // 100.
  EXPECT_FLOAT_EQ(a->getPositionX(), 25);
  // Playing after a stop starts over from frame 0, which takes x from 25 back to 0. The pause then
  // holds it there through a full second, twice the timeline's length.
  action->play();
  action->pause();
  director()->mainLoop(1.f);
  EXPECT_FLOAT_EQ(a->getPositionX(), 0);
  action->resume();
  // The jump needs no engine step: each track takes its last key frame, the move from frame 4 and
  // the fade from frame 2.
  action->jumpToEnd();
  EXPECT_EQ(a->getPosition(), ccp(100, 40));
  EXPECT_EQ(a->getOpacity(), 255);
  EXPECT_EQ(manager->getActionByName("Panel.json", "nope"), nullptr);
  manager->playActionByName("Panel.json", "Panel_show");
  // Released while playing, so the manager must stop the timeline as well as forget it. The play
  // call had put a at (0, 0); a timeline still running would carry it to (100, 40) in the next
  // second.
  manager->releaseActionsByFile("Panel.json");
  EXPECT_EQ(manager->getActionByName("Panel.json", "Panel_show"), nullptr);
  director()->mainLoop(1.f);  // nothing left running
  EXPECT_EQ(a->getPosition(), ccp(0, 0));
  log->release();
}

TEST_F(UIActionTest, TimelinesReportingToAListenerThatGoesAwayStop) {
  Widget* root = load();
  ActionManager* manager = ActionManager::shareManager();
  ActionLog* going = new ActionLog();
  ActionLog* staying = new ActionLog();
  ActionObject* show =
      manager->playActionByName("ui/Panel.json", "Panel_show", going, actionobjecteventselector(ActionLog::onAction));
  ActionObject* other =
      manager->playActionByName("ui/Panel.json", "other", staying, actionobjecteventselector(ActionLog::onAction));
  manager->stopActionsReportingTo(going);
  going->release();  // freed: a timeline still reporting to it would use it after the free
  // The stopped timeline now has a null target, and a null argument must not be taken as a match
  // for others: "other" has to run on and report its end.
  manager->stopActionsReportingTo(nullptr);
  director()->mainLoop(1.f);
  EXPECT_FALSE(show->isPlaying());
  EXPECT_EQ(show->getTarget(), nullptr);
  EXPECT_EQ(root->getChildByName("a")->getPositionX(), 0) << "stopped where it was";
  EXPECT_FALSE(other->isPlaying()) << "the other timeline ran to its end";
  EXPECT_EQ(staying->entries, (std::vector<std::string>{"other:node:b", "other:end"}));
  staying->release();
}

TEST_F(UIActionTest, ATimelineBuiltInCode) {
  Widget* w = make<Widget>("w", 0, 0, 10, 10);
  m_group->addWidget(w);
  ActionNode* node = ActionNode::create();
  // The widget is bound directly, so no action tag is needed to find it.
  node->setObject(w);
  ActionScaleFrame* start = ActionScaleFrame::create();
  // No scale is set on this frame, so the shrink starts from the frame's default of 1.
  start->setFrameIndex(0);
  ActionScaleFrame* end = ActionScaleFrame::create();
  end->setFrameIndex(2);
  end->setScaleX(0.f);
  end->setScaleY(0.f);
  end->setEasingType(4);                               // quadratic in
  node->getFrameList(kKeyframeScale)->addObject(end);  // appended out of order
  node->getFrameList(kKeyframeScale)->addObject(start);
  ActionObject* action = ActionObject::create();
  action->setName("shrink");
  action->setUnitTime(0.25f);
  action->addActionNode(node);
  ActionManager::shareManager()->addActionObject("code", action);
  // The last frame index times the unit time: 2 * 0.25 = 0.5 s, although that frame was appended
  // first.
  EXPECT_FLOAT_EQ(action->getTotalTime(), 0.5f);
  ActionManager::shareManager()->playActionByName("code", "shrink");
  director()->mainLoop(0.25f);
  EXPECT_FLOAT_EQ(w->getScaleX(), 0.75f);  // 1 - 0.5^2
  director()->mainLoop(0.25f);
  EXPECT_FLOAT_EQ(w->getScaleX(), 0.f);
}

TEST_F(UIActionTest, EasingCodesShapeTheWayToAKeyFrame) {
  struct Case {
    int code;
    float progress;  // at a quarter of the way in time
  };
  // With t = 0.25, code 3 gives (1 - cos(pi * t)) / 2 = 0.14645, code 4 t^2 = 0.0625, code 5 1 -
  // (1 - t)^2 = 0.4375 and code 6 2 * t^2 = 0.125.
  const Case kCases[] = {
      {0, 0.25f},
      {1, 1 - std::cos(0.125f * 3.14159265f)},
      {2, std::sin(0.125f * 3.14159265f)},
      {3, 0.14645f},
      {4, 0.0625f},
      {5, 0.4375f},
      {6, 0.125f},
      {99, 0.25f},  // unknown codes move evenly
  };
  for (const auto& c : kCases) {
    // All cases add their timeline under the same "code" key, so each needs a name of its own for
    // the lookup to find the right one.
    const std::string name = "ease" + std::to_string(c.code);
    Widget* w = make<Widget>(name.c_str(), 0, 0, 10, 10);
    m_group->addWidget(w);
    ActionNode* node = ActionNode::create();
    node->setObject(w);
    ActionMoveFrame* from = ActionMoveFrame::create();
    from->setFrameIndex(0);
    from->setPosition(ccp(0, 0));
    ActionMoveFrame* to = ActionMoveFrame::create();
    to->setFrameIndex(4);
    to->setPosition(ccp(100, 0));
    to->setEasingType(c.code);  // the later frame's easing shapes the way to it
    node->getFrameList(kKeyframeMove)->addObject(from);
    node->getFrameList(kKeyframeMove)->addObject(to);
    ActionObject* action = ActionObject::create();
    action->setName(name.c_str());
    action->setUnitTime(0.25f);
    action->addActionNode(node);
    ActionManager::shareManager()->addActionObject("code", action);
    ActionManager::shareManager()->playActionByName("code", name.c_str());
    // Frame 4 at 0.25 s a frame makes a way of 1 s, so this step is a quarter of it.
    director()->mainLoop(0.25f);
    EXPECT_NEAR(w->getPositionX(), 100 * c.progress, 0.01f) << "easing " << c.code;
    director()->mainLoop(0.75f);
    // Whatever the curve, the end must be exactly 100, hence no tolerance here.
    EXPECT_EQ(w->getPositionX(), 100) << "easing " << c.code;
  }
}

// Whole numbers of a layout's timelines beyond an int (action tags, easings) take their
// defaults instead of a conversion the language leaves undefined, and opacities beyond a byte
// are held to it; those within read exactly.
TEST_F(UIActionTest, WholeNumbersBeyondAnIntTakeTheirDefaults) {
  lmtest::LayoutBuilder layout(400, 300);
  auto& root = layout.root("Layout", "root").size(400, 300);
  root.child("Widget", "a").actionTag(1).size(10, 10);
  // 7001, 7002 and 7003 are markers, easy to find in the JSON text, where the loop below swaps
  // them and the easing 5 for numbers out of range.
  layout.action("wide", 0.125).node(1).fade(0, 7001, 5).fade(2, 7002, 5).node(7003).move(0, 1, 1);
  std::string json = layout.json();
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"opacity\":7001", "\"opacity\":1e20"},
                                 {"\"opacity\":7002", "\"opacity\":-1e20"},
                                 {"\"tweenType\":5", "\"tweenType\":-1e300"},
                                 {"\"ActionTag\":7003", "\"ActionTag\":3e9"}}) {
    // Replaces every occurrence, since both fade frames carry the easing, and resumes the search
    // behind the inserted text.
    for (size_t at = json.find(from); at != std::string::npos; at = json.find(from, at + to.size()))
      json.replace(at, from.size(), to);
  }
  // Guards the test itself: if the JSON spelled the field differently, nothing would be replaced
  // and the checks below would run on ordinary numbers.
  ASSERT_EQ(json.find("7001"), std::string::npos);
  m_dir.write("ui/Wide.json", json);
  Widget* loaded = GUIReader::shareReader()->widgetFromJsonFile("ui/Wide.json");
  ASSERT_NE(loaded, nullptr);
  m_group->addWidget(loaded);
  ActionObject* action = ActionManager::shareManager()->getActionByName("Wide.json", "wide");
  ASSERT_NE(action, nullptr);
  ASSERT_EQ(action->getActionNodes().size(), 2u);
  EXPECT_EQ(action->getActionNodes()[0]->getActionTag(), 1);
  // 3e9 is above 2147483647, the largest 32-bit int. The node itself is kept, in its place after
  // the first.
  EXPECT_EQ(action->getActionNodes()[1]->getActionTag(), 0) << "beyond an int: the default";
  Widget* a = loaded->getChildByName("a");
  ASSERT_NE(a, nullptr);
  ActionManager::shareManager()->playActionByName("Wide.json", "wide");
  director()->mainLoop(0.125f);  // half way, evenly (the easing fell back to 0)
  // 1e20 is held to 255 and -1e20 to 0, so halfway is 127.5; the tolerance of 1 accepts rounding
  // either way.
  EXPECT_NEAR(a->getOpacity(), 127.5f, 1.f);
  director()->mainLoop(0.5f);
  EXPECT_EQ(a->getOpacity(), 0);
}

}  // namespace
