/*
 * Switches a final board on and off and supplies the steps that the boards share. The layout root
 * and the board's own panel are shown and hidden together, after fillValue has run in the derived
 * class. init has to hand over the root first, while the panel is left for the derived class to
 * set. The reward count and the time type are read from the data manager on each call, so a board
 * shown again picks up the current records.
 */
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalBase.h"

#include <algorithm>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/MatchTableSteps.h"
#include "Display/InGameMain/RecipientChallengeFinal.h"
#include "engine/ui/Layout.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

void CChallengeFinalBase::init(CRecipientChallengeFinal* pOwner, cocos2d::ui::Layout* pFinalRoot) {
  m_pOwner = pOwner;
  m_pFinalRoot = pFinalRoot;
}

void CChallengeFinalBase::show() {
  fillValue();
  if (m_pFinalRoot) m_pFinalRoot->setVisible(true);
  if (m_pPanel) m_pPanel->setVisible(true);
}

void CChallengeFinalBase::hide() {
  if (m_pFinalRoot) m_pFinalRoot->setVisible(false);
  if (m_pPanel) m_pPanel->setVisible(false);
}

void CChallengeFinalBase::onAnimationFinish(const std::string&, const std::string&) {}

// Both must be visible: the root belongs to the whole final layout, so on its own it doesn't tell
// which board is up.
bool CChallengeFinalBase::isShown() const {
  return m_pFinalRoot && m_pPanel && m_pFinalRoot->isVisible() && m_pPanel->isVisible();
}

int CChallengeFinalBase::rewardCount() {
  // The server's count can exceed the entries the data holds: only held entries are read.
  const int count = LMDataManager::GetInstancePtr()->getChallengeData()->m_nItemCount;
  // A count of 6 becomes 4 and a negative one 0.
  return std::max(0, std::min(count, kMaxRewards));
}

cocos2d::ui::Widget* CChallengeFinalBase::rewardPanel() const {
  const int count = rewardCount();
  // Two rewards look up "Pnl_Rewards_2"; none, or the fourth that rewardCount allows, have no
  // panel, so callers must handle null.
  if (count < 1 || count > kRewardPanels) return nullptr;
  return FindNamedWidget(m_pPanel, ("Pnl_Rewards_" + std::to_string(count)).c_str());
}

void CChallengeFinalBase::showNextButtons(const char* szWhere) {
  const int timeType = LMDataManager::GetInstancePtr()->getInGameUserData()->m_nTimeType;
  const bool next = timeType == CRecipientChallengeFinal::kTimeTypeChallenge;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[%s]: time type=%d, show next=%d", szWhere, timeType, next ? 1 : 0);
  const cocos2d::CCPoint at(640.f, 127.f);
  for (const char* name : {"Btn_Next", "Btn_GotoNext"}) {
    cocos2d::ui::Widget* button = FindWidgetOrLog(m_pFinalRoot, name);
    if (!button) continue;
    // The character after "Btn_" tells the two apart, 'N' for "Btn_Next" and 'G' for
    // "Btn_GotoNext", so exactly one of them is made visible. A new name in the list must fit this
    // test.
    button->setVisible(next == (name[4] == 'N'));
    button->setPosition(at);
  }
  ShowWidget(FindNamedWidget(m_pFinalRoot, "Btn_GotoExchange"), false, "Btn_GotoExchange");
}

void CChallengeFinalBase::showLeaveButton() {
  cocos2d::ui::Widget* leave =
      m_pFinalRoot ? m_pFinalRoot->getChildByName(CRecipientChallengeFinal::kLeaveButton) : nullptr;
  if (!leave) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", CRecipientChallengeFinal::kLeaveButton);
    return;
  }
  leave->addTouchEventListener(this, toucheventselector(CChallengeFinalBase::onTouchLeave));
  leave->setVisible(true);
}

void CChallengeFinalBase::onTouchLeave(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  // Begin and move events are dropped, so a tap asks to leave once, on release.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  matchtable::LeaveToLobby(true, false);
}

}  // namespace NDisplay
