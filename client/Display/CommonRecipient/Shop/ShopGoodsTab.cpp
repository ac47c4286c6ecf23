// The goods tabs: their layout in the frame's container, the grid made in place of the layout's
// scroll view, the cells rebuilt from the shop data, the hover mark and the release.
#include "Display/CommonRecipient/Shop/ShopGoodsTab.h"

#include "Data/Sub/ShopData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/DelayVisitPanel.h"
#include "Source/Scene/ShopItem.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

using cocos2d::ui::Widget;
using NDisplay::FindNamedWidget;

// A null or foreign parameter gives -1, which equals neither tab number (1 or 2), so both tabs
// ignore such an event.
int GoodsTabOf(LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  return param ? param->nParam1 : -1;
}

// Parents before children, each widget the next number; a widget with a child that is not a
// widget takes one number for its whole subtree.
void GoodsNumberDrawingOrder(Widget* pWidget, float& fNext) {
  // The recursive call gives the whole subtree this number first, and the children then overwrite
  // theirs with higher ones. With fNext at 0, the root gets 1, its first child 2, that child's own
  // child 3 and the root's second child 4.
  pWidget->setGlobalZOrderRecursively(++fNext);
  cocos2d::CCArray* children = pWidget->getChildren();
  if (!children) return;
  // All children are checked before any is numbered, so a mixed subtree keeps the single number
  // set above instead of ending up half renumbered. The check also makes the static_cast below
  // valid.
  for (cocos2d::CCObject* child : children->data())
    if (!dynamic_cast<Widget*>(child)) return;
  for (cocos2d::CCObject* child : children->data()) GoodsNumberDrawingOrder(static_cast<Widget*>(child), fNext);
}

// The timers are stopped before the reference is given up, so that no scheduled callback reaches a
// cell controller the tab has already let go.
void GoodsStopAndRelease(LMShopItem* pItem) {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(pItem);
  pItem->release();
}

}  // namespace

// The values are positional and must follow the field order of ShopGoodsTabKind. The first is
// compared with the events' tab number and the shop state, the second selects the goods list.
const ShopGoodsTabKind CRecipientShopBean::kKind = {
    1,
    E_BEAN_SHOP,
    "Panel_Bean_Shop_Container",
    "Panel_Bean_Shop",
    "image/UI/New_Shop_pc/Shop_Bean_pc.json",
    "class CRecipientShopBean",
    "[CRecipientShopBean]: ",
    "CRecipientShopBean::",
    "m_pPanelBeanRoot",
};

const ShopGoodsTabKind CRecipientShopProp::kKind = {
    2,
    E_PROPERTY_SHOP,
    "Panel_Prop_Shop_Container",
    "Panel_Prop_Shop",
    "image/UI/New_Shop_pc/Shop_Prop_pc.json",
    "class CRecipientShopProp",
    "[CRecipientShopProp]: ",
    "CRecipientShopProp::",
    "m_pPanelPropRoot",
};

CShopGoodsTab::~CShopGoodsTab() { releaseItems(); }

void CShopGoodsTab::init(NDisplay::IProvider* pProvider) {
  NDisplay::CRecipient::init(pProvider);
  if (pProvider) pProvider->registerUpdate(m_kind.szLayout, this);
}

void CShopGoodsTab::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOP_SHOW_TAB, this, &CShopGoodsTab::onShowTab);
  subscribeEvent(LM_EV_NTE_HALL_QUERY_LIMITE_RSP, this, &CShopGoodsTab::onGoodsChanged);
  subscribeEvent(LM_EV_UTE_UPDATE_SHOP, this, &CShopGoodsTab::onGoodsChanged);
  subscribeEvent(LM_EV_UTE_SHOP_HIDE_TAB, this, &CShopGoodsTab::onHideTab);
}

// The mark makes the next fill rebuild the cells even if the grid already holds some.
void CShopGoodsTab::onEnter() {
  NDisplay::CRecipient::onEnter();
  m_bDirty = true;
}

bool CShopGoodsTab::shownOnOwnTab() const {
  const ShopDataManager* shop = ShopDataManager::getInstancePtr();
  return shop->getShopSwitch() && shop->getShopState() == m_kind.nTab;
}

// The name is compared because only this tab's own layout matters here. If the tab is not showing,
// nothing is built now and onShowTab does it later.
void CShopGoodsTab::onResourceReady(std::string name) {
  if (!shownOnOwnTab() || name != m_kind.szLayout) return;
  load();
  fillItemGridView();
}

int CShopGoodsTab::onShowTab(int, LMFramework::LMEventParam* pParam) {
  if (GoodsTabOf(pParam) != m_kind.nTab) return 0;
  load();
  fillItemGridView();
  return 0;
}

int CShopGoodsTab::onGoodsChanged(int, LMFramework::LMEventParam*) {
  // The mark is set before the visibility check, so a change that arrives while the tab is hidden
  // is not lost: the next fill sees it.
  m_bDirty = true;
  if (!shownOnOwnTab()) return 0;
  load();
  fillItemGridView();
  return 0;
}

int CShopGoodsTab::onHideTab(int, LMFramework::LMEventParam* pParam) {
  if (GoodsTabOf(pParam) == m_kind.nTab) releaseTab();
  return 0;
}

// ---------------------------------------------------------------- the layout and the grid

void CShopGoodsTab::load() {
  // A set m_pRoot means the layout is built, and it stays so until releaseTab clears it. The
  // failure exits below leave it null, so the next event tries again.
  if (m_pRoot) return;
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  Widget* container = FindNamedWidget(root, m_kind.szContainer);
  if (!container) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%spContainer null!", m_kind.szLogTag);
    return;
  }
  // A panel already in the container is reused, which avoids a second copy under the same name.
  Widget* panel = container->getChildByName(m_kind.szPanel);
  if (!panel) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s%s LOAD!", m_kind.szLogTag, m_kind.szRootMember);
    CWidgetCache* cache = CWidgetCache::getInstance();
    panel = cache ? cache->createWidgetFromJsonFile(m_kind.szLayout) : nullptr;
    if (!panel) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "%sjson null!", m_kind.szLogTag);
      return;
    }
    container->addChild(panel);
  }
  m_pRoot = panel;
  m_pItemScrollview = dynamic_cast<cocos2d::ui::ScrollView*>(FindNamedWidget(m_pRoot, kScrollView));
  // The grid takes its geometry and parent from the scroll view, so this must follow the lookup
  // above. It must also precede setBackgroundItem at the end, which needs the grid.
  buildGrid();
  m_pPanelItemTemplate = FindNamedWidget(m_pRoot, kTemplate);
  if (m_pPanelItemTemplate)
    m_pPanelItemTemplate->setVisible(false);
  else
    NDisplay::LogNullMember("m_pPanelItemTemplate");
  m_pPanelListBG = FindNamedWidget(m_pRoot, kListBackground);
  if (m_pPanelListBG)
    m_pPanelListBG->setVisible(false);
  else
    NDisplay::LogNullMember("m_pPanelListBG");
  if (m_pGrid && m_pPanelListBG) m_pGrid->setBackgroundItem(m_pPanelListBG);
}

void CShopGoodsTab::buildGrid() {
  if (!m_pItemScrollview) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%sm_pItemScrollview == NULL", m_kind.szLogPrefix);
    return;
  }
  // A reused panel may still carry a grid from an earlier build. It is removed so that only the
  // new one answers to this name.
  if (Widget* earlier = FindNamedWidget(m_pRoot, kGrid)) earlier->removeFromParent();
  cocos2d::ui::CustomGridView* grid = cocos2d::ui::CustomGridView::create();
  if (!grid) return;
  grid->copySpecialPropertiesFromScrollView(m_pItemScrollview);
  grid->copyPropertiesFrom(m_pItemScrollview, kCopyFlags);
  grid->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  grid->setNumOfItemsInARow(kItemsInARow);
  grid->setLayoutType(cocos2d::ui::LAYOUT_RELATIVE);
  if (cocos2d::CCNode* parent = m_pItemScrollview->getParent()) parent->addChild(grid, kGridZOrder);
  // The scroll view is only hidden, not removed, because its position is still read on the next
  // line.
  m_pItemScrollview->setVisible(false);
  grid->setPosition(m_pItemScrollview->getPosition());
  grid->setName(kGrid);
  grid->setItemsMargin(kItemsMarginX, kItemsMarginY);
  grid->setFirstItemPosition(kFirstItemX, kFirstItemY);
  grid->setSize(grid->getSize());
  grid->setThumbAndChannelSprite(cocos2d::CCScale9Sprite::create(kScrollThumb),
                                 cocos2d::CCScale9Sprite::create(kScrollTrack), 0, 0, 1.f);
  m_pGrid = grid;
}

void CShopGoodsTab::fillItemGridView() {
  if (!m_pGrid || !m_pPanelItemTemplate) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%sfillItemGridView: NULL", m_kind.szLogPrefix);
    return;
  }
  // A clean grid with cells is kept as it is. An empty one is filled again on each call, even when
  // nothing was marked as changed.
  if (!m_bDirty && !m_vecItems.empty()) return;
  m_bDirty = false;
  LMDelayVisitPanel* delay = LMDelayVisitPanel::create();
  m_pGrid->removeAllItems();
  if (delay) m_pGrid->addChild(delay, kDelayPanelZOrder);
  releaseItems();
  // A copy: a cell's controller may reach the store while the list is walked.
  const std::vector<GoodData> goods = ShopDataManager::getInstancePtr()->getGoodDataByType(m_kind.nShopType);
  for (size_t i = 0; i < goods.size(); ++i) {
    Widget* cell = m_pPanelItemTemplate->clone();
    if (!cell) continue;
    cell->setVisible(true);
    // The cell carries the index of its goods record, the same number its controller gets below.
    // If the clone for record 2 failed, the next cell would sit at grid position 2 but still carry
    // 3.
    cell->setUserDataInt(static_cast<unsigned int>(i));
    m_pGrid->pushBackCustomItem(cell);
    // The reference from new belongs to m_vecItems, and releaseItems gives it back.
    m_vecItems.push_back(new LMShopItem(cell, m_kind.nShopType, static_cast<int>(i), 0));
    // Counting restarts for each cell, so every cell root gets 1. It runs after the controller is
    // constructed, so widgets added to the cell by then are numbered too.
    float next = 0.f;
    GoodsNumberDrawingOrder(cell, next);
    if (delay) delay->addDelayVisitWidgetByName(cell, kCountField);
  }
  if (!goods.empty()) m_pGrid->addEventListenerGridView(this, gridvieweventselector(CShopGoodsTab::onGridEvent));
}

// Shows the selection mark on the cell at the grid's current index and hides it on the others. An
// index outside the list, such as -1, hides them all.
void CShopGoodsTab::onGridEvent(cocos2d::CCObject*, int nType) {
  if (nType != kGridHoverEvent || !m_pGrid) return;
  const int selected = m_pGrid->getCurSelectedIndex();
  cocos2d::CCArray* items = m_pGrid->getItems();
  if (!items) return;
  int index = 0;
  for (cocos2d::CCObject* object : items->data()) {
    if (Widget* mark = FindNamedWidget(static_cast<Widget*>(object), kSelection)) mark->setVisible(index == selected);
    ++index;
  }
}

// ---------------------------------------------------------------- release

void CShopGoodsTab::releaseItems() {
  // The member is emptied before the first release, so a call that comes back here during a
  // release finds no items and cannot release one twice.
  std::vector<LMShopItem*> items;
  items.swap(m_vecItems);
  for (LMShopItem* item : items) GoodsStopAndRelease(item);
}

// Takes the tab back to its unbuilt state. The controllers go before the widgets they drive, and
// the member pointers are cleared because they point into the panel being removed. With m_pRoot
// null and the dirty mark set, the next show builds and fills everything again.
void CShopGoodsTab::releaseTab() {
  releaseItems();
  m_pPanelItemTemplate = nullptr;
  m_pPanelListBG = nullptr;
  m_pItemScrollview = nullptr;
  m_pGrid = nullptr;
  m_bDirty = true;
  if (m_pRoot) {
    m_pRoot->removeFromParent();
    m_pRoot = nullptr;
  }
  // This runs after the panel is detached, since its widgets hold on to their pictures until then.
  // Frames go before textures because a cached frame keeps a reference to its texture, which would
  // otherwise still count as used.
  cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
  cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}
