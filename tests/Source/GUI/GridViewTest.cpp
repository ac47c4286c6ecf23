// The grid view and the program's desktop grid, read from layouts by the real reader and
// driven by injected pointer input with engine time stepped by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/LMGridView.h"
#include "engine/core/base/CCArray.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

class GridEvents : public CCObject {
public:
  void onGrid(CCObject*, int event) { events.push_back(event); }
  std::vector<int> events;
};

// Counts the rebuilds.
class CountingGrid : public LMGridView {
public:
  static CountingGrid* create() {
    CountingGrid* g = new CountingGrid();
    g->init();
    g->autorelease();
    return g;
  }
  void refreshView() override {
    ++rebuilds;
    LMGridView::refreshView();
  }
  int rebuilds = 0;
};

class GridViewTest : public enginetest::UIFixture {
protected:
  void TearDown() override {
    if (m_events) m_events->release();
    UIFixture::TearDown();
  }
  // A grid of the class at (100, 100), 300 x `height`, read from a layout.
  template <typename T>
  T* load(const char* className, double height = 200) {
    lmtest::LayoutBuilder layout(800, 600);
    layout.root("Layout", "root")
        .size(800, 600)
        .anchor(0, 0)
        .child(className, "Grid")
        .size(300, height)
        .pos(100, 100)
        .anchor(0, 0)
        .touch();
    m_dir.write("ui/grid.json", layout.json());
    Widget* root = extension::GUIReader::shareReader()->widgetFromJsonFile("ui/grid.json");
    if (!root) return nullptr;
    m_group->addWidget(root);
    T* grid = dynamic_cast<T*>(root->getChildByName("Grid"));
    if (!grid) return nullptr;
    if (m_events) m_events->release();
    m_events = new GridEvents();
    grid->addEventListenerGridView(m_events, gridvieweventselector(GridEvents::onGrid));
    return grid;
  }
  static void fill(LMGridView* grid, int count, int perRow, float w, float h) {
    grid->setNumOfItemsInARow(perRow);
    grid->getInnerContainer()->setLayoutType(LAYOUT_RELATIVE);
    for (int i = 0; i < count; ++i) {
      Layout* item = Layout::create();
      item->setName(("Item" + std::to_string(i)).c_str());
      item->setSize(CCSize(w, h));
      item->setTouchEnabled(true);
      grid->pushBackCustomItem(item);
    }
  }
  GridEvents* m_events = nullptr;
};

TEST_F(GridViewTest, ItemsStandInRowsRightOfAndBelowEachOther) {
  LMGridView* grid = load<LMGridView>("LMGridView", 100);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->getDescription(), "GridView");
  grid->setItemsMargin(5, 7);
  fill(grid, 10, 4, 50, 40);
  step();
  // Three rows, one vertical margin per complete row.
  EXPECT_FLOAT_EQ(grid->getInnerContainerSize().height, 2 * 7.f + 3 * 40.f);
  for (int i = 1; i < 10; ++i) {
    const CCPoint here = grid->getItem(i)->getPosition();
    if (i % 4) {
      const CCPoint left = grid->getItem(i - 1)->getPosition();
      EXPECT_FLOAT_EQ(here.x - left.x, 55.f) << i;
      EXPECT_FLOAT_EQ(here.y, left.y) << i;
    } else {
      const CCPoint above = grid->getItem(i - 4)->getPosition();
      EXPECT_FLOAT_EQ(here.x, above.x) << i;
      EXPECT_FLOAT_EQ(above.y - here.y, 47.f) << i;
    }
  }
  // Out-of-range removals change nothing; an empty grid has no last item to remove.
  grid->removeItem(10);
  grid->removeItem(-1);
  EXPECT_EQ(grid->getItems()->count(), 10u);
  grid->removeAllItems();
  grid->removeLastItem();
  grid->pushBackDefaultItem();  // no model
  EXPECT_EQ(grid->getItems()->count(), 0u);
  // No row count of 0 divides.
  grid->setNumOfItemsInARow(0);
  fill(grid, 3, 0, 50, 40);
  step();
  EXPECT_EQ(grid->getItems()->count(), 3u);
}

TEST_F(GridViewTest, ChangesInOneFrameRebuildOnce) {
  CountingGrid* grid = CountingGrid::create();
  grid->setSize(CCSize(300, 200));
  m_group->addWidget(grid);
  step();
  grid->rebuilds = 0;
  fill(grid, 5, 2, 50, 40);
  grid->setItemsMargin(3, 3);
  grid->setNumOfItemsInARow(3);
  EXPECT_EQ(grid->rebuilds, 0);
  step();
  EXPECT_EQ(grid->rebuilds, 1);
  step();
  EXPECT_EQ(grid->rebuilds, 1);
}

TEST_F(GridViewTest, ATouchThatMovesTooFarIsNoClick) {
  LMGridView* grid = load<LMGridView>("LMGridView");
  ASSERT_NE(grid, nullptr);
  fill(grid, 8, 4, 50, 40);
  step();
  // Item 1 sits in the top row, second column.
  const CCPoint p = grid->getItem(1)->convertToWorldSpace(CCPoint(25, 20));
  press(p.x, p.y);
  moveTo(p.x + 4, p.y);
  release(p.x + 4, p.y);
  EXPECT_EQ(m_events->events, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(grid->getCurSelectedIndex(), 1);
  m_events->events.clear();
  press(p.x, p.y);
  moveTo(p.x + 6, p.y);
  release(p.x + 6, p.y);
  EXPECT_EQ(m_events->events, (std::vector<int>{0, 1, 3}));
  // The next touch is a click again.
  m_events->events.clear();
  click(p.x, p.y);
  EXPECT_EQ(m_events->events, (std::vector<int>{0, 2}));
}

TEST_F(GridViewTest, ClonesCopyTheGridsSettings) {
  LMGridView* grid = LMGridView::create();
  grid->setItemsMargin(4, 6);
  grid->setNumOfItemsInARow(3);
  fill(grid, 4, 3, 20, 20);
  auto* copy = dynamic_cast<LMGridView*>(grid->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getNumOfItemsInARow(), 3);
  EXPECT_FLOAT_EQ(copy->getItemsMarginHor(), 4.f);
  EXPECT_FLOAT_EQ(copy->getItemsMarginVer(), 6.f);
  EXPECT_EQ(copy->getItems()->count(), 4u);
  // The desktop grid clones into a plain grid.
  CustomGridView* custom = CustomGridView::create();
  Widget* plain = custom->clone();
  EXPECT_EQ(dynamic_cast<CustomGridView*>(plain), nullptr);
  EXPECT_NE(dynamic_cast<LMGridView*>(plain), nullptr);
}

TEST_F(GridViewTest, TheDesktopGridWheelsByRows) {
  struct Case {
    int items, perRow;
    float itemHeight, view, moved;
  } cases[] = {
      {7, 3, 300, 400, 400.f / 3.f},       // inner 900: 3 rows, the third of the view at most
      {6, 3, 300, 400, 400.f / 3.f},       // 6 items: 3 rows as well
      {60, 1, 10, 400, 3 * 600.f / 61.f},  // small rows: three of them
  };
  for (const Case& c : cases) {
    for (bool withThumb : {false, true}) {
      auto* grid = load<CustomGridView>("CustomGridView", c.view);
      ASSERT_NE(grid, nullptr);
      EXPECT_FALSE(grid->isWheelPassThrough());
      fill(grid, c.items, c.perRow, 50, c.itemHeight);
      step();
      if (withThumb) {
        CCNode* thumb = CCNode::create();
        thumb->setContentSize(CCSize(10, 40));
        grid->setThumbAndChannelSprite(thumb, nullptr);
      }
      const float top = grid->getInnerContainer()->getPositionY();
      wheel(-1, 150, 200);
      EXPECT_NEAR(grid->getInnerContainer()->getPositionY() - top, c.moved, 1e-3) << c.items << " " << withThumb;
      EXPECT_FLOAT_EQ(grid->getBackgroundLayout()->getPositionY(), grid->getInnerContainer()->getPositionY());
      m_group->clear();
    }
  }
}

TEST_F(GridViewTest, RemovingAllItemsShrinksTheContentAndHidesTheBar) {
  auto* grid = load<CustomGridView>("CustomGridView", 400);
  ASSERT_NE(grid, nullptr);
  fill(grid, 7, 3, 50, 300);
  step();
  CCNode* thumb = CCNode::create();
  thumb->setContentSize(CCSize(10, 40));
  CCNode* channel = CCNode::create();
  channel->setContentSize(CCSize(12, 400));
  grid->setThumbAndChannelSprite(thumb, channel);
  EXPECT_TRUE(thumb->isVisible());
  EXPECT_FLOAT_EQ(thumb->getContentSize().width, 12.f);
  // A page click below the thumb moves one view height.
  const float top = grid->getInnerContainer()->getPositionY();
  click(395, 110);
  EXPECT_FLOAT_EQ(grid->getInnerContainer()->getPositionY() - top, 400.f);
  grid->removeAllItems();
  EXPECT_FLOAT_EQ(grid->getInnerContainerSize().height, 400.f);
  EXPECT_FALSE(thumb->isVisible());
  EXPECT_FALSE(channel->isVisible());
}

TEST_F(GridViewTest, BackgroundRowsCoverTheContent) {
  auto* grid = load<CustomGridView>("CustomGridView", 420);
  ASSERT_NE(grid, nullptr);
  Layout* row = Layout::create();
  row->setSize(CCSize(300, 50));
  row->setVisible(false);
  grid->setBackgroundItem(row);
  ASSERT_EQ(grid->getBackgroundRows()->count(), 9u);
  EXPECT_EQ(grid->getBackgroundLayout()->getChildrenCount(), 9u);
  EXPECT_TRUE(static_cast<Widget*>(grid->getBackgroundRows()->objectAtIndex(0))->isVisible());
  // Children mark the rows dirty; they are rebuilt only by a refresh.
  fill(grid, 3, 1, 50, 300);
  EXPECT_TRUE(grid->isBackgroundDirty());
  EXPECT_EQ(grid->getBackgroundRows()->count(), 9u);
  step();  // the frame's rebuild refreshes: content 900 high
  EXPECT_FALSE(grid->isBackgroundDirty());
  EXPECT_EQ(grid->getBackgroundRows()->count(), 19u);
  Layout* flat = Layout::create();
  flat->setSize(CCSize(300, 0));
  grid->setBackgroundItem(flat);
  EXPECT_EQ(grid->getBackgroundRows()->count(), 0u);
  grid->setBackgroundItem(nullptr);  // ignored
  grid->removeBackgroundItems();
  EXPECT_EQ(grid->getBackgroundLayout()->getChildrenCount(), 0u);
}

TEST_F(GridViewTest, TheDesktopGridNeverFollowsThePointer) {
  auto* grid = load<CustomGridView>("CustomGridView", 400);
  ASSERT_NE(grid, nullptr);
  fill(grid, 9, 3, 50, 300);
  step();
  const float y = grid->getInnerContainer()->getPositionY();
  const CCPoint p = grid->getItem(0)->convertToWorldSpace(CCPoint(25, 150));
  press(p.x, p.y);
  moveTo(p.x, p.y - 40);
  release(p.x, p.y - 40);
  step(10);
  EXPECT_FLOAT_EQ(grid->getInnerContainer()->getPositionY(), y);
  EXPECT_EQ(m_events->events,
            (std::vector<int>{CustomGridView_ONSELECTEDITEM_START, CustomGridView_ONSELECTEDITEM_CANCEL}));
}

}  // namespace
