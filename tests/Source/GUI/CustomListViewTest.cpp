// The program's list view read from a layout by the real reader: scroll bar, wheel, page
// clicks and thumb drags under injected pointer input, items that stay clickable, and the
// scroll operations, with engine time stepped by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/GUI/CustomListView.h"
#include "engine/core/base/CCArray.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

class ListEvents : public CCObject {
public:
  void onList(CCObject*, ListViewEventType type) { events.push_back(type); }
  std::vector<int> events;
};

class CustomListViewTest : public enginetest::UIFixture {
protected:
  void TearDown() override {
    if (m_events) m_events->release();
    UIFixture::TearDown();
  }
  // A 200 x 300 list at (100, 100) with `count` items 100 high, read from a layout.
  CustomListView* load(int count, int direction = 1, double itemWidth = 160, double itemHeight = 100) {
    lmtest::LayoutBuilder layout(800, 600);
    auto& list = layout.root("Layout", "root")
                     .size(800, 600)
                     .anchor(0, 0)
                     .child("CustomListView", "List")
                     .size(200, 300)
                     .pos(100, 100)
                     .anchor(0, 0)
                     .touch()
                     .option("direction", direction)
                     .custom("{}");
    for (int i = 0; i < count; ++i)
      list.child("Layout", "Item" + std::to_string(i)).size(itemWidth, itemHeight).touch();
    m_dir.write("ui/list.json", layout.json());
    Widget* root = extension::GUIReader::shareReader()->widgetFromJsonFile("ui/list.json");
    if (!root) return nullptr;
    m_group->addWidget(root);
    auto* list_ = dynamic_cast<CustomListView*>(root->getChildByName("List"));
    if (!list_) return nullptr;
    if (m_events) m_events->release();
    m_events = new ListEvents();
    list_->addEventListenerListView(m_events, listvieweventselector(ListEvents::onList));
    step();
    return list_;
  }
  // A thumb 10 wide on a channel, 5 in from the edge, clear of the items (centred, 160 wide).
  static void giveBar(CustomListView* list, float factor = 1.f) {
    CCNode* thumb = CCNode::create();
    thumb->setContentSize(CCSize(10, 40));
    CCNode* channel = CCNode::create();
    channel->setContentSize(CCSize(10, 300));
    list->setThumbAndChannelSprite(thumb, channel, -5, 0, factor);
  }
  float innerY(CustomListView* list) { return list->getInnerContainer()->getPositionY(); }
  ListEvents* m_events = nullptr;
};

TEST_F(CustomListViewTest, LayoutsCreateItWithItsItems) {
  CustomListView* list = load(10);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItems()->count(), 10u);
  EXPECT_FALSE(list->isWheelPassThrough());
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 1000.f);
  EXPECT_NE(dynamic_cast<CustomListView*>(list->clone()), nullptr);
}

TEST_F(CustomListViewTest, OneWheelStepMovesAThirdOfTheViewAtMost) {
  for (bool withThumb : {false, true}) {
    CustomListView* list = load(10);
    ASSERT_NE(list, nullptr);
    if (withThumb) giveBar(list);
    const float top = innerY(list);
    EXPECT_FLOAT_EQ(top, -700.f);
    wheel(-1, 150, 250);  // towards the user: later items
    EXPECT_FLOAT_EQ(innerY(list) - top, 100.f) << withThumb;
    wheel(1, 150, 250);
    EXPECT_FLOAT_EQ(innerY(list), top) << withThumb;
    // Outside the list nothing moves.
    wheel(-1, 500, 250);
    EXPECT_FLOAT_EQ(innerY(list), top) << withThumb;
    m_group->clear();
  }
  // A thumb as long as the view (a track five views long) divides by nothing: the content
  // moves by the step as given.
  CustomListView* longThumb = load(10);
  ASSERT_NE(longThumb, nullptr);
  giveBar(longThumb, 5.f);
  const float start = innerY(longThumb);
  wheel(-1, 150, 250);
  EXPECT_FLOAT_EQ(innerY(longThumb) - start, 100.f);
  m_group->clear();
  // Nothing to scroll: the wheel is ignored.
  CustomListView* shortList = load(2);
  ASSERT_NE(shortList, nullptr);
  const float y = innerY(shortList);
  wheel(-1, 150, 250);
  EXPECT_FLOAT_EQ(innerY(shortList), y);
}

TEST_F(CustomListViewTest, ItemsStayClickableAndTheListNeverFollowsThePointer) {
  CustomListView* list = load(10);
  ASSERT_NE(list, nullptr);
  const float y = innerY(list);
  // A tap on the first item (at the top of the view).
  click(150, 350);
  EXPECT_EQ(m_events->events,
            (std::vector<int>{CustomListView_ONSELECTEDITEM_START, CustomListView_ONSELECTEDITEM_END}));
  EXPECT_EQ(list->getCurSelectedIndex(), 0);
  // A press that moves away is no tap, and the content stays.
  m_events->events.clear();
  press(150, 350);
  moveTo(150, 330);
  director()->mainLoop(0.05f);
  moveTo(150, 300);
  EXPECT_FLOAT_EQ(innerY(list), y);
  release(150, 300);
  step(10);
  EXPECT_FLOAT_EQ(innerY(list), y);
  EXPECT_EQ(m_events->events,
            (std::vector<int>{CustomListView_ONSELECTEDITEM_START, CustomListView_ONSELECTEDITEM_CANCEL}));
}

TEST_F(CustomListViewTest, TheThumbShowsTheContentsShareAndPosition) {
  struct Case {
    int items;
    float thumbLength;
  } cases[] = {{12, 75.f}, {60, 60.f}};  // inner 4x the view: a quarter; 20x: the fifth at least
  for (const Case& c : cases) {
    CustomListView* list = load(c.items);
    ASSERT_NE(list, nullptr);
    giveBar(list);
    CCNode* thumb = list->getThumb();
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_FLOAT_EQ(thumb->getContentSize().height, c.thumbLength) << c.items;
    // Ratio 1 (the top): the thumb's top at the track's top; ratio 0: its bottom at the bottom.
    EXPECT_FLOAT_EQ(list->getScrollRatio(), 1.f);
    EXPECT_FLOAT_EQ(thumb->getPositionY() + c.thumbLength, 300.f);
    EXPECT_FLOAT_EQ(thumb->getPositionX(), 185.f);
    list->scrollToPercent(0.f);
    EXPECT_FLOAT_EQ(list->getScrollRatio(), 0.f);
    EXPECT_FLOAT_EQ(thumb->getPositionY(), 0.f);
    m_group->clear();
  }
  CustomListView* shortList = load(2);
  ASSERT_NE(shortList, nullptr);
  giveBar(shortList);
  EXPECT_FALSE(shortList->getThumb()->isVisible());
  EXPECT_FALSE(shortList->getChannel()->isVisible());
}

TEST_F(CustomListViewTest, ThumbDragsAndPageClicks) {
  CustomListView* list = load(12);  // inner 1200, thumb 75
  ASSERT_NE(list, nullptr);
  giveBar(list);
  const float top = innerY(list);  // -900
  // A press on the channel below the thumb pages towards the end.
  click(295, 120);
  EXPECT_FLOAT_EQ(innerY(list) - top, 300.f);
  // Above the thumb: back.
  const float thumbTop = 100 + list->getThumb()->getPositionY() + 75;
  click(295, thumbTop + 10);
  EXPECT_FLOAT_EQ(innerY(list), top);
  // A press 1 unit beside the thumb grabs it; the thumb follows the pointer.
  EXPECT_FLOAT_EQ(list->getThumb()->getPositionY(), 225.f);
  press(284, 360);
  moveTo(284, 315);
  EXPECT_FLOAT_EQ(list->getThumb()->getPositionY(), 180.f);
  EXPECT_NEAR(innerY(list) - top, 45.f * 900.f / 225.f, 1e-3);
  release(284, 315);
  moveTo(284, 250);
  EXPECT_FLOAT_EQ(list->getThumb()->getPositionY(), 180.f);
  EXPECT_TRUE(m_events->events.empty());
}

TEST_F(CustomListViewTest, AResizeKeepsTheRatio) {
  CustomListView* list = load(12);
  ASSERT_NE(list, nullptr);
  giveBar(list);
  list->scrollToPercent(0.5f);
  list->setSize(CCSize(200, 400));
  step();
  EXPECT_FLOAT_EQ(list->getScrollRatio(), 0.5f);
  EXPECT_FLOAT_EQ(innerY(list), (400.f - 1200.f) * 0.5f);
  EXPECT_FLOAT_EQ(list->getThumb()->getPositionX(), 185.f);
}

TEST_F(CustomListViewTest, ScrollOperations) {
  CustomListView* list = load(10);
  ASSERT_NE(list, nullptr);
  list->scrollToPercent(0.5f);
  const float middle = innerY(list);
  struct Case {
    void (*op)(CustomListView*);
    float moved;
  } cases[] = {
      {[](CustomListView* l) { l->scrollUp(50); }, 50.f},
      {[](CustomListView* l) { l->scrollDownPage(); }, 300.f},
      {[](CustomListView* l) { l->scrollDown(50); }, -50.f},
      {[](CustomListView* l) { l->scrollUpPage(); }, -300.f},
  };
  for (const Case& c : cases) {
    list->scrollToPercent(0.5f);
    c.op(list);
    EXPECT_FLOAT_EQ(innerY(list) - middle, c.moved);
  }
  // Item 3 to the top; -1 and the count only go to the top.
  list->scrollItemToTop(3);
  EXPECT_FLOAT_EQ(innerY(list), -700.f + 300.f);
  for (int index : {-1, 10}) {
    list->scrollItemToTop(index);
    EXPECT_FLOAT_EQ(innerY(list), -700.f) << index;
  }
  // The newest entry: the thumb reaches the bottom at the next frame.
  giveBar(list);
  list->scrolltoNewest();
  EXPECT_FLOAT_EQ(innerY(list), 0.f);
  EXPECT_GT(list->getThumb()->getPositionY(), 0.f);
  step();
  EXPECT_FLOAT_EQ(list->getThumb()->getPositionY(), 0.f);
}

TEST_F(CustomListViewTest, HorizontalListsScrollSideways) {
  CustomListView* list = load(10, 2, 100, 300);  // inner 1000 wide, view 200
  ASSERT_NE(list, nullptr);
  Widget* item = list->getItem(5);
  const CCPoint before = list->getItemWorldPos(item);
  list->scroll(-300, true);
  EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), -300.f);
  const CCPoint after = list->getItemWorldPos(item);
  EXPECT_FLOAT_EQ(after.x, before.x - 300.f);
  EXPECT_FLOAT_EQ(after.y, before.y);
  list->scrollToPercent(1.f);
  EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), -800.f);
  // The wheel: a step towards the user shows later items (to the right).
  list->scrollToPercent(0.f);
  wheel(-1, 150, 250);
  EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), -200.f / 3.f);
}

TEST_F(CustomListViewTest, StartFromBottomFillsUpwards) {
  lmtest::LayoutBuilder layout(800, 600);
  layout.root("Layout", "root")
      .size(800, 600)
      .anchor(0, 0)
      .child("CustomListView", "List")
      .size(200, 300)
      .pos(100, 100)
      .anchor(0, 0);
  m_dir.write("ui/chat.json", layout.json());
  Widget* root = extension::GUIReader::shareReader()->widgetFromJsonFile("ui/chat.json");
  ASSERT_NE(root, nullptr);
  m_group->addWidget(root);
  auto* list = dynamic_cast<CustomListView*>(root->getChildByName("List"));
  ASSERT_NE(list, nullptr);
  list->setEnableStartFromButtom(true);
  list->setItemsMargin(10);
  for (int i = 0; i < 2; ++i) {
    Layout* item = Layout::create();
    item->setSize(CCSize(200, 50));
    list->pushBackCustomItem(item);
  }
  step();
  // Two items and a margin: 110 high at the bottom of the view.
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 110.f);
  EXPECT_FLOAT_EQ(list->getItemWorldPos(list->getItem(1)).y, 100.f + 0.f);
  EXPECT_FLOAT_EQ(list->getItemWorldPos(list->getItem(0)).y, 100.f + 60.f);
  for (int i = 0; i < 6; ++i) {
    Layout* item = Layout::create();
    item->setSize(CCSize(200, 50));
    list->pushBackCustomItem(item);
  }
  step();
  // Longer than the view: an ordinary list, its first item at the top.
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 8 * 50.f + 7 * 10.f);
  EXPECT_FLOAT_EQ(list->getItemWorldPos(list->getItem(0)).y, 100.f + 300.f - 50.f);
}

}  // namespace
