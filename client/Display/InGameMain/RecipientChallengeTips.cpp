/*
 * Turns the match's state into tips in the middle of the table and into notices that play one
 * after another. Each match info picks a tip by its status, but while a result dialog is open the
 * tips are held back; m_nPendingTip remembers a promotion or the shop, and onAfterResult shows it
 * and then redraws the tip for the latest status. The middle tips need a player at the table, as
 * isBeInGame tells, while notices are queued regardless. The queue moves on when the notice
 * timeline reports its end, so a notice stays at the front while it plays.
 */
#include "Display/InGameMain/RecipientChallengeTips.h"

#include <algorithm>
#include <cstring>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/MatchTableSteps.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

constexpr int kSectionStart = 1;
constexpr int kPlayerAtTable = 3;
constexpr int kPlayerWaitsNext = 4;
// The round types differ in what showRoundTips announces: a staged round its starting elimination
// score, a numbered one its round number, a timed one the minutes left.
constexpr int kRoundStaged = 0;
constexpr int kRoundNumbered = 1;
constexpr int kRoundTimedPoints = 3;
// A bit within iInfoCtrlFlag, tested with a mask because other bits may be set beside it.
constexpr int kFlagGaveUp = 1;
constexpr int kPromotionAnimation = 1;  // the congratulation of a promotion
constexpr int kShopKindMatch = 3;
// The round name is read up to 127 bytes, the round text up to its 256.
constexpr int kRoundNameBytes = 127;
// The order is the index that setBaseTip takes: 0 for the upper line, 1 for the lower, 2 for a
// single line in the middle. The notice names below follow the same scheme.
const char* const kBaseTipNames[3] = {"Label_MidTips_up", "Label_MidTips_down", "Label_MidTips_mid"};
const char* const kNoticeNames[3] = {"Lab_Notice02", "Lab_Notice03", "Lab_Notice"};
// Indexed by iRoundPhase, 0 to 2, and used when the match info brings no round name.
const char* const kPhaseNames[3] = {"预赛", "决赛", "总决赛"};
const char* const kWaitAssign = "系统正在为您安排本局对手，请稍候...";
const char* const kWaitOthersGo = "请等待其它桌结束后继续比赛";
const char* const kWaitOthersRank = "请等待其它桌结束后确定晋级名单";

MatchInfo& match() { return store()->getChallengeData()->m_matchInfo; }

// The bytes of a text field up to its terminator, the stated length or the limit, whichever
// is first.
std::string fieldText(const char* szField, size_t fieldSize, int nStated, int nLimit) {
  // This has to come before the cast below, where a negative length would turn into a huge size.
  // With a field of 64 bytes, a stated length of 200 and a limit of 127, at most 64 bytes are
  // read.
  if (nStated <= 0) return std::string();
  const size_t room = std::min(fieldSize, static_cast<size_t>(std::min(nStated, nLimit)));
  return std::string(szField, strnlen(szField, room));
}

// The tips are plain labels: a bitmap-font widget of that name is left as it is.
void setTipText(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

std::string tablesPlaying(int nTables, const char* szEnding) {
  return "还有" + std::to_string(nTables) + "桌正在游戏," + szEnding;
}

}  // namespace

// The timeline sits in the shared ActionManager with this object as its callback target; left
// running, it would report its end to a destroyed object.
CRecipientChallengeTips::~CRecipientChallengeTips() { stopNoticeAction(); }

void CRecipientChallengeTips::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  // Widgets, queued notices and marks of an earlier table are dropped before the new table's
  // widgets are looked up.
  m_pTipsRoot = m_pBaseTips = m_pNoticeTips = nullptr;
  std::fill(std::begin(m_arrBaseTips), std::end(m_arrBaseTips), nullptr);
  std::fill(std::begin(m_arrNoticeTips), std::end(m_arrNoticeTips), nullptr);
  m_vecNotice.clear();
  m_nLastStatus = kStatusNoChange;
  m_nPendingTip = kPendingNone;
  m_bShowResultDialog = false;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[init]: m_bShowResultDialog to false");
  m_bHaveAlreadyShowAnim = false;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[init]: m_bHaveAlreadyShowAnim false!");
  m_bNoticePlaying = false;
  Widget* panel = matchtable::MatchWidgetPanel(this, pProvider);
  // The lookups build on each other: both panels are searched inside the root and the labels
  // inside their panel. A widget that is not found is logged and stays null, which is why later
  // code checks each one before use.
  m_pTipsRoot = FindNamedWidget(panel, "Panel_Middle_Tips");
  m_pBaseTips = FindNamedWidget(m_pTipsRoot, "Panel_BaseTips");
  m_pNoticeTips = FindNamedWidget(m_pTipsRoot, "Panel_NoticeTips");
  if (!m_pTipsRoot) LogNullMember("m_pTipsRoot");
  if (!m_pBaseTips) LogNullMember("m_pBaseTips");
  if (!m_pNoticeTips) LogNullMember("m_pNoticeTips");
  for (int i = 0; i < 3; ++i) {
    m_arrBaseTips[i] = FindNamedWidget(m_pBaseTips, kBaseTipNames[i]);
    m_arrNoticeTips[i] = FindNamedWidget(m_pNoticeTips, kNoticeNames[i]);
    if (!m_arrBaseTips[i]) LogNullMember(("m_arrBaseTips[" + std::to_string(i) + "]").c_str());
    if (!m_arrNoticeTips[i]) LogNullMember(("m_arrNoticeTips[" + std::to_string(i) + "]").c_str());
  }
}

// Puts the tips back to a blank start: the root visible, both panels hidden, nothing queued or
// pending. onSectionShift leaves m_bNoticePlaying alone, but since the queue is emptied, the next
// queueNotice starts its text at once whatever that mark says.
void CRecipientChallengeTips::resetState(const char* szWhere, bool bNoticeToo) {
  if (m_pTipsRoot) m_pTipsRoot->setVisible(true);
  if (m_pBaseTips) m_pBaseTips->setVisible(false);
  if (m_pNoticeTips) m_pNoticeTips->setVisible(false);
  m_vecNotice.clear();
  m_nPendingTip = kPendingNone;
  m_bShowResultDialog = false;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[%s]: m_bShowResultDialog to false", szWhere);
  m_bHaveAlreadyShowAnim = false;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[%s]: m_bHaveAlreadyShowAnim false!", szWhere);
  m_nLastStatus = kStatusNoChange;
  if (bNoticeToo) m_bNoticePlaying = false;
}

void CRecipientChallengeTips::onEnter() {
  CRecipient::onEnter();
  resetState("onEnter", true);
}

void CRecipientChallengeTips::onSectionShift(int, LMFramework::LMEventParam*) { resetState("onSectionShift", false); }

void CRecipientChallengeTips::onExit() {
  // Hiding the root is undone by resetState, which onEnter calls.
  if (m_pTipsRoot) m_pTipsRoot->setVisible(false);
  stopNoticeAction();
  CRecipient::onExit();
}

void CRecipientChallengeTips::registerEvents() {
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientChallengeTips::onSectionShift);
  subscribeEvent(LM_EV_LGE_MATCH_MATCHINFO, this, &CRecipientChallengeTips::onMatchInfoNotify);
  subscribeEvent(kMsgGameStart, this, &CRecipientChallengeTips::onGameStart);
}

bool CRecipientChallengeTips::onEvent(int nType, int nEventID, LMFramework::LMEventParam*) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_RESULT_SAVED)
    onResultSaved();
  else if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH)
    onAfterResult();
  return true;
}

// ---- middle tip

void CRecipientChallengeTips::setBaseTip(int nIndex, const std::string& text) {
  if (nIndex < 0 || nIndex > 2) return;
  Widget* label = m_arrBaseTips[nIndex];
  if (label) {
    setTipText(label, text);
    label->setVisible(true);
  }
  ShowWidget(FindNamedWidget(m_pBaseTips, "ImgBg_midTips"), true, "ImgBg_midTips");
  // The single line replaces the pair, so the upper and lower labels are hidden. The reverse is
  // not done here: before two lines follow a single one, clearBaseTips has to run.
  if (nIndex == 2) {
    for (int i = 0; i < 2; ++i)
      if (m_arrBaseTips[i]) m_arrBaseTips[i]->setVisible(false);
  }
}

void CRecipientChallengeTips::showTwoLines(const std::string& upper, const std::string& lower) {
  setBaseTip(0, upper);
  setBaseTip(1, lower);
}

void CRecipientChallengeTips::clearBaseTips() {
  if (!m_pBaseTips) {
    LogNullMember("m_pBaseTips");
    return;
  }
  // The panel itself is switched on while its background and labels are switched off. setBaseTip
  // never shows the panel, so after resetState has hidden it a tip stays invisible until this has
  // run.
  m_pBaseTips->setVisible(true);
  ShowWidget(FindNamedWidget(m_pBaseTips, "ImgBg_midTips"), false, "ImgBg_midTips");
  for (int i = 0; i < 3; ++i) {
    if (m_arrBaseTips[i])
      m_arrBaseTips[i]->setVisible(false);
    else
      LogNullMember(("m_arrBaseTips[" + std::to_string(i) + "]").c_str());
  }
}

// ---- notices

void CRecipientChallengeTips::queueNotice(const std::string& text) {
  // Read before the push, after which the queue is never empty.
  const bool wasEmpty = m_vecNotice.empty();
  m_vecNotice.push_back(text);
  // A notice that is playing is not interrupted; the new text waits behind it. A filled queue with
  // nothing playing comes from showCenterString, and then the text held there plays first.
  if (wasEmpty || !m_bNoticePlaying) playNoticeAnim();
}

void CRecipientChallengeTips::stopNoticeAction() {
  if (cocos2d::extension::ActionObject* action =
          cocos2d::extension::ActionManager::shareManager()->getActionByName(kLayoutName, kNoticeAction))
    action->stop();
}

// Shows the front notice without removing it; playNextNotice removes it once the timeline has
// ended. An empty queue instead ends the playing state and hides the panel.
void CRecipientChallengeTips::playNoticeAnim() {
  if (m_vecNotice.empty()) {
    m_bNoticePlaying = false;
    if (m_pNoticeTips) m_pNoticeTips->setVisible(false);
    stopNoticeAction();
    return;
  }
  m_bNoticePlaying = true;
  if (m_pNoticeTips) m_pNoticeTips->setVisible(true);
  for (Widget* label : m_arrNoticeTips)
    if (label) label->setVisible(false);
  std::vector<std::string> parts;
  // A dollar sign parts a notice into two lines: "A$B" fills the upper and lower labels, plain "A"
  // the single middle one. Any other number of parts is logged and leaves the labels hidden.
  StringUtil::split(m_vecNotice.front(), "$", parts);
  auto show = [this](int nIndex, const std::string& text) {
    if (Widget* label = m_arrNoticeTips[nIndex]) {
      setTipText(label, text);
      label->setVisible(true);
    }
    ShowWidget(FindNamedWidget(m_pNoticeTips, "Img_NoticeBg"), true, "Img_NoticeBg");
  };
  if (parts.size() == 2) {
    show(0, parts[0]);
    show(1, parts[1]);
  } else if (parts.size() == 1) {
    show(2, parts[0]);
  } else {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientChallengeTips::playNoticeAnim string  = Null %s",
           m_vecNotice.front().c_str());
  }
  stopNoticeAction();
  cocos2d::extension::ActionManager::shareManager()->playActionByName(
      kLayoutName, kNoticeAction, this, actionobjecteventselector(CRecipientChallengeTips::onNoticeAnimEnd));
}

void CRecipientChallengeTips::onNoticeAnimEnd(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool) {
  auto* widget = dynamic_cast<Widget*>(pNode);
  // Just the background's end of this one timeline counts. Reacting to the end of another widget
  // in it as well would drop more than one notice per run.
  if (pAction && std::strcmp(pAction->getName(), kNoticeAction) == 0 && widget && widget->getName() == "Img_NoticeBg")
    playNextNotice();
}

void CRecipientChallengeTips::playNextNotice() {
  // The front entry is the notice that has just finished playing.
  if (!m_vecNotice.empty()) m_vecNotice.erase(m_vecNotice.begin());
  if (!m_vecNotice.empty()) {
    playNoticeAnim();
    return;
  }
  m_bNoticePlaying = false;
  if (m_pNoticeTips) m_pNoticeTips->setVisible(false);
  stopNoticeAction();
}

// ---- the match's state

bool CRecipientChallengeTips::isBeInGame() const {
  const int section = store()->getRoundData()->m_nCurSOSection;
  const int player = match().nPlayerStatus;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::isBeInGame m_nCurSOSection = %d, playerstatus = %d ",
         section, player);
  // The result section counts as well as the start, so tips can still appear after a game has
  // ended. A player who waits for the next match has another status and gets none.
  const bool in = (section == kSectionStart || section == kSectionResult) && player == kPlayerAtTable;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::isBeInGame = %d", in ? 1 : 0);
  return in;
}

void CRecipientChallengeTips::onMatchInfoNotify(int, LMFramework::LMEventParam*) {
  const MatchInfo& m = match();
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onMatchInfoNotify]: [[ChallengeMatch]] status = %d, m_bShowResultDialog = %d",
         m.nStatus, m_bShowResultDialog ? 1 : 0);
  // An info without a new status leaves the tip on screen and m_nLastStatus untouched, so that
  // onAfterResult can fall back on the last real status.
  if (m.nStatus == kStatusNoChange) return;
  m_nLastStatus = m.nStatus;
  clearBaseTips();
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::onMatchInfoNotify iDieOutPoint = %d", m.iDieOutPoint);
  // Placed before the check for a player at the table, because the centre text is also meant for
  // those who are not in a game.
  if (m.nStatus == 0) showCenterString();
  if (!isBeInGame()) return;
  const bool open = m_bShowResultDialog;
  switch (m.nStatus) {
    case 0:
      if (!open) showStatusWaitAssign();
      break;
    case 3:
      LM_LOG(NOVA::LOG_INFO, "GAME",
             "LMChallengeMgr::showMatchUpgradeTips iInfoCtrlFlag = %d rankintable = %d, tableInPlayingNum = %d, "
             "iRoundType = %d",
             m.iInfoCtrlFlag, m.rankintable, m.tableInPlayingNum, m.iRoundType);
      // Coming first in a numbered round brings the promotion animation along with the lines. If
      // the dialog is open, round type 1 with table rank 1 leaves kPendingUpgrade, and
      // onAfterResult plays the animation and then draws the lines for status 3. Other ranks and
      // round types need no mark, since the lines are redrawn there from the status alone.
      if (m.iRoundType != kRoundNumbered || m.rankintable != 1) {
        if (!open) showMatchUpgradeTipsRankInTable();
      } else if (!open) {
        showStatusUpgrade();
        showMatchUpgradeTips();
      } else {
        m_nPendingTip = kPendingUpgrade;
      }
      break;
    case 4:
    case 11:
      // These two statuses have an animation but no lines of their own, so with the dialog open
      // the pending mark is what keeps them. There is one such mark: a later status that sets it
      // replaces the earlier one.
      if (open)
        m_nPendingTip = kPendingUpgrade;
      else
        showStatusUpgrade();
      break;
    case 5:
      if (!open) showStatusDieOut();
      break;
    case 6:
      if (!open) showStatusWaitResult();
      break;
    case 8:
      if (open)
        m_nPendingTip = kPendingShop;
      else
        showMarket();
      break;
    case 9:
      if (!open) showStatusWaitSupply();
      break;
    case 10:
      if (!open) showStatusReachDieNum();
      break;
    default: break;
  }
}

void CRecipientChallengeTips::showCenterString() {
  const MatchRoundInfoExt& ext = match().stRoundInfoExt;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips showCenterString_WAITASSIGN RoundstringLen=%d",
         ext.nRoundCenterStringLen);
  if (ext.nRoundCenterStringLen <= 0) return;
  // The text comes in GBK and the labels take UTF-8, so it is cut to its length in bytes first and
  // converted afterwards.
  const std::string text = StringUtil::gbkToUtf8(fieldText(ext.szRoundCenterString, sizeof ext.szRoundCenterString,
                                                           ext.nRoundCenterStringLen, MatchRoundInfoExt::kTextSize));
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::showCenterString = %s", text.c_str());
  // During a game the text is just stored, and it plays when the next queueNotice finds nothing
  // playing, for example at the start of a game. Outside a game it goes through queueNotice right
  // away.
  if (isBeInGame())
    m_vecNotice.push_back(text);
  else
    queueNotice(text);
}

void CRecipientChallengeTips::onResultSaved() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::onResultSaved");
  // From here until onAfterResult the match infos show no tips. The animation mark is cleared too,
  // so that the coming result can have its own promotion animation.
  m_bShowResultDialog = true;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onResultSaved]: m_bShowResultDialog %s to true", "false");
  m_bHaveAlreadyShowAnim = false;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onResultSaved]: m_bHaveAlreadyShowAnim false!");
}

void CRecipientChallengeTips::onAfterResult() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onAfterResult]: m_bShowResultDialog = %s", m_bShowResultDialog ? "true" : "false");
  if (m_bShowResultDialog) {
    // A player already waiting for the next match gets neither the pending tip nor a redrawn one;
    // both marks are cleared and the rest is skipped.
    if (match().nPlayerStatus == kPlayerWaitsNext) {
      m_bShowResultDialog = false;
      LM_LOG(NOVA::LOG_INFO, "GAME", "[onAfterResult]: m_bShowResultDialog %s to false", "true");
      m_nPendingTip = kPendingNone;
      return;
    }
    // Has to run before the pending mark is cleared below. It also comes ahead of the isBeInGame
    // check, so the shop or the animation does not depend on it.
    if (m_nPendingTip == kPendingShop)
      showMarket();
    else if (m_nPendingTip == kPendingUpgrade)
      showStatusUpgrade();
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onAfterResult]: m_bShowResultDialog %s to false",
         m_bShowResultDialog ? "true" : "false");
  // Once this is down, onMatchInfoNotify shows tips directly again.
  m_bShowResultDialog = false;
  m_nPendingTip = kPendingNone;
  int status = match().nStatus;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::onAfterResult nStatus = %d", status);
  // The newest info may carry no new status, in which case the last real one decides the tip.
  if (status == kStatusNoChange) status = m_nLastStatus;
  clearBaseTips();
  if (!isBeInGame()) return;
  // Statuses 4, 8 and 11 have no case here, because what they leave behind is the pending tip
  // dealt with above.
  switch (status) {
    case 0: showStatusWaitAssign(); break;
    case 3: showMatchUpgradeTips(); break;
    case 5: showStatusDieOut(); break;
    case 9: showStatusWaitSupply(); break;
    case 10: showStatusReachDieNum(); break;
    default: break;
  }
}

// ---- the tips

void CRecipientChallengeTips::showStatusWaitAssign() {
  const int dieOut = match().iDieOutNum;
  // With nobody knocked out the waiting text stands alone in the middle. With 2 knocked out it
  // moves to the lower line, and the upper one names the 2 opponents.
  if (dieOut < 1) {
    setBaseTip(2, kWaitAssign);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::showStatusWaitAssign_WAITASSIGN__DieOutNum:%d", dieOut);
  showTwoLines("(您刚刚淘汰了" + std::to_string(dieOut) + "名对手)", kWaitAssign);
}

void CRecipientChallengeTips::showStatusWaitResult() {
  const MatchInfo& m = match();
  // The rank stands above; below, the number of tables still playing is put in front of the text
  // unless it is under 1.
  showTwoLines("当前排名" + std::to_string(m.iRank),
               m.tableInPlayingNum < 1 ? std::string("请稍候正在统计最终的名次")
                                       : tablesPlaying(m.tableInPlayingNum, "请稍候正在统计最终的名次"));
}

void CRecipientChallengeTips::showStatusWaitSupply() {
  showTwoLines("本桌有玩家翠岭豆不足，请稍等TA补充",
               "比赛将在" + std::to_string(store()->getChallengeData()->m_nStartWaitSeconds) + "秒内开始");
}

void CRecipientChallengeTips::showStatusReachDieNum() {
  setBaseTip(2, "出局人数已满，本局结束后将等待其它桌比赛结果确定晋级名单");
}

void CRecipientChallengeTips::showStatusDieOut() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::showStatusDieOut");
}

void CRecipientChallengeTips::showMatchUpgradeTips() { showMatchUpgradeTipsRankInTable(); }

void CRecipientChallengeTips::showMatchUpgradeTipsRankInTable() {
  const MatchInfo& m = match();
  LM_LOG(NOVA::LOG_INFO, "GAME",
         "LMChallengeMgr::showMatchUpgradeTips iInfoCtrlFlag = %d rankintable = %d, tableInPlayingNum = %d roundType = "
         "%d",
         m.iInfoCtrlFlag, m.rankintable, m.tableInPlayingNum, m.iRoundType);
  const int tables = m.tableInPlayingNum;
  // The player who is through reads that play goes on after the other tables finish, the others
  // that the list of those promoted is still open. With 2 tables playing, both texts begin with
  // that count.
  const std::string lowerGo = tables < 1 ? std::string(kWaitOthersGo) : tablesPlaying(tables, kWaitOthersGo);
  const std::string lowerRank = tables < 1 ? std::string(kWaitOthersRank) : tablesPlaying(tables, kWaitOthersRank);
  // A player giving up changes the wording in numbered rounds alone. These name the rank at the
  // table, rankintable, while the last branch, for other round types, names the overall rank
  // iRank.
  if (m.iRoundType == kRoundNumbered && (m.iInfoCtrlFlag & kFlagGaveUp) != 0) {
    if (m.rankintable == 1)
      showTwoLines("本桌有玩家弃权,您处于本桌第1名,恭喜晋级", lowerGo);
    else
      showTwoLines("本桌有玩家弃权，您处于本桌第" + std::to_string(m.rankintable) + "名", lowerRank);
    return;
  }
  if (m.iRoundType == kRoundNumbered) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "showMatchUpgradeTips__NoGiveUp");
    if (m.rankintable == 1) {
      showTwoLines("您处于本桌第1名，恭喜晋级", lowerGo);
      return;
    }
    LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::showMatchUpgradeTips__RankInTable:%d, TableInPlay = %d",
           m.rankintable, tables);
    showTwoLines("您处于本桌第" + std::to_string(m.rankintable) + "名", lowerRank);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::showMatchUpgradeTips__RankInTable:%d, TableInPlay = %d",
         m.iRank, tables);
  showTwoLines("您当前名次为第" + std::to_string(m.iRank) + "名",
               tables != 0 ? tablesPlaying(tables, kWaitOthersRank) : std::string(kWaitOthersRank));
}

void CRecipientChallengeTips::showStatusUpgrade() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[showStatusUpgrade]: m_bHaveAlreadyShowAnim = %s",
         m_bHaveAlreadyShowAnim ? "true" : "false");
  // Statuses 3, 4 and 11 can all lead here and match infos may repeat, so the mark keeps the
  // animation to one run until a saved result, a section shift or a new entry clears it.
  if (m_bHaveAlreadyShowAnim) return;
  m_bHaveAlreadyShowAnim = true;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[showStatusUpgrade]: m_bHaveAlreadyShowAnim false to true!");
  LMFramework::LMEventParamBase param;
  param.nParam1 = kPromotionAnimation;
  tablewidgets::SendLocal(LOCAL_EVENT_RECIPIENT_PLAY_TEXT_FLASH, &param);
}

void CRecipientChallengeTips::showMarket() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::showMarket");
  LMFramework::LMEventParamBase param;
  param.nParam1 = kShopKindMatch;
  param.bParam1 = true;
  tablewidgets::SendLocal(LM_EV_UTE_SHOW_SHOP_ROUND, &param);
}

void CRecipientChallengeTips::onGameStart(int, LMFramework::LMEventParam*) { showRoundTips(); }

// The first game of a round announces the round, later ones just the elimination score; a numbered
// round says nothing after its first game. For round type 0, game 1, phase 1, no name and a score
// of 500, the notice is "决赛开始$初始的淘汰分为500分", shown on two lines.
void CRecipientChallengeTips::showRoundTips() {
  const MatchInfo& m = match();
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChallengeTips::onGameStart iDieOutPoint = %d", m.iDieOutPoint);
  const std::string score = std::to_string(m.iDieOutPoint) + "分";
  if (m.iGameIdx == 1 && (m.iRoundType == kRoundStaged || m.iRoundType == kRoundNumbered)) {
    std::string text = StringUtil::gbkToUtf8(
        fieldText(m.szRoundTypeName, sizeof m.szRoundTypeName, m.nRoundTypeNameLen, kRoundNameBytes));
    // The phase is checked against the table's range before it is used as an index; outside 0 to 2
    // the text stays empty and goes on without a name.
    if (text.empty() && m.iRoundPhase >= 0 && m.iRoundPhase <= 2) text = kPhaseNames[m.iRoundPhase];
    if (m.iRoundType == kRoundNumbered) text += "第" + std::to_string(m.iRoundIdx) + "轮";
    text += "开始";
    if (m.iRoundType == kRoundStaged) text += "$初始的淘汰分为" + score;
    queueNotice(text);
    return;
  }
  if (m.iRoundType == kRoundTimedPoints) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s Duaration=%d, BeginTime=%d iDieOutPoint=%d",
           "NDisplay::CRecipientChallengeTips::showRoundTips", m.iCurRoundDuaration, m.iCurRoundBeginTime,
           m.iDieOutPoint);
    // The remaining time is turned into whole minutes by integer division: 330 gives 5.
    if (m.iGameIdx == 1)
      queueNotice("定时积分赛开始$比赛持续" + std::to_string(m.stRoundInfoExt.iRemainTime / 60) +
                  "分钟，初始的淘汰分为" + score);
    else
      queueNotice("本局的淘汰分为" + score);
    return;
  }
  if (m.iRoundType == kRoundStaged) queueNotice("本局的淘汰分为" + score);
}

}  // namespace NDisplay
