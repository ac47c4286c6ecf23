/*
 * Adds timed follow-ups to the base figure's actions. avatarPlayEvent lets the base play the
 * configured action, then uses that action's name to pick a one-shot delay. For "chupai" the frame
 * event and the timer both lead to sendPlayCardDone, and m_bPlayCardPending lets only the first of
 * them report. Until then the same flag drops further events.
 */
#include "Source/Avatar/AvatarAtDesk.h"

#include "Data/Sub/AvatarBaseData.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/ResManager/AnimationParam.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {
cocos2d::CCScheduler* deskScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }
}  // namespace

// The base already swaps an unknown id for the default, so the second try serves a configured id
// whose figure cannot be made. A null widget fails both tries and returns before it is used.
bool LMAvatarAtDesk::onEnter(int avatarId, cocos2d::ui::Widget* widget) {
  if (!LMAvatarBase::onEnter(avatarId, widget, "daiji", false, nullptr, nullptr) &&
      !LMAvatarBase::onEnter(kDefaultAvatarId, widget, "daiji", false, nullptr, nullptr))
    return false;
  if (getAvatarAnim()) registerAnimListener();
  widget->setVisible(false);
  return true;
}

void LMAvatarAtDesk::registerAnimListener() {
  if (CAvatarAnimBase* anim = getAvatarAnim())
    anim->addEventListener("animationFrameEvent", "PlayCardEvent", this,
                           callfuncND_selector(LMAvatarAtDesk::animListener));
}

void LMAvatarAtDesk::removeAvatarAnim() {
  // The base removes the timer that would have cleared this flag; left set, it would block events
  // for the next figure.
  m_bPlayCardPending = false;
  LMAvatarBase::removeAvatarAnim();
}

void LMAvatarAtDesk::avatarPlayEvent(int type, bool last) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "avatarPlayEvent enType:%d bLast:%d", type, last ? 1 : 0);
  if (m_bPlayCardPending) return;
  const stAvatarConfigItem* item = config();
  if (CAvatarAnimBase* anim = getAvatarAnim()) {
    const bool idle =
        item && type >= 0 && type < stAvatarConfigItem::kActionCount && item->nConfigActionName[type] == "daiji";
    anim->showArmCopies(m_cViewChair == 0 && idle);
  }
  LMAvatarBase::avatarPlayEvent(type);

  const std::string& action = getAvatarActionName();
  float delay = 0;
  if (action == "chupai") {
    if (last) return;
    m_bPlayCardPending = true;
    delay = kPlayCardSeconds;
  } else if (action == "shengli" || action == "deyi" || action == "jineng" || action == "jineng2") {
    delay = kPleasedSeconds;
  } else if (action == "shibai") {
    delay = kDefeatSeconds;
  } else {
    return;
  }
  const cocos2d::SEL_SCHEDULE timer = schedule_selector(LMAvatarAtDesk::AvatarEventTimer);
  // Removing the earlier timer makes the delay count from this action.
  deskScheduler()->unscheduleSelector(timer, this);
  deskScheduler()->scheduleSelector(timer, this, 0, 0, delay, false);
}

void LMAvatarAtDesk::AvatarEventTimer(float) {
  deskScheduler()->unscheduleSelector(schedule_selector(LMAvatarAtDesk::AvatarEventTimer), this);
  const std::string& action = getAvatarActionName();
  if (action == "deyi" || action == "shibai" || action == "jineng") {
    avatarPlayEvent(enumConfigActionNormalPlay, false);
  } else if (action == "chupai" && m_bPlayCardPending) {
    sendPlayCardDone();
  }
}

void LMAvatarAtDesk::animListener(cocos2d::CCNode*, void*) {
  if (m_bPlayCardPending) sendPlayCardDone();
}

void LMAvatarAtDesk::sendPlayCardDone() {
  // Cleared before sending, so a receiver that answers with a new event is not turned away. The
  // parameter lives on the stack and is valid only during SendEvent.
  m_bPlayCardPending = false;
  LMAvatarAnimationParam param;
  param.m_nViewChair = m_cViewChair;
  param.m_strActionName = getAvatarActionName();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_ANIM_AVATAR_COMPLETED, &param);
}
