// Counting labels.
#include "Display/Functional/LableNumberAnim.h"

#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "framework/StringUtil.h"

// Moves a label's number towards its end value: start stores the range and schedules onTick for
// each frame, and onTick calls finish once the end is reached. Destruction also runs finish, which
// writes to the label, so the label must still exist then.
CLableNumberAnim::~CLableNumberAnim() { finish(); }

void CLableNumberAnim::start(cocos2d::ui::Label* pLabel, int nFrom, int nTo, float fDuration) {
  m_pLabel = pLabel;
  m_nFrom = nFrom;
  m_nTo = nTo;
  // Fractions are cut, so 2.9 counts as 2; values no int can hold, and NaN, become 0.
  m_nDuration = fDuration >= 1.f && fDuration < 2147483647.f ? static_cast<int>(fDuration) : 0;
  m_fCurValue = static_cast<float>(nFrom);
  cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(CLableNumberAnim::onTick),
                                                                          this, 0.f, false);
  m_bScheduled = true;
}

void CLableNumberAnim::finish() {
  if (m_pLabel) m_pLabel->setText(StringUtil::intToString(m_nTo));
  if (m_bScheduled)
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CLableNumberAnim::onTick), this);
  m_bScheduled = false;
}

void CLableNumberAnim::onTick(float dt) {
  // A duration of 0 or less counts over one second: a negative one would count away from the
  // end and never stop.
  const double seconds = m_nDuration > 0 ? m_nDuration : 1;
  // The subtraction is done in double because the difference of two ints can overflow. From 0 to
  // 100 over 2 seconds the rate is 50.
  const double rate = (static_cast<double>(m_nTo) - m_nFrom) / seconds;
  m_fCurValue = static_cast<float>(m_fCurValue + dt * rate);
  const bool up = m_nTo > m_nFrom;
  const float end = static_cast<float>(m_nTo);
  if ((up && end > m_fCurValue) || (!up && m_fCurValue > end)) {
    if (m_pLabel) m_pLabel->setText(StringUtil::intToString(static_cast<int>(m_fCurValue)));
    return;
  }
  // Equal start and end values come here on the first tick.
  finish();
}
