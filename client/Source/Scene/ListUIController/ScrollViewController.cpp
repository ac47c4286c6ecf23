// The recycling list: controller, adapter base and item pool.
#include "Source/Scene/ListUIController/ScrollViewController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Data/Sub/ListViewDataBase.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "Source/GUI/CustomScrollView.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::Widget;

namespace {

// Shows a long list with only the row widgets near the visible area. The inner container is sized
// for the full list, and rows that scroll out go to a pool keyed by view type, from which new
// positions are served. A request goes out through the adapter; its answer event sizes the
// container first and then fills it, and scrolling afterwards fills the open edge and asks for the
// neighbouring segment. Each row carries its position in its tag and its view type in its user
// data, and both the filling and the pool depend on them.
constexpr const char* kListTag = "GAME";

cocos2d::CCScheduler* listScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

// ---------------------------------------------------------------------------- adapter base

LMScrollViewAdapterBase::LMScrollViewAdapterBase(Widget* pItemModel, Widget* pLoadingItemModel,
                                                 NLogic::ListViewDataManagerBase* pDataMgr)
    : m_pItemModel(pItemModel), m_pLoadingItemModel(pLoadingItemModel), m_pDataMgr(pDataMgr) {
  // Both models are retained for the adapter's lifetime. The data manager is a plain pointer and
  // must stay alive for as long as the adapter is used.
  if (m_pItemModel) m_pItemModel->retain();
  if (m_pLoadingItemModel) m_pLoadingItemModel->retain();
}

LMScrollViewAdapterBase::~LMScrollViewAdapterBase() {
  if (m_pItemModel) m_pItemModel->release();
  if (m_pLoadingItemModel) m_pLoadingItemModel->release();
}

// False tells the controller that no request went out; it then starts the failure timer if no rows
// are shown.
bool LMScrollViewAdapterBase::getDatas() { return m_pDataMgr ? m_pDataMgr->reqDataFromBegin(false) : false; }

int LMScrollViewAdapterBase::loadingTypeOf(int nPos) const {
  // With 20 to 39 held, position 5 is before, 45 is after, and 30 without a record is a gap inside
  // the window. Without a manager there is no window to compare with, so inside is reported.
  if (!m_pDataMgr) return kListViewTypeLoadingInside;
  if (nPos < m_pDataMgr->getMinViewIndex()) return kListViewTypeLoadingBefore;
  if (nPos > m_pDataMgr->getMaxViewIndex()) return kListViewTypeLoadingAfter;
  return kListViewTypeLoadingInside;
}

int LMScrollViewAdapterBase::getItemViewType(int nPos) {
  if (ListViewDataBase* record = getItemData(nPos)) return record->nViewType;
  return loadingTypeOf(nPos);
}

int LMScrollViewAdapterBase::getItemTotalNum() { return m_pDataMgr ? m_pDataMgr->getDataTotalNum() : 0; }

int LMScrollViewAdapterBase::viewTypeOf(const Widget* pItem) {
  // Reads what bindItemData stored, not what the adapter would say now, so the answer describes
  // the widget as it was built.
  return pItem ? static_cast<int>(pItem->getUserDataInt()) : kListViewTypeData;
}

bool LMScrollViewAdapterBase::isLoadingItem(Widget* pItem) {
  if (!pItem) return false;
  const int type = viewTypeOf(pItem);
  return type >= kListViewTypeLoadingBefore && type <= kListViewTypeLoadingInside;
}

int LMScrollViewAdapterBase::getFirstTimeShowTopItemViewPos() { return 0; }

ListViewDataBase* LMScrollViewAdapterBase::getItemData(int nPos) {
  return m_pDataMgr ? m_pDataMgr->getItemData(nPos) : nullptr;
}

int LMScrollViewAdapterBase::getDataRspEventId() { return m_pDataMgr ? m_pDataMgr->getRspEventID() : 0; }

Widget* LMScrollViewAdapterBase::createItem(int nPos) {
  (void)nPos;
  return m_pItemModel ? m_pItemModel->clone() : nullptr;
}

void LMScrollViewAdapterBase::fillItemView(Widget* pItem, int nPos) { (void)pItem, (void)nPos; }

void LMScrollViewAdapterBase::bindItemData(Widget* pItem, int nPos) {
  if (!pItem) return;
  pItem->setTag(nPos);
  // This value becomes the row's key in the pool, so it has to be refreshed each time a row is
  // given a new position.
  pItem->setUserDataInt(static_cast<unsigned int>(getItemViewType(nPos)));
}

Widget* LMScrollViewAdapterBase::getItemModel(int nPos) {
  const int type = getItemViewType(nPos);
  if (type == kListViewTypeData) return m_pItemModel;
  if (type >= kListViewTypeLoadingBefore && type <= kListViewTypeLoadingInside) return m_pLoadingItemModel;
  return nullptr;
}

// The controller works out container height, scroll offsets and row numbers from this one size, so
// rows are expected to have the model's height. Without a model the height is 0, which the pitch
// checks catch before dividing.
CCSize LMScrollViewAdapterBase::getItemSize() const { return m_pItemModel ? m_pItemModel->getSize() : CCSize(0, 0); }

int LMScrollViewAdapterBase::getFirstShowItemViewPos(int nPos) {
  int nReal = nPos;
  // A manager that holds nothing has no range to keep the row in.
  if (m_pDataMgr && m_pDataMgr->getItemCount() > 0) {
    const int nMin = m_pDataMgr->getMinViewIndex();
    const int nMax = m_pDataMgr->getMaxViewIndex();
    // An unheld position cannot be shown with data, so the list jumps to the first held row; a
    // negative minimum leaves the position unchanged.
    if (!m_pDataMgr->getItemData(nPos)) {
      if (nMin >= 0) nReal = nMin;
    } else {
      // Keeps a full view of rows inside the window: with 0 to 49 held and 7 shown, position 47
      // would end at 53 and becomes 43. The sum is made in 64 bits so that a very large position
      // cannot overflow. The minimum is checked afterwards and wins when the window is shorter
      // than the view.
      if (int64_t{nPos} + m_nShowItemNum - 1 > nMax) nReal = nMax - m_nShowItemNum + 1;
      if (nReal < nMin) nReal = nMin;
    }
  }
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "getFirstShowItemViewPos nFristShowIndex:%d, nRealFirstShowViewPos:%d", nPos,
         nReal);
  return nReal;
}

Widget* LMScrollViewAdapterBase::createItemView(int nPos) {
  // createItem may return null, and the next two calls still run, so overrides of both have to
  // accept a null row.
  Widget* item = createItem(nPos);
  fillItemView(item, nPos);
  bindItemData(item, nPos);
  return item;
}

Widget* LMScrollViewAdapterBase::getItemView(int nPos, Widget* pReused) {
  if (!pReused) return createItemView(nPos);
  // A pooled row still shows its former position's content, so it is filled and bound again before
  // use.
  fillItemView(pReused, nPos);
  bindItemData(pReused, nPos);
  return pReused;
}

void LMScrollViewAdapterBase::reqDataByScroll(int nDirection, int nTopIndex, int nBottomIndex) {
  if (!m_pDataMgr) return;
  // Scrolling down extends the window past the lowest visible row, scrolling up past the highest.
  // Any other direction, such as the controller's -1, requests nothing.
  if (nDirection == kScrollDown)
    m_pDataMgr->reqNextSegmentData(nBottomIndex);
  else if (nDirection == kScrollUp)
    m_pDataMgr->reqPreSegmentData(nTopIndex);
}

// ---------------------------------------------------------------------------- item pool

ScrollViewItemPool::~ScrollViewItemPool() {
  // The pool owns the adapter, so whoever deletes the pool must drop its own adapter pointer as
  // well.
  delete m_pAdapter;
  m_pAdapter = nullptr;
  for (auto& kept : m_mapItems) {
    kept.second->removeAllObjects();
    kept.second->release();
  }
  m_mapItems.clear();
}

void ScrollViewItemPool::pushItem(Widget* pItem) {
  if (!pItem) return;
  // The key comes from the row itself, because the adapter's answer for that position may have
  // changed since. A loading row made for position 30 must be filed as a loading row even after
  // record 30 has arrived.
  const int key = LMScrollViewAdapterBase::viewTypeOf(pItem);
  cocos2d::CCArray*& items = m_mapItems[key];
  if (!items) {
    items = cocos2d::CCArray::create();
    // create() returns an autoreleased array, so the map needs its own reference; the destructor
    // gives it back.
    items->retain();
  }
  // The array retains the row, so the caller can take it out of the container afterwards without
  // destroying it.
  items->addObject(pItem);
}

Widget* ScrollViewItemPool::popItem(int nPos) {
  if (!m_pAdapter) return nullptr;
  // Looks up the type the position has now, so the widget returned is of the kind that the
  // adapter's fill expects. Null means that the caller has to create a row.
  auto kept = m_mapItems.find(m_pAdapter->getItemViewType(nPos));
  if (kept == m_mapItems.end() || kept->second->count() == 0) return nullptr;
  auto* item = static_cast<Widget*>(kept->second->lastObject());
  // The array's reference passes to the caller.
  item->retain();
  kept->second->removeLastObject();
  return item;
}

unsigned int ScrollViewItemPool::countOf(int nViewType) const {
  auto kept = m_mapItems.find(nViewType);
  return kept == m_mapItems.end() ? 0 : kept->second->count();
}

unsigned int ScrollViewItemPool::count() const {
  unsigned int total = 0;
  for (const auto& kept : m_mapItems) total += kept.second->count();
  return total;
}

// ---------------------------------------------------------------------------- controller

LMScrollViewController::LMScrollViewController(LMScrollViewAdapterBase* pAdapter, Widget* pWidgetContainer,
                                               cocos2d::ui::CustomScrollView* pScrollView, Widget* pWidgetLoadingTips,
                                               Widget* pWidgetNoItemTips)
    : m_pWidgetContainer(pWidgetContainer),
      m_pScrollView(pScrollView),
      m_pWidgetLoadingTips(pWidgetLoadingTips),
      m_pWidgetNoItemTips(pWidgetNoItemTips),
      m_pAdapter(pAdapter) {
  if (m_pWidgetContainer) m_pWidgetContainer->retain();
  if (m_pScrollView) m_pScrollView->retain();
  if (m_pWidgetLoadingTips) {
    // This area also hosts the loading animation and the failure panel, so it has to be visible
    // before the first request.
    m_pWidgetLoadingTips->setVisible(true);
    m_pWidgetLoadingTips->retain();
  }
  setNoItemTipsVisible(false);
  if (m_pWidgetNoItemTips) m_pWidgetNoItemTips->retain();
  if (m_pScrollView) m_viewSize = m_pScrollView->getSize();
  // Hands the adapter over to the pool; m_pAdapter stays as a borrowed pointer.
  m_pItemPool = new ScrollViewItemPool(m_pAdapter);
  // Needs the view size and the adapter, so it comes after both are set.
  initShowItemNum();
}

LMScrollViewController::~LMScrollViewController() {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "~LMScrollViewController");
  // A pending failure timer must not fire into a destroyed controller.
  listScheduler()->unscheduleAllForTarget(this);
  // Stops the animation while the widget it plays on is still retained; that widget is released
  // further down.
  hideLoadingTips();
  // This deletes the adapter too, which is why m_pAdapter is cleared without a delete of its own.
  delete m_pItemPool;
  m_pItemPool = nullptr;
  m_pAdapter = nullptr;
  if (m_pWidgetLoadingTips) m_pWidgetLoadingTips->release();
  if (m_pWidgetContainer) m_pWidgetContainer->release();
  if (m_pLoadFailTips) m_pLoadFailTips->release();
  if (m_pScrollView) {
    // The view may outlive this controller: it must not call it any more.
    m_pScrollView->addEventListenerScrollView(nullptr, nullptr);
    // The rows are dropped directly here, since removeAllItems would push them into the pool,
    // which is already gone.
    m_pScrollView->getInnerContainer()->removeAllChildrenWithCleanup(true);
    m_pScrollView->release();
  }
  if (m_pWidgetNoItemTips) m_pWidgetNoItemTips->release();
}

void LMScrollViewController::initShowItemNum() {
  m_fItemSpaceX = 0.f;
  m_fItemSpaceY = 0.f;
  if (!m_pScrollView || !m_pAdapter) return;
  const float pitch = m_pAdapter->getItemSize().height + m_fItemSpaceY;
  if (pitch <= 0.f) return;
  // Counts a partly visible row as shown: a view of 500 with rows of 80 holds 6 and leaves 20
  // over, so the result is 7. A view of 480 leaves nothing over and stays at 6.
  int n = static_cast<int>(m_viewSize.height / pitch);
  if (m_viewSize.height - static_cast<float>(n) * pitch > m_fItemSpaceY) ++n;
  m_pAdapter->setShowItemNum(n);
}

// ---- requests and their answers

void LMScrollViewController::registerEvents() {
  m_bEventsRegistered = true;
  if (!m_pAdapter) return;
  // The event number is read from the adapter's data manager at this moment, so the manager has to
  // be in place before events are registered.
  subscribeEvent(m_pAdapter->getDataRspEventId(), this, &LMScrollViewController::onDataRsp);
  subscribeEvent(LM_EV_UI_RANK_INFO_RSP_FAIL, this, &LMScrollViewController::rspDataFailHandle);
  subscribeEvent(LM_EV_UI_BACKGROUND_DID_CHANGED, this, &LMScrollViewController::onViewChanged);
  subscribeEvent(LM_EV_LOCAL_UI_RESIZE_FINISH, this, &LMScrollViewController::onViewChanged);
}

void LMScrollViewController::unregisterEvents() {
  m_bEventsRegistered = false;
  unRegisterAllEvents();
}

void LMScrollViewController::showList() {
  if (!m_pWidgetContainer) {
    LM_LOG(NOVA::LOG_ERROR, kListTag, "m_pWidgetContainer == NULL");
    return;
  }
  // The view and the tips area are switched together. Rows, scroll position and any pending
  // request are left alone, so showList brings the same content back.
  if (m_pScrollView) m_pScrollView->setVisible(true);
  if (m_pWidgetLoadingTips) m_pWidgetLoadingTips->setVisible(true);
}

void LMScrollViewController::hideList() {
  if (!m_pWidgetContainer) {
    LM_LOG(NOVA::LOG_ERROR, kListTag, "m_pWidgetContainer == NULL");
    return;
  }
  if (m_pScrollView) m_pScrollView->setVisible(false);
  if (m_pWidgetLoadingTips) m_pWidgetLoadingTips->setVisible(false);
}

bool LMScrollViewController::isEmpty() const {
  // Loading rows count as children, so a list that shows nothing but a loading row is not empty.
  // This test chooses between the first fill and an update, and decides whether a failure is worth
  // showing.
  return !m_pScrollView || m_pScrollView->getInnerContainer()->getChildrenCount() == 0;
}

void LMScrollViewController::initDatas() {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "initDatas");
  showLoadingTips();
  hideLoadFailTips();
  // The request comes last so that an answer handled during the call finds the loading views
  // already up and can take them down.
  requestDatas();
}

void LMScrollViewController::requestDatas() {
  if (!m_pAdapter) return;
  // getDatas also returns false when held records are shown again, so a refusal counts as a
  // failure only while no rows exist. The order matters: isEmpty is asked after getDatas has had
  // the chance to bring rows in.
  if (!m_pAdapter->getDatas() && isEmpty()) {
    LM_LOG(NOVA::LOG_DEBUG, kListTag, "requestDatas nothing sent");
    scheduleLoadFailTips();
  }
}

void LMScrollViewController::scheduleLoadFailTips() {
  // Removing a running timer first restarts the full delay on each failure. The timer then fires
  // once, after kLoadFailDelay, with no repeats.
  listScheduler()->unscheduleSelector(schedule_selector(LMScrollViewController::timeToShowLoadFailTips), this);
  listScheduler()->scheduleSelector(schedule_selector(LMScrollViewController::timeToShowLoadFailTips), this, 0, 0,
                                    kLoadFailDelay, false);
}

int LMScrollViewController::onDataRsp(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  auto* result = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!result) return 0;
  if (result->nResult == 0) {
    // The answer may come after a failure was noted but before its timer fired; without this the
    // failure panel would cover a filled list.
    listScheduler()->unscheduleSelector(schedule_selector(LMScrollViewController::timeToShowLoadFailTips), this);
    hideLoadingTips();
    hideLoadFailTips();
    if (!m_pAdapter) return 0;
    // This is the length of the whole list, not the number of records held, so zero means that the
    // list really has no rows.
    if (m_pAdapter->getItemTotalNum() == 0) {
      setNoItemTipsVisible(true);
      removeAllItems();
      return 0;
    }
    setNoItemTipsVisible(false);
    // Row positions are measured from the container's height, so it must have its new size before
    // a row is placed.
    initInnerContainer();
    // The first fill opens at the adapter's chosen start position, while later answers keep the
    // place the player has scrolled to.
    if (isEmpty())
      fillItemsFirstTime();
    else
      updateAllItem();
    return 0;
  }
  // A failed page while rows are shown changes nothing.
  if (isEmpty()) {
    // The animation keeps running until the timer swaps it for the failure panel, so a good answer
    // within the delay hides the failure.
    showLoadingTips();
    hideLoadFailTips();
    scheduleLoadFailTips();
  }
  return 0;
}

int LMScrollViewController::rspDataFailHandle(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "rspDataFailHandle");
  // With rows on screen the failure is ignored, as in onDataRsp. The event's content is not looked
  // at.
  if (isEmpty()) scheduleLoadFailTips();
  return 0;
}

int LMScrollViewController::onViewChanged(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  if (m_pScrollView) m_pScrollView->setTranslucentBorderDirty(true);
  return 0;
}

void LMScrollViewController::refreshAllItems() {
  if (!m_pAdapter) return;
  // Unlike updateAllItem this gives up the scroll position and opens the list as if for the first
  // time. The removed rows land in the pool and are filled again with current data.
  removeAllItems();
  if (m_pAdapter->getItemTotalNum() == 0) {
    setNoItemTipsVisible(true);
    return;
  }
  setNoItemTipsVisible(false);
  initInnerContainer();
  fillItemsFirstTime();
}

// ---- geometry

float LMScrollViewController::innerY() const {
  // The container hangs by its lower edge: with a view of 500 and a container of 2000, -1500 shows
  // the start of the list and 0 shows its end. A growing value therefore means moving towards
  // later rows.
  return m_pScrollView ? m_pScrollView->getInnerContainer()->getPositionY() : 0.f;
}

void LMScrollViewController::setInnerY(float fY) {
  if (!m_pScrollView) return;
  cocos2d::ui::Layout* inner = m_pScrollView->getInnerContainer();
  inner->setPosition(CCPoint(inner->getPositionX(), fY));
  // The container was moved directly, so the scroll thumb has to be brought in line by hand.
  m_pScrollView->updateThumbPosition();
}

void LMScrollViewController::initInnerContainer() {
  if (!m_pAdapter || !m_pScrollView) return;
  const int n = m_pAdapter->getItemTotalNum();
  const float h = m_pAdapter->getItemSize().height;
  cocos2d::ui::Layout* inner = m_pScrollView->getInnerContainer();
  const float hv = m_pScrollView->getSize().height;
  const CCSize before = m_pScrollView->getInnerContainerSize();
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "nItemTotalNum:%d, innercontainer ori width:%f, height:%f", n, before.width,
         before.height);
  // The distance the content is scrolled from its top stays as it was.
  const float fromTop = inner->getPositionY() - (hv - before.height);
  CCSize size = m_viewSize;
  if (m_pScrollView->getDirection() == cocos2d::ui::SCROLLVIEW_DIR_VERTICAL) {
    // n rows have n - 1 gaps between them. A list shorter than the view still gets the view's
    // height, which leaves it no room to scroll.
    const float total = static_cast<float>(n) * h + static_cast<float>(n - 1) * m_fItemSpaceY;
    LM_LOG(NOVA::LOG_DEBUG, kListTag, "fTotalWidth:%f, fTotalHeight:%f", size.width, total);
    if (total > size.height) size.height = total;
  }
  m_pScrollView->setInnerContainerSize(size);
  const CCSize after = m_pScrollView->getInnerContainerSize();
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "innercontainer new width:%f, height:%f", after.width, after.height);
  const float lowest = std::min(0.f, hv - after.height);
  // Restores the distance from the top and clamps it to the scroll range. For 300 and a new height
  // of 3000 this gives 500 - 3000 + 300 = -2200; for a new height of 600 it gives 200, which is
  // cut to 0, the end of the list.
  setInnerY(std::max(lowest, std::min(0.f, hv - after.height + fromTop)));
  // Moving the container here is not a scroll by the player, so the reference for the direction
  // test moves with it.
  m_lastInnerContainerY = innerY();
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "init m_lastInnerContainerY:%f", m_lastInnerContainerY);
  // From here on scroll events reach this controller; the destructor has to detach it again.
  m_pScrollView->addEventListenerScrollView(this, scrollvieweventselector(LMScrollViewController::onScrollViewEvent));
}

void LMScrollViewController::fillItemsFirstTime() {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "fillItemsFirstTime");
  if (!m_pAdapter || !m_pScrollView) return;
  const int top = m_pAdapter->getFirstTimeShowTopItemViewPos();
  const float f = static_cast<float>(top) * (m_pAdapter->getItemSize().height + m_fItemSpaceY);
  const float hin = m_pScrollView->getInnerContainerSize().height;
  // Brings the top edge of the start row to the top of the view. For row 43 of 50 rows of 80 and a
  // view of 500, f is 3440, y is 500 - 4000 + 3440 = -60, and the row's top lies at 560 in the
  // container.
  setInnerY(m_pScrollView->getSize().height - hin + f);
  m_lastInnerContainerY = innerY();
  fillDown(top, hin - f);
}

void LMScrollViewController::updateAllItem() {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "updateAllItem");
  if (!m_pAdapter || !m_pScrollView) return;
  const float pitch = m_pAdapter->getItemSize().height + m_fItemSpaceY;
  if (pitch <= 0.f) return;
  const float hv = m_pScrollView->getSize().height;
  const float hin = m_pScrollView->getInnerContainerSize().height;
  // Scrolled distance divided by the row pitch, rounded down: 300 with a pitch of 80 gives 3.75,
  // so row 3 is the first one in view.
  int first = static_cast<int>((innerY() - (hv - hin)) / pitch);
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "nFirstViewIndex:%d, fFirstItemTopY:%f", first,
         hin - static_cast<float>(first) * pitch);
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "%s",
         m_pAdapter->getItemData(first) ? "pFirstItemData!=null" : "pFirstItemData=null");
  removeAllItems();
  // The window may have changed with the answer, so the first row is moved to where records are
  // held. The view then snaps to that row's top edge, which drops a partial scroll of less than
  // one row.
  first = m_pAdapter->getFirstShowItemViewPos(first);
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "real nFirstViewIndex:%d", first);
  const float f = static_cast<float>(first) * pitch;
  setInnerY(hv - hin + f);
  m_lastInnerContainerY = innerY();
  fillDown(first, hin - f);
}

void LMScrollViewController::removeAllItems() {
  if (!m_pScrollView) return;
  cocos2d::ui::Layout* inner = m_pScrollView->getInnerContainer();
  cocos2d::CCArray* children = inner->getChildren();
  if (!children) return;
  // Goes backwards because each removal shifts the children that follow it.
  for (int i = static_cast<int>(children->count()) - 1; i >= 0; --i) {
    auto* item = dynamic_cast<Widget*>(children->objectAtIndex(static_cast<unsigned int>(i)));
    if (!item) continue;
    // Must come before removeChild: the pool's reference keeps the row alive once the container
    // lets go.
    m_pItemPool->pushItem(item);
    inner->removeChild(item, true);
  }
}

Widget* LMScrollViewController::placeItem(int nPos) {
  Widget* reused = m_pItemPool->popItem(nPos);
  Widget* item = reused ? m_pAdapter->getItemView(nPos, reused) : m_pAdapter->createItemView(nPos);
  // Null, as for a position past the end, tells the fill loops to stop.
  if (!item) return nullptr;
  m_pScrollView->getInnerContainer()->addChild(item);
  // The pool's reference goes now that the container holds the row.
  if (reused) reused->release();
  return item;
}

Widget* LMScrollViewController::addItemDown(int nPos, float fTop) {
  Widget* item = placeItem(nPos);
  if (!item) return nullptr;
  const CCPoint anchor = item->getAnchorPoint();
  const CCSize size = item->getSize();
  // Hangs the row by its top edge: a top of 560, a height of 80 and an anchor of 0.5 give 520, so
  // the row covers 480 to 560.
  const float y = fTop - (1.f - anchor.y) * size.height;
  // Centres the row across the view: a row of 500 in a view of 600 starts at 50, whatever its
  // anchor.
  const float x = (m_viewSize.width - size.width) / 2.f + anchor.x * size.width;
  item->setPosition(CCPoint(x, y));
  item->setTag(nPos);
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "add item nPos:%d, fX:%f, fY:%f, visible:%d", nPos, x, y,
         item->isVisible() ? 1 : 0);
  return item;
}

Widget* LMScrollViewController::addItemUp(int nPos, float fBottom) {
  Widget* item = placeItem(nPos);
  if (!item) return nullptr;
  const CCPoint anchor = item->getAnchorPoint();
  const CCSize size = item->getSize();
  // Stands the row on its bottom edge: 560 with a height of 80 and an anchor of 0.5 gives 600. The
  // tag is not set here, so the adapter's bindItemData has to do it, or fillUpAgain would continue
  // from a wrong position.
  const float y = fBottom + anchor.y * size.height;
  const float x = (m_viewSize.width - size.width) / 2.f + anchor.x * size.width;
  item->setPosition(CCPoint(x, y));
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "add item nPos:%d, fX:%f, fY:%f, visible:%d", nPos, x, y,
         item->isVisible() ? 1 : 0);
  return item;
}

float LMScrollViewController::viewWorldBottom() const { return m_pScrollView->convertToWorldSpace(CCPoint(0, 0)).y; }

void LMScrollViewController::fillDown(int nPos, float fNextTop) {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "fillDown first nPos:%d, fNextTop:%f", nPos, fNextTop);
  if (!m_pScrollView || !m_pAdapter) return;
  cocos2d::ui::Layout* inner = m_pScrollView->getInnerContainer();
  const float endY = viewWorldBottom();
  // The row edge is in container coordinates and the view's edge is not, so both are compared in
  // world space. The loop ends once the next row would start below the view or the list is
  // finished.
  while (inner->convertToWorldSpace(CCPoint(0, fNextTop)).y >= endY && nPos < m_pAdapter->getItemTotalNum()) {
    LM_LOG(NOVA::LOG_DEBUG, kListTag, "fWorldNexTop:%f, fEndY:%f, nPos:%d",
           inner->convertToWorldSpace(CCPoint(0, fNextTop)).y, endY, nPos);
    Widget* item = addItemDown(nPos, fNextTop);
    if (!item) break;
    LM_LOG(NOVA::LOG_DEBUG, kListTag, "fillDown nPos:%d", nPos);
    // One loading row closes the list at this end. Further positions are not held either, and the
    // answer to the next request rebuilds the rows through updateAllItem.
    if (m_pAdapter->isLoadingItem(item)) {
      LM_LOG(NOVA::LOG_DEBUG, kListTag, "add bottom loadingTipsItem");
      break;
    }
    fNextTop -= item->getSize().height + m_fItemSpaceY;
    ++nPos;
  }
  m_pScrollView->setBounceEnabled(false);
}

void LMScrollViewController::fillUp(int nPos, float fPreviousBottom) {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "fillUp first nPos:%d, fPreviousBottom:%f", nPos, fPreviousBottom);
  if (!m_pScrollView || !m_pAdapter) return;
  cocos2d::ui::Layout* inner = m_pScrollView->getInnerContainer();
  const float topY = m_pScrollView->convertToWorldSpace(CCPoint(0, m_pScrollView->getSize().height)).y;
  // Mirrors fillDown towards the top. A start of -1, which follows from row 0 being the top row,
  // ends the loop at once.
  while (topY > inner->convertToWorldSpace(CCPoint(0, fPreviousBottom)).y && nPos >= 0 &&
         nPos < m_pAdapter->getItemTotalNum()) {
    LM_LOG(NOVA::LOG_DEBUG, kListTag, "fWorldPreviousBottom:%f, ptTop.y:%f, nPos:%d",
           inner->convertToWorldSpace(CCPoint(0, fPreviousBottom)).y, topY, nPos);
    Widget* item = addItemUp(nPos, fPreviousBottom);
    if (!item) break;
    LM_LOG(NOVA::LOG_DEBUG, kListTag, "fillUp nPos:%d", nPos);
    if (m_pAdapter->isLoadingItem(item)) {
      LM_LOG(NOVA::LOG_DEBUG, kListTag, "add top loadingTipsItem");
      break;
    }
    fPreviousBottom += item->getSize().height + m_fItemSpaceY;
    --nPos;
  }
}

float LMScrollViewController::itemWorldBottom(Widget* pItem) const {
  return pItem->convertToWorldSpace(CCPoint(0, 0)).y;
}

// The row's height in world units, so that the tests hold for a scaled list too.
namespace {
float ListItemWorldHeight(Widget* pItem) {
  return pItem->convertToWorldSpace(CCPoint(0, pItem->getSize().height)).y -
         pItem->convertToWorldSpace(CCPoint(0, 0)).y;
}
}  // namespace

bool LMScrollViewController::isItemAboveTop(Widget* pItem) const {
  const float top = m_pScrollView->convertToWorldSpace(CCPoint(0, m_pScrollView->getSize().height)).y;
  // With an anchor y of 0 this tests the row's bottom edge: a row from 510 to 590 has left a view
  // whose top is 500, one from 490 to 570 has not.
  return itemWorldBottom(pItem) + pItem->getAnchorPoint().y * ListItemWorldHeight(pItem) > top;
}

bool LMScrollViewController::isItemAboveBottom(Widget* pItem) const {
  // True when there is room below the row, so the next position has to be added.
  return itemWorldBottom(pItem) + pItem->getAnchorPoint().y * ListItemWorldHeight(pItem) > viewWorldBottom();
}

bool LMScrollViewController::isItemBelowBottom(Widget* pItem) const {
  // With an anchor y of 0 this tests the row's top edge, so the row counts as gone once it lies
  // wholly under the view.
  return itemWorldBottom(pItem) + (1.f - pItem->getAnchorPoint().y) * ListItemWorldHeight(pItem) < viewWorldBottom();
}

bool LMScrollViewController::isItemBelowTop(Widget* pItem) const {
  const float top = m_pScrollView->convertToWorldSpace(CCPoint(0, m_pScrollView->getSize().height)).y;
  return itemWorldBottom(pItem) + (1.f - pItem->getAnchorPoint().y) * ListItemWorldHeight(pItem) < top;
}

void LMScrollViewController::fillDownAgain(int& nTopIndex, int& nBottomIndex) {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "fillDownAgain");
  if (!m_pScrollView || !m_pAdapter) return;
  cocos2d::ui::Layout* inner = m_pScrollView->getInnerContainer();
  cocos2d::CCArray* children = inner->getChildren();
  Widget* bottom = nullptr;
  unsigned int i = 0;
  // The index stays put after a removal, since the next child has moved into the freed place.
  while (children && i < children->count()) {
    auto* item = dynamic_cast<Widget*>(children->objectAtIndex(i));
    if (!item) {
      ++i;
      continue;
    }
    if (isItemAboveTop(item)) {
      m_pItemPool->pushItem(item);
      inner->removeChild(item, true);
      continue;
    }
    // Only rows that stay are counted, and rows added by fillDown below are not. The range handed
    // back is therefore the one from before the fill, and it is what the data request uses.
    nTopIndex = std::min(nTopIndex, item->getTag());
    if (item->getTag() > nBottomIndex) {
      nBottomIndex = item->getTag();
      bottom = item;
    }
    ++i;
  }
  if (!bottom || !isItemAboveBottom(bottom)) return;
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "pBottomItem isItemAboveBottom");
  // The end is already marked by a loading row; filling past it would add rows whose records are
  // still to come.
  if (m_pAdapter->isLoadingItem(bottom)) return;
  // The next top is the bottom edge of the last row less the spacing: y 520, an anchor of 0.5 and
  // a height of 80 give 480.
  fillDown(bottom->getTag() + 1,
           bottom->getPositionY() - bottom->getAnchorPoint().y * bottom->getSize().height - m_fItemSpaceY);
}

void LMScrollViewController::fillUpAgain(int& nTopIndex, int& nBottomIndex) {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "fillUpAgain");
  if (!m_pScrollView || !m_pAdapter) return;
  cocos2d::ui::Layout* inner = m_pScrollView->getInnerContainer();
  cocos2d::CCArray* children = inner->getChildren();
  Widget* top = nullptr;
  // Walks backwards, so removing a row does not disturb the ones still to be visited.
  for (int i = children ? static_cast<int>(children->count()) - 1 : -1; i >= 0; --i) {
    auto* item = dynamic_cast<Widget*>(children->objectAtIndex(static_cast<unsigned int>(i)));
    if (!item) continue;
    if (isItemBelowBottom(item)) {
      m_pItemPool->pushItem(item);
      inner->removeChild(item, true);
      continue;
    }
    if (item->getTag() < nTopIndex) {
      nTopIndex = item->getTag();
      top = item;
    }
    nBottomIndex = std::max(nBottomIndex, item->getTag());
  }
  if (!top || !isItemBelowTop(top)) return;
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "pTopItem isItemBelowTop");
  if (m_pAdapter->isLoadingItem(top)) return;
  // The new row stands on the top edge of the current top row plus the spacing: y 520, an anchor
  // of 0.5 and a height of 80 give 560.
  fillUp(top->getTag() - 1,
         top->getPositionY() + (1.f - top->getAnchorPoint().y) * top->getSize().height + m_fItemSpaceY);
}

void LMScrollViewController::onScrollViewEvent(cocos2d::CCObject* pSender, cocos2d::ui::ScrollviewEventType type) {
  (void)pSender;
  // Start values that any row's tag replaces; they stay as they are when no row is visited.
  int top = INT_MAX;
  int bottom = INT_MIN;
  switch (type) {
    case cocos2d::ui::SCROLLVIEW_EVENT_SCROLL_TO_TOP:
      LM_LOG(NOVA::LOG_DEBUG, kListTag, "SCROLLVIEW_EVENT_SCROLL_TO_TOP");
      return;
    case cocos2d::ui::SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM:
      LM_LOG(NOVA::LOG_DEBUG, kListTag, "SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM");
      return;
    // A bounce refills rows at the edge but returns before any data is requested.
    case cocos2d::ui::SCROLLVIEW_EVENT_BOUNCE_TOP: fillDownAgain(top, bottom); return;
    case cocos2d::ui::SCROLLVIEW_EVENT_BOUNCE_BOTTOM: fillUpAgain(top, bottom); return;
    case cocos2d::ui::SCROLLVIEW_EVENT_SCROLLING: break;
    default: return;
  }
  if (!m_pScrollView || !m_pAdapter) return;
  int direction = -1;
  const float hv = m_pScrollView->getSize().height;
  const float hin = std::trunc(m_pScrollView->getInnerContainerSize().height);
  if (NLogic::ListViewDataManagerBase* data = m_pAdapter->getDataMgr()) {
    const int nMin = data->getMinViewIndex();
    const int nMax = data->getMaxViewIndex();
    const int total = data->getDataTotalNum();
    if (nMin >= 0 && nMax >= 0 && total > 0) {
      const float h = m_pAdapter->getItemSize().height;
      const float s = m_fItemSpaceY;
      // The limits let the view travel over held rows only. With 0 to 19 of 50 rows of 80 held and
      // a view of 500, maxY is 1600 - 4000 = -2400, where row 19 sits on the view's bottom edge,
      // and minY is -3500, where row 0 touches its top.
      const float maxY = static_cast<float>(nMax + 1) * h + static_cast<float>(nMax) * s - hin;
      const float minY = static_cast<float>(nMin) * h + static_cast<float>(nMin) * s - hin + hv;
      if (maxY > minY) {
        if (innerY() > maxY) {
          setInnerY(maxY);
          // Set explicitly because the clamped position can equal the last one. The comparison
          // below would then see no movement, and the next segment would never be asked for while
          // the player pulls at the limit.
          direction = LMScrollViewAdapterBase::kScrollDown;
        } else if (innerY() < minY) {
          setInnerY(minY);
          direction = LMScrollViewAdapterBase::kScrollUp;
        }
      } else {
        // The held rows do not fill the view: 5 rows of 80 in a view of 500 give a maxY of -100
        // and a minY of 0, so there is nothing to scroll.
        setInnerY(0.f);
      }
    }
  }
  if (m_pScrollView->getDirection() == cocos2d::ui::SCROLLVIEW_DIR_VERTICAL) {
    const float y = innerY();
    LM_LOG(NOVA::LOG_DEBUG, kListTag, "fInnerY:%f", y);
    // Equal positions keep the direction chosen by the clamp above, or -1 if there was none.
    if (y > m_lastInnerContainerY)
      direction = LMScrollViewAdapterBase::kScrollDown;
    else if (y < m_lastInnerContainerY)
      direction = LMScrollViewAdapterBase::kScrollUp;
    m_lastInnerContainerY = y;
    if (direction == LMScrollViewAdapterBase::kScrollDown)
      fillDownAgain(top, bottom);
    else if (direction == LMScrollViewAdapterBase::kScrollUp)
      fillUpAgain(top, bottom);
  }
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "scrolling nTopIndex:%d, nBottomIndex:%d", top, bottom);
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "%s",
         direction == LMScrollViewAdapterBase::kScrollDown ? "scrolling down"
         : direction == LMScrollViewAdapterBase::kScrollUp ? "scrolling up"
                                                           : "scrolling not up or down");
  // Comes after the refill, which is what sets both indices.
  m_pAdapter->reqDataByScroll(direction, top, bottom);
}

// ---- loading, failure and empty views

void LMScrollViewController::showLoadingTips() {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "showLoadingTips");
  // An animation that is already there is reused, so repeated calls do not pile up sprites.
  if (!m_pLoadingSprite) m_pLoadingSprite = RegionLoadingSprite::create();
  if (m_pLoadingSprite) m_pLoadingSprite->startOnWidget(m_pWidgetLoadingTips, false, 1.0f);
}

void LMScrollViewController::hideLoadingTips() {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "hideLoadingTips");
  if (!m_pLoadingSprite) return;
  m_pLoadingSprite->stopOnWidget();
  m_pLoadingSprite->release();
  // Clearing the pointer makes a second call harmless and lets the next showLoadingTips create a
  // new sprite.
  m_pLoadingSprite = nullptr;
}

void LMScrollViewController::timeToShowLoadFailTips(float dt) {
  (void)dt;
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "timeToShowLoadFailTips");
  listScheduler()->unscheduleSelector(schedule_selector(LMScrollViewController::timeToShowLoadFailTips), this);
  hideLoadingTips();
  showLoadFailTips();
}

void LMScrollViewController::showLoadFailTips() {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "showLoadFailTips");
  // The panel is built on the first failure and then only shown and hidden. If it could not be
  // created the pointer stays null, and the next failure tries again.
  if (!m_pLoadFailTips && m_pWidgetLoadingTips) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    Widget* panel = cache ? cache->createWidgetFromJsonFile(kLoadFailLayout) : nullptr;
    if (panel) {
      panel->setAnchorPoint(CCPoint(0.5f, 0.5f));
      // Centred over the area.
      const CCSize area = m_pWidgetLoadingTips->getSize();
      panel->setPosition(CCPoint(area.width / 2.f, area.height / 2.f));
      m_pWidgetLoadingTips->addChild(panel);
      // The controller keeps its own reference beside the one held by the parent; the destructor
      // releases it.
      panel->retain();
      m_pLoadFailTips = panel;
    }
    NDisplay::BindChild(this, panel, kReloadButton, toucheventselector(LMScrollViewController::onTouchReload));
  }
  if (m_pLoadFailTips) {
    m_pLoadFailTips->setVisible(true);
    m_pLoadFailTips->setEnabled(true);
  }
}

void LMScrollViewController::hideLoadFailTips() {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "hideLoadFailTips");
  if (!m_pLoadFailTips) return;
  m_pLoadFailTips->setVisible(false);
  m_pLoadFailTips->setEnabled(false);
}

void LMScrollViewController::onTouchReload(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  (void)pSender;
  // Reacts to the lifted finger only, so one tap sends one request.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pAdapter) return;
  showLoadingTips();
  hideLoadFailTips();
  // If nothing is sent and the list is still empty, this starts the failure timer again, and the
  // panel returns after the delay.
  requestDatas();
}

void LMScrollViewController::setNoItemTipsVisible(bool bVisible) {
  LM_LOG(NOVA::LOG_DEBUG, kListTag, "m_pWidgetNoItemTips bVisible=%d", bVisible ? 1 : 0);
  // The widget is optional; a list without one simply stays blank when it has no rows.
  if (m_pWidgetNoItemTips) m_pWidgetNoItemTips->setVisible(bVisible);
}
