// An interval action that jitters its target around where it stood when the action started,
// the jitter growing from nothing to full strength; the target goes back there at the end.
#pragma once

#include "engine/core/actions/CCActionInterval.h"

class CCShake : public cocos2d::CCActionInterval {
public:
  // A number spread evenly over [0, 1].
  typedef float (*RandomSource)();

  static CCShake* create(float fDuration, float fStrength);
  // Autoreleased; null when the interval cannot be set up.
  static CCShake* create(float fDuration, float fStrengthX, float fStrengthY);

  bool initWithDuration(float fDuration, float fStrengthX, float fStrengthY);
  void startWithTarget(cocos2d::CCNode* pTarget) override;
  void update(float t) override;
  void stop() override;

  // Tests install their own source; null puts the default back.
  static void setRandomSource(RandomSource pfnSource);

private:
  cocos2d::CCPoint m_startPosition;
  float m_fStrengthX = 0;
  float m_fStrengthY = 0;
};
