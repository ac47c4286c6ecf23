// The table's shake.
#include "Source/ResManager/Shake.h"

#include <random>

#include "engine/core/base/CCCreate.h"
#include "engine/core/tree/CCNode.h"

namespace {

// Moves a node by a random offset around the position saved in startWithTarget, scaled by the
// interval's progress. The update step draws both offsets through between, which reads the
// replaceable source held in source(), and adds them to the saved position rather than to the last
// one, so the jitter does not drift. Stopping puts the node back.
float uniform() {
  static std::mt19937 s_engine(std::random_device{}());
  return std::uniform_real_distribution<float>(0.f, 1.f)(s_engine);
}

CCShake::RandomSource& source() {
  static CCShake::RandomSource s_source = &uniform;
  return s_source;
}

// A value spread over [a, b].
float between(float a, float b) { return (b - a) * source()() + a; }

}  // namespace

void CCShake::setRandomSource(RandomSource pfnSource) { source() = pfnSource ? pfnSource : &uniform; }

CCShake* CCShake::create(float fDuration, float fStrength) { return create(fDuration, fStrength, fStrength); }

CCShake* CCShake::create(float fDuration, float fStrengthX, float fStrengthY) {
  auto* shake = new CCShake();
  if (!shake->initWithDuration(fDuration, fStrengthX, fStrengthY)) {
    delete shake;
    return nullptr;
  }
  shake->autorelease();
  return shake;
}

bool CCShake::initWithDuration(float fDuration, float fStrengthX, float fStrengthY) {
  if (!CCActionInterval::initWithDuration(fDuration)) return false;
  m_fStrengthX = fStrengthX;
  m_fStrengthY = fStrengthY;
  return true;
}

void CCShake::startWithTarget(cocos2d::CCNode* pTarget) {
  CCActionInterval::startWithTarget(pTarget);
  if (pTarget) m_startPosition = pTarget->getPosition();
}

void CCShake::update(float t) {
  cocos2d::CCNode* target = getTarget();
  if (!target) return;
  // With strength 10, a sample of 0.75 gives 20 * 0.75 - 10 = 5; at t = 0.5 the node is moved by
  // 2.5.
  const float dx = between(-m_fStrengthX, m_fStrengthX) * t;
  const float dy = between(-m_fStrengthY, m_fStrengthY) * t;
  target->setPosition(cocos2d::CCPoint(m_startPosition.x + dx, m_startPosition.y + dy));
}

void CCShake::stop() {
  // The node goes back before the base stop, which clears the target.
  if (cocos2d::CCNode* target = getTarget()) target->setPosition(m_startPosition);
  CCActionInterval::stop();
}
