// The enter-game answer and the enter-room loading screen of the lobby.
#include "Display/OuterMain/RecipientOuterAll.h"

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/Scene/LoadingSprite.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// The timeout runs on the director's scheduler and not on a node of the screen, so removing the
// panel does not stop it. It has to be unscheduled by hand.
cocos2d::CCScheduler* LoadingScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

// ---------------------------------------------------------------- enter-game answer

void CRecipientOuterAll::registerEvents() {
  subscribeEvent(LM_EV_UI_PINGO_ENTER_GAME_RSP, this, &CRecipientOuterAll::doEnterGameResponse);
  subscribeEvent(LM_EV_UI_PRESENTBEAN_RESULT, this, &CRecipientOuterAll::onPresentBeanResult);
}

// An nParam1 of 0 means the entry succeeded and leads to the table scene; another value is a
// failure that keeps the player in the lobby. The loading screen below listens to the same event
// and closes itself on failure.
int CRecipientOuterAll::doEnterGameResponse(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  if (param->nParam1 != 0) {
    PlayEffectSound(kFailSound);
    // The popups held back during the entry may go on, as the lobby stays in view.
    if (LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance()) popups->resume();
    return 0;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOuterAll::doEnterGameResponse enter normal room ");
  if (LMSceneManager* scenes = LMSceneManager::GetInstancePtr())
    scenes->replaceScene(LMSceneManager::kGameScene, kSceneTransition, kSceneTransitionSeconds);
  return 0;
}

// Shows the result text in a tips dialog for five seconds. Without parameter, root widget or
// dialog manager the event is dropped silently.
int CRecipientOuterAll::onPresentBeanResult(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  if (!param || !root || !dialogs) return 0;
  cocos2d::ui::LMTimerTipsDialog* dialog = dialogs->createTimerTipsDialog(root, kPresentBeanLayout);
  if (!dialog) return 0;
  dialog->setTextLabelName(kPresentBeanLabel);
  // The text arrives in GBK while the engine's labels take UTF-8; unconverted, Chinese characters
  // would come out garbled.
  dialog->setTipsText(StringUtil::gbkToUtf8(param->strParam1), false);
  dialog->setShowSeconds(kPresentBeanSeconds);
  dialog->show();
  return 0;
}

// ---------------------------------------------------------------- loading screen

CRecipientOuterEnterRoomLoading::~CRecipientOuterEnterRoomLoading() {
  LoadingScheduler()->unscheduleAllForTarget(this);
  LoadingSprite* loading = LoadingSprite::peekInstance();
  // The stop callback holds a plain pointer to this object and must not outlive it. It is removed
  // just where this screen runs the animation, since otherwise the callback may belong to another
  // panel.
  if (loading && ownsLoadingAnimation()) loading->setStopCallback(nullptr);
}

// The panel is built as soon as the provider is known; init comes through here as well.
void CRecipientOuterEnterRoomLoading::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  initLoadingPanel();
}

void CRecipientOuterEnterRoomLoading::registerEvents() {
  subscribeEvent(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING, this, &CRecipientOuterEnterRoomLoading::showLoading);
  subscribeEvent(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING, this, &CRecipientOuterEnterRoomLoading::hideLoading);
  subscribeEvent(LM_EV_UI_PINGO_ENTER_GAME_RSP, this, &CRecipientOuterEnterRoomLoading::onEnterGameResult);
}

// Runs from setProvider and again on each showLoading. A panel already in the body is found by
// name and reused, so repeated showings do not stack copies; after an exit has removed it, it is
// built anew. It ends hidden in either case.
void CRecipientOuterEnterRoomLoading::initLoadingPanel() {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::Widget* body = root ? root->getOffspringByName(kBody) : nullptr;
  auto* panel = dynamic_cast<cocos2d::ui::Layout*>(body ? body->getOffspringByName(kPanel) : nullptr);
  if (!panel && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    // Loading needs the folder, giving "image/UI/EnterRoomLoading/EnterRoomLoading_1.json", while
    // the timeline calls further down use the bare kLayout.
    const std::string path = std::string(kLayoutFolder) + kLayout;
    if (cocos2d::ui::Widget* tree = cache ? cache->createWidgetFromJsonFile(path.c_str()) : nullptr) {
      body->addChild(tree);
      // Searched by name rather than taken from tree, because the panel wanted may lie below the
      // root of the loaded layout.
      panel = dynamic_cast<cocos2d::ui::Layout*>(body->getOffspringByName(kPanel));
    }
  }
  if (panel) addFullScreenWidget(panel);
  m_pEnterLoading = panel;
  if (m_pEnterLoading)
    m_pEnterLoading->setVisible(false);
  else
    LogNullMember("m_pEnterLoading");
}

// True while the shared animation is showing on the host this screen started it on. It guards each
// place that stops the animation or clears its callback, so another panel's loading display is not
// disturbed.
bool CRecipientOuterEnterRoomLoading::ownsLoadingAnimation() const {
  // Compared by address only: the host may already be gone with the lobby's tree.
  LoadingSprite* loading = LoadingSprite::peekInstance();
  return loading && m_pLoadingHost && loading->isShowing() && loading->getHost() == m_pLoadingHost;
}

// Prepares the panel, starts the shared animation on its host, then shows the screen and arms the
// timeout. Without a host it returns before any of that, leaving no timer behind.
int CRecipientOuterEnterRoomLoading::showLoading(int, LMFramework::LMEventParam*) {
  initLoadingPanel();
  onResize();
  cocos2d::ui::Widget* host = m_pEnterLoading ? m_pEnterLoading->getOffspringByName(kLoadingHost) : nullptr;
  if (!host) return 0;
  // A repeated request starts the 15 seconds again: shown at second 0 and again at second 10, the
  // screen times out at second 25.
  LoadingScheduler()->unscheduleSelector(schedule_selector(CRecipientOuterEnterRoomLoading::onTimeout), this);
  if (LoadingSprite* loading = LoadingSprite::getInstance()) {
    // Restarting over this screen must not end it through the running showing's callback.
    if (ownsLoadingAnimation()) loading->setStopCallback(nullptr);
    loading->startOnWidget(host, 0);
    // Remembered for ownsLoadingAnimation, which compares the animation's current host with it.
    m_pLoadingHost = host;
    // If the animation is stopped from elsewhere, the screen and its timer go with it.
    loading->setStopCallback([this] { hide(); });
  }
  m_pEnterLoading->setVisible(true);
  // The scheduler would repeat this every 15 seconds; hide unschedules it, so it fires once per
  // showing.
  LoadingScheduler()->scheduleSelector(schedule_selector(CRecipientOuterEnterRoomLoading::onTimeout), this,
                                       kTimeoutSeconds, false);
  return 0;
}

int CRecipientOuterEnterRoomLoading::hideLoading(int, LMFramework::LMEventParam*) {
  hide();
  return 0;
}

void CRecipientOuterEnterRoomLoading::onTimeout(float) { hide(); }

// The common end for a hide request, the timeout, a failed entry, the stop callback and the exit.
// It may run when nothing is shown.
void CRecipientOuterEnterRoomLoading::hide() {
  LoadingScheduler()->unscheduleSelector(schedule_selector(CRecipientOuterEnterRoomLoading::onTimeout), this);
  // The shared animation is stopped only where this screen runs it: elsewhere it belongs to
  // another panel.
  if (ownsLoadingAnimation()) LoadingSprite::peekInstance()->stopOnWidget();
  // Forgotten after the ownership check above, which needs it.
  m_pLoadingHost = nullptr;
  if (m_pEnterLoading)
    m_pEnterLoading->setVisible(false);
  else
    LogNullMember("m_pEnterLoading");
  // The next showing begins its tips from the start.
  m_nTipIndex = 0;
}

// A successful entry leaves the screen up, covering the change to the table scene.
int CRecipientOuterEnterRoomLoading::onEnterGameResult(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param && param->nParam1 != 0) hide();
  return 0;
}

// Each end of the tips timeline moves on to the next text and plays the timeline again. With three
// tips the first two ends show entries 1 and 2; the third makes the index 3, which is past the
// list, so the label is hidden and the chain stops.
void CRecipientOuterEnterRoomLoading::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  if (selectflow::NameOf(pSender) != kTips || selectflow::NameOf(pData) != kTipsAnimation) return;
  ++m_nTipIndex;
  auto* tips =
      dynamic_cast<cocos2d::ui::Label*>(m_pEnterLoading ? m_pEnterLoading->getOffspringByName(kTips) : nullptr);
  if (!tips) {
    LogNullMember("pLabTips");
    return;
  }
  if (m_nTipIndex < static_cast<int>(m_vecLoadingTips.size())) {
    tips->setVisible(true);
    tips->setText(m_vecLoadingTips[static_cast<size_t>(m_nTipIndex)]);
    selectflow::PlayTimeline(m_pProvider, kLayout, kTipsAnimation);
  } else {
    tips->setVisible(false);
  }
}

void CRecipientOuterEnterRoomLoading::onEnter() {
  CRecipient::onEnter();
  onResize();
  // A timeout left from an earlier showing must not fire into the newly entered lobby.
  LoadingScheduler()->unscheduleSelector(schedule_selector(CRecipientOuterEnterRoomLoading::onTimeout), this);
}

// hide runs first, while panel and host are still there to be stopped. The timelines are released
// next, then the panel is unregistered and removed, and the base class exits last.
void CRecipientOuterEnterRoomLoading::onExit() {
  hide();
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayout);
  if (m_pEnterLoading) {
    removeFullScreenWidget(m_pEnterLoading);
    m_pEnterLoading->removeFromParent();
    m_pEnterLoading = nullptr;
  }
  CRecipient::onExit();
}

}  // namespace NDisplay
