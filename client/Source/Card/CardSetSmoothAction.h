// Run on a card panel whose cards are laid out, makes them slide into their places: each card
// is pushed back towards one side by an amount growing with its index, moves to its place at
// 250 pixels a second, overshoots by 10 and settles. Cards of later rows wait, hidden, until
// the first row has arrived. The action itself ends at once; the cards' moves run on.
#pragma once

#include "engine/core/actions/CCActionInterval.h"

class LMCardSetSmoothAction : public cocos2d::CCActionInterval {
public:
  // Spread to the right (cards start on the left) or to the left.
  enum { kSpreadRight = 0, kSpreadLeft = 1 };
  static constexpr float kDuration = 0.001f;
  static constexpr float kStepShare = 0.6f;
  static constexpr float kSpeed = 250.f;
  static constexpr float kOvershoot = 10.f;
  static constexpr float kSettle = 0.3f;

  static LMCardSetSmoothAction* create(int mode);
  void startWithTarget(cocos2d::CCNode* target) override;
  void update(float t) override { (void)t; }
  int getMode() const { return m_nMode; }

private:
  int m_nMode = kSpreadRight;
};
