// The shop's frame: its layout, the tabs and what they announce, the currencies, the buttons
// and the light effect.
#include "Display/CommonRecipient/Shop/RecipientShop.h"

#include <cstdint>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ShopData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/GUI/UIUtils.h"
#include "engine/core/base/CCString.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

using cocos2d::ui::Widget;
using NDisplay::FindNamedWidget;
using NDisplay::LogNullMember;

// Runs the frame around the shop's tabs: it builds the layout, switches tabs, shows the player's
// currencies and takes the frame down again. A show event or a touch on a tab button goes through
// chooseTab(), which sets the widgets, and then switchTab(), which tells the tab panels and
// records the tab. Hiding sends the hide-tab event and then a finish event that this same class
// hears, and only there are the widgets hidden and removed. The open flag in the shop data decides
// whether onShow() does its opening work. Widget pointers are borrowed from the tree and forgotten
// before the root goes; the diamond effect alone is retained. The current tab outlives a close, so
// a plain show returns to it.
struct TabRow {
  int nTab;
  int nEventID;
  const char* szButton;
  const char* szContainer;
};

// One row ties a tab number to its opening event, button and container. The constructor, the
// subscriptions and both widget maps are filled from these rows, so a tab added here reaches them
// all; the names must match the layout's.
const TabRow kTabs[] = {
    {CRecipientShop::kTabBean, LM_EV_UTE_SHOW_SHOP_BEAN, "Btn_Bean_tab_shop", "Panel_Bean_Shop_Container"},
    {CRecipientShop::kTabProp, LM_EV_UTE_SHOW_SHOP_PROP, "Btn_Prop_tab_shop", "Panel_Prop_Shop_Container"},
    {CRecipientShop::kTabRole, LM_EV_UTE_SHOW_SHOP_ROLE, "Btn_Role_tab_shop", "Panel_Role_Shop_Container"},
    {CRecipientShop::kTabTreasure, LM_EV_UTE_SHOW_SHOP_TREASURE, "Btn_Treasure_tab_shop",
     "Panel_Treasure_Shop_Container"},
    {CRecipientShop::kTabScene, LM_EV_UTE_SHOW_SHOP_SCENE, "Btn_Scene_tab_shop", "Panel_Scene_Shop_Container"},
    {CRecipientShop::kTabExchange, LM_EV_UTE_SHOW_SHOP_EXCHANGE, "Btn_Exchange_tab_shop",
     "Panel_Exchange_Shop_Container"},
    {CRecipientShop::kTabDiamond, LM_EV_UTE_SHOW_SHOP_DIAMOND_SHOP, "Btn_Diamond_tab_shop",
     "Panel_Diamond_Shop_Container"},
};

const char kContainerParent[] = "Panel_SPContainer_shop";
const char kEmptyContainer[] = "Panel_Empty_Shop_Container";
const char kFrameEffectAnchor[] = "Panel_CCBmaodian_shop";
const char kBeanLabel[] = "Label_marlodou_shop";
const char kDiamondLabel[] = "Label_zuanshi_shop";
const char kDiamondNode[] = "Img_zuanshiBG_shop";
const char kCloseButton[] = "Btn_guanbi_shop";
const char kBagButton[] = "Btn_beibao_shop";
const char kRechargeButton[] = "Btn_chongzhi_shop";

ShopDataManager* FrameShopData() { return ShopDataManager::getInstancePtr(); }

// The frame on show and its tab, under both names the tab panels read them by.
void RecordShopSwitch(bool bOpen) {
  ShopDataManager* shop = FrameShopData();
  shop->setShopSwitch(bOpen);
  shop->m_bIsShopShown = bOpen;
}

// Tab 0 means that no tab is on show; onTabHideFinish() writes it.
void RecordShopState(int nTab) {
  ShopDataManager* shop = FrameShopData();
  shop->setShopState(nTab);
  shop->m_nCurrShowTab = nTab;
}

void SendTabEvent(int nEventID, int nTab) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = nTab;
  CEventManager::GetInstancePtr()->SendEvent(nEventID, &param);
}

// Brightness and touch change together, so a dimmed button also ignores touches.
void FrameSetActive(Widget* pWidget, bool bActive) {
  pWidget->setBright(bActive);
  pWidget->setTouchEnabled(bActive);
}

// A negative amount is shown as 0.
std::string FrameAmount(int64_t llAmount) {
  std::string text;
  LMUIUtils::formatNumberWithUnits(text, llAmount < 0 ? 0 : llAmount, true);
  return text;
}

}  // namespace

// Numbers without a row, such as 0 or 8, give null.
const char* CRecipientShop::tabButtonName(int nTab) {
  for (const TabRow& row : kTabs)
    if (row.nTab == nTab) return row.szButton;
  return nullptr;
}

const char* CRecipientShop::tabContainerName(int nTab) {
  for (const TabRow& row : kTabs)
    if (row.nTab == nTab) return row.szContainer;
  return nullptr;
}

CRecipientShop::CRecipientShop() {
  // Lets the single handler onShowShopTab() find the tab from the event's ID.
  for (const TabRow& row : kTabs) m_mapEvent2Tab[row.nEventID] = row.nTab;
}

CRecipientShop::~CRecipientShop() {
  // Gives back the reference taken in playDiamondEffect(), in case the widgets were not released
  // through removeUI() before.
  if (m_pDiamondEffect) m_pDiamondEffect->release();
  m_pDiamondEffect = nullptr;
}

void CRecipientShop::init(NDisplay::IProvider* pProvider) {
  NDisplay::CRecipient::init(pProvider);
  if (pProvider) pProvider->registerUpdate(kLayout, this);
}

void CRecipientShop::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOW_SHOP, this, &CRecipientShop::onShowShop);
  for (const TabRow& row : kTabs) subscribeEvent(row.nEventID, this, &CRecipientShop::onShowShopTab);
  subscribeEvent(LM_EV_UTE_HIDE_SHOP, this, &CRecipientShop::onHideShop);
  // The frame listens to the finish event it sends itself in hideShopSequence(); without this
  // subscription the panel would stay visible after a hide.
  subscribeEvent(LM_EV_UTE_TAB_HIDE_FINISH_SHOP, this, &CRecipientShop::onTabHideFinish);
  subscribeEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, this, &CRecipientShop::onEconomicChange);
  subscribeEvent(LM_EV_UI_GET_MISSION_REWARD_SUCCESS_CGI_RSP, this, &CRecipientShop::onMissionRewardSuccess);
  subscribeEvent(LM_EV_UI_GET_MISSION_REWARD_FAIL_CGI_RSP, this, &CRecipientShop::onMissionRewardFail);
  subscribeEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, this, &CRecipientShop::onForceClose);
}

void CRecipientShop::onEnter() {
  NDisplay::CRecipient::onEnter();
  onEconomicInfoChange(kEconomicBeans | kEconomicDiamonds);
}

void CRecipientShop::onExit() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientShop::onExit()");
  LMPopupPanelNormal::hidePanel();
  // The sequence ends in onTabHideFinish() by way of an event, so this object must still be
  // subscribed here. With the switch already off there is nothing to hide a second time.
  if (FrameShopData()->getShopSwitch()) hideShopSequence();
  NDisplay::CRecipient::onExit();
}

void CRecipientShop::onResourceReady(std::string name) {
  if (name != kLayout) return;
  // Builds the widgets ahead of the first show and hides them at once. Hiding also turns the shop
  // switch off, which is what lets the next onShow() run its opening part.
  showShopPanel();
  hideShopPanel();
}

// ---------------------------------------------------------------- building and releasing

void CRecipientShop::showShopPanel() {
  // A built panel is left as it is, so repeated calls do not reset the labels or the tab buttons.
  if (m_pShopPanelRoot) return;
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  Widget* panel = FindNamedWidget(root, kRoot);
  // The provider's own tree is searched first; a new panel is created and put into the body only
  // when none is found there and the cache's check of the layout passes.
  if (!panel && m_pProvider) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
    if (cache && body && cache->checkRelativeResource(kLayout)) {
      panel = cache->createWidgetFromJsonFile(kLayout);
      if (panel) body->addChild(panel);
    }
  }
  // The root stays null after a failure, so the next call makes a fresh attempt.
  if (!panel) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[showShopPanel]: m_pShopPanelRoot NULL!");
    return;
  }
  m_pShopPanelRoot = panel;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[showShopPanel]: m_pShopPanelRoot ready!");
  addFullScreenWidget(m_pShopPanelRoot);

  m_pContainerParent = FindNamedWidget(m_pShopPanelRoot, kContainerParent);
  if (!m_pContainerParent) LogNullMember("m_pContainerParent");
  // A container that is not found is stored as null, which is why the code walking this map tests
  // the pointer. The search starts at the container parent, not at the root.
  for (const TabRow& row : kTabs) m_mapName2Container[row.nTab] = FindNamedWidget(m_pContainerParent, row.szContainer);
  m_pShopPanelEmpty = FindNamedWidget(m_pContainerParent, kEmptyContainer);

  NDisplay::BindChild(this, m_pShopPanelRoot, kCloseButton, toucheventselector(CRecipientShop::onTouchClose));
  NDisplay::BindChild(this, m_pShopPanelRoot, kBagButton, toucheventselector(CRecipientShop::onTouchBag));
  NDisplay::BindChild(this, m_pShopPanelRoot, kRechargeButton, toucheventselector(CRecipientShop::onTouchRecharge));

  m_pLabelBean = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pShopPanelRoot, kBeanLabel));
  m_pLabelDiamond = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pShopPanelRoot, kDiamondLabel));
  if (m_pLabelBean)
    m_pLabelBean->setText("0");
  else
    LogNullMember("m_pLabelBean");
  // The dash marks a label that has not shown an amount yet. onEconomicInfoChange() looks for it,
  // so that the first amount after a build does not set off the change effect.
  if (m_pLabelDiamond)
    m_pLabelDiamond->setText("-");
  else
    LogNullMember("m_pLabelDiamond");

  for (const TabRow& row : kTabs) {
    Widget* button = FindNamedWidget(m_pShopPanelRoot, row.szButton);
    m_mapName2TabButton[row.nTab] = button;
    // The tab buttons share one handler, which tells them apart by pointer through the map filled
    // here.
    NDisplay::BindTouch(this, button, toucheventselector(CRecipientShop::onTouchTab));
  }

  m_pEffectAnchor = FindNamedWidget(m_pShopPanelRoot, kFrameEffectAnchor);
  if (!m_pEffectAnchor) LogNullMember("m_pEffectAnchor");
  m_pNodeDiamond = FindNamedWidget(m_pShopPanelRoot, kDiamondNode);
  if (!m_pNodeDiamond) LogNullMember("m_pNodeDiamond");

  // Until chooseTab() picks one, the tab buttons can all be touched and no container is visible.
  for (auto& entry : m_mapName2TabButton)
    if (entry.second) FrameSetActive(entry.second, true);
  for (auto& entry : m_mapName2Container)
    if (entry.second) entry.second->setVisible(false);
  if (m_pShopPanelEmpty) m_pShopPanelEmpty->setVisible(false);
}

void CRecipientShop::removeUI() {
  // Runs even when no panel was built, since it goes by the layout's file name.
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientShop::removeUI()");
  if (!m_pShopPanelRoot) return;
  // Must come before forgetWidgets(), which clears the anchor that the light is looked up under.
  removeLight();
  forgetWidgets();
  removeFullScreenWidget(m_pShopPanelRoot);
  m_pShopPanelRoot->removeFromParent();
  m_pShopPanelRoot = nullptr;
  // The caches are purged only after the root has gone, because until then its widgets still use
  // the images. Sprite frames go first, as a cached frame holds a reference to its texture.
  cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
  cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void CRecipientShop::forgetWidgets() {
  m_pContainerParent = nullptr;
  m_pShopPanelEmpty = nullptr;
  m_pEffectAnchor = nullptr;
  m_pLabelBean = nullptr;
  m_pLabelDiamond = nullptr;
  m_pNodeDiamond = nullptr;
  // Drops only the extra reference; while the effect is still a child of the diamond node, the
  // tree keeps it alive until the root is removed.
  if (m_pDiamondEffect) m_pDiamondEffect->release();
  m_pDiamondEffect = nullptr;
  m_mapName2Container.clear();
  m_mapName2TabButton.clear();
}

void CRecipientShop::removeLight() {
  if (m_pEffectAnchor) NDisplay::RemoveChildrenByTag(m_pEffectAnchor, kLightTag);
}

// ---------------------------------------------------------------- showing and hiding

void CRecipientShop::onShow() {
  showShopPanel();
  ShopDataManager* shop = FrameShopData();
  // A show while the frame is already open skips the raising, the light and the opening animation,
  // and only refreshes the amounts and the layout.
  if (m_pShopPanelRoot && !shop->getShopSwitch()) {
    showOnTop(m_pShopPanelRoot);
    if (m_pEffectAnchor) {
      // Clearing by tag first keeps a single light under the anchor however often the shop is
      // opened.
      removeLight();
      cocos2d::CCNode* light = NDisplay::CreateEffectSprite(kLight);
      if (light) {
        light->setPosition(cocos2d::CCPoint(kLightX, kLightY));
        m_pEffectAnchor->addChild(light, 0, kLightTag);
        if (NDisplay::IEffectSprites* effects = NDisplay::DisplayServices::effectSprites)
          effects->runAnimation(light, kLight, false, true);
      }
    }
    if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(m_pShopPanelRoot))
      m_pProvider->playAnimation(layout, cocos2d::CCString::create(kAction));
    RecordShopSwitch(true);
  }
  if (m_pShopPanelRoot) onEconomicInfoChange(kEconomicBeans | kEconomicDiamonds);
  onResize();
}

void CRecipientShop::hideShopPanel() {
  LMPopupPanelNormal::hidePanel();
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientShop::hideShopPanel()");
  // The widgets are only made invisible here and can be shown again; destroying them is left to
  // removeUI().
  if (m_pShopPanelRoot) {
    m_pShopPanelRoot->setVisible(false);
    RecordShopSwitch(false);
  } else {
    LogNullMember("m_pShopPanelRoot");
  }
  removeLight();
  // Sent even when there was no panel to hide, so listeners must bear it without a preceding show.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOP_HAS_HIDEN, nullptr);
}

void CRecipientShop::hideShopSequence() {
  // The tab panel is told to hide before the finish event leads to the removal of the containers
  // it lives in.
  SendTabEvent(LM_EV_UTE_SHOP_HIDE_TAB, m_nCurTab);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_TAB_HIDE_FINISH_SHOP, nullptr);
}

// ---------------------------------------------------------------- tabs

void CRecipientShop::openOnTab(int nTab) {
  // chooseTab() comes first because it asks for the popup's show, whose slots build the widgets
  // and fill the maps that switchTab() then reads.
  chooseTab(nTab);
  switchTab(m_nCurTab, nTab);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_NOTIFY_FULL_CHECK_RED_DOT, nullptr);
}

void CRecipientShop::chooseTab(int nTab) {
  LMPopupPanelNormal::requestShow();
  // Everything is reset first, so the previous tab need not be known. Going from 2 to 5, all seven
  // buttons become active and all containers hidden, then button 5 is switched off and container 5
  // shown.
  for (auto& entry : m_mapName2TabButton) {
    if (entry.second)
      FrameSetActive(entry.second, true);
    else
      LogNullMember("it->second");
  }
  for (auto& entry : m_mapName2Container)
    if (entry.second) entry.second->setVisible(false);
  if (m_pShopPanelEmpty)
    m_pShopPanelEmpty->setVisible(false);
  else
    LogNullMember("m_pShopPanelEmpty");
  auto button = m_mapName2TabButton.find(nTab);
  if (button != m_mapName2TabButton.end() && button->second)
    FrameSetActive(button->second, false);
  else
    LogNullMember("m_mapName2TabButton[tab]");
  auto container = m_mapName2Container.find(nTab);
  if (container != m_mapName2Container.end() && container->second)
    container->second->setVisible(true);
  else
    LogNullMember("m_mapName2Container[tab]");
  // The recharge button leads to the diamond tab, so it is switched off while that tab is the
  // chosen one.
  if (Widget* recharge = FindNamedWidget(m_pShopPanelRoot, kRechargeButton))
    FrameSetActive(recharge, nTab != kTabDiamond);
}

void CRecipientShop::switchTab(int nFrom, int nTo) {
  // From 0 to 3 only the show event is sent; from 3 to 5, hide 3 and then show 5; from 3 to 3
  // there is no hide, but the show is sent again.
  if (nFrom != 0 && nFrom != nTo) SendTabEvent(LM_EV_UTE_SHOP_HIDE_TAB, nFrom);
  // Set before the show event, so getCurrentTab() already gives the new tab to a listener. The
  // shop data follows after the event, and during it still holds the earlier value.
  m_nCurTab = nTo;
  SendTabEvent(LM_EV_UTE_SHOP_SHOW_TAB, nTo);
  RecordShopState(nTo);
  auto button = m_mapName2TabButton.find(nTo);
  if (button != m_mapName2TabButton.end() && button->second) {
    LMFramework::LMEventParamBase param;
    // The click notice carries the button's widget name, and goes out also when the tab was opened
    // by an event instead of a touch.
    param.strParam1 = button->second->getName();
    CEventManager::GetInstancePtr()->PostEvent(LM_EV_UIE_BUTTON_CLICKED, &param);
  }
}

// ---------------------------------------------------------------- events

int CRecipientShop::onShowShop(int, LMFramework::LMEventParam*) {
  // With 4 as the last tab the shop reopens on 4; before any tab was opened the value is 0 and the
  // bean tab is used.
  openOnTab(m_nCurTab != 0 ? m_nCurTab : kTabBean);
  return 0;
}

int CRecipientShop::onShowShopTab(int nEventID, LMFramework::LMEventParam*) {
  auto it = m_mapEvent2Tab.find(nEventID);
  if (it != m_mapEvent2Tab.end()) openOnTab(it->second);
  return 0;
}

int CRecipientShop::onHideShop(int, LMFramework::LMEventParam*) {
  hideShopSequence();
  return 0;
}

int CRecipientShop::onTabHideFinish(int, LMFramework::LMEventParam*) {
  // Hiding must precede removeUI(): hideShopPanel() turns the shop switch off only while the root
  // exists, and a switch left on would make the next onShow() skip its opening part.
  hideShopPanel();
  RecordShopState(0);
  removeUI();
  return 0;
}

int CRecipientShop::onEconomicChange(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param) onEconomicInfoChange(param->nParam1);
  return 0;
}

int CRecipientShop::onMissionRewardSuccess(int, LMFramework::LMEventParam* pParam) {
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, pParam);
  return 0;
}

int CRecipientShop::onMissionRewardFail(int, LMFramework::LMEventParam* pParam) {
  if (!pParam) return 0;
  const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  // Result 141 picks text 295 and any other result text 103. Without the outer game data the text
  // is empty, but the dialog is still shown.
  const std::string text =
      outer ? outer->getStringByID(pParam->m_nResultID == kRewardFailCode ? kRewardFailString : kRewardOtherString)
            : std::string();
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  if (!root || !dialogs) return 0;
  cocos2d::ui::LMTimerTipsDialog* dialog = dialogs->createTimerTipsDialog(root, kTimerTipsLayout);
  if (!dialog) return 0;
  dialog->setTextLabelName(kTimerTipsLabel);
  dialog->setTipsText(text, false);
  dialog->setShowSeconds(kTimerTipsSeconds);
  dialog->show();
  return 0;
}

int CRecipientShop::onForceClose(int, LMFramework::LMEventParam*) {
  LMPopupPanelNormal::hidePanel();
  // Unlike onExit(), this does not look at the shop switch first, so the hide events go out even
  // when the shop is closed.
  hideShopSequence();
  return 0;
}

// ---------------------------------------------------------------- currencies

void CRecipientShop::onEconomicInfoChange(int nFlags) {
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // The flags are bits: 1 refreshes the beans, 2 the diamonds, 3 both. With no player data the
  // amount is 0.
  if (nFlags & kEconomicBeans) {
    const std::string text = FrameAmount(self ? self->m_n64Bean : 0);
    if (m_pLabelBean) m_pLabelBean->setText(text);
  }
  if (!(nFlags & kEconomicDiamonds)) return;
  // The node is needed as the parent of the effect, so if either widget is missing the diamond
  // amount is not updated at all.
  if (!m_pLabelDiamond || !m_pNodeDiamond) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s : Not Found m_pLabelDiamond or m_pNodeDiamond :%p, %p",
           "CRecipientShop::onEconomicInfoChange", static_cast<void*>(m_pLabelDiamond),
           static_cast<void*>(m_pNodeDiamond));
    return;
  }
  const std::string text = FrameAmount(self ? self->m_n64Diamond : 0);
  const std::string old = m_pLabelDiamond->getStringValue();
  m_pLabelDiamond->setText(text);
  // The shortened texts are compared, not the amounts: a change too small to alter the text plays
  // nothing, while a fall plays the effect just as a rise does.
  if (text != old && old != "-") playDiamondEffect();
}

void CRecipientShop::playDiamondEffect() {
  NDisplay::IEffectSprites* effects = NDisplay::DisplayServices::effectSprites;
  if (!effects) return;
  // The effect is made once and replayed while it still hangs under the current node. The retained
  // reference keeps the pointer valid for this getParent() test even if the tree has dropped the
  // node.
  if (!m_pDiamondEffect || m_pDiamondEffect->getParent() != m_pNodeDiamond) {
    if (m_pDiamondEffect) m_pDiamondEffect->release();
    m_pDiamondEffect = effects->createByCcbi(kDiamondEffect);
    if (!m_pDiamondEffect) return;
    m_pDiamondEffect->retain();
    m_pDiamondEffect->setPosition(cocos2d::CCPoint(kDiamondEffectX, kDiamondEffectY));
    m_pNodeDiamond->addChild(m_pDiamondEffect);
  }
  effects->runAnimation(m_pDiamondEffect, kDiamondTimeline, false, false);
}

// ---------------------------------------------------------------- buttons

void CRecipientShop::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Closing goes through the hide event, which comes back to onHideShop(), so other listeners
  // learn of it too.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_HIDE_SHOP, nullptr);
}

void CRecipientShop::onTouchBag(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (NDisplay::IBagPanel* bag = NDisplay::DisplayServices::bagPanel) bag->openBag(0);
  // Only the frame is hidden: no hide-tab event is sent, and the widgets and the current tab are
  // kept.
  hideShopPanel();
}

void CRecipientShop::onTouchRecharge(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Comes back through onShowShopTab(), as if the diamond tab had been asked for from outside.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_DIAMOND_SHOP, nullptr);
}

void CRecipientShop::onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  for (const auto& entry : m_mapName2TabButton) {
    if (entry.second && entry.second == pSender) {
      // The number is copied and the loop left right after the switch, since chooseTab() asks for
      // the popup's show, which can write to this map. Unlike openOnTab(), a touch asks for no
      // red-dot check.
      const int tab = entry.first;
      chooseTab(tab);
      switchTab(m_nCurTab, tab);
      return;
    }
  }
}
