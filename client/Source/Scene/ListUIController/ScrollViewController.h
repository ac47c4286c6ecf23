// The recycling list: a vertical scroll view that shows a long, server-held, paged list while
// keeping widgets only for the rows in or across the view. The controller places the rows,
// moves rows that scroll out into a pool kept by view type and reuses them for rows that scroll
// in, holds the scroll position inside the loaded range, hands the scroll direction to the
// adapter (which asks the data manager for the next or previous page) and shows the loading
// animation, the empty-list tip and the load-failure panel with its retry button. An adapter
// maps a row position to the data manager's record and makes, fills and binds the row widgets.
//
// Rows hold positions, never records: a row's tag is its position and its user integer its view
// type; the record is looked up in the data manager when it is needed, since the manager frees
// the entries that leave its window.
#pragma once

#include <map>

#include "engine/core/base/CCObject.h"
#include "engine/core/base/CCGeometry.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventHandler.h"

class ListViewDataBase;
class RegionLoadingSprite;

namespace NLogic {
class ListViewDataManagerBase;
}  // namespace NLogic

namespace cocos2d {
class CCArray;
namespace ui {
class CustomScrollView;
}  // namespace ui
}  // namespace cocos2d

// Row kinds: a data row, and the loading rows for a missing position inside, after and before
// the loaded range.
enum LMListViewType {
  kListViewTypeData = 0,
  kListViewTypeLoadingInside = -1,
  kListViewTypeLoadingAfter = -2,
  kListViewTypeLoadingBefore = -3,
};

// Maps row positions to the paged data and makes the row widgets. Owned by the item pool.
class LMScrollViewAdapterBase {
public:
  // Scroll directions handed to reqDataByScroll.
  static constexpr int kScrollDown = 0;
  static constexpr int kScrollUp = 1;

  // The models are retained; the data manager is not owned and may be null.
  LMScrollViewAdapterBase(cocos2d::ui::Widget* pItemModel, cocos2d::ui::Widget* pLoadingItemModel,
                          NLogic::ListViewDataManagerBase* pDataMgr);
  virtual ~LMScrollViewAdapterBase();
  LMScrollViewAdapterBase(const LMScrollViewAdapterBase&) = delete;
  LMScrollViewAdapterBase& operator=(const LMScrollViewAdapterBase&) = delete;

  // True when a request went out.
  virtual bool getDatas();
  virtual int getItemViewType(int nPos);
  virtual int getItemTotalNum();
  // Whether the row is one of the loading rows (view type -3 to -1).
  virtual bool isLoadingItem(cocos2d::ui::Widget* pItem);
  virtual int getFirstTimeShowTopItemViewPos();
  virtual ListViewDataBase* getItemData(int nPos);
  // The local event the data manager posts when a page request ends.
  virtual int getDataRspEventId();
  virtual cocos2d::ui::Widget* createItem(int nPos);
  virtual void fillItemView(cocos2d::ui::Widget* pItem, int nPos);
  virtual void bindItemData(cocos2d::ui::Widget* pItem, int nPos);
  virtual cocos2d::ui::Widget* getItemModel(int nPos);

  cocos2d::CCSize getItemSize() const;
  void setShowItemNum(int nNum) { m_nShowItemNum = nNum; }
  int getShowItemNum() const { return m_nShowItemNum; }
  // The row to show at the top when the list is rebuilt around pos, kept inside the held range.
  int getFirstShowItemViewPos(int nPos);
  cocos2d::ui::Widget* createItemView(int nPos);
  cocos2d::ui::Widget* getItemView(int nPos, cocos2d::ui::Widget* pReused);
  // Direction 0 asks for the page after the bottom row, 1 for the page before the top row.
  void reqDataByScroll(int nDirection, int nTopIndex, int nBottomIndex);

  NLogic::ListViewDataManagerBase* getDataMgr() const { return m_pDataMgr; }
  // A row's view type as bindItemData marked it.
  static int viewTypeOf(const cocos2d::ui::Widget* pItem);

protected:
  // The view type of a position by the held range: before it, after it, or a hole inside it.
  int loadingTypeOf(int nPos) const;

  cocos2d::ui::Widget* m_pItemModel;
  cocos2d::ui::Widget* m_pLoadingItemModel;
  NLogic::ListViewDataManagerBase* m_pDataMgr;
  int m_nShowItemNum = 0;
};

// Rows taken out of the view, kept by view type until they are reused. Owns the adapter.
class ScrollViewItemPool {
public:
  explicit ScrollViewItemPool(LMScrollViewAdapterBase* pAdapter) : m_pAdapter(pAdapter) {}
  ~ScrollViewItemPool();
  ScrollViewItemPool(const ScrollViewItemPool&) = delete;
  ScrollViewItemPool& operator=(const ScrollViewItemPool&) = delete;

  void pushItem(cocos2d::ui::Widget* pItem);
  // A kept row of the position's view type, still holding the pool's reference; null when none.
  cocos2d::ui::Widget* popItem(int nPos);
  // Rows kept for one view type, and in all.
  unsigned int countOf(int nViewType) const;
  unsigned int count() const;

private:
  LMScrollViewAdapterBase* m_pAdapter;
  std::map<int, cocos2d::CCArray*> m_mapItems;
};

class LMScrollViewController : public cocos2d::CCObject, public IEventHandler {
public:
  // Seconds a failed request keeps the loading animation before the failure panel shows.
  static constexpr float kLoadFailDelay = 2.0f;
  static constexpr const char* kLoadFailLayout = "image/UI/jiazaishibai/jiazaishibai.json";
  static constexpr const char* kReloadButton = "Btn_jiazaishibao";

  // Takes the adapter (through its pool); retains the widgets given. Reference counted: the
  // caller owns the one reference it starts with.
  LMScrollViewController(LMScrollViewAdapterBase* pAdapter, cocos2d::ui::Widget* pWidgetContainer,
                         cocos2d::ui::CustomScrollView* pScrollView, cocos2d::ui::Widget* pWidgetLoadingTips,
                         cocos2d::ui::Widget* pWidgetNoItemTips);
  ~LMScrollViewController() override;

  virtual void initDatas();
  virtual void fillItemsFirstTime();

  void registerEvents();
  bool isEventsRegistered() const { return m_bEventsRegistered; }
  void unregisterEvents();
  void showList();
  void hideList();
  bool isEmpty() const;
  // Rebuilds the rows from the data already held, from the adapter's opening row.
  void refreshAllItems();

  // Event and callback entries.
  int onDataRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int rspDataFailHandle(int nEventID, LMFramework::LMEventParam* pParam);
  int onViewChanged(int nEventID, LMFramework::LMEventParam* pParam);
  void onScrollViewEvent(cocos2d::CCObject* pSender, cocos2d::ui::ScrollviewEventType type);
  void timeToShowLoadFailTips(float dt);
  void onTouchReload(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  LMScrollViewAdapterBase* getAdapter() const { return m_pAdapter; }
  ScrollViewItemPool* getItemPool() const { return m_pItemPool; }
  cocos2d::ui::CustomScrollView* getScrollView() const { return m_pScrollView; }
  cocos2d::ui::Widget* getLoadFailTips() const { return m_pLoadFailTips; }
  bool isLoadingShown() const { return m_pLoadingSprite != nullptr; }
  float getLastInnerContainerY() const { return m_lastInnerContainerY; }

private:
  void initShowItemNum();
  void initInnerContainer();
  void updateAllItem();
  void removeAllItems();
  cocos2d::ui::Widget* addItemDown(int nPos, float fTop);
  cocos2d::ui::Widget* addItemUp(int nPos, float fBottom);
  cocos2d::ui::Widget* placeItem(int nPos);
  void fillDown(int nPos, float fNextTop);
  void fillUp(int nPos, float fPreviousBottom);
  void fillDownAgain(int& nTopIndex, int& nBottomIndex);
  void fillUpAgain(int& nTopIndex, int& nBottomIndex);
  // Visibility of a row against the view's edges, in world coordinates.
  bool isItemAboveTop(cocos2d::ui::Widget* pItem) const;
  bool isItemAboveBottom(cocos2d::ui::Widget* pItem) const;
  bool isItemBelowBottom(cocos2d::ui::Widget* pItem) const;
  bool isItemBelowTop(cocos2d::ui::Widget* pItem) const;
  float itemWorldBottom(cocos2d::ui::Widget* pItem) const;
  float viewWorldBottom() const;
  float innerY() const;
  void setInnerY(float fY);
  void showLoadingTips();
  void hideLoadingTips();
  void showLoadFailTips();
  void hideLoadFailTips();
  // The failure panel in 2 s, unless an answer comes first.
  void scheduleLoadFailTips();
  // Asks the adapter for the data; a request that could not go while the list is empty fails
  // as a failed answer does, so the retry shows instead of a loading animation that no answer
  // ends.
  void requestDatas();
  void setNoItemTipsVisible(bool bVisible);

  bool m_bEventsRegistered = false;
  cocos2d::ui::Widget* m_pWidgetContainer;
  cocos2d::ui::CustomScrollView* m_pScrollView;
  cocos2d::ui::Widget* m_pWidgetLoadingTips;
  cocos2d::ui::Widget* m_pWidgetNoItemTips;
  RegionLoadingSprite* m_pLoadingSprite = nullptr;
  cocos2d::ui::Widget* m_pLoadFailTips = nullptr;
  LMScrollViewAdapterBase* m_pAdapter;
  ScrollViewItemPool* m_pItemPool = nullptr;
  float m_fItemSpaceX = 0.f;
  float m_fItemSpaceY = 0.f;
  float m_lastInnerContainerY = 0.f;
  cocos2d::CCSize m_viewSize;
};
