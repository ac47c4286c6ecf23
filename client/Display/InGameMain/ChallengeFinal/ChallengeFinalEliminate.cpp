/*
 * Fills and shows the board for a player who dropped out, and handles its close button. init finds
 * the panel and wires the button, fillValue writes the rank line, and show asks the owner to play
 * the panel's timeline. Closing hides the board, then either hands over to the owner for the next
 * match or leaves for the lobby.
 */
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalEliminate.h"

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalText.h"
#include "Display/InGameMain/MatchTableSteps.h"
#include "Display/InGameMain/RecipientChallengeFinal.h"
#include "Display/InGameMain/TableWidgets.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace NDisplay {

void CChallengeFinalEliminate::init(CRecipientChallengeFinal* pOwner, cocos2d::ui::Layout* pFinalRoot) {
  CChallengeFinalBase::init(pOwner, pFinalRoot);
  m_pPanel = pFinalRoot ? pFinalRoot->getChildByName("Pnl_Eliminate") : nullptr;
  tablewidgets::BindChild(this, m_pPanel, "Btn_Close", toucheventselector(CChallengeFinalEliminate::onTouchClose));
}

void CChallengeFinalEliminate::fillValue() {
  cocos2d::ui::Widget* desc = FindNamedWidget(m_pPanel, "Pnl_Desc1");
  if (auto* rank = dynamic_cast<cocos2d::ui::Label*>(desc ? desc->getChildByName("Lbl_Rank") : nullptr))
    rank->setText(finaltext::RankLine());
  showNextButtons("show");
}

void CChallengeFinalEliminate::show() {
  CChallengeFinalBase::show();
  if (m_pOwner) m_pOwner->requestProviderAnimation("Pnl_Eliminate");
}

void CChallengeFinalEliminate::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  // A touch reports several phases, so acting on the end alone keeps one click from closing the
  // board more than once.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  hide();
  if (LMDataManager::GetInstancePtr()->getInGameUserData()->m_nTimeType ==
      CRecipientChallengeFinal::kTimeTypeChallenge) {
    if (m_pOwner) m_pOwner->closeForNextMatch();
  } else {
    // The default second argument applies here, so the table's UI flags are reset as well.
    matchtable::LeaveToLobby(true);
  }
}

}  // namespace NDisplay
