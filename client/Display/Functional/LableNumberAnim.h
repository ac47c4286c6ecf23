// Counts the number a label shows from one integer to another over a number of seconds.
#pragma once

#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class Label;
}
}  // namespace cocos2d

class CLableNumberAnim : public cocos2d::CCObject {
public:
  ~CLableNumberAnim() override;

  // Counts in the label (not retained; may be null) from `nFrom` to `nTo` over the duration,
  // taken in whole seconds; below one second it counts over one. A second start replaces the
  // values and keeps one schedule.
  void start(cocos2d::ui::Label* pLabel, int nFrom, int nTo, float fDuration);
  // The label shows the end value; the counting stops.
  void finish();
  bool isCounting() const { return m_bScheduled; }

  // The per-frame step (scheduled on this object).
  void onTick(float dt);

private:
  cocos2d::ui::Label* m_pLabel = nullptr;
  int m_nFrom = 0;
  int m_nTo = 0;
  int m_nDuration = 0;
  float m_fCurValue = 0.f;
  bool m_bScheduled = false;
};
