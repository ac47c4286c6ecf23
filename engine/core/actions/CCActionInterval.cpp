// Interval actions.
#include "engine/core/actions/CCActionInterval.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "engine/core/actions/ActionSupport.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCProtocols.h"
#include "engine/core/tree/CCNode.h"

namespace cocos2d {

namespace {

// A duration counts as reached this close to it: the frame steps are floats, whose sum drifts
// below the exact time.
const double kTimeTolerance = 1e-6;

// Exact at both ends: t = 0 gives `a`, t = 1 gives `b`.
float lerp(float a, float b, float t) { return (1.f - t) * a + t * b; }
CCPoint lerp(const CCPoint& a, const CCPoint& b, float t) { return CCPoint(lerp(a.x, b.x, t), lerp(a.y, b.y, t)); }

// The argument list must end with a null pointer, which is what stops the loop. A null first
// action gives an empty list, which initWithActions refuses, and a null in the middle cuts off
// whatever follows it.
std::vector<CCFiniteTimeAction*> collect(CCFiniteTimeAction* first, va_list args) {
  std::vector<CCFiniteTimeAction*> actions;
  for (CCFiniteTimeAction* a = first; a; a = va_arg(args, CCFiniteTimeAction*)) actions.push_back(a);
  return actions;
}

// Objects that are not finite-time actions are skipped silently, and a null array gives an empty
// list.
std::vector<CCFiniteTimeAction*> collect(CCArray* array) {
  std::vector<CCFiniteTimeAction*> actions;
  if (!array) return actions;
  for (CCObject* object : array->data()) {
    CCFiniteTimeAction* action = dynamic_cast<CCFiniteTimeAction*>(object);
    if (action) actions.push_back(action);
  }
  return actions;
}

}  // namespace

// --- CCActionInterval

CCActionInterval* CCActionInterval::create(float duration) {
  CCActionInterval* action = new CCActionInterval();
  return autoreleasedAction(action, action->initWithDuration(duration));
}

// A negative duration becomes 0, and such an action goes straight to t = 1 on its first step.
bool CCActionInterval::initWithDuration(float duration) {
  m_fDuration = duration > 0.f ? duration : 0.f;
  m_elapsed = 0.f;
  m_dElapsed = 0.0;
  m_bFirstTick = true;
  return true;
}

bool CCActionInterval::isDone() { return m_dElapsed + kTimeTolerance >= m_fDuration; }

// The first step after a start ignores dt and counts as time 0, so an action with a duration first
// shows its starting state. Later steps add up in double, to lose less to rounding: with duration
// 2, an elapsed 0.5 gives t = 0.25. Once the duration is reached within the tolerance, t is
// exactly 1.
void CCActionInterval::step(float dt) {
  if (m_bFirstTick) {
    m_bFirstTick = false;
    m_dElapsed = 0.0;
  } else {
    m_dElapsed += dt;
  }
  m_elapsed = static_cast<float>(m_dElapsed);
  float t = 1.f;
  if (m_fDuration > 0.f && m_dElapsed + kTimeTolerance < m_fDuration)
    t = std::max(0.f, static_cast<float>(m_dElapsed / m_fDuration));
  update(t);
}

// Rewinds the clock so that the same object can run again, as CCRepeat needs for its inner action.
void CCActionInterval::startWithTarget(CCNode* target) {
  CCFiniteTimeAction::startWithTarget(target);
  m_elapsed = 0.f;
  m_dElapsed = 0.0;
  m_bFirstTick = true;
}

// --- CCSequence

CCSequence* CCSequence::create(CCFiniteTimeAction* action1, ...) {
  va_list args;
  va_start(args, action1);
  std::vector<CCFiniteTimeAction*> actions = collect(action1, args);
  va_end(args);
  CCSequence* sequence = new CCSequence();
  return autoreleasedAction(sequence, sequence->initWithActions(actions));
}

CCSequence* CCSequence::create(CCArray* actions) {
  CCSequence* sequence = new CCSequence();
  return autoreleasedAction(sequence, sequence->initWithActions(collect(actions)));
}

// The null checks come first, because initWithActions dereferences every entry.
CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  CCSequence* sequence = new CCSequence();
  return autoreleasedAction(sequence, one && two && sequence->initWithActions({one, two}));
}

CCSequence::~CCSequence() {
  for (CCFiniteTimeAction* action : m_actions) action->release();
}

// m_starts holds, for each part, the sum of the durations before it: parts of 1, 0 and 2 seconds
// give 0, 1, 1 and a total of 3. An empty list or a second init is refused before anything is
// retained.
bool CCSequence::initWithActions(const std::vector<CCFiniteTimeAction*>& actions) {
  if (actions.empty() || !m_actions.empty()) return false;
  float total = 0.f;
  for (CCFiniteTimeAction* action : actions) {
    action->retain();
    m_actions.push_back(action);
    m_starts.push_back(total);
    total += action->getDuration();
  }
  return CCActionInterval::initWithDuration(total);
}

// No part starts yet; -1 tells the first update to do it. Later parts also start only when
// reached, so each reads the node as the part before left it.
void CCSequence::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_nCurrent = -1;
}

// Stops the running part, if there is one. The index past the end makes a later update return at
// once, until the next start.
void CCSequence::stop() {
  if (m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_actions.size())) m_actions[m_nCurrent]->stop();
  m_nCurrent = static_cast<int>(m_actions.size());
  CCActionInterval::stop();
}

// One call may finish several parts. With parts of 1, 0 and 2 seconds and t = 0.5, time is 1.5:
// the first part ends, the zero-length one gets update(1) and ends, and the third gets (1.5 - 1) /
// 2 = 0.25. The index only moves forward, so a smaller t later does not reopen an earlier part.
void CCSequence::update(float t) {
  const int count = static_cast<int>(m_actions.size());
  if (m_nCurrent >= count) return;
  const float time = t >= 1.f ? m_fDuration : t * m_fDuration;
  if (m_nCurrent < 0) {
    m_nCurrent = 0;
    m_actions[0]->startWithTarget(m_pTarget);
  }
  for (;;) {
    CCFiniteTimeAction* action = m_actions[m_nCurrent];
    const float start = m_starts[m_nCurrent];
    const float duration = action->getDuration();
    const bool last = m_nCurrent + 1 == count;
    // Testing t as well completes every earlier part at the end, whatever the rounding of the
    // sums. The last part is excluded so that the index stays valid; stop() ends it.
    if (!last && (t >= 1.f || time >= start + duration)) {
      // This part is over: it ends at exactly 1 and the next one starts in the same frame.
      action->update(1.f);
      if (!m_pTarget) return;  // removed by what that part did
      action->stop();
      ++m_nCurrent;
      m_actions[m_nCurrent]->startWithTarget(m_pTarget);
      continue;
    }
    float local = 1.f;
    if (duration > 0.f && t < 1.f) local = std::min(1.f, std::max(0.f, (time - start) / duration));
    action->update(local);
    return;
  }
}

// Reverses each part as well as their order. A single part without a reverse makes the whole
// result null.
CCFiniteTimeAction* CCSequence::reverse() {
  std::vector<CCFiniteTimeAction*> reversed;
  for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
    CCFiniteTimeAction* r = (*it)->reverse();
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  CCSequence* sequence = new CCSequence();
  return autoreleasedAction(sequence, sequence->initWithActions(reversed));
}

// --- CCSpawn

CCSpawn* CCSpawn::create(CCFiniteTimeAction* action1, ...) {
  va_list args;
  va_start(args, action1);
  std::vector<CCFiniteTimeAction*> actions = collect(action1, args);
  va_end(args);
  CCSpawn* spawn = new CCSpawn();
  return autoreleasedAction(spawn, spawn->initWithActions(actions));
}

CCSpawn* CCSpawn::create(CCArray* actions) {
  CCSpawn* spawn = new CCSpawn();
  return autoreleasedAction(spawn, spawn->initWithActions(collect(actions)));
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  CCSpawn* spawn = new CCSpawn();
  return autoreleasedAction(spawn, one && two && spawn->initWithActions({one, two}));
}

CCSpawn::~CCSpawn() {
  for (CCFiniteTimeAction* action : m_actions) action->release();
}

// The spawn lasts as long as its longest part: 1 and 3 seconds give 3. m_finished keeps one flag
// per part, in the same order.
bool CCSpawn::initWithActions(const std::vector<CCFiniteTimeAction*>& actions) {
  if (actions.empty() || !m_actions.empty()) return false;
  float longest = 0.f;
  for (CCFiniteTimeAction* action : actions) {
    action->retain();
    m_actions.push_back(action);
    longest = std::max(longest, action->getDuration());
  }
  m_finished.assign(m_actions.size(), false);
  return CCActionInterval::initWithDuration(longest);
}

// Unlike in a sequence, the parts all start together, before any of them is updated.
void CCSpawn::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_finished.assign(m_actions.size(), false);
  for (CCFiniteTimeAction* action : m_actions) action->startWithTarget(target);
}

// Finished parts were already stopped in update, so only the others are stopped here. Setting
// every flag then keeps a later update from driving them.
void CCSpawn::stop() {
  for (size_t i = 0; i < m_actions.size(); ++i)
    if (!m_finished[i]) m_actions[i]->stop();
  m_finished.assign(m_actions.size(), true);
  CCActionInterval::stop();
}

// Turns progress into seconds, then into each part's own scale. For parts of 1 and 3 seconds at t
// = 0.5, time is 1.5: the first is capped at 1 and stopped, the second gets 0.5. A part without
// duration gets 1 at the first update.
void CCSpawn::update(float t) {
  const float time = t >= 1.f ? m_fDuration : t * m_fDuration;
  // The target is tested before each part, because an earlier one may have removed the node and so
  // ended this action.
  for (size_t i = 0; i < m_actions.size() && m_pTarget; ++i) {
    if (m_finished[i]) continue;
    const float duration = m_actions[i]->getDuration();
    float local = 1.f;
    if (duration > 0.f && t < 1.f) local = std::min(1.f, time / duration);
    m_actions[i]->update(local);
    // A shorter part ends once, at its own duration.
    if (local >= 1.f) {
      m_finished[i] = true;
      m_actions[i]->stop();
    }
  }
}

CCFiniteTimeAction* CCSpawn::reverse() {
  std::vector<CCFiniteTimeAction*> reversed;
  for (CCFiniteTimeAction* action : m_actions) {
    CCFiniteTimeAction* r = action->reverse();
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  CCSpawn* spawn = new CCSpawn();
  return autoreleasedAction(spawn, spawn->initWithActions(reversed));
}

// --- CCRepeat

CCRepeat* CCRepeat::create(CCFiniteTimeAction* action, unsigned int times) {
  CCRepeat* repeat = new CCRepeat();
  return autoreleasedAction(repeat, repeat->initWithAction(action, times));
}

CCRepeat::~CCRepeat() { CC_SAFE_RELEASE(m_pInnerAction); }

// One object serves all the passes; it is restarted, not copied. An action of 0.5 seconds repeated
// 4 times lasts 2.
bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times) {
  if (!action || m_pInnerAction) return false;
  action->retain();
  m_pInnerAction = action;
  m_uTimes = times;
  return CCActionInterval::initWithDuration(action->getDuration() * times);
}

// With zero times the inner action is not started, and the false flag makes update and stop leave
// it alone.
void CCRepeat::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_uDone = 0;
  m_bInnerRunning = m_uTimes > 0;
  if (m_bInnerRunning) m_pInnerAction->startWithTarget(target);
}

void CCRepeat::stop() {
  if (m_bInnerRunning) m_pInnerAction->stop();
  m_bInnerRunning = false;
  CCActionInterval::stop();
}

// The clock alone is not enough: the count confirms that update has completed every pass.
bool CCRepeat::isDone() { return m_uDone >= m_uTimes && CCActionInterval::isDone(); }

// Splits the overall progress into passes. With 4 times and t = 0.6, passes is 2.4: the loop
// completes the first two and the third gets 0.4. At t = 1 the loop completes all that remain, so
// a long frame loses none.
void CCRepeat::update(float t) {
  if (!m_bInnerRunning) return;
  // Passes completed so far, exact at t = 1.
  const float passes = t >= 1.f ? static_cast<float>(m_uTimes) : t * m_uTimes;
  while (m_uDone < m_uTimes && passes >= static_cast<float>(m_uDone + 1)) {
    // Each pass reaches exactly 1 before the next start, so a relative action such as CCMoveBy
    // continues from the full distance of the pass before.
    m_pInnerAction->update(1.f);
    if (!m_pTarget) return;
    m_pInnerAction->stop();
    ++m_uDone;
    m_bInnerRunning = m_uDone < m_uTimes;
    if (!m_bInnerRunning) return;
    m_pInnerAction->startWithTarget(m_pTarget);
  }
  m_pInnerAction->update(std::max(0.f, std::min(1.f, passes - m_uDone)));
}

// --- CCRepeatForever

CCRepeatForever* CCRepeatForever::create(CCActionInterval* action) {
  CCRepeatForever* repeat = new CCRepeatForever();
  return autoreleasedAction(repeat, repeat->initWithAction(action));
}

CCRepeatForever::~CCRepeatForever() { CC_SAFE_RELEASE(m_pInnerAction); }

bool CCRepeatForever::initWithAction(CCActionInterval* action) {
  if (!action || m_pInnerAction) return false;
  action->retain();
  m_pInnerAction = action;
  return true;
}

void CCRepeatForever::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_pInnerAction->startWithTarget(target);
}

void CCRepeatForever::stop() {
  m_pInnerAction->stop();
  CCActionInterval::stop();
}

// Steps the inner action on its own clock and carries the time past its end into the next pass.
// With a duration of 1 and an elapsed 2.5, over is 1.5; after a restart the action is done again
// with 0.5 over, and the second restart leaves it halfway. The cap bounds the work of one frame.
void CCRepeatForever::step(float dt) {
  m_pInnerAction->step(dt);
  if (!m_pTarget) return;
  // A long frame may span several passes; a pass without duration restarts once a frame.
  for (int pass = 0; pass < 1000 && m_pInnerAction->isDone(); ++pass) {
    // Must be read before the restart, which sets the elapsed time back to 0.
    const float over = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
    m_pInnerAction->stop();
    m_pInnerAction->startWithTarget(m_pTarget);
    // Uses up the first tick, which ignores its dt; without this the step(over) below would add no
    // time.
    m_pInnerAction->step(0.f);
    if (!m_pTarget || m_pInnerAction->getDuration() <= 0.f) return;
    if (over > 0.f) m_pInnerAction->step(over);
    if (!m_pTarget) return;
  }
}

// --- CCDelayTime

CCDelayTime* CCDelayTime::create(float duration) {
  CCDelayTime* delay = new CCDelayTime();
  return autoreleasedAction(delay, delay->initWithDuration(duration));
}

// --- CCMoveBy / CCMoveTo

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& delta) {
  CCMoveBy* move = new CCMoveBy();
  return autoreleasedAction(move, move->initWithDuration(duration, delta));
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& delta) {
  m_positionDelta = delta;
  return CCActionInterval::initWithDuration(duration);
}

// The position is read at the start, not at creation, so the move is relative to where the node is
// by then. The target must not be null.
void CCMoveBy::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_startPosition = target->getPosition();
  m_endPosition = m_startPosition + m_positionDelta;
}

// Each position is computed from the fixed ends, not from the last frame, so errors do not build
// up, but position changes made by others during the move are overwritten.
void CCMoveBy::update(float t) {
  if (m_pTarget) m_pTarget->setPosition(lerp(m_startPosition, m_endPosition, t));
}

CCFiniteTimeAction* CCMoveBy::reverse() { return CCMoveBy::create(m_fDuration, -m_positionDelta); }

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
  CCMoveTo* move = new CCMoveTo();
  return autoreleasedAction(move, move->initWithDuration(duration, position));
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
  m_targetPosition = position;
  return CCActionInterval::initWithDuration(duration);
}

// The destination is fixed while the distance depends on the start: from (10, 0) to (30, 40) the
// delta becomes (20, 40).
void CCMoveTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_startPosition = target->getPosition();
  m_endPosition = m_targetPosition;
  m_positionDelta = m_endPosition - m_startPosition;
}

// --- CCScaleTo / CCScaleBy

CCScaleTo* CCScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

CCScaleTo* CCScaleTo::create(float duration, float scaleX, float scaleY) {
  CCScaleTo* scale = new CCScaleTo();
  return autoreleasedAction(scale, scale->initWithDuration(duration, scaleX, scaleY));
}

bool CCScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
  m_fScaleX = scaleX;
  m_fScaleY = scaleY;
  return CCActionInterval::initWithDuration(duration);
}

// The requested scale and the end scale are separate fields, so that CCScaleBy can work out a new
// end at each start and still keep its factor.
void CCScaleTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_fStartScaleX = target->getScaleX();
  m_fStartScaleY = target->getScaleY();
  m_fEndScaleX = m_fScaleX;
  m_fEndScaleY = m_fScaleY;
}

void CCScaleTo::update(float t) {
  if (!m_pTarget) return;
  m_pTarget->setScaleX(lerp(m_fStartScaleX, m_fEndScaleX, t));
  m_pTarget->setScaleY(lerp(m_fStartScaleY, m_fEndScaleY, t));
}

CCScaleBy* CCScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

CCScaleBy* CCScaleBy::create(float duration, float scaleX, float scaleY) {
  CCScaleBy* scale = new CCScaleBy();
  return autoreleasedAction(scale, scale->initWithDuration(duration, scaleX, scaleY));
}

// The base start must come first, as it reads the starting scale. From 2 with a factor of 1.5 the
// end becomes 3, replacing the 1.5 the base stored.
void CCScaleBy::startWithTarget(CCNode* target) {
  CCScaleTo::startWithTarget(target);
  m_fEndScaleX = m_fStartScaleX * m_fScaleX;
  m_fEndScaleY = m_fStartScaleY * m_fScaleY;
}

// Undoes the scaling with the reciprocal factors, 4 becoming 0.25. A factor of 0 has none, so the
// result is null.
CCFiniteTimeAction* CCScaleBy::reverse() {
  if (m_fScaleX == 0.f || m_fScaleY == 0.f) return nullptr;
  return CCScaleBy::create(m_fDuration, 1.f / m_fScaleX, 1.f / m_fScaleY);
}

// --- CCRotateTo / CCRotateBy

CCRotateTo* CCRotateTo::create(float duration, float angle) {
  CCRotateTo* rotate = new CCRotateTo();
  return autoreleasedAction(rotate, rotate->initWithDuration(duration, angle));
}

bool CCRotateTo::initWithDuration(float duration, float angle) {
  m_fDstAngle = angle;
  return CCActionInterval::initWithDuration(duration);
}

// From 350 to 10 the difference is -340, which becomes 20, so the node turns on to 370 and not
// back through 180. The end angle may thus lie outside one turn. A difference of exactly 180
// either way is kept as it is.
void CCRotateTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // Start within one turn, then the shorter way round (at most half a turn).
  m_fStartAngle = std::fmod(target->getRotation(), 360.f);
  float diff = m_fDstAngle - m_fStartAngle;
  diff = std::fmod(diff, 360.f);
  if (diff > 180.f) diff -= 360.f;
  if (diff < -180.f) diff += 360.f;
  m_fEndAngle = m_fStartAngle + diff;
}

void CCRotateTo::update(float t) {
  if (m_pTarget) m_pTarget->setRotation(lerp(m_fStartAngle, m_fEndAngle, t));
}

CCRotateBy* CCRotateBy::create(float duration, float deltaAngle) {
  CCRotateBy* rotate = new CCRotateBy();
  return autoreleasedAction(rotate, rotate->initWithDuration(duration, deltaAngle));
}

bool CCRotateBy::initWithDuration(float duration, float deltaAngle) {
  m_fAngle = deltaAngle;
  return CCActionInterval::initWithDuration(duration);
}

// The angle is not reduced to one turn, so a delta of 720 makes two full turns.
void CCRotateBy::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_fStartAngle = target->getRotation();
}

void CCRotateBy::update(float t) {
  if (m_pTarget) m_pTarget->setRotation(lerp(m_fStartAngle, m_fStartAngle + m_fAngle, t));
}

CCFiniteTimeAction* CCRotateBy::reverse() { return CCRotateBy::create(m_fDuration, -m_fAngle); }

// --- fades

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity) {
  CCFadeTo* fade = new CCFadeTo();
  return autoreleasedAction(fade, fade->initWithDuration(duration, opacity));
}

bool CCFadeTo::initWithDuration(float duration, GLubyte opacity) {
  m_toOpacity = opacity;
  return CCActionInterval::initWithDuration(duration);
}

// A target without CCRGBAProtocol leaves m_pRGBA null; the fade then takes its full time without
// changing anything.
void CCFadeTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_pRGBA = dynamic_cast<CCRGBAProtocol*>(target);
  m_fromOpacity = m_pRGBA ? m_pRGBA->getOpacity() : 255;
}

void CCFadeTo::update(float t) {
  if (!m_pRGBA || !m_pTarget) return;
  // Rounds to the nearest step: halfway from 0 to 255 is 127.5 and gives 128, where the cast alone
  // would give 127.
  m_pRGBA->setOpacity(static_cast<GLubyte>(std::lround(lerp(m_fromOpacity, m_toOpacity, t))));
}

CCFadeIn* CCFadeIn::create(float duration) {
  CCFadeIn* fade = new CCFadeIn();
  return autoreleasedAction(fade, fade->initWithDuration(duration, 255));
}

// Replaces the opacity the base start has just read, so the order matters. The fade begins at 0
// whatever the node showed before.
void CCFadeIn::startWithTarget(CCNode* target) {
  CCFadeTo::startWithTarget(target);
  m_fromOpacity = 0;
}

CCFiniteTimeAction* CCFadeIn::reverse() { return CCFadeOut::create(m_fDuration); }

CCFadeOut* CCFadeOut::create(float duration) {
  CCFadeOut* fade = new CCFadeOut();
  return autoreleasedAction(fade, fade->initWithDuration(duration, 0));
}

// Likewise begins at 255, even on a node that is already partly transparent.
void CCFadeOut::startWithTarget(CCNode* target) {
  CCFadeTo::startWithTarget(target);
  m_fromOpacity = 255;
}

CCFiniteTimeAction* CCFadeOut::reverse() { return CCFadeIn::create(m_fDuration); }

// --- Bezier

namespace {
// Cubic Bezier curve in one coordinate. The four weights add up to 1; at t = 0.5 they are 1/8,
// 3/8, 3/8 and 1/8. The curve starts at a and ends at d, while b and c only pull it towards them.
float bezierAt(float a, float b, float c, float d, float t) {
  const float u = 1.f - t;
  return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}
}  // namespace

CCBezierBy* CCBezierBy::create(float duration, const ccBezierConfig& config) {
  CCBezierBy* bezier = new CCBezierBy();
  return autoreleasedAction(bezier, bezier->initWithDuration(duration, config));
}

bool CCBezierBy::initWithDuration(float duration, const ccBezierConfig& config) {
  m_sConfig = config;
  return CCActionInterval::initWithDuration(duration);
}

void CCBezierBy::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_startPosition = target->getPosition();
}

// The configured points are offsets from the start, so the curve begins at 0 and the start
// position is added last.
void CCBezierBy::update(float t) {
  if (!m_pTarget) return;
  const float x = bezierAt(0.f, m_sConfig.controlPoint_1.x, m_sConfig.controlPoint_2.x, m_sConfig.endPosition.x, t);
  const float y = bezierAt(0.f, m_sConfig.controlPoint_1.y, m_sConfig.controlPoint_2.y, m_sConfig.endPosition.y, t);
  m_pTarget->setPosition(m_startPosition + CCPoint(x, y));
}

CCFiniteTimeAction* CCBezierBy::reverse() {
  // The same curve walked back: from the end, through the control points in reverse order.
  ccBezierConfig r;
  // The new path begins at the old end, so the offsets are taken from there. Control points (20,
  // 50) and (80, 50) with the end (100, 0) become (-20, 50) and (-80, 50) with the end (-100, 0).
  r.controlPoint_1 = m_sConfig.controlPoint_2 - m_sConfig.endPosition;
  r.controlPoint_2 = m_sConfig.controlPoint_1 - m_sConfig.endPosition;
  r.endPosition = -m_sConfig.endPosition;
  return CCBezierBy::create(m_fDuration, r);
}

CCBezierTo* CCBezierTo::create(float duration, const ccBezierConfig& config) {
  CCBezierTo* bezier = new CCBezierTo();
  return autoreleasedAction(bezier, bezier->initWithDuration(duration, config));
}

bool CCBezierTo::initWithDuration(float duration, const ccBezierConfig& config) {
  m_sToConfig = config;
  return CCActionInterval::initWithDuration(duration);
}

// Turns the absolute points into the offsets that the update of CCBezierBy expects. The base start
// must run first to read m_startPosition, and m_sToConfig stays unchanged so that a restart from
// another position still ends at the same point.
void CCBezierTo::startWithTarget(CCNode* target) {
  CCBezierBy::startWithTarget(target);
  m_sConfig.controlPoint_1 = m_sToConfig.controlPoint_1 - m_startPosition;
  m_sConfig.controlPoint_2 = m_sToConfig.controlPoint_2 - m_startPosition;
  m_sConfig.endPosition = m_sToConfig.endPosition - m_startPosition;
}

}  // namespace cocos2d
