/*
 * Finds each seat's hand panel and play panel when the provider is set, then waits for the
 * result's start event. On that event it reads the hands from the card manager and moves what is
 * left of both opponents' hands into their play panels. The panels are cached, so setProvider has
 * to run before the event can show anything.
 */
#include "Display/InGameMain/RecipientPlayerCards.h"

#include "Data/Source/CardManager.h"
#include "Data/Sub/DataManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardSetSmoothAction.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

void CRecipientPlayerCards::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  cocos2d::ui::Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  for (int c = 0; c < 3; ++c) {
    m_pHandPanels[c] = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(root, tablewidgets::kHands[c]));
    m_pGivePanels[c] = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(root, tablewidgets::kGives[c]));
  }
}

bool CRecipientPlayerCards::onEvent(int nType, int nEventID, LMFramework::LMEventParam*) {
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_RESULT_START) showRemainingHands();
  return true;
}

void CRecipientPlayerCards::showRemainingHands() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  CCardManager* cards = store ? store->getCardManager() : nullptr;
  if (!cards) return;
  for (int c = 0; c < 3; ++c) {
    const int count = *cards->GetHandCount(c);
    cocos2d::ui::LMCardPanel* give = m_pGivePanels[c];
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "viewSeat=%d, count=%d, outCardNum=%d", c, count,
           give ? give->getCardChildrenCount() : 0);
    // The test follows the log line so that all three seats are logged. An opponent with no cards
    // left keeps his last play on the table.
    if (c == 0 || count == 0 || !give) continue;
    // Emptied so that the same cards do not show in both panels.
    if (m_pHandPanels[c]) m_pHandPanels[c]->clear();
    give->clear();
    give->addCardSet(cards->GetHandCards(c), true, true);
    give->runAction(LMCardSetSmoothAction::create(c == 1 ? LMCardSetSmoothAction::kSpreadLeft
                                                         : LMCardSetSmoothAction::kSpreadRight));
  }
}

}  // namespace NDisplay
