/*
 * Turns two table events into a wild reveal and its aftermath, talking to the reveal through local
 * events. The announcement picks the rank from the round data, sends the target position if there
 * is one, then asks for the show. When the first part of the animation ends, the round's wild type
 * decides between redrawing hands and ending the extra wild. A kind other than 0 or 2 pauses the
 * table messages, and m_bExtraHeld carries that pause from the announcement to the animation's end
 * or to the exit.
 */
#include "Display/InGameMain/RecipientShowWild.h"

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Source/Card/CardPanel.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::LMCardPanel;
using cocos2d::ui::Widget;
using tablewidgets::SendLocal;

// The bottom-bar panel where the wild of that kind is marked; null for none.
Widget* TargetPanel(Widget* root, int kind) {
  // The two-wild check comes first, so a scene passing both checks gets the two-wild layout. There
  // kind 1 maps to Panel_TLZBottom_card, kind 2 to Panel_LZBottom_card and kind 0 to null; in a
  // single-wild scene the kind is ignored.
  if (!root) return nullptr;
  const int scene = store()->getInGameUserData()->getSceneID();
  const char* layout = nullptr;
  const char* panel = nullptr;
  if (store()->isDoubleWildScene(scene)) {
    layout = "Panel_dipaiSLZ_playing";
    panel = kind == 1 ? "Panel_TLZBottom_card" : kind == 2 ? "Panel_LZBottom_card" : nullptr;
  } else if (store()->isWildScene(scene)) {
    layout = "Panel_dipaiLZ_playing";
    panel = "Panel_LZBottom_card";
  }
  Widget* holder = layout ? root->getOffspringByName(layout) : nullptr;
  return holder && panel ? holder->getOffspringByName(panel) : nullptr;
}

void Redraw(LMCardPanel* panel, int viewChair) {
  if (!panel) return;
  panel->clear();
  panel->addCardSet(store()->getCardManager()->GetHandCards(viewChair), true, true);
}

}  // namespace

void CRecipientShowWild::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  // A null provider or a missing or differently typed widget leaves null here, which Redraw skips.
  for (int i = 0; i < 3; ++i)
    m_pCardPanels[i] = root ? dynamic_cast<LMCardPanel*>(root->getOffspringByName(tablewidgets::kHands[i])) : nullptr;
}

void CRecipientShowWild::registerEvents() {
  subscribeEvent(LM_EV_UI_GAMEMSG_SHOWWILD, this, &CRecipientShowWild::onShowWildRsp);
  subscribeEvent(LM_EV_UTE_ANIMEND_SHOWWILD_PRE, this, &CRecipientShowWild::onShowWildAnimPreEnd);
}

void CRecipientShowWild::onExit() {
  CRecipient::onExit();
  // Without a hold there is nothing to resume.
  if (!m_bExtraHeld) return;
  m_bExtraHeld = false;
  SendLocal(LM_EV_UI_LOCAL_RESUME_GAMEMSG);
}

void CRecipientShowWild::onShowWildRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const int kind = param ? param->nParam1 : 0;
  SendLocal(LM_EV_UTE_ASK_HIDEWILD);
  LMRoundData* round = store()->getRoundData();
  int number = round->m_nWildNumber;
  if (kind != 0 && kind != 2) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "onShowWildRsp LM_EV_UI_LOCAL_PAUSE_GAMEMSG");
    // One hold per extra wild, however often it is announced before its reveal ends.
    if (!m_bExtraHeld) SendLocal(LM_EV_UI_LOCAL_PAUSE_GAMEMSG);
    m_bExtraHeld = true;
    number = round->m_nExWildNumber;
  }
  // With no target the position event is skipped, yet the show is still requested below.
  if (Widget* target = TargetPanel(m_pProvider ? m_pProvider->getWidget() : nullptr, kind)) {
    const cocos2d::CCPoint world = target->getPositionInWorld();
    LMFramework::LMEventParamBase at;
    at.fParam1 = world.x;
    at.fParam2 = world.y;
    SendLocal(LM_EV_UTE_UPDATE_WILD_ANIM_POS, &at);
  }
  LMFramework::LMEventParamBase show;
  show.nParam1 = number;
  show.nParam2 = kind;
  show.bParam1 = true;
  SendLocal(LM_EV_UTE_ASK_SHOWWILD, &show);
}

void CRecipientShowWild::onShowWildAnimPreEnd(int, LMFramework::LMEventParam*) {
  // The kind is read from the round data, not from the event: 2 redraws the hands, 1 ends the
  // extra wild.
  const int kind = store()->getRoundData()->m_cWildType;
  if (kind == 0 || kind == 2)
    refreshHandsWithWild();
  else
    endSecondWildAnim();
}

void CRecipientShowWild::refreshHandsWithWild() {
  LMFramework::LMEventParamBase end;
  end.nParam1 = 1;
  SendLocal(LM_EV_UTE_ANIMEND_SHOWWILD, &end);
  Redraw(m_pCardPanels[0], 0);
  // Marking follows the redraw, which clears the panel and adds the cards anew.
  LMUIUtility::markListedCardsInPanel(m_pCardPanels[0]);
  for (int8_t viewChair = 1; viewChair < 3; ++viewChair) {
    LMPlayerData* seat = store()->GetPlayerDataByViewChair(viewChair);
    // The other two seats are redrawn only when their share type is nonzero.
    if (seat && seat->m_cShareType != 0) Redraw(m_pCardPanels[viewChair], viewChair);
  }
}

void CRecipientShowWild::endSecondWildAnim() {
  LMFramework::LMEventParamBase end;
  end.nParam1 = 2;
  SendLocal(LM_EV_UTE_ANIMEND_SHOWWILD, &end);
  // Dropping the flag keeps a later onExit from resuming again and lets the next extra wild pause
  // anew.
  m_bExtraHeld = false;
  SendLocal(LM_EV_UI_LOCAL_RESUME_GAMEMSG);
}

}  // namespace NDisplay
