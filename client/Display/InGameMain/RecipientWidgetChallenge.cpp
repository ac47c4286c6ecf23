/*
 * Shows a player's progress through a match at the top of the table, redrawn from the shared match
 * record whenever a match info event arrives. The round type picks the layout: a progress bar with
 * markers and a bubble for elimination and fixed-time rounds, or a strip of stages for staged
 * rounds. setProvider has to find the widgets first, because the later steps look their parts up
 * by name under the root found there. Between onEnter and onExit a one-second timer refreshes the
 * elapsed time and, in fixed-time rounds, the countdown. The panel stays hidden after onEnter
 * until match info brings it up, and the end of the challenge hides it again.
 */
#include "Display/InGameMain/RecipientWidgetChallenge.h"

#include <algorithm>
#include <string>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/MatchTableSteps.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

constexpr uint32_t kElapsedTimerMs = 1000;
constexpr const char* kArrowFolder = "image/CCB/CCBEffect/";
constexpr const char* kArrowFallbackFolder = "image/CCB/main_ccb/";
constexpr const char* kNoElapsedTime = "00:00:00";
// The bubble's sizes: a fixed-time round's single line, folded, unfolded.
const cocos2d::CCSize kFixedTimeBubble(330, 40);
// Folded and unfolded bubbles share one width, so the touch handlers can switch between them
// without placing the bubble again; a different width here would also need updateQipaoPosition
// after the switch.
const cocos2d::CCSize kFoldedBubble(180, 40);
const cocos2d::CCSize kUnfoldedBubble(180, 100);

LMDataManager* matchStore() { return LMDataManager::GetInstancePtr(); }
const MatchInfo& matchInfo() { return matchStore()->getChallengeData()->m_matchInfo; }

// A server text of a stored length, cut to its field and converted from GBK.
template <size_t N>
std::string serverText(int16_t nLength, const char (&text)[N]) {
  // The stored length is capped at the array size so that a larger value cannot read past the
  // field. A zero or negative length gives an empty string, which updatePhaseDesc takes as a cue
  // for its own names.
  const int length = std::min<int>(nLength, static_cast<int>(N));
  std::string out;
  if (length > 0) StringUtil::gbkToUtf8Chars(out, text, length);
  return out;
}

// The stages the server says it sent, no more than the records hold.
int stageCount(const MatchRoundInfoExt& ext) {
  // The cap is on the upper side alone: zero or a negative number passes through, so callers that
  // divide by the count or loop over it test for less than 1 first.
  return std::min<int>(ext.nUpgradeWaitingMsgNum, MatchRoundInfoExt::kMaxStages);
}

// Pads to at least two digits and never cuts: 7 gives "07", 123 stays "123".
std::string elapsedPart(int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

uint32_t serverNow() { return static_cast<uint32_t>(LMServersTime::getInstance()->calcCurServersTime()); }

}  // namespace

CRecipientWidgetChallenge::~CRecipientWidgetChallenge() { stopTimer(); }

Widget* CRecipientWidgetChallenge::part(const char* szName) const { return FindNamedWidget(m_pPanelRoot, szName); }

void CRecipientWidgetChallenge::showPart(const char* szName, bool bShow) const {
  ShowWidget(part(szName), bShow, szName);
}

// The size of the field that both markers are scaled against. With time type 2 it comes from the
// match intro's players per match, otherwise from the entrant count in the match info. It can be
// zero, which the callers treat as nothing to draw.
int CRecipientWidgetChallenge::entrants() const {
  LMChallengeData* challenge = matchStore()->getChallengeData();
  if (matchStore()->getInGameUserData()->m_nTimeType == 2) return challenge->m_matchIntro.stIntro.iPlayersPerMatch;
  return challenge->m_matchInfo.iEntrantNum;
}

// Hours are not wrapped into days: 3725 seconds gives "01:02:05" and 360000 gives "100:00:00".
// Expects a value of zero or more, which updateElapsedTime checks before calling.
std::string CRecipientWidgetChallenge::formatDuration(int64_t nSeconds) {
  return elapsedPart(nSeconds / 3600) + ":" + elapsedPart(nSeconds % 3600 / 60) + ":" + elapsedPart(nSeconds % 60);
}

// Finds the widgets again from scratch for the given provider. The old root and bar are cleared
// first, so a failed lookup leaves null pointers rather than ones into a previous tree.
void CRecipientWidgetChallenge::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  m_pChallengeWgt = matchtable::MatchWidgetPanel(this, pProvider);
  m_pPanelRoot = nullptr;
  m_pProgressBar = nullptr;
  if (!m_pChallengeWgt) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[init]: widget NULL!");
  } else {
    m_pPanelRoot = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(m_pChallengeWgt, "Pnl_GameProgress"));
    if (!m_pPanelRoot) LM_LOG(NOVA::LOG_ERROR, "GAME", "[init]: m_pPanelRoot is NULL!");
  }
  // part() searches under m_pPanelRoot, so this lookup has to come after the root is set.
  m_pProgressBar = dynamic_cast<cocos2d::ui::LoadingBar*>(part("LoadingBar_Progress"));
  BindChild(this, m_pPanelRoot, "Img_head_BG", toucheventselector(CRecipientWidgetChallenge::onTouchHead));
  BindChild(this, m_pPanelRoot, "Btn_Packup", toucheventselector(CRecipientWidgetChallenge::onTouchPackup));
  BindChild(this, m_pPanelRoot, "Btn_Unfold", toucheventselector(CRecipientWidgetChallenge::onTouchUnfold));
  // The width is measured once here and is the scale for the token, the head and the bubble's
  // right limit. If the bar is ever resized, this value has to be read again.
  if (m_pProgressBar) m_fBarWidth = m_pProgressBar->getSize().width;
  if (m_pChallengeWgt)
    m_pChallengeWgt->setVisible(true);
  else
    LogNullMember("m_pChallengeWgt");
}

void CRecipientWidgetChallenge::registerEvents() {
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientWidgetChallenge::onHideProgress);
  subscribeEvent(LM_EV_LGE_MATCH_MATCHINFO, this, &CRecipientWidgetChallenge::onMatchInfoNotify);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_CHALLENGE_FINAL_SHOW_FINISH, this, &CRecipientWidgetChallenge::onHideProgress);
  subscribeEvent(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, this, &CRecipientWidgetChallenge::onMarqueeShowOrHide);
}

// The end of the challenge is picked up here by type and id, while registerEvents subscribes the
// handlers for the other events.
bool CRecipientWidgetChallenge::onEvent(int nType, int nEventID, LMFramework::LMEventParam*) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_CHALLENGE_OVER) return onChallengeOver();
  return true;
}

// Shows the outer widget but keeps the progress panel hidden, since the match record may not yet
// describe a running match; onMatchInfoNotify reveals it. The head picture and the arrow animation
// are created anew on each entry.
void CRecipientWidgetChallenge::onEnter() {
  CRecipient::onEnter();
  if (m_pChallengeWgt) {
    m_pChallengeWgt->setVisible(true);
    onResize();
  }
  if (m_pPanelRoot) m_pPanelRoot->setVisible(false);
  startTimer();

  // View chair 0 is the local player's seat. Without player data the head is still built, with id
  // 0 and an empty url.
  LMPlayerData* self = matchStore()->GetPlayerDataByViewChair(0);
  const std::string url = self ? self->GetPlayerHeadUrl() : std::string();
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onEnter]: strContent=%s", url.c_str());
  if (auto* head = dynamic_cast<cocos2d::ui::ImageView*>(part("Img_Head")))
    LMPlayerHeaderView::createWithUrl(head, self ? self->m_uUin : 0, url, kDefaultHead, 0);

  if (Widget* token = part("Panel_token")) {
    CCSpriteCCB* arrow = CCSpriteCCB::createByCcbi((std::string(kArrowFolder) + kArrowEffect + ".ccbi").c_str());
    // An arrow can be created and still have no content node, so both cases lead to the second
    // folder. If that fails too, the token simply has no animation.
    if (!arrow || !arrow->getCCBNode())
      arrow = CCSpriteCCB::createByCcbi((std::string(kArrowFallbackFolder) + kArrowEffect + ".ccbi").c_str());
    if (arrow) {
      // The tag is what onExitCleanup uses to find the arrow again.
      token->addNode(arrow, 0, kArrowTag);
      arrow->setPosition(cocos2d::CCPoint(0, 11));
      arrow->runAnimation(kArrowEffect, true, true, true);
    }
  }
}

// The timer stops first so that no tick updates the labels of a panel being put away. The marquee
// margin is reset as well, because a marquee that ends after the exit may not be reported here.
void CRecipientWidgetChallenge::onExit() {
  stopTimer();
  if (m_pPanelRoot) m_pPanelRoot->setVisible(false);
  setTopMargin(0.f);
  if (m_pChallengeWgt)
    m_pChallengeWgt->setVisible(false);
  else
    LogNullMember("m_pChallengeWgt");
  CRecipient::onExit();
}

// onEnter adds an arrow without looking for an existing one, so this loops until no node with the
// tag is left instead of removing just one.
void CRecipientWidgetChallenge::onExitCleanup() {
  Widget* token = part("Panel_token");
  while (token && token->getNodeByTag(kArrowTag)) token->removeNodeByTag(kArrowTag);
}

// Dropping the previous timer first keeps a repeated onEnter from leaving two timers running.
void CRecipientWidgetChallenge::startTimer() {
  stopTimer();
  m_nTimerId = NOVA::GetRunLoop()->AddTimer(kElapsedTimerMs, true, this);
  // Forgets the start time remembered from an earlier match, which updateElapsedTime would
  // otherwise go on counting from.
  m_nBeginTime = 0;
}

void CRecipientWidgetChallenge::stopTimer() { NOVA::LMRunLoop::DropTimer(m_nTimerId); }

void CRecipientWidgetChallenge::OnTimer(uint32_t timerId, int64_t) {
  // Ignores ticks that belong to another timer; an id of 0 means that none is running.
  if (timerId != m_nTimerId || m_nTimerId == 0) return;
  updateElapsedTime();
  updateFixedTimeBubble();
}

// Redraws the panel from the stored match info; the event's parameter is not used. Within a case
// the order matters: the bubble gets its size before updateMarkers centres it, and the countdown
// comes last because it may hide the part that was just shown.
int CRecipientWidgetChallenge::onMatchInfoNotify(int, LMFramework::LMEventParam*) {
  const MatchInfo& info = matchInfo();
  const char* kLog = "CRecipientWidgetChallenge::onMatchInfoNotify MatchInfo.";
  LM_LOG(NOVA::LOG_INFO, "GAME", "%siRoundType=%d, iRoundPhase=%d, iRoundIdx=%d, iGameIdx=%d", kLog, info.iRoundType,
         info.iRoundPhase, info.iRoundIdx, info.iGameIdx);
  LM_LOG(NOVA::LOG_INFO, "GAME", "%siRank=%d, iTotalPeople=%d, iEntrants=%d", kLog, info.iRank, info.iTotalPeople,
         entrants());
  LM_LOG(NOVA::LOG_INFO, "GAME", "%siDieOutPoint=%d, iPointRadix=%d, iCurrencyRadix=%d", kLog, info.iDieOutPoint,
         info.iPointRadix, info.iCurrencyRadix);
  LM_LOG(NOVA::LOG_INFO, "GAME", "%siMatchBeginTime=%d, iCurRoundBeginTime=%d, iCurRoundDuaration=%d", kLog,
         info.iMatchBeginTime, info.iCurRoundBeginTime, info.iCurRoundDuaration);
  LM_LOG(NOVA::LOG_INFO, "GAME", "%snCurUpgradeWaitingMsgIdx=%d, nUpgradeWaitingMsgNum=%d, iFixRoundNum=%d", kLog,
         info.stRoundInfoExt.nCurUpgradeWaitingMsgIdx, info.stRoundInfoExt.nUpgradeWaitingMsgNum, info.iFixRoundNum);
  // A negative player status does not reveal the panel at this point. In the two bar layouts
  // updateProgress then sets the visibility again from the number of entrants.
  if (m_pPanelRoot && !m_pPanelRoot->isVisible() && info.nPlayerStatus >= 0) m_pPanelRoot->setVisible(true);
  switch (info.iRoundType) {
    case kProgressPart:
      showPart("Panel_ProgressPart", true);
      showPart("Panel_Stages", false);
      updatePhaseDesc();
      updateScoreLabels();
      showLowScoreDetail(false);
      updateMarkers();
      LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientWidgetChallenge onMatchInfoNotify RoundType =PHASE_PROGRESSPART");
      break;
    case kStages:
      showPart("Panel_ProgressPart", false);
      showPart("Panel_Stages", true);
      // The head marker belongs to the bar layout. updateHeadPosition makes it visible again when
      // a later round uses the bar.
      showPart("Img_head_BG", false);
      updatePhaseDesc();
      updateJushuDesc();
      updateJushuPositon();
      LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientWidgetChallenge onMatchInfoNotify RoundType =PHASE_STAGES");
      break;
    case kFixedTime:
      LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientWidgetChallenge onMatchInfoNotify RoundType =EMRT_FIXED_TIME!!!");
      showPart("Panel_ProgressPart", true);
      showPart("Panel_Stages", false);
      updatePhaseDesc();
      showLowScoreDetail(false);
      updateMarkers();
      updateFixedTimeBubble();
      break;
    default:
      LM_LOG(NOVA::LOG_ERROR, "GAME", "CRecipientWidgetChallenge onMatchInfoNotify RoundType = %d, is Wrong!!!",
             info.iRoundType);
      break;
  }
  // Runs for every round type, so the strip's contents are current even while Panel_Stages is
  // hidden.
  updateStagesPanel();
  return 0;
}

// Builds the round caption. An elimination round in game 2 reads "预赛-第2局"; a staged round 3, game
// 1 reads "决赛-第3轮-第1局", and drops both numbers if either is 0.
void CRecipientWidgetChallenge::updatePhaseDesc() {
  Widget* label = part("Label_lunci");
  if (!label) {
    LM_LOG(NOVA::LOG_ERROR, "GAME",
           "CRecipientWidgetChallenge::updatePhaseDesc() Label_lunci or pLunciJushu is NULL!!!");
    return;
  }
  const MatchInfo& info = matchInfo();
  std::string name = serverText(info.nRoundTypeNameLen, info.szRoundTypeName);
  // Without a server name the phase picks one of three built-in names. A phase outside 0 to 2
  // leaves the name empty.
  if (name.empty()) {
    static const char* const kPhases[] = {"预赛", "决赛", "总决赛"};
    if (info.iRoundPhase >= 0 && info.iRoundPhase < 3) name = kPhases[info.iRoundPhase];
  }
  const std::string game = "-第" + std::to_string(info.iGameIdx) + "局";
  std::string caption;
  if (info.iRoundType == kProgressPart)
    caption = name + game;
  else if (info.iRoundType == kFixedTime)
    caption = "定时积分" + game;
  else if (info.iRoundIdx != 0 && info.iGameIdx != 0)
    caption = name + "-第" + std::to_string(info.iRoundIdx) + "轮" + game;
  else
    caption = name;
  tablewidgets::SetLabelText(label, caption);
}

// Fills the bubble and the player's standing, then the caption on the table itself. Called for
// elimination rounds only; fixed-time rounds write their own text into Label_LowScore.
void CRecipientWidgetChallenge::updateScoreLabels() {
  const MatchInfo& info = matchInfo();
  tablewidgets::SetLabelText(part("Label_LowScore"), "低于" + std::to_string(info.iDieOutPoint) + "分将被淘汰");
  tablewidgets::SetLabelText(part("Label_LowScoreDetail1"), "游戏基数：" + std::to_string(info.iPointRadix));
  tablewidgets::SetLabelText(part("Label_LowScoreDetail2"), "翠岭基数：" + std::to_string(info.iCurrencyRadix) + "%");
  // The player's total match score: the own seat's standing from the match's player data.
  const int32_t total = matchStore()->getChallengeData()->m_matchIntro.aaiSeatEntry[0][1];
  tablewidgets::SetLabelText(part("Lab_Score"), std::to_string(total));
  tablewidgets::SetLabelText(part("Lab_Rank"), std::to_string(info.iRank));
  tablewidgets::SetLabelText(part("Lab_Number"), std::to_string(info.iTotalPeople));

  // The desk caption lives in the provider's tree, outside the progress panel, so it is searched
  // from the provider's root. The labels above are already written if this part returns early.
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (!root) return;
  Widget* caption = FindNamedWidget(root, "Label_ccDifen");
  LMInGameUserData* user = matchStore()->getInGameUserData();
  const int32_t sceneId = user->getSceneID();
  const LMOneSceneData* scene = matchStore()->getOuterGameData()->getSceneDataBySceneID(sceneId);
  if (!caption || !scene || !matchStore()->isMatchScene(sceneId)) return;
  ShowWidget(caption, true, "Label_ccDifen");
  ShowWidget(FindNamedWidget(root, "Img_DeskLogo"), true, "Img_DeskLogo");
  ShowWidget(FindNamedWidget(root, "Img_difen_shuiyin"), false, "Img_difen_shuiyin");
  ShowWidget(FindNamedWidget(root, "Img_DeskLogo_Spec"), false, "Img_DeskLogo_Spec");
  // A scale below 1 counts as not set, and the scene's own base score is shown instead.
  const int32_t base = user->m_iScoreBeanScale >= 1 ? user->m_iScoreBeanScale : scene->nBaseScore;
  tablewidgets::SetLabelText(caption, scene->strSceneName + " 底分" + std::to_string(base));
}

// Fixed-time rounds ignore bUnfold: their bubble has one line and no details, so both buttons
// disappear. The round type is read from the match record, which must therefore be up to date
// before the call.
void CRecipientWidgetChallenge::showLowScoreDetail(bool bUnfold) {
  cocos2d::CCSize size = bUnfold ? kUnfoldedBubble : kFoldedBubble;
  const char* kDetails[] = {"Label_LowScoreDetail0", "Label_LowScoreDetail1", "Label_LowScoreDetail2"};
  if (matchInfo().iRoundType == kFixedTime) {
    showPart("Btn_Packup", false);
    showPart("Btn_Unfold", false);
    for (const char* name : kDetails) showPart(name, false);
    size = kFixedTimeBubble;
  } else {
    showPart("Btn_Packup", bUnfold);
    showPart("Btn_Unfold", !bUnfold);
    for (const char* name : kDetails) showPart(name, bUnfold);
  }
  if (Widget* bubble = part("Img_QipaoBG")) {
    // While a widget adapts to its content, it ignores the size given by setSize, so this has to
    // be switched off first.
    bubble->ignoreContentAdaptWithSize(false);
    bubble->setSize(size);
  }
}

void CRecipientWidgetChallenge::onTouchPackup(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) showLowScoreDetail(false);
}

void CRecipientWidgetChallenge::onTouchUnfold(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) showLowScoreDetail(true);
}

void CRecipientWidgetChallenge::updateMarkers() {
  // The bubble follows the marker placed just before it.
  updateProgress();
  updateHeadPosition();
  updateQipaoPosition();
}

// Draws the share of players still in the match. With 100 entrants, 25 left and a bar 320 wide,
// the bar stands at 25 percent and the token at 0.75 * 320 = 240, so the token moves right as
// players drop out.
void CRecipientWidgetChallenge::updateProgress() {
  if (!m_pProgressBar) return;
  const int all = entrants();
  // Guards the division below; without a known field size the whole panel is hidden, not just the
  // bar.
  if (all <= 0) {
    if (m_pPanelRoot) m_pPanelRoot->setVisible(false);
    return;
  }
  if (m_pPanelRoot) m_pPanelRoot->setVisible(true);
  const float ratio = static_cast<float>(matchInfo().iTotalPeople) / static_cast<float>(all);
  // At least 1 percent is kept so that the bar does not vanish when few of many players remain.
  m_pProgressBar->setPercent(static_cast<int>(std::max(100.f * ratio, 1.f)));
  Widget* token = part("Panel_token");
  if (!token) return;
  float x = (1.f - ratio) * m_fBarWidth;
  bool shown = true;
  // Near either end the token is hidden but still given a position, because updateQipaoPosition
  // reads it to place the bubble. With nobody eliminated x is 0, so it is held at 10.
  if (x < 10.f) {
    x = 10.f;
    shown = false;
  } else if (x > 310.f) {
    x = 310.f;
    shown = false;
  }
  token->setPositionX(x);
  token->setVisible(shown);
}

// Places the player's head by rank, the leader at the right. Rank 3 of 5 on a bar 320 wide gives f
// = 0.5 and x = 160 + 12 = 172; the last rank gives 12, which is raised to 15.
void CRecipientWidgetChallenge::updateHeadPosition() {
  if (!m_pProgressBar) return;
  Widget* head = part("Img_head_BG");
  const int all = entrants();
  if (all < 1) {
    ShowWidget(head, false, "Img_head_BG");
    return;
  }
  const int rank = matchInfo().iRank;
  float f = 0.f;
  // Testing for rank 1 first also covers a field of one, where the general formula would compute 0
  // / 0.
  if (rank == 1)
    f = 0.f;
  else if (rank == all)
    f = 1.f;
  else
    f = static_cast<float>(rank - 1) / static_cast<float>(all - 1);
  if (!head) return;
  head->setVisible(true);
  head->setPositionX(std::min(std::max((1.f - f) * m_fBarWidth + 12.f, 15.f), 330.f));
}

// Centres the bubble over its arrow and then keeps it within the bar. With a bar of 320, a bubble
// of 180, an arrow of 20 and the token at 240, centring gives 240 - 80 = 160 and the right limit
// pulls it back to 140.
void CRecipientWidgetChallenge::updateQipaoPosition() {
  Widget* arrow = part("Img_arrow");
  Widget* desc = part("Panel_QipaoDesc");
  Widget* token = part("Panel_token");
  if (!arrow || !desc || !token) {
    LM_LOG(NOVA::LOG_ERROR, "GAME",
           "CRecipientWidgetChallenge::updateQipaoPosition(), Img_arrow or Panel_QipaoDesc is NULL");
    return;
  }
  Widget* bubble = part("Img_QipaoBG");
  const float bubbleWidth = bubble ? bubble->getSize().width : desc->getSize().width;
  const float c = std::min(std::max(token->getPositionX(), 5.f), 317.f);
  arrow->setPositionX(c);
  const float d = std::max(c - (bubbleWidth - arrow->getSize().width) / 2.f, -10.f);
  // The right limit is applied last and so wins over the left one: a 330 bubble on a 320 bar ends
  // at -10.
  desc->setPositionX(std::min(d, m_fBarWidth - bubbleWidth));
}

void CRecipientWidgetChallenge::updateJushuDesc() {
  const MatchInfo& info = matchInfo();
  std::string text;
  // The stage index counts from zero, so with four stages index 3 is the deciding one. Otherwise
  // the text names the fixed number of games, or three when none is given.
  if (stageCount(info.stRoundInfoExt) - 1 == info.stRoundInfoExt.nCurUpgradeWaitingMsgIdx)
    text = "本轮决胜轮，积分高者为总冠军！";
  else if (info.iFixRoundNum >= 1)
    text = "本轮打" + std::to_string(info.iFixRoundNum) + "局，本桌积分最高者直接晋级";
  else
    text = "本轮打3局，本桌积分最高者直接晋级";
  tablewidgets::SetLabelText(part("Label_JushuDesc"), text);
}

// Points the arrow at the middle of the current stage. For three stages in a container 300 wide,
// index 1 and a pointer 20 wide, x = 100 + 50 - 10 = 140. The description is centred on the
// pointer and held inside the container in the same way as the bubble.
void CRecipientWidgetChallenge::updateJushuPositon() {
  Widget* pointer = part("Img_arrow_Jushu");
  Widget* desc = part("Panel_JushuDesc");
  Widget* container = part("Panel_Stages_ctn");
  if (!pointer || !desc || !container) {
    LM_LOG(NOVA::LOG_ERROR, "GAME",
           "CRecipientWidgetChallenge::updateJushuPositon(), Img_arrow_Jushu or Panel_JushuDesc is NULL");
    return;
  }
  const MatchRoundInfoExt& ext = matchInfo().stRoundInfoExt;
  const int n = stageCount(ext);
  if (n < 1) return;
  const float containerWidth = container->getSize().width;
  const float w = containerWidth / static_cast<float>(n);
  const float pointerWidth = pointer->getSize().width;
  const float x = std::max(static_cast<float>(ext.nCurUpgradeWaitingMsgIdx) * w + w / 2.f - pointerWidth / 2.f, -10.f);
  pointer->setPositionX(x);
  const float descWidth = desc->getSize().width;
  const float d = std::max(x - (descWidth - pointerWidth) / 2.f, -10.f);
  desc->setPositionX(std::min(d, containerWidth - descWidth));
}

// Rebuilds the strip on each call. With fewer than one stage it returns before clearing, so the
// previous strip stays in place.
void CRecipientWidgetChallenge::updateStagesPanel() {
  Widget* stages = part("Panel_Stages");
  Widget* container = part("Panel_Stages_ctn");
  if (!stages || !container) return;
  const MatchRoundInfoExt& ext = matchInfo().stRoundInfoExt;
  const int n = stageCount(ext);
  if (n < 1) return;
  container->removeAllChildren();
  // Whole-number division: a panel 320 wide with three stages gives slots of 106 at 0, 106 and
  // 212, leaving 2 unused.
  const int eachWidth = static_cast<int>(stages->getSize().width) / n;
  const int cur = ext.nCurUpgradeWaitingMsgIdx;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientWidgetChallenge::updateStagesPanel nCur=%d, nEachWidth=%d, nNum=%d", cur,
         eachWidth, n);
  // Runs from the last stage to the first because later children are drawn on top. The stripes are
  // 10 wider than their slots, so where two overlap the earlier stage covers the later one.
  for (int i = n - 1; i >= 0; --i) {
    Widget* item = createOneStageItem(&ext.astUpgradeWaitingMsg[i]);
    if (!item) continue;
    // Added first: a widget placed while on screen keeps its place when the table is resized.
    container->addChild(item);
    const float height = item->getSize().height;
    auto* stripe = dynamic_cast<cocos2d::ui::ImageView*>(item->getChildByName("Img_Stripe"));
    if (stripe) {
      stripe->loadTexture(i == cur ? kCurrentStripe : kStripe, cocos2d::ui::UI_TEX_TYPE_LOCAL);
      stripe->ignoreContentAdaptWithSize(false);
      stripe->setSize(cocos2d::CCSize(static_cast<float>(eachWidth + 10), height));
    }
    item->setSize(cocos2d::CCSize(static_cast<float>(eachWidth), height));
    item->setPositionX(static_cast<float>(eachWidth * i));
    LM_LOG(NOVA::LOG_INFO, "GAME",
           "CRecipientWidgetChallenge::updateStagesPanel i=%d, nEachWidth=%d, OneItemWith =%f, ImgStripeWidth=%f", i,
           eachWidth, static_cast<double>(item->getSize().width),
           static_cast<double>(stripe ? stripe->getSize().width : 0.f));
  }
}

// Copies the template panel and writes the stage's name into it. The copy has no parent yet, so
// the caller must add it to the tree; null means the stage is skipped.
Widget* CRecipientWidgetChallenge::createOneStageItem(const MatchUpgradeWaitingMsg* pStage) {
  if (!pStage) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "CRecipientWidgetChallenge::createOneStageItem Stage is NULL");
    return nullptr;
  }
  Widget* stageTemplate = part("Panel_Stage_tmp");
  if (!stageTemplate) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "CRecipientWidgetChallenge::createOneStageItem pPanelTemp is NULL");
    return nullptr;
  }
  Widget* item = stageTemplate->clone();
  if (!item) return nullptr;
  // A clone takes over the template's visibility, so it is shown explicitly in case the template
  // is hidden.
  item->setVisible(true);
  const std::string name =
      pStage->nUpgradeNumLen > 0 ? serverText(pStage->nRoundStageInfoLen, pStage->szRoundStageInfoName) : "";
  tablewidgets::SetLabelText(item->getChildByName("Label_StageDesc"), name);
  return item;
}

// Called on match info and on every timer tick, so it leaves at once for other round types, whose
// text shares the same label.
void CRecipientWidgetChallenge::updateFixedTimeBubble() {
  const MatchInfo& info = matchInfo();
  if (info.iRoundType != kFixedTime) return;
  const MatchRoundInfoExt& ext = info.stRoundInfoExt;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s Duaration=%d, BeginTime=%d iDieOutPoint=%d iRemainTime=%d chShowRemainTime=%d",
         "NDisplay::CRecipientWidgetChallenge::updateFixedTimeBubble", info.iCurRoundDuaration, info.iCurRoundBeginTime,
         info.iDieOutPoint, ext.iRemainTime, static_cast<int>(ext.chShowRemainTime));
  // A remaining time of 1 or more from the server is used as it stands. Otherwise it is worked out
  // from the round's start and length: 1000 + 600 - 1550 leaves 50 seconds.
  int64_t left = ext.iRemainTime;
  if (left < 1) left = int64_t{info.iCurRoundBeginTime} + info.iCurRoundDuaration - static_cast<int32_t>(serverNow());
  Widget* label = part("Label_LowScore");
  // Hides the bar part once time has run out. A later call that finds time left shows it again.
  if (!label || left <= 0) {
    showPart("Panel_ProgressPart", false);
    return;
  }
  showPart("Panel_ProgressPart", true);
  // Minutes are rounded down: 125 seconds reads as 2, and anything under 60 reads "不足1" instead of
  // 0.
  const int64_t minutes = left / 60;
  const std::string text = "距离本轮结束还有" + (minutes == 0 ? std::string("不足1") : std::to_string(minutes)) +
                           "分钟，低于" + std::to_string(info.iDieOutPoint) + "分将被淘汰";
  label->ignoreContentAdaptWithSize(false);
  label->setSize(cocos2d::CCSize(480, 21));
  tablewidgets::SetLabelText(label, text);
}

// Counts from the match's start time and remembers it, so the clock keeps running if a later
// record carries 0. Both labels are hidden until a start is known.
void CRecipientWidgetChallenge::updateElapsedTime() {
  const int32_t begin = matchInfo().iMatchBeginTime;
  std::string text = kNoElapsedTime;
  bool shown = false;
  if (begin > 0 || m_nBeginTime > 0) {
    if (begin != 0) m_nBeginTime = begin;
    // Widening before the subtraction keeps a start time still ahead of the server clock negative
    // instead of wrapping to a huge number, so the clock stays hidden.
    const int64_t elapsed = static_cast<int64_t>(serverNow()) - m_nBeginTime;
    if (elapsed >= 0) {
      text = formatDuration(elapsed);
      shown = true;
    }
  }
  Widget* caption = part("Label_staticdesc");
  Widget* value = part("Label_doingTime");
  if (!caption || !value) return;
  caption->setVisible(shown);
  value->setVisible(shown);
  tablewidgets::SetLabelText(value, text);
}

// Opens the detail panel while the pointer is over the head, 2 to the right of its edge: a head 40
// wide at 172 puts it at 214. The position is taken on hover because the head moves with the rank.
void CRecipientWidgetChallenge::onTouchHead(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (matchInfo().iRoundType == kFixedTime) return;
  Widget* head = part("Img_head_BG");
  Widget* detail = part("Panel_MyDetail");
  if (!head || !detail) return;
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    detail->setPositionX(head->getPositionX() + 2.f + head->getSize().width);
    detail->setVisible(true);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    detail->setVisible(false);
  }
}

int CRecipientWidgetChallenge::onMarqueeShowOrHide(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || !m_pPanelRoot) return 0;
  // Moves the panel down while the marquee is shown and back to the top once it is hidden.
  setTopMargin(param->bParam1 ? kMarqueeMargin : 0.f);
  return 0;
}

void CRecipientWidgetChallenge::setTopMargin(float fTop) {
  tablewidgets::SetRelativeTopMargin(m_pPanelRoot, fTop, m_pChallengeWgt);
}

bool CRecipientWidgetChallenge::onChallengeOver() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onChallengeOver]: on msg!");
  if (m_pPanelRoot) m_pPanelRoot->setVisible(false);
  return true;
}

int CRecipientWidgetChallenge::onHideProgress(int, LMFramework::LMEventParam*) {
  if (m_pPanelRoot) m_pPanelRoot->setVisible(false);
  return 0;
}

}  // namespace NDisplay
