/*
 * Draws the bottom cards, wild cards and multiplier into one of three layouts, and holds the
 * table's messages while the landlord's cards are shown. The room's wild kind picks the layout,
 * and the other methods find their widgets by name inside the current one, doing nothing when it
 * is missing. A bottom-card message pauses the messages, fills the side row and starts the turning
 * animation; CRecipientBeneath takes over at its end and sends an event back here for the
 * multiplier. The flag m_bBottomHeld spans that whole sequence, and releaseBottomHold() is the one
 * place that clears it. Redraws after a reconnection use neither animation nor hold.
 */
#include "Display/InGameMain/RecipientBeneathBar.h"

#include <algorithm>
#include <string>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/Provider.h"
#include "Source/Card/CardPanel.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::LMCardPanel;
using cocos2d::ui::Widget;
using tablewidgets::ShowNamed;

constexpr int kSkillXRay = 5013;
constexpr int kMaxXRayCards = 3;
constexpr const char* kLayoutFile = "InGame_Playing.json";

int sceneId() { return store()->getInGameUserData()->getSceneID(); }
bool doubleWildRoom() { return store()->isDoubleWildScene(sceneId()); }
// Kind 1 is the room without wild ranks, the same value that roomKindIndex() turns into layout 0.
bool noWildRoom() { return store()->getSceneWildKind(sceneId()) == 1; }
CardSet& bottomCards() { return store()->getCardManager()->bottomCards(); }

// Three cards of number 0 and suit 0: the card widget draws them as backs.
CardSet FaceDownCards() {
  CardSet set;
  for (int i = 0; i < 3; ++i) set.AddCard(0, 0);
  return set;
}

// The digits may sit in an atlas label or a plain one, so both types are tried; a null or other
// widget is left alone.
void SetDigits(Widget* label, unsigned int value) {
  const std::string text = std::to_string(value);
  if (auto* atlas = dynamic_cast<cocos2d::ui::LabelAtlas*>(label))
    atlas->setStringValue(text);
  else if (auto* plain = dynamic_cast<cocos2d::ui::Label*>(label))
    plain->setText(text);
}

void HideWildIcons(LMCardPanel* panel) {
  if (panel) panel->setShowLaiziIconOnLast(false, -1);
}

}  // namespace

const char* const CRecipientBeneathBar::kLayouts[3] = {"Panel_dipai_playing", "Panel_dipaiLZ_playing",
                                                       "Panel_dipaiSLZ_playing"};
// Indexed by the card's role (bottom, first wild, second wild), whereas the arrays before and
// after it are indexed by the layout.
const char* const CRecipientBeneathBar::kCardPanels[3] = {"Panel_Bottom_card", "Panel_LZBottom_card",
                                                          "Panel_TLZBottom_card"};
const char* const CRecipientBeneathBar::kFanbeiPanels[3] = {"Panel_dipaifanbei_playing", "Panel_dipaifanbeiLZ_playing",
                                                            "Panel_dipaifanbeiLZ2_playing"};

// The old pointers are dropped before the root is checked, so that a provider without a widget
// leaves the bar empty instead of pointing into the former scene.
void CRecipientBeneathBar::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  m_pCurBeneath = nullptr;
  std::fill(std::begin(m_pBeneath), std::end(m_pBeneath), nullptr);
  m_nCurBeneathIdx = 0;
  Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  if (!root) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[init]: widget NULL!");
    return;
  }
  for (int i = 0; i < 3; ++i) {
    m_pBeneath[i] = root->getOffspringByName(kLayouts[i]);
    if (m_pBeneath[i])
      m_pBeneath[i]->setVisible(false);
    else
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pBeneath[i]");
  }
}

// The selection comes first because it sets the current layout and makes it visible; the hiding
// then empties the contents of the layouts but leaves the selected one ready for the first cards.
void CRecipientBeneathBar::onEnter() {
  CRecipient::onEnter();
  selectBeneath(roomKindIndex());
  hideAllBeneath();
}

// The animations that would end the hold may no longer report once the table is left, so it is
// ended here.
void CRecipientBeneathBar::onExit() {
  CRecipient::onExit();
  releaseBottomHold();
}

void CRecipientBeneathBar::releaseBottomHold() {
  if (!m_bBottomHeld) return;
  // Cleared before the event goes out, so a further call made while it is handled finds nothing
  // held and sends no second resume.
  m_bBottomHeld = false;
  tablewidgets::SendLocal(LM_EV_UI_LOCAL_RESUME_GAMEMSG);
}

Widget* CRecipientBeneathBar::getRecipientRoot() { return m_pCurBeneath; }

// Clearing the table, entering the room and the game's start all lead to the same fresh layout,
// and both skill events share one handler.
void CRecipientBeneathBar::registerEvents() {
  subscribeEvent(LM_EV_UTE_ANIMEND_INSERTCARD, this, &CRecipientBeneathBar::onInsertCardAnimEnd);
  subscribeEvent(LM_EV_UTE_ANIMEND_SHOWWILD, this, &CRecipientBeneathBar::onShowWildAnimEnd);
  subscribeEvent(LM_EV_UI_GAMEMSG_SHOWWILD, this, &CRecipientBeneathBar::onShowWild);
  subscribeEvent(LM_EV_UIE_CLEAR_TABLE, this, &CRecipientBeneathBar::onClearTable);
  subscribeEvent(LM_EV_UI_LOCAL_REPLAY, this, &CRecipientBeneathBar::onLocalPlayerReplay);
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientBeneathBar::onGetInRoom);
  subscribeEvent(kMsgGameStart, this, &CRecipientBeneathBar::onGameStart);
  subscribeEvent(LM_EV_UI_PIG_SKILL_X_RAY, this, &CRecipientBeneathBar::onPigSkillXRay);
  subscribeEvent(LM_EV_LGE_NOTIFY_USE_SKILL_REPLAY, this, &CRecipientBeneathBar::onPigSkillXRay);
}

// The parameter is not read: both handlers take the cards from the card manager, which must hold
// them before the event arrives.
bool CRecipientBeneathBar::onEvent(int nType, int nEventID, LMFramework::LMEventParam*) {
  if (nType != LM_EV_TP_GAME_MSG) return true;
  if (nEventID == LM_EV_UI_GAMEMSG_GIVEBOTTOMCARD) {
    onGiveBottomCardRsp();
    return false;
  }
  if (nEventID == LM_EV_UI_GAMEMSG_GIVEBOTTOMREPLAY) {
    onGiveBottomReplay();
    return false;
  }
  return true;
}

// Kinds 1, 2 and 3 give layouts 0, 1 and 2. Another kind falls outside that range, and
// selectBeneath() then keeps the current layout as it is.
int CRecipientBeneathBar::roomKindIndex() { return store()->getSceneWildKind(sceneId()) - 1; }

Widget* CRecipientBeneathBar::currentChild(const char* szName) const {
  return m_pCurBeneath ? m_pCurBeneath->getOffspringByName(szName) : nullptr;
}

// Null for an index outside 0 to 2, when no layout is selected, or when the layout has no such
// card panel; callers must check.
LMCardPanel* CRecipientBeneathBar::cardPanel(int nPanel) const {
  if (nPanel < 0 || nPanel > 2) return nullptr;
  return dynamic_cast<LMCardPanel*>(currentChild(kCardPanels[nPanel]));
}

// The index needs no check here, as setProvider() sets it to 0 and selectBeneath() accepts only 0
// to 2.
Widget* CRecipientBeneathBar::fanbeiPanel() const { return currentChild(kFanbeiPanels[m_nCurBeneathIdx]); }

// An index out of range changes nothing, not even the cards shown. With a valid index whose layout
// is missing, the current layout becomes null and the drawing methods then do nothing.
void CRecipientBeneathBar::selectBeneath(int nIndex) {
  if (nIndex < 0 || nIndex > 2) return;
  m_nCurBeneathIdx = nIndex;
  m_pCurBeneath = m_pBeneath[nIndex];
  if (m_pCurBeneath)
    m_pCurBeneath->setVisible(true);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pCurBeneath");
  resetCurBeneath();
}

// Brings the current layout to its state before any card is known: the card panels are visible but
// empty, and the multiplier's panel is visible with its two pictures hidden, so that later steps
// need only fill them or switch the pictures on.
void CRecipientBeneathBar::resetCurBeneath() {
  if (!m_pCurBeneath) return;
  ShowNamed(currentChild("Img_bottomBg"), false, "Img_bottomBg");
  for (int i = 0; i < 3; ++i) {
    LMCardPanel* panel = cardPanel(i);
    if (!panel) continue;
    panel->setVisible(true);
    panel->setCardsTouchable(false);
    panel->clear();
    HideWildIcons(panel);
  }
  Widget* fanbei = fanbeiPanel();
  if (fanbei) {
    fanbei->setVisible(true);
    ShowNamed(fanbei->getOffspringByName("Img_bg_fanbei"), false, "Img_bg_fanbei");
    ShowNamed(fanbei->getOffspringByName("Img_qipaobg_fanbei"), false, "Img_qipaobg_fanbei");
  } else {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "pFanbeiPanel");
  }
  ShowNamed(currentChild("Panel_jineng"), false, "Panel_jineng");
  // The ranked bar adds its effect under this holder; an effect from the last round would
  // otherwise stay on the fresh layout.
  if (Widget* holder = currentChild("Img_ccb_Node")) holder->removeAllNodes();
}

// Goes through the three layouts from the root, not just the current one, and leaves the selection
// untouched. Card panels are emptied, not hidden, so that cards added later show at once; the
// multiplier's panels are hidden and have to be made visible again by whoever uses them.
void CRecipientBeneathBar::hideAllBeneath() {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (!root) return;
  for (const char* name : kLayouts) {
    Widget* layout = root->getOffspringByName(name);
    if (!layout) continue;
    for (const char* panelName : kCardPanels)
      if (auto* panel = dynamic_cast<LMCardPanel*>(layout->getOffspringByName(panelName))) panel->clear();
    ShowNamed(layout->getOffspringByName("Img_bottomBg"), false, "Img_bottomBg");
    for (const char* fanbei : kFanbeiPanels) ShowNamed(layout->getOffspringByName(fanbei), false, fanbei);
  }
}

// Must run before playShowBottomCardAnim(), which refuses a panel whose side row is empty.
void CRecipientBeneathBar::showBottomCards(int nPanel, const CardSet& cards) {
  LMCardPanel* panel = cardPanel(nPanel);
  if (!panel) return;
  panel->clear();
  // The bottom cards stand side by side, where the show animation turns them.
  panel->addCardSetToSideRow(&cards, false, true);
  ShowNamed(currentChild("Img_bottomBg"), true, "Img_bottomBg");
}

void CRecipientBeneathBar::showWildCard(int nPanel, int nShape, int nNumber, int nLevel) {
  LMCardPanel* panel = cardPanel(nPanel);
  if (!panel) return;
  panel->clear();
  panel->addCard(nShape, nNumber, nLevel, false);
  // Only a room with two wild ranks needs the icon to tell them apart; the panel's index, 1 or 2,
  // serves as the icon's number.
  if (doubleWildRoom())
    panel->setShowLaiziIconOnLast(true, nPanel);
  else
    HideWildIcons(panel);
}

// The scene is the animation's listener, and its report of the end is what moves the sequence on;
// without a scene nothing is started and the caller has to act on the false result.
bool CRecipientBeneathBar::playShowBottomCardAnim(int nPanel, float fSeconds) {
  LMCardPanel* panel = cardPanel(nPanel);
  auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider);
  if (!panel || !scene || panel->getSideCards().empty()) return false;
  panel->playShowBottomCardAnimation(fSeconds, scene, actionobjecteventselector(LMSceneBase::onUIActionCallback));
  return true;
}

void CRecipientBeneathBar::finishShowWithoutAnim() {
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onGiveBottomCardRsp]: the bottom cards cannot be shown; the show ends at once");
  // The hold is still set at this point, so CRecipientBeneath accepts the report and goes on to
  // the insertion. When the provider cannot pass a report on, the sequence has no next step and
  // the hold is released directly.
  if (auto* provider = dynamic_cast<CProvider*>(m_pProvider))
    provider->notifyAnimationFinish(cocos2d::CCString::create(kShowBottomCard),
                                    cocos2d::CCString::create(kShowBottomCard));
  else
    releaseBottomHold();
}

void CRecipientBeneathBar::onGiveBottomCardRsp() {
  const CardSet& bottom = bottomCards();
  // Returns before the pause is sent: with no cards there is no show whose end could lift it.
  if (bottom.GetCount() == 0) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "onGiveBottomCardRsp LM_EV_UI_LOCAL_PAUSE_GAMEMSG");
  // A second bottom-card message during a show keeps the one hold it started.
  if (!m_bBottomHeld) tablewidgets::SendLocal(LM_EV_UI_LOCAL_PAUSE_GAMEMSG);
  // Set before the show starts, because a show that cannot play reports its end from within this
  // call, and CRecipientBeneath ignores that report while nothing is held.
  m_bBottomHeld = true;
  showBottomCards(kBottomPanel, bottom);
  // The held table messages flow again only when the show has ended: without its panel or
  // layout it ends here.
  if (!playShowBottomCardAnim(kBottomPanel, kShowBottomSeconds)) finishShowWithoutAnim();
}

// Draws the state at once, with no animation and no hold. Cards already known are shown as they
// are; while they are unknown, a room with two wild ranks gets three backs and other rooms get
// nothing.
void CRecipientBeneathBar::onGiveBottomReplay() {
  if (bottomCards().GetCount() > 0)
    showBottomCards(kBottomPanel, bottomCards());
  else if (doubleWildRoom())
    showBottomCards(kBottomPanel, FaceDownCards());
}

// Answers the event CRecipientBeneath sends for a multiplier of 2 or more. With 3, for example,
// the action plays and its end releases the hold.
void CRecipientBeneathBar::onInsertCardAnimEnd(int, LMFramework::LMEventParam*) {
  const int multi = round()->GetBottomMulti();
  // The held table messages wait for the multiplier's action; when it cannot play they flow now.
  if (!showBeneathFanbei(static_cast<unsigned int>(multi))) releaseBottomHold();
}

// nParam1 says which wild rank has just been shown, 1 or 2; the number itself is read from the
// round data, which must hold it by then.
void CRecipientBeneathBar::onShowWildAnimEnd(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // Only the two wild ranks have a card panel of their own; index 0 holds the bottom cards.
  if (param->nParam1 == 1)
    showWildCard(kFirstWildPanel, kWildShape, round()->m_nWildNumber, kWildLevel);
  else if (param->nParam1 == 2)
    showWildCard(kSecondWildPanel, kWildShape, round()->m_nExWildNumber, kWildLevel);
}

// Only the first wild rank brings the three backs; doing it again for the second would redraw the
// same row.
void CRecipientBeneathBar::onShowWild(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param && param->nParam1 == 1) showBottomCards(kBottomPanel, FaceDownCards());
}

void CRecipientBeneathBar::onClearTable(int, LMFramework::LMEventParam*) { selectBeneath(roomKindIndex()); }

void CRecipientBeneathBar::onGetInRoom(int, LMFramework::LMEventParam*) { selectBeneath(roomKindIndex()); }

void CRecipientBeneathBar::onGameStart(int, LMFramework::LMEventParam*) { selectBeneath(roomKindIndex()); }

// Rebuilds the bar from the round data in layers: everything is emptied first, then come the
// bottom cards, the wild cards and the multiplier. The emptying has to come first, since it would
// wipe whatever was drawn before it.
void CRecipientBeneathBar::onLocalPlayerReplay(int, LMFramework::LMEventParam*) {
  hideAllBeneath();
  onGiveBottomReplay();
  LMRoundData* data = round();
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMGameLayerControl::onLocalPlayerReplay m_nWildNumber = %d", data->m_nWildNumber);
  // A number of 0 or less counts as not yet known and draws nothing; a room without wild ranks
  // ignores the number altogether.
  if (data->m_nWildNumber > 0 && !noWildRoom())
    showWildCard(kFirstWildPanel, kWildShape, data->m_nWildNumber, kWildLevel);
  if (doubleWildRoom() && data->m_nExWildNumber > 0)
    showWildCard(kSecondWildPanel, kWildShape, data->m_nExWildNumber, kWildLevel);
  const int multi = data->GetBottomMulti();
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientBeneathBar::onLocalPlayerReplay nMulti = %d, m_nCurSOSection = %d", multi,
         data->m_nCurSOSection);
  // Drawn without the action, as no message is held after a reconnection and nothing waits for its
  // end. A multiplier of 1 is not shown, and in section 1 none is.
  if (data->m_nCurSOSection != 1 && multi > 1) showBeneathFanbeiWithoutAnim(static_cast<unsigned int>(multi));
}

// Shows what the own seat's skill record reveals; the event's parameter is not read. Sections 6 to
// 8 are left out, as is a player who does not have the skill.
void CRecipientBeneathBar::onPigSkillXRay(int, LMFramework::LMEventParam*) {
  const int section = round()->m_nCurSOSection;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s m_nCurSOSection = %d", "NDisplay::CRecipientBeneathBar::onPigSkillXRay", section);
  if (section >= 6 && section <= 8) return;
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  if (!self || self->GetSkillID(kSkillXRay) == 0) return;
  const CompetitiveSkillMsg& record = store()->getCompetitiveData()->getSeatSkillByKind(0, kSkillXRay);
  // The smallest of the three limits keeps the loop inside the record's array and the row at three
  // cards: a count of 5 reads three values, and a count of 0 or less reads none.
  const int n = std::min({record.iValueCount, kMaxXRayCards, CompetitiveSkillMsg::kMaxValues});
  CardSet seen;
  for (int i = 0; i < n; ++i) {
    const int32_t code = record.aiValue[i];
    // Checked before the narrowing to a byte, which would turn 256 into code 0 and show a card
    // that was never sent.
    if (code < 0 || code > 255) continue;
    const uint8_t byte = static_cast<uint8_t>(code);
    seen.AddCardsByCode(&byte, 1);
  }
  if (seen.GetCount() == 0) return;
  showBottomCards(kBottomPanel, seen);
  // No hold is started for this show, so its result can be ignored: when it does not play, no
  // message is waiting. When it ends with nothing held, CRecipientBeneath stops at its check of
  // the hold.
  playShowBottomCardAnim(kBottomPanel, kShowBottomSeconds);
}

// Returns true only once the action has been started, which is the caller's sign that the hold
// will be released by its end.
bool CRecipientBeneathBar::showBeneathFanbei(unsigned int nMulti) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientBeneathBar::showBeneathFanbei iMultNum=%d", static_cast<int>(nMulti));
  if (nMulti <= 1 || !m_pCurBeneath) return false;
  const char* name = kFanbeiPanels[m_nCurBeneathIdx];
  Widget* fanbei = fanbeiPanel();
  if (!fanbei) {
    // A missing panel is only logged and the method goes on, because the action's end matters to
    // the sequence even when there is nothing to fill in.
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "pFanbeiPanel");
  } else {
    fanbei->setVisible(true);
    ShowNamed(fanbei->getOffspringByName("Img_bg_fanbei"), true, "Img_bg_fanbei");
    ShowNamed(fanbei->getOffspringByName("Img_qipaobg_fanbei"), true, "Img_qipaobg_fanbei");
    SetDigits(fanbei->getOffspringByName("Label_beishu_fanbei"), nMulti);
    if (auto* text = dynamic_cast<cocos2d::ui::Label*>(fanbei->getOffspringByName("Txt_wenzi_fanbei")))
      text->setText(round()->GetBottomMultiDesc());
  }
  // The action's end is what releases the held table messages: without it nothing would.
  if (!m_pProvider || !cocos2d::extension::ActionManager::shareManager()->getActionByName(kLayoutFile, name)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[showBeneathFanbei]: no action %s in %s", name, kLayoutFile);
    return false;
  }
  // The panel's name is also the action's name, and CRecipientBeneath compares the finished name
  // with the same array; the two must stay equal for the hold to be released.
  m_pProvider->playAnimation(nullptr, cocos2d::CCString::create(name));
  return true;
}

// Puts the multiplier up as it stands after the action, with the description's bubble hidden. The
// value is not checked here, so the caller must leave out a multiplier of 1.
bool CRecipientBeneathBar::showBeneathFanbeiWithoutAnim(unsigned int nMulti) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientBeneathBar::showBeneathFanbeiWithoutAnim iMultNum=%d",
         static_cast<int>(nMulti));
  if (!m_pCurBeneath) return false;
  Widget* fanbei = fanbeiPanel();
  if (!fanbei) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "pFanbeiPanel");
    return false;
  }
  fanbei->setVisible(true);
  ShowNamed(fanbei->getOffspringByName("Img_bg_fanbei"), true, "Img_bg_fanbei");
  ShowNamed(fanbei->getOffspringByName("Img_qipaobg_fanbei"), false, "Img_qipaobg_fanbei");
  SetDigits(fanbei->getOffspringByName("Label_beishu_fanbei"), nMulti);
  return true;
}

}  // namespace NDisplay
