/*
 * Runs the notice line as a loop on the scheduler: runNoticeTxtAction builds the rich text, starts
 * its scroll and schedules onNoticeTimer for the length of the pass, and the timer calls
 * runNoticeTxtAction again. The loop is entered from the show event or the store's update, and it
 * rests when the store has no text. A visible panel serves as the sign that a pass is running. The
 * scroll and the timer are separate clocks that have to be paused and resumed together. The panel,
 * label and rich text come from the subclass through virtual getters, and the first two may be
 * null.
 */
#include "Display/CommonRecipient/RecipientMarqueeBase.h"

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Display/Controller/CursorController.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/Scene/MarqueeAction.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {
namespace {

// onRichTextClick compares this with the whole clicked url, so the prefix has to be part of it.
const std::string kMarqueeWelfareLink = "llcustom@" + FAKE_URL_OP_WELFARE_UI;

constexpr int kStatMarquee = 13000;             // LM_WREN_MARQUEE
constexpr int kStatMarqueeWelfareLink = 13100;  // LM_WREN_CLICK_FAKE_LINK_GOTO_WELFARE
constexpr int kStatWelfare = 26000;             // LM_WREN_WELFARE
constexpr int kStatWelfareFromLink = 26015;     // LM_WREN_WELFARE_ENTER_FROM_FAKELINK

cocos2d::CCScheduler* scheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// The behavior is fetched for each report; when it cannot be had, the report is dropped.
void statistic(int nModule, int nAction) {
  NLogic::IClientStatistic* behavior = nullptr;
  if (fetchLogicBehavior(&behavior)) behavior->oWrenClientStatistic(nModule, nAction);
}

// Raised from runNoticeTxtAction: true once a notice has started, false when there is none to
// show. stopNoticeTxtAction hides the panel without raising it.
void postShown(bool bShown) {
  LMFramework::LMEventParamBase param;
  param.bParam1 = bShown;
  CEventManager::GetInstancePtr()->PostEvent(CRecipientMarqueeBase::kEventShownOrHidden, &param);
}

void logMissingPanel() { LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "getPanelNotice()"); }

}  // namespace

// A timer left in the scheduler would call onNoticeTimer on a destroyed object.
CRecipientMarqueeBase::~CRecipientMarqueeBase() { scheduler()->unscheduleAllForTarget(this); }

void CRecipientMarqueeBase::onEnter() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "NDisplay::CRecipientMarqueeBase::onEnter");
  CRecipient::onEnter();
}

void CRecipientMarqueeBase::onExit() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "NDisplay::CRecipientMarqueeBase::onExit");
  stopNoticeTxtAction();
  CRecipient::onExit();
}

void CRecipientMarqueeBase::registerEvents() {
  subscribeEvent(kEventMarqueeInfo, this, &CRecipientMarqueeBase::onMarqueeInfoRsp);
  registerMarqueeEvents();
}

int CRecipientMarqueeBase::onShowEvent(int, LMFramework::LMEventParam*) {
  runNoticeTxtAction();
  return 0;
}

int CRecipientMarqueeBase::onHideEvent(int, LMFramework::LMEventParam*) {
  stopNoticeTxtAction();
  return 0;
}

// The timer repeats with the length of the notice just finished, so it is removed here and
// runNoticeTxtAction sets a new one to suit the next text. If there is no next text, no timer
// follows and the loop ends.
void CRecipientMarqueeBase::onNoticeTimer(float) {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientMarqueeBase::onNoticeTimer), this);
  runNoticeTxtAction();
}

void CRecipientMarqueeBase::runNoticeTxtAction() {
  // A pointer resting on the panel may have paused this target, and a timer scheduled while paused
  // would not fire.
  scheduler()->resumeTarget(this);
  cocos2d::ui::Label* label = getNoticeLabel();
  if (label) {
    // The label only marks the place: its own text is emptied, and its parent holds the rich text
    // and receives the hover events.
    label->setText("");
    if (auto* panel = dynamic_cast<cocos2d::ui::Widget*>(label->getParent()))
      panel->addTouchEventListener(this, toucheventselector(CRecipientMarqueeBase::onNoticePanelTouch));
  }
  LMMarqueeDataManager* store = LMMarqueeDataManager::getInstance();
  const std::string text = store->getMarqueeStringByIdx(m_nSceneFlag, m_nMarqueeIndex);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s strShow:%s", "NDisplay::CRecipientMarqueeBase::runNoticeTxtAction", text.c_str());
  // The old notice goes before the new one is added, so that two texts never scroll over each
  // other. Its listener is removed first so that it no longer calls back here.
  if (cocos2d::ui::RichText* previous = getRichTextNotice()) {
    previous->removeListener(this);
    previous->removeFromParentAndCleanup(true);
  }
  cocos2d::ui::Layout* panel = getPanelNotice();
  auto* holder = label ? dynamic_cast<cocos2d::ui::Widget*>(label->getParent()) : nullptr;
  // With no text or no holder the panel is hidden and no new timer is set. A later show event or
  // store update starts the loop again.
  if (text.empty() || !holder) {
    if (panel)
      panel->setVisible(false);
    else
      logMissingPanel();
    postShown(false);
    return;
  }
  if (panel)
    panel->setVisible(true);
  else
    logMissingPanel();
  cocos2d::ui::RichText* rich =
      cocos2d::ui::RichText::createWithString(text, static_cast<int>(kFontSize), cocos2d::CCSize(0, 0));
  if (!rich) return;
  rich->addListener(this);
  rich->setAnchorPoint(cocos2d::CCPoint(0, 1));
  // Hung from 4 above the holder's anchor point: a strip anchored on its middle line holds the
  // text inside it (one anchored at its lower left corner, 4 above its bottom edge).
  const cocos2d::CCPoint anchor = holder->getChildSpaceCorner() + holder->getAnchorPointInPoints();
  rich->setPosition(cocos2d::CCPoint(anchor.x, anchor.y + 4));
  holder->addChild(rich);
  rich->setName(kRichTextName);
  // The text has to be laid out before its width is read, because the duration below depends on
  // that width.
  rich->formatText();
  const float textWidth = rich->getContentSize().width;
  m_fPanelWidth = holder->getSize().width;
  // A speed of 0 or below would never bring the text across: the store's default stands in.
  const int speed = store->m_nSpeed > 0 ? store->m_nSpeed : kDefaultSpeed;
  const float stay = store->m_fStayTime > 0.f ? store->m_fStayTime : 0.f;
  // The text travels the panel's width plus its own to get from beyond the right edge to beyond
  // the left one. A panel of 400 with a text of 200 at speed 50 and a stay of 3 gives 600 / 50 + 3
  // = 15 seconds.
  const float duration = (m_fPanelWidth + textWidth) / static_cast<float>(speed) + stay;
  LMMarqueeParam param;
  param.fDuration = duration;
  param.fStayTime = stay;
  param.fDistance = m_fPanelWidth;
  param.bRepeat = true;
  if (cocos2d::CCActionInterval* action = LMMarqueeAction::create(param)) rich->runAction(action);
  // The interval equals the action's duration, so the first call comes as the pass ends. The
  // repeat never takes effect, because onNoticeTimer unschedules itself.
  scheduler()->scheduleSelector(schedule_selector(CRecipientMarqueeBase::onNoticeTimer), this, duration,
                                cocos2d::kCCRepeatForever, 0.f, false);
  postShown(true);
}

void CRecipientMarqueeBase::stopNoticeTxtAction() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "NDisplay::CRecipientMarqueeBase::stopNoticeTxtAction");
  if (cocos2d::ui::Layout* panel = getPanelNotice())
    panel->setVisible(false);
  else
    logMissingPanel();
  if (cocos2d::ui::RichText* rich = getRichTextNotice()) {
    rich->stopAllActions();
    rich->removeListener(this);
    rich->removeFromParentAndCleanup(true);
  }
  // Without this the timer would bring the hidden panel back with the next notice.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientMarqueeBase::onNoticeTimer), this);
}

int CRecipientMarqueeBase::onMarqueeInfoRsp(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "onMarqueeInfoRsp");
  cocos2d::ui::Layout* panel = getPanelNotice();
  // A visible panel means that a pass is running, and its timer will reach the new notices;
  // starting now would cut off the current text.
  if (!panel || panel->isVisible()) return 0;
  onNoticeTimer(0);
  return 0;
}

// Scroll and timer stop together. If only the scroll stopped, the timer would replace the text
// while the user is still reading it or aiming at a link. Touch types other than hover in and out
// are ignored.
void CRecipientMarqueeBase::onNoticePanelTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  const bool bEnter = nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN;
  if (!bEnter && nType != cocos2d::ui::TOUCH_EVENT_HOVER_OUT) return;
  cocos2d::ui::RichText* rich = getRichTextNotice();
  if (bEnter) {
    if (rich) rich->pauseSchedulerAndActions();
    scheduler()->pauseTarget(this);
  } else {
    if (rich) rich->resumeSchedulerAndActions();
    scheduler()->resumeTarget(this);
  }
}

// A click on the welfare link is counted before the handler is looked up, so it counts even if the
// link cannot be opened. The welfare entry is counted only after the handler has returned 0.
void CRecipientMarqueeBase::onRichTextClick(const std::string& url) {
  if (url.empty()) return;
  const bool bWelfare = url == kMarqueeWelfareLink;
  if (bWelfare) statistic(kStatMarquee, kStatMarqueeWelfareLink);
  ILMFakeUrlHandler* handler = DisplayServices::fakeUrlHandler;
  if (!handler) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMMarquee::onRichTextClick, ILMFakeUrlHandler == NULL!");
    return;
  }
  if (handler->go(url, 1) == 0 && bWelfare) statistic(kStatWelfare, kStatWelfareFromLink);
}

void CRecipientMarqueeBase::onLinkHoverIn() {
  if (LMCursorController* cursor = LMCursorController::getInstance()) cursor->showHandCursor();
}

void CRecipientMarqueeBase::onLinkHoverOut() {
  if (LMCursorController* cursor = LMCursorController::getInstance()) cursor->showArrowCursor();
}

}  // namespace NDisplay
