// The tournament view of the match panel.
#include "Display/OuterMain/MatchView/RVQOuterMatchView.h"

#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/OuterMain/MatchView/IRecipientOuterMatchView.h"
#include "Display/OuterMain/MatchView/RVQMatchViewItem.h"
#include "Source/GUI/RichText.h"
#include "Source/Scene/MarqueeAction.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

using cocos2d::ui::Widget;

// Runs a panel that lists the series of one match in a horizontal list, with paging arrows and a
// scrolling notice line. init finds the widgets and binds the buttons, so it has to run before the
// panel is shown. showMainPanel then notes the match id and sends two requests through the host,
// and the replies arrive as onMatchSeries and onGameNotice. Rows and notices are read from the
// match data manager, while the event is looked at just for its result code. Paging works on one
// shared scroll fraction from 0 to 1, and the notice line keeps itself going with a timer that is
// set anew for each text.
constexpr const char* kRvqCommonInfo = "CommonInfo";
constexpr const char* kRvqTopicSection = "RVQMatchTopicBtn";
constexpr int kRvqIniKind = 1;
constexpr float kRvqLoadingSeconds = 5.0f;

cocos2d::CCScheduler* RvqViewScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Fetched anew on each use and null when there is no config manager, so both callers test it:
// updateTopicButton then leaves the button shown, and onMatchTopic does nothing.
LMConfigDataBase* RvqCommonInfo() {
  ConfigManager* configs = ConfigManager::GetInstance();
  return configs ? configs->GetConfigDataEx(kRvqCommonInfo, kRvqIniKind, true) : nullptr;
}

}  // namespace

CRVQOuterMatchView::CRVQOuterMatchView(Widget* pRoot, IRecipientOuterMatchView* pHost)
    : COuterMatchViewBase(pRoot, pHost) {}

// Drops every timer still aimed at this view, so the scheduler has nothing left to call.
// onClosePanel does not stop the marquee timer itself, so one may still be pending here.
CRVQOuterMatchView::~CRVQOuterMatchView() { RvqViewScheduler()->unscheduleAllForTarget(this); }

// Works for any named child of the root, not just buttons: showMainPanel hides the panel Pnl_Web
// with it.
void CRVQOuterMatchView::showButton(const char* szName, bool bShow) {
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pRoot, szName), bShow, szName);
}

void CRVQOuterMatchView::init() {
  if (!m_pRoot) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  // The cast gives null both for a missing widget and for one of another type, so the later
  // methods test m_pListView before using it.
  m_pListView = dynamic_cast<cocos2d::ui::ListView*>(NDisplay::FindNamedWidget(m_pRoot, "ListView_MatchView"));
  // The template is kept hidden because it is not a row itself; fillRows clones it once for each
  // series.
  m_pPnlTemplate = NDisplay::FindNamedWidget(m_pRoot, "Pnl_Item");
  if (m_pPnlTemplate)
    m_pPnlTemplate->setVisible(false);
  else
    NDisplay::LogNullMember("m_pPnlTemplate");
  m_pPnlContainer = NDisplay::FindNamedWidget(m_pRoot, "Pnl_Container");
  showButton("CBtn_Retry", false);
  showButton("CBtn_PageUp", false);
  showButton("CBtn_PageDown", false);
  // A touch handler is called for each phase of a touch, which is why each of these that acts on a
  // tap first tests for TOUCH_EVENT_ENDED.
  const struct {
    const char* name;
    cocos2d::ui::SEL_TouchEvent handler;
  } kRvqButtons[] = {
      {"CBtn_Close", toucheventselector(CRVQOuterMatchView::onClosePanel)},
      {"CBtn_PageUp", toucheventselector(CRVQOuterMatchView::onPageUp)},
      {"CBtn_PageDown", toucheventselector(CRVQOuterMatchView::onPageDown)},
      {"CBtn_Rule", toucheventselector(CRVQOuterMatchView::onRule)},
      {"CBtn_Retry", toucheventselector(CRVQOuterMatchView::onRetry)},
      {"CBtn_MatchTopic", toucheventselector(CRVQOuterMatchView::onMatchTopic)},
  };
  for (const auto& button : kRvqButtons) NDisplay::BindChild(this, m_pRoot, button.name, button.handler);
  m_pPanelNotice = dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(m_pRoot, "Pnl_Marquee_rvq"));
  // The marquee is set up last, so a layout without this panel loses the notice line and nothing
  // else.
  if (!m_pPanelNotice) return;
  m_fMarqueeWidth = m_pPanelNotice->getSize().width;
  m_pLabMarquee = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(m_pPanelNotice, "Lab_Marquee"));
  // The label serves as a placeholder: it stays hidden, and showNextMarquee puts its rich text
  // into the label's parent.
  if (m_pLabMarquee) m_pLabMarquee->setVisible(false);
}

// Used for the first opening and again by onRetry, so everything in it must bear being repeated.
void CRVQOuterMatchView::showMainPanel() {
  if (!m_pRoot) return;
  if (cocos2d::CCNode* parent = m_pRoot->getParent()) {
    // Adding the root again makes it the last child, which draws it above siblings of the same
    // z-order. The extra reference keeps it alive between removal and adding, and passing false
    // leaves its running actions in place. The parent is read first because a removed node no
    // longer has one.
    m_pRoot->retain();
    m_pRoot->removeFromParentAndCleanup(false);
    parent->addChild(m_pRoot);
    m_pRoot->release();
  }
  m_pRoot->setVisible(true);
  showButton("Pnl_Web", false);
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kLayoutName, kOpenAction);
  // Noted before the requests go out, because onMatchSeries and onItemInfoChanged compare it with
  // the manager's current match and turn away whatever belongs to another.
  m_nCurrentMatchID = LMMatchDataManager::getInstance()->getRVQMatchId();
  if (m_pHost) {
    m_pHost->reqMatchSeries(m_nCurrentMatchID);
    m_pHost->reqGameNotice(m_nCurrentMatchID);
  }
  showLoading(m_pPnlContainer, kRvqLoadingSeconds);
  showButton("CBtn_Retry", false);
  updateTopicButton();
}

// Without the config the button stays visible; with it, any non-zero "visible" value shows the
// button and 0 hides it.
void CRVQOuterMatchView::updateTopicButton() {
  bool visible = true;
  if (LMConfigDataBase* info = RvqCommonInfo()) visible = info->getIntValue(kRvqTopicSection, "visible", false, 0) != 0;
  showButton("CBtn_MatchTopic", visible);
}

void CRVQOuterMatchView::fillRows() {
  const std::vector<TSeriesInfo> series = LMMatchDataManager::getInstance()->getAllSeriesInfo();
  // Three rows fit in view, so n rows leave n - 3 to scroll, and one press should move three of
  // them. Nine rows give 3 / 6 = 0.5, two presses from end to end; five give 3 / 2 = 1.5, which
  // updatePaging cuts to the end. The test also keeps the unsigned subtraction from wrapping and
  // the divisor from being zero. With three rows or fewer the old step stays, unused while the
  // arrows are hidden.
  if (series.size() > 3) m_fPageStep = 3.f / static_cast<float>(series.size() - 3);
  updatePaging();
  if (!m_pListView) return;
  // Cleared before the template is tested, so a missing template leaves an empty list and not the
  // rows of an earlier reply.
  m_pListView->removeAllItems();
  if (!m_pPnlTemplate) return;
  for (size_t i = 0; i < series.size(); ++i) {
    CRVQMatchViewItem* row = CRVQMatchViewItem::create(m_pPnlTemplate->clone(), series[i], m_pHost);
    if (!row) continue;
    row->setVisible(true);
    // init hid the template and a clone takes over its visibility, so the cloned widget has to be
    // shown as well as the row.
    row->getItemWidget()->setVisible(true);
    // This is the index in the series list. If a row could not be created and was skipped, it
    // differs from the row's position in the list view.
    row->setUserDataInt(static_cast<unsigned>(i));
    m_pListView->pushBackCustomItem(row);
  }
}

// Returns false for a reply about another match, leaving the loading sign and rows alone, and true
// once the reply is dealt with, even when it reports a failure.
bool CRVQOuterMatchView::onMatchSeries(LMFramework::LMEventParam* pParam) {
  if (LMMatchDataManager::getInstance()->getCurMatchId() != m_nCurrentMatchID) return false;
  hideLoading();
  const size_t count = LMMatchDataManager::getInstance()->getAllSeriesInfo().size();
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // An empty but successful reply counts as a failure: result 0 with no series still ends in the
  // retry button and a cleared list.
  if (m_pListView && count > 0 && param && param->m_nResultID == 0) {
    showButton("CBtn_Retry", false);
    fillRows();
    return true;
  }
  showButton("CBtn_Retry", true);
  if (m_pListView) m_pListView->removeAllItems();
  return true;
}

// Unlike onMatchSeries there is no result to test. The rows are rebuilt, but m_fScrollPercent is
// kept, so the list stays at the page the player had reached.
bool CRVQOuterMatchView::onItemInfoChanged() {
  if (LMMatchDataManager::getInstance()->getCurMatchId() != m_nCurrentMatchID) return false;
  showButton("CBtn_Retry", false);
  fillRows();
  return true;
}

void CRVQOuterMatchView::updatePaging() {
  // The page handlers add or subtract a whole step without looking, so the fraction may arrive
  // here below 0 or above 1.
  if (m_fScrollPercent < 0.f) m_fScrollPercent = 0.f;
  if (m_fScrollPercent > 1.f) m_fScrollPercent = 1.f;
  const size_t count = LMMatchDataManager::getInstance()->getAllSeriesInfo().size();
  if (count > 3) {
    // Steps are float fractions and may miss the ends by a rounding error. With 12 rows the step
    // is 3 / 9, and three presses add up to roughly 1; anything above 0.99 is set to exactly 1 and
    // hides the down arrow.
    if (m_fScrollPercent < 0.01f) {
      m_fScrollPercent = 0.f;
      showButton("CBtn_PageUp", false);
      showButton("CBtn_PageDown", true);
    } else if (m_fScrollPercent > 0.99f) {
      m_fScrollPercent = 1.f;
      showButton("CBtn_PageUp", true);
      showButton("CBtn_PageDown", false);
    } else {
      showButton("CBtn_PageUp", true);
      showButton("CBtn_PageDown", true);
    }
  } else {
    showButton("CBtn_PageUp", false);
    showButton("CBtn_PageDown", false);
  }
  if (!m_pListView) return;
  // The list lays out its items first, so that the scroll is measured against their present width.
  // The fraction becomes a percentage, 0.5 giving 50, and the move takes half a second.
  m_pListView->refreshView();
  m_pListView->scrollToPercentHorizontal(m_fScrollPercent * 100.f, 0.5f, false);
}

// Acts on the release alone; reacting to the other phases too would page several times for one
// tap. Going below 0 is left to updatePaging to correct.
void CRVQOuterMatchView::onPageUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  m_fScrollPercent -= m_fPageStep;
  updatePaging();
}

void CRVQOuterMatchView::onPageDown(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  m_fScrollPercent += m_fPageStep;
  updatePaging();
}

// ---------------------------------------------------------------------------- marquee

bool CRVQOuterMatchView::onGameNotice(LMFramework::LMEventParam*) {
  m_nMarqueeIndex = 0;
  // With no notices nothing is started. A marquee already running is left to its timer, whose next
  // call removes the text and ends the chain.
  if (!LMMatchDataManager::getInstance()->getMarqueeData().empty()) showNextMarquee();
  return true;
}

void CRVQOuterMatchView::showNextMarquee() {
  if (!m_pPanelNotice || !m_pLabMarquee) return;
  // The text belongs to its parent and this pointer holds no reference, so it is cleared together
  // with the removal. The early returns below then leave no stale pointer behind.
  if (m_pRichMarquee) {
    m_pRichMarquee->removeFromParentAndCleanup(true);
    m_pRichMarquee = nullptr;
  }
  const std::vector<std::string> texts = LMMatchDataManager::getInstance()->getMarqueeData();
  if (texts.empty()) return;
  // The index moves before it is read: from the 0 set by onGameNotice, three texts run 1, 2, 0,
  // and a single text stays at 0. Comparing with the present size also covers a list that has
  // become shorter since the last text.
  m_nMarqueeIndex += 1;
  if (m_nMarqueeIndex >= static_cast<int>(texts.size())) m_nMarqueeIndex = 0;
  const std::string markup =
      "<font color=\"#92d0ec\" size = \"14\">" + texts[static_cast<size_t>(m_nMarqueeIndex)] + "</font>";
  m_pPanelNotice->setVisible(true);
  cocos2d::ui::RichText* rich = cocos2d::ui::RichText::createWithString(markup, 14, cocos2d::CCSizeZero);
  Widget* parent = m_pLabMarquee->getWidgetParent();
  if (!rich || !parent) return;
  rich->setAnchorPoint(cocos2d::CCPoint(0, 1));
  rich->setPosition(cocos2d::CCPoint(0, 2));
  parent->addChild(rich);
  // Rich text is laid out on demand, so it must be formatted before its width is read.
  rich->formatText();
  m_pRichMarquee = rich;
  const float textWidth = rich->getContentSize().width;
  m_fMarqueeWidth = parent->getSize().width;
  // Time to cover the panel and the text at kMarqueeSpeed, plus the rest. A panel of 300 and a
  // text of 200 give 500 / 50 + 4.5 = 14.5 seconds.
  const float duration = (m_fMarqueeWidth + textWidth) / kMarqueeSpeed + kMarqueeStay;
  LMMarqueeParam param;
  param.fDuration = duration;
  param.fStayTime = kMarqueeStay;
  param.fDistance = m_fMarqueeWidth;
  if (cocos2d::CCActionInterval* action = LMMarqueeAction::create(param)) rich->runAction(action);
  // Scheduled as repeating, but onMarqueeTimer removes it on its first call, since the next text
  // has another width and needs its own interval. It is set even if no action was made; the text
  // then stands still until replaced.
  RvqViewScheduler()->scheduleSelector(schedule_selector(CRVQOuterMatchView::onMarqueeTimer), this, duration,
                                       cocos2d::kCCRepeatForever, 0.f, false);
}

void CRVQOuterMatchView::onMarqueeTimer(float) {
  // Must come before showNextMarquee, which schedules this same selector again. In the other order
  // the new timer would be removed and the marquee would stop after one change.
  RvqViewScheduler()->unscheduleSelector(schedule_selector(CRVQOuterMatchView::onMarqueeTimer), this);
  showNextMarquee();
}

// ---------------------------------------------------------------------------- closing and buttons

void CRVQOuterMatchView::onClose() {
  // The root is hidden, not destroyed, so showMainPanel can bring it back; rows and notices return
  // with the replies to its requests.
  if (m_pRoot) m_pRoot->setVisible(false);
  if (m_pListView) m_pListView->removeAllItems();
  RvqViewScheduler()->unscheduleSelector(schedule_selector(CRVQOuterMatchView::onMarqueeTimer), this);
}

void CRVQOuterMatchView::onHide() { onClose(); }

// Resets the stored view state and takes away the loading sign before telling the host. The host
// is called last, and nothing of this view is touched after that.
void CRVQOuterMatchView::onClosePanel(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LMDataManager::GetInstancePtr()->getOuterGameData()->setMatchViewState(0);
  hideLoading();
  if (m_pRoot) m_pRoot->setVisible(false);
  if (m_pHost) m_pHost->onCloseRVQMainView();
}

void CRVQOuterMatchView::onRule(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED)
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_RVQ_SEQUENCE_IMAGE_GUIDE, nullptr);
}

// Goes through the whole opening again, so the match id is read afresh and both the series and the
// notices are requested.
void CRVQOuterMatchView::onRetry(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  showButton("CBtn_Retry", false);
  showMainPanel();
}

// The command is read from the config at the time of the tap. With no config or no handler set,
// the tap does nothing.
void CRVQOuterMatchView::onMatchTopic(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LMConfigDataBase* info = RvqCommonInfo();
  if (!info) return;
  const std::string command = info->getString(kRvqTopicSection, "URL", false);
  // The command goes through the in-app command handler, which checks it like any other.
  if (ILMFakeUrlHandler* handler = NDisplay::DisplayServices::fakeUrlHandler) handler->go(command, 1);
}
