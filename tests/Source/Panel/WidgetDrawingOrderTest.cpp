// The drawing order given to a list cell made at run time: a widget tree numbered parents first,
// children in order, each subtree after its elder siblings', and the nodes a widget draws with
// taking its number.
#include <gtest/gtest.h>

#include "Source/Panel/WidgetDrawingOrder.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "support/UIFixture.h"

namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

class WidgetDrawingOrderTest : public enginetest::UIFixture {};

TEST_F(WidgetDrawingOrderTest, ACellIsNumberedDepthFirstFromOne) {
  // cell ( back ( today ), item ( icon, count ), fore )
  Layout* cell = Layout::create();
  Layout* back = Layout::create();
  Widget* today = cocos2d::ui::ImageView::create();
  Layout* item = Layout::create();
  Widget* icon = cocos2d::ui::ImageView::create();
  Widget* count = cocos2d::ui::ImageView::create();
  Layout* fore = Layout::create();
  cell->addChild(back);
  back->addChild(today);
  cell->addChild(item);
  item->addChild(icon);
  item->addChild(count);
  cell->addChild(fore);
  // A plain node under a widget (a drawing part) and one far down.
  cocos2d::CCSprite* part = cocos2d::CCSprite::create();
  icon->addNode(part);
  m_group->addWidget(cell);
  cell->setGlobalZOrder(40.f);
  fore->setGlobalZOrder(99.f);

  resetWidgetGlobalZOrder(cell);
  EXPECT_EQ(cell->getGlobalZOrder(), 1.f);
  EXPECT_EQ(back->getGlobalZOrder(), 2.f);
  EXPECT_EQ(today->getGlobalZOrder(), 3.f);
  EXPECT_EQ(item->getGlobalZOrder(), 4.f);
  EXPECT_EQ(icon->getGlobalZOrder(), 5.f);
  EXPECT_EQ(part->getGlobalZOrder(), 5.f) << "a widget's drawing part takes its number";
  EXPECT_EQ(count->getGlobalZOrder(), 6.f);
  EXPECT_EQ(fore->getGlobalZOrder(), 7.f);

  // A subtree numbered on its own starts at 1 again; null is nothing.
  resetWidgetGlobalZOrder(item);
  EXPECT_EQ(item->getGlobalZOrder(), 1.f);
  EXPECT_EQ(count->getGlobalZOrder(), 3.f);
  EXPECT_EQ(fore->getGlobalZOrder(), 7.f);
  resetWidgetGlobalZOrder(nullptr);
}

}  // namespace
