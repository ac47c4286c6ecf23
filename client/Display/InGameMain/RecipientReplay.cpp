/*
 * Draws the table again from the stored round data. setProvider looks the card panels up once and
 * keeps plain pointers to them; onReplay, run by the local replay event, first sizes the two side
 * hands and then refills hands and played cards through refreshHandCards and resetGaveCard. The
 * arrays are indexed by view chair: 0 is the own seat, 1 the right one, 2 the left one. A panel
 * that was not found stays null and its drawing is skipped.
 */
#include "Display/InGameMain/RecipientReplay.h"

#include <algorithm>

#include "Data/Source/CardManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Card/CardPanel.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"

namespace NDisplay {
namespace {

constexpr float kShownHeight = 112.f;
// Both layouts give 1010 for x plus width (570 + 440 and 770 + 240), so a changed width needs its
// x changed by the same amount.
constexpr float kOneShownWidth = 440.f;
constexpr float kOneShownRightX = 570.f;
constexpr float kBothShownWidth = 240.f;
constexpr float kBothShownRightX = 770.f;

}  // namespace

void CRecipientReplay::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  cocos2d::ui::Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  cocos2d::ui::Widget* container = FindNamedWidget(root, "Panel_Container");
  for (int c = 0; c < 3; ++c) {
    m_pHandPanels[c] = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(root, tablewidgets::kHands[c]));
    m_pGivePanels[c] = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(root, tablewidgets::kGives[c]));
    // The same image name is looked up under each seat's own tip, so the three entries belong to
    // different seats.
    m_pHandUpImages[c] = FindNamedWidget(FindNamedWidget(container, tablewidgets::kSeatTips[c]), "Img_handup");
  }
}

void CRecipientReplay::registerEvents() { subscribeEvent(LM_EV_UI_LOCAL_REPLAY, this, &CRecipientReplay::onReplay); }

void CRecipientReplay::onReplay(int, LMFramework::LMEventParam*) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (!store) return;
  const int section = store->getRoundData()->m_nCurSOSection;
  if (section == kSectionStart) return;
  const LMPlayerData* self = playerAt(0);
  if (self && self->m_cShareType != 0 && m_pHandPanels[0]) m_pHandPanels[0]->setShowMingPaiLogo(true);
  // One side player showing his hand gets the wide panel; both share the width.
  const LMPlayerData* right = playerAt(1);
  const LMPlayerData* left = playerAt(2);
  // An empty side seat does not count as hiding its hand. With the right hand hidden this gives 1
  // and the left panel (3 - 1 = 2) is widened; if the left hand is hidden too, the widening shows
  // nothing, as refreshHandCards does not fill it.
  const int notShown = right && !right->m_bShare ? 1 : left && !left->m_bShare ? 2 : 0;
  if (notShown != 0) {
    const int other = 3 - notShown;
    if (cocos2d::ui::LMCardPanel* panel = m_pHandPanels[other]) {
      panel->setSize(cocos2d::CCSize(kOneShownWidth, kShownHeight));
      if (other == 1) tablewidgets::PlaceRightOpenHand(panel, kOneShownRightX);
    }
  } else {
    for (int c = 1; c < 3; ++c)
      if (m_pHandPanels[c]) m_pHandPanels[c]->setSize(cocos2d::CCSize(kBothShownWidth, kShownHeight));
    if (m_pHandPanels[1]) tablewidgets::PlaceRightOpenHand(m_pHandPanels[1], kBothShownRightX);
  }
  for (int c = 0; c < 3; ++c) {
    refreshHandCards(c);
    resetGaveCard(c);
  }
  ShowWidget(m_pHandUpImages[0], false, "Img_handup");
  if (section == kSectionDealt) CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_ANIMEND_DEAL_CARDS, nullptr);
}

void CRecipientReplay::refreshHandCards(int nViewChair) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (!store || nViewChair < 0 || nViewChair > 2) return;
  CCardManager* cards = store->getCardManager();
  const LMPlayerData* player = playerAt(nViewChair);
  cocos2d::ui::LMCardPanel* panel = m_pHandPanels[nViewChair];
  // A negative stored count reaches the avatars as 0.
  const int count = std::max(0, *cards->GetHandCount(nViewChair));
  LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr();
  if (nViewChair == 0) {
    if (panel) {
      panel->clear();
      panel->addCardSet(cards->GetHandCards(0), true, true);
      panel->setCardsTouchable(true);
      if (player && player->m_cShareType != 0) panel->setShowMingPaiLogo(true);
      LMUIUtility::markListedCardsInPanel(panel);
    }
    if (desk) desk->updateAvatarCardCount(0, count);
    return;
  }
  // A hidden hand leaves its panel alone; the desk still gets the number of cards.
  if (player && player->m_bShare && panel) {
    panel->clear();
    panel->addCardSet(cards->GetHandCards(nViewChair), true, true);
  }
  if (desk) desk->updateAvatarLeftCardCound(nViewChair, count);
}

void CRecipientReplay::resetGaveCard(int nViewChair) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (!store || nViewChair < 0 || nViewChair > 2 || !m_pGivePanels[nViewChair]) return;
  // Emptied first, so cards from before the re-entry do not stay beside the latest play.
  m_pGivePanels[nViewChair]->clear();
  m_pGivePanels[nViewChair]->addCardSet(store->getCardManager()->GetGivenCards(nViewChair), true, true);
}

}  // namespace NDisplay
