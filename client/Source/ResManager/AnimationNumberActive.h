// Rolls the number a bitmap-font label shows from one value to another, in bursts that speed
// up and pause every fifth frame, then calls its completion once.
#pragma once

#include <cstdint>

#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class LabelBMFont;
}
}  // namespace cocos2d

class LMAnimationNumberActive : public cocos2d::CCObject {
public:
  // Unschedules the tick: a roll never outlives its owner.
  ~LMAnimationNumberActive() override;

  // Starts a roll (duration 0 counts as 1000 ms); the tick runs every frame from the next one.
  void startBMFontNumberAnim(cocos2d::ui::LabelBMFont* pLabel, float fFrom, float fTo, int nDurationMs,
                             cocos2d::CCObject* pTarget, cocos2d::SEL_CallFunc pfnCallback);
  // Shows the end value, ends the roll and calls the completion once.
  void stopBMFontNumberAnim();
  // Calls the completion once, then ends the roll.
  void stopAllNumberAnim();

  bool isRolling() const { return m_pLabel != nullptr; }
  float getCurrent() const { return m_fCurrent; }

private:
  void tick(float dt);
  // Forgets the completion, then calls it (when set).
  void callCompletionOnce();

  cocos2d::ui::LabelBMFont* m_pLabel = nullptr;  // not retained; null when idle
  float m_fFrom = 0;
  float m_fTo = 0;
  float m_fCurrent = 0;
  int m_nDurationMs = 0;
  int8_t m_cCountdown = 6;
  float m_fAccumulated = 0;
  cocos2d::CCObject* m_pTarget = nullptr;  // not retained
  cocos2d::SEL_CallFunc m_pfnCallback = nullptr;
  bool m_bTicking = false;  // the tick is scheduled
};
