// The notice marquee's action: one line of text enters a clipping panel from the right, rests
// flush with its left edge for a while, then leaves to the left, all within one duration, and
// optionally starts again forever. Only the target's x position changes.
#pragma once

#include "engine/core/actions/CCActionInterval.h"

struct LMMarqueeParam {
  float fDuration = 10.0f;   // one pass: enter, stay, leave (seconds)
  float fStayTime = 3.0f;    // the part of the pass spent resting (seconds)
  float fDistance = 500.0f;  // how far right of its resting place the text starts (the panel width)
  bool bRepeat = true;       // run the pass forever
};

class LMMarqueeAction : public cocos2d::CCActionInterval {
public:
  // The action, autoreleased; wrapped in a repeat-forever action when the parameter repeats.
  // Null when it cannot be made.
  static cocos2d::CCActionInterval* create(LMMarqueeParam param);

  bool initWithParam(const LMMarqueeParam& param);
  // Measures the target (a widget by its size, another node by its content size) and places
  // it at its starting x.
  void startWithTarget(cocos2d::CCNode* pTarget) override;
  // The x position at the normalised time.
  void update(float t) override;
  // A marquee cannot be copied.
  cocos2d::CCObject* copyWithZone(cocos2d::CCZone* pZone) override;

  // The x position at normalised time `t` of a pass, with the text's anchor offset A and width
  // W. Degenerate parameters (D + W = 0, a stay not shorter than the pass) rest at A.
  static float positionAt(const LMMarqueeParam& param, float fAnchorOffset, float fWidth, float t);

  float getAnchorOffset() const { return m_fAnchorOffset; }
  float getTargetWidth() const { return m_fTargetWidth; }
  const LMMarqueeParam& getParam() const { return m_param; }

private:
  float m_fDistance = 0.f;
  float m_fAnchorOffset = 0.f;
  float m_fTargetWidth = 0.f;
  LMMarqueeParam m_param;
};
