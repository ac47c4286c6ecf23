// The scenes tab: its layout in the shop's container, the strip of scenes, the selection with the
// preview, the buttons and prices of the selected scene, using, buying and obtaining scenes, and
// the refreshes when resources, items or purchases change.
#include "Display/CommonRecipient/RecipientBackGroundShop.h"

#include <cmath>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

using cocos2d::ui::Widget;
using NDisplay::FindNamedWidget;

// Runs the scenes tab of the shop. Events load its panel into the shop's container and rebuild the
// strip from a fresh copy of the scene list. Each strip item carries its scene id as user data,
// which leads later steps back to the scene and its goods. The selection has no field of its own:
// it is the item whose frame is visible. selectItem redraws buttons, preview and marks, and the
// button handlers act on what it left there. Hiding the tab removes the panel and its timers, so
// the next show loads it again.
constexpr int kMoneyBean = 1;
constexpr int kMoneyDiamond = 2;
constexpr int kMoneyLink = 4;
constexpr int kMoneyNone = 5;
constexpr int kMoneyTreasure = 6;
constexpr int kSaleByPeriod = 3;

cocos2d::CCScheduler* SceneShopScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Gives -1 when the event has no parameter or one of another type, so such an event names no tab.
int TabOf(LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  return param ? param->nParam1 : -1;
}

// A widget missing from the layout is logged and the refresh goes on. SetText and SetPicture skip
// a missing widget without a log line.
void Show(Widget* pParent, const char* szName, bool bShow) {
  Widget* widget = FindNamedWidget(pParent, szName);
  if (widget)
    widget->setVisible(bShow);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
}

void SetText(Widget* pParent, const char* szName, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pParent, szName))) label->setText(text);
}

void SetPicture(Widget* pParent, const char* szName, const std::string& path) {
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(pParent, szName)))
    image->loadTexture(path.c_str());
}

// An empty path counts as missing. Other paths are resolved to a full path first, because the
// scene data may hold relative ones.
bool FileThere(const std::string& path) {
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  return !path.empty() && files->isFileExist(files->fullPathForFilename(path));
}

// Gives a reference to the shop's own record. Callers take a m_nGoodSeq of 0 to mean that the
// scene is not sold.
GoodData& SceneGoods(int nSceneId) {
  return ShopDataManager::getInstancePtr()->getDataByID(static_cast<uint32_t>(nSceneId),
                                                        RecipientBackGroundShop::kSceneShop);
}

}  // namespace

RecipientBackGroundShop::~RecipientBackGroundShop() {
  // No delayed refresh may stay scheduled for an object that is being destroyed.
  if (cocos2d::CCScheduler* scheduler = SceneShopScheduler()) scheduler->unscheduleAllForTarget(this);
}

void RecipientBackGroundShop::registerEvents() {
  // The resource and item handlers check for themselves that this tab is showing. The buy handler
  // has no such check: without a panel there is no strip, so it finds no item to act on.
  subscribeEvent(LM_EV_UTE_SHOP_SHOW_TAB, this, &RecipientBackGroundShop::onShowTab);
  subscribeEvent(LM_EV_LGE_RESOURCE_READY_BACKGROUND, this, &RecipientBackGroundShop::onResourceReady);
  subscribeEvent(LM_EV_UI_GAMEMSG_GETITEMINFO, this, &RecipientBackGroundShop::onItemInfo);
  subscribeEvent(LM_EV_UTE_SHOP_HIDE_TAB, this, &RecipientBackGroundShop::onHideTab);
  subscribeEvent(LM_EV_LTU_RSP_CGI_BUY, this, &RecipientBackGroundShop::onBuyResult);
}

bool RecipientBackGroundShop::shownOnOwnTab() {
  // Both conditions are needed before a refresh that no tab event asked for, since refreshShop
  // would otherwise load the panel while the tab is not showing.
  const ShopDataManager* shop = ShopDataManager::getInstancePtr();
  return shop->getShopSwitch() && shop->getShopState() == kTab;
}

// ---------------------------------------------------------------- events

int RecipientBackGroundShop::onShowTab(int, LMFramework::LMEventParam* pParam) {
  if (TabOf(pParam) != kTab) return 0;
  // The tab is drawn at once from the data at hand. The item query goes out afterwards, and
  // onItemInfo rebuilds the strip only if ownership turns out to differ.
  refreshShop();
  NLogic::IItemQuery* items = nullptr;
  if (fetchLogicBehavior(&items)) items->reqQueryItems();
  return 0;
}

int RecipientBackGroundShop::onResourceReady(int, LMFramework::LMEventParam*) {
  if (!shownOnOwnTab()) return 0;
  refreshShop();
  cocos2d::CCScheduler* scheduler = SceneShopScheduler();
  // Removing the pending call first restarts the delay, so a burst of resource events ends in a
  // single late refresh. The repeat count of 0 makes it run once.
  scheduler->unscheduleSelector(schedule_selector(RecipientBackGroundShop::delayedRefresh), this);
  scheduler->scheduleSelector(schedule_selector(RecipientBackGroundShop::delayedRefresh), this, kResourceDelay, 0, 0.f,
                              false);
  return 0;
}

int RecipientBackGroundShop::onItemInfo(int, LMFramework::LMEventParam*) {
  // A rebuild selects the scene in use again and so loses what the player had picked; it is done
  // only when ownership or validity has changed.
  if (shownOnOwnTab() && ownershipChanged()) refreshShop();
  return 0;
}

int RecipientBackGroundShop::onHideTab(int, LMFramework::LMEventParam* pParam) {
  if (TabOf(pParam) == kTab) releaseTab();
  return 0;
}

int RecipientBackGroundShop::onBuyResult(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The purchase behaviour hands the answer over in pParam.
  const auto* rsp = param ? static_cast<const ShopBuyRspParam*>(param->pParam) : nullptr;
  // A result id other than 0 is a failed purchase. The shop type must match too, because the
  // sequence number is looked up among the scene goods.
  if (!rsp || param->m_nResultID != 0 || rsp->m_nShopType != kSceneShop) return 0;
  const int32_t seq = static_cast<int32_t>(rsp->m_nIndex);
  const GoodData goods = ShopDataManager::getInstancePtr()->getDataBySeq(seq, kSceneShop);
  // The record counts only if it carries the sequence number that was asked for.
  if (goods.m_nGoodSeq != seq) return 0;
  // The kept list is renewed before the selection, because updateButtons reads bOwned from it and
  // would otherwise still offer the scene for sale.
  m_vecScenes = SceneUIDataManager::getInstancePtr()->getSceneUIData();
  // A bought scene is put to use at once, but only if the strip has an item for it. useScene comes
  // before selectItem, which reads the current scene for its marks.
  if (Widget* item = itemOfScene(static_cast<int>(goods.m_nGoodID))) {
    useScene(static_cast<int>(goods.m_nGoodID));
    selectItem(item);
  }
  return 0;
}

void RecipientBackGroundShop::delayedRefresh(float) {
  // The player may have left the tab during the delay, so the check is made again.
  if (shownOnOwnTab()) refreshShop();
}

// ---------------------------------------------------------------- the tab and the strip

void RecipientBackGroundShop::refreshShop() {
  if (!loadTab()) return;
  // Expiry is checked before buildStrip copies the scene list, so that the strip is built from the
  // state after the check.
  SceneUIDataManager::getInstancePtr()->checkExpired();
  bindButtons();
  buildStrip();
}

bool RecipientBackGroundShop::loadTab() {
  // The panel is owned by the container; this pointer only refers to it and is cleared in
  // releaseTab. A set pointer means that the tab is loaded.
  if (m_pPanel) return true;
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  Widget* container = FindNamedWidget(root, kContainer);
  if (!container) return false;
  // A panel already in the container is taken over, so a second one is not stacked on top of it.
  Widget* panel = FindNamedWidget(container, kPanel);
  if (!panel) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    panel = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
    if (panel) container->addChild(panel);
  }
  m_pPanel = panel;
  return m_pPanel != nullptr;
}

void RecipientBackGroundShop::bindButtons() {
  NDisplay::BindChild(this, m_pPanel, "Button_jiantou_left",
                      toucheventselector(RecipientBackGroundShop::selectPrevious));
  NDisplay::BindChild(this, m_pPanel, "Button_jiantou_right", toucheventselector(RecipientBackGroundShop::selectNext));
  // Both panels hold a button of the same name, so each is searched on its own; one search from
  // the root would reach only one of them.
  for (const char* panel : {"Panel_shiyong", "Panel_shiyong_center"})
    NDisplay::BindChild(this, FindNamedWidget(m_pPanel, panel), "Button_shiyongchangjing",
                        toucheventselector(RecipientBackGroundShop::onUseScene));
  NDisplay::BindChild(this, m_pPanel, "Btn_buy_shop", toucheventselector(RecipientBackGroundShop::onBuy));
  NDisplay::BindChild(this, m_pPanel, "Btn_buy_shop_center", toucheventselector(RecipientBackGroundShop::onBuy));
  NDisplay::BindChild(this, m_pPanel, "Img_beijingtu", toucheventselector(RecipientBackGroundShop::onPreviewSwipe));
}

// Looked up on every call, so no strip pointer can outlive the panel. The result is null while the
// tab is not loaded, and callers must test for it.
cocos2d::ui::ListView* RecipientBackGroundShop::getStrip() const {
  return dynamic_cast<cocos2d::ui::ListView*>(FindNamedWidget(m_pPanel, "ListView_SceneImg"));
}

void RecipientBackGroundShop::buildStrip() {
  cocos2d::ui::ListView* strip = getStrip();
  if (!strip) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", "ListView_SceneImg");
    return;
  }
  strip->removeAllItems();
  if (Widget* model = FindNamedWidget(m_pPanel, "Panel_xiaokuang")) {
    // The model is a widget of the panel itself and is hidden so that it does not show beside its
    // copies.
    strip->setItemModel(model);
    model->setVisible(false);
  }
  strip->setDirection(cocos2d::ui::SCROLLVIEW_DIR_HORIZONTAL);
  m_vecScenes = SceneUIDataManager::getInstancePtr()->getSceneUIData();
  for (const SceneUIData& scene : m_vecScenes) {
    // A scene that is neither owned nor sold is left out. An owned one stays even when the shop
    // has no goods for it.
    const GoodData& goods = SceneGoods(scene.nID);
    if (!scene.bOwned && goods.m_nGoodSeq == 0) continue;
    // Scenes whose pictures are not on disk yet stay out until their resources are ready.
    if (!FileThere(scene.sPicUrl) || !FileThere(scene.sIconUrl)) continue;
    // The animation is optional: an empty path passes, but a named file must be on disk.
    if (!scene.sAnimUrl.empty() && !FileThere(scene.sAnimUrl)) continue;
    strip->pushBackDefaultItem();
    cocos2d::CCArray* items = strip->getItems();
    // The new item is fetched as the last one in the list, since pushBackDefaultItem appends at
    // the end.
    auto* item = items && items->count() ? dynamic_cast<Widget*>(items->lastObject()) : nullptr;
    if (!item) continue;
    // Copies of the hidden model start hidden too.
    item->setVisible(true);
    // The id has to be set before fillItem, which reads it back to find the scene.
    item->setUserDataInt(static_cast<unsigned int>(scene.nID));
    item->setTouchEnabled(true);
    NDisplay::BindTouch(this, item, toucheventselector(RecipientBackGroundShop::onSelectItem));
    fillItem(item);
  }
  strip->refreshView();
  // The scene in use becomes the first selection. If it has no item, nothing is selected, and
  // using or buying does nothing until the player picks one.
  const SceneUIData current = SceneUIDataManager::getInstancePtr()->getCurSceneUIData();
  if (Widget* item = itemOfScene(current.nID)) selectItem(item);
  // Needed for the case without a selection, where selectItem has not updated the arrows.
  updateArrows();
}

// The result points into m_vecScenes and is valid only until that list is assigned again. Null
// means that the id is not in the kept list.
const SceneUIData* RecipientBackGroundShop::sceneOf(int nSceneId) const {
  for (const SceneUIData& scene : m_vecScenes)
    if (scene.nID == nSceneId) return &scene;
  return nullptr;
}

Widget* RecipientBackGroundShop::itemOfScene(int nSceneId) const {
  cocos2d::ui::ListView* strip = getStrip();
  cocos2d::CCArray* items = strip ? strip->getItems() : nullptr;
  if (!items) return nullptr;
  for (cocos2d::CCObject* object : items->data()) {
    auto* item = static_cast<Widget*>(object);
    // User data is unsigned while scene ids are signed, hence the cast before comparing.
    if (static_cast<int>(item->getUserDataInt()) == nSceneId) return item;
  }
  return nullptr;
}

void RecipientBackGroundShop::fillItem(Widget* pItem) {
  const int id = static_cast<int>(pItem->getUserDataInt());
  const SceneUIData* scene = sceneOf(id);
  if (!scene) return;
  const GoodData& goods = SceneGoods(id);
  // The shop's name for the goods wins over the scene's own; the latter serves scenes that are not
  // sold.
  SetText(pItem, "Label_biaoti", goods.m_strFoodName.empty() ? scene->sName : goods.m_strFoodName);
  SetPicture(pItem, "Img_changjing", scene->sIconUrl);
  // The shadow covers scenes the player cannot use now: those not owned, and owned ones whose time
  // has run out.
  bool shadow = !scene->bOwned;
  if (scene->bOwned) {
    if (isPermanentTime(scene->nValidTime)) {
      const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
      SetText(pItem, "Label_lastday", outer ? outer->getStringByID(kPermanentString) : std::string());
    } else {
      const int left = LMServersTime::getInstance()->getLeftSeconds(scene->nValidTime);
      // With 0 seconds left the item is shaded although bOwned is still true, and its time label
      // is left as it was. From 1 second up the time is shown, rounded up.
      if (left < 1)
        shadow = true;
      else
        SetText(pItem, "Label_lastday", formatLeftTimeRoundUp(left));
    }
  }
  // The two panels are opposites, so one of them shows at any time.
  Show(pItem, "Panel_shadow", shadow);
  Show(pItem, "Img_heidi", !shadow);
}

// Reads the selection back from the frames that selectItem sets. It gives null when no frame is
// visible or the tab is not loaded.
Widget* RecipientBackGroundShop::selectedItem() const {
  cocos2d::ui::ListView* strip = getStrip();
  cocos2d::CCArray* items = strip ? strip->getItems() : nullptr;
  if (!items) return nullptr;
  for (cocos2d::CCObject* object : items->data()) {
    auto* item = static_cast<Widget*>(object);
    Widget* frame = FindNamedWidget(item, "Img_xuanzhongkuang");
    if (frame && frame->isVisible()) return item;
  }
  return nullptr;
}

void RecipientBackGroundShop::selectItem(Widget* pItem) {
  if (!pItem) return;
  updateButtons(pItem);
  fillItem(pItem);
  // Two marks are kept apart: one for the scene in use, one for the selected item. They sit on
  // different items while the player browses.
  const int current = SceneUIDataManager::getInstancePtr()->getCurSceneUIData().nID;
  cocos2d::ui::ListView* strip = getStrip();
  if (cocos2d::CCArray* items = strip ? strip->getItems() : nullptr) {
    // Every item is visited, not just the old and the new one, so that exactly one frame stays
    // visible; selectedItem depends on that.
    for (cocos2d::CCObject* object : items->data()) {
      auto* item = static_cast<Widget*>(object);
      Show(item, "Img_dangqianxuanzhong", static_cast<int>(item->getUserDataInt()) == current);
      Show(item, "Img_xuanzhongkuang", item == pItem);
    }
  }
  if (const SceneUIData* scene = sceneOf(static_cast<int>(pItem->getUserDataInt())))
    SetPicture(m_pPanel, "Img_beijingtu", scene->sPicUrl);
  updateArrows();
  scrollIntoView(pItem);
}

void RecipientBackGroundShop::updateArrows() {
  cocos2d::ui::ListView* strip = getStrip();
  // Stepping wraps around at both ends, so the arrows depend only on there being at least two
  // items, not on the position of the selection.
  const bool several = strip && strip->getItems() && strip->getItems()->count() > 1;
  Show(m_pPanel, "Button_jiantou_left", several);
  Show(m_pPanel, "Button_jiantou_right", several);
}

void RecipientBackGroundShop::scrollIntoView(Widget* pItem) {
  cocos2d::ui::ListView* strip = getStrip();
  if (!strip || !pItem) return;
  // The items are laid out first, since the edges read below are stale or unset right after a
  // rebuild.
  strip->refreshView();
  cocos2d::ui::Layout* inner = strip->getInnerContainer();
  // The item's edges in the strip's own frame.
  const float left = inner->getPositionX() + pItem->getLeftInParent();
  const float right = inner->getPositionX() + pItem->getRightInParent();
  const float width = strip->getSize().width;
  // The strip moves only as far as needed. In a strip 600 wide, an item from 550 to 700 gives a
  // shift of -100 and ends at 450 to 600; one starting at -30 gives +30. An item fully inside
  // stays put.
  float shift = 0.f;
  if (left < 0.f)
    shift = -left;
  else if (right > width)
    shift = width - right;
  if (shift != 0.f) inner->setPositionX(inner->getPositionX() + shift);
}

void RecipientBackGroundShop::selectPrevious(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  cocos2d::ui::ListView* strip = getStrip();
  cocos2d::CCArray* items = strip ? strip->getItems() : nullptr;
  if (!items || items->count() == 0) return;
  const int count = static_cast<int>(items->count());
  const int at = strip->getIndex(selectedItem());
  // An index of 0 or -1 (no selection) wraps to the last item. With three items, 0 leads to 2 and
  // 2 leads to 1.
  selectItem(static_cast<Widget*>(items->objectAtIndex(static_cast<unsigned>(at <= 0 ? count - 1 : at - 1))));
  updateArrows();
}

void RecipientBackGroundShop::selectNext(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  cocos2d::ui::ListView* strip = getStrip();
  cocos2d::CCArray* items = strip ? strip->getItems() : nullptr;
  if (!items || items->count() == 0) return;
  const int count = static_cast<int>(items->count());
  const int at = strip->getIndex(selectedItem());
  // The last item and a missing selection both lead to the first. With three items, 2 leads to 0
  // and 0 leads to 1.
  selectItem(static_cast<Widget*>(items->objectAtIndex(static_cast<unsigned>(at < 0 || at + 1 >= count ? 0 : at + 1))));
  updateArrows();
}

void RecipientBackGroundShop::onSelectItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) selectItem(dynamic_cast<Widget*>(pSender));
}

void RecipientBackGroundShop::onPreviewSwipe(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* preview = dynamic_cast<Widget*>(pSender);
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !preview) return;
  const float distance = preview->getTouchEndPos().x - preview->getTouchStartPos().x;
  // Shorter movements count as taps and change nothing.
  if (std::fabs(distance) < kSwipeDistance) return;
  // Dragging to the right brings the previous scene, as if pulling it in from the left. The event
  // type is passed on because both handlers act only on an ended touch.
  if (distance > 0)
    selectPrevious(pSender, type);
  else
    selectNext(pSender, type);
}

// ---------------------------------------------------------------- the selected scene's buttons

void RecipientBackGroundShop::updateButtons(Widget* pItem) {
  const int id = static_cast<int>(pItem->getUserDataInt());
  const SceneUIData* scene = sceneOf(id);
  if (!scene) return;
  const GoodData& goods = SceneGoods(id);
  // Both buy buttons are filled before it is decided which one shows. This also stores the goods
  // id that onBuy reads from the pressed button.
  for (const char* name : {"Btn_buy_shop", "Btn_buy_shop_center"})
    if (Widget* button = FindNamedWidget(m_pPanel, name)) fillPrice(button, goods);
  const bool current = SceneUIDataManager::getInstancePtr()->getCurSceneUIData().nID == id;
  const char* shown[] = {"Panel_shiyong",     "Panel_shiyong_center", "Btn_buy_shop",      "Btn_buy_shop_center",
                         "Button_cannot_get", "Button_goto",          "Button_goto_xunbao"};
  // Everything is hidden first, so each branch below only has to show its own controls and nothing
  // stays from the scene selected before.
  for (const char* name : shown) Show(m_pPanel, name, false);
  if (scene->bOwned) {
    // An owned scene can be bought again only if it is time-limited, still sold, and priced in
    // beans or diamonds. Then the use and buy buttons share the row; otherwise the use panel
    // stands alone in the centre.
    const bool renewable = !isPermanentTime(scene->nValidTime) && goods.m_nGoodSeq != 0 &&
                           (goods.m_nMoneytype == kMoneyBean || goods.m_nMoneytype == kMoneyDiamond);
    const char* usePanel = renewable ? "Panel_shiyong" : "Panel_shiyong_center";
    Show(m_pPanel, usePanel, true);
    if (renewable) Show(m_pPanel, "Btn_buy_shop", true);
    // The lookups below start from the chosen panel because the other one has controls of the same
    // names.
    Widget* panel = FindNamedWidget(m_pPanel, usePanel);
    Show(panel, "Img_used", current);
    Show(panel, "Button_shiyongchangjing", !current);
    return;
  }
  // From here on the scene is not owned, and the money type decides how it can be obtained. Types
  // without a case of their own, beans and diamonds among them, get the centred buy button.
  switch (goods.m_nMoneytype) {
    case kMoneyNone: Show(m_pPanel, "Button_cannot_get", true); break;
    case kMoneyLink: {
      Show(m_pPanel, "Button_goto", true);
      if (Widget* button = FindNamedWidget(m_pPanel, "Button_goto")) {
        // onGoto finds its goods through this id, so it has to be renewed with each selection.
        button->setUserDataInt(static_cast<unsigned int>(id));
        NDisplay::BindTouch(this, button, toucheventselector(RecipientBackGroundShop::onGoto));
      }
      break;
    }
    case kMoneyTreasure:
      Show(m_pPanel, "Button_goto_xunbao", true);
      NDisplay::BindChild(this, m_pPanel, "Button_goto_xunbao",
                          toucheventselector(RecipientBackGroundShop::onGotoTreasure));
      break;
    default: Show(m_pPanel, "Btn_buy_shop_center", true); break;
  }
}

void RecipientBackGroundShop::fillPrice(Widget* pButton, const GoodData& goods) {
  // For other money types both flags are false, so the icons and price labels are hidden; the
  // price text then goes into the hidden diamond label.
  const bool beans = goods.m_nMoneytype == kMoneyBean;
  const bool diamonds = goods.m_nMoneytype == kMoneyDiamond;
  Widget* pricePanel = FindNamedWidget(pButton, "Panel_price_shop");
  Show(pricePanel, "Img_Bean_icon", beans);
  Show(pricePanel, "Label_price_bean", beans);
  Show(pricePanel, "Img_Diamond_icon", diamonds);
  Show(pricePanel, "Label_price_zuan", diamonds);
  const char* priceLabel = beans ? "Label_price_bean" : "Label_price_zuan";
  Widget* origin = FindNamedWidget(pButton, "Panel_originPrice_shop");
  if (goods.isOnSale()) {
    const int sale = static_cast<int>(goods.m_fLimitPrice);
    SetText(pricePanel, priceLabel, std::to_string(sale));
    Show(pricePanel, "Img_zhekou_shop", true);
    // Adding 0.05 before the cut rounds to the nearest tenth. A price of 1000 on sale for 760
    // gives 0.81, then 8.1, shown as 8; a sale price of 740 gives 7.9, shown as 7. A price of 0
    // gives 0 instead of a division by zero.
    const int tenths =
        goods.m_fPrice > 0.f ? static_cast<int>((static_cast<float>(sale) / goods.m_fPrice + 0.05f) * 10.f) : 0;
    SetText(pricePanel, "Label_zhekou", std::to_string(tenths));
    if (origin) {
      origin->setVisible(true);
      Show(origin, "Img_Bean_icon", beans);
      Show(origin, "Img_Diamond_icon", diamonds);
      SetText(origin, "Label_OriginPrice", std::to_string(static_cast<int>(goods.m_fPrice)));
    }
  } else {
    SetText(pricePanel, priceLabel, std::to_string(static_cast<int>(goods.m_fPrice)));
    Show(pricePanel, "Img_zhekou_shop", false);
    if (origin) origin->setVisible(false);
  }
  // The same button serves one scene after another, so a countdown started for the previous goods
  // must end here, or it would refresh the tab at the wrong time.
  pButton->stopAllActions();
  if (goods.m_nTag == kSaleByPeriod) {
    const int64_t left = goods.getLeftTimeInSecond();
    if (left > 0) {
      // The two extra seconds place the refresh after the end of the sale: with 10 seconds left it
      // runs after 12. An ended sale starts no timer.
      pButton->runAction(cocos2d::CCSequence::createWithTwoActions(
          cocos2d::CCDelayTime::create(static_cast<float>(left + 2)),
          cocos2d::CCCallFuncN::create(this, callfuncN_selector(RecipientBackGroundShop::onSaleEnd))));
    }
  }
  // onBuy identifies the goods by this id alone, so it must be set for every scene, on sale or
  // not.
  pButton->setUserDataInt(goods.m_nGoodID);
  // Labels have changed their text and visibility, so the price row is asked to arrange itself
  // again.
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(pricePanel)) layout->requestDoLayout();
}

void RecipientBackGroundShop::onSaleEnd(cocos2d::CCNode*) {
  if (shownOnOwnTab()) refreshShop();
}

// ---------------------------------------------------------------- using, buying, obtaining

void RecipientBackGroundShop::onUseScene(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  Widget* item = selectedItem();
  if (!item) return;
  // The scene is put to use before the item is selected again, so that the mark of the current
  // scene and the used button follow the change.
  useScene(static_cast<int>(item->getUserDataInt()));
  selectItem(item);
}

void RecipientBackGroundShop::useScene(int nSceneId) {
  // The value is set before it is saved and before the event goes out, so listeners that read the
  // configuration find the new scene.
  LMPlayerConfigManager::getInstance()->setValue(kBackgroundSection, kBackgroundKey, nSceneId);
  NLogic::savePlayerConfigModule(kBackgroundSection);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_BACKGROUND_INFO_RSP, nullptr);
}

void RecipientBackGroundShop::onBuy(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* button = dynamic_cast<Widget*>(pSender);
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !button || !selectedItem()) return;
  // The goods come from the id stored on the button, not from the selected item; the selection is
  // only required to exist.
  const GoodData& goods = ShopDataManager::getInstancePtr()->getDataByID(button->getUserDataInt(), kSceneShop);
  // The parameter lives on the stack, so receivers may use it only until SendEvent returns.
  LMFramework::LMEventParamBase param;
  param.nParam1 = goods.m_nGoodSeq;
  param.nParam2 = kSceneShop;
  param.nParam3 = 1;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_BUY_GOODS_REQ, &param);
}

void RecipientBackGroundShop::onGoto(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* button = dynamic_cast<Widget*>(pSender);
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !button) return;
  // A copy rather than a reference, so the link stays usable whatever the hide event below sets
  // off in the shop.
  const GoodData goods = SceneGoods(static_cast<int>(button->getUserDataInt()));
  // A link of "0" means there is nowhere to go. The test comes before the hide event, so the shop
  // stays open in that case.
  if (goods.m_strFakeUrl == "0") return;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_HIDE_SHOP, nullptr);
  if (ILMFakeUrlHandler* handler = NDisplay::DisplayServices::fakeUrlHandler)
    handler->go(goods.m_strFakeUrl, 1);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "RecipientBackGroundShop::onGoto, ILMFakeUrlHandler == NULL!");
}

void RecipientBackGroundShop::onGotoTreasure(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED)
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_TREASURE, nullptr);
}

// ---------------------------------------------------------------- ownership and release

bool RecipientBackGroundShop::ownershipChanged() const {
  // Compares the manager's present list with the copy the strip was built from. A scene missing
  // from the copy counts as a change, as does a different owned or valid flag; a changed name or
  // remaining time does not.
  for (const SceneUIData& scene : SceneUIDataManager::getInstancePtr()->getSceneUIData()) {
    const SceneUIData* kept = sceneOf(scene.nID);
    if (!kept || kept->bOwned != scene.bOwned || kept->bValid != scene.bValid) return true;
  }
  return false;
}

void RecipientBackGroundShop::releaseTab() {
  // The panel goes first, because its widgets hold sprite frames and textures that would otherwise
  // still count as used in the clean-up below.
  if (m_pPanel) {
    m_pPanel->removeFromParent();
    // Cleared so that the next loadTab builds the panel again instead of using a removed one.
    m_pPanel = nullptr;
  }
  // A refresh still waiting from onResourceReady is dropped along with the tab.
  SceneShopScheduler()->unscheduleAllForTarget(this);
  // Frames are cleared before textures, since a cached frame keeps a reference to its texture and
  // would hold it in memory.
  cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
  cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}
