// The petal spinners' shared turn.
#include "Source/Scene/PetalSpinner.h"

#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Widget.h"

void LMPetalSpinnerSprite::hostOn(cocos2d::ui::Widget* pHost, cocos2d::ui::Widget* pContent, int nZOrder, bool bTouch) {
  // The host's own flag is read before setTouchEnabled below overwrites it; hostOff writes this
  // value back.
  m_bSavedTouch = pHost->isTouchEnabled();
  m_nPetalIndex = 0;
  // Kept whole: its actions survive the move.
  if (pContent->getParent()) pContent->removeFromParentAndCleanup(false);
  pHost->addChild(pContent, nZOrder);
  m_pHost = pHost;
  pHost->setTouchEnabled(bTouch);
}

void LMPetalSpinnerSprite::hostOff(cocos2d::ui::Widget* pContent) {
  if (!m_pHost || !pContent) return;
  // Removal with cleanup also ends the content's actions and drops the host's reference, so a
  // caller that still needs the content must hold one of its own.
  m_pHost->removeChild(pContent, true);
  m_pHost->setTouchEnabled(m_bSavedTouch);
  m_pHost = nullptr;
}

void LMPetalSpinnerSprite::startTicks() {
  // Dropping the earlier registration first means a repeated start leaves one timer, not two.
  getScheduler()->unscheduleSelector(schedule_selector(LMPetalSpinnerSprite::onPetalTick), this);
  getScheduler()->scheduleSelector(schedule_selector(LMPetalSpinnerSprite::onPetalTick), this, kPetalInterval, false);
}

void LMPetalSpinnerSprite::stopTicks() {
  getScheduler()->unscheduleSelector(schedule_selector(LMPetalSpinnerSprite::onPetalTick), this);
}

void LMPetalSpinnerSprite::lightNextPetal(bool bStopFirst) {
  cocos2d::ui::Widget* petal = m_petals[static_cast<size_t>(m_nPetalIndex)];
  // The index moves on before the null check, so a missing petal keeps its time slot and the turn
  // goes on; after 7 it wraps to 0.
  m_nPetalIndex = (m_nPetalIndex + 1) % kPetals;
  if (!petal) return;
  if (bStopFirst) petal->stopAllActions();
  resetPetal(petal);
  petal->runAction(cocos2d::CCSpawn::create(
      cocos2d::CCFadeTo::create(kPetalFade, kPetalOpacity),
      cocos2d::CCScaleTo::create(kPetalFade, kPetalScale, kPetalScale),
      cocos2d::CCCallFuncN::create(this, callfuncN_selector(LMPetalSpinnerSprite::resetPetal)), nullptr));
}

void LMPetalSpinnerSprite::resetPetal(cocos2d::CCNode* pPetal) {
  // The parameter is a plain node to fit the callfuncN callback, hence the cast; a node that is no
  // widget is left alone.
  auto* petal = dynamic_cast<cocos2d::ui::Widget*>(pPetal);
  if (!petal) return;
  petal->setOpacity(255);
  petal->setScale(1.f);
}
