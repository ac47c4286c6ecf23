// The goods tabs of the shop (beans and props): a scrolling grid of four cells a row, one cell
// per goods record of the tab's shop type in the shop data's order, each cell driven by a
// goods-cell controller (prices, counter, buy buttons are the cell's). The tab builds its layout
// inside the shop frame's container when the frame shows its tab, refills when the goods change
// while it is shown, and throws the layout away when the frame hides the tab.
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

class LMShopItem;

namespace cocos2d {
namespace ui {
class CustomGridView;
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

// What tells the two tabs apart.
struct ShopGoodsTabKind {
  int nTab;
  int nShopType;
  const char* szContainer;
  const char* szPanel;
  const char* szLayout;
  const char* szClassName;   // "class CRecipientShopBean"
  const char* szLogTag;      // "[CRecipientShopBean]: "
  const char* szLogPrefix;   // "CRecipientShopBean::"
  const char* szRootMember;  // "m_pPanelBeanRoot"
};

class CShopGoodsTab : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kScrollView = "ScrollView_shangpin_shop";
  static constexpr const char* kGrid = "GridView_shangpin_shop";
  static constexpr const char* kTemplate = "Panel_dangeshangpin_shop";
  static constexpr const char* kListBackground = "Panel_GridViewBG_shop";
  static constexpr const char* kCountField = "TextField_jishuqi_shop";
  static constexpr const char* kSelection = "Img_xuanzhong_shop";
  static constexpr const char* kScrollTrack = "image/Icon/Utility/dialog_scrollbar_1.png";
  static constexpr const char* kScrollThumb = "image/Icon/Utility/dialog_scrollbar_2.png";
  static constexpr int kItemsInARow = 4;
  static constexpr float kItemsMarginX = 25.f;
  static constexpr float kItemsMarginY = 0.f;
  static constexpr float kFirstItemX = 33.f;
  static constexpr float kFirstItemY = 0.f;
  static constexpr int kCopyFlags = 15;  // position, anchor, size and z-order
  static constexpr int kGridZOrder = 1;
  static constexpr int kDelayPanelZOrder = 100;
  static constexpr int kGridHoverEvent = 4;

  explicit CShopGoodsTab(const ShopGoodsTabKind& kind) : m_kind(kind) {}
  ~CShopGoodsTab() override;

  const char* getName() const override { return m_kind.szClassName; }
  // Keeps the provider and asks to hear when the tab's layout is ready.
  void init(NDisplay::IProvider* pProvider) override;
  void onEnter() override;
  void onResourceReady(std::string name) override;
  void registerEvents() override;

  const ShopGoodsTabKind& kind() const { return m_kind; }
  cocos2d::ui::Widget* getRoot() const { return m_pRoot; }
  cocos2d::ui::CustomGridView* getGrid() const { return m_pGrid; }
  const std::vector<LMShopItem*>& getItems() const { return m_vecItems; }
  bool isDirty() const { return m_bDirty; }

private:
  int onShowTab(int nEventID, LMFramework::LMEventParam* pParam);
  int onGoodsChanged(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideTab(int nEventID, LMFramework::LMEventParam* pParam);
  bool shownOnOwnTab() const;
  void load();
  void buildGrid();
  void fillItemGridView();
  void releaseItems();
  void releaseTab();
  void onGridEvent(cocos2d::CCObject* pSender, int nType);

  const ShopGoodsTabKind m_kind;
  cocos2d::ui::Widget* m_pRoot = nullptr;  // in the frame's container
  cocos2d::ui::Widget* m_pPanelItemTemplate = nullptr;
  cocos2d::ui::Widget* m_pPanelListBG = nullptr;
  cocos2d::ui::ScrollView* m_pItemScrollview = nullptr;
  cocos2d::ui::CustomGridView* m_pGrid = nullptr;
  std::vector<LMShopItem*> m_vecItems;  // one reference each
  bool m_bDirty = false;
};

// Tab 1: the bean goods.
class CRecipientShopBean : public CShopGoodsTab {
public:
  static const ShopGoodsTabKind kKind;
  CRecipientShopBean() : CShopGoodsTab(kKind) {}
};

// Tab 2: the prop goods.
class CRecipientShopProp : public CShopGoodsTab {
public:
  static const ShopGoodsTabKind kKind;
  CRecipientShopProp() : CShopGoodsTab(kKind) {}
};
