// The program's desktop scroll view.
#include "Source/GUI/CustomScrollView.h"

#include <algorithm>
#include <cmath>

#include "Source/GUI/CustomWidgetRegistry.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/input/CCTouch.h"

namespace cocos2d {
namespace ui {

namespace {
// Read by the engine's scroll-view reader: no custom properties.
const bool g_CustomScrollViewRegistered =
    lmgui::registerCustomWidget("CustomScrollView", &CustomScrollView::createInstance, nullptr, nullptr);
}  // namespace

CustomScrollView* CustomScrollView::create() {
  return ccCreateAutoreleased<CustomScrollView>([](CustomScrollView* v) { return v->init(); });
}

CCObject* CustomScrollView::createInstance() { return create(); }

bool CustomScrollView::init() {
  if (!ScrollView::init()) return false;
  setWheelPassThrough(false);
  return true;
}

// A null model leaves this view unchanged. The wheel flag is set last because copyProperties
// overwrites the value that init gave it.
void CustomScrollView::copyPropertiesFromScrollView(ScrollView* model) {
  if (!model) return;
  copyProperties(model);
  copyClonedWidgetChildren(model);
  setLayoutType(model->getLayoutType());
  setWheelPassThrough(false);  // the model's flag came with its properties
}

void CustomScrollView::setThumbAndChannelSprite(CCNode* thumb, CCNode* channel, int offsetX, int offsetY,
                                                float lengthFactor) {
  m_bar.set(this, thumb, channel, offsetX, offsetY, lengthFactor, true);
  // Measured at once, so that a new thumb has its size and place before the first scroll.
  if (thumb) updateThumbPosition();
}

void CustomScrollView::removeThumbAndChannelSprite() { m_bar.remove(this); }

void CustomScrollView::updateThumbPosition() {
  if (m_pInnerContainer) m_bar.update(m_size, m_pInnerContainer, m_eDirection);
}

// A positive distance moves the content up and shows what lies below, a negative one the reverse.
// Any automatic scrolling is stopped first so that it doesn't go on moving the content afterwards.
void CustomScrollView::scroll(float distance, bool flag) {
  (void)flag;
  stopAutoScroll();
  scrollChildren(0.f, distance);
  updateThumbPosition();
}

// The inverse of the measured ratio. Vertically, a view 300 high over content 900 high puts the
// container at y = -600 for ratio 1 (top shown) and at 0 for ratio 0 (bottom shown). Horizontally,
// 0 is the left end and 1 the right. The ratio is not clamped here.
void CustomScrollView::scrollToPercent(float ratio) {
  const CCSize inner = getInnerContainerSize();
  if (m_eDirection == SCROLLVIEW_DIR_HORIZONTAL)
    m_pInnerContainer->setPositionX((m_size.width - inner.width) * ratio);
  else
    m_pInnerContainer->setPositionY((m_size.height - inner.height) * ratio);
  updateThumbPosition();
}

void CustomScrollView::setInnerContainerSize(const CCSize& size) {
  ScrollView::setInnerContainerSize(size);
  updateThumbPosition();
}

bool CustomScrollView::onTouchWheel(const CCPoint& first, const CCPoint& second) {
  // Content that fits the view leaves the wheel step untaken, as does a pointer outside the view.
  if (m_size.height >= getInnerContainerSize().height) return false;
  if (!CCRect(0, 0, m_size.width, m_size.height).containsPoint(convertToNodeSpace(first))) return false;
  // A step away from the user (upwards) shows what lies above: the content moves down.
  const float dy = second.y - first.y;
  const float direction = dy > 0 ? -1.f : dy < 0 ? 1.f : 0.f;
  float firstHeight = 0.f;
  CCArray* children = m_pInnerContainer->getChildren();
  if (children && children->count())
    if (Widget* w = dynamic_cast<Widget*>(children->objectAtIndex(0))) firstHeight = w->getSize().height;
  // The step is three times the first child's height, at most two thirds of the view: a view 300
  // high with a first child of 50 moves by 150, with one of 100 by 200. The size of the wheel
  // movement doesn't matter, only its sign.
  scroll(std::min(m_size.height * 2.f / 3.f, 3.f * firstHeight) * direction, false);
  return true;
}

bool CustomScrollView::onTouchBegan(CCTouch* touch, CCEvent* event) {
  const float page = std::trunc(m_size.height);
  switch (m_bar.pressAt(convertToNodeSpace(touch->getLocation()), m_size, true)) {
    case lmgui::ScrollBar::kThumb: ScrollView::onTouchBegan(touch, event); return true;
    case lmgui::ScrollBar::kPageDown: scroll(page, true); return true;
    case lmgui::ScrollBar::kPageUp: scroll(-page, true); return true;
    // The hit flag is cleared as well as false returned, because the press walk of LMDialogBase
    // asks for both before it selects a widget.
    default: m_bHitted = false; return false;
  }
}

void CustomScrollView::onTouchMoved(CCTouch* touch, CCEvent* event) {
  (void)event;
  if (!m_bar.dragging || !m_bar.thumb) return;
  const CCPoint target = convertToNodeSpace(touch->getLocation()) - m_bar.dragOffset;
  const float limit = m_size.height * 2.f / 3.f;
  // One move event passes on at most two thirds of the view height either way, 200 for a view 300
  // high.
  const float d = std::max(-limit, std::min(limit, m_bar.thumb->getPositionY() - target.y));
  scroll(d, false);
}

void CustomScrollView::onTouchEnded(CCTouch* touch, CCEvent* event, int button) {
  (void)touch, (void)event, (void)button;
  m_bar.dragging = false;
}

void CustomScrollView::interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) {
  (void)handleState, (void)sender, (void)touchPoint;
}

void CustomScrollView::onSizeChanged() {
  // The ratio from before the resize is kept (measured now when it never was).
  if (m_bar.measured != m_eDirection) updateThumbPosition();
  // Copied before the next update, which measures the ratio again with the new size. A view at the
  // top (ratio 1) thus stays there: growing from 300 to 400 over content 900 high, it moves the
  // container from y = -600 to -500.
  const float ratio = m_bar.ratio;
  updateThumbPosition();
  ScrollView::onSizeChanged();
  m_border.dirty = true;
  if (m_pInnerContainer) scrollToPercent(ratio);
}

void CustomScrollView::visit() {
  if (!isVisible()) return;
  if (m_border.due(this, m_size.height < getInnerContainerSize().height)) {
    // Drawing still waiting in the batch must reach the screen before it is read back. The capture
    // also has to come before the view's own visit, or the snapshot would hold the view's content
    // instead of what lies behind it.
    FlushDraw();
    m_border.capture(this);
  }
  ScrollView::visit();
}

}  // namespace ui
}  // namespace cocos2d
