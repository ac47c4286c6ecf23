// Ease actions.
#include "engine/core/actions/CCActionEase.h"

#include "engine/core/actions/ActionSupport.h"
#include "engine/core/actions/CCTweenFunction.h"

namespace cocos2d {

namespace {
// The inner action reversed, or null when it has no reverse.
CCActionInterval* reversedInner(CCActionInterval* inner) { return dynamic_cast<CCActionInterval*>(inner->reverse()); }
}  // namespace

// Drops the reference taken in initWithAction. The macro accepts null, which is what m_pInner
// still holds after a refused init.
CCActionEase::~CCActionEase() { CC_SAFE_RELEASE(m_pInner); }

// Copies the inner action's duration once, so both span the same time. A null action or a second
// call returns false and leaves the current inner action in place.
bool CCActionEase::initWithAction(CCActionInterval* action) {
  if (!action || m_pInner) return false;
  action->retain();
  m_pInner = action;
  return CCActionInterval::initWithDuration(action->getDuration());
}

// The inner action needs its own start on the same target, because that is where it records the
// state it works from, such as a move's first position.
void CCActionEase::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_pInner->startWithTarget(target);
}

void CCActionEase::stop() {
  m_pInner->stop();
  CCActionInterval::stop();
}

// The inner action is driven through update alone, not step, so its own elapsed time does not
// advance; the wrapper's clock is the one that counts.
void CCActionEase::update(float t) { m_pInner->update(ease(t)); }

bool CCEaseRateAction::initWithAction(CCActionInterval* action, float rate) {
  m_fRate = rate;
  return CCActionEase::initWithAction(action);
}

CCEaseIn* CCEaseIn::create(CCActionInterval* action, float rate) {
  CCEaseIn* ease = new CCEaseIn();
  return autoreleasedAction(ease, ease->initWithAction(action, rate));
}

float CCEaseIn::ease(float t) const { return tweenfunc::easeIn(t, m_fRate); }

// Wraps the reversed inner action in the same kind of curve with the reciprocal rate: 2 becomes
// 0.5, and reversing again gives 2. The result is null when the inner action has no reverse.
CCFiniteTimeAction* CCEaseIn::reverse() {
  CCActionInterval* inner = reversedInner(m_pInner);
  return inner ? CCEaseIn::create(inner, 1.f / m_fRate) : nullptr;
}

CCEaseOut* CCEaseOut::create(CCActionInterval* action, float rate) {
  CCEaseOut* ease = new CCEaseOut();
  return autoreleasedAction(ease, ease->initWithAction(action, rate));
}

float CCEaseOut::ease(float t) const { return tweenfunc::easeOut(t, m_fRate); }

CCFiniteTimeAction* CCEaseOut::reverse() {
  CCActionInterval* inner = reversedInner(m_pInner);
  return inner ? CCEaseOut::create(inner, 1.f / m_fRate) : nullptr;
}

CCEaseSineIn* CCEaseSineIn::create(CCActionInterval* action) {
  CCEaseSineIn* ease = new CCEaseSineIn();
  return autoreleasedAction(ease, ease->initWithAction(action));
}

float CCEaseSineIn::ease(float t) const { return tweenfunc::sineEaseIn(t); }

// Run backwards, a sine ease-in is a sine ease-out, so the two classes swap when reversed.
CCFiniteTimeAction* CCEaseSineIn::reverse() {
  CCActionInterval* inner = reversedInner(m_pInner);
  return inner ? CCEaseSineOut::create(inner) : nullptr;
}

CCEaseSineOut* CCEaseSineOut::create(CCActionInterval* action) {
  CCEaseSineOut* ease = new CCEaseSineOut();
  return autoreleasedAction(ease, ease->initWithAction(action));
}

float CCEaseSineOut::ease(float t) const { return tweenfunc::sineEaseOut(t); }

CCFiniteTimeAction* CCEaseSineOut::reverse() {
  CCActionInterval* inner = reversedInner(m_pInner);
  return inner ? CCEaseSineIn::create(inner) : nullptr;
}

CCEaseSineInOut* CCEaseSineInOut::create(CCActionInterval* action) {
  CCEaseSineInOut* ease = new CCEaseSineInOut();
  return autoreleasedAction(ease, ease->initWithAction(action));
}

float CCEaseSineInOut::ease(float t) const { return tweenfunc::sineEaseInOut(t); }

// This curve is symmetric about its midpoint, so the reversed action keeps the same class.
CCFiniteTimeAction* CCEaseSineInOut::reverse() {
  CCActionInterval* inner = reversedInner(m_pInner);
  return inner ? CCEaseSineInOut::create(inner) : nullptr;
}

}  // namespace cocos2d
