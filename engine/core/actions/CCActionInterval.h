// Actions that run over a duration. The first step is at t = 0; elapsed time then grows by
// each frame's dt, and the last step is at t = 1 exactly. A zero duration finishes at its
// first step with t = 1. Elapsed time is summed in double precision and a duration counts as
// reached within a microsecond, so an action of d seconds stepped at 1/60 s ends on the frame
// d * 60 steps after its first, however long it is.
#pragma once

#include <vector>

#include "engine/core/actions/CCAction.h"
#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/ccTypes.h"

namespace cocos2d {

class CCArray;
class CCRGBAProtocol;

class CCActionInterval : public CCFiniteTimeAction {
public:
  static CCActionInterval* create(float duration);
  bool initWithDuration(float duration);

  float getElapsed() const { return m_elapsed; }
  bool isDone() override;
  void step(float dt) override;
  void startWithTarget(CCNode* target) override;

protected:
  float m_elapsed = 0.f;
  double m_dElapsed = 0.0;  // the sum of the steps; m_elapsed is its single-precision view
  bool m_bFirstTick = true;
};

// Runs its actions one after the other; a part ends exactly at its own duration and the
// rest of that frame's time goes to the next part. Instant parts run in the frame they are
// reached.
class CCSequence : public CCActionInterval {
public:
  // The list ends with a null pointer.
  static CCSequence* create(CCFiniteTimeAction* action1, ...);
  static CCSequence* create(CCArray* actions);
  static CCSequence* createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
  ~CCSequence() override;

  bool initWithActions(const std::vector<CCFiniteTimeAction*>& actions);
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;

private:
  std::vector<CCFiniteTimeAction*> m_actions;  // retained
  std::vector<float> m_starts;                 // start time of each part
  int m_nCurrent = -1;                         // the part started last (and not stopped)
};

// Runs its actions together; it lasts as long as the longest.
class CCSpawn : public CCActionInterval {
public:
  static CCSpawn* create(CCFiniteTimeAction* action1, ...);
  static CCSpawn* create(CCArray* actions);
  static CCSpawn* createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
  ~CCSpawn() override;

  bool initWithActions(const std::vector<CCFiniteTimeAction*>& actions);
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;

private:
  std::vector<CCFiniteTimeAction*> m_actions;  // retained
  std::vector<bool> m_finished;
};

// Runs its action `times` times, each pass from the start.
class CCRepeat : public CCActionInterval {
public:
  static CCRepeat* create(CCFiniteTimeAction* action, unsigned int times);
  ~CCRepeat() override;

  bool initWithAction(CCFiniteTimeAction* action, unsigned int times);
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(float t) override;
  bool isDone() override;
  CCFiniteTimeAction* getInnerAction() const { return m_pInnerAction; }

private:
  CCFiniteTimeAction* m_pInnerAction = nullptr;  // retained
  unsigned int m_uTimes = 0;
  unsigned int m_uDone = 0;
  bool m_bInnerRunning = false;
};

// Restarts its action each time it ends, carrying the time past its end; never done.
class CCRepeatForever : public CCActionInterval {
public:
  static CCRepeatForever* create(CCActionInterval* action);
  ~CCRepeatForever() override;

  bool initWithAction(CCActionInterval* action);
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() override { return false; }
  CCActionInterval* getInnerAction() const { return m_pInnerAction; }

private:
  CCActionInterval* m_pInnerAction = nullptr;  // retained
};

class CCDelayTime : public CCActionInterval {
public:
  static CCDelayTime* create(float duration);
  void update(float t) override { CC_UNUSED_PARAM(t); }
  CCFiniteTimeAction* reverse() override { return create(m_fDuration); }
};

class CCMoveBy : public CCActionInterval {
public:
  static CCMoveBy* create(float duration, const CCPoint& delta);
  bool initWithDuration(float duration, const CCPoint& delta);
  void startWithTarget(CCNode* target) override;
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;

protected:
  CCPoint m_positionDelta;
  CCPoint m_startPosition;
  CCPoint m_endPosition;
};

class CCMoveTo : public CCMoveBy {
public:
  static CCMoveTo* create(float duration, const CCPoint& position);
  bool initWithDuration(float duration, const CCPoint& position);
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override { return nullptr; }

private:
  CCPoint m_targetPosition;
};

class CCScaleTo : public CCActionInterval {
public:
  static CCScaleTo* create(float duration, float scale);
  static CCScaleTo* create(float duration, float scaleX, float scaleY);
  bool initWithDuration(float duration, float scaleX, float scaleY);
  void startWithTarget(CCNode* target) override;
  void update(float t) override;

protected:
  float m_fScaleX = 1.f, m_fScaleY = 1.f;  // as given
  float m_fStartScaleX = 1.f, m_fStartScaleY = 1.f;
  float m_fEndScaleX = 1.f, m_fEndScaleY = 1.f;
};

// Multiplies the target's scale.
class CCScaleBy : public CCScaleTo {
public:
  static CCScaleBy* create(float duration, float scale);
  static CCScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override;
};

// Turns by the shorter way to an angle in degrees.
class CCRotateTo : public CCActionInterval {
public:
  static CCRotateTo* create(float duration, float angle);
  bool initWithDuration(float duration, float angle);
  void startWithTarget(CCNode* target) override;
  void update(float t) override;

private:
  float m_fDstAngle = 0.f;
  float m_fStartAngle = 0.f;
  float m_fEndAngle = 0.f;
};

class CCRotateBy : public CCActionInterval {
public:
  static CCRotateBy* create(float duration, float deltaAngle);
  bool initWithDuration(float duration, float deltaAngle);
  void startWithTarget(CCNode* target) override;
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;

private:
  float m_fAngle = 0.f;
  float m_fStartAngle = 0.f;
};

// Opacity actions work on targets with colour and opacity; on other nodes they only wait.
class CCFadeTo : public CCActionInterval {
public:
  static CCFadeTo* create(float duration, GLubyte opacity);
  bool initWithDuration(float duration, GLubyte opacity);
  void startWithTarget(CCNode* target) override;
  void update(float t) override;

protected:
  CCRGBAProtocol* m_pRGBA = nullptr;
  GLubyte m_toOpacity = 0;
  GLubyte m_fromOpacity = 0;
};

// From opacity 0 to 255, whatever the target's opacity was.
class CCFadeIn : public CCFadeTo {
public:
  static CCFadeIn* create(float duration);
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override;
};

// From opacity 255 to 0.
class CCFadeOut : public CCFadeTo {
public:
  static CCFadeOut* create(float duration);
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override;
};

// A cubic Bezier path: from the start through two control points to the end point.
struct ccBezierConfig {
  CCPoint endPosition;
  CCPoint controlPoint_1;
  CCPoint controlPoint_2;
};

// Points relative to the start position.
class CCBezierBy : public CCActionInterval {
public:
  static CCBezierBy* create(float duration, const ccBezierConfig& config);
  bool initWithDuration(float duration, const ccBezierConfig& config);
  void startWithTarget(CCNode* target) override;
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;

protected:
  ccBezierConfig m_sConfig;  // relative to the start
  CCPoint m_startPosition;
};

// Points in the parent's space.
class CCBezierTo : public CCBezierBy {
public:
  static CCBezierTo* create(float duration, const ccBezierConfig& config);
  bool initWithDuration(float duration, const ccBezierConfig& config);
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override { return nullptr; }

private:
  ccBezierConfig m_sToConfig;
};

}  // namespace cocos2d
