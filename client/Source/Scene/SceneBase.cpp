// The base of every screen.
#include "Source/Scene/SceneBase.h"

#include <cstring>

#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/SceneBlur.h"
#include "Source/Scene/SceneShowEvent.h"
#include "Source/Scene/TipsSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUIOtherMsgParamRsp.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace {

// The message text of a server reply: its data up to the length or the first zero byte.
std::string MessageText(const NLogic::LMEventParamUIOtherMsgParamRsp& message) {
  // The length comes with the message, so it is held between 0 and the buffer size before any byte
  // is read.
  const int length = message.m_nDataLen < 0 ? 0
                     : message.m_nDataLen > NLogic::LMEventParamUIOtherMsgParamRsp::kMaxDataLen
                         ? NLogic::LMEventParamUIOtherMsgParamRsp::kMaxDataLen
                         : message.m_nDataLen;
  const char* data = reinterpret_cast<const char*>(message.m_szData);
  // strnlen never looks past the held length, so data without a zero byte is fine: length 10 with
  // a zero at index 4 gives four characters, without one it gives ten.
  return std::string(data, strnlen(data, static_cast<size_t>(length)));
}

}  // namespace

// Window and server events arrive at this member, which forwards them to the scene's virtual
// EventProc; a subclass handles events by overriding that method.
LMSceneBase::LMSceneBase() : m_eventHandler(this) {}

LMSceneBase::~LMSceneBase() {
  // A timeline of a layout that outlives the scene (one loaded into it and kept by the cache)
  // may still be playing for it: it must not report to the scene once it is gone.
  cocos2d::extension::ActionManager::shareManager()->stopActionsReportingTo(this);
  // Gives back the reference taken in showBlurBackground when the scene goes while the blur is
  // still shown.
  if (m_pBlurBackground) m_pBlurBackground->release();
}

void LMSceneBase::onEnter() {
  cocos2d::CCScene::onEnter();
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // onExit asks the same three virtual questions again to decide what to take away. An override
  // must give the same answer on entry and exit, or a delegate stays registered after the scene
  // has left.
  if (isTouchEnabled()) director->getTouchDispatcher()->addStandardDelegate(this, 0);
  if (isKeypadEnabled()) director->getKeypadDispatcher()->addDelegate(this);
  if (isAccelerometerEnabled()) director->getAccelerometer()->setDelegate(this);
  // A scene can be entered again, for example when one pushed over it is popped. The hook's return
  // value is not used, and the flag is set only after the hook has run.
  if (!m_bEnteredOnce) {
    onFirstEnter();
    m_bEnteredOnce = true;
  }
}

void LMSceneBase::onEnterTransitionDidFinish() {
  cocos2d::CCScene::onEnterTransitionDidFinish();
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  LMPopupPanelManager* popups = LMPopupPanelManager::getInstance();
  // Without either manager only the popup notice is skipped; the scene name below is announced
  // regardless.
  if (events && popups) {
    LMSceneShowEvent shown;
    events->SendEventToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MSG_SCENE_SHOW, &shown, popups->getHandle(),
                               getHandle());
  }
  LMFramework::LMEventParamBase done;
  // Takes the stored name, not getSceneName(), so a subclass that overrides the getter alone does
  // not change what is announced.
  done.strParam1 = m_strSceneName;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_INNER_REPLACE_SCENE_DONE, &done);
}

void LMSceneBase::onExit() {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // Undoes onEnter's registrations in reverse order, before the base class takes the children out.
  if (isAccelerometerEnabled()) director->getAccelerometer()->setDelegate(nullptr);
  if (isKeypadEnabled()) director->getKeypadDispatcher()->removeDelegate(this);
  if (isTouchEnabled()) director->getTouchDispatcher()->removeDelegate(this);
  LM_LOG(NOVA::LOG_INFO, "GAME", "stopAllLoopAnimation");
  cocos2d::CCScene::onExit();
  if (LMDialogManager* dialogs = LMDialogManager::getInstance()) dialogs->closeDialogsOfScene(this);
  // Comes after the dialogs are closed, so a timer the scene gains while they close is dropped
  // too. Timers set in onFirstEnter do not return on a second entry, since that hook runs once; a
  // scene that needs them again must schedule them in onEnter.
  unscheduleAllSelectors();
  if (LMPopupPanelManager* popups = LMPopupPanelManager::getInstance()) popups->onSceneExit();
  TipsSprite::onSceneExit(this);
}

bool LMSceneBase::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                            LMFramework::LMEventHandle sender) {
  (void)sender;
  if (nType != LM_EV_TP_OTHER_MSG || nEventID != LM_EV_UI_OTHERMSG_SHOWMSG) return false;
  // A null or differently typed parameter fails the cast, and the event is reported as not
  // handled.
  auto* message = dynamic_cast<NLogic::LMEventParamUIOtherMsgParamRsp*>(pParam);
  if (!message) return false;
  cocos2d::ui::LMTipsDialog* dialog = createMessageTipsDialog();
  if (!dialog) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[LMSceneBase]: no tips dialog for the server message of %s",
           m_strSceneName.c_str());
    // Still reported as handled: the event was the scene's to show, and only the log tells that no
    // dialog appeared.
    return true;
  }
  dialog->setTipsText(MessageText(*message), false);
  dialog->show();
  return true;
}

cocos2d::ui::LMTipsDialog* LMSceneBase::createMessageTipsDialog() {
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog =
      dialogs ? dialogs->createTipsDialog(m_pRootWidget, 0, kMessageTipsLayout) : nullptr;
  if (!dialog) return nullptr;
  // A layout that names its controls the table's way keeps the manager's standard names: with
  // names it lacks, the dialog would show no text and no button could close it.
  CWidgetCache* cache = CWidgetCache::getInstance();
  // The layout is fetched here only to see which label name it uses; the dialog itself was created
  // above.
  cocos2d::ui::Widget* layout = cache ? cache->createWidgetFromJsonFile(kMessageTipsLayout) : nullptr;
  // A layout that cannot be loaded is treated like one that has the label: the names are set
  // anyway. Only a loaded layout without the label keeps the standard names.
  if (!layout || layout->getOffspringByName(kMessageTipsLabel)) {
    dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", kMessageTipsLabel, "Btn_guanbi_tips",
                            "Label_neir02_tips_Copy0", "");
  } else {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[LMSceneBase]: %s has no %s; its standard controls are used", kMessageTipsLayout,
           kMessageTipsLabel);
  }
  return dialog;
}

void LMSceneBase::playUIAction(const std::string& layoutFile, const std::string& actionName) {
  if (layoutFile.empty() || actionName.empty()) return;
  // Runs before the action is started, so a subclass sees the start ahead of any finish. It is
  // called even if the layout turns out to have no such action.
  onAnimationStart(actionName);
  // The scene is passed as the callback's target, which is why the destructor stops the actions
  // that report to it.
  cocos2d::extension::ActionManager::shareManager()->playActionByName(
      layoutFile.c_str(), actionName.c_str(), this, actionobjecteventselector(LMSceneBase::onUIActionCallback));
}

void LMSceneBase::stopUIAction(const std::string& layoutFile, const std::string& actionName) {
  if (actionName.empty()) return;
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  // Unlike playUIAction, an empty layout name is accepted here: the file is then looked up by the
  // action's name.
  const std::string file = layoutFile.empty() ? actions->findFileOfAction(actionName.c_str()) : layoutFile;
  if (cocos2d::extension::ActionObject* action = actions->getActionByName(file.c_str(), actionName.c_str()))
    action->stop();
}

void LMSceneBase::onUIActionCallback(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bPerNode) {
  std::string name;
  std::string actionName;
  // The two kinds of call differ in the first name passed on. For an action "open" that drives a
  // widget "Btn_ok", the per-node call gives ("Btn_ok", "open") and the final one gives ("open",
  // "open").
  if (!bPerNode) {
    if (!pAction) return;
    actionName = pAction->getName();
    name = actionName;
  } else {
    if (!pNode) return;
    // A driven node that is no widget is still reported, with an empty name.
    if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(pNode)) name = widget->getName();
    if (pAction) actionName = pAction->getName();
  }
  onAnimationFinish(name, actionName);
  LM_LOG(NOVA::LOG_INFO, "GAME", "anim callback %s -- %s", actionName.c_str(), name.c_str());
}

void LMSceneBase::showBlurBackground() {
  // The snapshot is taken while an earlier blur is still attached. That one is then removed even
  // if no new snapshot came, so the scene holds at most one.
  cocos2d::CCNode* blur = LMSceneBlur::takeSnapshot(this);
  hideBlurBackground();
  if (!blur) return;
  addChild(blur);
  // The scene's own reference, on top of the one held as a child, keeps the pointer valid even if
  // the node is removed from the tree some other way.
  blur->retain();
  m_pBlurBackground = blur;
}

void LMSceneBase::hideBlurBackground() {
  if (!m_pBlurBackground) return;
  cocos2d::CCNode* blur = m_pBlurBackground;
  // Cleared before the removal, so isBlurBackgroundShown already says false and a nested call
  // returns early.
  m_pBlurBackground = nullptr;
  blur->removeFromParentAndCleanup(true);
  // Released last: this reference keeps the node alive while it is being removed from its parent.
  blur->release();
}
