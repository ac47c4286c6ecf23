// The program's list view and its layout reader.
#include "Source/GUI/CustomListView.h"

#include <algorithm>
#include <cmath>

#include "Source/GUI/CustomWidgetRegistry.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/input/CCTouch.h"

namespace cocos2d {
namespace ui {

namespace {
// Scrolls a list through its scroll bar, the wheel and direct calls, while the engine's list keeps
// the items and their layout. Thumb drags, page clicks and wheel steps end in scroll(), which
// moves the content and then has the bar measure it again. The bar's ratio is the remembered
// scroll position: resizing reads it first and restores it through scrollToPercent(). Before the
// list is drawn, visit() may also capture the picture used for the faded borders.
const bool g_CustomListViewRegistered =
    lmgui::registerCustomWidget("CustomListView", &CustomListView::createInstance, CustomListViewReader::getInstance(),
                                parseselector(CustomListViewReader::setProperties));
}  // namespace

CustomListView* CustomListView::create() {
  return ccCreateAutoreleased<CustomListView>([](CustomListView* v) { return v->init(); });
}

CCObject* CustomListView::createInstance() { return create(); }

bool CustomListView::init() {
  if (!ListView::init()) return false;
  setWheelPassThrough(false);
  return true;
}

Widget* CustomListView::createCloneInstance() { return CustomListView::create(); }

void CustomListView::setThumbAndChannelSprite(CCNode* thumb, CCNode* channel, int offsetX, int offsetY,
                                              float lengthFactor) {
  m_bar.set(this, thumb, channel, offsetX, offsetY, lengthFactor, true);
  // Without a new thumb the bar only stores the offsets and length factor, so there is nothing to
  // place.
  if (thumb) updateThumbPosition();
}

void CustomListView::removeThumbAndChannelSprite() { m_bar.remove(this); }

void CustomListView::updateThumbPosition() {
  if (m_pInnerContainer) m_bar.update(m_size, m_pInnerContainer, m_eDirection);
}

void CustomListView::scroll(float distance, bool byContent) {
  const CCSize inner = getInnerContainerSize();
  // A thumb travels a shorter way than the content, so its distance is scaled up. A positive
  // distance moves a vertical list's content up, towards later items.
  if (m_bar.thumb && !byContent)
    distance *= vertical() ? m_bar.contentPerThumb(m_size.height, inner.height)
                           : m_bar.contentPerThumb(m_size.width, inner.width);
  stopAutoScroll();
  if (vertical())
    scrollChildren(0.f, distance);
  else
    scrollChildren(distance, 0.f);
  updateThumbPosition();
}

void CustomListView::scrollDownPage() { scroll(std::trunc(m_size.height), true); }
void CustomListView::scrollUpPage() { scroll(-std::trunc(m_size.height), true); }

// The inverse of the ratio computed in ScrollBar::update(). With a view of 100 and content of 400,
// ratio 1 puts the container at y -300 and ratio 0 at y 0. Content of 60 with ratio 1 goes to y
// 40, flush with the view's top.
void CustomListView::scrollToPercent(float ratio) {
  layoutBeforeScrolling();
  const CCSize inner = getInnerContainerSize();
  if (vertical())
    m_pInnerContainer->setPositionY((m_size.height - inner.height) * ratio);
  else
    m_pInnerContainer->setPositionX((m_size.width - inner.width) * ratio);
  updateThumbPosition();
}

// Goes to the first item, then on by the gap between the two items: item 0 at y 350 and the wanted
// one at 200 move the content by 150. An index out of range leaves the list at ratio 1.
void CustomListView::scrollItemToTop(int index) {
  scrollToPercent(1.f);
  if (index < 0 || index >= static_cast<int>(getItems()->count())) return;
  scroll(std::fabs(getItem(static_cast<unsigned int>(index))->getPositionY() - getItem(0)->getPositionY()), true);
}

void CustomListView::resetInnerContainerPosition() {
  getInnerContainer()->setPosition(CCPointZero);
  updateThumbPosition();
}

void CustomListView::scrolltoNewest() {
  layoutBeforeScrolling();
  m_pInnerContainer->setPosition(CCPointZero);
}

CCPoint CustomListView::getItemWorldPos(Widget* item) {
  if (!item) return CCPointZero;
  return convertToWorldSpace(item->getPosition() + m_pInnerContainer->getPosition());
}

// Measuring again each frame lets the thumb follow movements that do not update it themselves,
// such as scrolltoNewest().
void CustomListView::update(float dt) {
  ListView::update(dt);
  updateThumbPosition();
}

bool CustomListView::onTouchBegan(CCTouch* touch, CCEvent* event) {
  // Only a thumb hit sets the bar's dragging flag, so moves after a page click do nothing although
  // the touch is claimed.
  switch (m_bar.pressAt(convertToNodeSpace(touch->getLocation()), m_size, false)) {
    case lmgui::ScrollBar::kThumb: ListView::onTouchBegan(touch, event); return true;
    case lmgui::ScrollBar::kPageDown: scrollDownPage(); return true;
    case lmgui::ScrollBar::kPageUp: scrollUpPage(); return true;
    default: m_bHitted = false; return false;
  }
}

void CustomListView::onTouchMoved(CCTouch* touch, CCEvent* event) {
  (void)event;
  if (!m_bar.dragging || !m_bar.thumb) return;
  // The offset is where inside the thumb the press landed. A thumb at y 75 pressed at y 80 keeps
  // 5; with the pointer at 60 the target is 55 and the thumb distance 20. Measuring from the
  // thumb's actual position keeps it under the pointer after it was held at an end.
  const CCPoint target = convertToNodeSpace(touch->getLocation()) - m_bar.dragOffset;
  scroll(m_bar.thumb->getPosition(), target);
}

void CustomListView::onTouchEnded(CCTouch* touch, CCEvent* event, int button) {
  (void)touch, (void)event, (void)button;
  m_bar.dragging = false;
}

void CustomListView::onTouchCancelled(CCTouch* touch, CCEvent* event) {
  (void)touch, (void)event;
  m_bar.dragging = false;
}

bool CustomListView::onTouchWheel(const CCPoint& first, const CCPoint& second) {
  const CCSize inner = getInnerContainerSize();
  const float viewLength = vertical() ? m_size.height : m_size.width;
  const float innerLength = vertical() ? inner.height : inner.width;
  // Content that fits is not scrolled and the wheel event is left unclaimed; this also keeps the
  // scale used as a divisor below from being zero.
  if (viewLength >= innerLength) return false;
  if (!CCRect(0, 0, m_size.width, m_size.height).containsPoint(convertToNodeSpace(first))) return false;
  // A step away from the user (upwards) shows earlier items: the content moves down (right).
  const float dy = second.y - first.y;
  float direction = dy > 0 ? -1.f : dy < 0 ? 1.f : 0.f;
  if (!vertical()) direction = -direction;
  const unsigned int count = getItems()->count();
  const float unit = count ? innerLength / static_cast<float>(count) : 0.f;
  // Three average items or a third of the view, whichever is less: ten items over 400 in a view of
  // 100 give 33.3, not 120. An empty list gives 0.
  float step = std::min(3.f * unit, viewLength / 3.f) * direction;
  // scroll() multiplies by the same factor, so dividing here makes the content move by exactly the
  // step.
  if (m_bar.thumb) step /= m_bar.contentPerThumb(viewLength, innerLength);
  scroll(step, false);
  return true;
}

void CustomListView::interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) {
  if (handleState == TOUCH_HANDLE_HOVER) {
    if (Widget* item = itemOf(sender)) selectAndReport(getIndex(item), LISTVIEW_ONSELECTEDITEM_HOVER);
    return;
  }
  if (handleState == TOUCH_HANDLE_MOVE) {
    // The content never follows the pointer; a press that went too far is no tap.
    if (sender->getTouchStartPos().getDistance(touchPoint) > getTapThreshold()) invalidateTap();
    return;
  }
  ListView::interceptTouchEvent(handleState, sender, touchPoint);
}

// Does not call the engine's release logic: the recorded slide is dropped and automatic scrolling
// stopped.
void CustomListView::handleReleaseLogic(const CCPoint& touchPoint) {
  m_touchEndedPoint = convertToNodeSpace(touchPoint);
  m_slide.clear();
  m_bPressed = false;
  stopAutoScroll();
}

void CustomListView::onSizeChanged() {
  m_border.dirty = true;
  // A ratio measured for the other direction means nothing for this one, so it is taken afresh.
  if (m_bar.measured != m_eDirection) updateThumbPosition();
  // Read before the base handler lays the content out for the new size, as that can move it.
  const float ratio = m_bar.ratio;
  ListView::onSizeChanged();
  if (!m_pInnerContainer) return;
  if (m_bar.channel) {
    m_bar.channel->setPosition(CCPoint(m_size.width - m_bar.channel->getContentSize().width + m_bar.offsetX,
                                       m_size.height / 2 + m_bar.offsetY));
    m_bar.channel->setContentSize(CCSize(m_bar.channel->getContentSize().width, m_size.height * m_bar.lengthFactor));
  }
  if (m_bar.thumb) m_bar.thumb->setPositionX(m_size.width - m_bar.thumbWidth() + m_bar.offsetX);
  scrollToPercent(ratio);
}

void CustomListView::updateInnerContainerSize() {
  ListView::updateInnerContainerSize();
  if (!m_bStartFromBottom || !vertical()) return;
  const unsigned int n = getItems()->count();
  // The check for an empty list matters because the count is unsigned and n - 1 would wrap. Three
  // items of 20 with a margin of 5 total 70, so a container of 100 shrinks to 70.
  float total = n ? static_cast<float>(n - 1) * getItemsMargin() : 0.f;
  for (unsigned int i = 0; i < n; ++i) total += getItem(i)->getSize().height * getItem(i)->getScaleY();
  const CCSize inner = getInnerContainerSize();
  if (inner.height > total && total != 0.f) {
    // The items occupy the bottom of the view.
    m_pInnerContainer->setSize(CCSize(inner.width, total));
    m_pInnerContainer->setPositionY(0.f);
  }
}

void CustomListView::visit() {
  if (!isVisible()) return;
  // The capture must come before the list draws itself, so that the picture holds what lies behind
  // the items. Drawing still queued is flushed first, or it would be absent from the pixels read.
  if (m_border.due(this, m_size.height < getInnerContainerSize().height)) {
    FlushDraw();
    m_border.capture(this);
  }
  ListView::visit();
}

CustomListViewReader* CustomListViewReader::getInstance() {
  static CustomListViewReader* reader = new CustomListViewReader();
  return reader;
}

void CustomListViewReader::setProperties(const std::string& className, CCObject* widget,
                                         const rapidjson::Value& custom) {
  (void)className, (void)widget, (void)custom;
}

}  // namespace ui
}  // namespace cocos2d
