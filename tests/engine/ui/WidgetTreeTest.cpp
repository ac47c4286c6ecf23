// Cloning keeps the class, its properties and its children; name look-ups over direct
// children and over the whole tree.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/actions/CCActionInterval.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/ScrollView.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// A program-style subclass with a property of its own.
class CardSlot : public Layout {
public:
  static CardSlot* create() {
    CardSlot* slot = new CardSlot();
    slot->init();
    slot->autorelease();
    return slot;
  }
  int cardValue = 0;

protected:
  Widget* createCloneInstance() override { return create(); }
  void copySpecialProperties(Widget* model) override {
    Layout::copySpecialProperties(model);
    if (CardSlot* slot = dynamic_cast<CardSlot*>(model)) cardValue = slot->cardValue;
  }
};

class WidgetTreeTest : public enginetest::UIFixture {};

TEST_F(WidgetTreeTest, CloneReturnsTheSubclassWithItsPropertiesAndChildren) {
  CardSlot* slot = make<CardSlot>("slot", 10, 20, 120, 80);
  slot->cardValue = 42;
  slot->setUserDataInt(7);
  slot->setWheelPassThrough(false);
  slot->setSizeType(SIZE_PERCENT);
  slot->setSizePercent(ccp(0.25f, 0.5f));
  slot->setLayoutType(LAYOUT_LINEAR_VERTICAL);
  Widget* face = make<Widget>("face", 5, 5, 20, 30);
  face->setLayoutParameter(LinearLayoutParameter::create());
  slot->addChild(face, 3, 99);
  face->addChild(make<Widget>("corner", 0, 0, 4, 4));

  Widget* copy = slot->clone();
  CardSlot* asSlot = dynamic_cast<CardSlot*>(copy);
  ASSERT_NE(asSlot, nullptr);
  EXPECT_NE(asSlot, slot);
  EXPECT_EQ(asSlot->cardValue, 42);
  EXPECT_EQ(asSlot->getName(), "slot");
  EXPECT_EQ(asSlot->getUserDataInt(), 7u);
  EXPECT_FALSE(asSlot->isWheelPassThrough());
  EXPECT_TRUE(asSlot->isTouchEnabled());
  EXPECT_EQ(asSlot->getSizeType(), SIZE_PERCENT);
  EXPECT_EQ(asSlot->getSizePercent(), ccp(0.25f, 0.5f));
  EXPECT_EQ(asSlot->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
  EXPECT_EQ(asSlot->getPosition(), ccp(10, 20));
  EXPECT_TRUE(asSlot->getSize().equals(CCSize(120, 80)));
  Widget* faceCopy = asSlot->getChildByName("face");
  ASSERT_NE(faceCopy, nullptr);
  EXPECT_NE(faceCopy, face);
  EXPECT_EQ(faceCopy->getZOrder(), 3);
  EXPECT_EQ(faceCopy->getTag(), 99);
  EXPECT_NE(faceCopy->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), nullptr);
  EXPECT_NE(faceCopy->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), face->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
  EXPECT_NE(asSlot->getOffspringByName("corner"), nullptr);
  EXPECT_EQ(faceCopy->getTouchEventTarget(), nullptr) << "listeners are bound again by the owner of the clone";
}

TEST_F(WidgetTreeTest, NameLookUpsDirectChildrenAndPreOrder) {
  Layout* root = make<Layout>("root", 0, 0, 100, 100);
  Widget* a = make<Widget>("a", 0, 0, 1, 1);
  Widget* deep = make<Widget>("x", 0, 0, 1, 1);  // under a: found first in pre-order
  Widget* b = make<Widget>("b", 0, 0, 1, 1);
  Widget* shallow = make<Widget>("x", 0, 0, 1, 1);  // a direct child, after a
  root->addChild(a);
  a->addChild(deep);
  root->addChild(b);
  root->addChild(shallow);
  EXPECT_EQ(root->getChildByName("x"), shallow);
  EXPECT_EQ(root->getOffspringByName("x"), deep);
  EXPECT_EQ(root->getChildByName("a"), a);
  EXPECT_EQ(a->getChildByName("b"), nullptr);
  EXPECT_EQ(root->getOffspringByName("missing"), nullptr);
  EXPECT_EQ(root->getChildByName(nullptr), nullptr);
}

// Counts its draws.
class DrawCounter : public Widget {
public:
  static DrawCounter* create() {
    DrawCounter* w = new DrawCounter();
    w->init();
    w->autorelease();
    return w;
  }
  void draw() override { ++draws; }
  int draws = 0;
};

TEST_F(WidgetTreeTest, DelayedDrawingAndResizeCompensation) {
  Layout* panel = make<Layout>("panel", 30, 40, 100, 100);
  DrawCounter* delayed = DrawCounter::create();
  delayed->setDelayDraw(true);
  panel->addChild(delayed);
  m_group->addWidget(panel);
  step();
  EXPECT_EQ(delayed->draws, 0) << "the parent's walk only records it";
  EXPECT_TRUE(delayed->isDelayDrawPending());
  EXPECT_FLOAT_EQ(delayed->getDelayedParentTransform().tx, 30);
  EXPECT_FLOAT_EQ(delayed->getDelayedParentTransform().ty, 40);
  delayed->visitDelayed();
  delayed->visitDelayed();
  EXPECT_EQ(delayed->draws, 1);
  EXPECT_FALSE(delayed->isDelayDrawPending());
  delayed->setDelayDraw(false);
  step();
  EXPECT_EQ(delayed->draws, 2);

  Widget* frame = make<Widget>("frame", 0, 0, 10, 10);
  frame->setResizeCompensation(true);
  m_group->addWidget(frame);
  view()->setResizeScale(2.f);
  step();
  EXPECT_FLOAT_EQ(frame->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(frame->getScaleY(), 0.5f);
  view()->setResizeScale(1.f);
  step();
  EXPECT_FLOAT_EQ(frame->getScale(), 1.f);
}

// Extra nodes are plain children kept apart from the child widgets: found by tag, removed
// with cleanup, held by the widget while listed, and kept on a container itself.
TEST_F(WidgetTreeTest, ExtraNodesAreHeldFoundByTagAndRemovedWithCleanup) {
  ScrollView* view = ScrollView::create();
  m_group->addWidget(view);
  CCNode* first = CCNode::create();
  CCNode* second = CCNode::create();
  CCNode* again = CCNode::create();
  view->addNode(first, 9, 7);
  view->addNode(second, 0, 8);
  view->addNode(again, 0, 7);
  view->addNode(first, 0, 7);  // once only
  EXPECT_EQ(3u, view->getNodes().size());
  EXPECT_EQ(view, first->getParent()) << "on the container itself, not its inner part";
  EXPECT_EQ(9, first->getZOrder());
  EXPECT_EQ(first, view->getNodeByTag(7)) << "the first with the tag";
  EXPECT_EQ(nullptr, view->getNodeByTag(99));
  first->runAction(CCMoveBy::create(1, CCPoint(10, 0)));
  first->retain();
  view->removeNode(first);
  EXPECT_EQ(nullptr, first->getParent());
  EXPECT_EQ(0u, first->numberOfRunningActions()) << "removed with cleanup";
  EXPECT_EQ(2u, first->retainCount()) << "the test's and the pending autorelease: the widget let its go";
  first->release();
  EXPECT_EQ(again, view->getNodeByTag(7));
  view->removeNodeByTag(7);
  EXPECT_EQ(nullptr, view->getNodeByTag(7));
  view->removeNode(second);
  view->removeNode(second);  // not listed any more: nothing
  EXPECT_TRUE(view->getNodes().empty());
}

}  // namespace
