// Loading bars driven from one value to another over frames: values past 100 fill the bar,
// wrap to its start and fill again (a cycle callback at each wrap); the Ex variant also reports
// every step. Used for experience, level and win-progress bars.
#pragma once

#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class LoadingBar;
}
}  // namespace cocos2d

// A member function of the callback target taking the step's value.
typedef void (cocos2d::CCObject::*SEL_LoadingBarWalk)(int);
#define loadingbarwalk_selector(_SELECTOR) static_cast<SEL_LoadingBarWalk>(&_SELECTOR)

class LMAnimationLoadingBar : public cocos2d::CCObject {
public:
  static constexpr int kMinSpeed = 1;
  static constexpr int kMaxSpeed = 5;
  // Steps of mode 1 on long runs.
  static constexpr float kFastStep = 8.f;

  ~LMAnimationLoadingBar() override;

  // Starts (or restarts, keeping one schedule) an animation of the bar from `from` to `to`.
  // Mode 0 lasts speed x 25 frames; mode 1 moves 8 a frame on runs of 8 or more; any other
  // mode runs as mode 0. Speed is clamped to 1..5; a minimum percent outside 0..100 is logged
  // and taken as 0. Callbacks may be null.
  void startAnim(cocos2d::ui::LoadingBar* pBar, int nFrom, int nTo, int nMinPercent, int nSpeed, int nMode,
                 cocos2d::CCObject* pTarget, cocos2d::SEL_CallFunc pfnCycle, cocos2d::SEL_CallFunc pfnFinish);
  // Unschedules; with `bJumpToEnd` the bar shows the end and the finish callback runs.
  void stopAnim(bool bJumpToEnd);
  bool isAnimating() const { return m_bScheduled; }

  // The per-frame step (scheduled on this object).
  virtual void onTick(float dt);

protected:
  // One step; false when the animation ended on it.
  bool stepOnce();

  cocos2d::CCObject* m_pTarget = nullptr;
  float m_fCycleValue = 0.f;
  cocos2d::ui::LoadingBar* m_pBar = nullptr;
  int m_nEndValue = 0;
  int m_nStartValue = 0;
  int m_nMinPercent = 0;
  int m_nSpeed = 0;
  float m_fCurValue = 0.f;
  cocos2d::SEL_CallFunc m_pfnCycle = nullptr;
  cocos2d::SEL_CallFunc m_pfnFinish = nullptr;
  float m_fStep = 0.f;

private:
  int shownPercent(int nValue) const;
  bool m_bScheduled = false;
};

class LMAnimationLoadingBarEx : public LMAnimationLoadingBar {
public:
  static constexpr int kWalkSpeed = 10;

  // startAnim at the highest speed, without cycle callback, reporting every step's value
  // (the integer part of the cycle value) to `pfnWalk`, the last step included.
  void startWithWalk(cocos2d::ui::LoadingBar* pBar, int nFrom, int nTo, int nMinPercent, int nMode,
                     cocos2d::CCObject* pTarget, cocos2d::SEL_CallFunc pfnFinish, SEL_LoadingBarWalk pfnWalk);
  void onTick(float dt) override;

private:
  SEL_LoadingBarWalk m_pfnWalk = nullptr;
};
