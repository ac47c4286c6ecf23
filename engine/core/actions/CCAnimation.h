// Frame animations: a list of sprite frames with delays, and the action that shows them in
// turn on a node that displays sprite frames.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/actions/CCActionInterval.h"

namespace cocos2d {

class CCArray;
class CCSpriteFrame;

// A node that shows one sprite frame at a time (the sprite); the animate action drives it.
class CCSpriteFrameDisplay {
public:
  virtual ~CCSpriteFrameDisplay() = default;
  virtual void setDisplayFrame(CCSpriteFrame* frame) = 0;
  // The frame shown now (autoreleased or held by the node).
  virtual CCSpriteFrame* displayFrame() = 0;
};

// One frame of an animation and how many delay units it lasts.
class CCAnimationFrame : public CCObject {
public:
  ~CCAnimationFrame() override;
  bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits);

  CCSpriteFrame* getSpriteFrame() const { return m_pSpriteFrame; }
  void setSpriteFrame(CCSpriteFrame* spriteFrame);
  float getDelayUnits() const { return m_fDelayUnits; }
  void setDelayUnits(float delayUnits) { m_fDelayUnits = delayUnits; }

private:
  CCSpriteFrame* m_pSpriteFrame = nullptr;  // retained
  float m_fDelayUnits = 1.f;
};

class CCAnimation : public CCObject {
public:
  static CCAnimation* create();
  // Sprite frames of one delay unit each.
  static CCAnimation* createWithSpriteFrames(CCArray* spriteFrames, float delayPerUnit = 0.f);
  // Animation frames.
  static CCAnimation* create(CCArray* animationFrames, float delayPerUnit, unsigned int loops = 1);
  ~CCAnimation() override;

  void addSpriteFrame(CCSpriteFrame* frame);

  // Seconds per delay unit.
  float getDelayPerUnit() const { return m_fDelayPerUnit; }
  void setDelayPerUnit(float delay) { m_fDelayPerUnit = delay; }
  float getTotalDelayUnits() const { return m_fTotalDelayUnits; }
  // One pass in seconds.
  float getDuration() const { return m_fTotalDelayUnits * m_fDelayPerUnit; }
  unsigned int getLoops() const { return m_uLoops; }
  void setLoops(unsigned int loops) { m_uLoops = loops; }
  // Whether the node shows its previous frame again when the animation ends.
  bool getRestoreOriginalFrame() const { return m_bRestoreOriginalFrame; }
  void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
  const std::vector<CCAnimationFrame*>& getFrames() const { return m_frames; }

private:
  void addFrame(CCAnimationFrame* frame);

  std::vector<CCAnimationFrame*> m_frames;  // retained
  float m_fTotalDelayUnits = 0.f;
  float m_fDelayPerUnit = 0.f;
  unsigned int m_uLoops = 1;
  bool m_bRestoreOriginalFrame = false;
};

// Shows the animation's frames in turn, each at its start time, for all its loops.
class CCAnimate : public CCActionInterval {
public:
  static CCAnimate* create(CCAnimation* animation);
  ~CCAnimate() override;

  bool initWithAnimation(CCAnimation* animation);
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(float t) override;
  CCAnimation* getAnimation() const { return m_pAnimation; }

private:
  CCAnimation* m_pAnimation = nullptr;  // retained
  std::vector<float> m_splitTimes;      // start of each frame within a pass, 0..1
  CCSpriteFrameDisplay* m_pDisplay = nullptr;
  CCSpriteFrame* m_pOrigFrame = nullptr;  // retained while running
  size_t m_nextFrame = 0;
  unsigned int m_uExecutedLoops = 0;
};

}  // namespace cocos2d
