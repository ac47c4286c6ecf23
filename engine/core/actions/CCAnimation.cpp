// Frame animations.
#include "engine/core/actions/CCAnimation.h"

#include "engine/core/actions/ActionSupport.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/tree/CCNode.h"
#include "engine/core/textures/CCSpriteFrame.h"

namespace cocos2d {

// Builds animations as lists of retained frames with delays, and plays them on a node that can
// display sprite frames. Adding a frame also adds its delay to a total, from which the duration
// comes. The animate action turns the delays into start fractions when it is initialised, looks up
// the target's display when it starts, and on each update shows the frames whose start has been
// reached. Stopping puts the earlier frame back if one was kept.
CCAnimationFrame::~CCAnimationFrame() { CC_SAFE_RELEASE(m_pSpriteFrame); }

bool CCAnimationFrame::initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits) {
  setSpriteFrame(spriteFrame);
  m_fDelayUnits = delayUnits;
  return true;
}

void CCAnimationFrame::setSpriteFrame(CCSpriteFrame* spriteFrame) {
  if (spriteFrame == m_pSpriteFrame) return;
  // Retained before the old frame is released, in case that release would drop the last hold on
  // the new one.
  CC_SAFE_RETAIN(spriteFrame);
  CC_SAFE_RELEASE(m_pSpriteFrame);
  m_pSpriteFrame = spriteFrame;
}

CCAnimation* CCAnimation::create() { return autoreleasedAction(new CCAnimation(), true); }

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* spriteFrames, float delayPerUnit) {
  CCAnimation* animation = create();
  animation->m_fDelayPerUnit = delayPerUnit;
  if (spriteFrames)
    for (CCObject* object : spriteFrames->data())
      if (CCSpriteFrame* frame = dynamic_cast<CCSpriteFrame*>(object)) animation->addSpriteFrame(frame);
  return animation;
}

CCAnimation* CCAnimation::create(CCArray* animationFrames, float delayPerUnit, unsigned int loops) {
  CCAnimation* animation = create();
  animation->m_fDelayPerUnit = delayPerUnit;
  animation->m_uLoops = loops;
  if (animationFrames)
    for (CCObject* object : animationFrames->data())
      if (CCAnimationFrame* frame = dynamic_cast<CCAnimationFrame*>(object)) animation->addFrame(frame);
  return animation;
}

CCAnimation::~CCAnimation() {
  for (CCAnimationFrame* frame : m_frames) frame->release();
}

void CCAnimation::addFrame(CCAnimationFrame* frame) {
  frame->retain();
  m_frames.push_back(frame);
  // Summed once, as the frame comes in, so a frame's delay has to be set before it is added.
  m_fTotalDelayUnits += frame->getDelayUnits();
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* spriteFrame) {
  if (!spriteFrame) return;
  CCAnimationFrame* frame = new CCAnimationFrame();
  frame->initWithSpriteFrame(spriteFrame, 1.f);
  addFrame(frame);
  frame->release();
}

CCAnimate* CCAnimate::create(CCAnimation* animation) {
  CCAnimate* animate = new CCAnimate();
  return autoreleasedAction(animate, animate->initWithAnimation(animation));
}

CCAnimate::~CCAnimate() {
  CC_SAFE_RELEASE(m_pAnimation);
  CC_SAFE_RELEASE(m_pOrigFrame);
}

bool CCAnimate::initWithAnimation(CCAnimation* animation) {
  if (!animation || m_pAnimation) return false;
  animation->retain();
  m_pAnimation = animation;
  const float total = animation->getTotalDelayUnits();
  float units = 0.f;
  for (CCAnimationFrame* frame : animation->getFrames()) {
    // Delays of 1, 2 and 1 give starts of 0, 0.25 and 0.75. With a zero total every start is 0, so
    // the first update runs through all frames and stays on the last.
    m_splitTimes.push_back(total > 0.f ? units / total : 0.f);
    units += frame->getDelayUnits();
  }
  return CCActionInterval::initWithDuration(animation->getDuration() * animation->getLoops());
}

void CCAnimate::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // Null for a node that cannot display sprite frames; the action then only lets its time pass.
  m_pDisplay = dynamic_cast<CCSpriteFrameDisplay*>(target);
  CC_SAFE_RELEASE_NULL(m_pOrigFrame);
  if (m_pDisplay && m_pAnimation->getRestoreOriginalFrame()) {
    m_pOrigFrame = m_pDisplay->displayFrame();
    CC_SAFE_RETAIN(m_pOrigFrame);
  }
  m_nextFrame = 0;
  m_uExecutedLoops = 0;
}

void CCAnimate::stop() {
  if (m_pDisplay && m_pOrigFrame) m_pDisplay->setDisplayFrame(m_pOrigFrame);
  CC_SAFE_RELEASE_NULL(m_pOrigFrame);
  m_pDisplay = nullptr;
  CCActionInterval::stop();
}

void CCAnimate::update(float t) {
  const unsigned int loops = m_pAnimation->getLoops();
  // With 4 equal frames and 2 loops, t = 0.625 becomes 1.25: pass 1 at 0.25, so frames 0 and 1 are
  // set. At t = 1 scaling would open a further pass at 0, so t is left as it is and the frames
  // still due are shown up to the last.
  if (t < 1.f) {
    // Progress within the current pass; a new pass starts from the first frame again.
    t *= loops;
    const unsigned int loop = static_cast<unsigned int>(t);
    if (loop > m_uExecutedLoops) {
      m_nextFrame = 0;
      m_uExecutedLoops = loop;
    }
    t -= static_cast<float>(loop);
  }
  const auto& frames = m_pAnimation->getFrames();
  for (size_t i = m_nextFrame; i < frames.size(); ++i) {
    if (m_splitTimes[i] > t) break;
    if (m_pDisplay) m_pDisplay->setDisplayFrame(frames[i]->getSpriteFrame());
    m_nextFrame = i + 1;
  }
}

}  // namespace cocos2d
