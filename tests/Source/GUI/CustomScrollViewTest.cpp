// The program's desktop scroll view made from a layout's scroll view: its scroll bar under
// injected pointer input, the wheel, and the translucent border snapshot.
#include <gtest/gtest.h>

#include <vector>

#include "Source/GUI/CustomScrollBar.h"
#include "Source/GUI/CustomScrollView.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/sprites/CCSprite.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

class CustomScrollViewTest : public enginetest::UIFixture {
protected:
  // As panels do: the layout's scroll view (200 x 300 at (x, 100), inner 1200 high with one
  // child 100 high) is replaced by a desktop one with a bar and borders.
  CustomScrollView* load(double x = 100) {
    lmtest::LayoutBuilder layout(800, 600);
    auto& view = layout.root("Layout", "root")
                     .size(800, 600)
                     .anchor(0, 0)
                     .child("ScrollView", "Scroll")
                     .size(200, 300)
                     .pos(x, 100)
                     .anchor(0, 0)
                     .touch()
                     .option("innerWidth", 200)
                     .option("innerHeight", 1200);
    view.child("Button", "Btn").size(100, 100).pos(50, 1100).anchor(0, 0).touch();
    m_dir.write("ui/scroll.json", layout.json());
    Widget* root = extension::GUIReader::shareReader()->widgetFromJsonFile("ui/scroll.json");
    if (!root) return nullptr;
    m_group->addWidget(root);
    ScrollView* model = dynamic_cast<ScrollView*>(root->getChildByName("Scroll"));
    if (!model) return nullptr;
    CustomScrollView* view_ = CustomScrollView::create();
    view_->copyPropertiesFromScrollView(model);
    CCNode* thumb = CCNode::create();
    thumb->setContentSize(CCSize(10, 40));
    CCNode* channel = CCNode::create();
    channel->setContentSize(CCSize(10, 300));
    view_->setThumbAndChannelSprite(thumb, channel, 0, 0, 1.f);
    view_->setName("CustomScrollViewName");
    root->addChild(view_);
    model->setVisible(false);
    step();
    return view_;
  }
  float innerY(ScrollView* v) { return v->getInnerContainer()->getPositionY(); }
};

TEST_F(CustomScrollViewTest, TakesTheLayoutViewsPropertiesAndChildren) {
  CustomScrollView* view = load();
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->getSize().height, 300.f);
  EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 1200.f);
  EXPECT_NE(view->getChildByName("Btn"), nullptr);
  EXPECT_FALSE(view->isWheelPassThrough());
  EXPECT_FLOAT_EQ(view->getThumb()->getContentSize().height, 75.f);
  EXPECT_FLOAT_EQ(view->getThumb()->getGlobalZOrder(), 1000001.f);
  EXPECT_FLOAT_EQ(view->getChannel()->getGlobalZOrder(), 1000000.f);
}

TEST_F(CustomScrollViewTest, WheelPagesAndThumbDrags) {
  CustomScrollView* view = load();
  ASSERT_NE(view, nullptr);
  const float top = innerY(view);
  // The wheel: three first-child heights, at most two thirds of the view.
  wheel(-1, 150, 250);
  EXPECT_FLOAT_EQ(innerY(view) - top, 200.f);
  wheel(1, 150, 250);
  EXPECT_FLOAT_EQ(innerY(view), top);
  // A channel press below the thumb: one page towards the end.
  click(295, 110);
  EXPECT_FLOAT_EQ(innerY(view) - top, 300.f);
  view->scrollToPercent(1.f);
  // The thumb, grabbed 1 unit beside it: the content moves by the pointer's travel.
  const float thumbY = 100 + view->getThumb()->getPositionY();
  press(289, thumbY + 10);
  moveTo(289, thumbY - 20);
  EXPECT_FLOAT_EQ(innerY(view) - top, 30.f);
  release(289, thumbY - 20);
  // Presses on children never scroll the view.
  const float y = innerY(view);
  Widget* btn = view->getChildByName("Btn");
  const CCPoint p = btn->convertToWorldSpace(CCPoint(50, 50));
  press(p.x, p.y);
  moveTo(p.x, p.y - 50);
  release(p.x, p.y - 50);
  EXPECT_FLOAT_EQ(innerY(view), y);
}

TEST_F(CustomScrollViewTest, NothingToScrollHidesTheBar) {
  CustomScrollView* view = load();
  ASSERT_NE(view, nullptr);
  view->setInnerContainerSize(CCSize(200, 300));
  EXPECT_FALSE(view->getThumb()->isVisible());
  EXPECT_FALSE(view->getChannel()->isVisible());
  const float y = innerY(view);
  wheel(-1, 150, 250);
  click(295, 110);
  EXPECT_FLOAT_EQ(innerY(view), y);
}

TEST_F(CustomScrollViewTest, AResizeKeepsTheRatio) {
  CustomScrollView* view = load();
  ASSERT_NE(view, nullptr);
  view->scrollToPercent(0.25f);
  view->setSize(CCSize(200, 400));
  EXPECT_FLOAT_EQ(view->getScrollRatio(), 0.25f);
  EXPECT_FLOAT_EQ(innerY(view), (400.f - 1200.f) * 0.25f);
}

TEST_F(CustomScrollViewTest, BorderSettersAndRows) {
  CustomScrollView* view = CustomScrollView::create();
  view->setTranslucentBorderDirty(false);
  view->setButtomTranslucentBorderPercent(1.5f);
  EXPECT_FLOAT_EQ(view->getButtomTranslucentBorderPercent(), 0.1f);
  EXPECT_TRUE(view->isTranslucentBorderDirty());
  view->setUpperTranslucentBorderPercent(1.0f);
  EXPECT_FLOAT_EQ(view->getUpperTranslucentBorderPercent(), 1.0f);
  // Rows: opaque at the bottom, transparent from b x h to t x h, fading in above.
  const int w = 2, h = 10;
  std::vector<unsigned char> rgba(w * h * 4, 7);
  lmgui::TranslucentBorder::fadeRows(rgba, w, h, 0.2f, 0.8f);
  std::vector<int> alpha;
  for (int i = 0; i < h; ++i) alpha.push_back(rgba[(i * w + 1) * 4 + 3]);
  EXPECT_EQ(alpha, (std::vector<int>{255, 127, 0, 0, 0, 0, 0, 0, 0, 127}));
  EXPECT_EQ(rgba[0], 7);  // colours untouched
  // 1.0 removes the upper fade.
  lmgui::TranslucentBorder::fadeRows(rgba, w, h, 0.2f, 1.0f);
  EXPECT_EQ(rgba[(9 * w) * 4 + 3], 0);
}

TEST_F(CustomScrollViewTest, TheSnapshotIsTakenOnlyOnTheWindow) {
  CustomScrollView* view = load();
  ASSERT_NE(view, nullptr);
  view->setTranslucentBorderEnable(true);
  view->setTranslucentBorderDirty(true);
  step();
  CCSprite* border = view->getTranslucentBorderSprite();
  ASSERT_NE(border, nullptr);
  EXPECT_FLOAT_EQ(border->getContentSize().width, 200.f);
  EXPECT_FLOAT_EQ(border->getContentSize().height, 302.f);
  EXPECT_FALSE(view->isTranslucentBorderDirty());
  // Partly off the window: the whole screen rectangle all the same.
  m_group->clear();
  CustomScrollView* edge = load(700);
  ASSERT_NE(edge, nullptr);
  edge->setTranslucentBorderEnable(true);
  step();
  ASSERT_NE(edge->getTranslucentBorderSprite(), nullptr);
  EXPECT_FLOAT_EQ(edge->getTranslucentBorderSprite()->getContentSize().width, 200.f);
  // Entirely off the window: nothing, and nothing until the next dirtying.
  m_group->clear();
  CustomScrollView* away = load(900);
  ASSERT_NE(away, nullptr);
  away->setTranslucentBorderEnable(true);
  away->setTranslucentBorderDirty(true);
  step();
  EXPECT_EQ(away->getTranslucentBorderSprite(), nullptr);
  EXPECT_FALSE(away->isTranslucentBorderDirty());
  // Nothing to scroll: no border.
  view = away;
  view->setPosition(CCPoint(100, 100));
  view->setTranslucentBorderDirty(true);
  step();
  EXPECT_NE(view->getTranslucentBorderSprite(), nullptr);
  view->setInnerContainerSize(CCSize(200, 300));
  step();
  EXPECT_EQ(view->getTranslucentBorderSprite(), nullptr);
}

}  // namespace
