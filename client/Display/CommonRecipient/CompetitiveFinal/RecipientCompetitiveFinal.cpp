// The ranked final display: the end-fight reply opens the result board (or an error dialog), and
// every way out of it leads back to the lobby.
#include "Display/CommonRecipient/CompetitiveFinal/RecipientCompetitiveFinal.h"

#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/CompetitiveFinal/CompetitiveFinalFightDuan.h"
#include "Display/Logic/IProvider.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/extension/filters/CCFilter.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

cocos2d::CCScheduler* FinalScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

void FinalSend(int nEventId) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->SendEvent(nEventId, nullptr);
}

}  // namespace

// Both calls do nothing once onExit has run them, because the deferred flag is clear and the board
// pointer is null by then.
CRecipientCompetitiveFinal::~CRecipientCompetitiveFinal() {
  cancelDeferred();
  closeBoard();
}

void CRecipientCompetitiveFinal::registerEvents() {
  subscribeEvent(LM_EV_LGE_RSP_UI_END_FIGHT, this, &CRecipientCompetitiveFinal::onRspEndFight);
}

void CRecipientCompetitiveFinal::onExit() {
  cancelDeferred();
  closeBoard();
  CRecipient::onExit();
}

// The names arrive as CCString objects. A null or differently typed argument reaches the board as
// an empty string, and an event without a board is dropped.
void CRecipientCompetitiveFinal::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  if (!m_pBoard) return;
  auto* node = dynamic_cast<cocos2d::CCString*>(pSender);
  auto* animation = dynamic_cast<cocos2d::CCString*>(pData);
  m_pBoard->onAnimationFinish(node ? node->getCString() : "", animation ? animation->getCString() : "");
}

// A result of 0 builds the board, queues the star changes and shows it. Any other result drops the
// board and, except for kErrorSilent, opens a tips dialog whose OK leads to the lobby.
int CRecipientCompetitiveFinal::onRspEndFight(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onRspEndFight]: enter! errno:%d", param->nResult);
  if (param->nResult == 0) {
    createBoard();
    LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    // An empty change list queues nothing, so a newly made board has no steps and
    // doShowCompetitiveFinal goes straight to the lobby.
    if (m_pBoard && !ranked->m_vecFightStarChange.empty())
      m_pBoard->setResultData(ranked->m_vecFightStarChange, param->nParam1);
    // The list is used up here, even when no board could be made, so the next reply cannot replay
    // these changes.
    ranked->m_vecFightStarChange.clear();
    doShowCompetitiveFinal();
    return 0;
  }
  closeBoard();
  LM_LOG(NOVA::LOG_ERROR, "GAME", "[onRspEndFight]: error occur!, exit game scene! errno:%d", param->nResult);
  // The dialog needs the provider's body as its parent, so without a provider the error ends here
  // as quietly as kErrorSilent does.
  if (param->nResult == kErrorSilent || !m_pProvider) return 0;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog =
      dialogs ? dialogs->createTipsDialog(m_pProvider->getBody(5), 1, kErrorLayout) : nullptr;
  if (!dialog) return 0;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  // Result 16231 shows text 134; every other code that gets this far shows text 83.
  dialog->setTipsText(outer->getStringByID(param->nResult == kErrorRoundOver ? kStrRoundOver : kStrEndFailed), false);
  dialog->setButtonCallbacks(this, dialogcallback(CRecipientCompetitiveFinal::onErrorDialogOK),
                             dialogcallback(CRecipientCompetitiveFinal::onErrorDialogCancel));
  // onErrorDialogOK compares the id it is handed with this one before it leaves for the lobby.
  dialog->setDialogId(kErrorDialogKind);
  dialog->show();
  return 0;
}

// Leaves m_pBoard null without a provider, so callers must check it afterwards. A live board that
// is not waiting to close is kept and reused.
void CRecipientCompetitiveFinal::createBoard() {
  if (!m_pProvider) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[init]: provider NULL!");
    return;
  }
  // A board still waiting for its close goes now: the new one takes the same layout.
  if (m_bDeferred) {
    cancelDeferred();
    closeBoard();
  }
  if (m_pBoard) return;
  m_pBoard = new CCompetitiveFinalFightDuan();
  m_pBoard->setOwner(this, 0);
}

void CRecipientCompetitiveFinal::doShowCompetitiveFinal() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[doShowCompetitiveFinal]: enter!");
  if (!m_pBoard || !m_pBoard->hasResultSteps()) {
    exitToLobby();
    return;
  }
  m_pBoard->show();
  onResize();
  if (cocos2d::ui::Widget* root = m_pBoard->getRoot()) {
    // A board reused from an earlier reply may still carry its blur; taking that off first keeps a
    // second pair of filters from stacking on the same root.
    if (m_bBlurAdded) removeFilterNode(root);
    cocos2d::CCArray* filters = cocos2d::CCArray::create();
    filters->addObject(cocos2d::extension::CCGaussianHBlurFilter::create(kBlurStrength));
    filters->addObject(cocos2d::extension::CCGaussianVBlurFilter::create(kBlurStrength));
    // The flag records whether a filter node was really attached, so closeBoard removes only what
    // exists.
    m_bBlurAdded = addFilterNode(root, filters, 2, 1, nullptr, nullptr) != nullptr;
  }
}

// The member is cleared before the teardown starts, so an animation callback or a nested close
// during hide() or onClose() finds no board and returns. The local pointer carries the board to
// its release, which gives up the reference taken by new in createBoard.
void CRecipientCompetitiveFinal::closeBoard() {
  if (!m_pBoard) return;
  CCompetitiveFinalFightDuan* board = m_pBoard;
  m_pBoard = nullptr;
  if (m_bBlurAdded && board->getRoot()) removeFilterNode(board->getRoot());
  m_bBlurAdded = false;
  // Effects, timelines and counters stop before the board goes, then the layout is let go.
  board->hide();
  board->onClose();
  board->release();
}

// Closes the board at once, unlike exitCompetitiveFinal, so it must not be called from one of the
// board's own handlers.
void CRecipientCompetitiveFinal::exitToLobby() {
  closeBoard();
  leaveForLobby();
}

// The show event goes out even when the lobby is already the current scene. The leave requests,
// the scene change and the reset of the in-game UI data follow only from another scene.
void CRecipientCompetitiveFinal::leaveForLobby() {
  FinalSend(LM_EV_UTE_REQ_SHOW_COMPETITIVE);
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  if (!scenes || scenes->getCurrentSceneName() == LMSceneManager::kOuterMainScene) return;
  FinalSend(LM_EV_UI_PINGO_LEAVE_ROOM_REQ);
  FinalSend(LM_EV_UTU_ON_TOUCH_LEAVE_ROOM);
  scenes->replaceScene(LMSceneManager::kOuterMainScene, LM_TRANSITION_DEFAULT, 1.0f);
  LMDataManager::GetInstancePtr()->getInGameUserData()->m_stUIData.Reset();
}

void CRecipientCompetitiveFinal::exitCompetitiveFinal() {
  scheduleClose();
  leaveForLobby();
}

void CRecipientCompetitiveFinal::hideCompetitiveFinal() { scheduleClose(); }

// The board is only hidden here: m_pBoard stays set until onDeferredClose runs, which is why
// createBoard has to check the flag.
void CRecipientCompetitiveFinal::scheduleClose() {
  if (m_pBoard && m_pBoard->getRoot()) m_pBoard->getRoot()->setVisible(false);
  // A second request before the callback runs keeps the first schedule.
  if (m_bDeferred) return;
  m_bDeferred = true;
  // Zero interval, repeat and delay make the selector fire once, on the scheduler's next update.
  FinalScheduler()->scheduleSelector(schedule_selector(CRecipientCompetitiveFinal::onDeferredClose), this, 0.f, 0, 0.f,
                                     false);
}

void CRecipientCompetitiveFinal::cancelDeferred() {
  if (!m_bDeferred) return;
  m_bDeferred = false;
  FinalScheduler()->unscheduleSelector(schedule_selector(CRecipientCompetitiveFinal::onDeferredClose), this);
}

// Clearing the flag first lets a later board schedule its own close.
void CRecipientCompetitiveFinal::onDeferredClose(float) {
  cancelDeferred();
  closeBoard();
}

// The provider is called even without a board, and then receives a null layout.
void CRecipientCompetitiveFinal::requestProviderAnimation(const char* szAction) {
  cocos2d::ui::Layout* root = m_pBoard ? dynamic_cast<cocos2d::ui::Layout*>(m_pBoard->getRoot()) : nullptr;
  if (m_pProvider) m_pProvider->playAnimation(root, cocos2d::CCString::create(szAction));
}

void CRecipientCompetitiveFinal::onErrorDialogOK(int nKind, cocos2d::ui::LMDialogBase*) {
  if (nKind == kErrorDialogKind) exitToLobby();
}

// Cancel does not leave for the lobby. onRspEndFight has already closed the board before opening
// the dialog, so this usually finds nothing to do.
void CRecipientCompetitiveFinal::onErrorDialogCancel(int, cocos2d::ui::LMDialogBase*) { closeBoard(); }

}  // namespace NDisplay
