// The welfare centre's exchange series tab.
#include "Display/OuterMain/Welfare/RecipientWelfareExchangeSeries.h"

#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/Recipient.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Welfare/WelfareExchangeCommon.h"
#include "Display/OuterMain/Welfare/WelfareSectionSupport.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/CustomListView.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using welfareexchange::ShowNamed;

cocos2d::CCScheduler* SeriesScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

void SeriesSend(int nEventID, LMFramework::LMEventParamBase* pParam) {
  CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
}

// Returns an empty name when the object is null or not a CCString, so callers can compare the
// result without checking the type first.
std::string ActionNameOf(cocos2d::CCObject* pObject) {
  auto* text = dynamic_cast<cocos2d::CCString*>(pObject);
  return text ? text->getCString() : std::string();
}

}  // namespace

CRecipientWelfareExchangeSeries::~CRecipientWelfareExchangeSeries() { SeriesScheduler()->unscheduleAllForTarget(this); }

// One event opens the tab, one repaints the grid when limits arrive, and one closes the tab when
// another outer module is displayed.
void CRecipientWelfareExchangeSeries::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOW_WELFARE_EXCHANGE_SERIES, this, &CRecipientWelfareExchangeSeries::onShowView);
  subscribeEvent(LM_EV_UI_LIMIT_EXCHANGE_CONFIG_RSP, this, &CRecipientWelfareExchangeSeries::onLimitConfigRsp);
  subscribeEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, this, &CRecipientWelfareExchangeSeries::onOuterModuleDisplay);
}

// UnloadWidget finds its slot through m_pParent, so it runs before the base class does its own
// exit work. Timers are stopped first, so that no callback reaches a tab that is being torn down.
void CRecipientWelfareExchangeSeries::onExit() {
  SeriesScheduler()->unscheduleAllForTarget(this);
  UnloadWidget();
  CRecipientChild::onExit();
}

// The second half of closing: onTouchBtnBack starts the disappear action, and the widget is
// dropped here once that action is reported as finished. The name is looked for in both arguments;
// other actions, such as the appear one, leave the tab standing.
void CRecipientWelfareExchangeSeries::onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) {
  if (ActionNameOf(pSecond) == kDisappear || ActionNameOf(pFirst) == kDisappear) UnloadWidget();
}

// Both pointers refer to the same part. It may be null when the slot or the layout is not
// available, which is why the methods below test m_pWgtSeries before they look anything up.
void CRecipientWelfareExchangeSeries::LoadWidget() {
  cocos2d::ui::Widget* part =
      welfaresection::PlaceSectionPart(welfaresection::SectionSlot(m_pParent, kSlot), kPart, kLayoutPath);
  m_pWgtContainer = part;
  m_pWgtSeries = part;
}

// Can be called repeatedly and without a loaded tab: with no slot or no part in it, just the
// timers, the actions and the two pointers are cleared. Clearing the pointers matters because late
// events test m_pWgtSeries to learn whether the tab is up.
void CRecipientWelfareExchangeSeries::UnloadWidget() {
  SeriesScheduler()->unscheduleAllForTarget(this);
  // The actions belong to the nodes of this layout, so they are released before the part that
  // holds those nodes is removed.
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  cocos2d::ui::Widget* slot = welfaresection::SectionSlot(m_pParent, kSlot);
  if (cocos2d::ui::Widget* part = slot ? FindNamedWidget(slot, kPart) : nullptr) part->removeFromParent();
  m_pWgtContainer = nullptr;
  // The tab's second reference to the same layout goes with it.
  m_pWgtSeries = nullptr;
}

// Closes at once, without the disappear animation that the back button plays.
void CRecipientWelfareExchangeSeries::onOuterModuleDisplay(int, LMFramework::LMEventParam*) { UnloadWidget(); }

// ---- showing ---------------------------------------------------------------------------------

void CRecipientWelfareExchangeSeries::onShowView(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_EVENT, "NOVA", "NDisplay::CRecipientWelfareExchangeSeries::onShowView");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // The part has to be in place before selectSeries, which returns without doing anything while
  // m_pWgtSeries is null.
  LoadWidget();
  // The request does not hold up the display: selectSeries draws from what the data manager holds
  // now, and onLimitConfigRsp repaints the grid when an answer comes.
  requestExchangeConfig();
  // nParam1 carries the series to open, in the same numbering as a category's nIndex and a goods'
  // exExtra1.
  selectSeries(param->nParam1);
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(kLayoutFile, kAppear);
  // Scheduling a selector that is already scheduled would just change its interval; removing it
  // first makes each show start a full kConfigInterval anew.
  SeriesScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareExchangeSeries::onConfigTimer), this);
  SeriesScheduler()->scheduleSelector(schedule_selector(CRecipientWelfareExchangeSeries::onConfigTimer), this,
                                      kConfigInterval, false);
}

void CRecipientWelfareExchangeSeries::onConfigTimer(float) { requestExchangeConfig(); }

void CRecipientWelfareExchangeSeries::requestExchangeConfig() {
  NLogic::CBehaviorExchange* exchange = nullptr;
  // When the behavior cannot be fetched the request is dropped silently; the next run of the
  // config timer tries again.
  if (fetchLogicBehavior(&exchange)) exchange->reqFetchExchangeCfg();
}

// Full redraw of the tab for one series, used on show and by the refresh timer. The tabs are built
// before highlightTab because new clones carry no selection; highlighting first would be lost with
// the old tabs.
void CRecipientWelfareExchangeSeries::selectSeries(int nSeries) {
  if (!m_pWgtSeries) return;
  buildTabList();
  initGridView(nSeries);
  highlightTab(nSeries);
  BindTouch(this, FindNamedWidget(m_pWgtSeries, "Button_back"),
            toucheventselector(CRecipientWelfareExchangeSeries::onTouchBtnBack));
}

void CRecipientWelfareExchangeSeries::buildTabList() {
  LMExchangeDataManager* store = LMExchangeDataManager::getInstancePtr();
  // This is a copy of the category list, so the loop below does not depend on the manager's own
  // vector staying unchanged.
  const std::vector<WelfareExchangeCategory> entries = store->m_vecWelfareExchangeCategory;
  auto* tabs = dynamic_cast<cocos2d::ui::CustomListView*>(
      m_pWgtSeries ? FindNamedWidget(m_pWgtSeries, "ListView_tab_list") : nullptr);
  cocos2d::ui::Widget* tabTemplate =
      m_pWgtSeries ? FindNamedWidget(m_pWgtSeries, "Panel_tabList_Item_template") : nullptr;
  // Hidden before the early return, so the bare template does not show even when the list view is
  // missing.
  if (tabTemplate) tabTemplate->setVisible(false);
  if (!tabs || !tabTemplate) return;
  tabs->setDirection(cocos2d::ui::SCROLLVIEW_DIR_HORIZONTAL);
  // Emptying the list also discards the highlight, which lives in the tab buttons alone. A caller
  // that wants to keep the selection must read it before coming here.
  tabs->removeAllItems();
  const uint64_t now = welfareexchange::ServerNowSeconds();
  for (const WelfareExchangeCategory& entry : entries) {
    // Categories outside their begin and end time at the current server time get no tab; the
    // refresh timer set below brings the list up to date later.
    if (!welfareexchange::InWindow(static_cast<uint64_t>(entry.n64BeginTime), static_cast<uint64_t>(entry.n64EndTime),
                                   now))
      continue;
    cocos2d::ui::Widget* tab = tabTemplate->clone();
    if (!tab) continue;
    tabs->pushBackCustomItem(tab);
    // The template was hidden above and a clone takes over its properties, so each tab has to be
    // made visible itself.
    tab->setVisible(true);
    cocos2d::ui::Widget* button = FindNamedWidget(tab, "Button_tab");
    BindTouch(this, button, toucheventselector(CRecipientWelfareExchangeSeries::onTouchTab));
    // The id is stored twice because it is read from two places: onTouchTab gets the button as its
    // sender, while highlightTab and getSelectedSeries read it from the tab.
    const auto id = static_cast<unsigned int>(entry.nIndex);
    if (button) button->setUserDataInt(id);
    tab->setUserDataInt(id);
    welfareexchange::SetLabelText(FindNamedWidget(tab, "Label_tab_name_normal"), entry.strTitle);
    welfareexchange::SetLabelText(FindNamedWidget(tab, "Label_tab_name_clicked"), entry.strTitle);
    if (button) button->setTouchEnabled(true);
    // Each tab starts out unselected; highlightTab swaps the two labels for the chosen one.
    ShowNamed(tab, "Label_tab_name_clicked", false);
  }
  const int64_t items = store->getNextItemRefreshSeconds();
  const int64_t covers = store->getNextCategoryRefreshSeconds();
  // The nearer of the two boundaries counts: with goods changing in 300 seconds and categories in
  // 120, the timer is set for 120. A result of zero sets no timer, and any earlier one has been
  // removed by then.
  const int64_t delay = items < covers ? items : covers;
  SeriesScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareExchangeSeries::onRefreshTimer), this);
  if (delay != 0)
    SeriesScheduler()->scheduleSelector(schedule_selector(CRecipientWelfareExchangeSeries::onRefreshTimer), this,
                                        static_cast<float>(delay), false);
}

void CRecipientWelfareExchangeSeries::onRefreshTimer(float) {
  requestExchangeConfig();
  // The selected series is read as the argument, before selectSeries empties the tab list. Reading
  // it later would find no highlighted button and give -1.
  if (m_pWgtSeries) selectSeries(getSelectedSeries());
  // After the rebuild, as the cover does: the next boundary waits for the next show.
  SeriesScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareExchangeSeries::onRefreshTimer), this);
}

// ---- the grid --------------------------------------------------------------------------------

cocos2d::ui::CustomGridView* CRecipientWelfareExchangeSeries::getOrCreateGridView() {
  // The layout supplies a plain ScrollView that serves as a model: the grid copies its properties
  // and position, joins the same parent and takes its place on screen. Later calls find the grid
  // by name and return it with its cells.
  if (!m_pWgtSeries) return nullptr;
  if (auto* grid = dynamic_cast<cocos2d::ui::CustomGridView*>(FindNamedWidget(m_pWgtSeries, kGridName))) return grid;
  auto* scroll = dynamic_cast<cocos2d::ui::ScrollView*>(FindNamedWidget(m_pWgtSeries, "ScrollView_Exchange"));
  if (!scroll) return nullptr;
  cocos2d::ui::CustomGridView* grid = cocos2d::ui::CustomGridView::create();
  if (!grid) return nullptr;
  grid->copySpecialPropertiesFromScrollView(scroll);
  grid->copyPropertiesFrom(scroll, kCopyFlags);
  grid->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  grid->setNumOfItemsInARow(kItemsInARow);
  grid->setLayoutType(cocos2d::ui::LAYOUT_RELATIVE);
  grid->setPosition(scroll->getPosition());
  // The lookup at the top depends on this name; without it each call would create another grid
  // over the last one.
  grid->setName(kGridName);
  grid->setItemsMargin(0.f, 0.f);
  grid->setFirstItemPosition(0.f, 0.f);
  // create() returns an autoreleased object, so it is the parent that keeps the grid alive.
  if (cocos2d::CCNode* parent = scroll->getParent()) parent->addChild(grid, 0);
  // The model is hidden rather than removed, and the grid is made visible explicitly since the two
  // would otherwise overlap.
  scroll->setVisible(false);
  grid->setVisible(true);
  grid->setSize(grid->getSize());
  grid->setThumbAndChannelSprite(cocos2d::CCScale9Sprite::create(welfareexchange::kScrollThumb),
                                 cocos2d::CCScale9Sprite::create(welfareexchange::kScrollChannel), kScrollBarOffset, 0,
                                 1.f);
  return grid;
}

// Shows the goods of one series. Cells are rebuilt when their number no longer fits and otherwise
// reused and refilled, so a refresh with the same count does not recreate widgets. With no goods
// to show, the grid holds a single placeholder cell if the layout has one.
void CRecipientWelfareExchangeSeries::initGridView(int nSeries) {
  LM_LOG(NOVA::LOG_EVENT, "NOVA", "NDisplay::CRecipientWelfareExchangeSeries::initGridView");
  cocos2d::ui::CustomGridView* grid = getOrCreateGridView();
  cocos2d::ui::Widget* cellTemplate = m_pWgtSeries ? FindNamedWidget(m_pWgtSeries, "Panel_ListItem_template") : nullptr;
  cocos2d::ui::Widget* placeHolder =
      m_pWgtSeries ? FindNamedWidget(m_pWgtSeries, "Panel_PlaceHolder_template") : nullptr;
  if (!grid || !cellTemplate) return;
  cellTemplate->setVisible(false);
  if (placeHolder)
    placeHolder->setVisible(false);
  else
    LogNullMember("pPlaceHolder");
  // Works on its own copy of the goods list, filtered below by series, sale window and newcomer
  // condition.
  const std::vector<ExchangeItem> all = LMExchangeDataManager::getInstancePtr()->getExchangeItemList();
  const unsigned int cells = grid->getItems() ? grid->getItems()->count() : 0;
  const uint64_t now = welfareexchange::ServerNowSeconds();
  const bool newbie = LMDataManager::GetInstancePtr()->getOuterGameData()->isNewBieMissionValid();
  std::vector<ExchangeItem> selected;
  for (const ExchangeItem& goods : all) {
    if (goods.exExtra1 != nSeries) continue;
    if (!welfareexchange::InWindow(goods.exBeginTime, goods.exEndTime, now)) continue;
    // Goods with exExtraFlag set are shown just while the newcomer mission is valid; goods without
    // it are not affected.
    if (goods.exExtraFlag && !newbie) continue;
    selected.push_back(goods);
  }
  // The counts alone would let a lone placeholder cell stand for a lone goods: a grid that holds
  // the placeholder is rebuilt whenever goods are to be shown.
  cocos2d::ui::Widget* first = cells > 0 ? grid->getItem(0) : nullptr;
  // The placeholder cell is recognised by its template's name, so that template and the goods cell
  // template must keep different names. If they matched, the grid would be rebuilt on each
  // refresh.
  const bool holdsPlaceHolder = first && placeHolder && first->getName() == placeHolder->getName();
  // Four goods and four cells keep the cells, while five goods and four cells rebuild them. No
  // goods and one placeholder also differ, 0 against 1, so the old placeholder is removed before a
  // new one is added below.
  if (selected.size() != cells || (holdsPlaceHolder && !selected.empty())) {
    grid->removeAllItems();
    for (size_t k = 0; k < selected.size(); ++k) {
      cocos2d::ui::Widget* cell = cellTemplate->clone();
      if (!cell) continue;
      cell->setVisible(true);
      grid->pushBackCustomItem(cell);
      welfareexchange::NumberDrawingOrder(cell);
    }
  }
  if (selected.empty() && placeHolder) {
    cocos2d::ui::Widget* empty = placeHolder->clone();
    if (empty) {
      empty->setVisible(true);
      grid->pushBackCustomItem(empty);
      welfareexchange::NumberDrawingOrder(empty);
    }
  }
  for (size_t k = 0; k < selected.size(); ++k) {
    // Cell k takes goods k, in the order of the manager's list. getItem is checked because a
    // failed clone leaves fewer cells than goods.
    if (cocos2d::ui::Widget* cell = grid->getItem(static_cast<int>(k))) fillGoodsCell(cell, selected[k]);
  }
}

// Cells are reused for different goods, so each state is set both ways here: whatever one goods
// shows, the next must be able to hide again.
void CRecipientWelfareExchangeSeries::fillGoodsCell(cocos2d::ui::Widget* pCell, const ExchangeItem& goods) {
  LMExchangeDataManager* store = LMExchangeDataManager::getInstancePtr();
  pCell->setUserDataInt(goods.exID);
  welfareexchange::SetLabelText(FindNamedWidget(pCell, "Label_item_title"), goods.exTargetName);
  welfareexchange::LoadPicture(FindNamedWidget(pCell, "Img_Icon"), goods.exTargetIcon);
  cocos2d::ui::Widget* exchangeButton = FindNamedWidget(pCell, "Button_exchange");
  cocos2d::ui::Widget* wrap = FindNamedWidget(pCell, "Panel_ListItem_wrap");
  // The button and the panel around it each carry the goods ID, because the touch handlers read it
  // from whichever widget sent the touch.
  if (exchangeButton) exchangeButton->setUserDataInt(goods.exID);
  if (wrap) wrap->setUserDataInt(goods.exID);
  BindTouch(this, exchangeButton, toucheventselector(CRecipientWelfareExchangeSeries::onTouchBtnExchange));
  BindTouch(this, wrap, toucheventselector(CRecipientWelfareExchangeSeries::onTouchExchange));

  // With a limit, the number left decides between the two buttons: 3 left shows the exchange
  // button, 0 or less shows the one that cannot exchange. Goods without a limit entry show no
  // count and can be exchanged.
  if (store->hasExchangeLimit(goods.exID)) {
    const ExchangeDynamicLimit limit = store->getExchangeLimit(goods.exID);
    char text[260];
    StringUtil::format(text, sizeof text, welfareexchange::kPiecesLeftFormat, limit.iLeftNum);
    ShowNamed(pCell, "Label_item_num_left", true);
    // The format yields GBK text, and the label gets it converted to UTF-8.
    welfareexchange::SetLabelText(FindNamedWidget(pCell, "Label_item_num_left"), StringUtil::gbkToUtf8(text));
    ShowNamed(pCell, "Button_exchange", limit.iLeftNum >= 1);
    ShowNamed(pCell, "Button_cannot_exchange", limit.iLeftNum <= 0);
  } else {
    ShowNamed(pCell, "Label_item_num_left", false);
    ShowNamed(pCell, "Button_exchange", true);
    ShowNamed(pCell, "Button_cannot_exchange", false);
  }

  const uint64_t now = welfareexchange::ServerNowSeconds();
  // The same server clock as the sale window decides the price display. With a price of 100 and a
  // discount price of 80, the cell shows 100 alone outside the discount window, and 100 beside 80
  // inside it.
  const bool discount = welfareexchange::InWindow(goods.exDiscountBeginTime, goods.exDiscountEndTime, now);
  cocos2d::ui::Widget* plain = FindNamedWidget(pCell, "Panel_price_no_discount");
  cocos2d::ui::Widget* origin = FindNamedWidget(pCell, "Panel_price_origin");
  cocos2d::ui::Widget* cut = FindNamedWidget(pCell, "Panel_price_discount");
  ShowWidget(plain, !discount, "Panel_price_no_discount");
  ShowWidget(origin, discount, "Panel_price_origin");
  ShowWidget(cut, discount, "Panel_price_discount");
  const std::string price = std::to_string(goods.exSrcNum);
  // All the price labels are filled whether or not a discount runs; the visibility of the panels
  // set above decides which are seen.
  welfareexchange::SetLabelText(FindNamedWidget(pCell, "Label_price_no_discount"), price);
  cocos2d::ui::Widget* originLabel = FindNamedWidget(pCell, "Label_price_origin_price_num");
  welfareexchange::SetLabelText(originLabel, price);
  welfareexchange::SetLabelText(FindNamedWidget(pCell, "Label_price_discount"), std::to_string(goods.exDiscountSrcNum));
  // The new text can change the label's width, so the layout holding it is asked to arrange its
  // children again.
  if (auto* holder = dynamic_cast<cocos2d::ui::Layout*>(originLabel ? originLabel->getWidgetParent() : nullptr))
    holder->requestDoLayout();

  const std::string icon = welfareexchange::SourceIconPath(goods.exSrcID);
  // The icons are searched inside their own panels because Img_price_icon occurs in both the plain
  // and the discount panel; a search from the cell could not tell them apart.
  welfareexchange::LoadPicture(plain ? FindNamedWidget(plain, "Img_price_icon") : nullptr, icon);
  welfareexchange::LoadPicture(origin ? FindNamedWidget(origin, "Img_icon") : nullptr, icon);
  welfareexchange::LoadPicture(cut ? FindNamedWidget(cut, "Img_price_icon") : nullptr, icon);
  // Names here differ by case: Img_icon is the icon beside the original price, while Img_Icon,
  // filled earlier, is the goods picture.
  welfareexchange::DrawGray(FindNamedWidget(pCell, "Img_icon"));

  ShowNamed(pCell, "Img_icon_jiaobiao", goods.exExtra2 != 0);
  // The number itself selects the corner picture through kBadgeFormat; zero means no badge, and
  // then no picture is loaded.
  if (goods.exExtra2 != 0) {
    char badge[260];
    StringUtil::format(badge, sizeof badge, kBadgeFormat, goods.exExtra2);
    welfareexchange::LoadPicture(FindNamedWidget(pCell, "Img_icon_jiaobiao"), badge);
  }
}

// ---- tabs ------------------------------------------------------------------------------------

void CRecipientWelfareExchangeSeries::highlightTab(int nSeries) {
  NLogic::IClientStatisticValues* stats = nullptr;
  if (fetchLogicBehavior(&stats))
    stats->oWrenClientStatistic_VecVal(welfareexchange::kStatWelfare, kStatTabClick, {static_cast<uint32_t>(nSeries)});
  // This must give back the part already standing, since selectSeries has just filled its tabs and
  // grid and the lookups below read from it.
  LoadWidget();
  auto* tabs =
      dynamic_cast<cocos2d::ui::ListView*>(m_pWgtSeries ? FindNamedWidget(m_pWgtSeries, "ListView_tab_list") : nullptr);
  cocos2d::CCArray* items = tabs ? tabs->getItems() : nullptr;
  if (!items) return;
  for (unsigned int i = 0; i < items->count(); ++i) {
    auto* tab = dynamic_cast<cocos2d::ui::Widget*>(items->objectAtIndex(i));
    if (!tab) continue;
    // With tabs 1, 2 and 3 and series 2, the button of tab 2 is disabled and dimmed and shows its
    // clicked label, while 1 and 3 stay touchable with the normal one. Touching the selected tab
    // again therefore does nothing.
    const bool other = static_cast<int>(tab->getUserDataInt()) != nSeries;
    if (cocos2d::ui::Widget* button = FindNamedWidget(tab, "Button_tab")) {
      button->setTouchEnabled(other);
      button->setEnabled(other);
      button->setBright(other);
    }
    ShowNamed(tab, "Label_tab_name_normal", other);
    ShowNamed(tab, "Label_tab_name_clicked", !other);
  }
}

// The selection is not kept in a field: it is read back from the one button that highlightTab left
// not bright. Changing how tabs are highlighted means changing this too. Returns -1 when the view,
// the list or a highlighted tab is missing.
int CRecipientWelfareExchangeSeries::getSelectedSeries() {
  auto* tabs =
      dynamic_cast<cocos2d::ui::ListView*>(m_pWgtSeries ? FindNamedWidget(m_pWgtSeries, "ListView_tab_list") : nullptr);
  cocos2d::CCArray* items = tabs ? tabs->getItems() : nullptr;
  if (!items) return -1;
  for (unsigned int i = 0; i < items->count(); ++i) {
    auto* tab = dynamic_cast<cocos2d::ui::Widget*>(items->objectAtIndex(i));
    cocos2d::ui::Widget* button = tab ? FindNamedWidget(tab, "Button_tab") : nullptr;
    if (button && !button->isBright()) return static_cast<int>(tab->getUserDataInt());
  }
  return -1;
}

void CRecipientWelfareExchangeSeries::onLimitConfigRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Answers are ignored unless bParam1 is set and the tab is up. The series on display stays
  // selected and the tabs are left alone; only the grid is refilled.
  if (param && param->bParam1 && m_pWgtSeries) initGridView(getSelectedSeries());
}

// ---- touches ---------------------------------------------------------------------------------

void CRecipientWelfareExchangeSeries::onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* button = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  const int id = button ? static_cast<int>(button->getUserDataInt()) : -1;
  // The tab list is not rebuilt here, unlike in selectSeries, so the button whose touch is being
  // handled stays in place.
  highlightTab(id);
  initGridView(id);
}

void CRecipientWelfareExchangeSeries::onTouchBtnExchange(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_EVENT, "NOVA", "NDisplay::CRecipientWelfareExchangeSeries::onTouchBtnExchange");
  auto* button = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  // The parameter lives on this stack frame, so receivers must not keep its address after
  // SendEvent returns.
  LMFramework::LMEventParamBase param;
  param.nParam1 = button ? static_cast<int>(button->getUserDataInt()) : 0;
  SeriesSend(LM_EV_UTE_SHOW_EXCHANGE_DETAIL, &param);
}

void CRecipientWelfareExchangeSeries::onTouchExchange(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  // Hover events are handled first and return, so moving over a cell changes the cursor without
  // opening the popup.
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN || type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    welfaresection::ShowHoverCursor(type == cocos2d::ui::TOUCH_EVENT_HOVER_IN);
    return;
  }
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_EVENT, "NOVA", "NDisplay::CRecipientWelfareExchangeSeries::onTouchExchange");
  auto* panel = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  LMFramework::LMEventParamBase param;
  param.nParam1 = panel ? static_cast<int>(panel->getUserDataInt()) : 0;
  // Opens the same popup as the exchange button. The panel stays bound when nothing is left, so
  // the details of sold out goods can still be viewed.
  SeriesSend(LM_EV_UTE_SHOW_EXCHANGE_DETAIL, &param);
}

void CRecipientWelfareExchangeSeries::onTouchBtnBack(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_EVENT, "NOVA", "NDisplay::CRecipientWelfareExchangeSeries::onTouchBtnBack");
  LMFramework::LMEventParamBase param;
  param.bParam1 = true;
  SeriesSend(LM_EV_UTU_WELFARE_MODLE_DISPLAY, &param);
  // The widget stays loaded while the disappear action plays; onAnimationFinish removes it
  // afterwards. Unloading it here would cut the animation off.
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(kLayoutFile, kDisappear);
}

}  // namespace NDisplay
