/*
 * Counts down one turn at a time for three view chairs, with the scheduler calling updateTimer
 * about once a second. Starting a clock runs reset first, then picks the chair, shows its widget,
 * schedules the tick and stores the callback. Each tick writes the remaining seconds, drives the
 * alarm and, once the count reaches its maximum, goes through endTimer(-1) to the callback.
 * Hiding, unscheduling and clearing the run flags all happen in endTimer, which reset also uses
 * with 0 to stop silently. In anonymous matches chairs 1 and 2 use a text label in place of the
 * clock widget.
 */
#include "Display/InGameMain/SingClockGroup.h"

#include <string>

#include "Data/Sub/MatchDataManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr const char* kRightTips = "Panel_RightTips_playing";
constexpr const char* kLeftTips = "Panel_leftTips_playing";
constexpr const char* kClock = "Img_clock";
constexpr const char* kAntiCheat = "Label_clock_AntiCheat";
constexpr const char* kSeconds = "LabelBMFont_time";
// The thinking text ("思考中" and three, two or one dots) by the remaining seconds modulo 3.
const char* const kThinking[3] = {"\xE6\x80\x9D\xE8\x80\x83\xE4\xB8\xAD...", "\xE6\x80\x9D\xE8\x80\x83\xE4\xB8\xAD..",
                                  "\xE6\x80\x9D\xE8\x80\x83\xE4\xB8\xAD."};

cocos2d::CCScheduler* scheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Without a match manager the table counts as a normal one, so the side clocks show seconds.
bool anonymousMatch() {
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  return matches && matches->getIsAnonymousMatch();
}

}  // namespace

// Built on the first call and not deleted here, so it outlives any one table; that is why
// forgetWidgets has to drop the widget pointers when a table's tree goes.
CSingClockGroup* CSingClockGroup::getInstance() {
  static CSingClockGroup* s_group = new CSingClockGroup();
  return s_group;
}

CSingClockGroup::~CSingClockGroup() {
  m_bRunning = false;
  m_bAlarmEnabled = false;
  scheduler()->unscheduleSelector(schedule_selector(CSingClockGroup::updateTimer), this);
}

void CSingClockGroup::setRootWidget(cocos2d::ui::Widget* pRoot) {
  m_pTableRoot = pRoot;
  initClockWidgets();
}

// Finds the widgets of chairs 1 and 2 again under the current root and hides their clocks until a
// turn starts. Chair 0 is cleared because its host arrives later, through showSelfClock or
// setSelfClockWidget. A missing clock is logged, yet the result is still true.
bool CSingClockGroup::initClockWidgets() {
  const char* const kPanels[3] = {nullptr, kRightTips, kLeftTips};
  m_pClockWidget[0] = nullptr;
  for (int chair = 1; chair < 3; ++chair) {
    auto* panel = dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(m_pTableRoot, kPanels[chair]));
    m_pClockWidget[chair] = NDisplay::FindNamedWidget(panel, kClock);
    m_pAntiCheatLabel[chair] = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(panel, kAntiCheat));
    if (m_pClockWidget[chair])
      m_pClockWidget[chair]->setVisible(false);
    else
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", kClock);
  }
  return true;
}

// Swaps the host without touching the timer or either widget's visibility; if the own clock is
// running, its next tick writes into the new host.
void CSingClockGroup::setSelfClockWidget(cocos2d::ui::Widget* pWidget) {
  if (pWidget) m_pClockWidget[0] = pWidget;
}

// The reset has to come first, since it hides the clocks through the pointers that are cleared
// below.
void CSingClockGroup::forgetWidgets() {
  reset();
  m_pTableRoot = nullptr;
  for (int chair = 0; chair < 3; ++chair) {
    m_pClockWidget[chair] = nullptr;
    m_pAntiCheatLabel[chair] = nullptr;
  }
}

void CSingClockGroup::showSelfClock(cocos2d::ui::Widget* pHost, int nSecond, cocos2d::CCObject* pTarget,
                                    SEL_ClockTimeout pfn, bool bAlarm) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CSingClockGroup::showSelfClock nSecond = %d ", nSecond);
  // A null host returns before the reset, so a clock already running goes on undisturbed.
  if (!pHost) return;
  // Must precede the assignments below: reset clears the host, the alarm switch and the callback.
  reset();
  m_bAlarmEnabled = bAlarm;
  m_pClockWidget[0] = pHost;
  m_cCurViewChair = 0;
  setClockVisible(0, true);
  startTimer(nSecond);
  m_pTimeoutTarget = pTarget;
  m_pfnTimeout = pfn;
}

void CSingClockGroup::showOtherClock(int8_t cViewChair, int nSecond, cocos2d::CCObject* pTarget, SEL_ClockTimeout pfn) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CSingClockGroup::showOtherClock cViewChair = %d, nSecond = %d ", cViewChair, nSecond);
  // A refused chair likewise leaves the running clock alone.
  if (cViewChair != 1 && cViewChair != 2) return;
  reset();
  m_cCurViewChair = cViewChair;
  setClockVisible(cViewChair, true);
  startTimer(nSecond);
  m_pTimeoutTarget = pTarget;
  m_pfnTimeout = pfn;
}

// The host is forgotten after endTimer, which still needs it to hide the own clock and stop its
// alarm. The current chair is kept, so getClockState can still name it after the stop.
void CSingClockGroup::reset() {
  endTimer(0);
  m_pClockWidget[0] = nullptr;
  m_pTimeoutTarget = nullptr;
  m_pfnTimeout = nullptr;
  m_bAlarmEnabled = false;
  m_bRunning = false;
}

bool CSingClockGroup::getClockState(int8_t* pViewChair) const {
  if (pViewChair) *pViewChair = m_cCurViewChair;
  return m_bRunning;
}

// The index rises at the end of a tick, so when a 10-second clock has just drawn its 10, this
// already gives 1.
int CSingClockGroup::getSelfElapsed() const { return m_bRunning && m_cCurViewChair == 0 ? m_timerIndex : 0; }

cocos2d::ui::Widget* CSingClockGroup::getClockWidget(int nViewChair) const {
  return nViewChair >= 0 && nViewChair < 3 ? m_pClockWidget[nViewChair] : nullptr;
}

void CSingClockGroup::startTimer(int nSecond) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CSingClockGroup::startTimer nSecond = %d", nSecond);
  m_nMaxSecond = nSecond;
  m_timerIndex = 0;
  m_bRunning = true;
  // Counting from nSecond down to 0 takes nSecond + 1 ticks: 3 seconds show 3, 2, 1, 0. The repeat
  // count covers them, and endTimer unschedules at the last one. A negative length such as -5
  // would become a huge unsigned number, so it gets a repeat of 1.
  const unsigned int repeat = nSecond < 0 ? 1u : static_cast<unsigned int>(nSecond) + 1u;
  // The 0.01 delay brings the first tick almost at once, so the full number appears without
  // waiting out a whole interval.
  scheduler()->scheduleSelector(schedule_selector(CSingClockGroup::updateTimer), this, 1.0f, repeat, 0.01f, false);
}

void CSingClockGroup::updateTimer(float) {
  // The alarm window covers 5 down to 1 seconds left. At 5 the test below compares 4 with 5 and
  // passes; at 0 the subtraction wraps to a huge value and the alarm stops.
  const int remaining = m_nMaxSecond - m_timerIndex;
  updateClockNum(remaining);
  // Compared without sign: a clock past its end never counts as inside the window.
  if (m_bAlarmEnabled && static_cast<unsigned int>(remaining) - 1u < static_cast<unsigned int>(kAlarmSeconds)) {
    showAlarm(true);
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[updateTimer]: timer alert! max=%d, idx=%d", m_nMaxSecond, m_timerIndex);
    // The effect is driven on each tick in the window, but the sound plays once per run; endTimer
    // clears the flag for the next.
    if (!m_bAlarmPlayed) {
      NDisplay::PlayEffectSound(kAlertSound);
      m_bAlarmPlayed = true;
    }
  } else {
    showAlarm(false);
  }
  // Compares the index before raising it, so the run ends on the tick that has just drawn 0.
  if (m_timerIndex++ == m_nMaxSecond) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "CSingClockGroup::updateTimer____m_timerIndex++ == eOrderTimeout_10");
    endTimer(-1);
  }
}

void CSingClockGroup::updateClockNum(int iIndex) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CSingClockGroup::updateClockNum, iIndex = %d, m_cCurViewChair = %d", iIndex,
         m_cCurViewChair);
  if (m_cCurViewChair < 0 || m_cCurViewChair > 2) return;
  // The other seats' remaining time stays off the screen here. As the count falls 5, 4, 3 the
  // index is 2, 1, 0 and the dots grow from one to three; adding 3 keeps a negative count inside
  // the array.
  if (anonymousMatch() && m_cCurViewChair != 0) {
    if (cocos2d::ui::Label* label = m_pAntiCheatLabel[m_cCurViewChair])
      label->setText(kThinking[((iIndex % 3) + 3) % 3]);
    return;
  }
  cocos2d::ui::Widget* clock = m_pClockWidget[m_cCurViewChair];
  if (!clock) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CSingClockGroup::updateClockNum, m_pClockWidget[m_cCurViewChair]->name = %s",
         clock->getName().c_str());
  if (auto* label = dynamic_cast<cocos2d::ui::LabelBMFont*>(NDisplay::FindNamedWidget(clock, kSeconds)))
    label->setText(std::to_string(iIndex).c_str());
}

void CSingClockGroup::setClockVisible(int nViewChair, bool bVisible) {
  if (nViewChair < 0 || nViewChair > 2) return;
  if (anonymousMatch() && nViewChair != 0) {
    if (m_pAntiCheatLabel[nViewChair]) m_pAntiCheatLabel[nViewChair]->setVisible(bVisible);
    return;
  }
  if (m_pClockWidget[nViewChair]) m_pClockWidget[nViewChair]->setVisible(bVisible);
}

// Works on the own clock alone. The first tick in the window creates the effect on the seconds
// label and plays kAlarmStart; later ticks find it by its tag and play kAlarmRepeat. For a
// 10-second clock that means creation at 5, repeats at 4 to 1 and a stop at 0. A hidden host stops
// the effect even when bOn is true.
void CSingClockGroup::showAlarm(bool bOn) {
  if (m_cCurViewChair != 0 || !m_pClockWidget[0]) return;
  cocos2d::ui::Widget* label = NDisplay::FindNamedWidget(m_pClockWidget[0], kSeconds);
  if (!label) return;
  auto* effect = dynamic_cast<CCSpriteCCB*>(label->getNodeByTag(kAlarmTag));
  if (effect) {
    if (bOn && m_pClockWidget[0]->isVisible())
      effect->runAnimation(kAlarmRepeat, false, false, true);
    else
      effect->stopAnimation();
    return;
  }
  if (!bOn) return;
  effect = CCSpriteCCB::createByCcbi(kAlarmEffect);
  if (!effect) return;
  effect->setZOrder(kAlarmZOrder);
  effect->setTag(kAlarmTag);
  effect->setPosition(cocos2d::CCPoint(0, -10));
  effect->setScale(1.0f);
  label->addNode(effect, kAlarmZOrder, kAlarmTag);
  effect->runAnimation(kAlarmStart, false, false, true);
}

// Passing -1 reports a time-out to the stored target; the 0 from reset stays silent.
void CSingClockGroup::endTimer(int iResult) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CSingClockGroup::endTimer iResult = %d", iResult);
  m_timerIndex = 0;
  for (int chair = 0; chair < 3; ++chair) setClockVisible(chair, false);
  showAlarm(false);
  m_bRunning = false;
  m_bAlarmPlayed = false;
  scheduler()->unscheduleSelector(schedule_selector(CSingClockGroup::updateTimer), this);
  // Kept last so that the callback may start the next clock: the old tick is already unscheduled
  // and nothing afterwards overwrites the new run's state.
  if (iResult == -1 && m_pTimeoutTarget && m_pfnTimeout) (m_pTimeoutTarget->*m_pfnTimeout)(m_cCurViewChair);
}
