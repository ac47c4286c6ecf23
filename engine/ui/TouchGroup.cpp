// The widget layer.
#include "engine/ui/TouchGroup.h"

#include <vector>

#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/director/CCDirector.h"
#include "engine/ui/Layout.h"

namespace cocos2d {
namespace ui {

namespace {
// Child widgets from the top-most (drawn last) to the bottom-most.
std::vector<Widget*> topFirst(Widget* widget) {
  std::vector<Widget*> widgets;
  widget->sortAllChildren();
  if (CCArray* children = widget->getChildren())
    for (unsigned int i = children->count(); i > 0; --i)
      if (Widget* w = dynamic_cast<Widget*>(children->objectAtIndex(i - 1))) widgets.push_back(w);
  return widgets;
}

}  // namespace

TouchGroup* TouchGroup::create() {
  return ccCreateAutoreleased<TouchGroup>([](TouchGroup* g) { return g->init(); });
}

// Widget layers take touches one by one at priority 0 and swallow what they take.
TouchGroup::TouchGroup() {
  setTouchMode(kCCTouchesOneByOne);
  setTouchEnabled(true);
}

TouchGroup::~TouchGroup() {
  for (Widget* w : m_selected) w->release();
  CC_SAFE_RELEASE(m_pHoveredWidget);
}

bool TouchGroup::init() {
  if (!CCLayer::init()) return false;
  m_pRootWidget = Layout::create();
  m_pRootWidget->setSize(getContentSize());
  addChild(m_pRootWidget);
  return true;
}

void TouchGroup::onExit() {
  // Quietly: the listeners of the widgets may be gone before the scene.
  if (m_pHoveredWidget) {
    Widget* old = m_pHoveredWidget;
    m_pHoveredWidget = nullptr;
    old->resetHover();
    old->release();
  }
  CCLayer::onExit();
}

void TouchGroup::addWidget(Widget* widget) { m_pRootWidget->addChild(widget); }

void TouchGroup::removeWidget(Widget* widget) { m_pRootWidget->removeChild(widget, true); }

void TouchGroup::clear() { m_pRootWidget->removeAllChildrenWithCleanup(true); }

Widget* TouchGroup::getWidgetByName(const char* name) { return m_pRootWidget->getOffspringByName(name); }

bool TouchGroup::pressWalk(Widget* widget, CCTouch* touch, CCEvent* event) {
  if (!widget->isVisible() || widget->isIgnoreInput()) return false;
  for (Widget* child : topFirst(widget))
    if (pressWalk(child, touch, event)) return true;
  if (!widget->onTouchBegan(touch, event)) return false;
  widget->retain();
  m_selected.push_back(widget);
  return true;
}

bool TouchGroup::ccTouchBegan(CCTouch* touch, CCEvent* event, int button) {
  (void)button;
  for (Widget* w : m_selected) w->release();
  m_selected.clear();
  if (!m_bVisible) return false;
  pressWalk(m_pRootWidget, touch, event);
  return !m_selected.empty();
}

void TouchGroup::ccTouchMoved(CCTouch* touch, CCEvent* event) {
  const std::vector<Widget*> selected = m_selected;
  for (Widget* w : selected) w->onTouchMoved(touch, event);
}

void TouchGroup::ccTouchEnded(CCTouch* touch, CCEvent* event, int button) {
  std::vector<Widget*> selected;
  selected.swap(m_selected);
  for (Widget* w : selected) {
    w->onTouchEnded(touch, event, button);
    w->release();
  }
}

void TouchGroup::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
  std::vector<Widget*> selected;
  selected.swap(m_selected);
  for (Widget* w : selected) {
    w->onTouchCancelled(touch, event);
    w->release();
  }
}

Widget* TouchGroup::hoverWalk(Widget* widget, CCTouch* touch, CCEvent* event) {
  if (!widget->isVisible() || widget->isIgnoreInput()) return nullptr;
  for (Widget* child : topFirst(widget))
    if (Widget* hit = hoverWalk(child, touch, event)) return hit;
  return widget->onTouchHover(touch, event) ? widget : nullptr;
}

void TouchGroup::setHovered(Widget* widget) {
  if (widget == m_pHoveredWidget) return;
  Widget* old = m_pHoveredWidget;
  m_pHoveredWidget = widget;
  CC_SAFE_RETAIN(widget);
  if (old) {
    // A widget taken out of the scene while lit goes out quietly: the panel that listened to it
    // has usually gone with it.
    if (old->isRunning())
      old->setHovered(false);
    else
      old->resetHover();
    old->release();
  }
  if (widget) widget->setHovered(true);
}

bool TouchGroup::ccTouchHover(CCTouch* touch, CCEvent* event) {
  Widget* hit = m_bVisible ? hoverWalk(m_pRootWidget, touch, event) : nullptr;
  // The containers of a widget the pointer comes onto hear it, as they hear its presses (a list
  // lights the item under the pointer).
  if (hit && hit != m_pHoveredWidget)
    if (Widget* parent = hit->getWidgetParent()) parent->checkChildInfo(TOUCH_HANDLE_HOVER, hit, touch->getLocation());
  setHovered(hit);
  return hit != nullptr;
}

void TouchGroup::ccTouchHoverLost(CCTouch* touch, CCEvent* event) {
  (void)touch, (void)event;
  setHovered(nullptr);
}

bool TouchGroup::wheelWalk(Widget* widget, const CCPoint& point, float delta) {
  if (!widget->isVisible() || widget->isIgnoreInput()) return false;
  for (Widget* child : topFirst(widget))
    if (wheelWalk(child, point, delta)) return true;
  if (widget->isWheelPassThrough() || !widget->hitTest(point) || !widget->clippingParentAreaContainPoint(point))
    return false;
  // One wheel step: from the pointer, by the step along y.
  return widget->onTouchWheel(point, CCPoint(point.x, point.y + delta));
}

bool TouchGroup::ccTouchWheel(CCTouch* touch, CCEvent* event, float delta) {
  (void)event;
  return m_bVisible && wheelWalk(m_pRootWidget, touch->getLocation(), delta);
}

}  // namespace ui
}  // namespace cocos2d
