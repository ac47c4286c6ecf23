/*
 * Shows the end-of-round board of a match: own rank, rank change and three player lines, with or
 * without beans. The saved-result event starts the chain: onResultSaved prepares and fills the
 * board and schedules its showing, doShowResult plays the animations, and onBoardShown starts the
 * timer that leads to afterClose. Dealt cards lead to afterClose too, even before the board is
 * visible. Ranking data may arrive after the result, so a later challenge event fills the values
 * again. Rank, total and bean figures come from the shared data store, and m_pResult is whichever
 * layout is current.
 */
#include "Display/InGameMain/RecipientResultChallenge.h"

#include <string>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Source/GUI/UIUtils.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

// Short names by which the action manager finds and releases the animations. Loading and
// registering the layouts goes through kWinLayoutFile and kLoseLayoutFile instead.
constexpr const char* kChallengeWinName = "ResultWinChallenge.json";
constexpr const char* kChallengeLoseName = "ResultLoseChallenge.json";
// Played for a win and a loss alike, from whichever layout file is current, so both files are
// asked for these same names.
const char* const kChallengeAnimations[3] = {"ResultAnimChallenge", "LightAnim", "DecarateAnim"};
// Serves as the number of player lines, the upper bound of a view chair, and the offset of the
// rank changes in aiResultValue.
constexpr int kChallengeSeats = 3;
// The match result types: a match played with beans, one without.
constexpr int kMatchWithBeans = 0;
constexpr int kMatchWithoutBeans = 1;

cocos2d::CCScheduler* challengeScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// May be null, so callers test the pointer before reading from it.
LMDataManager* challengeStore() { return LMDataManager::GetInstancePtr(); }

// A label or bitmap-font label of the parent takes the text; a missing one is logged.
void setChallengeText(Widget* pParent, const char* szName, const std::string& text) {
  Widget* widget = FindNamedWidget(pParent, szName);
  if (!widget) LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
  tablewidgets::SetLabelText(widget, text);
}

// The match's standing of a view chair: the first word of its entry is its match rank, the
// second its match total; the change of its rank comes after the three seats' last ranks.
int32_t matchRank(const LMChallengeData& data, int nViewChair) { return data.m_matchIntro.aaiSeatEntry[nViewChair][0]; }
int32_t matchTotal(const LMChallengeData& data, int nViewChair) {
  return data.m_matchIntro.aaiSeatEntry[nViewChair][1];
}
// With three seats, view chair 0 reads index 3 and view chair 2 reads index 5. The chair is not
// checked here, so callers must pass 0 to 2.
int32_t rankChange(const LMChallengeData& data, int nViewChair) {
  return data.m_matchIntro.aiResultValue[kChallengeSeats + nViewChair];
}

}  // namespace

// The provider is stored even when null, which detaches the board. Both layouts are registered
// because the outcome is not known yet.
void CRecipientResultChallenge::setProvider(IProvider* pProvider) {
  CRecipientResultNormal::setProvider(pProvider);
  if (!pProvider) return;
  pProvider->registerUpdate(kWinLayoutFile, this);
  pProvider->registerUpdate(kLoseLayoutFile, this);
}

void CRecipientResultChallenge::registerEvents() {
  CRecipientResultNormal::registerEvents();
  subscribeEvent(LM_EV_UI_GAMEMSG_DEALCARD, this, &CRecipientResultChallenge::onDealCard);
}

// A new deal closes the board at once instead of waiting for the auto-close timer.
void CRecipientResultChallenge::onDealCard(int, LMFramework::LMEventParam*) { afterClose(); }

// The saved result is consumed here, while the two other events do their extra work and still go
// on to the normal board's handler.
bool CRecipientResultChallenge::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_RESULT_SAVED) {
    // One preparation per result: the normal board's handler is not run for it.
    onResultSaved();
    return true;
  }
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_CHALLENGE_ROUND_SET) {
    // Fills the board again with the standings now in the store; rank, rank change and totals may
    // have been missing at the first filling.
    doFillValue();
  } else if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_CHALLENGE_FINAL_SHOW_FINISH) {
    hideBottomCards();
    clearHandCard();
    clearOutCard();
  }
  return CRecipientResultNormal::onEvent(nType, nEventID, pParam);
}

const char* CRecipientResultChallenge::getResultJsonName(bool bWin) const {
  return bWin ? kChallengeWinName : kChallengeLoseName;
}

Layout* CRecipientResultChallenge::loadWinLayout() { return loadLayoutFile(kWinLayoutFile); }

Layout* CRecipientResultChallenge::loadLoseLayout() { return loadLayoutFile(kLoseLayoutFile); }

void CRecipientResultChallenge::onResultSaved() {
  // Without a layout there is nothing to show or close, so the main UI is told to offer the start
  // button and no timer is scheduled.
  if (!prepareBoard()) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = 0;
    sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_SHOW_START_BTN, &param, LM_ID_MAIN_UI);
    return;
  }
  doResetBoard();
  fillValue();
  playSeatResultAvatars();
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_RESULT_START, nullptr);
  // afterClose does not stop this timer, so one may remain from a board that a deal closed early.
  // Left running, it would close the new board too soon.
  challengeScheduler()->unscheduleSelector(schedule_selector(CRecipientResultChallenge::onAutoCloseTimer), this);
  scheduleShowBoard();
}

void CRecipientResultChallenge::onBoardShown() {
  // A repeat count of 0 makes the scheduler fire once, after the delay of kAutoCloseSeconds.
  challengeScheduler()->scheduleSelector(schedule_selector(CRecipientResultChallenge::onAutoCloseTimer), this,
                                         kAutoCloseSeconds, 0, kAutoCloseSeconds, false);
}

void CRecipientResultChallenge::onAutoCloseTimer(float) {
  challengeScheduler()->unscheduleSelector(schedule_selector(CRecipientResultChallenge::onAutoCloseTimer), this);
  afterClose();
}

// Reached from the auto-close timer and from a new deal. The deal can come while the spring
// animation still runs and the board is hidden, which needs the extra steps before the normal
// close.
void CRecipientResultChallenge::afterClose() {
  if (m_bSpringPending && m_pResult && !m_pResult->isVisible()) {
    // The board counts as open from its show timer on: its close announces itself as usual and
    // the spring's end no longer shows it.
    m_bSpringPending = false;
    // The spring panel belongs to the provider's widget, not to the result layout, so it has to be
    // hidden separately.
    ShowWidget(m_pProvider ? FindNamedWidget(m_pProvider->getWidget(), kSpringPanel) : nullptr, false, kSpringPanel);
    m_pResult->setVisible(true);
  }
  CRecipientResultNormal::afterClose();
}

// Plays the animations common to both match types first, then the one for the bean or no-bean
// panel. The latter must agree with the panel that doFillValue makes visible.
void CRecipientResultChallenge::doShowResult() {
  doShowResultBase();
  if (!m_pProvider) return;
  for (const char* animation : kChallengeAnimations) playLayoutAnimation(m_strLayoutJson.c_str(), animation);
  LMDataManager* store = challengeStore();
  // Without a store the type becomes -1, which matches neither match type, so no panel animation
  // plays.
  const int type = store ? store->getInGameUserData()->m_nMatchResultType : -1;
  if (type == kMatchWithBeans)
    playLayoutAnimation(m_strLayoutJson.c_str(), "Panel_jiesuan_WithBean");
  else if (type == kMatchWithoutBeans)
    playLayoutAnimation(m_strLayoutJson.c_str(), "Panel_jiesuan_WithoutBean");
}

// Can run more than once for one result, so each run sets the arrows and panels afresh instead of
// relying on their earlier state.
void CRecipientResultChallenge::doFillValue() {
  CRecipientResultNormal::doFillValue();
  if (!m_pResult) return;
  arrangeLines();
  LMDataManager* store = challengeStore();
  if (!store) return;
  const LMChallengeData& match = *store->getChallengeData();
  Widget* rankPanel = FindNamedWidget(FindNamedWidget(m_pResult, "Img_RibbonOut"), "Pnl_Layout");
  setChallengeText(rankPanel, "Bmf_Rank", std::to_string(matchRank(match, 0)));
  setChallengeText(rankPanel, "Bmf_Count", std::to_string(match.m_matchInfo.iTotalPeople));
  // A change not reported yet (the ranking answer comes after the result) is no change.
  int32_t change = rankChange(match, 0);
  // Without this replacement the marker value would be taken for a real movement and could light
  // an arrow.
  if (change == MatchIntroductionExt::kResultNotSet) change = 0;
  // A smaller rank number is better, so a negative change is a climb: -2 shows Img_Up, 3 shows
  // Img_Down, and 0 hides both.
  const bool up = change < 0;
  const bool down = change > 0;
  ShowWidget(FindNamedWidget(rankPanel, "Img_Up"), up, "Img_Up");
  ShowWidget(FindNamedWidget(rankPanel, "Img_Down"), down, "Img_Down");
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[doFillValue]: is up: %d, is down:%d, plus num=%d", up ? 1 : 0, down ? 1 : 0,
         change);

  Widget* withBeans = FindNamedWidget(m_pResult, "Pnl_Bean");
  Widget* withoutBeans = FindNamedWidget(m_pResult, "Pnl_NoBean");
  // Both are hidden first so that a refill never leaves the two panels visible together.
  ShowWidget(withBeans, false, "Pnl_Bean");
  ShowWidget(withoutBeans, false, "Pnl_NoBean");
  const int type = store->getInGameUserData()->m_nMatchResultType;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[doFillValue]: match type: %d %s", type,
         type == kMatchWithoutBeans ? "noBean" : "other");
  // Any type other than 0 or 1 selects no panel; both then stay hidden and the player lines are
  // not filled.
  Widget* panel = type == kMatchWithBeans ? withBeans : type == kMatchWithoutBeans ? withoutBeans : nullptr;
  if (!panel) return;
  panel->setVisible(true);
  for (int i = 1; i <= kChallengeSeats; ++i) {
    // Widget names count from 1 and the array from 0: "Pnl_Detail1" takes m_pLinePlayers[0]. A
    // line without a player is skipped.
    LMPlayerData* player = m_pLinePlayers[i - 1];
    if (!player) continue;
    Widget* line = FindNamedWidget(panel, ("Pnl_Detail" + std::to_string(i)).c_str());
    const std::string name = player->GetNickname();
    setChallengeText(line, "Lbl_Name", StringUtil::displayTextOrDash(name));
    std::string beans;
    LMUIUtils::formatNumberWithUnits(beans, player->m_n64OffsetBean, true);
    setChallengeText(line, "Lbl_Bean", beans);
    ShowWidget(FindNamedWidget(line, "Img_Lord"), player->m_bLord, "Img_Lord");
    setChallengeText(line, "Lbl_Point", std::to_string(player->m_n64OffsetScore));
    const int chair = player->m_cViewChair;
    const int32_t total = chair >= 0 && chair < kChallengeSeats ? matchTotal(match, chair) : 0;
    setChallengeText(line, "Lbl_Total", std::to_string(total));
    LM_LOG(NOVA::LOG_DEBUG, "GAME",
           "[doFillValue]: Chair(%d) -- fill result nick:%s, bean:%lld, lord:%d, point:%lld, total:%d", chair,
           name.c_str(), static_cast<long long>(player->m_n64OffsetBean), player->m_bLord ? 1 : 0,
           static_cast<long long>(player->m_n64OffsetScore), total);
  }
  // Requested after the texts are set, so that the panel is arranged with its new contents.
  if (auto* layout = dynamic_cast<Layout*>(panel)) layout->requestDoLayout();
}

// The title depends on the local player's run of wins: a count of 0 or 1, or no player record,
// gives the plain victory text, while 2 or more puts the number into the streak text.
void CRecipientResultChallenge::doFillWinValue(Layout* pLayout) {
  CRecipientResultNormal::doFillWinValue(pLayout);
  LMDataManager* store = challengeStore();
  if (!store) return;
  LMPlayerData* self = selfPlayer();
  const int count = self ? self->m_nContinueWinCount : 0;
  LMOuterGameData* outer = store->getOuterGameData();
  std::string title = count < 2 ? outer->getStringByID(kStrVictory)
                                : StringUtil::formatText(outer->getStringByID(kStrContinueWin), {count});
  // The text as the board's buffer holds it.
  StringUtil::cutUtf8StringWithSuffix(title, static_cast<int>(kTitleBuffer) - 1, "");
  setChallengeText(pLayout, "Lbl_ContinueWin", title);
}

void CRecipientResultChallenge::doFillLoseValue(Layout*) {
  LMDataManager* store = challengeStore();
  if (!store) return;
  // Having won the round before means that this loss ends a streak, which selects a different text
  // from an ordinary loss.
  const bool streakEnded = store->getRoundData()->m_bLastRoundWin;
  setChallengeText(m_pResult, "Lbl_ContinueEnd",
                   store->getOuterGameData()->getStringByID(streakEnded ? kStrStreakEnded : kStrLost));
}

// The base class goes first, as it handles the end of the spring animation. The sender carries the
// finished animation's name as a string object; any other sender type casts to null and is
// ignored.
void CRecipientResultChallenge::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  CRecipientResultBase::onAnimationFinish(pSender, pData);
  auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
  if (!m_pResult || !name || std::string(name->getCString()) != "Img_Beans") return;
  // The experience bar starts only after the "Img_Beans" animation has ended, and its step and
  // finish callbacks are the normal board's.
  startExpBarAnim(dynamic_cast<cocos2d::ui::LoadingBar*>(FindNamedWidget(m_pResult, "Ldb_Exp")),
                  callfunc_selector(CRecipientResultNormal::onExpBarStep),
                  callfunc_selector(CRecipientResultNormal::onExpBarFinish));
}

// Releases the actions of both layouts, whichever outcome was shown, in addition to what the base
// class releases.
void CRecipientResultChallenge::releaseSpringAnim() {
  CRecipientResultBase::releaseSpringAnim();
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  actions->releaseActionsByFile(kChallengeWinName);
  actions->releaseActionsByFile(kChallengeLoseName);
}

}  // namespace NDisplay
