// The marquee action.
#include "Source/Scene/MarqueeAction.h"

#include "engine/ui/Widget.h"

cocos2d::CCActionInterval* LMMarqueeAction::create(LMMarqueeParam param) {
  auto* action = new LMMarqueeAction();
  if (!action->initWithParam(param)) {
    action->release();
    return nullptr;
  }
  action->autorelease();
  if (!param.bRepeat) return action;
  return cocos2d::CCRepeatForever::create(action);
}

bool LMMarqueeAction::initWithParam(const LMMarqueeParam& param) {
  if (!initWithDuration(param.fDuration)) return false;
  m_fDistance = param.fDistance;
  m_param = param;
  return true;
}

void LMMarqueeAction::startWithTarget(cocos2d::CCNode* pTarget) {
  CCActionInterval::startWithTarget(pTarget);
  if (!pTarget) return;
  if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(pTarget))
    m_fTargetWidth = widget->getSize().width;
  else
    m_fTargetWidth = pTarget->getContentSize().width;
  m_fAnchorOffset = pTarget->getAnchorPoint().x * m_fTargetWidth;
  pTarget->setPositionX(m_fDistance + m_fAnchorOffset);
}

void LMMarqueeAction::update(float t) {
  if (!m_pTarget) return;
  m_pTarget->setPositionX(positionAt(m_param, m_fAnchorOffset, m_fTargetWidth, t));
}

cocos2d::CCObject* LMMarqueeAction::copyWithZone(cocos2d::CCZone*) { return nullptr; }

float LMMarqueeAction::positionAt(const LMMarqueeParam& param, float fAnchorOffset, float fWidth, float t) {
  const float d = param.fDistance;
  const float s = param.fStayTime;
  const float total = param.fDuration;
  const float a = fAnchorOffset;
  // The shares below divide by D + W and by T; with nothing to travel, or no time left to
  // travel in, the text keeps its resting place.
  if (d + fWidth == 0.f || !(total > s) || !(total > 0.f)) return a;
  const float moving = 1.f - s / total;
  const float enter = moving * d / (d + fWidth);
  const float leave = moving * fWidth / (d + fWidth);
  if (t < enter) return a + d - d * t / enter;
  if (t <= 1.f - leave) return a;
  return a - (t - (1.f - leave)) * fWidth / leave;
}
