// Loading bars animated over frames, with wraps past 100 and step reports.
#include "Display/Functional/AnimationLoadingBar.h"

#include <cmath>

#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/LoadingBar.h"
#include "sdk/Log/LMLog.h"

namespace {

cocos2d::CCScheduler* Scheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

LMAnimationLoadingBar::~LMAnimationLoadingBar() {
  if (m_bScheduled) Scheduler()->unscheduleSelector(schedule_selector(LMAnimationLoadingBar::onTick), this);
  CC_SAFE_RELEASE(m_pBar);
}

void LMAnimationLoadingBar::startAnim(cocos2d::ui::LoadingBar* pBar, int nFrom, int nTo, int nMinPercent, int nSpeed,
                                      int nMode, cocos2d::CCObject* pTarget, cocos2d::SEL_CallFunc pfnCycle,
                                      cocos2d::SEL_CallFunc pfnFinish) {
  CC_SAFE_RETAIN(pBar);
  CC_SAFE_RELEASE(m_pBar);
  m_pBar = pBar;
  m_nStartValue = nFrom;
  m_fCurValue = m_fCycleValue = static_cast<float>(nFrom);
  m_nEndValue = nTo;
  if (nMinPercent >= 0 && nMinPercent <= 100) {
    m_nMinPercent = nMinPercent;
  } else {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[startAnim]: invalid start percent val=%d", nMinPercent);
    m_nMinPercent = 0;
  }
  m_pTarget = pTarget;
  m_pfnCycle = pfnCycle;
  m_pfnFinish = pfnFinish;
  // Below 1 (a negative speed would turn the step away from the end) and above 5 the speed
  // is clamped, so that every animation ends.
  m_nSpeed = nSpeed < kMinSpeed ? kMinSpeed : nSpeed > kMaxSpeed ? kMaxSpeed : nSpeed;
  const float distance = static_cast<float>(static_cast<double>(nTo) - nFrom);
  const float paced = distance / static_cast<float>(m_nSpeed * 5) / 5.f;
  // An unknown mode runs as mode 0: a step of 0 would never reach the end.
  m_fStep = nMode == 1 && distance >= kFastStep ? kFastStep : paced;
  Scheduler()->scheduleSelector(schedule_selector(LMAnimationLoadingBar::onTick), this, 0.f, cocos2d::kCCRepeatForever,
                                0.f, false);
  m_bScheduled = true;
}

void LMAnimationLoadingBar::stopAnim(bool bJumpToEnd) {
  Scheduler()->unscheduleSelector(schedule_selector(LMAnimationLoadingBar::onTick), this);
  m_bScheduled = false;
  // The finish callback may start a new animation with another bar: this one goes first.
  cocos2d::ui::LoadingBar* bar = m_pBar;
  m_pBar = nullptr;
  if (bJumpToEnd) {
    if (bar) bar->setPercent(shownPercent(m_nEndValue >= 100 ? 100 : m_nEndValue % 100));
    if (m_pTarget && m_pfnFinish) (m_pTarget->*m_pfnFinish)();
  }
  CC_SAFE_RELEASE(bar);
}

int LMAnimationLoadingBar::shownPercent(int nValue) const { return nValue < m_nMinPercent ? m_nMinPercent : nValue; }

bool LMAnimationLoadingBar::stepOnce() {
  m_fCurValue += m_fStep;
  m_fCycleValue += m_fStep;
  const bool up = m_nEndValue > m_nStartValue;
  const float end = static_cast<float>(m_nEndValue);
  if (!((up && end > m_fCurValue) || (!up && m_fCurValue > end))) {
    stopAnim(true);
    return false;
  }
  if (m_pBar) m_pBar->setPercent(shownPercent(static_cast<int>(std::fmod(m_fCurValue, 100.f))));
  if (m_fCycleValue >= 100.f) {
    m_fCycleValue -= 100.f;
    if (m_pTarget && m_pfnCycle) (m_pTarget->*m_pfnCycle)();
  }
  return true;
}

void LMAnimationLoadingBar::onTick(float) {
  // A callback may release the last reference to this animation.
  retain();
  stepOnce();
  release();
}

void LMAnimationLoadingBarEx::startWithWalk(cocos2d::ui::LoadingBar* pBar, int nFrom, int nTo, int nMinPercent,
                                            int nMode, cocos2d::CCObject* pTarget, cocos2d::SEL_CallFunc pfnFinish,
                                            SEL_LoadingBarWalk pfnWalk) {
  m_pfnWalk = pfnWalk;
  startAnim(pBar, nFrom, nTo, nMinPercent, kWalkSpeed, nMode, pTarget, nullptr, pfnFinish);
}

void LMAnimationLoadingBarEx::onTick(float) {
  retain();
  stepOnce();
  cocos2d::CCObject* target = m_pTarget;
  const SEL_LoadingBarWalk walk = m_pfnWalk;
  const int value = static_cast<int>(m_fCycleValue);
  if (target && walk) (target->*walk)(value);
  release();
}
