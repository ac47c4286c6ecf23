/*
 * Keeps one desk avatar per view chair in m_avatars and routes seat and play events to it. An
 * avatar is created by onEnter, directly or through either avatarDeskEvent when the chair is
 * empty, and released by dropChair. Sitting down is split in two: the figure is entered at once,
 * while showing it and playing its action wait in a tagged action on the seat widget. That action
 * must be cancelled while the avatar still knows its widget, which fixes the order of steps in
 * onExit and dropChair.
 */
#include "Source/Avatar/AvatarDeskManager.h"

#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarBaseFactory.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/ui/Widget.h"
#include "sdk/Log/LMLog.h"

// Indexing the array by a runtime chair needs this definition before C++17, or linking fails.
constexpr int LMAvatarDeskManager::kSeatPresets[];

namespace {
bool validChair(int chair) { return chair >= 0 && chair < LMAvatarDeskManager::kChairs; }
}  // namespace

LMAvatarDeskManager* LMAvatarDeskManager::getInstancePtr() {
  static LMAvatarDeskManager instance;
  return &instance;
}

// The factory is made first so that it outlives the seats, whose avatars cancel their
// requests with it when they go.
LMAvatarDeskManager::LMAvatarDeskManager() { LMAvatarBaseFactory::getInstance(); }

// Releases the manager's reference on each avatar still seated.
LMAvatarDeskManager::~LMAvatarDeskManager() {
  for (int chair = 0; chair < kChairs; ++chair) dropChair(chair);
}

void LMAvatarDeskManager::dropChair(int chair) {
  LMAvatarAtDesk* avatar = m_avatars[chair];
  if (!avatar) return;
  // The slot is emptied first, so lookups made while the avatar is torn down find an empty chair.
  m_avatars[chair] = nullptr;
  // A sit-down not yet shown goes with its figure: it would otherwise show and play on the
  // next figure entered at the chair before that figure's own sit-down.
  cancelAppearance(avatar->getAvatarAttachNode(), chair);
  // The figure goes now, even if a running action still holds the avatar object.
  avatar->removeAvatarAnim();
  avatar->release();
}

// Two sit-downs in quick succession leave two actions with the same tag, and stopActionByTag stops
// one per call, hence the loop. The chair number in the tag keeps other chairs' actions on the
// same widget running.
void LMAvatarDeskManager::cancelAppearance(cocos2d::CCNode* widget, int chair) {
  if (!widget) return;
  while (widget->getActionByTag(kAppearanceTag + chair)) widget->stopActionByTag(kAppearanceTag + chair);
}

void LMAvatarDeskManager::onEnter(int chair, int avatarId, cocos2d::ui::Widget* widget) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onEnter]: avatar enter chair:%d id:%d", chair, avatarId);
  if (!validChair(chair)) return;
  // An avatar already at the chair is reused and given the new id and widget.
  if (!m_avatars[chair]) {
    m_avatars[chair] = new (std::nothrow) LMAvatarAtDesk();
    if (!m_avatars[chair]) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onEnter]: new avatar failed!");
      return;
    }
    m_avatars[chair]->setViewChair(static_cast<char>(chair));
  }
  LMAvatarAtDesk* avatar = m_avatars[chair];
  // When the avatar declines the entry, it stays in its slot but is not placed again.
  if (!avatar->onEnter(avatarId, widget)) return;
  if (CAvatarAnimBase* anim = avatar->getAvatarAnim()) {
    anim->showShadow(false, false, false);
    // The presets do not follow chair order: chair 1 takes preset 9 and chair 2 takes preset 8.
    anim->placeForView(kSeatPresets[chair], nullptr);
  }
}

void LMAvatarDeskManager::onExit() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onExit]: avatar all exit");
  for (int chair = 0; chair < kChairs; ++chair) {
    if (LMAvatarAtDesk* avatar = m_avatars[chair]) {
      // Before the avatar's exit, which forgets its widget.
      cancelAppearance(avatar->getAvatarAttachNode(), chair);
      avatar->onExit();
    }
    dropChair(chair);
  }
}

// The type of the fourth argument alone picks the overload: true sits the player down here,
// whereas the integer 1 plays event 1 in the other one.
void LMAvatarDeskManager::avatarDeskEvent(int chair, int avatarId, cocos2d::ui::Widget* widget, bool sitDown,
                                          bool checkAlreadySit) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "avatarDeskEvent  cViewChair :%d nAvatarId:%d bCheckAlreadySit:%d bSitDown:%d", chair,
         avatarId, checkAlreadySit ? 1 : 0, sitDown ? 1 : 0);
  if (!validChair(chair)) return;
  LMAvatarAtDesk* avatar = m_avatars[chair];
  if (sitDown) {
    if (avatar && avatar->getSitFlag() && checkAlreadySit) return;
    // For an occupied chair the id and widget passed in are not used; the seated figure and its
    // own widget stay.
    if (!avatar) onEnter(chair, avatarId, widget);
    updateAvatarLeftCardCound(chair, 0);
    // Read again, because onEnter may just have filled the slot, or left it empty when the
    // allocation failed.
    avatar = m_avatars[chair];
    cocos2d::ui::Widget* seat = avatar ? avatar->getAvatarAttachNode() : nullptr;
    if (seat) {
      cocos2d::CCAction* appearance = cocos2d::CCSequence::createWithTwoActions(
          cocos2d::CCDelayTime::create(0),
          cocos2d::CCCallFuncNI::create(this, static_cast<cocos2d::SEL_CallFuncNI>(&LMAvatarDeskManager::showSeat),
                                        chair));
      // The tag goes on the whole sequence, which is what cancelAppearance looks up on the widget.
      appearance->setTag(kAppearanceTag + chair);
      seat->runAction(appearance);
    }
    return;
  }
  // Standing up plays event 6, the counterpart of the 5 in showSeat, but leaves the avatar at the
  // chair; leaveTable or onExit removes it.
  if (avatar && avatar->getSitFlag()) {
    avatarPlayEvent(chair, 6, false);
    if (widget) widget->setTouchEnabled(false);
    LM_LOG(NOVA::LOG_INFO, "GAME", "LMAvatarAtDesk  cViewChair :%d ", chair);
  }
  // The count is reset even when the avatar was not sitting.
  updateAvatarCardCount(chair, 0);
}

// Looks the chair up again by number, so a chair emptied in the meantime does nothing. The seat is
// made visible before its action starts.
void LMAvatarDeskManager::showSeat(cocos2d::CCNode*, int chair) {
  setVisible(chair, true);
  avatarPlayEvent(chair, 5, false);
}

void LMAvatarDeskManager::avatarDeskEvent(int chair, int avatarId, cocos2d::ui::Widget* widget, int type,
                                          bool checkAlreadySit) {
  if (!validChair(chair)) return;
  LMAvatarAtDesk* avatar = m_avatars[chair];
  const bool sat = avatar && avatar->getSitFlag();
  LM_LOG(NOVA::LOG_INFO, "GAME",
         "avatarDeskEvent  cViewChair :%d nAvatarId:%d iAction:%d bAlreadySitFlag:%d bCheckAlreadySit:%d", chair,
         avatarId, type, sat ? 1 : 0, checkAlreadySit ? 1 : 0);
  // Without checkAlreadySit, a seated avatar plays the event as well.
  if (sat && checkAlreadySit) return;
  if (!avatar) onEnter(chair, avatarId, widget);
  avatarPlayEvent(chair, type, false);
}

void LMAvatarDeskManager::avatarPlayEvent(int chair, int type, bool last) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "avatarPlayEvent  cViewChair :%d  enType:%d bLast:%d", chair, type, last ? 1 : 0);
  if (LMAvatarAtDesk* avatar = getAvatarDeskItem(chair)) avatar->avatarPlayEvent(type, last);
}

void LMAvatarDeskManager::continuePlayLastAction(int chair) {
  if (LMAvatarAtDesk* avatar = getAvatarDeskItem(chair)) avatar->continuePlayLastAction();
}

std::string LMAvatarDeskManager::getAvatarActionName(int chair) {
  LMAvatarAtDesk* avatar = getAvatarDeskItem(chair);
  return avatar ? avatar->getAvatarActionName() : std::string();
}

LMAvatarAtDesk* LMAvatarDeskManager::getAvatarDeskItem(int chair) {
  return validChair(chair) ? m_avatars[chair] : nullptr;
}

bool LMAvatarDeskManager::IsRightAvatarAlreadyInPostion(int chair, int avatarId) {
  LMAvatarAtDesk* avatar = getAvatarDeskItem(chair);
  return avatar && avatar->getAvatarId() == avatarId;
}

// Chair 0 has no such count here and reports 0 even when occupied, matching
// updateAvatarLeftCardCound, which ignores it.
int LMAvatarDeskManager::getAvatarLeftCardNum(int chair) {
  LMAvatarAtDesk* avatar = chair == 1 || chair == 2 ? m_avatars[chair] : nullptr;
  return avatar ? avatar->getLeftCardCount() : 0;
}

// Goes straight to dropChair, without the avatar's own onExit that the manager's onExit calls.
void LMAvatarDeskManager::leaveTable(int chair) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMAvatarDeskManager  leaveTableWithAnimation :cVChair :%d ", chair);
  if (validChair(chair)) dropChair(chair);
}

// Acts on the seat widget, so whatever else hangs on that widget is shown or hidden with the
// figure.
void LMAvatarDeskManager::setVisible(int chair, bool visible) {
  LMAvatarAtDesk* avatar = getAvatarDeskItem(chair);
  if (avatar && avatar->getAvatarAttachNode()) avatar->getAvatarAttachNode()->setVisible(visible);
}

void LMAvatarDeskManager::updateAvatarCardCount(int chair, int count) {
  if (LMAvatarAtDesk* avatar = getAvatarDeskItem(chair)) avatar->updateAvatarCardCount(count);
}

void LMAvatarDeskManager::updateAvatarLeftCardCound(int chair, int count) {
  if (chair != 1 && chair != 2) return;
  // The second argument is true for chair 2, the left seat, and false for chair 1.
  if (LMAvatarAtDesk* avatar = m_avatars[chair]) avatar->updateAvatarLeftCardCound(count, chair == 2);
}
