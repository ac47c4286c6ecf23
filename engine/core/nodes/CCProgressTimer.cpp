// Progress timers.
#include "engine/core/nodes/CCProgressTimer.h"

#include <algorithm>

#include "engine/core/sprites/CCSprite.h"

namespace cocos2d {

namespace {
// Sets up a progress timer around a sprite it retains, and keeps its settings within range. create
// goes through initWithSprite to setSprite, which takes the reference that the destructor gives
// back.
float clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
}  // namespace

CCProgressTimer* CCProgressTimer::create(CCSprite* sprite) {
  CCProgressTimer* timer = new CCProgressTimer();
  if (!timer->initWithSprite(sprite)) {
    timer->release();
    return nullptr;
  }
  timer->autorelease();
  return timer;
}

CCProgressTimer::~CCProgressTimer() { CC_SAFE_RELEASE(m_pSprite); }

bool CCProgressTimer::initWithSprite(CCSprite* sprite) {
  if (!sprite) return false;
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  setSprite(sprite);
  return true;
}

void CCProgressTimer::setSprite(CCSprite* sprite) {
  if (sprite == m_pSprite) return;
  // The new sprite is retained before the old one is released, in case the old one held its last
  // reference. Null is accepted and gives a zero size.
  CC_SAFE_RETAIN(sprite);
  CC_SAFE_RELEASE(m_pSprite);
  m_pSprite = sprite;
  setContentSize(sprite ? sprite->getContentSize() : CCSizeZero);
}

void CCProgressTimer::setPercentage(float percentage) { m_fPercentage = clamp(percentage, 0.f, 100.f); }

void CCProgressTimer::setMidpoint(const CCPoint& midpoint) {
  m_tMidpoint = CCPoint(clamp(midpoint.x, 0.f, 1.f), clamp(midpoint.y, 0.f, 1.f));
}

}  // namespace cocos2d
