// List views: item placement by margin and gravity, insertion and removal, and selection
// by a tap but never by a drag.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/base/CCArray.h"
#include "engine/ui/ListView.h"
#include "support/UIFixture.h"
#include "engine/core/director/CCTouchDispatcher.h"
#include "engine/core/input/CCTouch.h"
#include <functional>
#include <string>

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Fills list views with items, runs frames, and compares item positions, the inner container and
// the reported events with expected values. The fixture's list and item helpers give views and
// rows a fixed size, and the lists place their rows on a step after items were pushed or removed.
// Positions are in the inner container, whose y is 0 when the bottom is shown and view height
// minus content height when the top is shown. ListLog collects the selection events, so a test can
// check their exact order as well as the selected index.
class ListLog : public CCObject {
public:
  void onList(CCObject*, ListViewEventType type) { events.push_back(type); }
  std::vector<int> events;
};

class ListViewTest : public enginetest::UIFixture {
protected:
  ListView* list(SCROLLVIEW_DIR direction, float w, float h) {
    ListView* l = ListView::create();
    // Turns off sizing by content, so that the size set next is the one the view keeps.
    l->ignoreContentAdaptWithSize(false);
    l->setSize(CCSize(w, h));
    l->setDirection(direction);
    return l;
  }
  Widget* item(const char* name, float w, float h) {
    Widget* i = make<Widget>(name, 0, 0, w, h);
    // Makes an item's position its centre, which is how the expected values are written unless a
    // case sets another anchor.
    i->setAnchorPoint(ccp(0.5f, 0.5f));
    return i;
  }
};

TEST_F(ListViewTest, ItemsArePlacedByMarginAndGravity) {
  struct Case {
    const char* name;
    SCROLLVIEW_DIR direction;
    ListViewGravity gravity;
    // Vertical lists fill from the top: with 20 high items and a margin of 5 in a height of 200,
    // the tops are at 200, 175 and 150, so the centres are at 190, 165 and 140. Horizontal ones
    // fill from the left: 20, 65, 110.
    std::vector<CCPoint> centres;  // the items' positions: their centres unless anchored otherwise
    // Moving the anchor must leave the items where they are and change only the point that is
    // reported: the corner of a 40 x 20 item centred at (20, 190) is (0, 180).
    CCPoint anchor = ccp(0.5f, 0.5f);
    // The list has to measure scaled sizes. At 4 the three items take 3 * 80 + 2 * 5 = 250, so the
    // first centre is at 250 - 40 = 210, counted in the inner container and not in the view.
    float scale = 1;
  };
  // Three 40 x 20 items, margin 5; vertical lists 100 x 200, horizontal ones 200 x 100.
  const Case kCases[] = {
      {"vertical left", SCROLLVIEW_DIR_VERTICAL, LISTVIEW_GRAVITY_LEFT, {ccp(20, 190), ccp(20, 165), ccp(20, 140)}},
      {"vertical right", SCROLLVIEW_DIR_VERTICAL, LISTVIEW_GRAVITY_RIGHT, {ccp(80, 190), ccp(80, 165), ccp(80, 140)}},
      {"vertical centre",
       SCROLLVIEW_DIR_VERTICAL,
       LISTVIEW_GRAVITY_CENTER_HORIZONTAL,
       {ccp(50, 190), ccp(50, 165), ccp(50, 140)}},
      {"horizontal top", SCROLLVIEW_DIR_HORIZONTAL, LISTVIEW_GRAVITY_TOP, {ccp(20, 90), ccp(65, 90), ccp(110, 90)}},
      {"horizontal bottom",
       SCROLLVIEW_DIR_HORIZONTAL,
       LISTVIEW_GRAVITY_BOTTOM,
       {ccp(20, 10), ccp(65, 10), ccp(110, 10)}},
      {"horizontal centre (5)",
       SCROLLVIEW_DIR_HORIZONTAL,
       LISTVIEW_GRAVITY_CENTER_VERTICAL,
       {ccp(20, 50), ccp(65, 50), ccp(110, 50)}},
      {"vertical left, anchored at the corner",
       SCROLLVIEW_DIR_VERTICAL,
       LISTVIEW_GRAVITY_LEFT,
       {ccp(0, 180), ccp(0, 155), ccp(0, 130)},
       ccp(0, 0)},
      {"horizontal top, anchored at the corner",
       SCROLLVIEW_DIR_HORIZONTAL,
       LISTVIEW_GRAVITY_TOP,
       {ccp(0, 80), ccp(45, 80), ccp(90, 80)},
       ccp(0, 0)},
      // Scaled four times: 160 x 80 each, 250 points of content in a 200 point view.
      {"vertical centre, scaled items",
       SCROLLVIEW_DIR_VERTICAL,
       LISTVIEW_GRAVITY_CENTER_HORIZONTAL,
       {ccp(50, 210), ccp(50, 125), ccp(50, 40)},
       ccp(0.5f, 0.5f),
       4},
  };
  for (const auto& c : kCases) {
    const bool vertical = c.direction == SCROLLVIEW_DIR_VERTICAL;
    ListView* l = list(c.direction, vertical ? 100 : 200, vertical ? 200 : 100);
    l->setGravity(c.gravity);
    l->setItemsMargin(5);
    for (int i = 0; i < 3; ++i) {
      Widget* w = item("i", 40, 20);
      w->setAnchorPoint(c.anchor);
      w->setScale(c.scale);
      l->pushBackCustomItem(w);
    }
    m_group->addWidget(l);
    step();
    for (unsigned int i = 0; i < 3; ++i)
      EXPECT_EQ(l->getItem(i)->getPosition(), c.centres[i])
          << c.name << " #" << i << ": " << l->getItem(i)->getPositionX() << "," << l->getItem(i)->getPositionY();
    m_group->removeWidget(l);
  }
}

TEST_F(ListViewTest, InsertingAndRemovingRelayOut) {
  ListView* l = list(SCROLLVIEW_DIR_VERTICAL, 100, 50);
  l->setItemsMargin(10);
  Widget* model = item("model", 40, 20);
  // The default items are copies of this model, which is why they answer to its name further down.
  l->setItemModel(model);
  l->pushBackDefaultItem();
  l->pushBackDefaultItem();
  Widget* first = item("first", 40, 30);
  // Goes in front of the two default items that are already there, so their indices move up by
  // one.
  l->insertCustomItem(first, 0);
  m_group->addWidget(l);
  step();
  ASSERT_EQ(l->getItems()->count(), 3u);
  EXPECT_EQ(l->getIndex(first), 0);
  EXPECT_EQ(l->getItem(1)->getName(), "model");
  // Content 30 + 10 + 20 + 10 + 20 = 90 high.
  EXPECT_TRUE(l->getInnerContainerSize().equals(CCSize(100, 90)));
  // Half of the item's 30 below the content's top: 90 - 15 = 75. The last item ends at the
  // content's bottom, so its centre is at 10.
  EXPECT_EQ(first->getPosition(), ccp(50, 75));
  EXPECT_EQ(l->getItem(2)->getPosition(), ccp(50, 10));
  l->removeItem(0);
  step();
  EXPECT_EQ(l->getItems()->count(), 2u);
  EXPECT_EQ(l->getIndex(first), -1);
  // The two rows left and the margin between them need 20 + 10 + 20 = 50, which is just the height
  // of the view. The new first row is therefore centred at 50 - 10 = 40.
  EXPECT_TRUE(l->getInnerContainerSize().equals(CCSize(100, 50)));
  EXPECT_EQ(l->getItem(0)->getPosition(), ccp(50, 40));
  l->removeLastItem();
  l->insertDefaultItem(5);  // past the end: appended
  // The count changes with the call itself and needs no step; only the placing waits for a frame.
  EXPECT_EQ(l->getItems()->count(), 2u);
  l->removeAllItems();
  EXPECT_EQ(l->getItems()->count(), 0u);
  // An index outside the list gives null, here with no items left at all.
  EXPECT_EQ(l->getItem(0), nullptr);
}

TEST_F(ListViewTest, ATapSelectsAndADragDoesNot) {
  ListView* l = list(SCROLLVIEW_DIR_VERTICAL, 100, 100);
  l->setAnchorPoint(CCPointZero);
  l->setPosition(ccp(0, 0));
  // Ten rows of 30 make 300 points of content in a view of 100, so there is room to scroll and a
  // drag can be told from a tap.
  for (int i = 0; i < 10; ++i) l->pushBackCustomItem(item("row", 100, 30));
  ListLog* log = new ListLog();
  l->addEventListenerListView(log, listvieweventselector(ListLog::onList));
  m_group->addWidget(l);
  step();
  // Rows from the top: row 0 at y 85, row 1 at y 55 (window coordinates of the shown top).
  click(50, 55);
  EXPECT_EQ(l->getCurSelectedIndex(), 1);
  // The start is reported on the press and the end on the release; the selected index is the row
  // that got both.
  EXPECT_EQ(log->events, (std::vector<int>{LISTVIEW_ONSELECTEDITEM_START, LISTVIEW_ONSELECTEDITEM_END}));
  log->events.clear();
  director()->mainLoop(1.f);
  // The press lands on row 0 while row 1 is still selected, so a drag that wrongly selected
  // something would change the index.
  press(50, 85);
  step();
  moveTo(50, 60);
  step();
  release(50, 60);
  EXPECT_EQ(l->getCurSelectedIndex(), 1) << "a drag does not select";
  // The move is reported between start and cancel, and the release after it brings no end event.
  EXPECT_EQ(log->events, (std::vector<int>{LISTVIEW_ONSELECTEDITEM_START, LISTVIEW_ONSELECTEDITEM_MOVED,
                                           LISTVIEW_ONSELECTEDITEM_CANCEL}));
  log->release();
}

TEST_F(ListViewTest, ARefreshKeepsTheOffsetFromTheTopWithinTheEdges) {
  ListView* l = list(SCROLLVIEW_DIR_VERTICAL, 100, 100);
  m_group->addWidget(l);
  for (int i = 0; i < 10; ++i) l->pushBackCustomItem(item("I", 40, 20));
  step();
  ASSERT_TRUE(l->getInnerContainerSize().equals(CCSize(100, 200)));
  l->jumpToBottom();
  // At y 0 the content's lower edge meets the view's, so the view's top is 200 - 100 = 100 below
  // the content's top. This is the distance a refresh has to keep.
  EXPECT_EQ(l->getInnerContainer()->getPositionY(), 0.f);
  // Appending keeps the view where it was: 100 from the top.
  l->pushBackCustomItem(item("I", 40, 20));
  step();
  EXPECT_EQ(l->getInnerContainerSize().height, 220.f);
  // This comes to -20. The container is placed by its lower edge, so 20 more points of content
  // push it 20 down to leave the same rows in view.
  EXPECT_EQ(l->getInnerContainer()->getPositionY(), 100.f - 220.f + 100.f);
  // Removing items clamps the offset to the new bottom.
  for (int i = 0; i < 6; ++i) l->removeLastItem();
  step();
  // Eleven items less six leave five of 20, exactly the height of the view. Keeping the old 100
  // from the top would give y 100 and leave the view empty, so the only valid offset is 0.
  EXPECT_EQ(l->getInnerContainerSize().height, 100.f);
  EXPECT_EQ(l->getInnerContainer()->getPositionY(), 0.f);
}

TEST_F(ListViewTest, APushAndAJumpInOneFrameLandWhereTheJumpSaid) {
  struct Case {
    const char* name;
    std::function<void(ListView*)> jump;
    float y;  // the inner container's y after the step: 300 of content in a 100 high view
  };
  const Case kCases[] = {
      {"bottom", [](ListView* l) { l->jumpToBottom(); }, 0.f},
      {"top", [](ListView* l) { l->jumpToTop(); }, -200.f},
      {"half way", [](ListView* l) { l->jumpToPercentVertical(50); }, -100.f},
      {"scrolled to the bottom", [](ListView* l) { l->scrollToBottom(0.5f, false); }, 0.f},
  };
  for (const Case& c : kCases) {
    ListView* l = list(SCROLLVIEW_DIR_VERTICAL, 100, 100);
    m_group->addWidget(l);
    for (int i = 0; i < 5; ++i) l->pushBackCustomItem(item("I", 40, 20));
    step();
    // These ten are not laid out yet when the jump is called: the content still measures 100 and
    // every target would come out as 0. The jump has to count for the 300 points that the refresh
    // brings, where the top is 100 - 300 = -200.
    for (int i = 0; i < 10; ++i) l->pushBackCustomItem(item("I", 40, 20));
    c.jump(l);
    // Long enough for the half-second scroll of the last case to finish; the jumps are in place
    // sooner.
    step(40);
    EXPECT_EQ(l->getInnerContainer()->getPositionY(), c.y) << c.name;
    l->removeFromParent();
  }
}

TEST_F(ListViewTest, HoverIsNeitherAPressNorAReleaseAndACancelledPressCancels) {
  // A program list item reports hover to its container, as the program's widgets do.
  class HoverItem : public Widget {
  public:
    static HoverItem* create() {
      HoverItem* i = new HoverItem();
      i->init();
      i->autorelease();
      return i;
    }
    bool onTouchHover(CCTouch* touch, CCEvent* event) override {
      const bool over = Widget::onTouchHover(touch, event);
      // Passed on only while the pointer is over the item, with the item as sender. The list
      // receives it through the same call that brings presses and releases, so it has to tell them
      // apart by the state.
      if (over && getWidgetParent()) getWidgetParent()->checkChildInfo(TOUCH_HANDLE_HOVER, this, touch->getLocation());
      return over;
    }
  };
  ListView* l = list(SCROLLVIEW_DIR_VERTICAL, 100, 100);
  ListLog* log = new ListLog();
  l->addEventListenerListView(log, listvieweventselector(ListLog::onList));
  m_group->addWidget(l);
  for (int i = 0; i < 3; ++i) {
    HoverItem* it = HoverItem::create();
    it->ignoreContentAdaptWithSize(false);
    it->setSize(CCSize(40, 20));
    it->setTouchEnabled(true);
    l->pushBackCustomItem(it);
  }
  step();
  moveTo(50, 90);
  moveTo(50, 70);
  EXPECT_EQ(log->events, std::vector<int>{}) << "a hover reported a list event";
  press(50, 90);
  // The system takes the press away (the window loses the pointer).
  CCTouch* touch = new CCTouch();
  // Id 0 and the point of the press, so that the dispatcher can match the cancellation to the
  // touch that is under way.
  touch->setTouchInfo(0, 50, 90);
  director()->getTouchDispatcher()->touchCancelled(touch);
  touch->release();
  EXPECT_EQ(log->events, (std::vector<int>{LISTVIEW_ONSELECTEDITEM_START, LISTVIEW_ONSELECTEDITEM_CANCEL}));
  // A cancelled press ends without a selection, so the index is still the one of a list where
  // nothing was picked.
  EXPECT_EQ(l->getCurSelectedIndex(), -1);
  log->release();
}

// The pointer coming onto a widget of a touch group is told to the widget's containers once, as
// its presses are (lists of the program light the item under the pointer); moves within it and
// leaving it tell nothing more.
TEST_F(ListViewTest, ContainersHearThePointerComeOntoTheirWidgetsOnce) {
  class Container : public Layout {
  public:
    static Container* create() {
      Container* c = new Container();
      c->init();
      c->autorelease();
      return c;
    }
    void checkChildInfo(int handleState, Widget* sender, const CCPoint& point) override {
      // Noted before the base class passes the call on, giving entries such as "4 a": the state,
      // then the widget's name.
      heard.push_back(std::to_string(handleState) + " " + sender->getName());
      Layout::checkChildInfo(handleState, sender, point);
    }
    std::vector<std::string> heard;
  };
  Container* outer = Container::create();
  outer->setSize(CCSize(200, 200));
  Container* inner = Container::create();
  inner->setSize(CCSize(100, 100));
  outer->addChild(inner);
  for (int i = 0; i < 2; ++i) {
    // "a" covers x 10 to 50 and "b" x 60 to 100, both y 10 to 50. The moves below go onto "a",
    // within it, off both, and then onto "b".
    Widget* w = make<Widget>(i == 0 ? "a" : "b", 10 + 50 * i, 10, 40, 40);
    w->setTouchEnabled(true);
    inner->addChild(w);
  }
  m_group->addWidget(outer);
  step();
  moveTo(30, 30);
  moveTo(32, 28);
  moveTo(150, 150);
  moveTo(80, 30);
  // 4 is the value of TOUCH_HANDLE_HOVER. Four moves give two entries, since the move inside "a"
  // and the one to (150, 150) add none.
  const std::vector<std::string> expected = {"4 a", "4 b"};
  EXPECT_EQ(inner->heard, expected);
  EXPECT_EQ(outer->heard, expected) << "the containers above hear it too";
}

}  // namespace
