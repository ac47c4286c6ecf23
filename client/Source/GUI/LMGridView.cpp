// The grid view.
#include "Source/GUI/LMGridView.h"

#include <algorithm>
#include <string>

#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/reader/ObjectFactory.h"

namespace cocos2d {
namespace ui {

namespace {
// Layouts name the grid by class.
const extension::ObjectFactory::TInfo g_gridViewType("LMGridView", &LMGridView::createInstance);
}  // namespace

LMGridView* LMGridView::create() {
  return ccCreateAutoreleased<LMGridView>([](LMGridView* v) { return v->init(); });
}

CCObject* LMGridView::createInstance() { return create(); }

LMGridView::LMGridView() = default;

LMGridView::~LMGridView() {
  if (m_pItems) m_pItems->removeAllObjects();
  CC_SAFE_RELEASE(m_pItems);
  CC_SAFE_RELEASE(m_pModel);
}

bool LMGridView::init() {
  if (!ScrollView::init()) return false;
  m_pItems = new CCArray();
  m_pInnerContainer->setLayoutType(LAYOUT_RELATIVE);
  setDirection(SCROLLVIEW_DIR_VERTICAL);
  return true;
}

void LMGridView::setItemModel(Widget* model) {
  if (!model) return;
  model->retain();
  CC_SAFE_RELEASE(m_pModel);
  m_pModel = model;
}

void LMGridView::pushBackDefaultItem() {
  if (m_pModel) pushBackCustomItem(m_pModel->clone());
}

void LMGridView::insertDefaultItem(int index) {
  if (m_pModel) insertCustomItem(m_pModel->clone(), index);
}

void LMGridView::pushBackCustomItem(Widget* item) {
  if (!item) return;
  m_pItems->addObject(item);
  setItemLayoutParameter(item, static_cast<int>(m_pItems->count()) - 1);
  addChild(item);
  requestRefreshView();
}

void LMGridView::insertCustomItem(Widget* item, int index) {
  if (!item) return;
  const unsigned int at = index < 0 ? 0 : std::min(static_cast<unsigned int>(index), m_pItems->count());
  m_pItems->insertObject(item, at);
  setItemLayoutParameter(item, static_cast<int>(at));
  addChild(item);
  requestRefreshView();
}

void LMGridView::removeItem(int index) {
  Widget* item = getItem(index);
  if (!item) return;
  item->retain();
  m_pItems->removeObject(item);
  removeChild(item, true);
  item->release();
  requestRefreshView();
}

void LMGridView::removeLastItem() { removeItem(static_cast<int>(m_pItems->count()) - 1); }

void LMGridView::removeAllItems() {
  m_pItems->removeAllObjects();
  removeAllChildrenWithCleanup(true);
}

Widget* LMGridView::getItem(int index) const {
  if (index < 0 || static_cast<unsigned int>(index) >= m_pItems->count()) return nullptr;
  return static_cast<Widget*>(m_pItems->objectAtIndex(static_cast<unsigned int>(index)));
}

int LMGridView::getIndex(Widget* item) const {
  const unsigned int index = item ? m_pItems->indexOfObject(item) : CCArray::kInvalidIndex;
  return index == CCArray::kInvalidIndex ? -1 : static_cast<int>(index);
}

void LMGridView::setGravity(int gravity) {
  if (gravity == m_nGravity) return;
  m_nGravity = gravity;
  requestRefreshView();
}

void LMGridView::setItemsMargin(float horizontal, float vertical) {
  if (horizontal == m_fItemsMarginHor && vertical == m_fItemsMarginVer) return;
  m_fItemsMarginHor = horizontal;
  m_fItemsMarginVer = vertical;
  requestRefreshView();
}

void LMGridView::setFirstItemPosition(float x, float y) {
  if (x == m_fFirstItemX && y == m_fFirstItemY) return;
  m_fFirstItemX = x;
  m_fFirstItemY = y;
  requestRefreshView();
}

void LMGridView::setNumOfItemsInARow(int count) {
  if (count == m_nItemsInARow) return;
  m_nItemsInARow = count;
  requestRefreshView();
}

void LMGridView::addEventListenerGridView(CCObject* target, SEL_GridViewEvent selector) {
  m_pGridListener = target;
  m_pfnGridSelector = selector;
}

void LMGridView::setDirection(SCROLLVIEW_DIR direction) {
  if (direction == SCROLLVIEW_DIR_VERTICAL)
    m_pInnerContainer->setLayoutType(LAYOUT_LINEAR_VERTICAL);
  else if (direction == SCROLLVIEW_DIR_HORIZONTAL)
    m_pInnerContainer->setLayoutType(LAYOUT_LINEAR_HORIZONTAL);
  else
    return;
  ScrollView::setDirection(direction);
}

void LMGridView::setItemLayoutParameter(Widget* item, int index) {
  RelativeLayoutParameter* param =
      dynamic_cast<RelativeLayoutParameter*>(item->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
  if (!param) {
    param = RelativeLayoutParameter::create();
    item->setLayoutParameter(param);
  }
  // A row holds at least one item, so a count of 0 or less never divides.
  const int n = std::max(1, m_nItemsInARow);
  param->setRelativeName(std::to_string(index).c_str());
  if (index == 0) {
    param->setAlign(RELATIVE_ALIGN_PARENT_TOP_LEFT);
    param->setRelativeToWidgetName("");
    param->setMargin(Margin(m_fFirstItemX, m_fFirstItemY, 0, 0));
  } else if (index % n != 0) {
    param->setAlign(RELATIVE_LOCATION_RIGHT_OF_TOPALIGN);
    param->setRelativeToWidgetName(std::to_string(index - 1).c_str());
    param->setMargin(Margin(m_fItemsMarginHor, 0, 0, 0));
  } else {
    param->setAlign(RELATIVE_LOCATION_BELOW_LEFTALIGN);
    param->setRelativeToWidgetName(std::to_string(index - n).c_str());
    param->setMargin(Margin(0, m_fItemsMarginVer, 0, 0));
  }
}

void LMGridView::refreshView() {
  const int count = static_cast<int>(m_pItems->count());
  const int n = std::max(1, m_nItemsInARow);
  for (int i = 0; i < count; ++i) {
    Widget* item = getItem(i);
    item->setZOrder(i);
    setItemLayoutParameter(item, i);
  }
  // One vertical margin per complete row (the first row's included), then the tallest item of
  // every row.
  float height = static_cast<float>(count / n) * m_fItemsMarginVer;
  float tallest = 0.f;
  for (int i = 0; i < count; ++i) {
    Widget* item = getItem(i);
    tallest = std::max(tallest, item->getSize().height * item->getScaleY());
    if (i % n == n - 1 || i == count - 1) {
      height += tallest;
      tallest = 0.f;
    }
  }
  setInnerContainerSize(CCSize(m_size.width, height));
  m_pInnerContainer->requestDoLayout();
}

void LMGridView::sortAllChildren() {
  ScrollView::sortAllChildren();
  if (m_bRefreshViewDirty) {
    refreshView();
    m_bRefreshViewDirty = false;
  }
}

void LMGridView::onSizeChanged() {
  ScrollView::onSizeChanged();
  requestRefreshView();
}

void LMGridView::reportItemEvent(int handleState, Widget* sender) {
  for (Widget* w = sender; w; w = w->getWidgetParent()) {
    if (w->getWidgetParent() == m_pInnerContainer) {
      const int index = getIndex(w);
      if (index >= 0) m_nCurSelectedIndex = index;
      break;
    }
  }
  if (m_pGridListener && m_pfnGridSelector) {
    int event = -1;
    switch (handleState) {
      case TOUCH_HANDLE_PRESS: event = 0; break;
      case TOUCH_HANDLE_MOVE: event = 1; break;
      case TOUCH_HANDLE_RELEASE: event = m_bClickAllowed ? 2 : 3; break;
      case 3:
      case 4: event = handleState; break;
      default: break;
    }
    if (event >= 0) {
      retain();  // the listener may remove the grid
      (m_pGridListener->*m_pfnGridSelector)(this, event);
      release();
    }
  }
  if (handleState != TOUCH_HANDLE_MOVE) m_bClickAllowed = true;
}

void LMGridView::interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) {
  ScrollView::interceptTouchEvent(handleState, sender, touchPoint);
  if (handleState == TOUCH_HANDLE_MOVE && sender->getTouchStartPos().getDistance(touchPoint) > kClickDistance)
    m_bClickAllowed = false;
  reportItemEvent(handleState, sender);
}

void LMGridView::copySpecialPropertiesFromScrollView(ScrollView* view) {
  if (view) ScrollView::copySpecialProperties(view);
}

void LMGridView::copyPropertiesFrom(Widget* widget, int flags) {
  if (!widget) return;
  if (flags & 0x01) setPosition(widget->getPosition());
  if (flags & 0x02) setAnchorPoint(widget->getAnchorPoint());
  if (flags & 0x04) setSize(widget->getSize());
  if (flags & 0x08) setZOrder(widget->getZOrder());
  if ((flags & 0x10) && widget->getParent()) widget->getParent()->addChild(this);
  auto* mine = dynamic_cast<RelativeLayoutParameter*>(getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
  auto* theirs = dynamic_cast<RelativeLayoutParameter*>(widget->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
  if (mine && theirs) {
    if (flags & 0x20) mine->setMargin(theirs->getMargin());
    if (flags & 0x40) mine->setAlign(theirs->getAlign());
  }
}

Widget* LMGridView::createCloneInstance() { return LMGridView::create(); }

void LMGridView::copySpecialProperties(Widget* model) {
  LMGridView* grid = dynamic_cast<LMGridView*>(model);
  if (!grid) return;
  ScrollView::copySpecialProperties(model);
  setItemModel(grid->m_pModel);
  setItemsMargin(grid->m_fItemsMarginHor, grid->m_fItemsMarginVer);
  setNumOfItemsInARow(grid->m_nItemsInARow);
  setGravity(grid->m_nGravity);
}

void LMGridView::copyClonedWidgetChildren(Widget* model) {
  LMGridView* grid = dynamic_cast<LMGridView*>(model);
  if (!grid) return;
  for (int i = 0; i < static_cast<int>(grid->m_pItems->count()); ++i) pushBackCustomItem(grid->getItem(i)->clone());
}

}  // namespace ui
}  // namespace cocos2d
