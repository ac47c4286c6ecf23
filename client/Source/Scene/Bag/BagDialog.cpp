// The bag window: tabs, the item grid and the loading, goods, empty and time-out states.
#include "Source/Scene/Bag/BagDialog.h"

#include <algorithm>
#include <string>

#include "Data/Sub/BagUIDataManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/SceneUIData.h"
#include "Display/Controller/CursorController.h"
#include "Display/Controller/HoverCursor.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/UIUtils.h"
#include "Source/Scene/Bag/BagCell.h"
#include "Source/Scene/Bag/BagController.h"
#include "Source/Scene/Bag/BagItem.h"
#include "Source/Scene/Bag/ExpCardItemInBag.h"
#include "Source/Scene/Bag/ExpItemInBag.h"
#include "Source/Scene/Bag/HeadFrameItemInBag.h"
#include "Source/Scene/Bag/SceneItemInBag.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "sdk/Log/LMLog.h"

namespace {

using cocos2d::ui::Widget;

// Draws the bag window and steers it between loading, goods, empty and time-out panels. Binding
// finds the layout's widgets and puts a grid in place of the placeholder scroll view. Selecting a
// tab shows the window, requests the items and starts a wait timer; the controller then reports
// arrival or failure, and arrival fills the grid for m_nCurColumn. Cells are controllers paired
// with cloned template widgets, owned in m_vecItemControllers and dropped together with the grid's
// contents. Closing through the controller deletes the dialog itself, so that call has to come
// last in a touch handler.
constexpr const char* kThumbPicture = "image/Icon/Utility/dialog_scrollbar_1.png";
constexpr const char* kChannelPicture = "image/Icon/Utility/dialog_scrollbar_2.png";
// Grid properties taken from the placeholder scroll view: size, position, anchor and the rest.
constexpr int kCopyAllProperties = 15;

const cocos2d::ccColor3B kTabText = {155, 216, 255};
const cocos2d::ccColor4B kTabOutline = {56, 87, 158, 255};
const cocos2d::ccColor3B kTabSelectedText = {245, 253, 255};
const cocos2d::ccColor4B kTabSelectedOutline = {38, 69, 140, 255};

// Both flags move together, so a hidden panel is disabled as well. Null is accepted because the
// layout may lack a panel.
void setVisibleEnabled(Widget* pWidget, bool bOn) {
  if (pWidget == nullptr) return;
  pWidget->setVisible(bOn);
  pWidget->setEnabled(bOn);
}

void setChildVisible(Widget* pParent, const char* szName, bool bVisible) {
  if (Widget* child = NDisplay::FindNamedWidget(pParent, szName)) child->setVisible(bVisible);
}

// The underline takes the label's width, keeping its own height.
void fitUnderline(Widget* pLine, Widget* pLabel) {
  if (pLine == nullptr || pLabel == nullptr) return;
  // Content adaptation has to be off first, or the widget would keep its content's size instead of
  // the one set next.
  pLine->ignoreContentAdaptWithSize(false);
  pLine->setSize(cocos2d::CCSize(pLabel->getSize().width, pLine->getSize().height));
}

std::string amountText(int64_t amount) {
  std::string text;
  // A negative amount is shown as 0.
  LMUIUtils::formatNumberWithUnits(text, amount < 0 ? 0 : amount, true);
  return text;
}

}  // namespace

LMBagDialog::LMBagDialog(Widget* pRoot, cocos2d::CCObject* pParent, int nValue, LMBagController* pController)
    : LMUIController(pRoot, pParent, nValue), m_pController(pController) {
  // Set again by bindWidget, so a dialog made without a layout keeps a null root and counts as not
  // valid.
  m_pRootWidget = nullptr;
  if (pRoot != nullptr) bindWidget(true, pRoot);
}

LMBagDialog::~LMBagDialog() {
  // Releases the cells and stops the timer while the grid still exists; clearItems does nothing
  // without one.
  hide();
  stopLoading();
  if (m_pGridView != nullptr) {
    // The grid may outlive this object through its parent's reference, so its listener is taken
    // off before the dialog's reference is given back. The tab list is not retained and just loses
    // its listener.
    m_pGridView->addEventListenerGridView(nullptr, nullptr);
    m_pGridView->release();
  }
  if (m_pTabListView != nullptr) m_pTabListView->addEventListenerListView(nullptr, nullptr);
}

bool LMBagDialog::stopAllSchedules() {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  return true;
}

bool LMBagDialog::show() {
  refreshTabs();
  return true;
}

// Drops the cells and the wait timer but leaves the window as visible as it was; hideDialog is
// what hides it.
bool LMBagDialog::hide() {
  clearItems();
  unscheduleWaitTimer();
  return true;
}

void LMBagDialog::bindWidget(bool bForce, Widget* pRoot) {
  // Without force, binding the same root again is skipped. The controller forces it when it reuses
  // a living dialog.
  if (pRoot == m_pBagWidget && !bForce) return;
  m_pBagWidget = pRoot;
  m_pRootWidget = pRoot;
  if (pRoot == nullptr) return;

  NDisplay::FindNamedWidget(pRoot, "Panel_yeqian_bag");
  // The casts leave null for a widget that is missing or of another kind, so these members have to
  // be tested before use.
  m_pTabListView = dynamic_cast<cocos2d::ui::ListView*>(NDisplay::FindNamedWidget(pRoot, "ListView_yeqian_bag"));
  m_pTabTemplate = dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(pRoot, "Panel_dangeyeqian_bag"));
  // Needs the list and the tab template found just above.
  rebuildTabList();

  m_pEmptyPanel = dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(pRoot, "Panel_kong_bag"));
  m_pEmptyButtonLabel = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(pRoot, "Label_kong_anniu_bag"));
  m_pEmptyLabel = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(pRoot, "Label_kong_bag"));
  m_pEmptyIcon = dynamic_cast<cocos2d::ui::ImageView*>(NDisplay::FindNamedWidget(pRoot, "Img_kong_bag"));
  m_pEmptyButtonLine = dynamic_cast<cocos2d::ui::ImageView*>(NDisplay::FindNamedWidget(pRoot, "Img_kong_line_bag"));
  m_pTimeoutPanel = dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(pRoot, "Panel_chaoshi_bag"));
  m_pTimeoutButtonLabel =
      dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(pRoot, "Label_chaoshi_anniu_bag"));
  // Fitted once, as the dialog does not change this text; the empty panel's underline is fitted
  // again with each new text in updateEmptyTips.
  if (m_pTimeoutButtonLabel != nullptr)
    fitUnderline(NDisplay::FindNamedWidget(pRoot, "Img_chaoshi_line_bag"), m_pTimeoutButtonLabel);

  m_pGoodsPanel = NDisplay::FindNamedWidget(pRoot, "Panel_shangpin_bag");
  m_pGoodsScrollView =
      dynamic_cast<cocos2d::ui::ScrollView*>(NDisplay::FindNamedWidget(pRoot, "ScrollView_shangpin_bag"));
  m_pItemTemplate = dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(pRoot, "Panel_dangeshangpin_bag"));
  // These two are templates: showItems clones them and addCell makes the clones visible.
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pRoot, "Panel_dangeshangpin_scene"), false,
                       "Panel_dangeshangpin_scene");
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pRoot, "Panel_jingyanwupin_bag"), false, "Panel_jingyanwupin_bag");

  if (m_pGridView != nullptr) {
    // A rebind replaces the grid of the layout bound before.
    clearItems();
    m_pGridView->addEventListenerGridView(nullptr, nullptr);
    m_pGridView->removeFromParent();
    m_pGridView->release();
    // Cleared after clearItems, which returns at once without a grid and would leave the old cells
    // behind.
    m_pGridView = nullptr;
  }
  m_pGridView = cocos2d::ui::CustomGridView::create();
  // The grid is created autoreleased and gets a parent only if the placeholder exists, so the
  // dialog holds its own reference.
  if (m_pGridView != nullptr) m_pGridView->retain();
  if (m_pGridView != nullptr && m_pGoodsScrollView != nullptr) {
    m_pGridView->copySpecialPropertiesFromScrollView(m_pGoodsScrollView);
    m_pGridView->copyPropertiesFrom(m_pGoodsScrollView, kCopyAllProperties);
    m_pGridView->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
    m_pGridView->setNumOfItemsInARow(kItemsPerRow);
    m_pGridView->setLayoutType(cocos2d::ui::LAYOUT_RELATIVE);
    if (cocos2d::CCNode* parent = m_pGoodsScrollView->getParent()) parent->addChild(m_pGridView, 1);
    // The grid now stands in the placeholder's parent with its size and position, so the
    // placeholder itself must not show.
    m_pGoodsScrollView->setVisible(false);
    cocos2d::CCScale9Sprite* thumb = cocos2d::CCScale9Sprite::create(kThumbPicture);
    cocos2d::CCScale9Sprite* channel = cocos2d::CCScale9Sprite::create(kChannelPicture);
    if (thumb != nullptr && channel != nullptr) {
      // Read after the properties were copied, since that sets the size. The scrollbar's width is
      // added on top: a grid 600 wide with a channel of 12 becomes 612. If either picture fails to
      // load, the width stays.
      const cocos2d::CCSize size = m_pGridView->getSize();
      m_pGridView->setSize(cocos2d::CCSize(size.width + channel->getContentSize().width, size.height));
      m_pGridView->setThumbAndChannelSprite(thumb, channel, 0, 0, 1.0f);
    }
  }

  m_pBeansLabel = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(pRoot, "Label_marlodou_bag"));
  m_pDiamondsLabel = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(pRoot, "Label_zuanshi_bag"));
  // The zeros remain when there is no player record yet, because the two updates below then leave
  // the labels alone.
  if (m_pBeansLabel != nullptr) m_pBeansLabel->setText("0");
  if (m_pDiamondsLabel != nullptr) m_pDiamondsLabel->setText("0");
  updateBeans();
  updateDiamonds();

  // The column has to be set before updateEmptyTips, which reads it.
  m_nCurColumn = BagUIDataManager::getInstancePtr()->getDefaultIndex();
  updateEmptyTips();

  m_pLoadingPanel = NDisplay::FindNamedWidget(pRoot, "Panel_loading_bag");
  NDisplay::BindChild(this, pRoot, "Btn_guanbi_bag", toucheventselector(LMBagDialog::onTouchClose));
  NDisplay::BindChild(this, pRoot, "Btn_shangcheng_bag", toucheventselector(LMBagDialog::onTouchShop));
  NDisplay::BindChild(this, pRoot, "Label_chaoshi_anniu_bag", toucheventselector(LMBagDialog::onTouchRetry));
  NDisplay::BindChild(this, pRoot, "Label_kong_anniu_bag", toucheventselector(LMBagDialog::onTouchEmptyButton));
}

// Goes back to the default column but neither marks a tab as selected nor requests items;
// selectTab does both.
void LMBagDialog::refreshTabs() {
  rebuildTabList();
  m_nCurColumn = BagUIDataManager::getInstancePtr()->getDefaultIndex();
  updateEmptyTips();
}

void LMBagDialog::rebuildTabList() {
  if (m_pTabListView == nullptr) return;
  const std::vector<BagUIColumnData> columns = BagUIDataManager::getInstancePtr()->getColumnData();
  m_nColumnCount = static_cast<int>(columns.size());
  // With no columns the old tabs stay in the list, but the count is already 0, so showItems turns
  // down every column.
  if (columns.empty()) return;
  m_pTabListView->removeAllItems();
  for (size_t i = 0; i < columns.size(); ++i) {
    Widget* tab = m_pTabTemplate != nullptr ? m_pTabTemplate->clone() : nullptr;
    if (tab == nullptr) continue;
    tab->setVisible(true);
    // The tab carries its column index.
    tab->setUserDataInt(static_cast<unsigned int>(i));
    if (auto* caption = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(tab, "Label_yeqian_bag"))) {
      caption->setText(columns[i].m_strName);
      caption->enableOutline(kTabOutline, 1);
      caption->setVisible(true);
    }
    m_pTabListView->pushBackCustomItem(tab);
    tab->addTouchEventListener(this, toucheventselector(LMBagDialog::onTabTouch));
  }
  m_pTabListView->addEventListenerListView(this, listvieweventselector(LMBagDialog::onTabListEvent));
}

void LMBagDialog::showTab(int nBagType) {
  const std::vector<BagUIColumnData>& columns = BagUIDataManager::getInstancePtr()->getColumnData();
  for (size_t i = 0; i < columns.size(); ++i) {
    // The first column of the type wins when several share it.
    if (columns[i].m_BagType == nBagType) {
      selectTab(static_cast<int>(i));
      return;
    }
  }
  // Also reached when a caller passes -1 to keep the current column: unless a column has that
  // type, the search fails, this is logged and the current column is loaded again.
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, not found type: %d", "LMBagDialog::showTab", nBagType);
  if (m_nCurColumn >= 0) selectTab(m_nCurColumn);
}

void LMBagDialog::selectTab(int nIndex) {
  if (m_pTabListView == nullptr) return;
  // Items are requested anew at each selection, even for the column already shown; this also makes
  // the window visible.
  startLoading();
  // The grid is not filled here: onItemsArrived draws whatever column is current when the answer
  // comes. An index past the last tab marks no tab, and showItems ignores one past the column
  // count.
  m_nCurColumn = nIndex;
  updateEmptyTips();
  cocos2d::CCArray* tabs = m_pTabListView->getItems();
  const int count = tabs != nullptr ? static_cast<int>(tabs->count()) : 0;
  for (int i = 0; i < count; ++i) {
    Widget* tab = m_pTabListView->getItem(static_cast<unsigned int>(i));
    if (tab == nullptr) continue;
    const bool selected = i == nIndex;
    // Picture 1 belongs to a plain tab and picture 3 to the selected one; picture 2 is the hover
    // state, switched in setTabHover and onTabTouch.
    setChildVisible(tab, "Img_yeqian1_bag", !selected);
    setChildVisible(tab, "Img_yeqian3_bag", selected);
    if (auto* caption = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(tab, "Label_yeqian_bag"))) {
      caption->setColor(selected ? kTabSelectedText : kTabText);
      caption->enableOutline(selected ? kTabSelectedOutline : kTabOutline, 1);
    }
  }
}

void LMBagDialog::startLoading() {
  setVisibleEnabled(m_pBagWidget, true);
  updateBeans();
  updateDiamonds();
  if (m_pController != nullptr) m_pController->requestItemInfo();
  showLoadingPanel();
  // Marks the first wait, which entitles the timer to one more request before the time-out panel
  // appears.
  m_bWaitingItems = true;
  scheduleWaitTimer();
}

void LMBagDialog::scheduleWaitTimer() {
  // The timer repeats every kWaitSeconds until it is unscheduled. Scheduling it while it runs
  // updates the interval but does not restart the count.
  cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(LMBagDialog::onWaitTimer),
                                                                          this, kWaitSeconds, false);
}

void LMBagDialog::unscheduleWaitTimer() {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(LMBagDialog::onWaitTimer),
                                                                            this);
}

// The first expiry after a request finds the flag set, asks again and waits once more; the second
// finds it cleared and shows the time-out. An unanswered request thus takes two waits of
// kWaitSeconds to fail.
void LMBagDialog::onWaitTimer(float) {
  // Taken off first, so that scheduling below starts a full new wait.
  unscheduleWaitTimer();
  if (m_bWaitingItems) {
    showLoadingPanel();
    if (m_pController != nullptr) m_pController->requestItemInfo();
    scheduleWaitTimer();
  } else {
    onItemsTimeout();
  }
  // Cleared after the branch above has read it, which is what sends the next expiry to the
  // time-out.
  m_bWaitingItems = false;
}

void LMBagDialog::refreshCurrentColumn() { showItems(m_nCurColumn); }

void LMBagDialog::onItemsArrived() {
  // Has to precede showItems, which may switch to the empty panel; in the other order the goods
  // panel would replace it.
  showGoodsPanel();
  showItems(m_nCurColumn);
  unscheduleWaitTimer();
  m_bWaitingItems = false;
}

// Serves a failed answer too, which therefore shows the time-out at once, without the timer's
// second request.
void LMBagDialog::onItemsTimeout() {
  showTimeoutPanel();
  unscheduleWaitTimer();
  m_bWaitingItems = false;
}

void LMBagDialog::hideDialog() { setVisibleEnabled(m_pBagWidget, false); }

void LMBagDialog::updateBeans() {
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  if (m_pBeansLabel != nullptr && self != nullptr) m_pBeansLabel->setText(amountText(self->m_n64Bean));
}

void LMBagDialog::updateDiamonds() {
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  if (m_pDiamondsLabel != nullptr && self != nullptr) m_pDiamondsLabel->setText(amountText(self->m_n64Diamond));
}

void LMBagDialog::clearItems() {
  if (m_pGridView == nullptr) return;
  cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
  for (LMBagCell* cell : m_vecItemControllers) {
    // The engine scheduler holds a reference to its targets, so a cell with a running schedule
    // would survive the release below.
    scheduler->unscheduleAllForTarget(cell);
    cell->release();
  }
  m_vecItemControllers.clear();
  // The cell widgets go after the controllers that were built on them.
  m_pGridView->removeAllItems();
}

void LMBagDialog::showLoadingPanel() {
  setVisibleEnabled(m_pTimeoutPanel, false);
  setVisibleEnabled(m_pEmptyPanel, false);
  setVisibleEnabled(m_pGoodsPanel, false);
  // The panels above are switched each time, but a running loading sprite is left alone, so the
  // timer's second request does not restart it.
  if (m_bLoading) return;
  m_bLoading = true;
  if (m_pLoadingSprite == nullptr) m_pLoadingSprite = RegionLoadingSprite::create();
  if (m_pLoadingSprite != nullptr) m_pLoadingSprite->startOnWidget(m_pLoadingPanel, false, kLoadingScale);
}

void LMBagDialog::stopLoading() {
  // Reset even without a sprite, so the next showLoadingPanel starts one again.
  m_bLoading = false;
  if (m_pLoadingSprite == nullptr) return;
  m_pLoadingSprite->stopOnWidget();
  m_pLoadingSprite->release();
  m_pLoadingSprite = nullptr;
}

void LMBagDialog::showGoodsPanel() {
  stopLoading();
  setVisibleEnabled(m_pTimeoutPanel, false);
  setVisibleEnabled(m_pEmptyPanel, false);
  setVisibleEnabled(m_pGoodsPanel, true);
}

// Goods, empty and time-out exclude one another: each of their show methods turns the other two
// off and stops the loading sprite.
void LMBagDialog::showEmptyPanel() {
  setVisibleEnabled(m_pGoodsPanel, false);
  setVisibleEnabled(m_pTimeoutPanel, false);
  stopLoading();
  setVisibleEnabled(m_pEmptyPanel, true);
}

void LMBagDialog::showTimeoutPanel() {
  setVisibleEnabled(m_pEmptyPanel, false);
  setVisibleEnabled(m_pGoodsPanel, false);
  stopLoading();
  setVisibleEnabled(m_pTimeoutPanel, true);
}

// Must follow a change of m_nCurColumn. The icon is loaded on its own; the texts need both labels
// and the underline to be present.
void LMBagDialog::updateEmptyTips() {
  const BagUIColumnData& column = BagUIDataManager::getInstancePtr()->getDataByID(static_cast<uint32_t>(m_nCurColumn));
  if (m_pEmptyIcon != nullptr) m_pEmptyIcon->loadTexture(column.m_strEmptyIcon.c_str());
  if (m_pEmptyButtonLabel == nullptr || m_pEmptyLabel == nullptr || m_pEmptyButtonLine == nullptr) return;
  m_pEmptyButtonLabel->setText(column.m_strEmptyButton);
  // The text is set first, as the underline takes the label's new width.
  fitUnderline(m_pEmptyButtonLine, m_pEmptyButtonLabel);
  m_pEmptyLabel->setText(column.m_strEmptyWords);
}

// Takes over the caller's reference to the cell: it is stored for clearItems to release, or
// released here when there is no clone. The caller must not release it again.
void LMBagDialog::addCell(Widget* pClone, LMBagCell* pCell, int& nCount) {
  if (pClone == nullptr || pCell == nullptr) {
    if (pCell != nullptr) pCell->release();
    return;
  }
  pClone->setVisible(true);
  // The count before the increment is the cell's position in the grid, starting at 0.
  pClone->setUserDataInt(static_cast<unsigned int>(nCount));
  m_pGridView->pushBackCustomItem(pClone);
  m_vecItemControllers.push_back(pCell);
  // Shown once the clone is in the grid and the cell is stored, so show works on a cell that is
  // already in place.
  pCell->show();
  ++nCount;
}

// Rebuilds the grid for one column from the data stores without requesting anything. Scenes and
// head frames come from their own lists; the other kinds share the player's item package, filtered
// by tab.
void LMBagDialog::showItems(int nColumn) {
  // Turns down -1 as well as an index left over from a longer column list.
  if (nColumn < 0 || nColumn >= m_nColumnCount) return;
  const int kind = BagUIDataManager::getInstancePtr()->getDataByID(static_cast<uint32_t>(nColumn)).m_BagType;
  NLogic::IClientStatisticInts* statistic = nullptr;
  // Sent before the grid test and on redraws too, so it does not count openings alone.
  if (getBehavior(&statistic))
    statistic->oWrenClientStatistic_int_int(kWrenOpenSpecialDialog, kWrenOpenBagDialog, kind, 0);
  if (m_pGridView == nullptr) return;
  clearItems();
  int count = 0;

  if (kind == kSceneBag) {
    m_pGridView->setNumOfItemsInARow(kScenesPerRow);
    Widget* model = NDisplay::FindNamedWidget(m_pBagWidget, "Panel_dangeshangpin_scene");
    if (model != nullptr) model->setVisible(false);
    const std::vector<SceneUIData> scenes = SceneUIDataManager::getInstancePtr()->getSceneUIData();
    for (const SceneUIData& scene : scenes) {
      // Without a template the loop adds nothing, but it is no error.
      if (!scene.bOwned || model == nullptr) continue;
      Widget* clone = model->clone();
      if (clone == nullptr) continue;
      addCell(clone, new LMSceneItemInBag(clone, scene), count);
    }
    // Returns before the shared end of the method, so the empty panel and the selection listener
    // are settled there for item columns alone.
    return;
  }
  if (kind == kHeadFrameBag) {
    m_pGridView->setNumOfItemsInARow(kItemsPerRow);
    Widget* model = NDisplay::FindNamedWidget(m_pBagWidget, "Panel_dangeshangpin_headFrame");
    if (model != nullptr) model->setVisible(false);
    const std::vector<LMHeadFrameInfo> frames = LMHeadFrameData::getInstance()->m_vecHeadFrames;
    for (const LMHeadFrameInfo& frame : frames) {
      if (!frame.bFrameOwned || model == nullptr) continue;
      Widget* clone = model->clone();
      if (clone == nullptr) continue;
      addCell(clone, new LMHeadFrameItemInBag(clone, frame), count);
    }
    return;
  }

  std::vector<ItemInfo> items;
  // Entries are copied, so the extra ticket and the sort below do not touch the player's package.
  for (const ItemInfo* item : ItemInfoManager::getInstance()->m_vecUserItemPackage)
    if (item != nullptr) items.push_back(*item);
  // Added before the sort and the tab filter, so the ticket is subject to both.
  addOfflineTicketItem(items);
  // Higher order values come first: 3, 9, 5 become 9, 5, 3. Items with equal values may land in
  // either order. Other kinds keep the package order.
  if (kind == kExpItemBag)
    std::sort(items.begin(), items.end(),
              [](const ItemInfo& a, const ItemInfo& b) { return a.m_nItemOrder > b.m_nItemOrder; });
  for (const ItemInfo& item : items) {
    if (static_cast<int>(item.m_nBagTab) != kind) continue;
    // Every unit but the counted one is shown as a remaining time; a cell whose time is up asks
    // for the column again, so such an item must not come back into the grid.
    const bool timed = item.m_nUnitType != 1;
    const bool limited = item.m_nType == E_ITEM_TYPE_LIMITED_PACKAGE;
    // A counted item (unit 1) is dropped for time only if it is a limited package. With the
    // controller's margin, an item goes 3 seconds before its end.
    if ((timed || limited) && LMBagController::getLeftSeconds(item, false) == 0) continue;
    m_pGridView->setNumOfItemsInARow(kItemsPerRow);
    if (kind == kExpItemBag) {
      Widget* model = NDisplay::FindNamedWidget(m_pBagWidget, "Panel_jingyanwupin_bag");
      Widget* clone = model != nullptr ? model->clone() : nullptr;
      // The cell is made only when the clone exists, so addCell gets both or neither and a missing
      // template just skips the item.
      addCell(clone, clone != nullptr ? new LMExpItemInBag(clone, item) : nullptr, count);
    } else if (kind == kExpCardBag) {
      Widget* clone = m_pItemTemplate != nullptr ? m_pItemTemplate->clone() : nullptr;
      addCell(clone, clone != nullptr ? new LMExpCardItemInBag(clone, item) : nullptr, count);
    } else {
      Widget* clone = m_pItemTemplate != nullptr ? m_pItemTemplate->clone() : nullptr;
      addCell(clone, clone != nullptr ? new LMBagItem(clone, m_pParent, m_nValue, item) : nullptr, count);
    }
  }
  // Counts the cells really added, so a column whose items were all filtered out or lacked a
  // template ends in the empty panel.
  if (count > 0)
    m_pGridView->addEventListenerGridView(this, gridvieweventselector(LMBagDialog::onGridEvent));
  else
    showEmptyPanel();
}

void LMBagDialog::addOfflineTicketItem(std::vector<ItemInfo>& items) {
  const TOfflineTicketInfo& ticket = LMMatchDataManager::getInstance()->getOfflineTicketInfo();
  if (ticket.iTicketNum == 0) return;
  // The ticket has two configured items, and bHasName decides between them.
  const uint32_t id = ticket.bHasName ? kOfflineTicketItemRegistered : kOfflineTicketItem;
  const ItemInfo* configured = LMItemInfoConfig::getInstance()->find(id);
  if (configured == nullptr) return;
  ItemInfo copy = *configured;
  // One entry stands for the tickets whatever their number: with iTicketNum 5 the cell still has a
  // count of 1.
  copy.m_nCount = 1;
  // Goes to the front, where it stays unless the column is sorted.
  items.insert(items.begin(), copy);
}

void LMBagDialog::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // This deletes the dialog, so nothing may follow it here.
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED && m_pController != nullptr) m_pController->hideBag(0);
}

void LMBagDialog::onTouchShop(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED && m_pController != nullptr)
    m_pController->gotoByType(E_DEFAULT_SHOP_GOTO);
}

void LMBagDialog::onTouchRetry(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) {
    showLoadingPanel();
    if (m_pController != nullptr) m_pController->requestItemInfo();
    // The running timer is removed first, so the new request gets a full wait instead of the rest
    // of the old one.
    unscheduleWaitTimer();
    scheduleWaitTimer();
    // Gives the retry the same second request as a fresh selection.
    m_bWaitingItems = true;
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (LMCursorController* cursor = LMCursorController::getInstance()) cursor->showHandCursor();
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    if (LMCursorController* cursor = LMCursorController::getInstance()) cursor->showArrowCursor();
  }
}

void LMBagDialog::onTouchEmptyButton(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Hover events end here once the cursor is handled.
  if (ShowCursorForHover(type)) return;
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Copied, so the url and the go-to kind stay valid even if the call below closes the bag.
  const BagUIColumnData column = BagUIDataManager::getInstancePtr()->getDataByID(static_cast<uint32_t>(m_nCurColumn));
  // A column with a command text runs that command; one without uses its go-to kind, which closes
  // the bag as well.
  if (column.m_strFakeUrl.empty()) {
    if (m_pController != nullptr) m_pController->gotoByType(column.m_GotoType);
    return;
  }
  ILMFakeUrlHandler* commands = NDisplay::DisplayServices::fakeUrlHandler;
  if (commands == nullptr) return;
  // The bag closes on a result of 0 and stays open on another.
  if (commands->go(column.m_strFakeUrl, 1) == 0 && m_pController != nullptr) m_pController->hideBag(0);
}

// Handles the hover picture alone; the selection arrives through onTabListEvent.
void LMBagDialog::onTabTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* tab = dynamic_cast<Widget*>(pSender);
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN)
    setChildVisible(tab, "Img_yeqian2_bag", true);
  else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT)
    setChildVisible(tab, "Img_yeqian2_bag", false);
}

// Goes over all tabs, so the picture leaves the tab hovered before; an index outside the list
// clears it everywhere.
void LMBagDialog::setTabHover(int nIndex) {
  cocos2d::CCArray* tabs = m_pTabListView != nullptr ? m_pTabListView->getItems() : nullptr;
  const int count = tabs != nullptr ? static_cast<int>(tabs->count()) : 0;
  for (int i = 0; i < count; ++i)
    setChildVisible(m_pTabListView->getItem(static_cast<unsigned int>(i)), "Img_yeqian2_bag", i == nIndex);
}

void LMBagDialog::onTabListEvent(cocos2d::CCObject*, cocos2d::ui::ListViewEventType type) {
  if (m_pTabListView == nullptr) return;
  const int selected = m_pTabListView->getCurSelectedIndex();
  if (type == cocos2d::ui::LISTVIEW_ONSELECTEDITEM_END) {
    // Choosing the current tab again is ignored, which spares a new request.
    if (selected != m_nCurColumn) selectTab(selected);
  } else if (type == cocos2d::ui::LISTVIEW_ONSELECTEDITEM_HOVER) {
    setTabHover(selected);
  }
}

void LMBagDialog::onGridEvent(cocos2d::CCObject*, int type) {
  if (type != 4 || m_pGridView == nullptr) return;
  cocos2d::CCArray* cells = m_pGridView->getItems();
  const int count = cells != nullptr ? static_cast<int>(cells->count()) : 0;
  const int selected = m_pGridView->getCurSelectedIndex();
  // Shows the mark on the selected cell and hides it on the others, so at most one cell carries
  // it.
  for (int i = 0; i < count; ++i) setChildVisible(m_pGridView->getItem(i), "Img_xuanzhong_bag", i == selected);
}
