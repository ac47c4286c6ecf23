// The action base types: an action changes its target node over engine time; the action
// manager steps it once per frame until it is done.
#pragma once

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCNode;

// Tag of an action that has none.
static const int kCCActionTagInvalid = -1;

class CCAction : public CCObject {
public:
  CCAction() = default;

  // Called once before the first step; the target is not retained.
  virtual void startWithTarget(CCNode* target);
  // Called once when the action ends or is stopped; the target is cleared.
  virtual void stop();
  virtual bool isDone() { return true; }
  // One frame of `dt` seconds.
  virtual void step(float dt) { CC_UNUSED_PARAM(dt); }
  // Progress `t` from 0 to 1.
  void update(float t) override { CC_UNUSED_PARAM(t); }

  CCNode* getTarget() const { return m_pTarget; }
  void setTarget(CCNode* target) { m_pTarget = target; }
  CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
  void setOriginalTarget(CCNode* target) { m_pOriginalTarget = target; }
  int getTag() const { return m_nTag; }
  void setTag(int tag) { m_nTag = tag; }

protected:
  CCNode* m_pOriginalTarget = nullptr;
  CCNode* m_pTarget = nullptr;
  int m_nTag = kCCActionTagInvalid;
};

// An action with a duration in seconds.
class CCFiniteTimeAction : public CCAction {
public:
  float getDuration() const { return m_fDuration; }
  void setDuration(float duration) { m_fDuration = duration; }
  // The action that undoes this one (autoreleased), or null where there is none.
  virtual CCFiniteTimeAction* reverse() { return nullptr; }

protected:
  float m_fDuration = 0.f;
};

}  // namespace cocos2d
