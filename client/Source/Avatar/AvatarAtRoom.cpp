/*
 * Shows a figure in a lobby widget, or a picture with a spinner when none can be had. A
 * synchronous entry plays its event at once; an asynchronous one parks it in m_nPendingEvent until
 * onLoadAvatarFinish replays it. avatarPlayEvent places the figure before playing the action, and
 * a greeting also starts a timer that leads back to "zhanshi". Both failure paths end in
 * showDefaultPicture.
 */
#include "Source/Avatar/AvatarAtRoom.h"

#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "sdk/Log/LMLog.h"

namespace {
cocos2d::CCScheduler* roomScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

const char kDefaultPicture[] = "image/Animation/AvatarAtRoomDefault.png";
const cocos2d::CCPoint kLoadingPosition(130, 260);
constexpr float kLoadingScale = 0.8f;
}  // namespace

LMAvatarAtRoom::~LMAvatarAtRoom() { stopLoading(); }

// Nulling the pointer lets entry, exit and the destructor each call this without releasing the
// spinner twice.
void LMAvatarAtRoom::stopLoading() {
  if (!m_pLoading) return;
  m_pLoading->stopOnWidget();
  m_pLoading->release();
  m_pLoading = nullptr;
}

bool LMAvatarAtRoom::onEnter(int avatarId, cocos2d::ui::Widget* widget, int type, bool async,
                             cocos2d::CCObject* loadTarget, SEL_AvatarEntered loadCallback, float scale) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMAvatarAtRoom nAvatarID = %d", avatarId);
  stopLoading();
  if (widget) {
    widget->removeChildByTag(kDefaultPictureTag, true);
    widget->removeAllChildren();
  }
  m_fScale = scale;
  // Stored before the load is requested, so a finish at any later moment finds it. A refused
  // request clears it again below.
  if (async) m_nPendingEvent = type;
  if (LMAvatarBase::onEnter(avatarId, widget, "zhanshi", async, loadTarget, loadCallback)) {
    if (!async) avatarPlayEvent(type);
    return true;
  }
  m_nPendingEvent = kNoPendingEvent;
  showDefaultPicture(widget, scale);
  return false;
}

void LMAvatarAtRoom::onLoadAvatarFailed() {
  m_nPendingEvent = kNoPendingEvent;
  showDefaultPicture(getAvatarAttachNode(), m_fScale);
}

void LMAvatarAtRoom::showDefaultPicture(cocos2d::ui::Widget* widget, float scale) {
  if (!widget) {
    LMAvatarBase::removeAvatarAnim();
    return;
  }
  // This also clears the attach node, which is why the widget comes in as a parameter. With no
  // figure left, later events are only parked.
  LMAvatarBase::removeAvatarAnim();  // the id becomes 0
  cocos2d::ui::ImageView* picture = cocos2d::ui::ImageView::create();
  picture->loadTexture(kDefaultPicture);
  picture->setTag(kDefaultPictureTag);
  // Anchored like the host and standing on its anchor point: it covers the host's box.
  picture->setAnchorPoint(widget->getAnchorPoint());
  picture->setPosition(widget->getChildSpaceCorner() + widget->getAnchorPointInPoints());
  picture->setScale(scale);
  m_pLoading = RegionLoadingSprite::create();
  if (m_pLoading) {
    m_pLoading->setPosition(kLoadingPosition);
    m_pLoading->startOnWidget(picture, true, kLoadingScale);
  }
  widget->addChild(picture);
}

void LMAvatarAtRoom::avatarPlayEvent(int type) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMAvatarAtRoom avatarPlayEvent start enType = %d", type);
  CAvatarAnimBase* anim = getAvatarAnim();
  cocos2d::ui::Widget* widget = getAvatarAttachNode();
  // There is one slot, so the newest event wins. With no figure yet, entering with 30 and then
  // receiving 35 replays only 35, which places the figure by preset 6.
  if (!anim || !widget || !config()) {
    m_nPendingEvent = type;
    return;
  }
  switch (type) {
    case enumConfigActionOutGameLeft:
    case enumConfigActionOutGameRight: anim->placeForView(3, widget); break;
    case enumConfigActionOutGameRank: anim->placeForView(4, widget); break;
    case enumConfigActionOutGameMark: anim->placeForView(5, nullptr); break;
    case enumConfigActionOutGamePersonInfo: anim->placeForView(6, nullptr); break;
    default: break;
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "(itr->second.pConfig) == NULL = %d", 0);
  LMAvatarBase::avatarPlayEvent(type);
  if (getAvatarActionName() != "dazhaohu") return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMAvatarAtRoom::avatarPlayEvent this = %x",
         static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
  // A timer of the avatar's, not a call action on the figure: such an action holds the avatar,
  // which then outlives its owner's release and goes only inside the engine's clean-up of its
  // own figure, pulling the figure out of the tree under it.
  const cocos2d::SEL_SCHEDULE greeting = schedule_selector(LMAvatarAtRoom::onGreetingTimer);
  roomScheduler()->unscheduleSelector(greeting, this);
  // Interval 0 and repeat 0 make this fire once, after the greeting's own length.
  roomScheduler()->scheduleSelector(greeting, this, 0, 0, anim->getActionDuration("dazhaohu"), false);
}

void LMAvatarAtRoom::onGreetingTimer(float) {
  roomScheduler()->unscheduleSelector(schedule_selector(LMAvatarAtRoom::onGreetingTimer), this);
  onGreetingEnd();
}

void LMAvatarAtRoom::onGreetingEnd() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "updateTimerForAvatar0ActionChange");
  cocos2d::ui::Widget* widget = getAvatarAttachNode();
  CAvatarAnimBase* anim = getAvatarAnim();
  if (!widget || !anim) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "updateTimerForAvatar0ActionChange m_pAttachNode == NULL || m_pAvatar == NULL ");
    return;
  }
  widget->setTouchEnabled(true);
  // Played directly on the figure, so getAvatarActionName still answers "dazhaohu" while the
  // figure shows off. Count 0 leaves the looping to the action's own setting.
  anim->playAction("zhanshi", 0);
}

void LMAvatarAtRoom::onLoadAvatarFinish(int, cocos2d::ui::Widget*, CAvatarAnimBase* anim) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMAvatarAtRoom::onLoadAvatarFinish");
  if (anim) anim->showShadow(false, false, false);
  if (m_nPendingEvent == kNoPendingEvent) return;
  const int pending = m_nPendingEvent;
  // Emptied before the replay, because avatarPlayEvent may park the event again and clearing
  // afterwards would lose it.
  m_nPendingEvent = kNoPendingEvent;
  avatarPlayEvent(pending);
}

void LMAvatarAtRoom::onExit() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMAvatarAtRoom onExit");
  stopLoading();
  LMAvatarBase::onExit();
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMAvatarAtRoom onExit end");
}

void LMAvatarAtRoom::stopAction() {
  // A greeting timer left running would still enable touch and switch the action. The base's step
  // timer stays, so the skeleton itself keeps moving.
  roomScheduler()->unscheduleSelector(schedule_selector(LMAvatarAtRoom::onGreetingTimer), this);
  if (CAvatarAnimBase* anim = getAvatarAnim()) anim->stopNodeActions();
}
