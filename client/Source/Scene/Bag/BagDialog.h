// The bag window: a list of tabs (one per configured bag column), a grid of item cells, the
// player's beans and diamonds, close and shop buttons. Selecting a tab asks the item service for
// the player's items under a loading animation; the answer fills the grid with one cell
// controller per item. Without an answer the request is repeated once after 5 seconds and after
// 5 more a time-out panel with a retry button shows; an empty column shows its configured panel.
#pragma once

#include <vector>

#include "Source/GUI/UIController.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

class ItemInfo;
class LMBagCell;
class LMBagController;
class RegionLoadingSprite;

namespace cocos2d {
namespace ui {
class CustomGridView;
class ImageView;
class Label;
class Layout;
class ListView;
class ScrollView;
}  // namespace ui
}  // namespace cocos2d

class LMBagDialog : public LMUIController {
public:
  static constexpr float kWaitSeconds = 5.0f;
  static constexpr int kItemsPerRow = 4;
  static constexpr int kScenesPerRow = 3;
  static constexpr float kLoadingScale = 0.6f;
  // Bag kinds with cells of their own.
  static constexpr int kSceneBag = 4;
  static constexpr int kExpItemBag = 5;
  static constexpr int kHeadFrameBag = 6;
  static constexpr int kExpCardBag = 7;
  // The offline match ticket shown in its configured column, by whether it is registered.
  static constexpr uint32_t kOfflineTicketItem = 30030003;
  static constexpr uint32_t kOfflineTicketItemRegistered = 30030004;
  // Client statistics of the opened columns.
  static constexpr int kWrenOpenSpecialDialog = 25000;
  static constexpr int kWrenOpenBagDialog = 25002;

  LMBagDialog(cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pParent, int nValue, LMBagController* pController);
  ~LMBagDialog() override;

  bool isValid() override { return m_pBagWidget != nullptr; }
  bool stopAllSchedules() override;

  // Rebuilds the tabs and picks the configured default column; true.
  virtual bool show();
  // Clears the grid and stops the wait timer; true.
  virtual bool hide();

  // Binds the layout when the root is new or bForce is set.
  void bindWidget(bool bForce, cocos2d::ui::Widget* pRoot);
  void refreshTabs();
  // The first column of that bag kind; none: logged, and the current column is fetched again.
  void showTab(int nBagType);
  void selectTab(int nIndex);
  void refreshCurrentColumn();
  void onItemsArrived();
  void onItemsTimeout();
  // Root hidden and disabled.
  void hideDialog();
  void updateBeans();
  void updateDiamonds();
  void clearItems();

  void showLoadingPanel();
  void showGoodsPanel();
  void showEmptyPanel();
  void showTimeoutPanel();
  void stopLoading();
  void updateEmptyTips();

  bool hasTabList() const { return m_pTabListView != nullptr; }
  int getCurColumn() const { return m_nCurColumn; }
  int getColumnCount() const { return m_nColumnCount; }
  bool isLoading() const { return m_bLoading; }
  bool isWaitingItems() const { return m_bWaitingItems; }
  cocos2d::ui::CustomGridView* getGridView() const { return m_pGridView; }
  const std::vector<LMBagCell*>& getItemControllers() const { return m_vecItemControllers; }

private:
  void rebuildTabList();
  void startLoading();
  void showItems(int nColumn);
  void addOfflineTicketItem(std::vector<ItemInfo>& items);
  void addCell(cocos2d::ui::Widget* pClone, LMBagCell* pCell, int& nCount);
  void onWaitTimer(float dt);
  void scheduleWaitTimer();
  void unscheduleWaitTimer();
  void setTabHover(int nIndex);

  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchShop(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchRetry(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchEmptyButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTabTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTabListEvent(cocos2d::CCObject* pSender, cocos2d::ui::ListViewEventType type);
  void onGridEvent(cocos2d::CCObject* pSender, int type);

  cocos2d::ui::Widget* m_pBagWidget = nullptr;
  cocos2d::ui::Layout* m_pTabTemplate = nullptr;
  cocos2d::ui::ListView* m_pTabListView = nullptr;
  cocos2d::ui::Widget* m_pGoodsPanel = nullptr;
  cocos2d::ui::Layout* m_pItemTemplate = nullptr;
  cocos2d::ui::ScrollView* m_pGoodsScrollView = nullptr;
  cocos2d::ui::CustomGridView* m_pGridView = nullptr;
  cocos2d::ui::Layout* m_pEmptyPanel = nullptr;
  cocos2d::ui::Layout* m_pTimeoutPanel = nullptr;
  cocos2d::ui::Label* m_pTimeoutButtonLabel = nullptr;
  cocos2d::ui::Label* m_pEmptyButtonLabel = nullptr;
  cocos2d::ui::Label* m_pEmptyLabel = nullptr;
  cocos2d::ui::ImageView* m_pEmptyButtonLine = nullptr;
  cocos2d::ui::ImageView* m_pEmptyIcon = nullptr;
  cocos2d::ui::Label* m_pBeansLabel = nullptr;
  cocos2d::ui::Label* m_pDiamondsLabel = nullptr;
  int m_nColumnCount = 0;
  int m_nCurColumn = -1;
  LMBagController* m_pController = nullptr;
  std::vector<LMBagCell*> m_vecItemControllers;  // one reference each
  bool m_bLoading = false;
  cocos2d::ui::Widget* m_pLoadingPanel = nullptr;
  RegionLoadingSprite* m_pLoadingSprite = nullptr;  // one reference
  bool m_bWaitingItems = false;
};
