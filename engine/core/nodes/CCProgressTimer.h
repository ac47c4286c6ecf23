// Shows part of a sprite by a percentage: a radial sweep around the midpoint, or a bar that
// grows from the midpoint along the change rate's axes.
#pragma once

#include "engine/core/tree/CCNodeRGBA.h"

namespace cocos2d {

class CCSprite;

enum CCProgressTimerType {
  kCCProgressTimerTypeRadial,
  kCCProgressTimerTypeBar,
};

class CCProgressTimer : public CCNodeRGBA {
public:
  // Null without a sprite.
  static CCProgressTimer* create(CCSprite* sprite);
  ~CCProgressTimer() override;

  bool initWithSprite(CCSprite* sprite);
  // Retained; the content size follows it.
  void setSprite(CCSprite* sprite);
  CCSprite* getSprite() const { return m_pSprite; }
  void setType(CCProgressTimerType type) { m_eType = type; }
  CCProgressTimerType getType() const { return m_eType; }
  // Kept between 0 and 100.
  void setPercentage(float percentage);
  float getPercentage() const { return m_fPercentage; }
  // In the sprite's unit square; each coordinate kept between 0 and 1.
  void setMidpoint(const CCPoint& midpoint);
  const CCPoint& getMidpoint() const { return m_tMidpoint; }
  void setBarChangeRate(const CCPoint& rate) { m_tBarChangeRate = rate; }
  const CCPoint& getBarChangeRate() const { return m_tBarChangeRate; }
  void setReverseProgress(bool reverse) { m_bReverseDirection = reverse; }
  bool isReverseDirection() const { return m_bReverseDirection; }
  void draw() override;

private:
  CCSprite* m_pSprite = nullptr;
  CCProgressTimerType m_eType = kCCProgressTimerTypeRadial;
  float m_fPercentage = 0.f;
  CCPoint m_tMidpoint = CCPoint(0.5f, 0.5f);
  CCPoint m_tBarChangeRate = CCPoint(1.f, 1.f);
  bool m_bReverseDirection = false;
};

}  // namespace cocos2d
