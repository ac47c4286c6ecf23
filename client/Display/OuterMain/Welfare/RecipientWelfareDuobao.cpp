// The welfare centre's treasure-draw section.
#include "Display/OuterMain/Welfare/RecipientWelfareDuobao.h"

#include <map>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/Recipient.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Welfare/ListViewNavigationCtrl.h"
#include "Display/OuterMain/Welfare/WelfareDuobaoItem.h"
#include "Display/OuterMain/Welfare/WelfareSectionSupport.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMRunLoop.h"

namespace NDisplay {

namespace {

// Shows the treasure draws in a list paged four at a time and keeps three state tabs in step with
// the page in view. A display event places the layout, starts the loading indicator and sends a
// request; the answer then rebuilds the cells through fillList or refreshes them in place, and
// sets the timer for the next request. A click on a tab moves the navigator, and a page change
// picks the tab through pageChanged. The link between them is the page of each tab's first entry,
// -1 for an empty group, so setTabPages has to run before selectTab.
cocos2d::CCScheduler* DuobaoScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Tab pictures (normal, pointer over, selected, disabled) of the three state tabs.
const char* const kDuobaoTabImages[3][4] = {
    {"image/UI/Welfare/Btn_flxt_jxznormer.png", "image/UI/Welfare/Btn_flxt_jxzmouseover.png",
     "image/UI/Welfare/Btn_flxt_jxzdq.png", "image/UI/Welfare/Btn_flxt_jxzjy.png"},
    {"image/UI/Welfare/Btn_flxt_ygnormer.png", "image/UI/Welfare/Btn_flxt_ygmouseover.png",
     "image/UI/Welfare/Btn_flxt_ygdq.png", "image/UI/Welfare/Btn_flxt_ygjy.png"},
    {"image/UI/Welfare/Btn_flxt_yjsnormer.png", "image/UI/Welfare/Btn_flxt_yjsmouseover.png",
     "image/UI/Welfare/Btn_flxt_yjsdq.png", "image/UI/Welfare/Btn_flxt_yjsjy.png"}};
// Names and statistics numbers share the tab index with the pictures above; a new tab has to be
// added at the same place in all three tables.
const char* const kDuobaoTabNames[3] = {"Img_Going", "Img_Prediction", "Img_Finish"};
const int kDuobaoTabStats[3] = {26005, 26006, 26007};
// The values are the column numbers of the picture table, so their order must follow the order of
// the pictures there.
enum DuobaoTabKind { kTabNormal = 0, kTabOver = 1, kTabSelected = 2, kTabDisabled = 3 };

// The state tab of an entry: 0 in progress (3, 4), 1 upcoming (1, 2), 2 finished.
int DuobaoTabOfState(int state) {
  // The tests name the live states only. A state outside 1 to 4, zero and negative values
  // included, ends up under the finished tab.
  if (state == 3 || state == 4) return 0;
  if (state == 1 || state == 2) return 1;
  return 2;
}

}  // namespace

// The run loop and the scheduler both have this object as their target, so both are cut off before
// the members go.
CRecipientWelfareDuobao::~CRecipientWelfareDuobao() {
  removeRefreshTimer();
  DuobaoScheduler()->unscheduleAllForTarget(this);
  delete m_pNavigator;
  if (m_pLoadingSpr) m_pLoadingSpr->release();
}

void CRecipientWelfareDuobao::registerEvents() {
  // The list answer comes from the logic side, the refresh request and the display switch from the
  // interface side; the display event is what builds the widgets the other two work on.
  subscribeEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_LIST_RSP, this, &CRecipientWelfareDuobao::onDuobaoListRsp);
  subscribeEvent(LM_EV_UTU_WELFARE_REFRESH_DUOBAO_LIST, this, &CRecipientWelfareDuobao::onRefreshDuobaoList);
  subscribeEvent(LM_EV_UTU_WELFARE_MODLE_DISPLAY, this, &CRecipientWelfareDuobao::onWelfareDisplay);
}

void CRecipientWelfareDuobao::onExit() {
  // Leaving stops everything that could call back later, but keeps the widgets and the loading
  // sprite; UnloadWidget is the step that gives those up.
  CRecipientChild::onExit();
  removeRefreshTimer();
  delete m_pNavigator;
  m_pNavigator = nullptr;
  DuobaoScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareDuobao::onLoadingTimeout), this);
  if (m_pLoadingSpr) m_pLoadingSpr->stopOnWidget();
}

void CRecipientWelfareDuobao::LoadWidget() {
  // Runs on each showing, not once, so all widget pointers are looked up again here and whatever
  // the list held is dropped.
  cocos2d::ui::Widget* part =
      welfaresection::PlaceSectionPart(welfaresection::SectionSlot(m_pParent, kSlot), kPart, kLayoutPath);
  m_pWgtContainer = part;
  if (!m_pWgtContainer) {
    LogNullMember("m_pWgtContainer");
    return;
  }
  // The part stays hidden until onWelfareDisplay has finished the set-up and turns it on.
  m_pWgtContainer->setVisible(false);
  m_pListView = dynamic_cast<cocos2d::ui::ListView*>(FindNamedWidget(part, "ListView_Container"));
  if (m_pListView) m_pListView->removeAllItems();
  // These three are patterns for fillList and are not shown themselves. They are hidden below,
  // which is why each clone has to be made visible by hand.
  m_pPnlTemplate = FindNamedWidget(part, "Pnl_DuoBaoItem");
  m_pImgTemplate = FindNamedWidget(part, "Img_Segmentation");
  m_pPnlPlaceHolder = FindNamedWidget(part, "Pnl_DuoBaoPlaceHolder");
  m_pImgLoading = FindNamedWidget(part, "Img_Loading");
  m_pImgEmpty = FindNamedWidget(part, "Img_Empty");
  // The panel already held is passed in along with its name and path, and the result replaces the
  // pointer, so the button must be bound on what comes back.
  m_pWgtLoadFail = welfaresection::AttachLoadFailPanel(m_pImgLoading, kLoadFail, m_pWgtLoadFail, kLoadFailPath);
  if (m_pWgtLoadFail) {
    m_pWgtLoadFail->setVisible(false);
    BindTouch(this, FindNamedWidget(m_pWgtLoadFail, "Btn_jiazaishibao"),
              toucheventselector(CRecipientWelfareDuobao::onTouchRetry));
  } else {
    LogNullMember("m_pWgtLoadFail");
  }
  if (m_pPnlTemplate)
    m_pPnlTemplate->setVisible(false);
  else
    LogNullMember("m_pPnlTemplate");
  if (m_pImgTemplate)
    m_pImgTemplate->setVisible(false);
  else
    LogNullMember("m_pImgTemplate");
  if (m_pPnlPlaceHolder)
    m_pPnlPlaceHolder->setVisible(false);
  else
    LogNullMember("m_pPnlPlaceHolder");
  if (m_pImgEmpty)
    m_pImgEmpty->setVisible(false);
  else
    LogNullMember("m_pImgEmpty");
  // An empty navigator without notification: the tab images are only looked up after this, so no
  // page change should reach selectTab yet.
  buildNavigator(0, false);
  for (int tab = 0; tab < kTabCount; ++tab) {
    m_apTabs[tab] = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(part, kDuobaoTabNames[tab]));
    // The index stored here is how onTouchTab knows which tab was touched, as all three share one
    // handler.
    if (m_apTabs[tab]) m_apTabs[tab]->setUserDataInt(static_cast<unsigned int>(tab));
  }
}

void CRecipientWelfareDuobao::UnloadWidget() {
  removeRefreshTimer();
  // The navigator was given the list, the page buttons and the dots, so it goes before the widgets
  // are removed.
  delete m_pNavigator;
  m_pNavigator = nullptr;
  DuobaoScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareDuobao::onLoadingTimeout), this);
  if (m_pLoadingSpr) {
    m_pLoadingSpr->stopOnWidget();
    m_pLoadingSpr->release();
    m_pLoadingSpr = nullptr;
  }
  removeAllCells();
  if (m_pWgtLoadFail) m_pWgtLoadFail->removeFromParent();
  if (m_pWgtContainer) m_pWgtContainer->removeFromParent();
  // Cleared pointers are what the null checks elsewhere rely on: an answer that arrives after this
  // finds no container in onDuobaoListRsp and stops there.
  m_pWgtContainer = nullptr;
  m_pListView = nullptr;
  m_pPnlTemplate = m_pImgTemplate = m_pPnlPlaceHolder = nullptr;
  m_pImgLoading = m_pWgtLoadFail = m_pImgEmpty = nullptr;
  for (int tab = 0; tab < kTabCount; ++tab) {
    m_apTabs[tab] = nullptr;
    m_anTabPage[tab] = 0;
  }
}

// ---- events --------------------------------------------------------------------------------

void CRecipientWelfareDuobao::onWelfareDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider);
  // A parameter of another type, or none, counts as a request to hide.
  if (param && param->bParam1) {
    LoadWidget();
    if (m_pWgtContainer) m_pWgtContainer->setVisible(true);
    // Arms the time-out as well, so a request that gets no answer, or could not be sent at all,
    // ends in the retry panel.
    startLoading();
    // No group has a known first entry yet, so the three tabs are greyed and take no touches until
    // fillList sets them.
    setTabPages(-1, -1, -1);
    if (scene) scene->playUIAction(kLayoutFile, kAppear);
    // Asks with version 0 and not with the stored version, because the cells are cleared and there
    // is nothing left to refresh in place.
    requestList(0);
    removeAllCells();
    return;
  }
  // Hiding cancels the time-out too; otherwise the retry panel would be turned on up to 50 seconds
  // after the page was closed.
  DuobaoScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareDuobao::onLoadingTimeout), this);
  if (m_pLoadingSpr) m_pLoadingSpr->stopOnWidget();
  removeRefreshTimer();
  if (scene) scene->playUIAction(kLayoutFile, kDisappear);
}

// Sends the version of the last answer; the reply's nParam1 then tells whether the cells must be
// rebuilt.
void CRecipientWelfareDuobao::onRefreshDuobaoList(int, LMFramework::LMEventParam*) { requestList(m_unListVersion); }

void CRecipientWelfareDuobao::onDuobaoListRsp(int, LMFramework::LMEventParam* pParam) {
  // Done before the checks below, so that an answer of any kind, a failed one included, ends the
  // wait.
  DuobaoScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareDuobao::onLoadingTimeout), this);
  stopLoading();
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || !m_pWgtContainer) return;
  // On failure the polling stops as well. The navigator is set to zero items so that its pages do
  // not outlive the removed cells.
  if (param->nResult != 0) {
    removeRefreshTimer();
    if (m_pWgtLoadFail) m_pWgtLoadFail->setVisible(true);
    removeAllCells();
    if (m_pNavigator) m_pNavigator->setListView(m_pListView, kPageSize, 0);
    return;
  }
  if (m_pWgtLoadFail) m_pWgtLoadFail->setVisible(false);
  // Zero asks for a full rebuild from the data store. Any other value keeps the cells, and with
  // them the page and the tab the player is on, and only refreshes their contents.
  if (param->nParam1 == 0) {
    if (m_pListView && m_pPnlTemplate && m_pImgTemplate) {
      removeAllCells();
      std::map<int, WelfareDuobaoInfo> entries;
      LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getSortedWelfareDuobaoList(entries);
      if (entries.empty()) {
        if (m_pImgEmpty) m_pImgEmpty->setVisible(true);
        return;
      }
      fillList(entries);
    }
  } else if (m_pListView) {
    // The list also holds separators and placeholders; the cast lets only the draw cells through.
    cocos2d::CCArray* items = m_pListView->getItems();
    for (unsigned int i = 0; items && i < items->count(); ++i)
      if (auto* cell = dynamic_cast<CWelfareDuobaoItem*>(items->objectAtIndex(i))) cell->refreshFromData();
  }
  // Kept for the next timed or requested refresh, which sends it back.
  m_unListVersion = static_cast<uint32_t>(param->nParam3);
  // The old timer goes before a new one is added: OnTimer compares with a single stored id, and
  // overwriting that id would leave the earlier timer running with no way to drop it.
  removeRefreshTimer();
  m_unRefreshIntv = static_cast<uint32_t>(param->nParam2);
  // An interval below 50 ms, zero included, means no polling at all: 30000 asks again after 30
  // seconds, 0 does not ask again.
  if (m_unRefreshIntv >= kMinRefreshMs) m_unRefreshTimerID = NOVA::GetRunLoop()->AddTimer(m_unRefreshIntv, true, this);
}

void CRecipientWelfareDuobao::fillList(const std::map<int, WelfareDuobaoInfo>& entries) {
  // Both templates are used without a check here; the caller tests them and the list first.
  if (m_pImgEmpty) m_pImgEmpty->setVisible(false);
  // Holds the position of each group's first entry, counted in draws and not in list items, since
  // separators take no part in paging. States 3, 3, 4, 1, 2, 5 give 0, 3 and 5.
  int first[kTabCount] = {-1, -1, -1};
  const int count = static_cast<int>(entries.size());
  int i = 0;
  for (const auto& entry : entries) {
    const WelfareDuobaoInfo& info = entry.second;
    cocos2d::ui::Widget* clone = m_pPnlTemplate->clone();
    clone->setVisible(true);
    if (CWelfareDuobaoItem* cell = CWelfareDuobaoItem::create(clone, info)) {
      // Widened first: a large draw id must not overflow the key.
      const int64_t key = static_cast<int64_t>(info.iDuobaoID) * kCellKeyFactor + info.dwCurPeriod;
      cell->setUserDataInt(static_cast<unsigned int>(key));
      m_pListView->pushBackCustomItem(cell);
    }
    const int tab = DuobaoTabOfState(info.nDuoBaoState);
    if (first[tab] < 0) first[tab] = i;
    // Separators stand between entries only, so n entries bring n - 1 of them.
    if (i + 1 < count) {
      cocos2d::ui::Widget* separator = m_pImgTemplate->clone();
      separator->setVisible(true);
      m_pListView->pushBackCustomItem(separator);
    }
    ++i;
  }
  // A short list keeps its page's four slots.
  if (count < kPageSize && m_pPnlPlaceHolder) {
    // Each missing slot adds a separator and a placeholder. Two draws make three items above and
    // four more here: seven in all, the same as a full page of four draws with three separators.
    for (int pad = count; pad < kPageSize; ++pad) {
      cocos2d::ui::Widget* separator = m_pImgTemplate->clone();
      separator->setVisible(true);
      m_pListView->pushBackCustomItem(separator);
      cocos2d::ui::Widget* holder = m_pPnlPlaceHolder->clone();
      holder->setVisible(true);
      m_pListView->pushBackCustomItem(holder);
    }
  }
  // setTabPages repaints the tabs, so the old selection is forgotten first; selectTab would
  // otherwise return early for an unchanged tab and leave it with the normal picture.
  m_nSelectedTab = -1;
  setTabPages(first[0], first[1], first[2]);
  // Does nothing when no draw is in progress. The notified page 0 that follows then picks the tab
  // of the group that stands there.
  selectTab(0);
  buildNavigator(count, true);
}

void CRecipientWelfareDuobao::OnTimer(uint32_t timerId, int64_t) {
  // Zero is the value for no timer, and a tick from a timer already replaced does not match the
  // stored id.
  if (timerId == 0 || timerId != m_unRefreshTimerID) return;
  requestList(m_unListVersion);
}

// ---- loading -------------------------------------------------------------------------------

void CRecipientWelfareDuobao::requestList(uint32_t version) {
  NLogic::CBehaviorWelfareDuobao* draws = nullptr;
  // Without the behaviour nothing is sent and nobody is told; while loading, the time-out is what
  // ends the wait.
  if (getBehavior(&draws)) draws->reqDuobaoList(version);
}

void CRecipientWelfareDuobao::removeRefreshTimer() { NOVA::LMRunLoop::DropTimer(m_unRefreshTimerID); }

void CRecipientWelfareDuobao::startLoading() {
  if (m_pImgLoading) m_pImgLoading->setVisible(true);
  // Made on first use and kept for later loadings; UnloadWidget lets it go.
  if (!m_pLoadingSpr) m_pLoadingSpr = RegionLoadingSprite::create();
  if (m_pLoadingSpr && m_pImgLoading) m_pLoadingSpr->startOnWidget(m_pImgLoading, false, 1.0f);
  if (!m_pLoadingSpr) LogNullMember("m_pLoadingSpr");
  if (m_pImgEmpty) m_pImgEmpty->setVisible(false);
  if (m_pWgtLoadFail) m_pWgtLoadFail->setVisible(false);
  cocos2d::CCScheduler* scheduler = DuobaoScheduler();
  // Removed and added again so that a repeated start, such as a retry, waits the full 50 seconds
  // anew.
  scheduler->unscheduleSelector(schedule_selector(CRecipientWelfareDuobao::onLoadingTimeout), this);
  scheduler->scheduleSelector(schedule_selector(CRecipientWelfareDuobao::onLoadingTimeout), this, kLoadingTimeout,
                              false);
}

void CRecipientWelfareDuobao::stopLoading() {
  if (!m_pLoadingSpr) return;
  m_pLoadingSpr->stopOnWidget();
  m_pLoadingSpr->setVisible(false);
}

void CRecipientWelfareDuobao::onLoadingTimeout(float) {
  // A scheduled selector repeats at its interval, so it takes itself off to fire just once.
  DuobaoScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareDuobao::onLoadingTimeout), this);
  stopLoading();
  if (m_pWgtLoadFail) m_pWgtLoadFail->setVisible(true);
}

void CRecipientWelfareDuobao::onTouchRetry(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  startLoading();
  if (m_pWgtLoadFail) m_pWgtLoadFail->setVisible(false);
  // Version 0 again: after a failed load there may be no cells that an in-place refresh could use.
  requestList(0);
  setTabPages(-1, -1, -1);
}

void CRecipientWelfareDuobao::removeAllCells() {
  if (m_pListView) m_pListView->removeAllItems();
}

// ---- pages and tabs ------------------------------------------------------------------------

void CRecipientWelfareDuobao::buildNavigator(int nItems, bool bNotify) {
  // The old navigator is replaced whole, so the page count, buttons and dots match the new number
  // of entries.
  delete m_pNavigator;
  m_pNavigator = new ListViewNavigationCtrl();
  cocos2d::ui::Widget* part = m_pWgtContainer;
  m_pNavigator->setListView(m_pListView, kPageSize, nItems);
  m_pNavigator->setPageButtons(part ? FindNamedWidget(part, "CBtn_PageUp") : nullptr,
                               part ? FindNamedWidget(part, "CBtn_PageDown") : nullptr);
  cocos2d::ui::Widget* dots = part ? FindNamedWidget(part, "Pnl_Navigation") : nullptr;
  m_pNavigator->buildDots(dots, part ? FindNamedWidget(part, "Pnl_dot_Template") : nullptr, kDotSpacing, "Img_dot_off",
                          "Img_dot_on");
  // The callback is set after a silent selection but before a notified one; in this order only the
  // notified one can reach pageChanged.
  if (!bNotify) m_pNavigator->selectPage(0, false);
  m_pNavigator->setPageChangedCallback(this, &CRecipientWelfareDuobao::onPageChanged);
  if (bNotify) m_pNavigator->selectPage(0, true);
}

void CRecipientWelfareDuobao::onPageChanged(cocos2d::CCObject* pTarget, int nPage) {
  // The navigator hands back the plain object it was given, so the cast leads from this static
  // function to the section.
  if (auto* self = dynamic_cast<CRecipientWelfareDuobao*>(pTarget)) self->pageChanged(nPage);
}

void CRecipientWelfareDuobao::pageChanged(int nPage) {
  // The comparisons below count on the groups lying in the list in tab order. With first pages 0,
  // 0 and 1, page 0 selects tab 1, and page 1 and those after it select tab 2.
  if (nPage < 0) return;
  // The later tab wins when two groups start on one page.
  if (m_anTabPage[2] != -1 && nPage >= m_anTabPage[2])
    selectTab(2);
  else if (m_anTabPage[1] != -1 && nPage >= m_anTabPage[1])
    selectTab(1);
  else
    selectTab(0);
}

void CRecipientWelfareDuobao::loadTabImage(int tab, int kind) {
  // Only the tab is checked here; kind has to be one of the four DuobaoTabKind values.
  if (tab < 0 || tab >= kTabCount || !m_apTabs[tab]) return;
  m_apTabs[tab]->loadTexture(kDuobaoTabImages[tab][kind], cocos2d::ui::UI_TEX_TYPE_LOCAL);
}

void CRecipientWelfareDuobao::setTabPages(int first0, int first1, int first2) {
  const int first[kTabCount] = {first0, first1, first2};
  for (int tab = 0; tab < kTabCount; ++tab) {
    cocos2d::ui::ImageView* image = m_apTabs[tab];
    if (!image) continue;
    if (first[tab] == -1) {
      loadTabImage(tab, kTabDisabled);
      image->addTouchEventListener(nullptr, nullptr);
      image->setTouchEnabled(false);
      m_anTabPage[tab] = -1;
    } else {
      // Turns an entry position into a page: entries 0, 3 and 5 give pages 0, 0 and 1. Touch stays
      // as it was here; selectTab switches it on.
      m_anTabPage[tab] = first[tab] / kPageSize;
      loadTabImage(tab, kTabNormal);
    }
  }
}

void CRecipientWelfareDuobao::selectTab(int tab) {
  // An empty group cannot be selected, so the previous selection stays in place.
  if (tab < 0 || tab >= kTabCount || tab == m_nSelectedTab || m_anTabPage[tab] == -1) return;
  if (m_nSelectedTab >= 0) loadTabImage(m_nSelectedTab, kTabNormal);
  loadTabImage(tab, kTabSelected);
  for (int t = 0; t < kTabCount; ++t) {
    cocos2d::ui::ImageView* image = m_apTabs[t];
    if (!image) continue;
    // The selected tab gets no listener, so hovering cannot replace its picture. The others become
    // touchable only if their group has entries.
    const bool active = m_anTabPage[t] != -1 && t != tab;
    image->addTouchEventListener(active ? this : nullptr,
                                 active ? toucheventselector(CRecipientWelfareDuobao::onTouchTab) : nullptr);
    image->setTouchEnabled(active);
  }
  m_nSelectedTab = tab;
}

void CRecipientWelfareDuobao::onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* image = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  if (!image) return;
  const int tab = static_cast<int>(image->getUserDataInt());
  if (tab < 0 || tab >= kTabCount || tab == m_nSelectedTab) return;
  switch (type) {
    case cocos2d::ui::TOUCH_EVENT_ENDED: {
      selectTab(tab);
      // Passes false, as the silent build does, because pageChanged could move the selection on:
      // with tabs 0 and 1 both on page 0, a click on tab 0 would end on tab 1.
      if (m_pNavigator) m_pNavigator->selectPage(m_anTabPage[tab], false);
      NLogic::IClientStatistic* stats = nullptr;
      if (fetchLogicBehavior(&stats)) stats->oWrenClientStatistic(kStatWelfare, kDuobaoTabStats[tab]);
      break;
    }
    case cocos2d::ui::TOUCH_EVENT_HOVER_IN: loadTabImage(tab, kTabOver); break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_OUT: loadTabImage(tab, kTabNormal); break;
    default: break;
  }
}

}  // namespace NDisplay
