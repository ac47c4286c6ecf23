// The lobby's rank panel: its two recycling lists, the tabs, the own rows, the explanation line,
// and showing and hiding with the lobby's main page.
#include "Display/OuterMain/RecipientOuterRank.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/OuterMain/RankPanelParts.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "GameLogic/Logic/RankListDataManager.h"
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
using rankpanel::kKindWinRound;

// Runs two rankings, friends and win-round, in one panel where one list is on show at a time. For
// each, a shared data manager feeds an adapter, and a controller ties that adapter to a scroll
// view. setProvider builds both chains and has to run before onEnter, which selects the friends
// list. m_bShowCompetitive, written in updateTabState, tells the other methods which list is
// current. Replies from the data managers come back as events and fill the player's own row.
constexpr const char* kLobbyFriendsTab = "Button_jingji_di";
constexpr const char* kLobbyWinRoundTab = "Button_shengju_di";
// The "On" images stand in for a tab's button while that tab is the selected one.
constexpr const char* kLobbyFriendsTabOn = "Img_Tab01_normal_Ranking";
constexpr const char* kLobbyWinRoundTabOn = "Img_Tab02_normal_Ranking";

// One list of the panel: its rank kind and the layout widgets it is built on.
struct LobbyRankList {
  int kind;
  const char* templateName;
  const char* scrollView;
  // Handed to the list's controller, which works with it while rows are loading.
  const char* loadingTip;
  const char* selfRow;
};
constexpr LobbyRankList kLobbyWinRoundList = {kKindWinRound, "Panel_Ranking02_main", "ScrollView02_Ranking",
                                              "Img_LoadingTip02_Ranking", "Panel_Ranking02_self"};
constexpr LobbyRankList kLobbyFriendsList = {kKindFriends, "Panel_Ranking01_main", "ScrollView01_Ranking",
                                             "Img_LoadingTip01_Ranking", "Panel_Ranking01_self"};

std::string LobbyRankString(unsigned id) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(id);
}

}  // namespace

CRecipientOuterRank::~CRecipientOuterRank() {
  // onExit unregisters the controllers as well; repeating it here covers a destruction without an
  // exit. Unregistering comes first so that a released controller is not left listening, and
  // release gives up the reference created by new in createListController.
  for (LMScrollViewController* controller : {m_pControllerWin, m_pControllerCompetitive}) {
    if (!controller) continue;
    controller->unregisterEvents();
    controller->release();
  }
}

void CRecipientOuterRank::init(NDisplay::IProvider* pProvider) { setProvider(pProvider); }

void CRecipientOuterRank::setProvider(NDisplay::IProvider* pProvider) {
  CRecipient::init(pProvider);
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  // Without a provider or a matching layout the root is null. It must be set before the calls
  // below, which look up their widgets in it.
  m_pRootPanel = dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(root, kRootName));
  createListController(kKindWinRound);
  createListController(kKindFriends);
  initTabButtons();
  updateSeasonLeftTime();
  NDisplay::BindChild(this, m_pRootPanel, "Btn_xiangqing", toucheventselector(CRecipientOuterRank::onTouchDetail));
}

// Builds one complete chain: row template, scroll view, data manager, adapter, controller and own
// row. The template serves both the list's rows and the own row.
void CRecipientOuterRank::createListController(int nKind) {
  const bool friends = nKind == kKindFriends;
  const LobbyRankList& list = friends ? kLobbyFriendsList : kLobbyWinRoundList;
  cocos2d::ui::Widget* model = rankpanel::PrepareTemplate(m_pRootPanel, list.templateName);
  cocos2d::ui::CustomScrollView* view = rankpanel::ReplaceScrollView(m_pRootPanel, list.scrollView);
  // The cast gives both branches one type; pointers to two sibling classes have no common type in
  // a conditional expression.
  NLogic::ListViewDataManagerBase* data =
      friends ? static_cast<NLogic::ListViewDataManagerBase*>(NLogic::CompetitiveScoreRankDataMgr::getInstance())
              : NLogic::WinRoundRankDataMgr::getInstance();
  // The managers are shared singletons, so the paging set here also holds for their other users.
  rankpanel::SetPaging(data);
  LMScrollViewAdapterBase* adapter = friends ? new CompetitiveScoreRankListAdapter(model, nullptr, data)
                                             : new WinRoundRankListAdapter(model, nullptr, data);
  auto* controller = new LMScrollViewController(adapter, m_pRootPanel, view,
                                                NDisplay::FindWidgetOrLog(m_pRootPanel, list.loadingTip), nullptr);
  // Both lists use the same container, so the second call finds the same widget again.
  m_pPanelSelfContainer = NDisplay::FindWidgetOrLog(m_pRootPanel, rankpanel::kSelfContainer);
  CompetitiveRankItem* self = rankpanel::SelfRow(m_pRootPanel, model, list.selfRow, !friends);
  if (friends) {
    m_pScrollViewCompetitive = view;
    m_pControllerCompetitive = controller;
    m_pItemSelfCompetitiveScore = self;
  } else {
    m_pScrollViewWin = view;
    m_pControllerWin = controller;
    m_pItemSelfWinRound = self;
  }
}

void CRecipientOuterRank::initTabButtons() {
  // Both tabs share one handler, which tells them apart by the sender's name.
  for (const char* tab : {kLobbyFriendsTab, kLobbyWinRoundTab})
    NDisplay::BindChild(this, m_pRootPanel, tab, toucheventselector(CRecipientOuterRank::onTouchTab));
}

void CRecipientOuterRank::registerEvents() {
  subscribeEvent(LM_EV_UTU_RANK_MODLE_DISPLAY, this, &CRecipientOuterRank::onRankModuleDisplay);
  // The rank panel's and the main page's display events lead to the same handler, as both decide
  // whether the panel may be seen.
  subscribeEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, this, &CRecipientOuterRank::onRankModuleDisplay);
  subscribeEvent(LM_EV_UI_OPEN_OUTERRANK, this, &CRecipientOuterRank::onOpenOuterRank);
  subscribeEvent(LM_EV_UI_COMPETITIVE_RANK_LIST_DATA_RSP, this, &CRecipientOuterRank::onCompetitiveRankListRsp);
  subscribeEvent(LM_EV_UI_WIN_ROUND_RANK_LIST_DATA_RSP, this, &CRecipientOuterRank::onWinRoundRankListRsp);
  subscribeEvent(LM_EV_UI_REFRESH_RANK_LIST, this, &CRecipientOuterRank::onRefreshRankList);
  subscribeEvent(LM_EV_UI_UPDATE_HAED_FRAME_REQ, this, &CRecipientOuterRank::onUpdateSelfHeadFrame);
  subscribeEvent(LM_EV_UI_UPDATE_SEND_FRIEND_HEART_REQ, this, &CRecipientOuterRank::onUpdateSelfHeadFrame);
  subscribeEvent(LM_EV_UI_OUTERRANK_POSITION_CHANGED, this, &CRecipientOuterRank::onOuterRankPositionChanged);
}

void CRecipientOuterRank::onEnter() {
  CRecipient::onEnter();
  // Selecting the list comes first because setRankListVisible reads m_bShowCompetitive to choose
  // which scroll view to show.
  showRankList(kKindFriends);
  setRankListVisible(true);
  // Puts the panel at the end of its appear timeline, so it stands open on entry without playing
  // the animation. The buttons go to their hidden end unless the ranked panel is open.
  selectflow::StopAtLastFrame(kLayoutFile, kAppear);
  if (!rankpanel::RankedPanelShown()) selectflow::StopAtLastFrame(kLayoutFile, kButtonsDisappear);
}

void CRecipientOuterRank::onExit() {
  // The controllers survive the exit. On the next entry showRankList finds the friends list
  // unregistered, registers it again and reloads its data.
  for (LMScrollViewController* controller : {m_pControllerWin, m_pControllerCompetitive})
    if (controller) controller->unregisterEvents();
  CRecipient::onExit();
}

void CRecipientOuterRank::onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) {
  const std::string first = selectflow::NameOf(pFirst);
  // A list hook counts only when both names are equal; other finished animations, with a widget
  // and a different animation name, are ignored.
  if (first != selectflow::NameOf(pSecond)) return;
  if (first == kHookIn) setRankListVisible(true);
  if (first == kHookOut) setRankListVisible(false);
}

// The selected tab hides its button and shows its image, the other does the reverse. For friends,
// Button_jingji_di is hidden and Button_shengju_di stays touchable.
void CRecipientOuterRank::updateTabState(int nKind) {
  const bool friends = nKind == kKindFriends;
  rankpanel::ShowChild(m_pRootPanel, kLobbyFriendsTab, !friends);
  rankpanel::ShowChild(m_pRootPanel, kLobbyFriendsTabOn, friends);
  rankpanel::ShowChild(m_pRootPanel, kLobbyWinRoundTab, friends);
  rankpanel::ShowChild(m_pRootPanel, kLobbyWinRoundTabOn, !friends);
  m_bShowCompetitive = friends;
}

void CRecipientOuterRank::showRankList(int nKind) {
  // An unknown kind only changes the tabs, which then look like win-round; lists, own rows and
  // explanation stay as they are.
  if (nKind != kKindFriends && nKind != kKindWinRound) {
    updateTabState(nKind);
    return;
  }
  updateTabState(nKind);
  const bool friends = nKind == kKindFriends;
  LMScrollViewController* shown = friends ? m_pControllerCompetitive : m_pControllerWin;
  LMScrollViewController* other = friends ? m_pControllerWin : m_pControllerCompetitive;
  if (shown) shown->showList();
  if (other) other->hideList();
  // Loads on the first showing and again after an exit has unregistered the controller. Switching
  // back to a filled, registered list keeps its rows.
  if (shown && (shown->isEmpty() || !shown->isEventsRegistered())) {
    // Registration precedes initDatas so that the controller is already listening when the data
    // arrives.
    if (!shown->isEventsRegistered()) shown->registerEvents();
    // The own row's container stays hidden until the reply reaches showOwnRow, so no old or blank
    // row is seen meanwhile.
    NDisplay::ShowWidget(m_pPanelSelfContainer, false, rankpanel::kSelfContainer);
    shown->initDatas();
  }
  NDisplay::ShowWidget(m_pItemSelfCompetitiveScore, friends, "m_pItemSelfCompetitiveScore");
  NDisplay::ShowWidget(m_pItemSelfWinRound, !friends, "m_pItemSelfWinRound");
  if (friends) {
    // Asks for the other list ahead of time when it has no data. Its reply therefore can arrive
    // while this tab is still open, which the reply handlers allow for.
    rankpanel::PrefetchWhenEmpty(NLogic::WinRoundRankDataMgr::getInstance());
    updateSeasonLeftTime();
  } else {
    rankpanel::PrefetchWhenEmpty(NLogic::CompetitiveScoreRankDataMgr::getInstance());
    // One label serves both lists: the season's remaining time for friends, the rule text for
    // win-round.
    rankpanel::SetLabelText(m_pRootPanel, rankpanel::kExplanation, LobbyRankString(rankpanel::kStrWinRoundRule));
  }
}

// Combines visibility with the current tab: with friends selected, true shows the friends list and
// hides win-round, and false hides both. It requests no data; that is left to showRankList.
void CRecipientOuterRank::setRankListVisible(bool bVisible) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOuterRank::setRankListVisible");
  m_bListVisible = bVisible;
  NDisplay::ShowWidget(m_pScrollViewWin, bVisible && !m_bShowCompetitive, "m_pScrollViewWin");
  NDisplay::ShowWidget(m_pScrollViewCompetitive, bVisible && m_bShowCompetitive, "m_pScrollViewCompetitive");
  if (m_pControllerCompetitive) {
    if (bVisible && m_bShowCompetitive)
      m_pControllerCompetitive->showList();
    else
      m_pControllerCompetitive->hideList();
  }
  if (m_pControllerWin) {
    if (bVisible && !m_bShowCompetitive)
      m_pControllerWin->showList();
    else
      m_pControllerWin->hideList();
  }
}

int CRecipientOuterRank::onRankModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  // An open ranked panel takes precedence: the lists are hidden even if the event asks for them to
  // be shown.
  if (rankpanel::RankedPanelShown()) {
    setRankListVisible(false);
    selectflow::PlayTimelineSilently(kLayoutFile, kDisappear);
  } else if (param->bParam1) {
    setRankListVisible(true);
    selectflow::PlayTimeline(m_pProvider, kLayoutFile, kAppear);
  } else {
    // The lists go at once, before the panel's disappear timeline runs.
    setRankListVisible(false);
    selectflow::PlayTimeline(m_pProvider, kLayoutFile, kDisappear);
  }
  return 0;
}

int CRecipientOuterRank::onOpenOuterRank(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  // Any value other than the win-round kind opens the friends list, so an unset or unknown kind
  // still gives a valid one.
  showRankList(param->nParam2 == kKindWinRound ? kKindWinRound : kKindFriends);
  return 0;
}

int CRecipientOuterRank::onOuterRankPositionChanged(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param) setRankListVisible(param->bParam1);
  return 0;
}

int CRecipientOuterRank::onCompetitiveRankListRsp(int, LMFramework::LMEventParam*) {
  // The reply may belong to a prefetch while win-round is open; writing the season time then would
  // overwrite the win-round rule in the shared label.
  if (m_bShowCompetitive) updateSeasonLeftTime();
  showOwnRow(true);
  return 0;
}

int CRecipientOuterRank::onWinRoundRankListRsp(int, LMFramework::LMEventParam*) {
  showOwnRow(false);
  return 0;
}

// The row is filled even when its tab is closed, so it is ready after a switch. The item gets the
// address of a local copy that ends with this block and must not keep it.
void CRecipientOuterRank::showOwnRow(bool bFriends) {
  if (bFriends) {
    CPlayerRankInfo self = NLogic::CompetitiveScoreRankDataMgr::getInstance()->getSelfInfo();
    if (m_pItemSelfCompetitiveScore) m_pItemSelfCompetitiveScore->fillItem(&self);
  } else {
    WinRoundListViewData self = NLogic::WinRoundRankDataMgr::getInstance()->getSelfInfo();
    if (m_pItemSelfWinRound) m_pItemSelfWinRound->fillItem(&self);
  }
  // A prefetched win-round reply arriving under the friends tab leaves the container alone, since
  // the friends row may still be waiting for its own data.
  if (bFriends == m_bShowCompetitive) NDisplay::ShowWidget(m_pPanelSelfContainer, true, rankpanel::kSelfContainer);
}

int CRecipientOuterRank::onRefreshRankList(int, LMFramework::LMEventParam*) {
  // Selects the current list again, so data is reloaded only if that list is empty or
  // unregistered; otherwise the visible state is just reapplied.
  showRankList(m_bShowCompetitive ? kKindFriends : kKindWinRound);
  return 0;
}

int CRecipientOuterRank::onUpdateSelfHeadFrame(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOuterRank::onUpdateSelfHeadFrame");
  // Redraws only the list of the current tab; the other one is left untouched.
  LMScrollViewController* shown = m_bShowCompetitive ? m_pControllerCompetitive : m_pControllerWin;
  if (shown) shown->refreshAllItems();
  return 0;
}

void CRecipientOuterRank::onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* sender = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  // Whatever is not the friends tab counts as win-round, including a sender that is not a widget.
  const bool friends = sender && sender->getName() == kLobbyFriendsTab;
  showRankList(friends ? kKindFriends : kKindWinRound);
  rankpanel::Statistic(rankpanel::kStatRank, friends ? kStatFriendsTab : kStatWinRoundTab);
}

void CRecipientOuterRank::updateSeasonLeftTime() {
  // Skips building the season text when the layout has no explanation label.
  if (!NDisplay::FindNamedWidget(m_pRootPanel, rankpanel::kExplanation)) return;
  rankpanel::SetLabelText(m_pRootPanel, rankpanel::kExplanation, rankpanel::SeasonLeftText());
}

void CRecipientOuterRank::onTouchDetail(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // The cursor follows every touch phase, so this call stands before the test for the end of the
  // touch. The detail then opened matches the current list.
  rankpanel::HoverCursor(type);
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) rankpanel::OpenDetail(m_bShowCompetitive);
}
