// The treasure-draw detail popup: the popup itself, its tabs, loading and refresh.
#include "Display/OuterMain/Welfare/RecipientWelfareDuobaoDetail.h"

#include "Data/Sub/DataManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/PageCtrl.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Welfare/WelfareSectionSupport.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Runs the popup for one period of a draw, with a detail tab and a lucky-record tab. The open
// event finds or builds the widgets, looks the draw up in the data store and enters tab 0, which
// fills the panel and sends a request. The answer's parameters give a result, a request type and
// an interval, while the figures are read again from the store through reloadInfo; a timer then
// asks for the next ones. Closing hides the popup and stops its timers, whereas onExit takes the
// widgets down, so the detail and list answers test isShown before they draw anything.
cocos2d::CCScheduler* DuobaoDetailScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// The position in this table is the tab number used throughout: 0 for the details, 1 for the lucky
// records.
const char* const kDuobaoDetailTabNames[CRecipientWelfareDuobaoDetail::kTabCount] = {"Img_Tab_Detail",
                                                                                     "Img_Tab_LuckyRecord"};
// Pictures of one status panel, of which showOffline leaves a single one visible; a new status
// picture has to be listed here to be hidden with the rest.
const char* const kDuobaoDetailStatusImages[] = {"Img_Prediction", "Img_Duobao",         "Img_AbortiveAuction",
                                                 "Img_Finish",     "Img_PrepareLottery", "Img_Offline"};

// Picture and height are set together because the selected tab sits at a different height from the
// others.
void DuobaoDetailLoadTab(cocos2d::ui::ImageView* tab, const char* texture, float y) {
  if (!tab) return;
  tab->loadTexture(texture);
  tab->setPositionY(y);
}

}  // namespace

// Gives the record a defined state before the first opening, as switchTab and the requests read
// its id and period.
CRecipientWelfareDuobaoDetail::CRecipientWelfareDuobaoDetail() { m_stDuobaoInfo.reset(); }

CRecipientWelfareDuobaoDetail::~CRecipientWelfareDuobaoDetail() {
  // The timers are stopped first, so that no tick arrives while the page control, the sprite and
  // the widgets are going.
  removeRefreshTimer();
  DuobaoDetailScheduler()->unscheduleAllForTarget(this);
  delete m_pPageCtrl;
  if (m_pLoadingSpr) {
    m_pLoadingSpr->stopOnWidget();
    m_pLoadingSpr->release();
  }
  if (m_pWgtRoot) {
    // Taken off the full-screen list while the pointer is still good, and only then removed from
    // the body.
    removeFullScreenWidget(m_pWgtRoot);
    m_pWgtRoot->removeFromParent();
  }
}

void CRecipientWelfareDuobaoDetail::registerEvents() {
  using Self = CRecipientWelfareDuobaoDetail;
  subscribeEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_DETAIL_RSP, this, &Self::onDuobaoDetailRsp);
  subscribeEvent(LM_EV_UTU_WELFARE_OPEN_DUOBAO_DETAIL, this, &Self::onShowDuobaoDetail);
  subscribeEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_BET_RSP, this, &Self::onDuobaoBetRsp);
  subscribeEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_LUCKY_PLAYERS, this, &Self::onLuckyPlayersRsp);
  // The list answer belongs to the lobby section, but it also means newer data in the store, which
  // an open popup can show without a request of its own.
  subscribeEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_LIST_RSP, this, &Self::onDuobaoListRsp);
  // Two different events lead to one handler, so it can run for either of them.
  subscribeEvent(LM_EV_UI_GAMEMSG_GETITEMINFO, this, &Self::onSelfEconomicChange);
  subscribeEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, this, &Self::onSelfEconomicChange);
}

// Closing only hides the root, so a pointer that is set does not yet mean an open popup; both
// tests are needed.
bool CRecipientWelfareDuobaoDetail::isShown() const { return m_pWgtRoot && m_pWgtRoot->isVisible(); }

// ---- building and tearing down -------------------------------------------------------------

void CRecipientWelfareDuobaoDetail::createView() {
  // Each opening comes through here. A root already on the body is found by its name and used
  // again, so reopening does not stack a second popup on the first.
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  cocos2d::ui::Layout* root = body ? dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(body, kRootName)) : nullptr;
  if (!root && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    root = dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(kLayoutPath) : nullptr);
    if (root) body->addChild(root);
  }
  m_pWgtRoot = root;
  if (m_pWgtRoot) {
    // Entered in the full-screen list here; releaseView and the destructor take it out again
    // before the root is removed.
    addFullScreenWidget(m_pWgtRoot);
    bringToFront(m_pWgtRoot);
  } else {
    LogNullMember("m_pWgtRoot");
  }
  m_pWgtDuobaoDetail = FindNamedWidget(m_pWgtRoot, "Pnl_DuoBaoInfo");
  if (!m_pWgtDuobaoDetail) LogNullMember("m_pWgtDuobaoDetail");
  m_pWgtLuckyPlayers = FindNamedWidget(m_pWgtRoot, "Pnl_DuoBaoLuckPlayers");
  if (!m_pWgtLuckyPlayers) LogNullMember("m_pWgtLuckyPlayers");
  for (int i = 0; i < kTabCount; ++i) {
    m_pImgTab[i] = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pWgtRoot, kDuobaoDetailTabNames[i]));
    if (!m_pImgTab[i]) continue;
    // Both tabs share onTouchTab, which reads the tab number back from this value.
    m_pImgTab[i]->setUserDataInt(static_cast<unsigned int>(i));
    m_pImgTab[i]->addTouchEventListener(this, toucheventselector(CRecipientWelfareDuobaoDetail::onTouchTab));
  }
  resetTabImages();
  BindChild(this, m_pWgtRoot, "CBtn_Close", toucheventselector(CRecipientWelfareDuobaoDetail::onTouchBtnClose));
  // Stays hidden until onShowDuobaoDetail has found the draw, so a failed lookup leaves no empty
  // popup on the screen.
  if (m_pWgtRoot) m_pWgtRoot->setVisible(false);

  m_pImgLoading = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pWgtRoot, "Img_Loading"));
  // The result replaces the held pointer, so the retry button is bound and the panel hidden again
  // after each call.
  m_pWgtLoadFail = welfaresection::AttachLoadFailPanel(m_pImgLoading, kLoadFailName, m_pWgtLoadFail, kLoadFailPath);
  if (m_pWgtLoadFail) {
    m_pWgtLoadFail->setVisible(false);
    BindChild(this, m_pWgtLoadFail, "Btn_jiazaishibao",
              toucheventselector(CRecipientWelfareDuobaoDetail::onTouchBtnRetry));
  } else {
    LogNullMember("m_pWgtLoadFail");
  }
  m_pImgEmpty = FindNamedWidget(m_pWgtRoot, "Img_Empty");
  if (m_pImgEmpty)
    m_pImgEmpty->setVisible(false);
  else
    LogNullMember("m_pImgEmpty");

  // The page control is tied to the Pnl_Page widget found just now, so an earlier one is not kept.
  // Its item count starts again at zero with it.
  delete m_pPageCtrl;
  m_pPageCtrl = new CPageCtrl(FindNamedWidget(m_pWgtLuckyPlayers, "Pnl_Page"), this,
                              pagechanged_selector(CRecipientWelfareDuobaoDetail::onLuckyPageChanged));
  m_nPageItems = 0;
}

void CRecipientWelfareDuobaoDetail::releaseView() {
  // Has to come before the sprite is released below, since it still stops and hides it.
  hideLoading();
  removeRefreshTimer();
  DuobaoDetailScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareDuobaoDetail::onCountDownTimer), this);
  m_nCountDownStage = 0;
  // The page control works on a widget inside the root, so it goes before the root does.
  delete m_pPageCtrl;
  m_pPageCtrl = nullptr;
  m_nPageItems = 0;
  if (m_pLoadingSpr) {
    m_pLoadingSpr->release();
    m_pLoadingSpr = nullptr;
  }
  // Removed by itself and before the root, while both pointers are still set.
  if (m_pWgtLoadFail) m_pWgtLoadFail->removeFromParent();
  if (m_pWgtRoot) {
    removeFullScreenWidget(m_pWgtRoot);
    m_pWgtRoot->removeFromParent();
  }
  // With the root cleared isShown gives false, and answers that come in later leave the widgets
  // alone.
  m_pWgtRoot = nullptr;
  m_pWgtDuobaoDetail = m_pWgtLuckyPlayers = nullptr;
  m_pLvContent = nullptr;
  m_pImgTab[0] = m_pImgTab[1] = nullptr;
  m_pLvLuckyPlayers = nullptr;
  m_pImgLoading = nullptr;
  m_pWgtLoadFail = m_pImgEmpty = nullptr;
}

void CRecipientWelfareDuobaoDetail::onExit() {
  // The base class goes first; after it the timers and the widgets are given up, so the next
  // opening has to build the view again.
  CRecipient::onExit();
  removeRefreshTimer();
  hideLoading();
  releaseView();
}

// ---- opening and tabs ----------------------------------------------------------------------

void CRecipientWelfareDuobaoDetail::onShowDuobaoDetail(int, LMFramework::LMEventParam* pParam) {
  createView();
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  constexpr const char* kWho = "NDisplay::CRecipientWelfareDuobaoDetail::onShowDuobaoDetail";
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, iDuobaoID = %d, dwCurPeriod = %d", kWho, param->nParam1, param->nParam2);
  // Replaces the record of the draw shown before, even when the lookup fails.
  m_stDuobaoInfo =
      LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getWelfareDuobaoInfo(param->nParam1, param->nParam2);
  // An id of -1, or one other than the id asked for, means the store has no such draw; the root is
  // then left hidden, as createView set it.
  if (m_stDuobaoInfo.iDuobaoID == -1 || m_stDuobaoInfo.iDuobaoID != param->nParam1) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s get welfare duobao detail error, iduobao = %d, iperiod = %d", kWho,
           param->nParam1, param->nParam2);
    return;
  }
  ShowWidget(m_pWgtRoot, true, "m_pWgtRoot");
  // switchTab returns early when the tab does not change. Without this, reopening on tab 0 would
  // skip both filling the panel and the request.
  m_nCurTab = -1;
  resetTabImages();
  switchTab(0);
  refreshBetPanel(1);
  onResize();
}

void CRecipientWelfareDuobaoDetail::resetTabImages() {
  for (cocos2d::ui::ImageView* tab : m_pImgTab) DuobaoDetailLoadTab(tab, kTabHover, kTabY);
}

void CRecipientWelfareDuobaoDetail::switchTab(int index) {
  // The callers here pass 0 or an index already checked against the range; valid guards only the
  // array accesses, not the choice of panel below.
  const bool valid = index >= 0 && index < kTabCount;
  if (valid) DuobaoDetailLoadTab(m_pImgTab[index], kTabSelected, kSelectedTabY);
  if (index == m_nCurTab) return;
  if (m_nCurTab >= 0 && m_nCurTab < kTabCount && m_pImgTab[m_nCurTab]) {
    // The tab being left gets its listener back, which it lost when it was selected.
    m_pImgTab[m_nCurTab]->addTouchEventListener(this, toucheventselector(CRecipientWelfareDuobaoDetail::onTouchTab));
    DuobaoDetailLoadTab(m_pImgTab[m_nCurTab], kTabNormal, kTabY);
  }
  m_nCurTab = index;
  // Without a listener the selected tab takes no further clicks, and hovering cannot change its
  // picture.
  if (valid && m_pImgTab[index]) m_pImgTab[index]->addTouchEventListener(nullptr, nullptr);

  if (index != 0) {
    ShowWidget(m_pWgtDuobaoDetail, false, "Pnl_DuoBaoInfo");
    ShowWidget(m_pWgtLuckyPlayers, true, "Pnl_DuoBaoLuckPlayers");
    m_pLvLuckyPlayers =
        dynamic_cast<cocos2d::ui::ListView*>(FindNamedWidget(m_pWgtLuckyPlayers, "ListView_LuckyPlayers"));
    if (m_pLvLuckyPlayers) m_pLvLuckyPlayers->removeAllItems();
    // The wait starts before the request goes out. It also hides the empty and failure panels that
    // an earlier visit may have left visible.
    showLoading();
    hideLuckyTemplates();
    // Records and pager are emptied together, so no page of the previous contents can be chosen
    // while the new ones are on their way.
    if (m_pPageCtrl) m_pPageCtrl->setPageInfo(0, kLuckyPageSize);
    m_nPageItems = 0;
    requestLuckyPlayers(0);
    return;
  }
  ShowWidget(m_pWgtDuobaoDetail, true, "Pnl_DuoBaoInfo");
  ShowWidget(m_pWgtLuckyPlayers, false, "Pnl_DuoBaoLuckPlayers");
  ShowWidget(m_pWgtLoadFail, false, "m_pWgtLoadFail");
  ShowWidget(m_pImgEmpty, false, "m_pImgEmpty");
  // Also cancels the time-out: a player who leaves the records tab while it loads would otherwise
  // get the failure panel over the details.
  hideLoading();
  ShowWidget(FindNamedWidget(m_pWgtDuobaoDetail, "Pnl_DuobaoBet"), false, "Pnl_DuobaoBet");
  // A record without a real id or period is neither filled in nor asked for.
  if (m_stDuobaoInfo.iDuobaoID < 1) return;
  if (m_stDuobaoInfo.dwCurPeriod == 0) return;
  initDuobaoInfo();
  // The full answer is needed only while the description is missing. A draw whose text is already
  // in the store asks for the counters alone.
  requestDetail(m_stDuobaoInfo.strDesc.empty() ? kDetailFull : kDetailCounters);
}

void CRecipientWelfareDuobaoDetail::onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* image = dynamic_cast<cocos2d::ui::ImageView*>(pSender);
  if (!image) return;
  const int index = static_cast<int>(image->getUserDataInt());
  // The current tab is ignored here too, so a late hover event cannot repaint it.
  if (index == m_nCurTab || index < 0 || index >= kTabCount) return;
  switch (type) {
    case cocos2d::ui::TOUCH_EVENT_ENDED: {
      switchTab(index);
      // Only the change to the lucky records is counted; going back to the details sends no
      // statistic.
      if (index == 1) {
        NLogic::IClientStatistic* stats = nullptr;
        if (fetchLogicBehavior(&stats)) stats->oWrenClientStatistic(kStatWelfare, kStatLuckyTab);
      }
      break;
    }
    case cocos2d::ui::TOUCH_EVENT_HOVER_IN: image->loadTexture(kTabHover); break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_OUT: image->loadTexture(kTabNormal); break;
    default: break;
  }
}

void CRecipientWelfareDuobaoDetail::onTouchBtnClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The widgets stay in place, hidden. What has to stop is the work behind them: the time-out, the
  // polling and the countdown.
  ShowWidget(m_pWgtRoot, false, "m_pWgtRoot");
  hideLoading();
  removeRefreshTimer();
  DuobaoDetailScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareDuobaoDetail::onCountDownTimer), this);
  m_nCountDownStage = 0;
}

// ---- loading -------------------------------------------------------------------------------

void CRecipientWelfareDuobaoDetail::showLoading() {
  // Without the image there is nothing to load on, and the time-out is not started either.
  if (!m_pImgLoading) return;
  m_pImgLoading->setVisible(true);
  if (!m_pLoadingSpr) m_pLoadingSpr = RegionLoadingSprite::create();
  if (m_pLoadingSpr) {
    // hideLoading turns the sprite off and it is kept between loadings, so it has to be made
    // visible again.
    m_pLoadingSpr->setVisible(true);
    m_pLoadingSpr->startOnWidget(m_pImgLoading, false, 1.0f);
  } else {
    LogNullMember("m_pLoadingSpr");
  }
  ShowWidget(m_pImgEmpty, false, "m_pImgEmpty");
  ShowWidget(m_pWgtLoadFail, false, "m_pWgtLoadFail");
  cocos2d::CCScheduler* scheduler = DuobaoDetailScheduler();
  // Taken off first so that each loading gets the whole waiting time, even if the previous one was
  // still running.
  scheduler->unscheduleSelector(schedule_selector(CRecipientWelfareDuobaoDetail::onLoadingTimeout), this);
  scheduler->scheduleSelector(schedule_selector(CRecipientWelfareDuobaoDetail::onLoadingTimeout), this, kLoadingTimeout,
                              false);
}

void CRecipientWelfareDuobaoDetail::hideLoading() {
  // Stands before the sprite check, so the time-out is cancelled even when no sprite could be
  // made.
  DuobaoDetailScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareDuobaoDetail::onLoadingTimeout), this);
  if (!m_pLoadingSpr) return;
  m_pLoadingSpr->stopOnWidget();
  m_pLoadingSpr->setVisible(false);
}

void CRecipientWelfareDuobaoDetail::onLoadingTimeout(float) {
  // The scheduler would call again after each interval; removing the entry makes this a single
  // event.
  DuobaoDetailScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareDuobaoDetail::onLoadingTimeout), this);
  if (m_pLoadingSpr) {
    m_pLoadingSpr->stopOnWidget();
    m_pLoadingSpr->setVisible(false);
  }
  ShowWidget(m_pWgtLoadFail, true, "m_pWgtLoadFail");
}

// ---- refresh -------------------------------------------------------------------------------

void CRecipientWelfareDuobaoDetail::removeRefreshTimer() { NOVA::LMRunLoop::DropTimer(m_unRefreshTimerID); }

void CRecipientWelfareDuobaoDetail::requestDetail(int reqType) {
  // Id and period come from the stored record, so polling goes on working only as long as
  // reloadInfo keeps those two.
  NLogic::CBehaviorWelfareDuobao* draws = nullptr;
  if (getBehavior(&draws))
    draws->reqDuobaoDetail(m_stDuobaoInfo.iDuobaoID, static_cast<uint32_t>(m_stDuobaoInfo.dwCurPeriod), reqType);
}

void CRecipientWelfareDuobaoDetail::requestLuckyPlayers(int from) {
  NLogic::CBehaviorWelfareDuobao* draws = nullptr;
  // Sends the draw id without the period, unlike the detail request, and asks for one page at a
  // time.
  if (getBehavior(&draws)) draws->reqDuobaoLuckPlayers(m_stDuobaoInfo.iDuobaoID, from, kLuckyPageSize);
}

bool CRecipientWelfareDuobaoDetail::reloadInfo() {
  // Both are saved first because the next lookup overwrites the whole record. If draw 12, period 3
  // is gone, the result is false and the record again says 12 and 3, while its other fields are
  // those of the failed lookup.
  const int32_t id = m_stDuobaoInfo.iDuobaoID;
  const int32_t period = m_stDuobaoInfo.dwCurPeriod;
  m_stDuobaoInfo = LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getWelfareDuobaoInfo(id, period);
  if (m_stDuobaoInfo.iDuobaoID > 0) return true;
  // Gone from the store, the period shown is still the one to ask for and to find again.
  m_stDuobaoInfo.iDuobaoID = id;
  m_stDuobaoInfo.dwCurPeriod = period;
  return false;
}

void CRecipientWelfareDuobaoDetail::onDuobaoDetailRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // A closed popup polls no more: an answer to a request sent before the close (by the timer
  // or after a bet) would otherwise start the refresh timer again behind it.
  if (param->nResult != 0 || !isShown()) {
    removeRefreshTimer();
    return;
  }
  if (!reloadInfo()) {
    // Returns before the timer is touched, so a running one keeps asking and the draw can come
    // back if the store has it again.
    showOffline();
    return;
  }
  // Dropped before the next one is added, because only one id is kept and a timer whose id is lost
  // could not be stopped.
  removeRefreshTimer();
  m_nRefreshIntv = static_cast<uint32_t>(param->nParam2);
  // The answer sets the pace: 5000 asks again after five seconds, while a value below
  // kMinRefreshMs ends the polling.
  if (m_nRefreshIntv >= kMinRefreshMs) m_unRefreshTimerID = NOVA::GetRunLoop()->AddTimer(m_nRefreshIntv, true, this);
  // Counter answers leave the text as it is; it is built only from a full answer whose description
  // is longer than one character.
  if (param->nParam1 == kDetailFull && m_stDuobaoInfo.strDesc.size() > 1) initContentText();
  refreshJoinProgress();
  refreshLotteryStatus();
}

void CRecipientWelfareDuobaoDetail::OnTimer(uint32_t timerId, int64_t) {
  // Zero stands for no timer, and a tick of one already replaced does not match.
  if (timerId == 0 || timerId != m_unRefreshTimerID) return;
  // Polling asks for the counters only, as the description was requested when the tab was opened.
  requestDetail(kDetailCounters);
}

void CRecipientWelfareDuobaoDetail::onDuobaoListRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // A failed list answer changes nothing here, and the popup's own timer is left alone in either
  // case.
  if (!param || param->nResult != 0 || !isShown()) return;
  if (!reloadInfo()) {
    showOffline();
    return;
  }
  refreshJoinProgress();
  refreshLotteryStatus();
}

void CRecipientWelfareDuobaoDetail::showOffline() {
  cocos2d::ui::Widget* status = FindWidgetOrLog(m_pWgtDuobaoDetail, "Pnl_LotteryStatus");
  if (!status) return;
  // All of them are hidden first because the status shown before is not recorded here; after that
  // exactly one is turned on.
  for (const char* name : kDuobaoDetailStatusImages) ShowWidget(FindNamedWidget(status, name), false, name);
  ShowWidget(FindNamedWidget(status, "Img_Offline"), true, "Img_Offline");
}

}  // namespace NDisplay
