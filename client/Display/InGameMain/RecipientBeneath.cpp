/*
 * Carries the bottom cards from the end of their turning show to the release of the table's
 * messages, one step per reported animation name. The show's end leads to the insertion into the
 * landlord's hand, and the insertion's end to a final redraw. From there a local event asks the
 * beneath bar for the multiplier's action, whose end comes back here, or the hold is released at
 * once. The hold itself is a flag in the beneath bar, looked up by name through the provider. A
 * step that neither releases it nor starts something that reports its end would leave the messages
 * held.
 */
#include "Display/InGameMain/RecipientBeneath.h"

#include <cstring>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/InGameMain/RecipientBeneathBar.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Card/CardPanel.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/base/CCString.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::LMCardPanel;

constexpr const char* kInsertBottomCard = "LMCardAnimation_InsertBottomCard";

// Clears before adding, so that the hand replaces what the panel showed. A null panel is skipped,
// which lets callers pass the panel of a seat that was not found.
void Refill(LMCardPanel* panel, const CardSet* hand) {
  if (!panel) return;
  panel->clear();
  panel->addCardSet(hand, true, true);
}

}  // namespace

CRecipientBeneathBar* CRecipientBeneath::beneathBar() const {
  return m_pProvider ? dynamic_cast<CRecipientBeneathBar*>(m_pProvider->getRecipientByName("CRecipientBeneathBar"))
                     : nullptr;
}

void CRecipientBeneath::resumeGameMessages() {
  CRecipientBeneathBar* bar = beneathBar();
  // Only the bar holds the table's messages for the bottom cards: without it nothing is held.
  if (bar)
    bar->releaseBottomHold();
  else
    LM_LOG(NOVA::LOG_ERROR, "GAME", "CRecipientBeneath::resumeGameMessages no beneath bar, nothing held");
}

// A widget that is missing or of another type leaves null in its slot, and a null provider empties
// all three, so no pointer into an earlier widget tree remains.
void CRecipientBeneath::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  cocos2d::ui::Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  for (int i = 0; i < 3; ++i)
    m_pCardPanels[i] = root ? dynamic_cast<LMCardPanel*>(root->getOffspringByName(tablewidgets::kHands[i])) : nullptr;
}

// The finished animation is known only by the text in pData; a name that matches none of the steps
// is ignored.
void CRecipientBeneath::onAnimationFinish(cocos2d::CCObject*, cocos2d::CCObject* pData) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pData);
  if (!name) return;
  const char* text = name->getCString();
  for (const char* fanbei : CRecipientBeneathBar::kFanbeiPanels) {
    if (std::strcmp(text, fanbei) != 0) continue;
    if (m_pProvider) m_pProvider->stopAnimation(nullptr, cocos2d::CCString::create(fanbei));
    resumeGameMessages();
    return;
  }
  if (std::strcmp(text, kShowBottomCard) == 0) {
    // The X-ray skill turns its cards over with the same show: only the landlord's taking the
    // bottom cards, which holds the table, goes on into the hand.
    CRecipientBeneathBar* bar = beneathBar();
    // Without a bar the check is passed over and the insertion still runs.
    if (bar && !bar->isHoldingBottom()) return;
    InsertBottomCardIntoHand();
  } else if (std::strcmp(text, kInsertBottomCard) == 0) {
    onBottomInsertFinish();
  }
}

// Needs the round's landlord and the hands to be up to date already: it only draws what the data
// holds and moves no card itself.
void CRecipientBeneath::InsertBottomCardIntoHand() {
  const int8_t lord = store()->getRoundData()->GetViewChairOfLord();
  LMCardPanel* own = m_pCardPanels[0];
  if (lord != 0 || !own) {
    LMPlayerData* seat = store()->GetPlayerDataByViewChair(lord);
    // The range check guards the panel array, since the landlord's view chair is used as an index.
    if (seat && seat->m_bShare && lord >= 0 && lord <= 2) Refill(m_pCardPanels[lord], cards()->GetHandCards(lord));
    LMAvatarDeskManager::getInstancePtr()->updateAvatarLeftCardCound(lord, handCount(lord));
    onBottomInsertFinish();
    return;
  }
  const CardSet* hand = cards()->GetHandCards(0);
  const CardSet& bottom = cards()->bottomCards();
  const int n = bottom.GetCount();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "InsertBottomCardIntoHand iLen=%d", n);
  // Starts at -1 so that a bottom card not found in the hand can be told apart and dropped below:
  // positions {4, -1, 9} leave {4, 9} to be marked.
  std::vector<int> at(static_cast<size_t>(n > 0 ? n : 0), -1);
  if (n > 0 && hand) hand->GetCardsSubSetIndex(bottom, at.data(), n);
  // The refill comes before the marking, because the positions were taken from this same hand and
  // refer to the cards just laid out.
  Refill(own, hand);
  std::vector<int> found;
  for (int index : at)
    if (index >= 0) found.push_back(index);
  own->markInsertedCards(found);
  auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider);
  own->playInsertBottomCardAnimation(scene,
                                     scene ? actionobjecteventselector(LMSceneBase::onUIActionCallback) : nullptr);
  LMAvatarDeskManager::getInstancePtr()->updateAvatarCardCount(0, handCount(0));
  // Without the scene nothing reports the animation's end: the sequence ends here.
  if (!scene) onBottomInsertFinish();
}

// Reached from the insert animation's end, or directly when no animation runs. The own hand is
// filled again from the data, so it ends up right whatever the animation left behind.
void CRecipientBeneath::onBottomInsertFinish() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "onBottomInsertFinish");
  LMCardPanel* own = m_pCardPanels[0];
  if (store()->getRoundData()->GetViewChairOfLord() == 0) {
    const CardSet* hand = cards()->GetHandCards(0);
    Refill(own, hand);
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "onBottomInsertFinish hand count=%d", hand ? hand->GetCount() : 0);
  }
  LMUIUtility::markListedCardsInPanel(own);
  // A multiplier of 2 or more goes to the bar's onInsertCardAnimEnd(), which plays the action or
  // releases the hold itself; with 1 there is no action to wait for.
  if (store()->getRoundData()->GetBottomMulti() >= 2)
    tablewidgets::SendLocal(LM_EV_UTE_ANIMEND_INSERTCARD);
  else
    resumeGameMessages();
}

}  // namespace NDisplay
