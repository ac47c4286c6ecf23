// The ranked lists' panel: building the friends' list and the global pages, the tabs, the own
// rows, the season line, and opening and closing with the ranked pair.
#include "Display/OuterMain/RecipientOuterFightRank.h"

#include <algorithm>
#include <map>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/PageCtrl.h"
#include "Display/Logic/IProvider.h"
#include "Display/OuterMain/RankPanelParts.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/CustomScrollView.h"
#include "Source/Scene/ListUIController/CompetitiveRankItem.h"
#include "Source/Scene/ListUIController/RankListAdapter.h"
#include "Source/Scene/ListUIController/ScrollViewController.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

using rankpanel::kKindFriends;
using rankpanel::kKindGlobal;

// The ranked selection panel's layout, whose disappear timeline carries the marker below.
[[maybe_unused]] constexpr const char* kFightRankSelectLayout = "ChooseRoom_05.json";
// onAnimationFinish compares both of its names with this one and the next. Only the pair together
// means that the selection panel has gone, so a change to either name in the layout must be
// followed here.
constexpr const char* kFightRankMarker = "Panel_donghuaguadian_05";
constexpr const char* kFightRankSelectDisappear = "Panel_SelectRoom_xiaoshi";
// Each tab has two widgets: the Button_ one shows while the tab can be picked, and the Img_ one
// while it is the current tab. updateTabState shows exactly one of each pair.
constexpr const char* kFightFriendsTab = "Button_haoyoupaihang_di";
constexpr const char* kFightGlobalTab = "Button_quanjupaihang_di";
constexpr const char* kFightFriendsTabOn = "Img_Tab01_normal_Ranking";
constexpr const char* kFightGlobalTabOn = "Img_Tab02_normal_Ranking";
constexpr const char* kFightPageRoot = "Pnl_Page";

NLogic::CompetitiveScoreRankDataMgr* FightFriendsList() { return NLogic::CompetitiveScoreRankDataMgr::getInstance(); }
NLogic::CompetitiveScoreGlobeRankDataMgr* FightGlobalList() {
  return NLogic::CompetitiveScoreGlobeRankDataMgr::getInstance();
}

// Gives null when the widget is missing or is no CustomListView. The callers store that null and
// test the pointer before each use, so a layout without the list costs only the rows.
cocos2d::ui::CustomListView* FightPrepareListView(cocos2d::ui::Widget* pRoot, const char* szName) {
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(NDisplay::FindWidgetOrLog(pRoot, szName));
  if (!list) return nullptr;
  list->setThumbAndChannelSprite(rankpanel::CreateScrollThumb(), rankpanel::CreateScrollChannel(), 0, 0, 0.98f);
  list->setTranslucentBorderDirty(false);
  list->setTranslucentBorderEnable(true);
  list->setButtomTranslucentBorderPercent(0.1f);
  list->setUpperTranslucentBorderPercent(0.95f);
  return list;
}

}  // namespace

// The events come off before release(), because release() gives up only this object's reference
// and a controller that someone else still holds would go on receiving them. The page control is
// usually gone already through onExit, and deleting a null pointer does nothing.
CRecipientOuterFightRank::~CRecipientOuterFightRank() {
  if (m_pControllerCompetitive) {
    m_pControllerCompetitive->unregisterEvents();
    m_pControllerCompetitive->release();
  }
  delete m_pPageCtrl;
}

void CRecipientOuterFightRank::init(NDisplay::IProvider* pProvider) { setProvider(pProvider); }

void CRecipientOuterFightRank::setProvider(NDisplay::IProvider* pProvider) {
  // The base class is named outright: a plain init() call would dispatch to the override above,
  // which calls this method again without end.
  CRecipient::init(pProvider);
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  // Null when the panel is missing or is no Layout. createListController then logs and returns, so
  // the controller stays null; this is why the other methods test m_pControllerCompetitive before
  // using it.
  m_pRootPanel = dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(root, kRootName));
  createListController();
  initTabButtons();
  updateSeasonLeftTime();
  // The open button is searched from the provider's root, while the detail and close buttons are
  // searched within the ranked panel.
  cocos2d::ui::Widget* buttons = NDisplay::FindNamedWidget(root, "Panel_Btns_Fight");
  NDisplay::BindChild(this, buttons, "Button_Rank_Fight",
                      toucheventselector(CRecipientOuterFightRank::onTouchRankFight));
  NDisplay::BindChild(this, m_pRootPanel, "Btn_xiangqing", toucheventselector(CRecipientOuterFightRank::onTouchDetail));
  NDisplay::BindChild(this, m_pRootPanel, "Btn_close", toucheventselector(CRecipientOuterFightRank::onTouchClose));
}

// Builds the friends' side: row template, scroll view, adapter and controller. The global list has
// no controller, since onPageChanged fills its list view by hand. This has to run before onEnter,
// because initListViews makes the own rows from the templates found here.
void CRecipientOuterFightRank::createListController() {
  if (!m_pRootPanel) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientOuterFightRank::createListController");
    return;
  }
  m_pPanelItemTemplateCompetitive = rankpanel::PrepareTemplate(m_pRootPanel, kTemplate);
  // Both lists build their rows from one and the same widget, so a change to this template shows
  // in both.
  m_pPanelItemTemplateGlobe = m_pPanelItemTemplateCompetitive;
  m_pScrollViewCompetitive = rankpanel::ReplaceScrollView(m_pRootPanel, "ScrollView01_Ranking");
  rankpanel::SetPaging(FightFriendsList());
  // The adapter goes straight to the controller and no pointer to it is kept here. The controller
  // itself is kept with the reference that new gives it, and the destructor's release() returns
  // that one.
  auto* adapter = new CompetitiveScoreRankListAdapter(m_pPanelItemTemplateCompetitive, nullptr, FightFriendsList());
  m_pControllerCompetitive =
      new LMScrollViewController(adapter, m_pRootPanel, m_pScrollViewCompetitive,
                                 NDisplay::FindWidgetOrLog(m_pRootPanel, "Img_LoadingTip01_Ranking"), nullptr);
  m_pPanelSelfContainer = NDisplay::FindWidgetOrLog(m_pRootPanel, rankpanel::kSelfContainer);
  m_pItemSelfCompetitiveScore = rankpanel::SelfRow(m_pRootPanel, m_pPanelItemTemplateCompetitive, kFriendsSelf, false);
}

// Both tabs share one handler, which tells them apart by the sender's name.
void CRecipientOuterFightRank::initTabButtons() {
  for (const char* tab : {kFightFriendsTab, kFightGlobalTab})
    NDisplay::BindChild(this, m_pRootPanel, tab, toucheventselector(CRecipientOuterFightRank::onTouchTab));
}

void CRecipientOuterFightRank::registerEvents() {
  subscribeEvent(LM_EV_UI_COMPETITIVE_GLOBAL_RANK_LIST_DATA_RSP, this, &CRecipientOuterFightRank::onGlobalRankListRsp);
  subscribeEvent(LM_EV_UI_COMPETITIVE_RANK_LIST_DATA_RSP, this, &CRecipientOuterFightRank::onCompetitiveRankListRsp);
  subscribeEvent(LM_EV_UI_REFRESH_RANK_LIST, this, &CRecipientOuterFightRank::onRefreshRankList);
  // This event and LM_EV_UI_UPDATE_SEND_FRIEND_HEART_REQ end in the same handler, which draws the
  // rows of the current tab again.
  subscribeEvent(LM_EV_UI_UPDATE_HAED_FRAME_REQ, this, &CRecipientOuterFightRank::onUpdateRankView);
  subscribeEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, this, &CRecipientOuterFightRank::onOutMainModuleDisplay);
  subscribeEvent(LM_EV_UI_UPDATE_SEND_FRIEND_HEART_REQ, this, &CRecipientOuterFightRank::onUpdateRankView);
}

// The order matters: the list views and the page control must exist, and both data managers be
// reset, before showRankList draws the first page. showRankList turns the global list view on, so
// setRankListVisible(false) comes last and leaves the panel closed until the button is pressed.
void CRecipientOuterFightRank::onEnter() {
  CRecipient::onEnter();
  initListViews();
  FightGlobalList()->resetData();
  FightFriendsList()->resetData();
  showRankList(kKindGlobal);
  selectflow::StopAtLastFrame(kLayoutFile, kDisappear);
  setRankListVisible(false);
}

void CRecipientOuterFightRank::initListViews() {
  // The list views are looked up and dressed once per object, while everything below this block is
  // done again at each entry.
  if (!m_bListsPrepared) {
    m_pListViewGlobe = FightPrepareListView(m_pRootPanel, "ListView02_Ranking");
    m_pListViewCompetitive = FightPrepareListView(m_pRootPanel, "ListView01_Ranking");
    m_bListsPrepared = true;
  }
  if (m_pListViewGlobe) m_pListViewGlobe->removeAllItems();
  if (m_pListViewCompetitive) m_pListViewCompetitive->removeAllItems();
  if (m_pPanelItemTemplateCompetitive) {
    // The template is only a pattern for rows, so it is hidden lest it appear as a row of its own.
    m_pPanelItemTemplateCompetitive->setPosition(cocos2d::CCPointZero);
    m_pPanelItemTemplateCompetitive->setVisible(false);
  }
  rankpanel::SetPaging(FightGlobalList());
  rankpanel::SetPaging(FightFriendsList());
  m_pItemSelfGlobeScore = rankpanel::SelfRow(m_pRootPanel, m_pPanelItemTemplateGlobe, kGlobalSelf, false);
  m_pItemSelfCompetitiveScore = rankpanel::SelfRow(m_pRootPanel, m_pPanelItemTemplateCompetitive, kFriendsSelf, false);
  // Drops the control of an earlier entry. The pointer is cleared at once because the search below
  // may fail, and it would then still point to the deleted control.
  delete m_pPageCtrl;
  m_pPageCtrl = nullptr;
  if (cocos2d::ui::Widget* pages = NDisplay::FindWidgetOrLog(m_pRootPanel, kFightPageRoot)) {
    m_pPageCtrl = new CPageCtrl(pages, this, pagechanged_selector(CRecipientOuterFightRank::onPageChanged));
    m_pPageCtrl->setItemImages(kPageOn, kPageOff);
  }
}

// The page control holds this object as its callback target, so it does not outlive the visit. The
// controller is kept and only stops listening; showRankList registers it again when the friends'
// tab is next shown.
void CRecipientOuterFightRank::onExit() {
  if (m_pControllerCompetitive) m_pControllerCompetitive->unregisterEvents();
  delete m_pPageCtrl;
  m_pPageCtrl = nullptr;
  CRecipient::onExit();
}

// Closes the panel along with the selection panel it lies over. Unlike onTouchClose it does not
// play the buttons' appear timeline.
void CRecipientOuterFightRank::onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) {
  if (selectflow::NameOf(pFirst) != kFightRankMarker || selectflow::NameOf(pSecond) != kFightRankSelectDisappear)
    return;
  if (!m_bListVisible || !rankpanel::RankedPanelShown()) return;
  setRankListVisible(false);
  selectflow::PlayTimeline(m_pProvider, kLayoutFile, kDisappear);
}

// A kind other than kKindFriends counts as global here. m_bShowCompetitive, set at the end, is
// what the paging, the replies and setRankListVisible go by to know the current tab.
void CRecipientOuterFightRank::updateTabState(int nKind) {
  const bool friends = nKind == kKindFriends;
  rankpanel::ShowChild(m_pRootPanel, kFightFriendsTab, !friends);
  rankpanel::ShowChild(m_pRootPanel, kFightFriendsTabOn, friends);
  rankpanel::ShowChild(m_pRootPanel, kFightGlobalTab, friends);
  rankpanel::ShowChild(m_pRootPanel, kFightGlobalTabOn, !friends);
  m_bShowCompetitive = friends;
}

void CRecipientOuterFightRank::showRankList(int nKind) {
  // Must come first: onPageChanged returns at once while m_bShowCompetitive is still true, so a
  // switch from friends to global would draw no rows.
  updateTabState(nKind);
  if (nKind == kKindGlobal) {
    if (m_pControllerCompetitive) m_pControllerCompetitive->hideList();
    NDisplay::ShowWidget(m_pListViewGlobe, true, "m_pListViewGlobe");
    NDisplay::ShowWidget(m_pListViewCompetitive, false, "m_pListViewCompetitive");
    NDisplay::ShowWidget(m_pItemSelfGlobeScore, true, "m_pItemSelfGlobeScore");
    NDisplay::ShowWidget(m_pItemSelfCompetitiveScore, false, "m_pItemSelfCompetitiveScore");
    rankpanel::ShowChild(m_pRootPanel, kFightPageRoot, true);
    rankpanel::ShowChild(m_pRootPanel, "Img_rankingBg_main", true);
    rankpanel::ShowChild(m_pRootPanel, "Img_rankingBg2_main", false);
    // Showing the global list starts at the first page, also when LM_EV_UI_REFRESH_RANK_LIST
    // arrives while a later page is open.
    onPageChanged(0);
    rankpanel::PrefetchWhenEmpty(FightFriendsList());
  } else if (nKind == kKindFriends) {
    if (m_pControllerCompetitive) {
      m_pControllerCompetitive->showList();
      // Data is loaded when the controller has no rows or is not listening, as after onExit.
      // Registering comes before initDatas so that the answer finds a listener. The own row's
      // container stays hidden until onCompetitiveRankListRsp shows it. A controller that is
      // filled and listening is just shown as it stands.
      if (m_pControllerCompetitive->isEmpty() || !m_pControllerCompetitive->isEventsRegistered()) {
        if (!m_pControllerCompetitive->isEventsRegistered()) m_pControllerCompetitive->registerEvents();
        NDisplay::ShowWidget(m_pPanelSelfContainer, false, rankpanel::kSelfContainer);
        m_pControllerCompetitive->initDatas();
      }
    }
    NDisplay::ShowWidget(m_pListViewGlobe, false, "m_pListViewGlobe");
    // The friends' rows are scrolled by the controller in m_pScrollViewCompetitive, so both
    // branches hide this list view.
    NDisplay::ShowWidget(m_pListViewCompetitive, false, "m_pListViewCompetitive");
    NDisplay::ShowWidget(m_pItemSelfGlobeScore, false, "m_pItemSelfGlobeScore");
    NDisplay::ShowWidget(m_pItemSelfCompetitiveScore, false, "m_pItemSelfCompetitiveScore");
    rankpanel::ShowChild(m_pRootPanel, kFightPageRoot, false);
    rankpanel::ShowChild(m_pRootPanel, "Img_rankingBg_main", false);
    rankpanel::ShowChild(m_pRootPanel, "Img_rankingBg2_main", true);
    rankpanel::PrefetchWhenEmpty(FightGlobalList());
  }
}

int CRecipientOuterFightRank::currentPage() const { return m_pPageCtrl ? m_pPageCtrl->getCurPage() : 0; }

// Draws a global page from the entries the data manager holds, or asks for them when they are not
// there. The answer comes back through onGlobalRankListRsp, which calls this method again for the
// control's current page. Besides the page control, showRankList and onUpdateRankView call it too.
void CRecipientOuterFightRank::onPageChanged(int nPage) {
  if (m_bShowCompetitive) return;
  if (m_pListViewGlobe) m_pListViewGlobe->removeAllItems();
  NLogic::CompetitiveScoreGlobeRankDataMgr* list = FightGlobalList();
  const int total = list->getDataTotalNum();
  // A later reply may count fewer entries than the page shown reaches: the last page there is
  // is shown instead of an empty one (with one page left there is no page control to go back).
  const int lastPage = total > 0 ? (total - 1) / rankpanel::kPageSize : 0;
  // With 61 entries and 30 to a page, lastPage is 60 / 30 = 2, so page 5 becomes page 2; with 60
  // entries it is 59 / 30 = 1. An empty list gives page 0.
  nPage = std::clamp(nPage, 0, lastPage);
  if (m_pPageCtrl) {
    m_pPageCtrl->setPageInfo(total, rankpanel::kPageSize);
    m_pPageCtrl->refreshPage(nPage);
    // The control shows its root again for a single page: one page needs no page control.
    if (total <= rankpanel::kPageSize) rankpanel::ShowChild(m_pRootPanel, kFightPageRoot, false);
  }
  // Positions count from 0: at 30 a page, page 2 starts at 60 and reaches to 89.
  const int first = rankpanel::kPageSize * nPage;
  std::map<int32_t, ListViewDataBase*> entries;
  if (list->getItemsInRange(first, rankpanel::kPageSize, entries) && total >= 1) {
    if (!m_pListViewGlobe) return;
    // A std::map runs in ascending order of its keys, so the rows are added by position, and the
    // first index beyond the total means that the rest lie beyond it too.
    for (const auto& [index, entry] : entries) {
      // Entries kept from a longer list lie beyond the present total.
      if (index >= total) break;
      CompetitiveRankItem* row = CompetitiveRankItem::create(m_pPanelItemTemplateGlobe);
      if (!row) continue;
      row->setShowSendButton(false);
      m_pListViewGlobe->pushBackCustomItem(row);
      row->fillItem(dynamic_cast<CPlayerRankInfo*>(entry));
    }
    // FightPrepareListView leaves this flag off; it is raised only now, when the rows are in the
    // list.
    m_pListViewGlobe->setTranslucentBorderDirty(true);
    return;
  }
  // No request goes out while a reply is being handled. Otherwise a reply that brings no entries
  // for this page would cause the next request, and that one the next, without end. getStartIdx()
  // shifts the position to the list's own numbering: with a start index of 1, page 1 asks from 30
  // + 1 = 31.
  if (!m_bOnGlobeRsp) list->reqDataHandle(first + list->getStartIdx(), rankpanel::kPageSize, false);
}

void CRecipientOuterFightRank::fillGlobalSelf() {
  // The row gets the address of a local copy, which is valid only until this method returns.
  CPlayerRankInfo self = FightGlobalList()->getSelfInfo();
  if (m_pItemSelfGlobeScore) m_pItemSelfGlobeScore->fillItem(&self);
}

int CRecipientOuterFightRank::onGlobalRankListRsp(int, LMFramework::LMEventParam*) {
  // Keeps onPageChanged from sending a new request while this reply is handled. The flag must be
  // cleared on each way out, or later pages that are not loaded would never be asked for.
  m_bOnGlobeRsp = true;
  if (!m_bShowCompetitive) {
    NDisplay::ShowWidget(m_pPanelSelfContainer, true, rankpanel::kSelfContainer);
    if (m_pPageCtrl) onPageChanged(m_pPageCtrl->getCurPage());
  }
  fillGlobalSelf();
  m_bOnGlobeRsp = false;
  return 0;
}

// The own row and the season line are updated whichever tab is open, but the container is shown
// only on the friends' tab.
int CRecipientOuterFightRank::onCompetitiveRankListRsp(int, LMFramework::LMEventParam*) {
  if (m_bShowCompetitive) NDisplay::ShowWidget(m_pPanelSelfContainer, true, rankpanel::kSelfContainer);
  CPlayerRankInfo self = FightFriendsList()->getSelfInfo();
  if (m_pItemSelfCompetitiveScore) m_pItemSelfCompetitiveScore->fillItem(&self);
  updateSeasonLeftTime();
  return 0;
}

int CRecipientOuterFightRank::onUpdateRankView(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOuterFightRank::onUpdateRankView");
  if (m_bShowCompetitive) {
    if (m_pControllerCompetitive) m_pControllerCompetitive->refreshAllItems();
  } else {
    // Here m_bOnGlobeRsp is normally false, so a redraw of a page whose entries are missing also
    // asks for them.
    if (m_pPageCtrl) onPageChanged(m_pPageCtrl->getCurPage());
    fillGlobalSelf();
  }
  return 0;
}

int CRecipientOuterFightRank::onRefreshRankList(int, LMFramework::LMEventParam*) {
  showRankList(m_bShowCompetitive ? kKindFriends : kKindGlobal);
  return 0;
}

void CRecipientOuterFightRank::updateSeasonLeftTime() {
  rankpanel::SetLabelText(m_pRootPanel, rankpanel::kExplanation, rankpanel::SeasonLeftText());
}

// Records whether the panel counts as open, which both closing paths test, and shows the list of
// the current tab only. It plays no timeline; that is left to the caller. Without a controller the
// flag and the list views are still set.
void CRecipientOuterFightRank::setRankListVisible(bool bVisible) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOuterFightRank::setRankListVisible");
  m_bListVisible = bVisible;
  NDisplay::ShowWidget(m_pListViewCompetitive, bVisible && m_bShowCompetitive, "m_pListViewCompetitive");
  NDisplay::ShowWidget(m_pListViewGlobe, bVisible && !m_bShowCompetitive, "m_pListViewGlobe");
  if (!m_pControllerCompetitive) return;
  if (bVisible && m_bShowCompetitive)
    m_pControllerCompetitive->showList();
  else
    m_pControllerCompetitive->hideList();
}

void CRecipientOuterFightRank::onTouchRankFight(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  rankpanel::Statistic(rankpanel::kStatRank, kStatOpen);
  // The tab is chosen before the list is made visible, because setRankListVisible reads
  // m_bShowCompetitive to decide which list to show.
  showRankList(kKindGlobal);
  setRankListVisible(true);
  selectflow::PlayTimeline(m_pProvider, kLayoutFile, kAppear);
  selectflow::PlayTimeline(m_pProvider, kLayoutFile, kButtonsDisappear);
}

void CRecipientOuterFightRank::onTouchDetail(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // The cursor helper needs every touch type, so it is called before the check for the end of the
  // touch.
  rankpanel::HoverCursor(type);
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) rankpanel::OpenDetail(true);
}

void CRecipientOuterFightRank::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // A panel already closed ignores the click, so a second press during the disappear timeline does
  // not start it again.
  if (!m_bListVisible || !rankpanel::RankedPanelShown()) return;
  setRankListVisible(false);
  selectflow::PlayTimeline(m_pProvider, kLayoutFile, kDisappear);
  selectflow::PlayTimeline(m_pProvider, kLayoutFile, kButtonsAppear);
}

int CRecipientOuterFightRank::onOutMainModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || !rankpanel::RankedPanelShown()) return 0;
  // A true bParam1 brings the ranked buttons in and a false one takes them out. The lists and
  // m_bListVisible stay as they are.
  selectflow::PlayTimeline(m_pProvider, kLayoutFile, param->bParam1 ? kButtonsAppear : kButtonsDisappear);
  return 0;
}

void CRecipientOuterFightRank::onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* sender = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  // A sender that is null or has another name counts as the global tab.
  const bool friends = sender && sender->getName() == kFightFriendsTab;
  showRankList(friends ? kKindFriends : kKindGlobal);
  rankpanel::Statistic(rankpanel::kStatRank, friends ? kStatFriendsTab : kStatGlobalTab);
}
