// The program's desktop grid.
#include "Source/GUI/CustomGridView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Source/GUI/CustomWidgetRegistry.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/input/CCTouch.h"
#include "engine/ui/LayoutParameter.h"

namespace cocos2d {
namespace ui {

namespace {
// Read by the engine's scroll-view reader: no custom properties.
const bool g_CustomGridViewRegistered =
    lmgui::registerCustomWidget("CustomGridView", &CustomGridView::createInstance, nullptr, nullptr);
// Far below the items, so that the background rows are drawn behind them.
const int kBackgroundZ = -100;
const int kBackgroundTag = 2;
}  // namespace

CustomGridView* CustomGridView::create() {
  return ccCreateAutoreleased<CustomGridView>([](CustomGridView* v) { return v->init(); });
}

CCObject* CustomGridView::createInstance() { return create(); }

CustomGridView::~CustomGridView() {
  if (m_pBackgroundRows) m_pBackgroundRows->removeAllObjects();
  // The safe forms accept null, which both pointers can be if init failed or no background was
  // set.
  CC_SAFE_RELEASE(m_pBackgroundRows);
  CC_SAFE_RELEASE(m_pBackgroundItem);
}

bool CustomGridView::init() {
  if (!LMGridView::init()) return false;
  // Holds the one reference that the destructor releases.
  m_pBackgroundRows = new CCArray();
  // The layout is made in initRenderer, so the base init above must have run that before this
  // point.
  m_pBackgroundLayout->setLayoutType(LAYOUT_RELATIVE);
  m_pBackgroundLayout->setLayoutType(LAYOUT_LINEAR_VERTICAL);
  setWheelPassThrough(false);
  return true;
}

void CustomGridView::initRenderer() {
  LMGridView::initRenderer();
  m_pBackgroundLayout = Layout::create();
  // Calls the Layout version on purpose: the background must sit beside the inner container and
  // not among the items. It therefore does not scroll by itself, and updateBackgroundLayout has to
  // copy the container's place.
  Layout::addChild(m_pBackgroundLayout, kBackgroundZ, kBackgroundTag);
}

void CustomGridView::setThumbAndChannelSprite(CCNode* thumb, CCNode* channel, int offsetX, int offsetY,
                                              float lengthFactor) {
  m_bar.set(this, thumb, channel, offsetX, offsetY, lengthFactor, false);
  if (thumb) updateThumbPosition();
}

void CustomGridView::removeThumbAndChannelSprite() { m_bar.remove(this); }

void CustomGridView::updateThumbPosition() {
  // Can be reached through onSizeChanged before the inner container exists.
  if (m_pInnerContainer) m_bar.update(m_size, m_pInnerContainer, SCROLLVIEW_DIR_VERTICAL);
}

void CustomGridView::scroll(float distance, bool byContent) {
  // A distance in thumb travel is turned into content travel: at a factor of 4, 10 along the track
  // moves the content by 40. Without a thumb the distance is taken as content travel.
  if (m_bar.thumb && !byContent) distance *= m_bar.contentPerThumb(m_size.height, getInnerContainerSize().height);
  stopAutoScroll();
  scrollChildren(0.f, distance);
  // The thumb and the background do not move with the content by themselves, so both follow after
  // it.
  updateThumbPosition();
  updateBackgroundLayout();
}

// One view height, cut to whole units: 300.7 scrolls by 300.
void CustomGridView::scrollDownPage() { scroll(std::trunc(m_size.height), true); }
void CustomGridView::scrollUpPage() { scroll(-std::trunc(m_size.height), true); }

void CustomGridView::scrollToPercent(float ratio) {
  // With a view of 300 and content of 1000, a ratio of 1 gives -700, the top of the content, and 0
  // gives 0, its bottom end; 0.5 lies halfway at -350.
  m_pInnerContainer->setPositionY((m_size.height - getInnerContainerSize().height) * ratio);
  updateThumbPosition();
  updateBackgroundLayout();
}

void CustomGridView::scrollItemToTop(int index) {
  // Starts from the top because the distance below is measured from the first item: item 0 at 900
  // and the wanted one at 400 give 500 downwards. An index without an item leaves the view at the
  // top.
  scrollToPercent(1.f);
  Widget* item = getItem(index);
  if (!item) return;
  scroll(std::fabs(item->getPositionY() - getItem(0)->getPositionY()), true);
}

void CustomGridView::scrolltoNewest() {
  // The container's lower edge meets the view's, which brings the last rows into view.
  m_pInnerContainer->setPosition(CCPointZero);
  updateBackgroundLayout();
}

void CustomGridView::refreshView() {
  LMGridView::refreshView();
  // The number of rows depends on the container's height, so they are rebuilt after the base has
  // laid out the items.
  m_bBackgroundDirty = true;
  updateThumbPosition();
  refreshBackgroundItems();
}

void CustomGridView::removeAllItems() {
  LMGridView::removeAllItems();
  // The container shrinks to the view, so nothing is left to scroll; this comes before the
  // refresh, which measures it.
  m_pInnerContainer->setSize(m_size);
  m_bBackgroundDirty = true;
  refreshBackgroundItems();
  updateThumbPosition();
}

void CustomGridView::addChild(CCNode* child) {
  LMGridView::addChild(child);
  // Only marks the rows as stale, as the other child changes do, so that adding many items costs
  // one rebuild at the next refresh.
  m_bBackgroundDirty = true;
}

void CustomGridView::addChild(CCNode* child, int zOrder) {
  LMGridView::addChild(child, zOrder);
  m_bBackgroundDirty = true;
}

void CustomGridView::addChild(CCNode* child, int zOrder, int tag) {
  LMGridView::addChild(child, zOrder, tag);
  m_bBackgroundDirty = true;
}

void CustomGridView::removeChild(CCNode* child, bool cleanup) {
  LMGridView::removeChild(child, cleanup);
  m_bBackgroundDirty = true;
}

void CustomGridView::removeAllChildrenWithCleanup(bool cleanup) {
  LMGridView::removeAllChildrenWithCleanup(cleanup);
  m_bBackgroundDirty = true;
}

void CustomGridView::setBackgroundItem(Widget* item) {
  if (!item) return;
  // Retained before the old one is released; otherwise setting the same item again could destroy
  // it.
  item->retain();
  CC_SAFE_RELEASE(m_pBackgroundItem);
  m_pBackgroundItem = item;
  m_bBackgroundDirty = true;
  refreshBackgroundItems();
}

void CustomGridView::removeBackgroundItems() {
  CC_SAFE_RELEASE_NULL(m_pBackgroundItem);
  if (m_pBackgroundLayout) m_pBackgroundLayout->removeAllChildren();
  if (m_pBackgroundRows) m_pBackgroundRows->removeAllObjects();
}

void CustomGridView::updateBackgroundLayout() {
  if (!m_pBackgroundLayout || !m_pInnerContainer) return;
  // The background layout copies the size and place of the container, so the rows seem to scroll
  // with the items.
  m_pBackgroundLayout->setSize(m_pInnerContainer->getSize());
  m_pBackgroundLayout->setPosition(m_pInnerContainer->getPosition());
}

void CustomGridView::refreshBackgroundItems() {
  // Does nothing until something has marked the rows as stale.
  if (!m_bBackgroundDirty || !m_pBackgroundRows || !m_pBackgroundLayout) return;
  m_bBackgroundDirty = false;
  m_pBackgroundRows->removeAllObjects();
  m_pBackgroundLayout->removeAllChildren();
  updateBackgroundLayout();
  if (!m_pBackgroundItem) return;
  const float rowHeight = m_pBackgroundItem->getSize().height;
  // A template without height would make the division below divide by zero.
  if (rowHeight <= 0.f) return;
  // The extra row covers the remainder: 1000 over 300 gives 3 and one more, 4. An exact fit gets a
  // spare row.
  const int count = static_cast<int>(m_pBackgroundLayout->getSize().height / rowHeight) + 1;
  for (int i = 0; i < count; ++i) {
    Widget* row = m_pBackgroundItem->clone();
    if (!row) continue;
    // The template may itself be hidden, and its copies must show.
    row->setVisible(true);
    m_pBackgroundRows->addObject(row);
    RelativeLayoutParameter* param =
        dynamic_cast<RelativeLayoutParameter*>(row->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
    if (!param) {
      param = RelativeLayoutParameter::create();
      row->setLayoutParameter(param);
    }
    // Counted from the rows really added and not from i, so a failed clone leaves no gap in the
    // names that the next row refers to.
    const int index = static_cast<int>(m_pBackgroundRows->count()) - 1;
    param->setRelativeName(std::to_string(index).c_str());
    if (index == 0) {
      param->setAlign(RELATIVE_ALIGN_PARENT_TOP_LEFT);
      param->setMargin(Margin());
    } else {
      param->setAlign(RELATIVE_LOCATION_BELOW_LEFTALIGN);
      param->setRelativeToWidgetName(std::to_string(index - 1).c_str());
      param->setMargin(Margin(0, getItemsMarginVer(), 0, 0));
    }
    m_pBackgroundLayout->addChild(row);
  }
}

bool CustomGridView::onTouchBegan(CCTouch* touch, CCEvent* event) {
  // A press is taken for the bar alone: the thumb starts a drag and the track on either side of it
  // turns a page. Elsewhere the false leaves the touch to others.
  switch (m_bar.pressAt(convertToNodeSpace(touch->getLocation()), m_size, false)) {
    case lmgui::ScrollBar::kThumb: LMGridView::onTouchBegan(touch, event); return true;
    case lmgui::ScrollBar::kPageDown: scrollDownPage(); return true;
    case lmgui::ScrollBar::kPageUp: scrollUpPage(); return true;
    default: m_bHitted = false; return false;
  }
}

void CustomGridView::onTouchMoved(CCTouch* touch, CCEvent* event) {
  (void)event;
  if (!m_bar.dragging || !m_bar.thumb) return;
  // The target is the pointer less the offset at which the thumb was grabbed, so the thumb does
  // not jump under the pointer.
  scroll(m_bar.thumb->getPosition(), convertToNodeSpace(touch->getLocation()) - m_bar.dragOffset);
}

void CustomGridView::onTouchEnded(CCTouch* touch, CCEvent* event, int button) {
  (void)touch, (void)event, (void)button;
  m_bar.dragging = false;
}

void CustomGridView::onTouchCancelled(CCTouch* touch, CCEvent* event) {
  (void)touch, (void)event;
  m_bar.dragging = false;
}

bool CustomGridView::onTouchWheel(const CCPoint& first, const CCPoint& second) {
  const float inner = getInnerContainerSize().height;
  // With nothing to scroll the wheel is not consumed, nor is it when the pointer lies outside the
  // view.
  if (m_size.height >= inner) return false;
  if (!CCRect(0, 0, m_size.width, m_size.height).containsPoint(convertToNodeSpace(first))) return false;
  // A step away from the user (upwards) shows what lies above: the content moves down.
  const float dy = second.y - first.y;
  const float direction = dy > 0 ? -1.f : dy < 0 ? 1.f : 0.f;
  const int count = static_cast<int>(getItems()->count());
  // A row holds at least one item: a count of 0 or less never divides.
  const int rows = count ? count / std::max(1, getNumOfItemsInARow()) + 1 : 0;
  const float rowHeight = rows ? inner / static_cast<float>(rows) : 0.f;
  // Three rows, but at most a third of the view: 20 items at 4 in a row count as 6 rows, content
  // of 1200 makes them 200 high, and a view of 300 cuts the 600 to 100.
  float step = std::min(3.f * rowHeight, m_size.height / 3.f) * direction;
  // With a thumb, scroll multiplies by this same factor; dividing first makes the content move by
  // exactly the step.
  if (m_bar.thumb) step /= m_bar.contentPerThumb(m_size.height, inner);
  scroll(step, false);
  return true;
}

void CustomGridView::interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) {
  if (handleState == TOUCH_HANDLE_MOVE) {
    // The content never follows the pointer; a press that went too far is no click.
    if (sender->getTouchStartPos().getDistance(touchPoint) > kClickDistance) setClickAllowed(false);
    return;
  }
  LMGridView::interceptTouchEvent(handleState, sender, touchPoint);
}

void CustomGridView::handleReleaseLogic(const CCPoint& touchPoint) {
  m_touchEndedPoint = convertToNodeSpace(touchPoint);
  // The recorded slide is dropped and auto scroll stopped, so the content does not glide on after
  // the release.
  m_slide.clear();
  m_bPressed = false;
  stopAutoScroll();
}

void CustomGridView::onSizeChanged() {
  // A bar not yet measured for vertical scrolling has no usable ratio, so it is measured first.
  if (m_bar.measured != SCROLLVIEW_DIR_VERTICAL) updateThumbPosition();
  // Saved before the base lays out again, so that the same relative place can be restored: a view
  // halfway down stays halfway down.
  const float ratio = m_bar.ratio;
  LMGridView::onSizeChanged();
  if (m_pInnerContainer) scrollToPercent(ratio);
}

}  // namespace ui
}  // namespace cocos2d
