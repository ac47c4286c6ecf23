/*
 * Puts up the closing board of a match, and holds it back while the player is still looking at a
 * result board. The logic event for the match's end either shows the final at once or leaves
 * m_bFinalPending in the shared round data; the local event sent when a result board is done picks
 * that mark up. Both paths meet in showFinal, which builds the layout if that has not succeeded
 * yet, blurs the table and lets the match info choose the board. The three board objects share one
 * layout root and live as long as this recipient.
 */
#include "Display/InGameMain/RecipientChallengeFinal.h"

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalEliminate.h"
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalOther.h"
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalTop.h"
#include "Display/InGameMain/MatchTableSteps.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCString.h"
#include "engine/extension/filters/CCFilter.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/reader/ActionManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

// The boards are created without widgets; initFinalUI hands each of them the layout root, and may
// do so again for a new provider.
CRecipientChallengeFinal::CRecipientChallengeFinal()
    : m_pTop(new CChallengeFinalTop()),
      m_pOther(new CChallengeFinalOther()),
      m_pEliminate(new CChallengeFinalEliminate()) {}

CRecipientChallengeFinal::~CRecipientChallengeFinal() {
  // The timelines belong to the shared ActionManager and would outlive this object, so they are
  // stopped before the boards are deleted.
  stopBoardActions();
  delete m_pTop;
  delete m_pOther;
  delete m_pEliminate;
}

void CRecipientChallengeFinal::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  initFinalUI();
}

// True when the layout root was found or made by this call, false without a provider or a layout.
// showFinal relies on that result to try once more when the first attempt came too early.
bool CRecipientChallengeFinal::initFinalUI() {
  bool made = false;
  if (!m_pProvider) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[init]: provider NULL!");
  } else {
    cocos2d::ui::Layout* body = m_pProvider->getBody(2);
    // A new final layout brings its own timelines; those of an earlier one go.
    if (body && !body->getOffspringByName(kRootName))
      cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutName);
    m_pFinalRoot = getOrCreateLayout(kRootName, body, kLayoutFile);
    if (!m_pFinalRoot) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[init]: no ui!");
    } else {
      addFullScreenWidget(m_pFinalRoot);
      m_pTop->init(this, m_pFinalRoot);
      m_pOther->init(this, m_pFinalRoot);
      m_pEliminate->init(this, m_pFinalRoot);
      cocos2d::ui::Widget* root = m_pProvider->getWidget();
      cocos2d::ui::Widget* leave = root ? root->getOffspringByName(kLeaveButton) : nullptr;
      // The table's own leave button is cloned under the same name. The name check keeps a
      // repeated run on an existing root from adding a second copy.
      if (leave && !m_pFinalRoot->getChildByName(kLeaveButton)) {
        cocos2d::ui::Widget* copy = leave->clone();
        if (copy) {
          m_pFinalRoot->addChild(copy);
          auto* parameter = cocos2d::ui::RelativeLayoutParameter::create();
          parameter->setAlign(cocos2d::ui::RELATIVE_ALIGN_PARENT_TOP_RIGHT);
          // Margins run left, top, right, bottom: the copy sits 13 below the top edge and 7 in
          // from the right one.
          parameter->setMargin(cocos2d::ui::Margin(0, 13, 7, 0));
          copy->setLayoutParameter(parameter);
          copy->setVisible(false);
          copy->setName(kLeaveButton);
        }
      }
      hideAllBoards();
      made = true;
    }
  }
  // Both next buttons share one handler; the time type of the match, not the button pressed,
  // decides where they lead.
  tablewidgets::BindChild(this, m_pFinalRoot, "Btn_Next", toucheventselector(CRecipientChallengeFinal::onTouchNext));
  tablewidgets::BindChild(this, m_pFinalRoot, "Btn_GotoNext",
                          toucheventselector(CRecipientChallengeFinal::onTouchNext));
  tablewidgets::BindChild(this, m_pFinalRoot, "Btn_GotoExchange",
                          toucheventselector(CRecipientChallengeFinal::onTouchExchange));
  return made;
}

void CRecipientChallengeFinal::onExit() {
  if (m_pFinalRoot) m_pFinalRoot->setVisible(false);
  stopBoardActions();
  CRecipient::onExit();
  m_bBlurAdded = false;
}

void CRecipientChallengeFinal::stopBoardActions() {
  // The final layout stays with the table's layout; its timelines call back into the scene,
  // which goes with the table.
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  // The lookup gives null for a timeline that is not loaded, so this may run before any final
  // layout exists.
  for (const char* name : {"Pnl_Eliminate", "Pnl_WinOther", "Pnl_WinTop"})
    if (cocos2d::extension::ActionObject* action = actions->getActionByName(kLayoutName, name)) action->stop();
}

// The names arrive as CCString objects; anything else is passed on as an empty string. The rank
// board is the one that gets the notice.
void CRecipientChallengeFinal::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
  auto* layout = dynamic_cast<cocos2d::CCString*>(pData);
  m_pOther->onAnimationFinish(name ? name->getCString() : "", layout ? layout->getCString() : "");
}

bool CRecipientChallengeFinal::onEvent(int nType, int nEventID, LMFramework::LMEventParam*) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_CHALLENGE_OVER)
    onChallengeOver();
  else if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH)
    onResultShowFinish();
  return true;
}

void CRecipientChallengeFinal::onChallengeOver() {
  LMRoundData* round = store()->getRoundData();
  // With the result board still open nothing is drawn here; the mark lets onResultShowFinish do
  // it. If the board is already closed, no further close event can be counted on, so the final
  // comes up directly.
  if (round->m_bResultClosed)
    showFinal();
  else
    round->m_bFinalPending = true;
}

void CRecipientChallengeFinal::onResultShowFinish() {
  LMRoundData* round = store()->getRoundData();
  if (!round->m_bFinalPending) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onChallengeFinal]: after result show final!");
  // One final per match end: a later close of a result board shows nothing more.
  round->m_bFinalPending = false;
  showFinal();
}

void CRecipientChallengeFinal::showFinal() {
  if (!m_pFinalRoot && !initFinalUI()) return;
  const MatchInfo& match = store()->getChallengeData()->m_matchInfo;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onChallengeFinal]: show final rank=%d status=%d", match.iRank, match.nPlayerStatus);
  // An earlier board and its blur go first, so that a second call does not lay a new blur over the
  // old one.
  hideAllBoards();
  // One filter blurs along the rows and the other along the columns; it takes both for an even
  // blur.
  cocos2d::CCArray* filters = cocos2d::CCArray::create();
  filters->addObject(cocos2d::extension::CCGaussianHBlurFilter::create(kBlurValue));
  filters->addObject(cocos2d::extension::CCGaussianVBlurFilter::create(kBlurValue));
  addFilterNode(m_pFinalRoot, filters, 2, 1, nullptr, nullptr);
  m_bBlurAdded = true;
  // Elimination is tested first and outweighs the rank: status 5 with rank 2 gives the elimination
  // board. Otherwise rank 2 with time type 2 gets the podium, while rank 2 with another time type,
  // or rank 4, gets the rank board.
  if (match.nPlayerStatus == kStatusEliminated) {
    m_pEliminate->show();
  } else if (match.iRank >= 1 && match.iRank <= 3 && timeType() == kTimeTypeChallenge) {
    m_pTop->show();
  } else if (match.iRank > 0) {
    m_pOther->show();
  }
  onResize();
}

void CRecipientChallengeFinal::hideAllBoards() {
  // The flag tells whether showFinal put a filter on the root, so hiding boards that were never
  // shown removes nothing.
  if (m_bBlurAdded) removeFilterNode(m_pFinalRoot);
  m_bBlurAdded = false;
  m_pTop->hide();
  m_pOther->hide();
  m_pEliminate->hide();
}

void CRecipientChallengeFinal::requestProviderAnimation(const char* szAction) {
  if (m_pProvider) m_pProvider->playAnimation(m_pFinalRoot, cocos2d::CCString::create(szAction));
}

// A result of 0 is the one that lets the player go on. The callback handed over leads to the lobby
// if the player confirms leaving.
bool CRecipientChallengeFinal::checkCanStartNext() {
  return matchtable::CheckCanJoinMatch(m_pProvider, this, dialogcallback(CRecipientChallengeFinal::onLeaveConfirm),
                                       "CMatchEnrollGroup") == 0;
}

void CRecipientChallengeFinal::closeForNextMatch() {
  // Cleared before the events go out, so that a result board closing later cannot bring this final
  // back.
  store()->getRoundData()->m_bFinalPending = false;
  sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_BTN_PRESS_CLOSE_CHALLENGE_FINAL, nullptr, "");
  tablewidgets::SendLocal(LM_EV_UTE_BTN_PRESS_CLOSE_CHALLENGE_FINAL);
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_CHALLENGE_FINAL_SHOW_FINISH, nullptr);
  tablewidgets::SendLocal(LOCAL_EVENT_RECIPIENT_CHALLENGE_FINAL_SHOW_FINISH);
  hideAllBoards();
}

void CRecipientChallengeFinal::onTouchNext(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  // A touch reports its beginning and moves too; acting on those would run the step several times
  // for one tap.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeFinal::onTouchNext  LM_INGAME_DATA.m_nTimeType = %d", timeType());
  if (timeType() != kTimeTypeChallenge) {
    matchtable::LeaveToLobby(true);
    return;
  }
  // The enrolment request depends on the check, the closing does not: when the check fails, no
  // request is sent but the final still goes away.
  if (checkCanStartNext()) tablewidgets::SendLocal(LM_EV_UTE_REQ_MATCH_ENROLL);
  closeForNextMatch();
}

void CRecipientChallengeFinal::onTouchExchange(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) tablewidgets::SendLocal(LM_EV_UTE_SHOW_SHOP_EXCHANGE);
}

// The player gives up the next match for the lobby: the room is left as on every other way out,
// or the server would keep them seated at the match table.
void CRecipientChallengeFinal::onLeaveConfirm(int, cocos2d::ui::LMDialogBase*) { matchtable::LeaveToLobby(true); }

}  // namespace NDisplay
