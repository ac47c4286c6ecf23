// Cloning keeps the class, its properties and its children; name look-ups over direct
// children and over the whole tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ImageFiles.h"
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

// Plain nodes among the widgets (a widget's renderers, a sprite added to a panel) are never
// found, named like the widget looked for or not, and the widgets below a plain node are not
// searched; a widget leaf or a widget with plain children still is.
TEST_F(WidgetTreeTest, NameLookUpsPassOverPlainNodes) {
  Layout* root = make<Layout>("root", 0, 0, 100, 100);
  CCSprite* plainLeaf = CCSprite::create();
  plainLeaf->setName("x");
  CCNode* plainBranch = CCNode::create();
  plainBranch->setName("branch");
  Widget* hidden = make<Widget>("hidden", 0, 0, 1, 1);  // below the plain branch
  Widget* holder = make<Widget>("holder", 0, 0, 1, 1);
  CCSprite* renderer = CCSprite::create();
  renderer->setName("y");
  Widget* inner = make<Widget>("y", 0, 0, 1, 1);  // after its holder's plain child of that name
  Widget* leaf = make<Widget>("x", 0, 0, 1, 1);   // after the plain leaf of that name
  root->addChild(plainLeaf);
  root->addChild(plainBranch);
  plainBranch->addChild(hidden);
  root->addChild(holder);
  holder->addChild(renderer);
  holder->addChild(inner);
  root->addChild(leaf);
  EXPECT_EQ(root->getOffspringByName("x"), leaf);
  EXPECT_EQ(root->getOffspringByName("y"), inner);
  EXPECT_EQ(root->getOffspringByName("holder"), holder);
  EXPECT_EQ(root->getOffspringByName("branch"), nullptr);
  EXPECT_EQ(root->getOffspringByName("hidden"), nullptr);
  EXPECT_EQ(root->getChildByName("x"), leaf);
  EXPECT_EQ(root->getChildByName("branch"), nullptr);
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

// An extra node taken off through the node tree, not by removeNode, is let go all the same:
// no longer listed or found by its tag, no longer held, and free to be added again; in a scroll
// view (whose child widgets live in its inner container) too. The widget's other nodes stay.
TEST_F(WidgetTreeTest, ExtraNodesTakenOffThroughTheNodeTreeAreLetGo) {
  const struct {
    const char* kind;
    Widget* (*make)();
  } kWidgets[] = {
      {"image", [] { return static_cast<Widget*>(ImageView::create()); }},
      {"panel", [] { return static_cast<Widget*>(Layout::create()); }},
      {"scroll view", [] { return static_cast<Widget*>(ScrollView::create()); }},
  };
  const struct {
    const char* way;
    void (*takeOff)(Widget* widget, CCNode* node);
    bool cleanedUp;
  } kWays[] = {
      {"removeFromParent", [](Widget*, CCNode* node) { node->removeFromParent(); }, true},
      {"removeFromParentAndCleanup(false)", [](Widget*, CCNode* node) { node->removeFromParentAndCleanup(false); },
       false},
      {"the widget's removeChild", [](Widget* widget, CCNode* node) { widget->removeChild(node, true); }, true},
      {"the widget's removeChildByTag", [](Widget* widget, CCNode*) { widget->removeChildByTag(7, true); }, true},
  };
  for (const auto& w : kWidgets) {
    for (const auto& way : kWays) {
      const std::string what = std::string(w.kind) + ", " + way.way;
      Widget* widget = w.make();
      m_group->addWidget(widget);
      CCNode* stays = CCNode::create();
      widget->addNode(stays, 0, 8);
      CCNode* node = CCNode::create();
      node->retain();
      widget->addNode(node, 0, 7);
      node->runAction(CCMoveBy::create(5, CCPoint(10, 0)));
      step();  // the pending autoreleases are done
      ASSERT_EQ(widget, node->getParent()) << what;

      way.takeOff(widget, node);
      EXPECT_EQ(nullptr, node->getParent()) << what;
      EXPECT_EQ(nullptr, widget->getNodeByTag(7)) << what;
      EXPECT_EQ(std::vector<CCNode*>{stays}, widget->getNodes()) << what;
      EXPECT_FALSE(node->isPlacedFromParentAnchor()) << what;
      EXPECT_EQ(way.cleanedUp ? 0u : 1u, node->numberOfRunningActions()) << what;
      node->stopAllActions();
      EXPECT_EQ(1u, node->retainCount()) << what << ": only the test's reference is left";
      EXPECT_EQ(widget, stays->getParent()) << what;

      // Added again, it is an extra node like the first time, and removeNode takes it off.
      widget->addNode(node, 0, 7);
      EXPECT_EQ(node, widget->getNodeByTag(7)) << what;
      EXPECT_TRUE(node->isPlacedFromParentAnchor() == widget->placesNodesFromAnchor()) << what;
      EXPECT_EQ(2u, widget->getNodes().size()) << what;
      widget->removeNode(node);
      EXPECT_EQ(nullptr, node->getParent()) << what;
      EXPECT_EQ(1u, node->retainCount()) << what;
      node->release();
      m_group->removeWidget(widget);
    }
  }
}

// An extra node that removes itself when its effect ends (the usual one-shot effect) is let go
// by the widget, so a later look-up by its tag does not find a finished effect.
TEST_F(WidgetTreeTest, AnExtraNodeRemovingItselfIsLetGo) {
  ImageView* image = ImageView::create();
  m_group->addWidget(image);
  CCNode* effect = CCNode::create();
  effect->retain();
  image->addNode(effect, 0, 3);
  effect->runAction(CCSequence::create(CCDelayTime::create(0.01f), CCRemoveSelf::create(), nullptr));
  step(3);
  EXPECT_EQ(nullptr, effect->getParent());
  EXPECT_EQ(nullptr, image->getNodeByTag(3));
  EXPECT_TRUE(image->getNodes().empty());
  EXPECT_EQ(1u, effect->retainCount()) << "only the test's reference is left";
  effect->release();
  m_group->removeWidget(image);
}

// Where an extra node lands: from the anchor point of a picture, button, text or bare widget,
// from the lower-left corner of a panel (and of a scroll view, a panel too), as child widgets.
TEST_F(WidgetTreeTest, ExtraNodesCountFromTheAnchorPointExceptInPanels) {
  struct Case {
    const char* kind;
    Widget* (*make)();
    CCPoint anchor;
    CCPoint expectedCentre;  // world centre of a 10 x 10 node put at (4, 6)
  };
  // Every widget is 100 x 60 at (200, 100).
  const Case cases[] = {
      {"image centred", [] { return static_cast<Widget*>(ImageView::create()); }, {0.5f, 0.5f}, {204, 106}},
      {"image at (1, 0)", [] { return static_cast<Widget*>(ImageView::create()); }, {1, 0}, {204, 106}},
      {"button", [] { return static_cast<Widget*>(Button::create()); }, {0.5f, 0.5f}, {204, 106}},
      {"label", [] { return static_cast<Widget*>(Label::create()); }, {0, 1}, {204, 106}},
      {"bare widget", [] { return Widget::create(); }, {0.25f, 0.5f}, {204, 106}},
      {"panel centred", [] { return static_cast<Widget*>(Layout::create()); }, {0.5f, 0.5f}, {154, 76}},
      {"panel at (0, 0)", [] { return static_cast<Widget*>(Layout::create()); }, {0, 0}, {204, 106}},
      {"scroll view", [] { return static_cast<Widget*>(ScrollView::create()); }, {1, 1}, {104, 46}},
  };
  for (const Case& c : cases) {
    Widget* widget = c.make();
    widget->ignoreContentAdaptWithSize(false);
    widget->setSize(CCSize(100, 60));
    widget->setAnchorPoint(c.anchor);
    widget->setPosition(CCPoint(200, 100));
    m_group->addWidget(widget);
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(10, 10));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(CCPoint(4, 6));
    widget->addNode(node);
    step();
    const CCPoint centre = node->convertToWorldSpace(CCPoint(5, 5));
    EXPECT_FLOAT_EQ(c.expectedCentre.x, centre.x) << c.kind;
    EXPECT_FLOAT_EQ(c.expectedCentre.y, centre.y) << c.kind;
    // The node's bounds in the widget's own space agree with what is drawn.
    const CCPoint inWidget = widget->convertToNodeSpace(centre);
    const CCRect box = node->boundingBox();
    EXPECT_FLOAT_EQ(box.getMidX(), inWidget.x) << c.kind;
    EXPECT_FLOAT_EQ(box.getMidY(), inWidget.y) << c.kind;
    m_group->removeWidget(widget);
  }
}

// The origin follows the widget's anchor point and size as they change; a node taken off and
// put into an ordinary parent (a plain node) counts from that parent's corner again; the extra
// node's own children are placed as usual within it.
TEST_F(WidgetTreeTest, ExtraNodeOriginFollowsTheWidgetAndEndsWithIt) {
  ImageView* image = ImageView::create();
  image->ignoreContentAdaptWithSize(false);
  image->setSize(CCSize(80, 40));
  m_group->addWidget(image);
  CCNode* node = CCNode::create();
  CCNode* inner = CCNode::create();
  inner->setPosition(CCPoint(3, 2));
  node->addChild(inner);
  image->addNode(node, 0, 5);
  EXPECT_TRUE(node->isPlacedFromParentAnchor());
  EXPECT_FALSE(inner->isPlacedFromParentAnchor());
  const CCPoint before = image->convertToNodeSpace(inner->convertToWorldSpace(CCPointZero));
  EXPECT_FLOAT_EQ(43, before.x);
  EXPECT_FLOAT_EQ(22, before.y);

  image->setAnchorPoint(CCPoint(0, 0));
  image->setSize(CCSize(200, 100));
  const CCPoint corner = image->convertToNodeSpace(inner->convertToWorldSpace(CCPointZero));
  EXPECT_FLOAT_EQ(3, corner.x);
  EXPECT_FLOAT_EQ(2, corner.y);
  image->setAnchorPoint(CCPoint(1, 1));
  const CCPoint top = image->convertToNodeSpace(inner->convertToWorldSpace(CCPointZero));
  EXPECT_FLOAT_EQ(203, top.x);
  EXPECT_FLOAT_EQ(102, top.y);

  node->retain();
  image->removeNode(node);
  EXPECT_FALSE(node->isPlacedFromParentAnchor());
  CCNode* holder = CCNode::create();
  holder->setContentSize(CCSize(50, 50));
  holder->setAnchorPoint(CCPoint(0.5f, 0.5f));
  image->addChild(holder);
  holder->addChild(node);
  EXPECT_FALSE(node->isPlacedFromParentAnchor()) << "a plain node's child counts from its corner";
  const CCPoint plain = holder->convertToNodeSpace(inner->convertToWorldSpace(CCPointZero));
  EXPECT_FLOAT_EQ(3, plain.x);
  EXPECT_FLOAT_EQ(2, plain.y);
  holder->removeChild(node, true);
  image->removeChild(holder, true);
  image->addNode(node);
  node->removeFromParent();
  EXPECT_FALSE(node->isPlacedFromParentAnchor()) << "taken off by the node tree";
  node->release();

  // A node that has a parent elsewhere is refused and not held.
  CCNode* elsewhere = CCNode::create();
  CCNode* other = CCNode::create();
  other->addChild(elsewhere);
  image->addNode(elsewhere);
  EXPECT_EQ(other, elsewhere->getParent());
  EXPECT_FALSE(elsewhere->isPlacedFromParentAnchor());
  EXPECT_TRUE(std::find(image->getNodes().begin(), image->getNodes().end(), elsewhere) == image->getNodes().end());
  m_group->removeWidget(image);
}

// Where a child lands, whichever way it was given to its widget (a child widget, a plain node
// added as a child, an extra node, a child widget of a clone, one moved in without exit and
// enter): from the anchor point of a picture, button, text, check box, bar, slider, text field,
// atlas label or bare widget, from the lower-left corner of a panel or a scroll view. A child
// widget takes the clicks where it is drawn, and not where the corner would have put it.
TEST_F(WidgetTreeTest, ChildrenCountFromTheAnchorPointExceptInPanels) {
  const struct {
    const char* kind;
    Widget* (*make)();
    bool fromAnchor;
  } kKinds[] = {
      {"image", [] { return static_cast<Widget*>(ImageView::create()); }, true},
      {"button", [] { return static_cast<Widget*>(Button::create()); }, true},
      {"label", [] { return static_cast<Widget*>(Label::create()); }, true},
      {"check box", [] { return static_cast<Widget*>(CheckBox::create()); }, true},
      {"loading bar", [] { return static_cast<Widget*>(LoadingBar::create()); }, true},
      {"slider", [] { return static_cast<Widget*>(Slider::create()); }, true},
      {"text field", [] { return static_cast<Widget*>(TextField::create()); }, true},
      {"atlas label", [] { return static_cast<Widget*>(LabelAtlas::create()); }, true},
      {"bare widget", [] { return Widget::create(); }, true},
      {"panel", [] { return static_cast<Widget*>(Layout::create()); }, false},
      {"scroll view", [] { return static_cast<Widget*>(ScrollView::create()); }, false},
  };
  const CCPoint kAnchors[] = {{0.5f, 0.5f}, {1, 0}, {0, 1}, {0.25f, 0.75f}};
  enum Way { kChildWidget, kPlainChild, kExtraNode, kCloned, kReattached };
  const struct {
    const char* name;
    Way way;
  } kWays[] = {{"child widget", kChildWidget},
               {"plain child", kPlainChild},
               {"extra node", kExtraNode},
               {"child widget of a clone", kCloned},
               {"moved in", kReattached}};
  // Every widget is 100 x 60 at (200, 100); the child is 10 x 10, centred, at (4, 6).
  for (const auto& k : kKinds) {
    for (const CCPoint& anchor : kAnchors) {
      for (const auto& w : kWays) {
        const std::string what = std::string(k.kind) + " anchored at (" + std::to_string(anchor.x) + ", " +
                                 std::to_string(anchor.y) + "), " + w.name;
        Widget* widget = k.make();
        widget->ignoreContentAdaptWithSize(false);
        widget->setSize(CCSize(100, 60));
        widget->setAnchorPoint(anchor);
        widget->setPosition(CCPoint(200, 100));
        CCNode* child = nullptr;
        if (w.way == kPlainChild || w.way == kExtraNode) {
          child = CCNode::create();
        } else {
          Button* button = Button::create();
          button->setName("Btn_Child");
          button->ignoreContentAdaptWithSize(false);
          button->setTouchEnabled(true);
          m_log->listen(button);
          child = button;
        }
        child->setContentSize(CCSize(10, 10));
        if (Widget* childWidget = dynamic_cast<Widget*>(child)) childWidget->setSize(CCSize(10, 10));
        child->setAnchorPoint(CCPoint(0.5f, 0.5f));
        child->setPosition(CCPoint(4, 6));
        if (w.way == kExtraNode) {
          widget->addNode(child);
        } else if (w.way == kReattached) {
          widget->addChildForReattach(child);
        } else {
          widget->addChild(child);
        }
        if (w.way == kCloned) {
          widget = widget->clone();
          ASSERT_NE(nullptr, widget) << what;
          child = widget->getChildByName("Btn_Child");
          ASSERT_NE(nullptr, child) << what;
          m_log->listen(static_cast<Widget*>(child));
        }
        m_group->addWidget(widget);
        step();
        EXPECT_EQ(k.fromAnchor, child->isPlacedFromParentAnchor()) << what;

        const CCPoint corner(200 - anchor.x * 100, 100 - anchor.y * 60);
        const CCPoint expected = k.fromAnchor ? CCPoint(204, 106) : CCPoint(corner.x + 4, corner.y + 6);
        const CCPoint centre = child->convertToWorldSpace(CCPoint(5, 5));
        EXPECT_FLOAT_EQ(expected.x, centre.x) << what;
        EXPECT_FLOAT_EQ(expected.y, centre.y) << what;
        const CCPoint inWidget = widget->convertToNodeSpace(centre);
        const CCRect box = child->boundingBox();
        EXPECT_FLOAT_EQ(box.getMidX(), inWidget.x) << what;
        EXPECT_FLOAT_EQ(box.getMidY(), inWidget.y) << what;
        // Its position (its anchor point, the middle) read back in world units.
        EXPECT_FLOAT_EQ(expected.x, child->getPositionInWorld().x) << what;
        EXPECT_FLOAT_EQ(expected.y, child->getPositionInWorld().y) << what;

        if (Widget* button = dynamic_cast<Widget*>(child)) {
          m_log->events.clear();
          click(expected.x, expected.y);
          EXPECT_EQ(std::vector<std::string>({"Btn_Child:0", "Btn_Child:2"}), m_log->events) << what;
          const CCPoint other = k.fromAnchor ? CCPoint(corner.x + 4, corner.y + 6) : CCPoint(204, 106);
          if (other.getDistance(expected) > 8) {
            EXPECT_FALSE(button->hitTest(other)) << what;
            m_log->events.clear();
            click(other.x, other.y);
            EXPECT_TRUE(m_log->events.empty()) << what;
          }
        }
        m_group->removeWidget(widget);
      }
    }
  }
}

// What a widget draws itself with still fills its own box: a button's title and a label's text
// stand on the widget's middle whatever its anchor, and they are not counted from the anchor.
TEST_F(WidgetTreeTest, RenderersStayInTheWidgetsOwnBox) {
  for (const CCPoint& anchor : {CCPoint(0.5f, 0.5f), CCPoint(1, 0), CCPoint(0, 1)}) {
    for (const bool isButton : {true, false}) {
      Button* button = isButton ? Button::create() : nullptr;
      Label* label = isButton ? nullptr : Label::create();
      if (button) {
        button->ignoreContentAdaptWithSize(false);
        button->setSize(CCSize(100, 60));
        button->setTitleText("OK");
      } else {
        label->setText("Text");
      }
      Widget* widget = button ? static_cast<Widget*>(button) : label;
      const std::string what = widget->getDescription() + " anchored at (" + std::to_string(anchor.x) + ", " +
                               std::to_string(anchor.y) + ")";
      widget->setAnchorPoint(anchor);
      widget->setPosition(CCPoint(300, 200));
      m_group->addWidget(widget);
      step();
      CCNode* renderer =
          button ? static_cast<CCNode*>(button->getTitleRenderer()) : static_cast<CCNode*>(label->getVirtualRenderer());
      ASSERT_NE(nullptr, renderer) << what;
      EXPECT_FALSE(renderer->isPlacedFromParentAnchor()) << what;
      const CCSize size = widget->getSize();
      const CCSize drawn = renderer->getContentSize();
      const CCPoint middle = renderer->convertToWorldSpace(CCPoint(drawn.width / 2, drawn.height / 2));
      EXPECT_FLOAT_EQ(300 + (0.5f - anchor.x) * size.width, middle.x) << what;
      EXPECT_FLOAT_EQ(200 + (0.5f - anchor.y) * size.height, middle.y) << what;
      m_group->removeWidget(widget);
    }
  }
}

// A percent position counts from the same origin as a plain one: in a picture from its anchor
// point, in a panel from its corner; it follows the parent's size, and a position set while
// shown is read back as the same percent.
TEST_F(WidgetTreeTest, PercentPositionsCountFromTheSameOrigin) {
  const struct {
    const char* kind;
    Widget* (*make)();
    bool fromAnchor;
  } kParents[] = {
      {"image", [] { return static_cast<Widget*>(ImageView::create()); }, true},
      {"panel", [] { return static_cast<Widget*>(Layout::create()); }, false},
  };
  for (const auto& p : kParents) {
    Widget* parent = p.make();
    parent->ignoreContentAdaptWithSize(false);
    parent->setSize(CCSize(100, 60));
    parent->setAnchorPoint(CCPoint(0.5f, 0.5f));
    parent->setPosition(CCPoint(200, 100));
    Widget* child = Widget::create();
    child->ignoreContentAdaptWithSize(false);
    child->setSize(CCSize(10, 10));
    child->setPositionType(POSITION_PERCENT);
    child->setPositionPercent(CCPoint(0.25f, -0.5f));
    parent->addChild(child);
    m_group->addWidget(parent);
    step();
    // The origin in world units: the parent's anchor point, or its lower-left corner.
    auto origin = [&] {
      const CCSize s = parent->getSize();
      return p.fromAnchor ? CCPoint(200, 100) : CCPoint(200 - s.width / 2, 100 - s.height / 2);
    };
    CCPoint at = child->convertToWorldSpace(CCPoint(5, 5));
    EXPECT_FLOAT_EQ(origin().x + 25, at.x) << p.kind;
    EXPECT_FLOAT_EQ(origin().y - 30, at.y) << p.kind;
    EXPECT_TRUE(child->hitTest(at)) << p.kind;

    parent->setSize(CCSize(200, 120));
    at = child->convertToWorldSpace(CCPoint(5, 5));
    EXPECT_FLOAT_EQ(origin().x + 50, at.x) << p.kind << ": the percent follows the size";
    EXPECT_FLOAT_EQ(origin().y - 60, at.y) << p.kind;

    child->setPosition(CCPoint(-20, 30));
    EXPECT_FLOAT_EQ(-0.1f, child->getPositionPercent().x) << p.kind;
    EXPECT_FLOAT_EQ(0.25f, child->getPositionPercent().y) << p.kind;
    parent->setSize(CCSize(100, 60));
    at = child->convertToWorldSpace(CCPoint(5, 5));
    EXPECT_FLOAT_EQ(origin().x - 10, at.x) << p.kind;
    EXPECT_FLOAT_EQ(origin().y + 15, at.y) << p.kind;
    m_group->removeWidget(parent);
  }
}

std::vector<CCNode*> childNodesOf(CCNode* node) {
  std::vector<CCNode*> nodes;
  if (CCArray* children = node->getChildren())
    for (CCObject* object : children->data()) nodes.push_back(static_cast<CCNode*>(object));
  return nodes;
}

// Removing all children of a widget takes its child widgets and the plain nodes added as
// children; what the widget draws itself with (its picture, title, bar, background) and its
// extra nodes stay, and the widget goes on drawing and recolouring them.
TEST_F(WidgetTreeTest, RemovingAllChildrenKeepsTheWidgetsOwnRenderersAndExtraNodes) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "img/a.png", 40, 30));
  const struct {
    const char* kind;
    Widget* (*make)();
  } kCases[] = {
      {"picture",
       [] {
         ImageView* v = ImageView::create();
         v->loadTexture("img/a.png");
         return static_cast<Widget*>(v);
       }},
      {"button",
       [] {
         Button* b = Button::create();
         b->loadTextures("img/a.png", "img/a.png", "img/a.png");
         b->setTitleText("OK");
         return static_cast<Widget*>(b);
       }},
      {"check box",
       [] {
         CheckBox* c = CheckBox::create();
         c->loadTextures("img/a.png", "", "img/a.png", "", "");
         return static_cast<Widget*>(c);
       }},
      {"bar",
       [] {
         LoadingBar* b = LoadingBar::create();
         b->loadTexture("img/a.png");
         return static_cast<Widget*>(b);
       }},
      {"slider",
       [] {
         Slider* s = Slider::create();
         s->loadBarTexture("img/a.png");
         s->loadProgressBarTexture("img/a.png");
         s->loadSlidBallTextures("img/a.png", "", "");
         return static_cast<Widget*>(s);
       }},
      {"label",
       [] {
         Label* l = Label::create();
         l->setText("text");
         return static_cast<Widget*>(l);
       }},
      {"digits",
       [] {
         LabelAtlas* a = LabelAtlas::create();
         a->setProperty("12", "img/a.png", 4, 30, "0");
         return static_cast<Widget*>(a);
       }},
      {"text field",
       [] {
         TextField* f = TextField::create();
         f->setText("typed");
         return static_cast<Widget*>(f);
       }},
      {"layout",
       [] {
         Layout* l = Layout::create();
         l->setSize(CCSize(50, 50));
         l->setBackGroundImage("img/a.png");
         l->setBackGroundColorType(LAYOUT_COLOR_SOLID);
         return static_cast<Widget*>(l);
       }},
  };
  for (const auto& c : kCases) {
    Widget* widget = c.make();
    m_group->addWidget(widget);
    step();  // a layout's colour shows at its first walk; the frame's pool lets the renderers go
    std::vector<CCNode*> kept = childNodesOf(widget);
    ASSERT_FALSE(kept.empty()) << c.kind;
    Widget* child = Widget::create();
    CCSprite* plain = CCSprite::create("img/a.png");
    CCNode* extra = CCNode::create();
    widget->addChild(child);
    widget->addChild(plain);
    widget->addNode(extra);
    child->retain();
    plain->retain();
    kept.push_back(extra);
    step();

    widget->removeAllChildren();
    EXPECT_EQ(nullptr, child->getParent()) << c.kind;
    EXPECT_EQ(nullptr, plain->getParent()) << c.kind;
    EXPECT_EQ(kept, childNodesOf(widget)) << c.kind;
    widget->setColor(ccc3(10, 20, 30));
    widget->setOpacity(100);
    step();
    child->release();
    plain->release();
    widget->removeAllNodes();
    EXPECT_EQ(kept.size() - 1, childNodesOf(widget).size()) << c.kind;
    m_group->removeWidget(widget);
  }
}

// A renderer taken off the widget by the program is no renderer any more: a later removal
// of all children does not spare a node that comes to share its place.
TEST_F(WidgetTreeTest, ARendererTakenOffIsForgotten) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "img/a.png", 40, 30));
  ImageView* view = ImageView::create();
  view->loadTexture("img/a.png");
  m_group->addWidget(view);
  CCNode* renderer = view->getVirtualRenderer();
  ASSERT_NE(nullptr, renderer);
  renderer->retain();
  view->removeChild(renderer, true);
  view->addChild(renderer);  // now a plain child of the program's
  view->removeAllChildren();
  EXPECT_EQ(nullptr, renderer->getParent());
  EXPECT_TRUE(childNodesOf(view).empty());
  renderer->release();
}

}  // namespace
