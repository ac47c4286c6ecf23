// Scroll views.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/actions/CCTweenFunction.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/director/CCDirector.h"

namespace cocos2d {
namespace ui {

namespace {
// A fling slows down by this much speed (points per second) every second.
const float kFlingDeceleration = 2000.f;
// Slower releases do not fling.
const float kMinFlingSpeed = 20.f;
// The release speed is measured over the pointer's last movement within this time.
const double kSlideWindow = 0.1;
// Content dragged past an edge comes back in this time.
const float kBounceBackSeconds = 0.2f;

double now() { return CCDirector::sharedDirector()->getEngineTime(); }

float clampf(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
}  // namespace

ScrollView* ScrollView::create() {
  return ccCreateAutoreleased<ScrollView>([](ScrollView* v) { return v->init(); });
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
  if (!Layout::init()) return false;
  setTouchEnabled(true);
  setClippingEnabled(true);
  m_pInnerContainer = Layout::create();
  Layout::addChild(m_pInnerContainer, 1, 1);
  return true;
}

void ScrollView::onEnter() {
  Layout::onEnter();
  scheduleUpdate();
}

// --- geometry

void ScrollView::setInnerContainerSize(const CCSize& size) {
  const CCSize inner(std::max(size.width, m_size.width), std::max(size.height, m_size.height));
  m_pInnerContainer->setSize(inner);
  // Keep the content's top-left corner where it was shown.
  m_pInnerContainer->setPosition(CCPoint(0.f, m_size.height - inner.height));
}

const CCSize& ScrollView::getInnerContainerSize() const { return m_pInnerContainer->getSize(); }

CCPoint ScrollView::minPosition() const {
  const CCSize inner = m_pInnerContainer->getSize();
  return CCPoint(std::min(0.f, m_size.width - inner.width), std::min(0.f, m_size.height - inner.height));
}

CCPoint ScrollView::maxPosition() const { return CCPointZero; }

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  if (!m_pInnerContainer) return;
  const CCSize inner = m_pInnerContainer->getSize();
  if (inner.width < m_size.width || inner.height < m_size.height) {
    setInnerContainerSize(inner);
  } else {
    moveInnerTo(m_pInnerContainer->getPosition(), false);
  }
}

void ScrollView::moveInnerTo(CCPoint position, bool free) {
  const CCPoint old = m_pInnerContainer->getPosition();
  if (m_eDirection == SCROLLVIEW_DIR_VERTICAL) position.x = old.x;
  if (m_eDirection == SCROLLVIEW_DIR_HORIZONTAL) position.y = old.y;
  if (m_eDirection == SCROLLVIEW_DIR_NONE) position = old;
  const CCPoint lo = minPosition(), hi = maxPosition();
  if (!(free && m_bBounceEnabled)) {
    position.x = clampf(position.x, lo.x, hi.x);
    position.y = clampf(position.y, lo.y, hi.y);
  }
  if (position == old) return;
  m_pInnerContainer->setPosition(position);
  reportScrollEvent(SCROLLVIEW_EVENT_SCROLLING);
  // Arriving at an edge.
  if (position.y == lo.y && old.y != lo.y) reportScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_TOP);
  if (position.y == hi.y && old.y != hi.y) reportScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM);
  if (position.x == hi.x && old.x != hi.x) reportScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_LEFT);
  if (position.x == lo.x && old.x != lo.x) reportScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_RIGHT);
}

// --- automatic scrolling

void ScrollView::startAutoScroll(const CCPoint& destination, float time, bool attenuated) {
  m_bFling = false;
  m_autoStart = m_pInnerContainer->getPosition();
  const CCPoint lo = minPosition(), hi = maxPosition();
  m_autoDestination = CCPoint(clampf(destination.x, lo.x, hi.x), clampf(destination.y, lo.y, hi.y));
  m_fAutoTime = time;
  m_fAutoElapsed = 0.f;
  m_bAutoAttenuated = attenuated;
  m_bAutoScroll = true;
  if (time <= 0.f) update(0.f);
}

void ScrollView::stopAutoScroll() {
  m_bAutoScroll = false;
  m_bFling = false;
}

void ScrollView::update(float dt) {
  if (m_bAutoScroll) {
    m_fAutoElapsed += dt;
    const float t = m_fAutoTime > 0.f ? std::min(1.f, m_fAutoElapsed / m_fAutoTime) : 1.f;
    const float p = m_bAutoAttenuated ? tweenfunc::sineEaseOut(t) : t;
    CCPoint position = t >= 1.f ? m_autoDestination : m_autoStart + (m_autoDestination - m_autoStart) * p;
    moveInnerTo(position, true);
    if (t >= 1.f) m_bAutoScroll = false;
    return;
  }
  if (!m_bFling) return;
  const float speed = m_flingVelocity.getLength();
  const float slower = std::max(0.f, speed - kFlingDeceleration * dt);
  const CCPoint step = m_flingVelocity * dt;
  m_flingVelocity = speed > 0.f ? m_flingVelocity * (slower / speed) : CCPointZero;
  const CCPoint before = m_pInnerContainer->getPosition();
  moveInnerTo(before + step, false);
  // Stopped by an edge or run out of speed.
  if (slower <= 0.f || m_pInnerContainer->getPosition() == before) m_bFling = false;
}

void ScrollView::scrollToTop(float time, bool attenuated) {
  layoutBeforeScrolling();
  startAutoScroll(CCPoint(m_pInnerContainer->getPositionX(), minPosition().y), time, attenuated);
}
void ScrollView::scrollToBottom(float time, bool attenuated) {
  layoutBeforeScrolling();
  startAutoScroll(CCPoint(m_pInnerContainer->getPositionX(), maxPosition().y), time, attenuated);
}
void ScrollView::scrollToLeft(float time, bool attenuated) {
  layoutBeforeScrolling();
  startAutoScroll(CCPoint(maxPosition().x, m_pInnerContainer->getPositionY()), time, attenuated);
}
void ScrollView::scrollToRight(float time, bool attenuated) {
  layoutBeforeScrolling();
  startAutoScroll(CCPoint(minPosition().x, m_pInnerContainer->getPositionY()), time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
  layoutBeforeScrolling();
  const float p = clampf(percent, 0.f, 100.f) / 100.f;
  startAutoScroll(CCPoint(m_pInnerContainer->getPositionX(), minPosition().y * (1.f - p)), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
  layoutBeforeScrolling();
  const float p = clampf(percent, 0.f, 100.f) / 100.f;
  startAutoScroll(CCPoint(minPosition().x * p, m_pInnerContainer->getPositionY()), time, attenuated);
}

void ScrollView::jumpToTop() { scrollToTop(0.f, false); }
void ScrollView::jumpToBottom() { scrollToBottom(0.f, false); }
void ScrollView::jumpToLeft() { scrollToLeft(0.f, false); }
void ScrollView::jumpToRight() { scrollToRight(0.f, false); }
void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0.f, false); }
void ScrollView::jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0.f, false); }

void ScrollView::scroll(float distance) {
  stopAutoScroll();
  if (m_eDirection == SCROLLVIEW_DIR_HORIZONTAL)
    scrollChildren(-distance, 0.f);
  else
    scrollChildren(0.f, distance);
}

bool ScrollView::scrollChildren(float touchOffsetX, float touchOffsetY) {
  layoutBeforeScrolling();
  const CCPoint before = m_pInnerContainer->getPosition();
  moveInnerTo(before + CCPoint(touchOffsetX, touchOffsetY), false);
  return !(m_pInnerContainer->getPosition() == before);
}

// --- touches

void ScrollView::handlePressLogic(const CCPoint& touchPoint) {
  m_bPressed = true;
  stopAutoScroll();
  m_touchBeganPoint = m_touchMovedPoint = m_touchLastPoint = convertToNodeSpace(touchPoint);
  m_slide.clear();
  m_slide.emplace_back(now(), m_touchBeganPoint);
}

void ScrollView::handleMoveLogic(const CCPoint& touchPoint) {
  const CCPoint point = convertToNodeSpace(touchPoint);
  const CCPoint delta = point - m_touchLastPoint;
  m_touchMovedPoint = m_touchLastPoint = point;
  moveInnerTo(m_pInnerContainer->getPosition() + delta, true);
  const double t = now();
  m_slide.emplace_back(t, point);
  while (m_slide.size() > 2 && t - m_slide.front().first > kSlideWindow) m_slide.erase(m_slide.begin());
}

void ScrollView::handleReleaseLogic(const CCPoint& touchPoint) {
  m_touchEndedPoint = convertToNodeSpace(touchPoint);
  m_bPressed = false;
  const CCPoint position = m_pInnerContainer->getPosition();
  const CCPoint lo = minPosition(), hi = maxPosition();
  const CCPoint inside(clampf(position.x, lo.x, hi.x), clampf(position.y, lo.y, hi.y));
  if (!(inside == position)) {
    // Dragged past an edge: come back.
    if (position.y < lo.y) reportScrollEvent(SCROLLVIEW_EVENT_BOUNCE_TOP);
    if (position.y > hi.y) reportScrollEvent(SCROLLVIEW_EVENT_BOUNCE_BOTTOM);
    if (position.x > hi.x) reportScrollEvent(SCROLLVIEW_EVENT_BOUNCE_LEFT);
    if (position.x < lo.x) reportScrollEvent(SCROLLVIEW_EVENT_BOUNCE_RIGHT);
    startAutoScroll(inside, kBounceBackSeconds, true);
    m_slide.clear();
    return;
  }
  if (m_bInertiaScrollEnabled && !m_slide.empty()) {
    const double elapsed = now() - m_slide.front().first;
    if (elapsed > 0) {
      CCPoint velocity = (m_touchEndedPoint - m_slide.front().second) / static_cast<float>(elapsed);
      if (m_eDirection == SCROLLVIEW_DIR_VERTICAL) velocity.x = 0;
      if (m_eDirection == SCROLLVIEW_DIR_HORIZONTAL) velocity.y = 0;
      if (velocity.getLength() >= kMinFlingSpeed) {
        m_flingVelocity = velocity;
        m_bFling = true;
      }
    }
  }
  m_slide.clear();
}

void ScrollView::interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) {
  switch (handleState) {
    case TOUCH_HANDLE_PRESS: handlePressLogic(touchPoint); break;
    case TOUCH_HANDLE_MOVE:
      // Past a few points a press on a child becomes scrolling.
      if (sender->getTouchStartPos().getDistance(touchPoint) > kChildFocusCancelOffset) {
        sender->setFocused(false);
        handleMoveLogic(touchPoint);
      }
      break;
    case TOUCH_HANDLE_RELEASE:
    case TOUCH_HANDLE_CANCEL: handleReleaseLogic(touchPoint); break;
    default: break;  // a hover is neither a press nor a release
  }
}

void ScrollView::checkChildInfo(int handleState, Widget* sender, const CCPoint& touchPoint) {
  if (m_bEnabled) interceptTouchEvent(handleState, sender, touchPoint);
}

bool ScrollView::onTouchBegan(CCTouch* touch, CCEvent* event) {
  if (!Layout::onTouchBegan(touch, event)) return false;
  handlePressLogic(touch->getLocation());
  return true;
}

void ScrollView::onTouchMoved(CCTouch* touch, CCEvent* event) {
  Layout::onTouchMoved(touch, event);
  handleMoveLogic(touch->getLocation());
}

void ScrollView::onTouchEnded(CCTouch* touch, CCEvent* event, int button) {
  Layout::onTouchEnded(touch, event, button);
  handleReleaseLogic(touch->getLocation());
}

void ScrollView::onTouchCancelled(CCTouch* touch, CCEvent* event) {
  Layout::onTouchCancelled(touch, event);
  handleReleaseLogic(touch->getLocation());
}

bool ScrollView::onTouchWheel(const CCPoint& first, const CCPoint& second) {
  const float direction = second.y > first.y ? 1.f : second.y < first.y ? -1.f : 0.f;
  if (direction == 0.f) return false;
  stopAutoScroll();
  // A step away from the user shows what lies above (or to the left).
  scroll(-direction * kWheelStep);
  return true;
}

void ScrollView::addEventListenerScrollView(CCObject* target, SEL_ScrollViewEvent selector) {
  m_pEventListener = target;
  m_pfnEventSelector = selector;
}

void ScrollView::reportScrollEvent(ScrollviewEventType type) {
  if (m_pEventListener && m_pfnEventSelector) (m_pEventListener->*m_pfnEventSelector)(this, type);
}

// --- children

void ScrollView::setLayoutType(LayoutType type) {
  if (m_pInnerContainer) m_pInnerContainer->setLayoutType(type);
}
LayoutType ScrollView::getLayoutType() const {
  return m_pInnerContainer ? m_pInnerContainer->getLayoutType() : LAYOUT_ABSOLUTE;
}

void ScrollView::addChild(CCNode* child) { m_pInnerContainer->addChild(child); }
void ScrollView::addChild(CCNode* child, int zOrder) { m_pInnerContainer->addChild(child, zOrder); }
void ScrollView::addChild(CCNode* child, int zOrder, int tag) { m_pInnerContainer->addChild(child, zOrder, tag); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
  m_pInnerContainer->removeAllChildrenWithCleanup(cleanup);
}
void ScrollView::removeChild(CCNode* child, bool cleanup) {
  // The view's own extra nodes and renderers stand on the view, its children in the container.
  if (child && child != m_pInnerContainer && child->getParent() == this)
    Layout::removeChild(child, cleanup);
  else
    m_pInnerContainer->removeChild(child, cleanup);
}
CCArray* ScrollView::getInnerChildren() const { return m_pInnerContainer->getChildren(); }
Widget* ScrollView::getChildByName(const char* name) { return m_pInnerContainer->getChildByName(name); }

Widget* ScrollView::createCloneInstance() { return ScrollView::create(); }

void ScrollView::copySpecialProperties(Widget* model) {
  ScrollView* view = dynamic_cast<ScrollView*>(model);
  if (!view) return;
  Layout::copySpecialProperties(model);
  setInnerContainerSize(view->getInnerContainerSize());
  m_eDirection = view->m_eDirection;
  m_bBounceEnabled = view->m_bBounceEnabled;
  m_bInertiaScrollEnabled = view->m_bInertiaScrollEnabled;
}

void ScrollView::copyClonedWidgetChildren(Widget* model) {
  ScrollView* view = dynamic_cast<ScrollView*>(model);
  if (!view) return;
  if (CCArray* children = view->getInnerChildren())
    for (CCObject* object : children->data())
      if (Widget* child = dynamic_cast<Widget*>(object))
        if (Widget* copy = child->clone()) addChild(copy, child->getZOrder(), child->getTag());
}

}  // namespace ui
}  // namespace cocos2d
