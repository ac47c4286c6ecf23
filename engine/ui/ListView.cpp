// List views.
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"

namespace cocos2d {
namespace ui {

ListView* ListView::create() {
  return ccCreateAutoreleased<ListView>([](ListView* v) { return v->init(); });
}

ListView::ListView() = default;

ListView::~ListView() {
  CC_SAFE_RELEASE(m_pModel);
  CC_SAFE_RELEASE(m_pItems);
}

bool ListView::init() {
  if (!ScrollView::init()) return false;
  m_pItems = new CCArray();
  setDirection(SCROLLVIEW_DIR_VERTICAL);
  return true;
}

void ListView::setItemModel(Widget* model) {
  CC_SAFE_RETAIN(model);
  CC_SAFE_RELEASE(m_pModel);
  m_pModel = model;
}

void ListView::pushBackDefaultItem() {
  if (m_pModel) pushBackCustomItem(m_pModel->clone());
}

void ListView::insertDefaultItem(int index) {
  if (m_pModel) insertCustomItem(m_pModel->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) {
  if (!item) return;
  m_pItems->addObject(item);
  ScrollView::addChild(item);
  requestRefreshView();
}

void ListView::insertCustomItem(Widget* item, int index) {
  if (!item) return;
  const unsigned int at = index < 0 ? 0 : std::min(static_cast<unsigned int>(index), m_pItems->count());
  m_pItems->insertObject(item, at);
  ScrollView::addChild(item);
  requestRefreshView();
}

void ListView::removeItem(int index) {
  Widget* item = getItem(index < 0 ? m_pItems->count() : static_cast<unsigned int>(index));
  if (!item) return;
  item->retain();
  m_pItems->removeObject(item);
  ScrollView::removeChild(item, true);
  item->release();
  if (m_nCurSelectedIndex >= static_cast<int>(m_pItems->count())) m_nCurSelectedIndex = -1;
  requestRefreshView();
}

void ListView::removeLastItem() { removeItem(static_cast<int>(m_pItems->count()) - 1); }

void ListView::removeAllItems() {
  m_pItems->removeAllObjects();
  ScrollView::removeAllChildrenWithCleanup(true);
  m_nCurSelectedIndex = -1;
  requestRefreshView();
}

Widget* ListView::getItem(unsigned int index) const {
  return index < m_pItems->count() ? static_cast<Widget*>(m_pItems->objectAtIndex(index)) : nullptr;
}

int ListView::getIndex(Widget* item) const {
  const unsigned int index = item ? m_pItems->indexOfObject(item) : CCArray::kInvalidIndex;
  return index == CCArray::kInvalidIndex ? -1 : static_cast<int>(index);
}

void ListView::setGravity(ListViewGravity gravity) {
  m_eGravity = gravity;
  requestRefreshView();
}

void ListView::setItemsMargin(float margin) {
  m_fItemsMargin = margin;
  requestRefreshView();
}

void ListView::setDirection(SCROLLVIEW_DIR direction) {
  if (direction != SCROLLVIEW_DIR_VERTICAL && direction != SCROLLVIEW_DIR_HORIZONTAL) return;
  ScrollView::setDirection(direction);
  requestRefreshView();
}

void ListView::visit() {
  if (m_bRefreshViewDirty) refreshView();
  ScrollView::visit();
}

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  requestRefreshView();
}

void ListView::layoutBeforeScrolling() {
  if (m_bRefreshViewDirty) refreshView();
}

void ListView::updateInnerContainerSize() {
  const bool vertical = m_eDirection != SCROLLVIEW_DIR_HORIZONTAL;
  const unsigned int n = m_pItems->count();
  float length = 0.f;
  for (unsigned int i = 0; i < n; ++i) {
    const CCSize s = getItem(i)->getSize();
    length += (vertical ? s.height * getItem(i)->getScaleY() : s.width * getItem(i)->getScaleX()) +
              (i ? m_fItemsMargin : 0.f);
  }
  setInnerContainerSize(vertical ? CCSize(m_size.width, length) : CCSize(length, m_size.height));
}

void ListView::refreshView() {
  m_bRefreshViewDirty = false;
  const bool vertical = m_eDirection != SCROLLVIEW_DIR_HORIZONTAL;
  const unsigned int n = m_pItems->count();
  // The offset from the top: 0 with the first items shown, growing towards the bottom.
  const CCPoint before = m_pInnerContainer->getPosition();
  const float fromTop = before.y - (m_size.height - getInnerContainerSize().height);
  updateInnerContainerSize();
  const CCSize inner = getInnerContainerSize();
  const CCPoint lo = minPosition(), hi = maxPosition();
  const float keptY = m_size.height - inner.height + fromTop;
  m_pInnerContainer->setPosition(
      CCPoint(std::max(lo.x, std::min(hi.x, before.x)), std::max(lo.y, std::min(hi.y, keptY))));
  float cursor = vertical ? inner.height : 0.f;
  for (unsigned int i = 0; i < n; ++i) {
    Widget* item = getItem(i);
    const CCPoint ap = item->getAnchorPoint();
    const CCSize s(item->getSize().width * item->getScaleX(), item->getSize().height * item->getScaleY());
    float x, y;
    if (vertical) {
      cursor -= (i ? m_fItemsMargin : 0.f);
      y = cursor - (1.f - ap.y) * s.height;
      cursor -= s.height;
      switch (m_eGravity) {
        case LISTVIEW_GRAVITY_LEFT: x = ap.x * s.width; break;
        case LISTVIEW_GRAVITY_RIGHT: x = inner.width - (1.f - ap.x) * s.width; break;
        default: x = inner.width / 2 - s.width * (0.5f - ap.x); break;
      }
    } else {
      cursor += (i ? m_fItemsMargin : 0.f);
      x = cursor + ap.x * s.width;
      cursor += s.width;
      switch (m_eGravity) {
        case LISTVIEW_GRAVITY_TOP: y = inner.height - (1.f - ap.y) * s.height; break;
        case LISTVIEW_GRAVITY_BOTTOM: y = ap.y * s.height; break;
        default: y = inner.height / 2 - s.height * (0.5f - ap.y); break;
      }
    }
    item->setPosition(CCPoint(x, y));
  }
}

Widget* ListView::itemOf(Widget* widget) const {
  for (Widget* w = widget; w; w = w->getWidgetParent())
    if (w->getWidgetParent() == m_pInnerContainer) return m_pItems->containsObject(w) ? w : nullptr;
  return nullptr;
}

void ListView::interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) {
  ScrollView::interceptTouchEvent(handleState, sender, touchPoint);
  Widget* item = itemOf(sender);
  if (!item) return;
  switch (handleState) {
    case TOUCH_HANDLE_PRESS:
      m_nPressedIndex = getIndex(item);
      m_pressPoint = touchPoint;
      m_bTapValid = true;
      reportListEvent(LISTVIEW_ONSELECTEDITEM_START);
      break;
    case TOUCH_HANDLE_MOVE:
      if (m_bTapValid && m_pressPoint.getDistance(touchPoint) > m_fTapThreshold) {
        m_bTapValid = false;
        reportListEvent(LISTVIEW_ONSELECTEDITEM_MOVED);
      }
      break;
    case TOUCH_HANDLE_RELEASE:
    case TOUCH_HANDLE_CANCEL:
      if (handleState == TOUCH_HANDLE_RELEASE && m_bTapValid) {
        m_nCurSelectedIndex = m_nPressedIndex;
        reportListEvent(LISTVIEW_ONSELECTEDITEM_END);
      } else {
        reportListEvent(LISTVIEW_ONSELECTEDITEM_CANCEL);
      }
      m_bTapValid = false;
      break;
    default: break;  // a hover is neither a press nor a release
  }
}

void ListView::addEventListenerListView(CCObject* target, SEL_ListViewEvent selector) {
  m_pListListener = target;
  m_pfnListSelector = selector;
}

void ListView::selectAndReport(int index, ListViewEventType type) {
  m_nCurSelectedIndex = index;
  reportListEvent(type);
}

void ListView::reportListEvent(ListViewEventType type) {
  if (m_pListListener && m_pfnListSelector) (m_pListListener->*m_pfnListSelector)(this, type);
}

Widget* ListView::createCloneInstance() { return ListView::create(); }

void ListView::copySpecialProperties(Widget* model) {
  ListView* list = dynamic_cast<ListView*>(model);
  if (!list) return;
  ScrollView::copySpecialProperties(model);
  setItemModel(list->m_pModel);
  setItemsMargin(list->m_fItemsMargin);
  setGravity(list->m_eGravity);
  m_fTapThreshold = list->m_fTapThreshold;
}

void ListView::copyClonedWidgetChildren(Widget* model) {
  ListView* list = dynamic_cast<ListView*>(model);
  if (!list) return;
  for (unsigned int i = 0; i < list->m_pItems->count(); ++i) pushBackCustomItem(list->getItem(i)->clone());
}

}  // namespace ui
}  // namespace cocos2d
