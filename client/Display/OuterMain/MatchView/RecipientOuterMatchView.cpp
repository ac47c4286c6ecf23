// The lobby panel of matches and tournaments, with the join and start flow of a match game.
#include "Display/OuterMain/MatchView/RecipientOuterMatchView.h"

#include <cstdio>
#include <ctime>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/MatchView/LMMatchDetailDialog.h"
#include "Display/OuterMain/MatchView/LMMatchDialog.h"
#include "Display/OuterMain/MatchView/RVQOuterMatchView.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/BehaviorOuterMatchSeries.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

// This layout serves two dialogs: the question asked before a join request leaves, and the prompt
// that answers a kResultSignUpPrompt reply. Both bind the same button and label names, so a
// renamed widget has to be changed in both places.
constexpr const char* kMatchSignUpLayout = "image/UI/Tips_1/Tips_MatchSignUp.json";
constexpr const char* kMatchJoinedLayout = "image/UI/Tips_1/Tips_MatchSignUp_OK.json";
constexpr const char* kMatchPayLayout = "image/UI/Tips_1/Tips_MatchPay.json";
constexpr const char* kMatchMessageLayout = "image/UI/Tips_1/Tips_2.json";
// Outer-game texts of the join flow.
constexpr uint32_t kMatchTextSignUpCost = 233;
// This text and the next are filled with the same four numbers in the same order: month, day,
// hour, minute.
constexpr uint32_t kMatchTextToday = 234;
constexpr uint32_t kMatchTextOtherDay = 235;
constexpr uint32_t kMatchTextNoCost = 236;
constexpr uint32_t kMatchTextTicketCost = 237;
constexpr uint32_t kMatchTextTicketSignUp = 244;
// The in-app command that opens the tournament series.
const std::string kMatchTournamentCommand = "llcustom@" + FAKE_URL_OP_RVQMATCH_UI;

LMOuterGameData* MatchViewOuter() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }

std::string MatchViewText(uint32_t id, std::initializer_list<FormatArg> args) {
  // The string table is downloaded: its texts are formats only through the checked formatter.
  std::string text = StringUtil::formatText(MatchViewOuter()->getStringByID(id), args);
  // The cut counts bytes, not characters: a text of 300 bytes keeps its first 259, and one of
  // exactly 259 stays whole.
  if (text.size() >= 260) text.resize(259);
  return text;
}

// Goes straight to the event manager, unlike the recipient's own sendGlobalEvent, which names a
// type and a target as well. pParam is often a local of the caller, so it is good only for the
// length of the send.
void MatchViewSend(int nEventID, LMFramework::LMEventParam* pParam = nullptr) {
  CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
}

// No cache counts as not ready, so a join attempted that early ends in the download wait instead
// of a request.
bool MatchViewPackageReady() {
  CWidgetCache* cache = CWidgetCache::getInstance();
  return cache && cache->isLayoutPackageReady();
}

// The widget made from the file, kept (one reference) until let go.
Widget* MatchViewLayout(const char* szPath) {
  CWidgetCache* cache = CWidgetCache::getInstance();
  return cache ? cache->createWidgetFromJsonFile(szPath) : nullptr;
}

// Takes the pointer by reference so that the member is null afterwards and a second call does
// nothing. The widget leaves its parent first, while this reference still keeps it alive; released
// first, it could be gone before removeFromParent runs.
void MatchViewLetGo(Widget*& pWidget) {
  if (!pWidget) return;
  pWidget->removeFromParent();
  pWidget->release();
  pWidget = nullptr;
}

}  // namespace

CRecipientOuterMatchView::~CRecipientOuterMatchView() {
  MatchViewLetGo(m_pMatchDetailWgt);
  MatchViewLetGo(m_pLoadingWgt);
  MatchViewLetGo(m_pRVQMainPanel);
  releaseOffer();
  if (m_pMatchDetailDialog) m_pMatchDetailDialog->release();
  // The views were made with new in this class, so this gives back the creator's reference. The
  // list owns one reference per entry, and a view added to it must not be released anywhere else.
  for (COuterMatchViewBase* view : m_vecMatchViews) view->release();
  m_vecMatchViews.clear();
}

// Finds the dialog by its type in the view list, so there is no second pointer to keep in step.
// The result is null until setProvider has made the dialog, which is why callers test it.
LMMatchDialog* CRecipientOuterMatchView::getMatchDialog() const {
  for (COuterMatchViewBase* view : m_vecMatchViews)
    if (auto* dialog = dynamic_cast<LMMatchDialog*>(view)) return dialog;
  return nullptr;
}

// ---------------------------------------------------------------------------- set-up

void CRecipientOuterMatchView::setProvider(IProvider* pProvider) {
  // A null provider is stored as well, and everything set up before stays. Later methods therefore
  // test m_pProvider before using it.
  m_pProvider = pProvider;
  if (!pProvider) return;
  // The detail, tournament and offer names are the ones onResourceReady compares its argument
  // with, which lets a panel that cannot be made now be made once its layout is there.
  pProvider->registerUpdate(kDetailLayout, this);
  pProvider->registerUpdate(kLoadingLayout, this);
  pProvider->registerUpdate(kTournamentLayout, this);
  pProvider->registerUpdate(kOfferLayout, this);
  Widget* root = pProvider->getWidget();
  if (root) {
    Widget* area = FindNamedWidget(root, selectflow::kSelectArea);
    Widget* hook = FindNamedWidget(area, selectflow::kHookPanel);
    Widget* tree = selectflow::CreatePanelLayout(kSelectRoomLayout);
    if (tree && hook) {
      hook->addChild(tree);
      // Hung hidden; onSwitchToSelectPlayRoom makes the select-room panel visible when the match
      // panel is asked for.
      tree->setVisible(false);
    }
  }
  if (!m_pSelectRoomPanel && root) {
    // Searched only after the layout has been hung under the hook: in the other order a panel that
    // comes with that layout would not be found. Once found, the pointer is kept through later
    // calls.
    m_pSelectRoomPanel = FindNamedWidget(root, kSelectRoomPanel);
    BindChild(this, m_pSelectRoomPanel, selectflow::kChangeModeButton,
              toucheventselector(CRecipientOuterMatchView::onChangeModeTouch));
  }
  createMatchDetail();
  // One dialog per recipient, however often a provider is set. It is added ahead of the tournament
  // view created below, so loops that stop at the first view to answer ask it first.
  if (!getMatchDialog()) {
    auto* dialog = new LMMatchDialog(m_pSelectRoomPanel, this);
    dialog->init();
    m_vecMatchViews.push_back(dialog);
  }
  createTournamentView();
  cocos2d::ui::Layout* body = pProvider->getBody(kBody);
  // Without the body there is nothing to hang the loading panel on. The match dialog and its panel
  // are already set up by then, and m_pLoadingWgt may stay null, so its users test it.
  if (!body) return;
  if (!m_pLoadingWgt) {
    m_pLoadingWgt = MatchViewLayout(kLoadingLayout);
    if (m_pLoadingWgt) {
      // The recipient's own reference, beside the one the parent takes in addChild; the destructor
      // gives it back through MatchViewLetGo.
      m_pLoadingWgt->retain();
      m_pLoadingWgt->setVisible(false);
      body->addChild(m_pLoadingWgt);
    }
  }
  if (m_pLoadingWgt) addFullScreenWidget(m_pLoadingWgt);
  loadWidgetResource();
}

// Runs from setProvider and again from onResourceReady, so each step first checks what is already
// there. The panel is made at most once, and the dialog is created only when there is a panel to
// bind.
void CRecipientOuterMatchView::createMatchDetail() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  if (!m_pMatchDetailWgt && body) {
    // Kept only once it hangs in the tree: a layout nobody holds would be gone at the frame's end.
    if (Widget* made = MatchViewLayout(kDetailLayout)) {
      m_pMatchDetailWgt = made;
      m_pMatchDetailWgt->retain();
      m_pMatchDetailWgt->setVisible(false);
      addFullScreenWidget(m_pMatchDetailWgt);
      body->addChild(m_pMatchDetailWgt);
    }
  }
  // No panel means no dialog either. That is why the reply handlers and showMatchDetail test
  // m_pMatchDetailDialog instead of taking it for granted.
  if (!m_pMatchDetailWgt) return;
  if (!m_pMatchDetailDialog) m_pMatchDetailDialog = new LMMatchDetailDialog(nullptr, this);
  m_pMatchDetailDialog->bindWidgets(true, m_pMatchDetailWgt);
}

// Looks first for a tournament panel already in the provider's tree and makes one from the layout
// only when none is found. Either way the view is created once, on the panel that was settled on.
void CRecipientOuterMatchView::createTournamentView() {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (!m_pRVQMainPanel) {
    if (auto* found = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(root, kTournamentPanel))) {
      m_pRVQMainPanel = found;
      // A found panel belongs to the tree, yet the destructor releases m_pRVQMainPanel without
      // asking where it came from. This retain keeps that release balanced.
      m_pRVQMainPanel->retain();
    } else if (cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr) {
      // Kept only once it hangs in the tree, as the detail panel.
      if (auto* made = dynamic_cast<cocos2d::ui::Layout*>(MatchViewLayout(kTournamentLayout))) {
        m_pRVQMainPanel = made;
        m_pRVQMainPanel->retain();
        // Only a panel made here is hidden and registered as full screen; one found in the tree
        // stays as it was.
        m_pRVQMainPanel->setVisible(false);
        addFullScreenWidget(m_pRVQMainPanel);
        body->addChild(m_pRVQMainPanel);
      }
    }
  }
  if (!m_pRVQMainPanel) return;
  // A later call can arrive with the panel already set, so the list is searched before a view is
  // added. A second one would get each notice twice.
  for (COuterMatchViewBase* view : m_vecMatchViews)
    if (dynamic_cast<CRVQOuterMatchView*>(view)) return;
  auto* view = new CRVQOuterMatchView(m_pRVQMainPanel, this);
  view->init();
  m_vecMatchViews.push_back(view);
}

void CRecipientOuterMatchView::onResourceReady(std::string strLayout) {
  // The null tests keep a repeated notice from building a panel twice. The offer has no such test
  // here: each notice for it runs loadWidgetResource again.
  if (strLayout == kDetailLayout && !m_pMatchDetailWgt) createMatchDetail();
  if (strLayout == kTournamentLayout && !m_pRVQMainPanel) createTournamentView();
  if (strLayout == kOfferLayout) loadWidgetResource();
}

void CRecipientOuterMatchView::registerEvents() {
  subscribeEvent(LM_EV_UIE_SWITCH_TO_ROOM, this, &CRecipientOuterMatchView::onSwitchToSelectPlayRoom);
  subscribeEvent(LM_EV_UIE_SWITCH_TO_MODE, this, &CRecipientOuterMatchView::onSwitchToSelectPlayMode);
  subscribeEvent(LM_EV_UIE_SWITCH_TO_SESSION, this, &CRecipientOuterMatchView::onSwitchToSelectPlaySession);
  subscribeEvent(LM_EV_UTE_REQ_SHOW_COMPETITIVE, this,
                 &CRecipientOuterMatchView::onSwitchToSelectPlayContinueCompetitive);
  subscribeEvent(LM_EV_UI_BACKGROUND_DID_CHANGED, this, &CRecipientOuterMatchView::onNotityListBorderDirty);
  subscribeEvent(LM_EV_UI_PINGO_ENTER_GAME_RSP, this, &CRecipientOuterMatchView::onEnterGameRsp);
  subscribeEvent(LM_EV_UI_ONLINE_NUMBER_RSP, this, &CRecipientOuterMatchView::onOnlineNumberRsp);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_SHOW_RVQ_MATCH_VIEW, this, &CRecipientOuterMatchView::onShowTournamentView);
  subscribeEvent(LM_EV_UIE_SHOW_RVQ_OFFER, this, &CRecipientOuterMatchView::onShowRVQOffer);
}

int CRecipientOuterMatchView::onShowTournamentView(int, LMFramework::LMEventParam*) {
  // The tournament view is created only on this panel, so without it there would be nothing to
  // switch to and the current view stays shown.
  if (!m_pRVQMainPanel) return 0;
  switchView(CRVQOuterMatchView::kName);
  // The cast confirms that the switch took place: m_pCurView moves only when the named view was
  // found. showMainPanel is called even when the tournament view was current already and
  // switchView returned early.
  if (auto* view = dynamic_cast<CRVQOuterMatchView*>(m_pCurView)) view->showMainPanel();
  onResize();
  return 0;
}

// ---------------------------------------------------------------------------- views

void CRecipientOuterMatchView::switchView(const std::string& strName) {
  COuterMatchViewBase* found = nullptr;
  for (COuterMatchViewBase* view : m_vecMatchViews)
    if (view->getName() == strName) {
      found = view;
      break;
    }
  // Switching to the view that is already current calls neither onHide nor onShow. A caller that
  // needs the view shown anew has to call it itself, as onEnter does.
  if (found && found == m_pCurView) return;
  if (m_pCurView) m_pCurView->onHide();
  if (!found) return;
  // Set before onShow, so code reached from there already sees the new view as the current one.
  m_pCurView = found;
  found->onShow();
}

void CRecipientOuterMatchView::onEnter() {
  CRecipient::onEnter();
  onResize();
  // The answer comes back later as LM_EV_LGE_MATCH_LIST, and onMatchListRsp then builds the tabs.
  reqMatchList();
  switchView(LMMatchDialog::kName);
  // Needed when the dialog was already current and switchView left it alone. After an onExit,
  // which clears the current view, switchView has just shown it, so LMMatchDialog::onShow has to
  // bear two calls in a row.
  if (LMMatchDialog* dialog = getMatchDialog()) dialog->onShow();
}

void CRecipientOuterMatchView::onEnterFinish() {
  LMOuterGameData* outer = MatchViewOuter();
  // A one-time request to come back to the tournament panel instead of the match list. The state
  // is set to 0 after the event has gone out, so the next entry stays on the list.
  if (outer->m_nMatchViewState != kReturnToTournament) return;
  MatchViewSend(LOCAL_EVENT_RECIPIENT_SHOW_RVQ_MATCH_VIEW);
  outer->setMatchViewState(0);
}

void CRecipientOuterMatchView::hideLoadingWidget() {
  if (m_pLoadingWgt)
    m_pLoadingWgt->setVisible(false);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pLoadingWgt");
}

void CRecipientOuterMatchView::onExit() {
  hideLoadingWidget();
  // Every view is closed, not just the current one, since the hidden ones stay in the list as
  // well.
  for (COuterMatchViewBase* view : m_vecMatchViews) view->onClose();
  // Without this the next onEnter would find the dialog still current, and switchView would return
  // before showing it.
  m_pCurView = nullptr;
  // The flag is up only between the start of the appear timeline and its end, so this branch is
  // for leaving in mid-animation. It is lowered first, so a second exit does not come here again.
  if (m_bSelectRoomShowing) {
    m_bSelectRoomShowing = false;
    selectflow::PlayTimelineSilently(kSelectRoomLayout, kAppear);
  }
  CRecipient::onExit();
}

// ---------------------------------------------------------------------------- select-room panel

void CRecipientOuterMatchView::hideSelectRoom(const char* szWhere) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", szWhere);
  if (m_pSelectRoomPanel) m_pSelectRoomPanel->setVisible(false);
}

int CRecipientOuterMatchView::onSwitchToSelectPlayRoom(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientOuterMatchView::onSwitchToSelectPlayRoom");
  // The cast gives null both for a missing parameter and for one of another type, so the single
  // test below covers the two.
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  // The event names the panel to show in nParam1. For another panel this one steps aside, and its
  // tabs and the quick-start and welfare buttons are left alone.
  if (param->nParam1 != selectflow::kPanelMatch) {
    if (m_pSelectRoomPanel) m_pSelectRoomPanel->setVisible(false);
    return 0;
  }
  switchView(LMMatchDialog::kName);
  if (LMMatchDialog* dialog = getMatchDialog()) dialog->setTabSelection(param->nParam2, param->nParam3);
  if (m_pSelectRoomPanel) m_pSelectRoomPanel->setVisible(true);
  if (param->bParam1) {
    // Raised before the timeline is asked for, because handleAnimationEnd may run in the very next
    // statement and has to find it set in order to lower it.
    m_bSelectRoomShowing = true;
    // Without the timeline its end would never come: the panel is then settled at once.
    if (!selectflow::PlayTimeline(m_pProvider, kSelectRoomLayout, kAppear)) handleAnimationEnd(kAppear, kAppear);
  } else {
    // Without bParam1 no timeline runs that could move the picture, so it is put in place by hand.
    if (Widget* image = FindNamedWidget(m_pSelectRoomPanel, "Img_jingdianwanfa_PC"))
      image->setPosition(cocos2d::CCPoint(316, 426));
    // The end steps run here too, so a panel shown without animation gets its list borders and
    // item query just as an animated one does.
    handleAnimationEnd(kAppear, kAppear);
  }
  selectflow::SendVisible(LM_EV_UIE_SET_QUICKSTART_VISIBLE, false);
  selectflow::SendVisible(LM_EV_UIE_SET_WELFARE_VISIBLE, false);
  return 0;
}

int CRecipientOuterMatchView::onSwitchToSelectPlayMode(int, LMFramework::LMEventParam*) {
  // While the panel slides out, handleAnimationEnd itself sends LM_EV_UIE_SWITCH_TO_MODE. Hiding
  // here would cut the rest of the timeline off, so the panel is left alone and goes when the end
  // arrives. With the flag down the switch came from elsewhere, and it is hidden at once.
  if (!m_bSelectRoomHiding) hideSelectRoom("CRecipientOuterMatchView::onSwitchToSelectPlayMode");
  return 0;
}

int CRecipientOuterMatchView::onSwitchToSelectPlaySession(int, LMFramework::LMEventParam*) {
  // The same guard as for the mode switch: a panel on its way out is hidden by the end of its own
  // timeline.
  if (!m_bSelectRoomHiding) hideSelectRoom("CRecipientOuterMatchView::onSwitchToSelectPlaySession");
  return 0;
}

int CRecipientOuterMatchView::onSwitchToSelectPlayContinueCompetitive(int, LMFramework::LMEventParam*) {
  if (!m_bSelectRoomHiding) hideSelectRoom("CRecipientOuterMatchView::onSwitchToSelectPlayContinueCompetitive");
  return 0;
}

void CRecipientOuterMatchView::onChangeModeTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Cleared before the timeline starts, so the choice is already gone when the marker sends the
  // switch to the mode panel.
  MatchViewOuter()->m_nCurSelectPlayType = -1;
  if (!selectflow::PlayTimeline(m_pProvider, kSelectRoomLayout, kDisappear)) {
    // Without the timeline nothing would come back: its marker and end come at once.
    handleAnimationEnd(kDisappearMarker, kDisappear);
    // The order of the two calls matters. The marker raises m_bSelectRoomHiding and the end lowers
    // it and hides the panel; the other way round the flag would stay up, and later switches would
    // no longer hide the panel.
    handleAnimationEnd(kDisappear, kDisappear);
  }
}

void CRecipientOuterMatchView::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  // The pair of names decides what happened: the first comes from the sender, the second from the
  // data. handleAnimationEnd ignores pairs it does not know.
  handleAnimationEnd(selectflow::NameOf(pSender), selectflow::NameOf(pData));
}

void CRecipientOuterMatchView::handleAnimationEnd(const std::string& first, const std::string& second) {
  if (first == kDisappearMarker && second == kDisappear) {
    // Raised before the event goes out, since onSwitchToSelectPlayMode reads it on receiving that
    // same event.
    m_bSelectRoomHiding = true;
    selectflow::SendLocal(LM_EV_UIE_SWITCH_TO_MODE);
  } else if (first == kDisappear && second == kDisappear) {
    m_bSelectRoomHiding = false;
    if (m_pSelectRoomPanel) m_pSelectRoomPanel->setVisible(false);
  } else if (first == kAppear && second == kAppear) {
    // From here on the panel counts as settled, and onExit no longer has an unfinished appearance
    // to deal with.
    m_bSelectRoomShowing = false;
    if (LMMatchDialog* dialog = getMatchDialog()) dialog->enableListBorders();
    NLogic::IItemQuery* items = nullptr;
    if (fetchLogicBehavior(&items)) items->reqQueryItems();
  }
}

int CRecipientOuterMatchView::onNotityListBorderDirty(int, LMFramework::LMEventParam*) {
  // Three cases follow. A hidden panel has its list borders switched off, a visible one outside a
  // game has them marked dirty, and a visible one during a game is left untouched.
  const bool inGame = LMDataManager::GetInstancePtr()->m_bIsLogicInGame;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s,%d,%d", "NDisplay::CRecipientOuterMatchView::onNotityListBorderDirty",
         m_pSelectRoomPanel != nullptr, !inGame);
  if (!m_pSelectRoomPanel) return 0;
  if (m_pSelectRoomPanel->isVisible()) {
    if (inGame) return 0;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "onNoticeListBorderDirty");
    for (COuterMatchViewBase* view : m_vecMatchViews) view->onNoticeListBorderDirty();
  } else {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "onNoticeListBorderEnable");
    for (COuterMatchViewBase* view : m_vecMatchViews) view->onNoticeListBorderEnable(false);
  }
  return 0;
}

int CRecipientOuterMatchView::onEnterGameRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Only a non-zero result takes the loading panel down. On 0 it stays up, as the entry into the
  // game goes on.
  if (param && param->nParam1 != 0) hideLoadingWidget();
  return 0;
}

int CRecipientOuterMatchView::onOnlineNumberRsp(int, LMFramework::LMEventParam*) {
  // Only the view on screen is refreshed. The cast also gives null when there is no current view,
  // as after onExit.
  if (auto* dialog = dynamic_cast<LMMatchDialog*>(m_pCurView)) dialog->refreshOnlineNumbers();
  return 0;
}

// ---------------------------------------------------------------------------- replies

bool CRecipientOuterMatchView::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (nType == LM_EV_TP_UI_EVENT && nEventID == LM_EV_LOCAL_UI_RESIZE_FINISH) {
    // The same condition as in onNotityListBorderDirty: borders are redone only for a visible
    // panel outside a game.
    if (m_pSelectRoomPanel && m_pSelectRoomPanel->isVisible() && !LMDataManager::GetInstancePtr()->m_bIsLogicInGame)
      for (COuterMatchViewBase* view : m_vecMatchViews) view->onNoticeListBorderDirty();
    return true;
  }
  if (nType == LM_EV_TP_GAME_MSG && nEventID == LM_EV_UI_GAMEMSG_GETITEMINFO) {
    // The first view that returns true ends the round, so the order of the list decides who is
    // asked first.
    for (COuterMatchViewBase* view : m_vecMatchViews)
      if (view->onItemInfoChanged()) break;
    return true;
  }
  // Below this point only logic events are left. The match replies return false, whatever their
  // result, and everything else returns true.
  if (nType != LM_EV_TP_LOGIC_EVENT) return true;
  switch (nEventID) {
    case LM_EV_LGE_MATCH_LIST: onMatchListRsp(pParam); return false;
    case LM_EV_LGE_MATCH_SERIES:
      // The views receive the parameter itself, so a reply without one is not passed on; the event
      // still counts as dealt with.
      if (pParam)
        for (COuterMatchViewBase* view : m_vecMatchViews)
          if (view->onMatchSeries(pParam)) break;
      return false;
    case LM_EV_LGE_MATCH_SERIES_DETAIL:
      // A missing parameter is reported as -1, so the dialog still hears of the reply but cannot
      // take it for a success.
      if (m_pMatchDetailDialog) m_pMatchDetailDialog->onSeriesDetailRsp(param ? param->m_nResultID : -1);
      return false;
    case LM_EV_LGE_MATCH_GAME_RANK: onGameRankRsp(pParam); return false;
    case LM_EV_LGE_MATCH_GAME_NOTICE:
      // Unlike the series reply above, a notice goes to every view, with no early stop.
      if (pParam)
        for (COuterMatchViewBase* view : m_vecMatchViews) view->onGameNotice(pParam);
      return false;
    case LM_EV_LGE_MATCH_JOIN_GAME: OnRspJoinGame(pParam); return false;
    case LM_EV_LGE_MATCH_START_GAME: onRspStartGame(pParam); return false;
    case LM_EV_LGE_MATCH_GAME_ACTIVE_TICKET: onActiveTicketRsp(pParam); return false;
    default: return true;
  }
}

void CRecipientOuterMatchView::onMatchListRsp(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // A failed list changes nothing: the tabs, the tournament icon and the online numbers stay as
  // they were.
  if (!param || param->m_nResultID != 0) return;
  if (LMMatchDialog* dialog = getMatchDialog()) dialog->buildTabs();
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  LMFramework::LMEventParamBase icon;
  // An id of -1 says that there is no tournament, which gives 0 and hides the icon; another id
  // gives 1 and shows it.
  icon.nParam1 = matches->getRVQMatchId() == -1 ? 0 : 1;
  icon.strParam1 = kMatchTournamentCommand;
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON, &icon);
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  Widget* play = FindNamedWidget(FindNamedWidget(root, selectflow::kHookPanel), selectflow::kSelectPlay);
  const std::vector<TMatchInfo> list = matches->getAllMatchInfo();
  // Fills the three online counters of the select-play panel from the first three matches. A
  // position past the end of the list shows 0: with two matches the third label reads 0.
  for (size_t j = 0; j < 3; ++j) {
    int32_t count = 0;
    if (j < list.size()) {
      // A challenge match keeps its position but its label is not written, so the matches after it
      // do not move up.
      if (list[j].nMatchType == E_MT_CHALLENGE) continue;
      count = list[j].nOnlineNum;
    }
    char name[64];
    // The labels are numbered from 04: position 0 gives Btn_Session04_Label_renshuNum_main and
    // position 2 gives Btn_Session06_Label_renshuNum_main.
    std::snprintf(name, sizeof name, "Btn_Session%02d_Label_renshuNum_main", static_cast<int>(j) + 4);
    if (auto* label = dynamic_cast<cocos2d::ui::LabelAtlas*>(FindNamedWidget(play, name)))
      label->setStringValue(std::to_string(count));
  }
}

void CRecipientOuterMatchView::onGameRankRsp(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const int result = param ? param->m_nResultID : -1;
  // Told before the result is looked at, so the dialog hears of a failed reply too.
  if (m_pMatchDetailDialog) m_pMatchDetailDialog->onGameRankRsp();
  // This return also covers a null param, because that case gave -1 above. The reads through param
  // below depend on it.
  if (result != 0) return;
  const int32_t seriesId = param->nParam2;
  const int32_t total = param->nParam1;
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  const TSeriesInfo& series = matches->getSeriesInfoById(seriesId, 0);
  // The number of ranks already stored for the series' current game. It doubles as the start of
  // the next page.
  const int held =
      static_cast<int>(matches->getPlayerRankInfoById(seriesId, series.tCurGame.nGameInfoId).vecPlayerRankInfo.size());
  // The list is fetched page by page, each reply asking for the next. With a total of 120 and 50
  // held, the next request starts at 50. It ends when the total is reached or the holding has
  // passed kRankHeldLimit; at exactly the limit one more page is asked for.
  if (held < total && held <= kRankHeldLimit) reqGameRank(seriesId, held);
}

// ---------------------------------------------------------------------------- host operations

void CRecipientOuterMatchView::sendRequest(int nEventID, int32_t nParam1) {
  // For requests that need a single number. The record is a local, so it must not be used once the
  // send has returned.
  LMFramework::LMEventParamBase param;
  param.nParam1 = nParam1;
  sendGlobalEvent(LM_EV_TP_UI_EVENT, nEventID, &param, LM_ID_GAME_LOGIC);
}

void CRecipientOuterMatchView::showMatchDetail(int32_t nSeriesId) {
  selectflow::PlayTimeline(m_pProvider, kDetailLayoutName, kDetailAction);
  if (m_pMatchDetailDialog) m_pMatchDetailDialog->showSeries(nSeriesId);
  onResize();
}

void CRecipientOuterMatchView::enterScene(int32_t nSceneId) {
  // doInSession is given no scene, so the choice has to be stored before it is called.
  MatchViewOuter()->m_nCurSelectSceneID = nSceneId;
  NLogic::CBehaviorOuterRoom* rooms = nullptr;
  if (fetchLogicBehavior(&rooms))
    rooms->doInSession();
  else
    LM_LOG(NOVA::LOG_ERROR, "GAME", "CRecipientOuterMatchView::enterScene no room behaviour");
}

void CRecipientOuterMatchView::setDetailTab(int32_t nTab) {
  if (m_pMatchDetailDialog) m_pMatchDetailDialog->setCurTab(nTab);
}

void CRecipientOuterMatchView::refreshMatchSeries(int32_t nMatchId) {
  // The same request as reqMatchSeries sends; a change to one belongs in the other.
  sendRequest(LM_EV_UTE_REQ_MARCH_SERIES, nMatchId);
}

void CRecipientOuterMatchView::reqMatchSeries(int32_t nMatchId) { sendRequest(LM_EV_UTE_REQ_MARCH_SERIES, nMatchId); }

void CRecipientOuterMatchView::reqMatchDetail(int32_t nSeriesId) { sendRequest(LM_EV_UTE_REQ_MARCH_DETAIL, nSeriesId); }

void CRecipientOuterMatchView::reqMatchList() {
  LMFramework::LMEventParamBase param;
  sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_REQ_MARCH_LIST, &param, LM_ID_GAME_LOGIC);
}

void CRecipientOuterMatchView::reqGameRank(int32_t nSeriesId, int32_t nStart) {
  const TSeriesInfo& series = LMMatchDataManager::getInstance()->getSeriesInfoById(nSeriesId, 0);
  NLogic::CBehaviorOuterMatchSeries* matches = nullptr;
  // The reply arrives as LM_EV_LGE_MATCH_GAME_RANK, where onGameRankRsp may call back here with a
  // higher nStart until the list is complete.
  if (fetchLogicBehavior(&matches)) matches->reqGameRank(nSeriesId, series.tCurGame.nGameInfoId, nStart, kRankPage);
}

void CRecipientOuterMatchView::reqGameNotice(int32_t nMatchId) {
  // An id of 0 names no match, so nothing is sent. This request goes through the provider, which
  // is why the provider is tested too.
  if (nMatchId == 0 || !m_pProvider) return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = nMatchId;
  m_pProvider->sendEvent(LM_EV_UTE_REQ_MARCH_GAME_NOTICE, &param);
}

void CRecipientOuterMatchView::openDownloadWait() { sendLocalEvent(LOCAL_EVENT_RECIPIENT_OPEN_DOWNLOAD_WAIT, nullptr); }

void CRecipientOuterMatchView::onCloseRVQMainView() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientOuterMatchView::onCloseRVQMainView");
  // switchView hides the tournament view and shows the match list in its place.
  switchView(LMMatchDialog::kName);
}

// ---------------------------------------------------------------------------- joining and starting

void CRecipientOuterMatchView::onJoinGame(int32_t nSeriesId, int32_t nGameId, int32_t nCost, int32_t nCheck) {
  // Remembered because the confirm dialog brings back only its id. onTipsDialogOk takes up the
  // join again from these fields, so a later join attempt replaces an earlier one.
  m_nJoinSeriesId = nSeriesId;
  m_nJoinGameId = nGameId;
  m_nJoinCost = nCost;
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  // A cost is asked about before anything is sent. With nCost 5 the dialog opens and this call
  // ends; its OK calls again with cost 0 and check 1, which passes this test and sends the request
  // with nCheckTime 1.
  if (nCost >= 1) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientOuterMatchView::onJoinGame nSeriesId = %d, curMatchid = %d", nSeriesId,
           matches->getCurMatchId());
    showSignUpConfirmDialog(kMatchTextSignUpCost, nCost, matches->getSeriesInfoById(nSeriesId, 0).strTitle);
    return;
  }
  // Tested after the cost question, so a paid join meets it only once confirmed. Nothing is sent
  // in this case, and the player has to join again later.
  if (!MatchViewPackageReady()) {
    openDownloadWait();
    return;
  }
  // The record lives on this stack: the request is delivered before the send returns.
  TReqJoinGame join;
  join.nSeriesId = nSeriesId;
  join.nGameId = nGameId;
  join.nCheckTime = nCheck;
  LMFramework::LMEventParamBase param;
  param.pParam = &join;
  sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_REQ_MARCH_JOINGAME, &param, LM_ID_GAME_LOGIC);
  // OnRspJoinGame takes this loading display down again as its first step, whatever the result.
  MatchViewSend(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING);
  if (m_pMatchDetailDialog) m_pMatchDetailDialog->close();
}

void CRecipientOuterMatchView::onJoinGameWithTicket(int32_t nSeriesId, int32_t nGameId) {
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientOuterMatchView::onJoinGameWithTicket nSeriesId = %d, curMatchid = %d",
         nSeriesId, matches->getCurMatchId());
  m_nJoinSeriesId = nSeriesId;
  m_nJoinGameId = nGameId;
  // The price is a ticket, not an amount, so the remembered cost is 0. The dialog names 1 as the
  // number of tickets, and its OK then sends the join like any confirmed one.
  m_nJoinCost = 0;
  showSignUpConfirmDialog(kMatchTextTicketSignUp, 1, matches->getSeriesInfoById(nSeriesId, 0).strTitle);
}

void CRecipientOuterMatchView::showSignUpConfirmDialog(int nTextId, int32_t nAmount, const std::string& strTitle) {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog =
      root && dialogs ? dialogs->createTipsDialog(root, 1, kMatchSignUpLayout) : nullptr;
  // Without a root, a manager or a dialog the join ends here: the request is sent only from the OK
  // button.
  if (!dialog) return;
  dialog->setControlNames("Btn_SignUp", "Btn_Cancel", "Lab_Txt", "Btn_guanbi_tips", "", "");
  // The text receives the amount first and the title second; both texts used with this dialog have
  // to fit that order.
  dialog->setTipsText(MatchViewText(static_cast<uint32_t>(nTextId), {nAmount, strTitle}), false);
  dialog->setDialogId(kDialogSignUp);
  // Only OK has a callback. Cancelling leaves the remembered join fields as they are and sends
  // nothing.
  dialog->setButtonCallbacks(this, dialogcallback(CRecipientOuterMatchView::onTipsDialogOk), nullptr);
  dialog->show();
}

void CRecipientOuterMatchView::onTipsDialogOk(int nDialogId, cocos2d::ui::LMDialogBase* pDialog) {
  // Two kinds of number meet here: the dialogs' own ids and the result codes that
  // showMatchErrorDialog uses as ids. A new dialog id must not equal a result code a reply can
  // carry, or the OK of an error message would start the wrong action.
  switch (nDialogId) {
    case kDialogSignUp: onJoinGame(m_nJoinSeriesId, m_nJoinGameId, 0, 1); break;
    case kResultPay: {
      auto* tips = dynamic_cast<cocos2d::ui::LMTipsDialog*>(pDialog);
      LMFramework::LMEventParamBase param;
      // The number of diamonds showMatchErrorDialog stored in the dialog, or 0 when the dialog is
      // of another type.
      param.nParam1 = tips ? tips->getUserValue() : 0;
      MatchViewSend(LM_EV_UTE_SHOW_SHOP_DIAMOND, &param);
      break;
    }
    // Uses the ids named by the reply, not those of the last attempt. A confirmed join has already
    // set m_nJoinCost to 0, so the cost question does not come up twice and the request leaves at
    // once, this time with check 0.
    case kResultSignUpPrompt: onJoinGame(m_nPendingSeriesId, m_nPendingGameId, m_nJoinCost, 0); break;
    default: break;
  }
}

void CRecipientOuterMatchView::OnRspJoinGame(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "OnRspJoinGame:enter");
  // Comes before the first return, since onJoinGame has put the loading display up and a reply
  // without a usable parameter must not leave it there.
  MatchViewSend(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  const int result = param->m_nResultID;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "OnRspJoinGame:m_nResultID = %d", result);
  // The match-series unit puts the server's text of a join reply in the second text.
  const std::string& message = param->strParam2.empty() ? param->strParam1 : param->strParam2;
  if (result == kResultSignUpPrompt) {
    // Kept for the OK of the prompt, which joins exactly this series and game.
    m_nPendingSeriesId = param->nParam1;
    m_nPendingGameId = param->nParam2;
    showMatchErrorDialog(result, message);
    return;
  }
  // Not treated as an error: the registration view opens in place of a message, and no join is
  // retried from here.
  if (result == kResultRealName) {
    LMFramework::LMEventParamBase realName;
    realName.bParam1 = true;
    MatchViewSend(LM_EV_UI_SHOW_MATCH_REAL_NAME_VIEW, &realName);
    return;
  }
  if (result != 0) {
    showMatchErrorDialog(result, message);
    return;
  }
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  TSeriesInfo& series = matches->getSeriesInfoById(param->nParam1, param->nParam2);
  // A series id of -1 is how the store answers for a series it does not have. Nothing is shown or
  // started then.
  if (series.nSeriesId == -1) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientOuterMatchView OnRspJoinGame:nSeriesId = %d", series.nSeriesId);
  const std::vector<TTicketNotice>& used = matches->getUseTicketInfo();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "OnRspJoinGame:vecTicketInfo.size() = %d", static_cast<int>(used.size()));
  // Tickets were spent on this join, so the displays of the player's own means are told to
  // refresh.
  if (!used.empty()) MatchViewSend(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "OnRspJoinGame:tSeriesInfo.tCurGame.nStatus = %d", series.tCurGame.nStatus);
  if (m_pMatchDetailDialog) m_pMatchDetailDialog->close();
  // A game that is ready, or a series of the Olympic challenge kind, starts at once. Otherwise the
  // player is in but has to wait, and the dialog tells the start time and the cost.
  if (series.tCurGame.nStatus == E_GST_READY || series.nTimeType == E_SERIES_TIMETYPE_OLYMPIC_CHALLENGE)
    startGame(param->nParam1, param->nParam2, true);
  else
    showJoinSuccessDialog(param->nParam1, param->nParam2);
  // The look-up again: the dialogs above may not keep the store's lists as they were.
  TSeriesInfo& joined = matches->getSeriesInfoById(param->nParam1, param->nParam2);
  if (joined.nSeriesId != -1) joined.tCurGame.nIsAlreadyJoin = 1;
  // Only after the joined mark is set, so that a view refreshing itself from the store already
  // finds it.
  for (COuterMatchViewBase* view : m_vecMatchViews)
    if (view->onItemInfoChanged()) break;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "OnRspJoinGame:LMMatchSeriesView OK");
}

void CRecipientOuterMatchView::showJoinSuccessDialog(int32_t nSeriesId, int32_t nGameId) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "showJoinSuccessDialog:enter");
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  // A copy, not a reference: the title and start time are still read after the dialog has been
  // created.
  const TSeriesInfo series = matches->getSeriesInfoById(nSeriesId, nGameId);
  if (series.nSeriesId == -1) return;
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog =
      root && dialogs ? dialogs->createTipsDialog(root, 1, kMatchJoinedLayout) : nullptr;
  if (!dialog) return;
  // The start time is in seconds since the epoch, so the clock's milliseconds are divided by 1000
  // below to match it.
  const std::time_t startMoment = static_cast<std::time_t>(series.tCurGame.nStartTime);
  const std::time_t nowMoment = static_cast<std::time_t>(lm::WallMs() / 1000);
  std::tm start{};
  std::tm now{};
  localtime_r(&startMoment, &start);
  localtime_r(&nowMoment, &now);
  // Day and month of the two local times decide: a start on 5 March seen on 5 March takes
  // kMatchTextToday, seen on 4 March it takes kMatchTextOtherDay.
  const uint32_t format =
      start.tm_mday == now.tm_mday && start.tm_mon == now.tm_mon ? kMatchTextToday : kMatchTextOtherDay;
  dialog->setControlNames("Btn_Known", "", "", "Btn_guanbi_tips", "", "");
  dialog->addTextItem("Label_match_name", series.strTitle, false);
  // tm_mon counts from 0, hence the + 1: March is stored as 2 and shown as 3.
  dialog->addTextItem("Label_match_time",
                      MatchViewText(format, {start.tm_mon + 1, start.tm_mday, start.tm_hour, start.tm_min}), false);
  // The text for a free join stands unless a used ticket is found whose item is in the item table.
  std::string cost = MatchViewOuter()->getStringByID(kMatchTextNoCost);
  const std::vector<TTicketNotice>& used = matches->getUseTicketInfo();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "setJoinSuccessData:vecTicketInfo.size() = %d", static_cast<int>(used.size()));
  LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  // Only the first used entry is shown, even when the join took several. With none, or without the
  // item table, the pointer stays null and the text above remains.
  const ItemInfo* item = !used.empty() && items ? items->find(static_cast<uint32_t>(used.front().nId)) : nullptr;
  if (item) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "setJoinSuccessData:pItemCon.m_nID = %d", static_cast<int>(item->m_nID));
    // Tickets get a worded text; other kinds are just number and name put together, so 20 of an
    // item named Gold reads 20Gold.
    cost = used.front().nType == E_TT_TICKET ? MatchViewText(kMatchTextTicketCost, {used.front().nNum, item->m_sName})
                                             : StringUtil::intToString(used.front().nNum) + item->m_sName;
  }
  dialog->addTextItem("Label_match_cost", cost, false);
  // No callbacks are set on this dialog, so its id never reaches onTipsDialogOk.
  dialog->setDialogId(kDialogJoinSuccess);
  dialog->show();
}

void CRecipientOuterMatchView::showMatchErrorDialog(int nResult, const std::string& strMessage) {
  // Either loading display may be up: the shared one, asked for by event, or this view's own panel
  // from startGame. Both go before the early returns below, so a failure never leaves the player
  // behind a loading screen.
  MatchViewSend(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING);
  hideLoadingWidget();
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  if (!root || !dialogs) return;
  cocos2d::ui::LMTipsDialog* dialog = nullptr;
  if (nResult == kResultPay) {
    dialog = dialogs->createTipsDialog(root, 1, kMatchPayLayout);
    if (!dialog) return;
    dialog->setControlNames("Btn_GoToCharge", "Btn_Known", "Lab_Txt", "Btn_guanbi_tips", "", "");
    // The last diamond entry wins: entries of 30 diamonds, 1 ticket and 50 diamonds give 50. With
    // no diamond entry the value is 0. The OK button hands it on to the diamond shop.
    int missing = 0;
    for (const TTicketNotice& ticket : LMMatchDataManager::getInstance()->getUseTicketInfo())
      if (ticket.nType == E_TT_DIAMOND) missing = ticket.nNum;
    dialog->setUserValue(missing);
  } else if (nResult == kResultSignUpPrompt) {
    dialog = dialogs->createTipsDialog(root, 1, kMatchSignUpLayout);
    if (!dialog) return;
    dialog->setControlNames("Btn_SignUp", "Btn_Cancel", "Lab_Txt", "Btn_guanbi_tips", "", "");
  } else {
    dialog = dialogs->createTipsDialog(root, 1, kMatchMessageLayout);
    if (!dialog) return;
    dialog->setControlNames("Btn_queding_tips", "", "Label_neir_tips", "Btn_guanbi_tips", "Label_neir02_tips_Copy0",
                            "");
  }
  // The text is shown as it came with the reply; it does not pass through MatchViewText and is no
  // format.
  dialog->setTipsText(strMessage, false);
  // The result code becomes the dialog's id, which lets one callback serve all three layouts. A
  // code without a case in onTipsDialogOk does nothing more on OK.
  dialog->setDialogId(nResult);
  dialog->setButtonCallbacks(this, dialogcallback(CRecipientOuterMatchView::onTipsDialogOk), nullptr);
  dialog->show();
}

void CRecipientOuterMatchView::startGame(int32_t nSeriesId, int32_t nGameId, bool bShowLoading) {
  // The flag chooses between two loading displays: this view's own panel, brought in front of its
  // siblings, or the shared one asked for by event.
  if (bShowLoading) {
    if (m_pLoadingWgt) {
      bringToFront(m_pLoadingWgt);
      m_pLoadingWgt->setVisible(true);
      onResize();
    }
  } else {
    MatchViewSend(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING);
  }
  if (LMInGameUserData* inGame = LMDataManager::GetInstancePtr()->getInGameUserData()) inGame->m_eLifeStyle = 3;
  LMFramework::LMEventParamBase param;
  param.nParam1 = nSeriesId;
  param.nParam2 = nGameId;
  // The answer comes back as LM_EV_LGE_MATCH_START_GAME, and onRspStartGame then enters the scene
  // or shows the error.
  sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_REQ_MARCH_STARTGAME, &param, LM_ID_GAME_LOGIC);
}

void CRecipientOuterMatchView::onRspStartGame(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "onRspStartGame:enter");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  if (param->m_nResultID != 0) {
    // showMatchErrorDialog also takes down the loading display that startGame put up.
    showMatchErrorDialog(param->m_nResultID, param->strParam1);
    return;
  }
  // Cleared before the scene is entered, so that the game does not begin with the replay flag of
  // an earlier one.
  if (LMInGameUserData* inGame = LMDataManager::GetInstancePtr()->getInGameUserData()) inGame->m_bIsReplay = false;
  // Avoids two loading displays at once. After startGame with bShowLoading the own panel is
  // visible and no event goes out; when that panel could not be made, the shared display takes its
  // place.
  if (!m_pLoadingWgt || !m_pLoadingWgt->isVisible()) MatchViewSend(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING);
  NLogic::CBehaviorOuterRoom* rooms = nullptr;
  // The last step of the join flow. Without the room behaviour the scene is not entered.
  if (fetchLogicBehavior(&rooms)) rooms->enterCurrentScene();
}

}  // namespace NDisplay
