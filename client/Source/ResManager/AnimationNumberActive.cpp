// The rolling number.
#include "Source/ResManager/AnimationNumberActive.h"

#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/LabelBMFont.h"
#include "framework/StringUtil.h"

namespace {
// Advances the shown number from a per-frame tick until it reaches or passes the end value, then
// stopBMFontNumberAnim writes the exact end value and calls the completion. A non-null m_pLabel
// marks a roll in progress, and m_bTicking tells the destructor whether the scheduler still holds
// the tick.
cocos2d::CCScheduler* numberScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }
}  // namespace

LMAnimationNumberActive::~LMAnimationNumberActive() {
  // Also when not rolling: a roll started without a label keeps its tick after it has ended.
  if (m_bTicking) numberScheduler()->unscheduleSelector(schedule_selector(LMAnimationNumberActive::tick), this);
}

void LMAnimationNumberActive::startBMFontNumberAnim(cocos2d::ui::LabelBMFont* pLabel, float fFrom, float fTo,
                                                    int nDurationMs, cocos2d::CCObject* pTarget,
                                                    cocos2d::SEL_CallFunc pfnCallback) {
  m_pLabel = pLabel;
  m_fFrom = fFrom;
  m_fTo = fTo;
  m_nDurationMs = nDurationMs;
  m_pTarget = pTarget;
  m_pfnCallback = pfnCallback;
  m_fCurrent = fFrom;
  m_cCountdown = 6;
  m_fAccumulated = 0;
  numberScheduler()->scheduleSelector(schedule_selector(LMAnimationNumberActive::tick), this, 0, false);
  m_bTicking = true;
}

void LMAnimationNumberActive::stopBMFontNumberAnim() {
  m_cCountdown = 6;
  m_fAccumulated = 0;
  if (m_pLabel) {
    m_pLabel->setText(StringUtil::intToString(static_cast<int>(m_fTo)).c_str());
    numberScheduler()->unscheduleSelector(schedule_selector(LMAnimationNumberActive::tick), this);
    m_bTicking = false;
    // Cleared before the completion is called, so that a callback may start a new roll that stays
    // untouched.
    m_pLabel = nullptr;
  }
  callCompletionOnce();
}

void LMAnimationNumberActive::stopAllNumberAnim() {
  // Called before the roll is ended: a roll that the callback starts is therefore ended at once by
  // the next line.
  callCompletionOnce();
  stopBMFontNumberAnim();
}

void LMAnimationNumberActive::callCompletionOnce() {
  if (!m_pTarget || !m_pfnCallback) return;
  cocos2d::CCObject* target = m_pTarget;
  cocos2d::SEL_CallFunc callback = m_pfnCallback;
  // Both are cleared before the call, so a callback that stops the roll again does not call
  // itself, and one that starts a roll keeps its new completion.
  m_pTarget = nullptr;
  m_pfnCallback = nullptr;
  (target->*callback)();
}

void LMAnimationNumberActive::tick(float dt) {
  // Bursts: the step grows for five frames (six the first time) and drops to nothing.
  --m_cCountdown;
  // From 6, the first five ticks add dt and the sixth resets; later rounds add on four and reset
  // on the fifth.
  if (m_cCountdown > 0) {
    m_fAccumulated += dt;
  } else {
    m_fAccumulated = 0;
    m_cCountdown = 5;
  }
  const double duration = m_nDurationMs == 0 ? 1000.0 : static_cast<double>(m_nDurationMs);
  // Change per second: 0 to 100 in 1000 ms gives 100. With dt 0.02 the first steps are 2, 4, 6, 8
  // and 10, which makes 30 after five ticks.
  const double rate = (static_cast<double>(m_fTo) - m_fFrom) / duration * 1000.0;
  m_fCurrent = static_cast<float>(m_fCurrent + m_fAccumulated * rate);
  // Equal ends count as not rising and fail both tests, so such a roll ends on its first tick.
  const bool rising = m_fTo > m_fFrom;
  if ((rising && m_fCurrent < m_fTo) || (!rising && m_fCurrent > m_fTo)) {
    if (m_pLabel) m_pLabel->setText(StringUtil::intToString(static_cast<int>(m_fCurrent)).c_str());
  } else {
    stopBMFontNumberAnim();
  }
}
