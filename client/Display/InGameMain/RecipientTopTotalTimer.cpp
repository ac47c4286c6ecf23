/*
 * Shows the remaining total time from the in-game user data and lets the countdown manager drive
 * it: startTimer registers a countdown and keeps its token, and tick and time-up events are
 * accepted only for that token. The values in the data are milliseconds, those passed between the
 * methods are seconds. updateView picks one of four states and, at a change, starts a chain of
 * layout actions that onUIActionFinished carries on: state animation, bubble opening, a wait,
 * bubble closing. The visibility of the backgrounds doubles as the memory of the previous state,
 * so the order inside updateView matters.
 */
#include "Display/InGameMain/RecipientTopTotalTimer.h"

#include <cstdio>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/CountDownMgr.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/RichTextMarkup.h"
#include "Source/GUI/UIUtils.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/input/CCTouch.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamCountDown.h"
#include "framework/Event/Param/LMEventParamCountDownTimeUp.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

// The four states: their background, their time label (none at zero) and their bubble text.
struct TimerState {
  int nState;
  const char* szBackground;
  const char* szLabel;
  int nTipsString;
};
// updateView addresses these rows by position, so their order is fixed: above half, above a fifth,
// the rest, zero. A null label means that no time is written in that state.
constexpr TimerState kTimerStates[4] = {{100, "Img_bg_100", "Label_timer_100", 462},
                                        {50, "Img_bg_50", "Label_timer_50", 463},
                                        {30, "Img_bg_30", "Label_timer_30", 464},
                                        {0, "Img_bg_0", nullptr, 465}};

// Null while there is no data manager. Callers then do nothing, except updateView, which goes on
// with a total of 0.
LMInGameUserData* timerStore() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store ? store->getInGameUserData() : nullptr;
}

bool timerVisible(Widget* pWidget) { return pWidget && pWidget->isVisible(); }

cocos2d::CCScheduler* timerScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

// The scheduler and the action manager were both handed this object as a callback target, so both
// must forget it before it is gone.
CRecipientTopTotalTimer::~CRecipientTopTotalTimer() {
  timerScheduler()->unscheduleAllForTarget(this);
  cocos2d::extension::ActionManager::shareManager()->stopActionsReportingTo(this);
}

// Parts are looked up by name at each use instead of being kept, so m_pTimerWidget is the one
// widget pointer this class holds.
Widget* CRecipientTopTotalTimer::part(const char* szName) const { return FindNamedWidget(m_pTimerWidget, szName); }

// Uses the timer widget already in the table's body when there is one and otherwise loads it and
// adds it there. If the body or the layout is missing it returns early, and onEnter tries again as
// long as the widget is null.
void CRecipientTopTotalTimer::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  m_nCountDownToken = 0;
  m_nShownSeconds = 0;
  m_bTipsClosing = false;
  m_bTipsAutoOpen = false;
  Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  auto* body = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(root, "Panel_body_1"));
  if (!body) return;
  m_pTimerWidget = FindNamedWidget(body, kWidgetName);
  if (!m_pTimerWidget) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    m_pTimerWidget = cache ? cache->createWidgetFromJsonFile(kLayoutFile) : nullptr;
    if (!m_pTimerWidget) return;
    body->addChild(m_pTimerWidget);
  }
  addFullScreenWidget(m_pTimerWidget);
  // The backgrounds start hidden, which lets the first updateView at the full total recognise a
  // fresh timer and play the state animation.
  for (const char* name :
       {"Panel_top_total_timer", "Img_bg_100", "Img_bg_50", "Img_bg_30", "Img_bg_0", "Img_tips_temp"})
    ShowWidget(part(name), false, name);
  // A click must work in whichever state is showing, so all four backgrounds get the same handler.
  for (const TimerState& state : kTimerStates) {
    Widget* background = part(state.szBackground);
    if (!background) LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_COMMON_TOUCHEVENT]: wgt NULL");
    BindTouch(this, background, toucheventselector(CRecipientTopTotalTimer::onTimerTouch));
  }
}

void CRecipientTopTotalTimer::onEnter() {
  // The table's layout is there by the table's entry at the latest.
  if (!m_pTimerWidget) setProvider(m_pProvider);
  CRecipient::onEnter();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onEnter]: CRecipientTopTotalTimer");
}

// Ends what could still call back after the exit: the layout's running actions, the timed closing
// of the bubble and the outside-touch callback.
void CRecipientTopTotalTimer::onExit() {
  cocos2d::extension::ActionManager::shareManager()->stopActionsByFile(kLayoutName);
  timerScheduler()->unscheduleAllForTarget(this);
  if (LMPenetration* penetration = LMPenetration::peekInstance()) penetration->removeWidget(this);
  CRecipient::onExit();
}

void CRecipientTopTotalTimer::registerEvents() {
  subscribeEvent(LM_EV_LGE_TOTAL_TIMER_BASE_INFO, this, &CRecipientTopTotalTimer::onBaseInfoNotified);
  subscribeEvent(LM_EV_LGE_TOTAL_TIMER_GAME_START, this, &CRecipientTopTotalTimer::onBaseInfoNotified);
  subscribeEvent(LM_EV_UI_LOCAL_REPLAY, this, &CRecipientTopTotalTimer::onBaseInfoNotified);
  subscribeEvent(LM_EV_LGE_RESULT_SAVED, this, &CRecipientTopTotalTimer::onResultSaved);
  // Countdown events are not addressed to one listener, so the two handlers compare the ids they
  // carry with the own token.
  subscribeEvent(LM_EV_COUNT_DOWN, this, &CRecipientTopTotalTimer::onClockCountDown);
  subscribeEvent(LM_EV_COUNT_DOWN_TIMEUP, this, &CRecipientTopTotalTimer::onClockCountDownTimeUp);
  // The play, bidding and doubling panels: the own turn begins, the player acted.
  subscribeEvent(LM_EV_LOCAL_UI_SELF_CLOCK_SHOWN, this, &CRecipientTopTotalTimer::continueTimerCountDown);
  subscribeEvent(LM_EV_LOCAL_UI_CLOCKS_RESET, this, &CRecipientTopTotalTimer::pauseTimerCountDown);
  subscribeEvent(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, this, &CRecipientTopTotalTimer::onMarqueeShowOrHide);
}

// Chooses the state from the share of the total that is left. With a total of 60, 31 to 60 give
// the first row, 13 to 30 the second, 1 to 12 the third and 0 the last. 75 seconds are written as
// "01:15". Without user data the total is 0, so any positive time falls into the first row.
void CRecipientTopTotalTimer::updateView(int nSeconds) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, %d", "CRecipientTopTotalTimer::updateView", nSeconds);
  m_nShownSeconds = nSeconds;
  LMInGameUserData* user = timerStore();
  const int total = user ? user->m_iTotalTimeOut / 1000 : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", nSeconds / 60, nSeconds % 60);
  const double seconds = nSeconds;
  const TimerState* state = &kTimerStates[2];
  if (seconds > total * 0.5) {
    state = &kTimerStates[0];
    // The tests on the backgrounds still see the previous state because visibility is switched
    // further down; moving that loop up would stop the change animations. The first state animates
    // just at the full total, so a timer picked up at 45 of 60 appears quietly.
    if (nSeconds == total && !timerVisible(part("Img_bg_100"))) playStateChangeAnim();
  } else if (seconds > total * 0.2) {
    state = &kTimerStates[1];
    if (timerVisible(part("Img_bg_100"))) playStateChangeAnim();
  } else if (seconds < 1) {
    state = &kTimerStates[3];
    if (timerVisible(part("Img_bg_30"))) playStateChangeAnim();
  } else if (timerVisible(part("Img_bg_50"))) {
    playStateChangeAnim();
  }
  LMDataManager* store = LMDataManager::GetInstancePtr();
  setTipsText(store ? store->getOuterGameData()->getStringByID(state->nTipsString) : std::string());
  // The rows are compared by address, so the loop variable has to stay a reference; a copy would
  // never match and no background would show.
  for (const TimerState& other : kTimerStates) {
    Widget* background = part(other.szBackground);
    if (!background) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", other.szBackground);
      continue;
    }
    background->setVisible(&other == state);
  }
  if (state->szLabel) tablewidgets::SetLabelText(part(state->szLabel), text);
}

// A token other than 0 means a countdown is running, and a second start is ignored. To restart
// with another time the old one has to be stopped first, as onBaseInfoNotified does.
void CRecipientTopTotalTimer::startTimer(int nSeconds) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, %d", "CRecipientTopTotalTimer::startTimer", nSeconds);
  if (m_nCountDownToken != 0) return;
  m_nCountDownToken = LMService::LMCountDownMgr::getInstance()->regCountDownByDuration(nSeconds, true, -1);
  m_nShownSeconds = nSeconds;
  // continueTimerCountDown has already drawn this value. Drawing it again starts no second
  // animation, because the new state's background is visible by now.
  updateView(nSeconds);
}

// 0 stands for no countdown, so repeated calls do nothing.
void CRecipientTopTotalTimer::stopCountDown() {
  if (m_nCountDownToken != 0) LMService::LMCountDownMgr::getInstance()->unregCountDown(m_nCountDownToken);
  m_nCountDownToken = 0;
}

// With kTimeUpCode the time has run out and the view goes to 0. Any other code, such as the 0 from
// pauseTimerCountDown, ends the countdown and leaves the last shown time in place.
void CRecipientTopTotalTimer::endTimer(int nCode) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, %d", "CRecipientTopTotalTimer::endTimer", nCode);
  if (nCode == kTimeUpCode) {
    NovaGameService* facade = NovaGameService::GetInstancePtr();
    if (facade && facade->IsNetInterrupted()) {
      // The server has not had the chance to end the turn: hold one second until it can.
      stopCountDown();
      // When this second is over its time-up event leads back here, so the display stays at 1 for
      // as long as the connection is interrupted and drops to 0 afterwards.
      m_nCountDownToken = LMService::LMCountDownMgr::getInstance()->regCountDownByDuration(1, true, -1);
      updateView(1);
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "Trige NOVA Interrupt situation, delay 1 sec.");
      return;
    }
    updateView(0);
  }
  stopCountDown();
}

int CRecipientTopTotalTimer::onBaseInfoNotified(int, LMFramework::LMEventParam*) {
  if (!m_pTimerWidget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onBaseInfoNotified]: %s missing", kWidgetName);
    return 0;
  }
  LMInGameUserData* user = timerStore();
  if (!user) return 0;
  ShowWidget(part("Panel_top_total_timer"), user->m_bNeedCalcTotalTimer, "Panel_top_total_timer");
  // Whole seconds, rounded down: 14999 ms show as 14.
  updateView(user->m_iTotalTimeOutLeft / 1000);
  // A running countdown still counts from the old value, so it is stopped and started again from
  // the stored time. If the total timer is no longer wanted, the second call starts nothing and
  // the timer stays stopped.
  if (m_nCountDownToken != 0) {
    pauseTimerCountDown(0, nullptr);
    continueTimerCountDown(0, nullptr);
  }
  return 0;
}

// Hides the panel alone; the backgrounds keep their own visible flags. The next base info event
// decides whether the panel shows again.
int CRecipientTopTotalTimer::onResultSaved(int, LMFramework::LMEventParam*) {
  ShowWidget(part("Panel_top_total_timer"), false, "Panel_top_total_timer");
  return 0;
}

int CRecipientTopTotalTimer::onClockCountDown(int, LMFramework::LMEventParam* pParam) {
  auto* tick = dynamic_cast<LMFramework::LMEventParamCountDown*>(pParam);
  if (!tick || m_nCountDownToken == 0 || tick->m_nCountDownID != m_nCountDownToken) return 0;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, %d", "CRecipientTopTotalTimer::onClockCountDown", tick->m_nRemainSeconds);
  updateView(tick->m_nRemainSeconds);
  return 0;
}

int CRecipientTopTotalTimer::onClockCountDownTimeUp(int, LMFramework::LMEventParam* pParam) {
  auto* ended = dynamic_cast<LMFramework::LMEventParamCountDownTimeUp*>(pParam);
  if (!ended) return 0;
  // endTimer clears or replaces the token inside this loop, so the token is read anew for each id.
  // Once it is 0 the remaining ids are skipped.
  for (int32_t token : ended->m_vecCountDownIDs) {
    if (m_nCountDownToken == 0 || token != m_nCountDownToken) continue;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, %d", "CRecipientTopTotalTimer::onClockCountDownTimeUp", token);
    endTimer(kTimeUpCode);
  }
  return 0;
}

int CRecipientTopTotalTimer::continueTimerCountDown(int, LMFramework::LMEventParam*) {
  LMInGameUserData* user = timerStore();
  if (!user) return 0;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, m_iTotalTimeOutLeft: %d", "CRecipientTopTotalTimer::continueTimerCountDown",
         user->m_iTotalTimeOutLeft);
  if (!user->m_bNeedCalcTotalTimer) return 0;
  updateView(user->m_iTotalTimeOutLeft / 1000);
  startTimer(user->m_iTotalTimeOutLeft / 1000);
  return 0;
}

// This class reads the stored remaining time but never writes it. The next continue therefore
// starts from what the user data holds then, not from the last second shown.
int CRecipientTopTotalTimer::pauseTimerCountDown(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", "CRecipientTopTotalTimer::pauseTimerCountDown");
  endTimer(0);
  return 0;
}

// Makes room for the marquee by moving the holder down. A missing parameter counts as a hidden
// marquee and puts the margin back to 0.
int CRecipientTopTotalTimer::onMarqueeShowOrHide(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  Widget* holder = part("Panel_dingbuTips_Tmp");
  if (!holder) return 0;
  auto* relative = dynamic_cast<cocos2d::ui::RelativeLayoutParameter*>(
      holder->getLayoutParameter(cocos2d::ui::LAYOUT_PARAMETER_RELATIVE));
  if (!relative) return 0;
  cocos2d::ui::Margin margin = relative->getMargin();
  margin.top = param && param->bParam1 ? kMarqueeMargin : 0.f;
  relative->setMargin(margin);
  holder->setLayoutParameter(relative);
  // The margin takes effect when the parent lays out its children, so that is done right away.
  if (auto* parent = dynamic_cast<cocos2d::ui::Layout*>(holder->getParent())) parent->doLayout();
  return 0;
}

// Closes a bubble that may still be open with the previous state's text. The end of the state
// animation then opens it again through onUIActionFinished.
void CRecipientTopTotalTimer::playStateChangeAnim() {
  cocos2d::extension::ActionManager::shareManager()->playActionByName(
      kLayoutName, kStateAnim, this, actionobjecteventselector(CRecipientTopTotalTimer::onUIActionFinished));
  closeTips();
}

// Called directly and also as the scheduled callback, hence the unused float. Unscheduling first
// keeps an automatic close still waiting from shutting a bubble the player has opened since.
void CRecipientTopTotalTimer::closeTips(float) {
  timerScheduler()->unscheduleAllForTarget(this);
  cocos2d::extension::ActionManager::shareManager()->playActionByName(
      kLayoutName, kTipsCloseAnim, this, actionobjecteventselector(CRecipientTopTotalTimer::onUIActionFinished));
  // Stays set until the closing action reports its end; a click in between counts the bubble as
  // closed and opens it again.
  m_bTipsClosing = true;
}

// Moves the chain on by the name of the finished action. Calls with bPerNode set are dropped, so
// the steps do not run for them.
void CRecipientTopTotalTimer::onUIActionFinished(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode*,
                                                 bool bPerNode) {
  if (bPerNode || !pAction) return;
  const std::string name = pAction->getName();
  if (name == kTipsCloseAnim) {
    if (LMPenetration* penetration = LMPenetration::peekInstance()) penetration->removeWidget(this);
    m_bTipsClosing = false;
    ShowWidget(part("Img_tips_temp"), false, "Img_tips_temp");
  } else if (name == kStateAnim) {
    ShowWidget(part("Img_tips_temp"), true, "Img_tips_temp");
    cocos2d::extension::ActionManager::shareManager()->playActionByName(
        kLayoutName, kTipsOpenAnim, this, actionobjecteventselector(CRecipientTopTotalTimer::onUIActionFinished));
    // Marks this opening as automatic, which is what makes the end of the opening action schedule
    // a close. The flag is used up there, so one opening schedules one close.
    m_bTipsAutoOpen = true;
  } else if (name == kTipsOpenAnim && m_bTipsAutoOpen) {
    m_bTipsAutoOpen = false;
    timerScheduler()->scheduleSelector(schedule_selector(CRecipientTopTotalTimer::closeTips), this, kTipsSeconds, 0,
                                       0.f, false);
  }
}

// Reacts to the release alone, so one click toggles the bubble once.
void CRecipientTopTotalTimer::onTimerTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (timerVisible(part("Img_tips_temp")) && !m_bTipsClosing) {
    closeTips();
    return;
  }
  m_bTipsClosing = false;
  ShowWidget(part("Img_tips_temp"), true, "Img_tips_temp");
  // Opened by hand it stays until the player closes it: no callback, no automatic close.
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kLayoutName, kTipsOpenAnim);
  // From now on touches elsewhere reach onPenetration and can close the bubble. The registration
  // ends when the closing action has finished, or at the exit.
  if (LMPenetration* penetration = LMPenetration::getInstance()) penetration->addWidget(this);
}

void CRecipientTopTotalTimer::onPenetration(cocos2d::CCTouch* pTouch) {
  if (!pTouch) return;
  const cocos2d::CCPoint at = pTouch->getLocation();
  // Touches on the bubble leave it open. Those on a background belong to onTimerTouch: closing
  // here too would set m_bTipsClosing, and the release of the same touch would open the bubble
  // again.
  for (const char* name : {"Img_tips_bg", "Img_bg_100", "Img_bg_50", "Img_bg_30", "Img_bg_0"}) {
    Widget* widget = part(name);
    if (widget && widget->hitTest(at)) return;
  }
  closeTips();
}

// Replaces the layout's plain label with a rich text, while the hidden label still supplies the
// font size, anchor and position. A font size that is not positive falls back to 16.
void CRecipientTopTotalTimer::setTipsText(const std::string& text) {
  Widget* bubble = part("Img_tips_temp");
  cocos2d::ui::RichText* rich = LMUIUtils::GetOrCreateRichTextWithLabel(bubble, "Label_tips", "RLabel_tips");
  auto* label = dynamic_cast<cocos2d::ui::Label*>(part("Label_tips"));
  if (label) label->setVisible(false);
  Widget* background = part("Img_tips_bg");
  if (!rich || !background) return;
  rich->removeAllElements();
  rich->setAlignment(0, 1);
  rich->ignoreContentAdaptWithSize(true);
  const int fontSize = label && label->getFontSize() > 0 ? static_cast<int>(label->getFontSize()) : 16;
  // The text is escaped so that characters with a meaning in the markup appear as they are.
  rich->parseMarkup("<font size = \"" + std::to_string(fontSize) + "\">" + cocos2d::ui::richTextEscape(text) +
                    "</font>");
  // The size read next is that of the formatted text, so formatting has to come first.
  rich->formatText();
  const cocos2d::CCSize size = rich->getContentSize();
  // Turns off sizing by the picture so that the size set here holds. A text of 200 by 40 gives a
  // background of 229 by 66.
  background->ignoreContentAdaptWithSize(false);
  background->setSize(cocos2d::CCSize(size.width + 29, size.height + 26));
  if (label) {
    rich->setAnchorPoint(label->getAnchorPoint());
    rich->setPosition(label->getPosition());
  }
}

}  // namespace NDisplay
