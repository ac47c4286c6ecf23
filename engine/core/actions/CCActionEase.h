// Ease actions: run an interval action with its progress reshaped by a curve.
#pragma once

#include "engine/core/actions/CCActionInterval.h"

namespace cocos2d {

// Plays an interval action at a varying pace without changing its length. The base class holds one
// retained inner action, forwards start and stop to it, and in update hands it ease(t) instead of
// t. Subclasses therefore supply just the curve, in ease, and the way to play it backwards, in
// reverse. An init must succeed before the action is started, since start, stop and update all go
// through the inner action.
class CCActionEase : public CCActionInterval {
public:
  ~CCActionEase() override;

  bool initWithAction(CCActionInterval* action);
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(float t) override;
  // The pointer is borrowed: a caller that keeps it longer than this action must retain it.
  CCActionInterval* getInnerAction() const { return m_pInner; }

protected:
  // The reshaped progress.
  virtual float ease(float t) const { return t; }

  CCActionInterval* m_pInner = nullptr;  // retained
};

// Curves with a rate: the progress raised to the power `rate` (2: quadratic).
class CCEaseRateAction : public CCActionEase {
public:
  bool initWithAction(CCActionInterval* action, float rate);
  float getRate() const { return m_fRate; }
  // Takes effect at the next update, because the rate curves read it each time they run.
  void setRate(float rate) { m_fRate = rate; }

protected:
  float m_fRate = 1.f;
};

class CCEaseIn : public CCEaseRateAction {
public:
  static CCEaseIn* create(CCActionInterval* action, float rate);
  CCFiniteTimeAction* reverse() override;

protected:
  float ease(float t) const override;
};

class CCEaseOut : public CCEaseRateAction {
public:
  static CCEaseOut* create(CCActionInterval* action, float rate);
  CCFiniteTimeAction* reverse() override;

protected:
  float ease(float t) const override;
};

class CCEaseSineIn : public CCActionEase {
public:
  static CCEaseSineIn* create(CCActionInterval* action);
  CCFiniteTimeAction* reverse() override;

protected:
  float ease(float t) const override;
};

class CCEaseSineOut : public CCActionEase {
public:
  static CCEaseSineOut* create(CCActionInterval* action);
  CCFiniteTimeAction* reverse() override;

protected:
  float ease(float t) const override;
};

class CCEaseSineInOut : public CCActionEase {
public:
  static CCEaseSineInOut* create(CCActionInterval* action);
  CCFiniteTimeAction* reverse() override;

protected:
  float ease(float t) const override;
};

}  // namespace cocos2d
