/*
 * Fills two variants of the table's bottom bar from the data store. Each loads its own layout
 * through loadModeRoot and extends the base's onEnter and registerEvents, running the base step
 * first so that its own widget states and subscriptions apply on top. The bankrupt bar redraws the
 * own seat's score on entry and on each score notification. The challenge bar starts from zeroed
 * labels, then takes rank and player count from the match info and the score from the match's
 * player data. Widgets are looked up by name at each update.
 */
#include "Display/InGameMain/RecipientBottomBarModes.h"

#include <string>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

// A null pointer or a widget that is no Layout is passed over. A new label text can change the
// label's width, so the panel around it has to place its children again.
void relayout(Widget* pWidget) {
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(pWidget)) layout->requestDoLayout();
}

void showIn(Widget* pParent, const char* szName, bool bShow) {
  tablewidgets::ShowNamed(FindNamedWidget(pParent, szName), bShow, szName);
}

}  // namespace

// ---- bankrupt relief ---------------------------------------------------------------------------

void CRecipientBottomBarBankrupt::loadBottomRoot() {
  loadModeRoot("Panel_BottomBar_Bankrupt", "image/UI/playing_pc/InGame_BottomBar_Bankrupt.json");
}

// View chair 0 is the own seat. While the store has no player there, the label keeps its earlier
// text.
void CRecipientBottomBarBankrupt::showScore() {
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  if (self) setText(FindNamedWidget(m_pBottomRoot, "LabelBM_CurScore"), std::to_string(self->m_n64Score));
}

// The base's onEnter has to run first: the visibility set here is this mode's and must be the last
// word. The bean count is hidden while the add button and Img_UnUseBean show together, unlike in
// the challenge bar, where one excludes the other.
void CRecipientBottomBarBankrupt::onEnter() {
  CRecipientBottomBar::onEnter();
  showScore();
  showIn(m_pSelfInfoPanel, "LabelBMFont_douzi", false);
  showIn(m_pSelfInfoPanel, "Btn_add_playing", true);
  showIn(m_pSelfInfoPanel, "Img_UnUseBean", true);
}

void CRecipientBottomBarBankrupt::registerEvents() {
  CRecipientBottomBar::registerEvents();
  subscribeEvent(LM_EV_UI_UPDATE_TAODOU_SCORE_NOTIFY, this, &CRecipientBottomBarBankrupt::onUpdateScore);
}

// A score change also runs the saved-result handler, here with a null parameter, so that handler
// must not count on receiving one.
void CRecipientBottomBarBankrupt::onUpdateScore(int, LMFramework::LMEventParam*) {
  showScore();
  onResultSaved(LM_EV_LGE_RESULT_SAVED, nullptr);
}

// ---- challenge ---------------------------------------------------------------------------------

void CRecipientBottomBarChallenge::loadBottomRoot() {
  loadModeRoot("Panel_BottomBar_Challenge", "image/UI/playing_pc/InGame_BottomBar_Challenge.json");
}

void CRecipientBottomBarChallenge::layoutCenter() {
  spreadCentre("Panel_beikuang_playing", "Panel_fenkuang_playing", "Panel_mingkuang_playing");
}

// Rank and total read "0" and "/0" until the next match info. Runs on entry, at a match sign-up
// and after the final's show, so the figures of one match do not carry over into the next.
void CRecipientBottomBarChallenge::resetMatchLabels() {
  setText(FindNamedWidget(m_pBottomRoot, "LabelBMFont_score"), "0");
  setText(FindNamedWidget(m_pBottomRoot, "LabelBMFont_rank"), "0");
  setText(FindNamedWidget(m_pBottomRoot, "Lab_TotalRank"), "/0");
  relayout(FindNamedWidget(m_pBottomRoot, "Panel_RankInfo"));
}

void CRecipientBottomBarChallenge::onEnter() {
  CRecipientBottomBar::onEnter();
  resetMatchLabels();
  const int32_t kind = store()->getInGameUserData()->m_nMatchResultType;
  // With 0 the bean count and the add button show and Img_UnUseBean hides; with 1 it is the
  // reverse. Another value leaves the widgets as the base's onEnter set them.
  if (kind != 0 && kind != 1) return;
  showIn(m_pSelfInfoPanel, "LabelBMFont_douzi", kind == 0);
  showIn(m_pSelfInfoPanel, "Btn_add_playing", kind == 0);
  showIn(m_pSelfInfoPanel, "Img_UnUseBean", kind == 1);
}

// The base subscribes first, so that the saved-result subscription below finds the one it
// replaces.
void CRecipientBottomBarChallenge::registerEvents() {
  CRecipientBottomBar::registerEvents();
  subscribeEvent(LM_EV_LGE_MATCH_MATCHINFO, this, &CRecipientBottomBarChallenge::onMatchInfoNotify);
  // Replaces the base's subscription: the handler still runs once per saved result.
  subscribeEvent(LM_EV_LGE_RESULT_SAVED, this, &CRecipientBottomBarChallenge::onResultSaved);
}

void CRecipientBottomBarChallenge::onMatchInfoNotify(int, LMFramework::LMEventParam*) {
  const MatchInfo& info = store()->getChallengeData()->m_matchInfo;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientBottomBarChallenge::onMatchInfoNotify Rank:%d,TotalPeople:%d", info.iRank,
         info.iTotalPeople);
  setText(FindNamedWidget(m_pBottomRoot, "LabelBMFont_rank"), std::to_string(info.iRank));
  // In this one combination of states the total keeps its last text while the rank still changes:
  // after rank 3 of 120, a new rank 1 shows as "1" and "/120" whatever iTotalPeople holds.
  if (!(info.nPlayerStatus == 4 && info.nStatus == 7))
    setText(FindNamedWidget(m_pBottomRoot, "Lab_TotalRank"), "/" + std::to_string(info.iTotalPeople));
  relayout(FindNamedWidget(m_pBottomRoot, "Panel_RankInfo"));
}

void CRecipientBottomBarChallenge::onRspMatchResultData() {
  // The own seat's standing: its match rank, then its total score.
  const int32_t score = store()->getChallengeData()->m_matchIntro.aaiSeatEntry[0][1];
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientBottomBarChallenge::onRspMatchResultData iTotalScore:%d", score);
  setText(FindNamedWidget(m_pBottomRoot, "LabelBMFont_score"), std::to_string(score));
}

// The cases here only add to the base's handling: the event goes on to the base each time, and the
// base decides the result.
bool CRecipientBottomBarChallenge::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_OTHER_MSG && nEventID == LM_EV_LGE_MATCH_PLAYERDATA)
    onRspMatchResultData();
  else if (nType == LM_EV_TP_OTHER_MSG && nEventID == LM_EV_LGE_MATCH_SIGNUP)
    resetMatchLabels();
  else if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_CHALLENGE_FINAL_SHOW_FINISH)
    resetMatchLabels();
  return CRecipientBottomBar::onEvent(nType, nEventID, pParam);
}

}  // namespace NDisplay
