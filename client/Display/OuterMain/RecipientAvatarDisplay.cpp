// The lobby's worn-role avatar: reloaded when the worn role changes or its skeleton arrives,
// greeting the pointer at most once per pause, with its change and level-up buttons.
#include "Display/OuterMain/RecipientAvatarDisplay.h"

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/ShopData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "Source/Avatar/AvatarBaseFactory.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Keeps one live avatar attached to a node of the lobby panel and in step with the role the shop
// data reports as worn. setProvider must run first: it finds the widgets, creates the avatar and
// hooks up the touch handlers, while the model itself is entered later, from onEnterFinish or
// showAvatar. Events and arriving resources lead to refreshAvatar, which swaps the model only when
// the worn id differs from the shown one. Pointer handlers share m_bHoverBusy with a scheduler
// timer that spaces out the greetings. The two button handlers report a statistic and then send an
// event for the view to open.
void reportAvatarButton(int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(CRecipientAvatarDisplay::kStatistic, nAction);
}

cocos2d::CCScheduler* displayScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

CRecipientAvatarDisplay::~CRecipientAvatarDisplay() {
  // Drops a pending greeting timer before the avatar is let go. The avatar is told to exit first
  // and released afterwards, the same order makeAvatar uses.
  displayScheduler()->unscheduleAllForTarget(this);
  if (m_pAvatar) {
    m_pAvatar->onExit();
    m_pAvatar->release();
  }
}

cocos2d::ui::Widget* CRecipientAvatarDisplay::widget(const char* szName) const {
  // Looked up by name on every call rather than cached, so callers must be ready for null when
  // there is no provider or no such widget.
  return FindNamedWidget(m_pProvider ? m_pProvider->getWidget() : nullptr, szName);
}

void CRecipientAvatarDisplay::makeAvatar() {
  // The old avatar leaves its node before the reference held here is dropped. The new one starts
  // with the reference from new, which the next makeAvatar or the destructor releases. It shows
  // nothing until its onEnter is called.
  if (m_pAvatar) {
    m_pAvatar->onExit();
    m_pAvatar->release();
  }
  m_pAvatar = new LMAvatarAtRoom();
}

void CRecipientAvatarDisplay::setProvider(IProvider* pProvider) {
  // The qualified call matters: init is overridden to call setProvider, so a plain init here would
  // recurse without end. It also comes before the widget lookups, which go through m_pProvider.
  CRecipient::init(pProvider);
  // With a null provider only the base class is told; the widgets and avatar from an earlier
  // provider are left as they were.
  if (!pProvider) return;
  cocos2d::ui::Widget* panel = widget(kPanel);
  m_pAvatarNode = FindNamedWidget(panel, "Img_avatar_node");
  m_pEffectPanel = FindNamedWidget(panel, "Panel_Role_Effect");
  makeAvatar();
  pProvider->registerUpdate("", this);
  if (m_pAvatarNode) {
    m_pAvatarNode->setTouchEnabled(true);
    m_pAvatarNode->addTouchEventListener(this, toucheventselector(CRecipientAvatarDisplay::onTouchAvatarNode));
  }
  // The buttons start hidden and appear only while the pointer is over the avatar or its touch
  // area.
  ShowWidget(widget("Img_avatar_btns"), false, "Img_avatar_btns");
  cocos2d::ui::Widget* root = pProvider->getWidget();
  BindChild(this, root, "Img_avatar_touch_area", toucheventselector(CRecipientAvatarDisplay::onTouchAvatarArea));
  BindChild(this, root, "Button_Avatar_change", toucheventselector(CRecipientAvatarDisplay::onTouchChangeAvatar));
  BindChild(this, root, "Button_Avatar_levelup", toucheventselector(CRecipientAvatarDisplay::onTouchLevelUpAvatar));
}

void CRecipientAvatarDisplay::setAvatarNode(cocos2d::ui::Widget* pAttachNode, cocos2d::ui::Widget* pEffectPanel) {
  m_pAvatarNode = pAttachNode;
  m_pEffectPanel = pEffectPanel;
  // A fresh avatar is made for the new node, so the caller still has to show a role through
  // showAvatar or wait for the next refresh.
  makeAvatar();
}

void CRecipientAvatarDisplay::showAvatar(int nAvatarId) {
  if (!m_pAvatar || !m_pAvatarNode) return;
  // onExit comes before each onEnter, even for an avatar that has not entered yet, so
  // LMAvatarAtRoom has to accept that. The id need not be the worn role: if 7 is shown while 5 is
  // worn, the next refreshAvatar finds 7 and 5 different and goes back to 5.
  m_pAvatar->onExit();
  m_pAvatar->onEnter(nAvatarId, m_pAvatarNode, enumConfigActionOutGameLeft, false, nullptr, nullptr, 1.0f);
}

void CRecipientAvatarDisplay::onEnter() {
  CRecipient::onEnter();
  if (cocos2d::ui::Widget* panel = widget(kPanel)) panel->setVisible(true);
}

void CRecipientAvatarDisplay::onEnterFinish() {
  if (!m_pAvatar) return;
  refreshAvatar();
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kMainLayout, "Panel_shuibo_donghua");
}

void CRecipientAvatarDisplay::onExit() {
  displayScheduler()->unscheduleAllForTarget(this);
  // The timer that would clear this flag has just been removed, so it is cleared by hand;
  // otherwise the avatar would not greet again after the lobby is reopened.
  m_bHoverBusy = false;
  if (m_pAvatar) m_pAvatar->onExit();
  CRecipient::onExit();
}

void CRecipientAvatarDisplay::onResourceReady(std::string name) {
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const std::string file = LMAvatarBaseData::GetInstancePtr()->getFileName(shop->getCurrentRoleID());
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onResourceReady]: self:%s, post:%s", name.c_str(), file.c_str());
  // An avatar without a file name of its own waits for nothing.
  if (!file.empty() && name.find(file) != std::string::npos) refreshAvatar();
}

void CRecipientAvatarDisplay::registerEvents() {
  subscribeEvent(LM_EV_LTU_RSP_NEWBIE_INIT_AVATAR, this, &CRecipientAvatarDisplay::onRspAvatar);
  subscribeEvent(LOCAL_EVENT_REFRESH_AVATAR, this, &CRecipientAvatarDisplay::onRefreshAvatar);
  subscribeEvent(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, this, &CRecipientAvatarDisplay::onRefreshAvatar);
  subscribeEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, this, &CRecipientAvatarDisplay::onOutMainModuleDisplay);
}

int CRecipientAvatarDisplay::onRspAvatar(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "#newbie avatar# CRecipientAvatarDisplay::onRspAvatar");
  // Sent as an event instead of calling refreshAvatar directly, so other subscribers hear of the
  // change too; this object gets it back through onRefreshAvatar.
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_REFRESH_AVATAR, nullptr);
  return 0;
}

int CRecipientAvatarDisplay::onRefreshAvatar(int, LMFramework::LMEventParam*) {
  refreshAvatar();
  return 0;
}

int CRecipientAvatarDisplay::onOutMainModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  cocos2d::ui::Widget* panel = widget(kPanel);
  // A missing parameter, or one of another type, gives null from the cast and leaves the panel as
  // it is.
  if (!param || !panel) return 0;
  // Both branches are cast to the common base because the conditional operator cannot join two
  // unrelated pointer types by itself.
  cocos2d::CCFiniteTimeAction* change = param->bParam1
                                            ? static_cast<cocos2d::CCFiniteTimeAction*>(cocos2d::CCShow::create())
                                            : static_cast<cocos2d::CCFiniteTimeAction*>(cocos2d::CCHide::create());
  panel->runAction(cocos2d::CCSequence::createWithTwoActions(cocos2d::CCDelayTime::create(kShowDelay), change));
  return 0;
}

void CRecipientAvatarDisplay::refreshAvatar() {
  if (!m_pAvatar || !m_pAvatarNode) return;
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const int oldId = m_pAvatar->getAvatarId();
  const int newId = shop->getCurrentRoleID();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientAvatarDisplay::refreshAvatar oldId = %d,newId = %d", oldId, newId);
  // Any type other than permanent counts as a trial and shows the time-left tips.
  const bool trial = shop->getCurrentRoleType() != E_AVATAR_TYPE_PERMANENT;
  cocos2d::ui::Widget* tips = widget("Img_remain_Exp_Tips");
  if (tips)
    tips->setVisible(trial);
  else
    LogNullMember("pImageRemainTips");
  const RoleSvrData* data = shop->getRoleSvrDataAnyType(newId);
  if (trial && tips && data) {
    // The text is set before centring, since its new width decides where the children go.
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(tips, "Label_remain_Exp_tips_2")))
      label->setText(shop->formatRoleLeftTime(newId, data->m_nAvatarType, 0));
    LMUIUtility::centeringChildrenInHorizontal(tips);
  }
  // The tips above are refreshed even for an unchanged role, because its type or remaining time
  // can change while the id stays the same. Only the costly model swap is skipped.
  if (oldId == newId) return;
  m_pAvatar->onExit();
  m_pAvatar->onEnter(newId, m_pAvatarNode, enumConfigActionOutGameLeft, false, nullptr, nullptr, 1.0f);
  CAvatarAnimBase* anim = m_pAvatar->getAvatarAnim();
  if (anim) anim->showShadow(true, false, false);
  LMAvatarBaseFactory::getInstance()->purgeCache();
  LM_LOG(NOVA::LOG_EVENT, "GAME",
         "CRecipientAvatarDisplay::refreshAvatar, newId = %d, m_pAvatarNode = %x, pAvatarAnim = %x", newId,
         static_cast<unsigned>(reinterpret_cast<uintptr_t>(m_pAvatarNode)),
         static_cast<unsigned>(reinterpret_cast<uintptr_t>(anim)));
}

void CRecipientAvatarDisplay::clearHoverBusy(float) {
  // The selector was scheduled to repeat, so it removes itself on its first call and acts as a
  // one-shot timer.
  displayScheduler()->unscheduleSelector(schedule_selector(CRecipientAvatarDisplay::clearHoverBusy), this);
  m_bHoverBusy = false;
}

void CRecipientAvatarDisplay::onTouchAvatarNode(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    ShowWidget(widget("Img_avatar_btns"), true, "Img_avatar_btns");
    CAvatarAnimBase* anim = m_pAvatar ? m_pAvatar->getAvatarAnim() : nullptr;
    // The buttons are already visible by now, so the pause holds back only the greeting. After a
    // greeting at 0 s, pointing again at 1 s brings just the buttons, and pointing at 3 s greets
    // again, as the 2.2 s pause has run out.
    if (m_bHoverBusy || !anim) return;
    m_pAvatar->avatarPlayEvent(enumConfigActionOutGameLeft);
    anim->showShadow(true, false, false);
    m_bHoverBusy = true;
    displayScheduler()->scheduleSelector(schedule_selector(CRecipientAvatarDisplay::clearHoverBusy), this,
                                         kGreetingPause, false);
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    cocos2d::ui::Widget* area = widget("Img_avatar_touch_area");
    const cocos2d::CCPoint& last = cocos2d::CCEGLView::sharedOpenGLView()->getLastTouch();
    // Leaving the avatar for the touch area keeps the buttons up so they can be reached; the
    // area's own hover-out hides them later.
    if (area && area->hitTest(last)) return;
    ShowWidget(widget("Img_avatar_btns"), false, "Img_avatar_btns");
  }
}

void CRecipientAvatarDisplay::onTouchAvatarArea(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) ShowWidget(widget("Img_avatar_btns"), true, "Img_avatar_btns");
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) ShowWidget(widget("Img_avatar_btns"), false, "Img_avatar_btns");
}

void CRecipientAvatarDisplay::onTouchChangeAvatar(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  reportAvatarButton(kStatisticChange);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_ROLE, nullptr);
}

void CRecipientAvatarDisplay::onTouchLevelUpAvatar(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  reportAvatarButton(kStatisticLevelUp);
  // The parameter lives on the stack, so a listener must not keep its address after this handler
  // returns. It carries the shown avatar's id, or 0 without an avatar, and whether the worn role
  // is a trial.
  LMFramework::LMEventParamBase param;
  param.nParam1 = m_pAvatar ? m_pAvatar->getAvatarId() : 0;
  param.bParam1 = ShopDataManager::getInstancePtr()->getCurrentRoleType() != E_AVATAR_TYPE_PERMANENT;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW, &param);
}

}  // namespace NDisplay
