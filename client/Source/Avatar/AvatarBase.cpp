/*
 * Keeps one skeletal figure in a widget it does not own, and drives it from game events. onEnter
 * gets the figure from the factory, at once or through a ticketed request answered in
 * onAnimLoaded, and both ways end in holdAnim. avatarPlayEvent turns an event into a configured
 * action and starts the timer that advances the skeleton. removeAvatarAnim undoes all of this, and
 * exit, leaving the table and destruction go through it.
 */
#include "Source/Avatar/AvatarBase.h"

#include "Data/Sub/AvatarBaseData.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarBaseFactory.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Widget.h"
#include "sdk/Log/LMLog.h"

namespace {

cocos2d::CCScheduler* scheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// The counter is shared by all avatars, so no two requests carry the same ticket; the first is 1.
uint64_t nextTicket() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

LMAvatarBase::~LMAvatarBase() { LMAvatarBase::removeAvatarAnim(); }

bool LMAvatarBase::onEnter(int avatarId, cocos2d::ui::Widget* widget, const std::string& action, bool async,
                           cocos2d::CCObject* loadTarget, SEL_AvatarEntered loadCallback) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onEnter] avatar enter!");
  LMAvatarBaseData* avatars = LMAvatarBaseData::GetInstancePtr();
  const stAvatarConfigItem* item = avatars->findAvatarConfig(avatarId);
  if (!item) {
    avatarId = kDefaultAvatarId;
    item = avatars->findAvatarConfig(avatarId);
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMAvatarBase nAvatarID = %d", avatarId);
  if (!widget || !item) return false;

  // The step timer stops here and starts again with the next avatarPlayEvent, so a newly entered
  // figure is not advanced before its first event.
  scheduler()->unscheduleSelector(schedule_selector(LMAvatarBase::updataAvatarAnim), this);
  widget->removeAllNodes();
  m_pAttachNode = widget;
  m_nAvatarID = avatarId;

  if (async) {
    // The target is kept as a plain pointer without a retain, so it must outlive the load or this
    // avatar's removal.
    m_pLoadTarget = loadTarget;
    m_pLoadCallback = loadCallback;
    LMAvatarLoadRequest request;
    request.nAvatarID = avatarId;
    request.strAction = action;
    request.pTarget = this;
    request.pCallback = avatarloaded_selector(LMAvatarBase::onAnimLoaded);
    request.nTicket = nextTicket();
    // Recorded before the request, so that an answer arriving during the call would still be
    // recognised. True from this branch means only that the load was accepted.
    m_outstanding.insert(request.nTicket);
    const bool accepted = LMAvatarBaseFactory::getInstance()->requestAvatar(request);
    if (!accepted) m_outstanding.erase(request.nTicket);
    return accepted;
  }
  CAvatarAnimBase* anim = LMAvatarBaseFactory::getInstance()->createAvatarSync(avatarId, action);
  if (!anim) return false;
  holdAnim(anim);
  return true;
}

void LMAvatarBase::holdAnim(CAvatarAnimBase* anim) {
  m_pAttachNode->addNode(anim->getNode());
  anim->setNodePosition(cocos2d::CCPoint(0, 0));
  // The new figure is retained before the old one is released, so being handed the same object
  // again cannot drop its last reference.
  anim->retainAnim();
  if (m_pAvatar) m_pAvatar->releaseAnim();
  m_pAvatar = anim;
}

void LMAvatarBase::onAnimLoaded(const LMAvatarLoadRequest& request, CAvatarAnimBase* anim) {
  // An unknown ticket belongs to a request dropped by removeAvatarAnim, or to one already
  // answered, and is ignored.
  if (!m_outstanding.erase(request.nTicket)) return;
  if (!anim || !m_pAttachNode) {
    // The caller's callback does not hear of a failure; only this hook does.
    onLoadAvatarFailed();
    return;
  }
  holdAnim(anim);
  onLoadAvatarFinish(m_nAvatarID, m_pAttachNode, anim);
  // Copied and cleared first, so a callback that starts another load keeps the new target it sets.
  // If onLoadAvatarFinish removed the avatar, both are already null and nothing is called.
  cocos2d::CCObject* target = m_pLoadTarget;
  const SEL_AvatarEntered callback = m_pLoadCallback;
  m_pLoadTarget = nullptr;
  m_pLoadCallback = nullptr;
  if (target && callback) (target->*callback)(m_nAvatarID, m_pAttachNode, anim);
}

void LMAvatarBase::onExit() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onExit] avatar exit!");
  removeAvatarAnim();
}

const stAvatarConfigItem* LMAvatarBase::config() const {
  return m_nAvatarID != 0 ? LMAvatarBaseData::GetInstancePtr()->findAvatarConfig(m_nAvatarID) : nullptr;
}

void LMAvatarBase::removeAvatarAnim() {
  // Covers the derived classes' timers on this object as well as the step timer.
  scheduler()->unscheduleAllForTarget(this);
  if (m_pAvatar) {
    m_pAvatar->stopNodeActions();
    // Only this avatar's own figure leaves: the widget may show another avatar's by now (a
    // refreshed view enters the next avatar in it before it lets this one go).
    if (m_pAttachNode) m_pAttachNode->removeNode(m_pAvatar->getNode());
    m_pAvatar->releaseAnim();
    m_pAvatar = nullptr;
  }
  m_pAttachNode = nullptr;
  m_nAvatarID = 0;
  m_strCurrentAction.clear();
  m_pLoadTarget = nullptr;
  m_pLoadCallback = nullptr;
  LMAvatarBaseFactory::getInstance()->cancelRequests(this);
  // With the tickets gone, a late answer no longer matches and cannot bring a figure back.
  m_outstanding.clear();
}

void LMAvatarBase::avatarPlayEvent(int type) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "avatarPlayEvent  nAvatarID :%d  enType:%d ", m_nAvatarID, type);
  const stAvatarConfigItem* item = config();
  if (!m_pAvatar || !item || type < 0 || type >= stAvatarConfigItem::kActionCount) return;
  m_strCurrentAction = item->nConfigActionName[type];
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMAvatarBase::avatarPlayEvent nActionType:%s", m_strCurrentAction.c_str());
  m_pAvatar->playAction(m_strCurrentAction, item->nConfigActionTime[type]);
  // Interval 0 runs the step every frame. Scheduling it again on later events adds no second
  // timer.
  scheduler()->scheduleSelector(schedule_selector(LMAvatarBase::updataAvatarAnim), this, 0, false);
}

bool LMAvatarBase::leaveTable() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMAvatarBase  leaveTable");
  removeAvatarAnim();
  return true;
}

void LMAvatarBase::onLoadAvatarFinish(int, cocos2d::ui::Widget*, CAvatarAnimBase*) {}

void LMAvatarBase::continuePlayLastAction() {
  if (m_pAvatar) m_pAvatar->continueLastAction();
}

void LMAvatarBase::updataAvatarAnim(float seconds) {
  // The local pointer is needed because the step may clear m_pAvatar, and the release below must
  // reach the same object.
  CAvatarAnimBase* anim = m_pAvatar;
  if (!anim) return;
  // Held through the step: its frame events may reach a receiver that lets this avatar go.
  anim->retainAnim();
  anim->advanceTime(seconds);
  anim->releaseAnim();
}

void LMAvatarBase::updateAvatarCardCount(int count) {
  if (m_pAvatar) m_pAvatar->showCardCount(count);
}

void LMAvatarBase::updateAvatarLeftCardCound(int count, bool left) {
  if (m_pAvatar) m_pAvatar->showBottomCards(count, left);
  // Kept even when no figure is shown, and not reset by removeAvatarAnim.
  m_nLeftCardCount = count;
}

cocos2d::CCPoint LMAvatarBase::getBoneDisplayPosByName(const std::string& boneName) {
  if (m_pAvatar) return m_pAvatar->getBoneWorldPosition(boneName);
  if (!m_pAttachNode) return cocos2d::CCPoint(0, 0);
  return m_pAttachNode->getPositionInWorld();
}

void LMAvatarBase::addNodeToBone(const std::string& boneName, cocos2d::CCNode* node) {
  if (m_pAvatar) m_pAvatar->addNodeToBone(boneName, node);
}

void LMAvatarBase::removeNodeFromBone(cocos2d::CCNode* node) {
  if (m_pAvatar) m_pAvatar->removeNodeFromBone(node);
}
