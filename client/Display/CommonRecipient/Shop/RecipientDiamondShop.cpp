// The diamond tab: its content in the shop frame's container, the goods grid, the weekly recharge
// mission and the red dots; the purchase: pay limit, restriction check, pay page and window, the
// page's result and the payment statistics.
#include "Display/CommonRecipient/Shop/RecipientDiamondShop.h"

#include <algorithm>
#include <cstdint>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataWeekRechargeMission.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RemindWareData.h"
#include "Display/CommonRecipient/Shop/PayPages.h"
#include "Display/CommonRecipient/Shop/RecipientShopBuyChecker.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorPurchase.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/LMWebGeneralController.h"
#include "Source/Scene/LoadingSprite.h"
#include "Source/Scene/ShopItem.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

// Runs the diamond tab from shared shop data and events; little is kept here beyond the shop
// items, the loading flag and the last payment tried. Showing the tab or updating the shop leads
// to refresh, which finds or makes the content, picks the container, rebuilds the grid and redraws
// the mission. A buy event either goes straight to the pay limit check or first asks for a
// purchase check, whose reply leads to the same limit check. Passing it opens the pay page, and
// the page's result arrives later as a separate event. Hiding the tab undoes items, content,
// timers and loading.
cocos2d::CCScheduler* DiamondScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Gives an empty string when the outer game data is missing, so callers can pass the result on
// without a check.
std::string DiamondString(int nId) {
  const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  return outer ? outer->getStringByID(nId) : std::string();
}

int TabOf(LMFramework::LMEventParam* pParam) {
  // The cast gives null both for a missing parameter and for one of another type; both end as -1.
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  return param ? param->nParam1 : -1;
}

// Parents before children, each widget the next number; a widget with a child that is not a
// widget takes one number for its whole subtree.
void DiamondDrawingOrder(Widget* pWidget, float& fNext) {
  // The number goes to the whole subtree first, then the recursion overwrites it child by child. A
  // cell with two plain child widgets ends as 1, 2 and 3.
  pWidget->setGlobalZOrderRecursively(++fNext);
  cocos2d::CCArray* children = pWidget->getChildren();
  if (!children) return;
  // All children are checked before the first one is numbered, so a mixed list is left entirely on
  // the parent's number instead of being numbered halfway.
  for (cocos2d::CCObject* child : children->data())
    if (!dynamic_cast<Widget*>(child)) return;
  for (cocos2d::CCObject* child : children->data()) DiamondDrawingOrder(static_cast<Widget*>(child), fNext);
}

void ShowNamed(Widget* pParent, const char* szName, bool bShow) {
  Widget* widget = FindNamedWidget(pParent, szName);
  if (widget)
    widget->setVisible(bShow);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
}

bool CarriesTreasureSkill(const GoodData& goods) {
  // The count comes with the data and may exceed the array, so it is cut to the array's size
  // before it bounds the loop.
  const int count = goods.m_nSkillIDCount < GoodData::kMaxSkillID ? goods.m_nSkillIDCount : GoodData::kMaxSkillID;
  for (int i = 0; i < count; ++i)
    if (goods.m_arrSkillID[i] / 10000 == CRecipientDiamondShop::kTreasureSkill) return true;
  return false;
}

// An unsigned decimal at the start of the text; false when it starts with no digit.
bool ReadUnsigned(const std::string& text, uint64_t* pValue) {
  uint64_t value = 0;
  size_t i = 0;
  // Reading stops at the first character that is not a digit: "12ab" gives 12, while "ab" and an
  // empty text leave i at 0 and return false.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    // Holding the value at 4294967296 also keeps the next multiplication by ten far inside 64
    // bits, however many digits follow.
    if (value > UINT32_MAX) value = UINT32_MAX + uint64_t{1};  // out of range stays out of range
  }
  *pValue = value;
  return i > 0;
}

void ReportValues(int nType, int nSubType, const std::vector<uint32_t>& values) {
  // The pointer is used only when the fetch succeeds; without the statistics behaviour the report
  // is dropped silently.
  NLogic::IClientStatisticValues* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic_VecVal(nType, nSubType, values);
}

void ReportPlain(int nModule, int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(nModule, nAction);
}

uint32_t SceneId() {
  const LMInGameUserData* inGame = LMDataManager::GetInstancePtr()->getInGameUserData();
  return static_cast<uint32_t>(inGame ? inGame->getSceneID() : 0);
}

// Today's pay limit for the price: the purchase behaviour's check (which asks for the limit again
// when it refuses), or the same check on the shop data when the behaviour is missing.
bool CanPayWithLimit(int nPrice) {
  NLogic::CBehaviorPurchase* purchase = nullptr;
  // The behaviour's answer is final when it exists; the shop data below is read only without it.
  if (fetchLogicBehavior(&purchase)) return purchase->checkCanPayWithLimit(nPrice);
  const ShopDataManager* shop = ShopDataManager::getInstancePtr();
  // The price is multiplied by 100 to match the unit of the limit. With a limit of 10000 and 4000
  // already paid, a price of 60 passes (6000 >= 6000) and 61 is refused. The 64-bit arithmetic
  // keeps large values from overflowing, and a closed limit lets every price through.
  return shop->m_bCloseLimit ||
         static_cast<int64_t>(shop->m_nDayLimit) - shop->m_nDayAlreadyPay >= static_cast<int64_t>(nPrice) * 100;
}

// Zero and negative prices become 0, because converting a negative float to an unsigned type is
// undefined. A fraction is dropped, so 6.9 is reported as 6.
uint32_t PriceValue(float fPrice) { return fPrice > 0.f ? static_cast<uint32_t>(fPrice) : 0u; }

}  // namespace

CRecipientDiamondShop::~CRecipientDiamondShop() {
  // Pending timers such as the check's time-out hold this object as their target and must not fire
  // after it is gone.
  if (cocos2d::CCScheduler* scheduler = DiamondScheduler()) scheduler->unscheduleAllForTarget(this);
  releaseItems();
}

// The mission status is asked for here as well as on each showing of the tab, so data may already
// be there when the tab is first drawn.
void CRecipientDiamondShop::onEnter() {
  CRecipient::onEnter();
  requestMissionStatus();
}

// Three mission events share onMissionChanged since each needs just a redraw from the stored
// mission data. The status reply has its own handler, which also logs.
void CRecipientDiamondShop::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOP_SHOW_TAB, this, &CRecipientDiamondShop::onShowTab);
  subscribeEvent(LM_EV_UTE_SHOP_HIDE_TAB, this, &CRecipientDiamondShop::onHideTab);
  subscribeEvent(LM_EV_UTE_UPDATE_SHOP, this, &CRecipientDiamondShop::onUpdateShop);
  subscribeEvent(LM_EV_UI_GET_MISSION_STATUS_SUCCESS_CGI_RSP, this, &CRecipientDiamondShop::onMissionStatus);
  subscribeEvent(LM_EV_UI_NOTIFY_MISSION_PROGRESS, this, &CRecipientDiamondShop::onMissionChanged);
  subscribeEvent(LM_EV_UI_UPDATE_MISSION, this, &CRecipientDiamondShop::onMissionChanged);
  subscribeEvent(LM_EV_UI_GET_MISSION_REWARD_SUCCESS_CGI_RSP, this, &CRecipientDiamondShop::onMissionChanged);
  subscribeEvent(LM_EV_UI_SHOP_DIAMOND_ITEM_BUY, this, &CRecipientDiamondShop::onTouchButtonBuy);
  subscribeEvent(LM_EV_UI_RSP_CHECK_PURCHASE, this, &CRecipientDiamondShop::onRspCheckPurchase);
  subscribeEvent(LM_EV_UTE_WEBVIEW_RESULT, this, &CRecipientDiamondShop::onWebViewResult);
  subscribeEvent(LM_EV_UI_HIGHT_PAY_LIMIT_RSP, this, &CRecipientDiamondShop::onHighPayLimit);
  subscribeEvent(LM_EV_UI_DIAMOND_TILL_BOX_WEBVIEW, this, &CRecipientDiamondShop::showTillBoxWebView);
}

// True only while the shop is open on this tab. Shop updates and purchase check replies are
// ignored otherwise, as they would act on content that onHideTab has removed.
bool CRecipientDiamondShop::shownOnOwnTab() {
  const ShopDataManager* shop = ShopDataManager::getInstancePtr();
  return shop->IsShopShown() && shop->getCurrShowTab() == kTab;
}

void CRecipientDiamondShop::requestMissionStatus() {
  NLogic::CBehaviorMission* mission = nullptr;
  // The request only starts here; its reply comes back as an event and redraws the mission through
  // onMissionStatus.
  if (fetchLogicBehavior(&mission)) mission->reqMissionStatusCgi({kMission});
}

// ---------------------------------------------------------------- the tab

int CRecipientDiamondShop::onShowTab(int, LMFramework::LMEventParam* pParam) {
  if (TabOf(pParam) != kTab) return 0;
  // The reply is not awaited: refresh below draws with the mission data held now, and
  // onMissionStatus draws again when the new status arrives.
  requestMissionStatus();
  const bool welfare = LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "onShowDiamondShop bEnableWelfareSystem:%d", welfare ? 1 : 0);
  // The showing of the mission is counted only when the welfare switch is on, the case in which
  // goodsContainer picks the container with the mission.
  if (welfare) ReportPlain(LM_WREN_COMMON, LM_WREN_COMMON_ONSHOW_WEEK_RECHARGE_MISSION);
  refresh();
  return 0;
}

int CRecipientDiamondShop::onUpdateShop(int, LMFramework::LMEventParam*) {
  if (shownOnOwnTab()) refresh();
  return 0;
}

int CRecipientDiamondShop::onMissionStatus(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "onMissionStatusCgiRsp");
  updateMissionUI();
  return 0;
}

int CRecipientDiamondShop::onMissionChanged(int, LMFramework::LMEventParam*) {
  updateMissionUI();
  return 0;
}

int CRecipientDiamondShop::onHideTab(int, LMFramework::LMEventParam* pParam) {
  if (TabOf(pParam) != kTab) return 0;
  // The items were built on cells inside the content, so they are stopped and released before the
  // content is taken out of the tree.
  releaseItems();
  if (Widget* content = getContent()) content->removeFromParent();
  DiamondScheduler()->unscheduleAllForTarget(this);
  // The check's time-out is gone with the tab, and its reply is dropped while another tab shows:
  // the loading it put up goes now, or it would stay over the lobby.
  if (m_bCheckLoading) hideLoading();
  // Sprite frames go first because each holds a reference to its texture; in the other order those
  // textures would still count as used and stay in memory.
  cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
  cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
  return 0;
}

// The order matters: the content must exist before a container can be picked in it, and the
// container before the grid can be filled. When the content can't be made, the container is null
// and rebuildGrid returns at once.
void CRecipientDiamondShop::refresh() {
  ensureContent();
  Widget* container = goodsContainer();
  rebuildGrid(container);
  updateMissionUI();
}

// The content is looked up by name on each call and no pointer is kept, so nothing dangles after
// onHideTab removes it. The result is null before the first showing, after a hide and without a
// provider.
Widget* CRecipientDiamondShop::getContent() const {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  return FindNamedWidget(FindNamedWidget(root, kContainer), kPanel);
}

Widget* CRecipientDiamondShop::ensureContent() {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  Widget* container = FindNamedWidget(root, kContainer);
  if (!container) return nullptr;
  Widget* content = FindNamedWidget(container, kPanel);
  // Content that is already there is used again, so repeated shop updates do not stack copies in
  // the container.
  if (content) return content;
  CWidgetCache* cache = CWidgetCache::getInstance();
  content = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
  if (content) container->addChild(content);
  return content;
}

Widget* CRecipientDiamondShop::goodsContainer() {
  const bool welfare = LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "getShopPanelContainer bEnableWelfareSystem:%d", welfare ? 1 : 0);
  Widget* content = getContent();
  Widget* withMission = FindNamedWidget(content, kWithMission);
  Widget* goodsOnly = FindNamedWidget(content, kGoodsOnly);
  // Both containers are set on each refresh, so a change of the welfare switch since the last one
  // also hides the container that was in use.
  ShowNamed(content, kGoodsOnly, !welfare);
  ShowNamed(content, kWithMission, welfare);
  return welfare ? withMission : goodsOnly;
}

// Looks in the container that the welfare switch selects now. It only searches, and gives null
// until gridOf has built the grid there.
cocos2d::ui::CustomGridView* CRecipientDiamondShop::getGrid() const {
  Widget* content = getContent();
  if (auto* grid = dynamic_cast<cocos2d::ui::CustomGridView*>(FindNamedWidget(
          FindNamedWidget(content,
                          LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem ? kWithMission : kGoodsOnly),
          kGridName)))
    return grid;
  return nullptr;
}

cocos2d::ui::CustomGridView* CRecipientDiamondShop::gridOf(Widget* pContainer) {
  if (!pContainer) return nullptr;
  // A grid from an earlier refresh is returned as it is; everything below runs only the first time
  // for a container.
  if (auto* grid = dynamic_cast<cocos2d::ui::CustomGridView*>(FindNamedWidget(pContainer, kGridName))) return grid;
  // The layout holds a plain scroll view that serves as the pattern: the grid takes its
  // properties, its parent and its place, and the scroll view is then hidden.
  auto* scroll = dynamic_cast<cocos2d::ui::ScrollView*>(FindNamedWidget(pContainer, kScrollView));
  if (!scroll) return nullptr;
  cocos2d::ui::CustomGridView* grid = cocos2d::ui::CustomGridView::create();
  if (!grid) return nullptr;
  grid->copySpecialPropertiesFromScrollView(scroll);
  grid->copyPropertiesFrom(scroll, 15);  // position, anchor, size and z-order
  if (cocos2d::CCNode* parent = scroll->getParent()) parent->addChild(grid);
  grid->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  // Four goods stand in a row, so ten goods take three rows, the last with two.
  grid->setNumOfItemsInARow(4);
  grid->setLayoutType(cocos2d::ui::LAYOUT_RELATIVE);
  grid->setPosition(scroll->getPosition());
  grid->setName("GridView_shangpin_shop");
  grid->setItemsMargin(25.f, 0.f);
  grid->setFirstItemPosition(33.f, 0.f);
  grid->setSize(scroll->getSize());
  grid->setThumbAndChannelSprite(cocos2d::CCScale9Sprite::create(kScrollThumb),
                                 cocos2d::CCScale9Sprite::create(kScrollTrack), 0, 0, 1.f);
  grid->setVisible(true);
  scroll->setVisible(false);
  Widget* background = FindNamedWidget(pContainer, kListBackground);
  if (background) {
    // The layout's own background is hidden and handed to the grid as the pattern for its
    // background items. Without it the grid still works, and only the log tells.
    background->setVisible(false);
    grid->setBackgroundItem(background);
  } else {
    LogNullMember("pPanelListBG");
  }
  // This is the name that the search at the top and getGrid look for. Under another one, the next
  // refresh would not find the grid and would build a second.
  grid->setName(kGridName);
  return grid;
}

// Restricted goods are offered only when some role in the role shop carries the treasure skill;
// without one the list is empty, whatever the restricted shop holds.
std::vector<CRecipientDiamondShop::GoodsEntry> CRecipientDiamondShop::restrictedGoodsList() {
  const ShopDataManager* shop = ShopDataManager::getInstancePtr();
  bool treasureRole = false;
  for (const GoodData& role : shop->getGoodDataByType(kRoleShop))
    treasureRole = treasureRole || CarriesTreasureSkill(role);
  std::vector<GoodsEntry> list;
  if (!treasureRole) return list;
  const std::vector<GoodData>& restricted = shop->getGoodDataByType(kRestrictedShop);
  // The position is the index in the shop's full list, hidden goods included, because
  // onTouchButtonBuy looks goods up by that index. If the second of three is hidden, the entries
  // carry 0 and 2, not 0 and 1.
  for (size_t i = 0; i < restricted.size(); ++i)
    if (restricted[i].shouldShow()) list.push_back({static_cast<int>(i), restricted[i]});
  return list;
}

std::vector<CRecipientDiamondShop::GoodsEntry> CRecipientDiamondShop::goodsList() {
  const std::vector<GoodData>& diamonds = ShopDataManager::getInstancePtr()->getGoodDataByType(kDiamondShop);
  std::vector<GoodsEntry> list;
  for (size_t i = 0; i < diamonds.size(); ++i) list.push_back({static_cast<int>(i), diamonds[i]});
  // Restricted goods follow the diamonds but keep positions of their own list: after six diamonds,
  // the restricted good at index 0 is the seventh cell and still has position 0. Position and shop
  // type are therefore needed together to name a good.
  for (GoodsEntry& entry : restrictedGoodsList()) list.push_back(std::move(entry));
  return list;
}

void CRecipientDiamondShop::rebuildGrid(Widget* pContainer) {
  cocos2d::ui::CustomGridView* grid = gridOf(pContainer);
  if (!grid) return;
  grid->removeAllItems();
  // The old items go with the old cells; otherwise m_vecItems would grow with each refresh and
  // keep items for cells no longer in the grid.
  releaseItems();
  Widget* cellTemplate = FindNamedWidget(pContainer, kTemplate);
  // The old cells are already gone at this point, so a layout without the template leaves an empty
  // grid, not an outdated one.
  if (!cellTemplate) {
    LogNullMember("pPanelItemTemplate");
    return;
  }
  cellTemplate->setVisible(false);
  const std::vector<GoodsEntry> list = goodsList();
  for (size_t n = 0; n < list.size(); ++n) {
    Widget* cell = cellTemplate->clone();
    if (!cell) continue;
    // The template was hidden above and a clone takes over that state, so each cell has to be
    // shown again.
    cell->setVisible(true);
    cell->setUserDataInt(static_cast<unsigned int>(n));
    grid->pushBackCustomItem(cell);
    // The reference from new belongs to m_vecItems and is given back in releaseItems. The item
    // gets shop type and position rather than the cell number, which differs for restricted goods.
    m_vecItems.push_back(new LMShopItemDiamond(cell, list[n].goods.m_curCfgShopType, list[n].nPosition, 0));
    // Counting starts again for each cell, so the same widget in two cells gets the same number.
    // It runs after the item is made, so widgets the item has put into the cell by then are
    // numbered too.
    float next = 0.f;
    DiamondDrawingOrder(cell, next);
  }
  grid->addEventListenerGridView(this, gridvieweventselector(CRecipientDiamondShop::onGridEvent));
}

void CRecipientDiamondShop::onGridEvent(cocos2d::CCObject* pSender, int nType) {
  auto* grid = dynamic_cast<cocos2d::ui::CustomGridView*>(pSender);
  // The grid reports other events through the same callback; only the hover one moves the
  // selection mark.
  if (nType != kGridHoverEvent || !grid) return;
  const int selected = grid->getCurSelectedIndex();
  cocos2d::CCArray* items = grid->getItems();
  if (!items) return;
  int index = 0;
  for (cocos2d::CCObject* object : items->data()) {
    // Each cell is set, not just the selected one, which clears the previous mark. A selected
    // index that matches no cell hides all marks.
    if (Widget* mark = FindNamedWidget(static_cast<Widget*>(object), kSelection)) mark->setVisible(index == selected);
    ++index;
  }
}

void CRecipientDiamondShop::releaseItems() {
  std::vector<LMShopItemDiamond*> items;
  // The member list is emptied before any item is touched, so a call that comes back here during
  // the release finds nothing to release twice.
  items.swap(m_vecItems);
  for (LMShopItemDiamond* item : items) {
    item->stopAllSchedules();
    // An item's timers are removed before its reference is given up, so none is left to fire for
    // an item that is no longer in use.
    if (cocos2d::CCScheduler* scheduler = DiamondScheduler()) scheduler->unscheduleAllForTarget(item);
    item->release();
  }
}

// ---------------------------------------------------------------- the weekly recharge mission

void CRecipientDiamondShop::updateMissionUI() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "updateMissionUI");
  const DataWeekRechargeMission* data = DataWeekRechargeMission::getInstance();
  const WeekRechargeMissionSvr* svr = data->getMissionSvrData();
  const WeekRechargeMissionCfg* cfg = data->getMissionCfgData();
  Widget* content = getContent();
  Widget* container =
      FindNamedWidget(content, LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem ? kWithMission : kGoodsOnly);
  Widget* panel = FindNamedWidget(container, "Panel_Mission");
  if (panel) {
    // The plain label is blanked because the rich text made below shows the description in its
    // place.
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(panel, "Label_MissionDesc")))
      label->setText("");
    // The rich text is made here, not in the layout.
    if (Widget* old = FindNamedWidget(panel, "RichText_MissionDesc")) old->removeFromParent();
    cocos2d::ui::RichText* rich = cocos2d::ui::RichText::create();
    if (rich) {
      rich->setAnchorPoint(cocos2d::CCPoint(0.f, 0.5f));
      rich->setPosition(cocos2d::CCPoint(0.f, 10.f));
      rich->setName("RichText_MissionDesc");
      panel->addChild(rich);
    }
    // All three state widgets are switched off here, and the status branches below turn on exactly
    // one; this way no mark of an earlier status remains.
    ShowNamed(panel, "Button_GetReward", false);
    ShowNamed(panel, "ImageView_HasGotReward", false);
    ShowNamed(panel, "ImageView_Doing", false);
    ShowNamed(panel, "ImageView_LoadingBarHolder", true);
    BindChild(this, panel, "Button_GetReward", toucheventselector(CRecipientDiamondShop::onTouchGetReward));
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, %s", svr ? "pMissionSvrData!=NULL" : "pMissionSvrData=NULL",
           cfg ? "pMissionCfgData!=NULL" : "pMissionCfgData=NULL");
    // Either half can be missing, for instance before the status reply. The panel is then hidden,
    // and the next mission event tries again.
    if (!svr || !cfg) {
      panel->setVisible(false);
    } else {
      panel->setVisible(true);
      int progress = svr->nProgress;
      std::string text;
      // Status values are ordered: below kMissionRewardReady the mission is running, equal means
      // the reward can be fetched, above means it has been taken.
      if (svr->nStatus < kMissionRewardReady) {
        // The configured text is filled, never read as a format.
        // The progress comes from the server: what is left stays within the int range.
        const int64_t left = static_cast<int64_t>(cfg->nTargetCount) - svr->nProgress;
        // The arguments are target, shown number and what is left: with a target of 100 and a
        // progress of 30, the third one is 70.
        text = StringUtil::formatText(
            cfg->strProgressText,
            {cfg->nTargetCount, cfg->nShowNumber, static_cast<int>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX))});
        // Only the progress text is cut, to one less than kMissionTextSize; the reward text is
        // added afterwards at full length.
        if (text.size() > kMissionTextSize - 1) text.resize(kMissionTextSize - 1);
        text += cfg->strRewardText;
        ShowNamed(panel, "ImageView_Doing", true);
      } else if (svr->nStatus == kMissionRewardReady) {
        text = cfg->strCompletedText + cfg->strRewardText;
        ShowNamed(panel, "Button_GetReward", true);
        // A finished mission shows the target as its progress, so the bar is full and the label
        // reads like "100/100" whatever count the server sent.
        progress = cfg->nTargetCount;
      } else {
        text = cfg->strRewardedText + cfg->strRewardText;
        ShowNamed(panel, "ImageView_HasGotReward", true);
        progress = cfg->nTargetCount;
      }
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "nHasFinishCount:%d, strDesc:%s", progress, text.c_str());
      if (rich) rich->initWithString(text, 0, cocos2d::CCSizeZero);
      // A target of 0 would divide by zero, so it counts as 0 percent.
      float percent =
          cfg->nTargetCount != 0 ? static_cast<float>(progress) / static_cast<float>(cfg->nTargetCount) * 100.f : 0.f;
      // Small progress is raised to 5 so that a started mission shows something in the bar: 1 of
      // 100 is drawn as 5, 30 of 100 stays 30, and 0 stays empty.
      if (percent > 0.f && percent < 5.f) percent = 5.f;
      // A bar holds 0 to 100: a server's progress beyond its target fills it, below 0 empties it.
      percent = std::clamp(percent, 0.f, 100.f);
      // The bar takes whole percent and the fraction is dropped, so 2 of 3 gives 66.
      if (auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(FindNamedWidget(panel, "LoadingBar_Mission")))
        bar->setPercent(static_cast<int>(percent));
      if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(panel, "Label_Progress"))) {
        label->enableOutline(cocos2d::ccc4(85, 96, 163, 255), 1);
        label->setText(std::to_string(progress) + "/" + std::to_string(cfg->nTargetCount));
        label->setVisible(true);
      }
    }
  }
  // The dots are updated even when the mission panel is missing, since they do not depend on this
  // tab's content.
  updateRedDots();
}

void CRecipientDiamondShop::updateRedDots() {
  const DataWeekRechargeMission* data = DataWeekRechargeMission::getInstance();
  const WeekRechargeMissionSvr* svr = data->getMissionSvrData();
  // Without both halves of the mission data the dots keep their last state, and no check is asked
  // for.
  if (!svr || !data->getMissionCfgData()) return;
  CRemindWareData* reminders = CRemindWareData::getInstance();
  if (!reminders) return;
  for (const char* key : {"Img_RedDot_NewShop_Diamond", "llcustom@shop_ui~0_RedDot_ForYunying",
                          "llcustom@shop_ui~0_RedDot_ForYunyingPlaying"}) {
    // A key that has no reminder registered is skipped before its index is looked up.
    if (reminders->countByKey(key) == 0) continue;
    TRemindWareItem* item = reminders->itemByIndex(reminders->indexByName(key));
    if (!item) continue;
    // The dot shows only while a reward waits to be fetched; it goes out again once the status
    // moves past that.
    item->bOperateShow = svr->nStatus == kMissionRewardReady;
    reminders->indexOf(item);
  }
  // Sent once after all keys are set, so the full check sees the new state of each.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_NOTIFY_FULL_CHECK_RED_DOT, nullptr);
}

void CRecipientDiamondShop::onTouchGetReward(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Only the end of a touch counts; without this test one press would send the request for its
  // beginning and its moves as well.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  NLogic::CBehaviorMission* mission = nullptr;
  // The panel is not changed here. It is redrawn when the reward event arrives at
  // onMissionChanged, so a failed request leaves the button in place.
  if (fetchLogicBehavior(&mission)) mission->reqMissionGetRewardCgi(kMission);
}

// ---------------------------------------------------------------- buying

int CRecipientDiamondShop::onTouchButtonBuy(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  const int shopType = param->nParam1;
  const int index = param->nParam2;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientDiamondShop::onTouchButtonBuy EShopType = %d,index = %d", shopType, index);
  const std::vector<GoodData>& list = ShopDataManager::getInstancePtr()->getGoodDataByType(shopType);
  // The negative test comes first because the cast to size_t would turn -1 into a huge number.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientDiamondShop::onTouchButtonBuy index error");
    return 0;
  }
  // A copy is taken, so the good stays valid if the shop's list is replaced while the purchase is
  // being started.
  const GoodData goods = list[static_cast<size_t>(index)];
  std::vector<uint32_t> values = {static_cast<uint32_t>(goods.m_nSaleNum), PriceValue(goods.m_fPrice), 0, 0, SceneId()};
  // A click on a restricted good adds a sixth value, 1; other clicks report five.
  if (shopType == kRestrictedShop) values.push_back(1);
  // The click is reported before the type is examined and before any limit or restriction check,
  // so refused purchases are counted too.
  ReportValues(LM_WREN_PAYMENT_SHOP_DIAMOND_TAB, LM_WREN_PAYMENT_SHOP_DIAMOND_CLICK, values);
  // Diamonds go straight to the pay limit. Restricted goods need the server's consent first and
  // reach the same limit check from onRspCheckPurchase.
  if (shopType == kDiamondShop)
    payWithLimitCheck(goods, false);
  else if (shopType == kRestrictedShop)
    checkPurchase(goods);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientDiamondShop::onTouchButtonBuy error type = %d", shopType);
  return 0;
}

void CRecipientDiamondShop::payWithLimitCheck(const GoodData& goods, bool bFromPurchaseCheck) {
  if (CanPayWithLimit(static_cast<int>(goods.m_fPrice))) {
    // Count and price are kept because the page's result is reported from them in onWebViewResult.
    // They are set only when the page is really opened, so a refusal leaves the previous values.
    m_nPayingDiamondCount = goods.m_nSaleNum;
    m_fPayingPrice = goods.m_fPrice;
    openPayPage(goods.m_nSaleNum, goods.m_nGoodSeq, bFromPurchaseCheck);
    return;
  }
  const int64_t remaining = RecipientShopBuyChecker::remainingPayLimit();
  // With nothing left a fixed text is used; otherwise the remaining amount is put into the
  // configured one.
  const std::string text =
      remaining == 0 ? DiamondString(kPayLimitUsedUpString)
                     : StringUtil::formatText(DiamondString(kPayLimitLeftString), {static_cast<long long>(remaining)});
  showLinkTips(text);
}

// For 60 diamonds with number 3 bought directly and the switch off, the query is
// "?diamondCount=60&seq=3&debug=false". A purchase that passed the restriction check also carries
// the currency group. The size suffix is not part of it and is added by openPayPage.
std::string CRecipientDiamondShop::payPageUrl(int nDiamondCount, int nSeq, bool bFromPurchaseCheck) {
  std::string url = std::string(PayPages::kSite) + PayPages::kPayPagePath;
  url += "?diamondCount=" + std::to_string(nDiamondCount) + "&seq=" + std::to_string(nSeq);
  if (bFromPurchaseCheck) url += "&currency_group=moneygod";
  url += PayPages::sandboxBuy() ? "&debug=true" : "&debug=false";
  return url;
}

std::string CRecipientDiamondShop::payWindowUrl() {
  // The pay window takes the switch as sandbox=1 or 0, unlike the pay page, which reads debug=true
  // or false.
  return std::string(PayPages::kSite) + PayPages::kPayWindowPath +
         (PayPages::sandboxBuy() ? "?sandbox=1" : "?sandbox=0");
}

void CRecipientDiamondShop::openPayPage(int nDiamondCount, int nSeq, bool bFromPurchaseCheck) {
  // The suffix has to come last, behind the whole query, and is not a query value itself.
  const std::string url = payPageUrl(nDiamondCount, nSeq, bFromPurchaseCheck) + PayPages::webBuySizeSuffix();
  if (ILMFakeUrlHandler* handler = DisplayServices::fakeUrlHandler)
    handler->go(std::string("llcustom@") + FAKE_URL_OP_URLIN + "~" + url, 1);
  NLogic::IClientStatisticInts* statistic = nullptr;
  if (fetchLogicBehavior(&statistic))
    statistic->oWrenClientStatistic_int_int(LM_WREN_OPEN_SPECIAL_DIALOG, LM_WREN_BUY_DIAOMOND_WEBVIEW_CLICK,
                                            nDiamondCount, nSeq);
}

void CRecipientDiamondShop::checkPurchase(const GoodData& goods) {
  NLogic::CBehaviorPurchase* purchase = nullptr;
  if (fetchLogicBehavior(&purchase)) purchase->reqCheckPurchase(goods.m_nGoodSeq);
  cocos2d::CCScheduler* scheduler = DiamondScheduler();
  // A time-out left from an earlier check is removed first, so it can't end the loading of this
  // one early.
  scheduler->unscheduleSelector(schedule_selector(CRecipientDiamondShop::hideLoading), this);
  // Runs once after kCheckSeconds and takes the loading away if no reply has come.
  scheduler->scheduleSelector(schedule_selector(CRecipientDiamondShop::hideLoading), this, kCheckSeconds, 0, 0.f,
                              false);
  if (Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr) {
    LoadingSprite::getInstance()->startOnWidget(root, 0);
    // Set only when the loading was really started, so onHideTab does not stop one that this tab
    // did not put up.
    m_bCheckLoading = true;
  }
}

// Serves both as the timer's callback, hence the float, and as a direct call from the reply and
// from hiding the tab.
void CRecipientDiamondShop::hideLoading(float) {
  m_bCheckLoading = false;
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
}

int CRecipientDiamondShop::onRspCheckPurchase(int, LMFramework::LMEventParam* pParam) {
  // A reply that comes after the player has left the tab must not open a pay page or a dialog;
  // onHideTab has already removed the loading.
  if (!shownOnOwnTab()) return 0;
  hideLoading();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientDiamondShop::onRspCheckPurchase");
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) {
    showTips(DiamondString(kNoReplyString), 0);
    hideLoading();
    return 0;
  }
  const int result = param->m_nResultID;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientDiamondShop::onRspCheckPurchase result = %d", result);
  if (result == 0) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientDiamondShop::onRspCheckPurchase seq = %d", param->nParam1);
    // The list is read again, since it may have changed while the reply was on its way. Payment
    // goes on only if the number in the reply is that of the first restricted good now on offer.
    const std::vector<GoodsEntry> restricted = restrictedGoodsList();
    if (!restricted.empty() && restricted.front().goods.m_nGoodSeq == param->nParam1)
      payWithLimitCheck(restricted.front().goods, true);
  } else {
    // The result doubles as the dialog's id, which is how onTipsOk later knows which refusal the
    // player confirmed.
    showTips(param->strParam1, result);
    if (result == kRestrictionOffered) ReportPlain(LM_WREN_MoneyGod, LM_Wren_MoneyGod_CAN_TREASURE);
  }
  hideLoading();
  return 0;
}

void CRecipientDiamondShop::showTips(const std::string& text, int nDialogId) {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  // The dialog is created only when both the root widget and the manager exist; otherwise the text
  // is not shown.
  cocos2d::ui::LMTipsDialog* dialog = root && dialogs ? dialogs->createTipsDialog(root, 0, kTipsLayout) : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsText(text, false);
  dialog->setDialogId(nDialogId);
  dialog->setButtonCallbacks(this, dialogcallback(CRecipientDiamondShop::onTipsOk), nullptr);
  dialog->show();
}

void CRecipientDiamondShop::onTipsOk(int nDialogId, cocos2d::ui::LMDialogBase*) {
  // Confirming other messages just ends there; only the offered restriction leads on to the
  // treasure shop.
  if (nDialogId != kRestrictionOffered) return;
  ReportPlain(LM_WREN_MoneyGod, LM_Wren_MoneyGod_CLICK_TREASURE);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_TREASURE, nullptr);
}

// Used for a refusal by the local limit check and for the limit event alike. The link's caption
// comes from the string table, its address from the common configuration.
void CRecipientDiamondShop::showLinkTips(const std::string& text) {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (!root) return;
  cocos2d::ui::LMTipsDialogURL* dialog = cocos2d::ui::LMTipsDialogURL::create(root, kLinkTipsLayout);
  if (!dialog) return;
  dialog->setControlNames("Btn_tips_URL_OK", "Btn_quxiao_tips", "Label_neir_tips", "Btn_tips_URL_close",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsText(text, false);
  dialog->setLink(DiamondString(kPayLimitLinkString), LMCommonInfoManager::getInstance()->m_strBuyLimitUrl);
  dialog->show();
}

int CRecipientDiamondShop::onHighPayLimit(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // No test for the open tab here: the message appears whenever the provider has a widget to hold
  // it.
  showLinkTips(param ? param->strParam1 : std::string());
  return 0;
}

// ---------------------------------------------------------------- the page's result

std::map<std::string, std::string> CRecipientDiamondShop::parseUrlKeyValue(const std::string& text) {
  std::string plain = text;
  for (char& c : plain)
    if (c == '\t') c = ' ';
  std::map<std::string, std::string> values;
  size_t begin = 0;
  // After the last piece begin is one past the size, which ends the loop; an empty text makes one
  // empty piece and gives an empty map.
  while (begin <= plain.size()) {
    size_t end = plain.find('&', begin);
    if (end == std::string::npos) end = plain.size();
    const std::string piece = plain.substr(begin, end - begin);
    begin = end + 1;
    if (piece.empty()) continue;
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= piece.size()) {
      size_t to = piece.find('=', from);
      if (to == std::string::npos) to = piece.size();
      // Empty parts are left out, so "a==b" still gives a and b.
      if (to > from) parts.push_back(piece.substr(from, to - from));
      from = to + 1;
    }
    // "ret=0&seq=12" gives two entries. "a=" has one part and "a=b=c" three, so both are dropped.
    // When a key comes twice, the later value wins.
    if (parts.size() == 2) values[parts[0]] = parts[1];
  }
  return values;
}

int CRecipientDiamondShop::onWebViewResult(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientDiamondShop::onWebViewResult");
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const std::string text = param ? param->strParam1 : std::string();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientDiamondShop::parseUrlKeyValu param = %s", text.c_str());
  const std::map<std::string, std::string> values = parseUrlKeyValue(text);
  // Success needs a ret that reads as 0: a missing ret, "ret=5" and "ret=ok" all count as failure
  // in the report below.
  bool success = false;
  auto ret = values.find("ret");
  if (ret != values.end()) {
    uint64_t code = 0;
    // A result that is no number is no success.
    if (ReadUnsigned(ret->second, &code) && code == 0) {
      auto seq = values.find("seq");
      uint64_t number = 0;
      if (seq != values.end() && ReadUnsigned(seq->second, &number)) {
        const std::vector<GoodsEntry> restricted = restrictedGoodsList();
        // A seq too large for 32 bits was read as 4294967296 and so matches no 32-bit number.
        // Success does not depend on this match; it only decides whether the restricted purchase
        // is reported.
        if (!restricted.empty() && static_cast<uint64_t>(restricted.front().goods.m_nGoodSeq) == number &&
            restricted.front().goods.m_nGoodSeq >= 0)
          reportBuyRestriction(restricted.front().goods.m_nGoodSeq);
      }
      success = true;
    }
    NLogic::CBehaviorPurchase* purchase = nullptr;
    // The limit is asked for again after any result with a ret, even a failed one, so the next
    // limit check works on fresh figures.
    if (fetchLogicBehavior(&purchase)) purchase->reqQueryPayLimitInfo(1);
  }
  // Count and price are those of the last pay page opened, as the page's text is not read for
  // them. The third value is 0 for success and 1 for failure.
  ReportValues(
      LM_WREN_PAYMENT_SHOP_DIAMOND_TAB, LM_WREN_PAYMENT_DIAMOND_RESULT,
      {static_cast<uint32_t>(m_nPayingDiamondCount), PriceValue(m_fPayingPrice), success ? 0u : 1u, 0, SceneId()});
  return 0;
}

void CRecipientDiamondShop::reportBuyRestriction(int nSeq) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientDiamondShop::reportBuyRestriction seq = %d", nSeq);
  NLogic::CBehaviorPurchase* purchase = nullptr;
  // Tells the server which restricted good was bought; without the purchase behaviour only the log
  // line above remains.
  if (fetchLogicBehavior(&purchase)) purchase->reqReportPurchaseInfo(nSeq);
}

int CRecipientDiamondShop::showTillBoxWebView(int, LMFramework::LMEventParam*) {
  const std::string url = payWindowUrl() + PayPages::webBuySizeSuffix();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s url = %s", "NDisplay::CRecipientDiamondShop::showTillBoxWebView", url.c_str());
  // This window goes directly to the web controller, not through the in-client link that
  // openPayPage uses.
  LMWebGeneralController::getInstance()->showWebView(true, url);
  return 0;
}

}  // namespace NDisplay
