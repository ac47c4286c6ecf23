// The views' shared base: owner, context and the loading animation over the window.
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelViewBase.h"

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "sdk/Log/LMLog.h"

namespace {

// Gives the views their way to the window's widgets and context, a wait with a time limit, and
// effects that can be removed by tag. A wait is the loading animation plus a scheduled time-out,
// and the pending time-out is what marks this view as waiting. Showing restarts it, a reply or the
// time-out ends it, and a hide goes through dropLoadingSprite, which leaves another panel's
// animation alone. Nothing is cached: the root is asked from the recipient on each use.
cocos2d::CCScheduler* levelViewScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

// Covers selectors set through callSoon as well, so no timer calls into a destroyed view.
AvatarLevelViewBase::~AvatarLevelViewBase() { levelViewScheduler()->unscheduleAllForTarget(this); }

// Needs a recipient; there is no null check here, unlike in root().
AvatarLevelUpContext& AvatarLevelViewBase::getContext() { return m_pRecipient->getContext(); }

cocos2d::ui::Widget* AvatarLevelViewBase::root() const {
  return m_pRecipient ? m_pRecipient->getRecipientRoot() : nullptr;
}

cocos2d::ui::Widget* AvatarLevelViewBase::widget(const char* szName) const {
  return NDisplay::FindNamedWidget(root(), szName);
}

void AvatarLevelViewBase::onLoadingSpriteTime(float fElapsed) {
  (void)fElapsed;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "AvatarLevelViewBase::onLoadingSpriteTime");
  stopLoadingSprite();
}

void AvatarLevelViewBase::showLoadingSprite(float fTime) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelViewBase::showLoadingSprite fTime = %f", static_cast<double>(fTime));
  // Without this a second wait could be cut short by the time-out of the first.
  levelViewScheduler()->unscheduleSelector(schedule_selector(AvatarLevelViewBase::onLoadingSpriteTime), this);
  LoadingSprite::getInstance()->startOnWidget(root(), 0);
  levelViewScheduler()->scheduleSelector(schedule_selector(AvatarLevelViewBase::onLoadingSpriteTime), this, fTime,
                                         false);
}

void AvatarLevelViewBase::stopLoadingSprite() {
  levelViewScheduler()->unscheduleSelector(schedule_selector(AvatarLevelViewBase::onLoadingSpriteTime), this);
  if (LoadingSprite* spinner = LoadingSprite::peekInstance()) spinner->stopOnWidget();
}

void AvatarLevelViewBase::dropLoadingSprite() {
  const cocos2d::SEL_SCHEDULE timeOut = schedule_selector(AvatarLevelViewBase::onLoadingSpriteTime);
  // No pending time-out means this view is not waiting, so a visible animation is somebody else's.
  if (!levelViewScheduler()->isScheduled(timeOut, this)) return;
  levelViewScheduler()->unscheduleSelector(timeOut, this);
  // Only the animation over this window: meanwhile it may have moved on to another panel's wait.
  LoadingSprite* spinner = LoadingSprite::peekInstance();
  if (spinner && spinner->isShowing() && spinner->getHost() && spinner->getHost() == root()) spinner->stopOnWidget();
}

cocos2d::CCNode* AvatarLevelViewBase::addEffect(cocos2d::CCNode* pNode, const std::string& name, int nTag, float fX,
                                                float fY, std::function<void()> onEnd) {
  NDisplay::IEffectSprites* effects = NDisplay::DisplayServices::effectSprites;
  if (!pNode || !effects) return nullptr;
  cocos2d::CCNode* effect = NDisplay::CreateEffectSprite(name);
  if (!effect) return nullptr;
  pNode->addChild(effect, 0, nTag);
  effect->setPosition(cocos2d::CCPoint(fX, fY));
  effects->runAnimation(effect, name, false, false);
  if (onEnd) effects->setCompletedListener(effect, std::move(onEnd));
  return effect;
}

void AvatarLevelViewBase::removeEffects(cocos2d::CCNode* pNode, int nTag) {
  if (!pNode) return;
  NDisplay::IEffectSprites* effects = NDisplay::DisplayServices::effectSprites;
  // Several children may carry the tag and the lookup returns one at a time, so it repeats until
  // none is left.
  while (cocos2d::CCNode* child = pNode->getChildByTag(nTag)) {
    if (effects) {
      // The listener goes first, so that stopping the timeline cannot run the end callback of an
      // effect being thrown away.
      effects->setCompletedListener(child, std::function<void()>());
      effects->stopAnimation(child);
    }
    child->removeFromParentAndCleanup(true);
  }
}

void AvatarLevelViewBase::callSoon(cocos2d::SEL_SCHEDULE selector) {
  levelViewScheduler()->scheduleSelector(selector, this, 0.0f, 0, 0.0f, false);
}
