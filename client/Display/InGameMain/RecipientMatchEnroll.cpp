/*
 * Runs the sign-up panel of a match table: the reward list, one enroll or quit button, and either
 * a sign-up count or a count-down to the start. setProvider finds and hides the widgets; the
 * introduction reply then fills the panel and chooses between count and count-down by the time
 * type. The player status in the shared challenge data decides which button appears and whether
 * the panel gives way to the game. Touches only send requests, and the reply handlers show the
 * outcome. The count is simulated by a timer until the player is enrolled or a sign-up info reply
 * brings the server's numbers.
 */
#include "Display/InGameMain/RecipientMatchEnroll.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Display/CommonRecipient/TableRandom.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/MatchRemindController.h"
#include "Display/InGameMain/MatchTableSteps.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

constexpr const char* kRewardThumb = "image/Icon/Utility/matchEnroll_scrollbar_2.png";
constexpr const char* kRewardChannel = "image/Icon/Utility/matchEnroll_scrollbar_1.png";
// One picture for each of the first kTopRows reward rows, indexed by row, so the array and that
// constant must agree.
const char* const kCups[3] = {"image/UI/playing_pc/cup01_saishi.png", "image/UI/playing_pc/cup02_saishi.png",
                              "image/UI/playing_pc/cup03_saishi.png"};
const cocos2d::ccColor3B kTopRowColour = {210, 63, 19};
const cocos2d::ccColor3B kRowColour = {175, 96, 45};
const cocos2d::ccColor4B kTitleOutline = {184, 49, 0, 255};
constexpr int kTitleOutlineSize = 2;
// showEnrollButton picks from this array by position: enroll, quit, enroll for the next match. The
// order must stay as it is.
const char* const kEnrollButtons[3] = {"Btn_Enroll", "Btn_Quit", "Btn_EnrollNext"};
constexpr int kTopRows = 3;
// At one tick a second this lets the count-down run for about an hour.
constexpr int kCountdownRepeats = 3600;

LMChallengeData* challenge() { return store()->getChallengeData(); }

void setColour(Widget* pWidget, const cocos2d::ccColor3B& colour) {
  if (pWidget) pWidget->setColor(colour);
}

// The reward row's text cut at the separator when that gives exactly two pieces.
bool splitInTwo(const std::string& text, const char* szSeparator, std::vector<std::string>& parts) {
  // Cleared because the caller tries a second separator with the same vector, and pieces of the
  // first try would spoil the count.
  parts.clear();
  StringUtil::split(text, szSeparator, parts);
  return parts.size() == 2;
}

// Pads but never cuts: 5 becomes "05" and 120 stays "120". The buffer holds any int with its sign.
std::string twoDigits(int nValue) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", nValue);
  return text;
}

}  // namespace

CRecipientMatchEnroll::~CRecipientMatchEnroll() { scheduler()->unscheduleAllForTarget(this); }

// Read from the shared challenge data at each call, so no copy kept here can fall behind a status
// change.
int CRecipientMatchEnroll::status() const { return challenge()->m_matchInfo.nPlayerStatus; }

void CRecipientMatchEnroll::setProvider(IProvider* pProvider) {
  // Everything taken from a former panel is reset before the lookup, so the early return below
  // leaves null pointers and not widgets of the old one.
  m_pEnrollRoot = nullptr;
  m_pChallenge = nullptr;
  m_pTimeInterval = nullptr;
  m_nSignUpNum = 0;
  m_nTimeLeft = 0;
  m_pProvider = pProvider;
  Widget* panel = matchtable::MatchWidgetPanel(this, pProvider);
  m_pEnrollRoot = FindNamedWidget(panel, "Pnl_MatchEnroll");
  if (!m_pEnrollRoot) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[init]: widget NULL!");
    LogNullMember("m_pEnrollRoot");
    return;
  }
  m_pChallenge = FindNamedWidget(m_pEnrollRoot, "Panel_TimeType_Challenge");
  m_pTimeInterval = FindNamedWidget(m_pEnrollRoot, "Panel_TimeType_Time");
  if (!m_pChallenge) LogNullMember("m_pChallenge");
  if (!m_pTimeInterval) LogNullMember("m_pTimeInterval");
  // The panel stays hidden until the player is in the room or an introduction arrives, and the
  // parts below until the status and time type are known.
  m_pEnrollRoot->setVisible(false);
  // Enrolling now and enrolling for the next match share one handler and one request; only
  // quitting has its own.
  tablewidgets::BindChild(this, m_pEnrollRoot, "Btn_Enroll", toucheventselector(CRecipientMatchEnroll::onTouchEnroll));
  tablewidgets::BindChild(this, m_pEnrollRoot, "Btn_EnrollNext",
                          toucheventselector(CRecipientMatchEnroll::onTouchEnroll));
  tablewidgets::BindChild(this, m_pEnrollRoot, "Btn_Quit", toucheventselector(CRecipientMatchEnroll::onTouchQuit));
  for (const char* name : kEnrollButtons) ShowWidget(FindNamedWidget(m_pEnrollRoot, name), false, name);
  ShowWidget(m_pChallenge, false, "Panel_TimeType_Challenge");
  ShowWidget(m_pTimeInterval, false, "Panel_TimeType_Time");
}

void CRecipientMatchEnroll::onEnter() {
  CRecipient::onEnter();
  CResizable::onResize();
  LMDataManager::GetInstancePtr()->getInGameUserData()->m_bIsEnterOKAutoSit = false;
}

void CRecipientMatchEnroll::onExit() {
  scheduler()->unscheduleAllForTarget(this);
  if (m_pEnrollRoot) m_pEnrollRoot->setVisible(false);
  // The tip's background has its own visible flag, so without this an old tip would come back with
  // the panel the next time it is shown.
  hideTips(0.f);
  CRecipient::onExit();
}

void CRecipientMatchEnroll::registerEvents() {
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientMatchEnroll::onGetInRoom);
  subscribeEvent(LM_EV_LGE_MATCH_MATCHINFO, this, &CRecipientMatchEnroll::onMatchInfoNotify);
}

// Match replies arrive here and not through registerEvents. The introduction and enroll handlers
// return 1, which gives true as for an event not handled here; the quit and sign-up info handlers
// return 0, which gives false.
bool CRecipientMatchEnroll::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != LM_EV_TP_OTHER_MSG) return true;
  switch (nEventID) {
    case LM_EV_LGE_MATCH_INTRODUCTION: return onRspMatchIntro(pParam) != 0;
    case LM_EV_LGE_MATCH_SIGNUP: return onRspMatchEnroll(pParam) != 0;
    case LM_EV_LGE_MATCH_QUIT: return onRspMatchEnrollQuit(pParam) != 0;
    case LM_EV_LGE_MATCH_SIGNUPINFO: return onRspMatchEnrollInfo(pParam) != 0;
    default: return true;
  }
}

void CRecipientMatchEnroll::onGetInRoom(int, LMFramework::LMEventParam*) {
  if (m_pEnrollRoot) m_pEnrollRoot->setVisible(true);
}

// Once the match is being played the panel goes away; any other status may call for a different
// button, so the choice is made again.
void CRecipientMatchEnroll::onMatchInfoNotify(int, LMFramework::LMEventParam*) {
  if (status() == kStatusPlaying) {
    if (m_pEnrollRoot) m_pEnrollRoot->setVisible(false);
    return;
  }
  showEnrollButton();
}

// Builds the panel from the introduction held in the challenge data; the parameter only tells
// whether the request succeeded. A missing or failing reply leaves the panel as it is, and a
// player already in the game gets it hidden.
int CRecipientMatchEnroll::onRspMatchIntro(LMFramework::LMEventParam* pParam) {
  if (!pParam || pParam->m_nResultID != 0) return 1;
  if (status() == kStatusPlaying) {
    ShowWidget(m_pEnrollRoot, false, "Pnl_MatchEnroll");
    return 1;
  }
  ShowWidget(m_pEnrollRoot, true, "Pnl_MatchEnroll");
  showMatchIntroPanel();
  const int type = timeType();
  // Both types show the sign-up count, but only the challenge type gets a button.
  if (type == kTimeTypeChallenge || type == kTimeTypeNoButtons) {
    ShowWidget(m_pChallenge, true, "Panel_TimeType_Challenge");
    // An enrolled player sees the server's count, anyone else the simulated one.
    refreshSignUpView(status() != kStatusEnrolled);
    if (type == kTimeTypeChallenge) showEnrollButton();
  } else {
    // Shown first, because startTimeCountdown hides it again when no time is left to count.
    ShowWidget(m_pTimeInterval, true, "Panel_TimeType_Time");
    startTimeCountdown();
  }
  return 1;
}

void CRecipientMatchEnroll::showMatchIntroPanel() {
  LMChallengeData* data = challenge();
  if (auto* title = dynamic_cast<cocos2d::ui::Label*>(FindWidgetOrLog(m_pEnrollRoot, "Lab_title"))) {
    title->enableOutline(kTitleOutline, kTitleOutlineSize);
    title->setText(data->m_strMatchName);
  }
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(FindWidgetOrLog(m_pEnrollRoot, "ListView_Reward"));
  if (!list) return;
  list->removeAllItems();
  // Looked up once the list is empty: the rows of an earlier introduction are copies of the
  // template under its name, and the removal has just released them.
  Widget* templ = FindWidgetOrLog(m_pEnrollRoot, "Panel_Template");
  list->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_CENTER_VERTICAL);
  list->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  list->setThumbAndChannelSprite(cocos2d::CCScale9Sprite::create(kRewardThumb),
                                 cocos2d::CCScale9Sprite::create(kRewardChannel), 0, 0, 1.0f);
  // Only the width is set; the height stays as the layout gave it.
  list->setSize(cocos2d::CCSize(static_cast<float>(kRewardListWidth), list->getSize().height));
  if (!templ) return;
  // The template remains in the panel as a pattern and must not be seen. Its copies take over the
  // hidden state, so each row is switched on separately below.
  templ->setVisible(false);
  const MatchIntroduction& intro = data->m_matchIntro.stIntro;
  // The count is the server's: only the rows the record holds are read.
  const int count = intro.nIntroLineNum < 0 ? 0 : std::min<int>(intro.nIntroLineNum, MatchIntroduction::kMaxLines);
  for (int i = 0; i < count; ++i) {
    Widget* row = templ->clone();
    if (!row) continue;
    // Marks every second row, starting with the second, so neighbouring rows look different.
    ShowWidget(FindNamedWidget(row, "Pnl_Blank"), i % 2 == 1, "Pnl_Blank");
    row->setVisible(true);
    Widget* rank = FindNamedWidget(row, "Lab_rank");
    Widget* reward = FindNamedWidget(row, "Lab_Reward");
    Widget* trophy = FindNamedWidget(row, "Img_trophy");
    // This bound also keeps the index into kCups within its three entries.
    if (i < kTopRows) {
      ShowWidget(trophy, true, "Img_trophy");
      if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(trophy)) image->loadTexture(kCups[i]);
      setColour(rank, kTopRowColour);
      setColour(reward, kTopRowColour);
    } else {
      ShowWidget(trophy, false, "Img_trophy");
      setColour(rank, kRowColour);
      setColour(reward, kRowColour);
    }
    const char* line = intro.aszIntroLine[i];
    // A line may fill its field without a closing zero, so the length is limited to the field's
    // size. The text is turned into UTF-8 before the full-width colon is searched for.
    const std::string text = StringUtil::gbkToUtf8(std::string(line, strnlen(line, MatchIntroduction::kLineSize)));
    std::vector<std::string> parts;
    // The full-width colon is tried first, then the plain one. "Rank 1:50 beans" gives "Rank 1"
    // and "50 beans"; "A:B:C" gives three pieces, so the whole line goes into the rank label and
    // the reward label is hidden.
    if (splitInTwo(text, "：", parts) || splitInTwo(text, ":", parts)) {
      tablewidgets::SetLabelText(rank, parts[0]);
      tablewidgets::SetLabelText(reward, parts[1]);
    } else {
      tablewidgets::SetLabelText(rank, text);
      ShowWidget(reward, false, "Lab_Reward");
    }
    list->pushBackCustomItem(row);
  }
}

void CRecipientMatchEnroll::showEnrollButton() {
  // All three are hidden first, so at most one is visible afterwards, and a status without a
  // button leaves none.
  for (const char* name : kEnrollButtons) ShowWidget(FindNamedWidget(m_pEnrollRoot, name), false, name);
  const char* shown = nullptr;
  switch (status()) {
    case kStatusCanEnroll: shown = kEnrollButtons[0]; break;
    case kStatusEnrolled: shown = kEnrollButtons[1]; break;
    case kStatusEnrollNext: shown = kEnrollButtons[2]; break;
    default: return;
  }
  Widget* button = FindNamedWidget(m_pEnrollRoot, shown);
  ShowWidget(button, true, shown);
  if (!button) return;
  // The touch handlers dim and lock the button when they send a request; this makes it usable
  // again.
  button->setBright(true);
  button->setTouchEnabled(true);
}

void CRecipientMatchEnroll::showSignUpCounts(int nEnrolled, int nMissing) {
  tablewidgets::SetLabelText(FindWidgetOrLog(m_pChallenge, "CLab_PlayerNum01"), std::to_string(nEnrolled));
  tablewidgets::SetLabelText(FindWidgetOrLog(m_pChallenge, "CLab_PlayerNum02"), std::to_string(nMissing));
}

// Shows either the server's numbers or the simulated ones, which a repeating timer then moves on.
// The simulation continues from m_nSignUpNum, so a refreshed panel does not start again at zero.
void CRecipientMatchEnroll::refreshSignUpView(bool bSimulate) {
  // Stopped in both cases: the timer would overwrite the server's numbers, and a new simulation
  // needs the interval of the current introduction.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientMatchEnroll::refreshSignUpNum), this);
  LMChallengeData* data = challenge();
  if (!bSimulate) {
    showSignUpCounts(data->m_signUpInfo.iSignUpNum, data->m_signUpInfo.iLackNum);
    return;
  }
  if (m_nSignUpNum < 0) m_nSignUpNum = 0;
  const MatchIntroduction& intro = data->m_matchIntro.stIntro;
  // The second number is what the match still lacks: with 30 players per match and 12 signed up,
  // the labels show 12 and 18.
  showSignUpCounts(m_nSignUpNum, intro.iPlayersPerMatch - m_nSignUpNum);
  // A zero interval means no timer at all, since the scheduler would run it on each frame.
  if (intro.iSignUpRefreshSeconds != 0)
    scheduler()->scheduleSelector(schedule_selector(CRecipientMatchEnroll::refreshSignUpNum), this,
                                  static_cast<float>(intro.iSignUpRefreshSeconds), cocos2d::kCCRepeatForever, 0.f,
                                  false);
}

// One step of the simulated sign-up: the average number of players who join during one interval,
// plus a small random extra so that the count does not grow evenly.
void CRecipientMatchEnroll::refreshSignUpNum(float) {
  const MatchIntroduction& intro = challenge()->m_matchIntro.stIntro;
  // With nobody joining on average there is nothing to simulate, and the labels keep their last
  // numbers.
  if (intro.iAvgJoinPerSecond == 0) {
    LM_LOG(NOVA::LOG_INFO, "GAME", " refreshSignUpNum average join person 0");
    return;
  }
  // A match of no players cannot take the count modulo: it stays as it is.
  if (intro.iPlayersPerMatch <= 0) {
    LM_LOG(NOVA::LOG_INFO, "GAME", " refreshSignUpNum players per match %d", intro.iPlayersPerMatch);
    return;
  }
  // The server's numbers are outside input: the sum is taken in 64 bits and brought back into
  // the match's range.
  int64_t next = static_cast<int64_t>(m_nSignUpNum) +
                 static_cast<int64_t>(intro.iAvgJoinPerSecond) * intro.iSignUpRefreshSeconds + TableRandom() % 3;
  // A negative sum would leave a negative remainder below, and with it a negative player count.
  if (next < 0) next = 0;
  // The count wraps around as if a full match had started and the next one were filling. From 28,
  // with 2 players a second over 5 seconds and an extra of 1, the sum is 39; at 30 players per
  // match that becomes 9, with 21 missing.
  m_nSignUpNum = static_cast<int>(next % intro.iPlayersPerMatch);
  showSignUpCounts(m_nSignUpNum, intro.iPlayersPerMatch - m_nSignUpNum);
}

// The numbers are read from the challenge data and not from the parameter. Showing them also ends
// the simulation.
int CRecipientMatchEnroll::onRspMatchEnrollInfo(LMFramework::LMEventParam*) {
  refreshSignUpView(false);
  return 0;
}

// A result of 0 from the check means the player may join. The callback handed over leads back to
// the lobby.
bool CRecipientMatchEnroll::canStartGame() {
  return matchtable::CheckCanJoinMatch(m_pProvider, this, dialogcallback(CRecipientMatchEnroll::onLeaveToLobby),
                                       "CMatchEnrollGroup") == 0;
}

void CRecipientMatchEnroll::onTouchEnroll(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  // The order of the two tests matters: the join check runs only when the touch ends, not for each
  // phase of the same touch.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || !canStartGame()) return;
  if (auto* button = dynamic_cast<Widget*>(pSender)) {
    // Dimmed and locked so that a second touch cannot send the request again; showEnrollButton
    // unlocks it.
    button->setBright(false);
    button->setTouchEnabled(false);
  }
  // Stops the simulated count, so the numbers do not move on while the request is under way.
  scheduler()->unscheduleAllForTarget(this);
  tablewidgets::SendLocal(LM_EV_UTE_REQ_MATCH_ENROLL);
}

void CRecipientMatchEnroll::onLeaveToLobby(int, cocos2d::ui::LMDialogBase*) { matchtable::LeaveToLobby(true); }

// For the challenge type the button is chosen again from the current status, and success gives a
// short tip, failure a dialog. For the other types success is silent, and the expired-match code
// gets a dialog whose callbacks lead to the lobby.
int CRecipientMatchEnroll::onRspMatchEnroll(LMFramework::LMEventParam* pParam) {
  if (!pParam) return 1;
  const int code = pParam->m_nResultID;
  const std::string failed = "报名失败 (错误码" + std::to_string(code) + ")";
  if (timeType() == kTimeTypeChallenge) {
    showEnrollButton();
    if (code != 0)
      matchtable::ShowMatchDialog(m_pProvider, failed);
    else
      showTips("报名成功");
    return 1;
  }
  if (code == 0) return 1;
  if (code != kCodeMatchExpired) {
    matchtable::ShowMatchDialog(m_pProvider, failed);
    return 1;
  }
  auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The text sent with the reply wins; the built-in one with the code is used when the parameter
  // has another type or brings no text.
  const std::string text = base && !base->strParam1.empty()
                               ? base->strParam1
                               : "当前赛事已经失效，请退出到游戏外(" + std::to_string(code) + ")";
  if (cocos2d::ui::LMTipsDialog* dialog = matchtable::ShowMatchDialog(m_pProvider, text)) {
    const auto leave = dialogcallback(CRecipientMatchEnroll::onLeaveToLobby);
    dialog->setButtonCallbacksEx(this, leave, nullptr, leave);
  }
  return 1;
}

void CRecipientMatchEnroll::onTouchQuit(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const int interval = challenge()->m_matchIntro.stIntro.iSignUpRefreshSeconds;
  // The simulated count starts again as soon as quitting is requested, without waiting for the
  // reply. onRspMatchEnrollQuit stops it if the request fails.
  if (interval != 0)
    scheduler()->scheduleSelector(schedule_selector(CRecipientMatchEnroll::refreshSignUpNum), this,
                                  static_cast<float>(interval), cocos2d::kCCRepeatForever, 0.f, false);
  if (auto* button = dynamic_cast<Widget*>(pSender)) {
    button->setBright(false);
    button->setTouchEnabled(false);
  }
  tablewidgets::SendLocal(LM_EV_UTE_REQ_MATCH_QUIT_ENROLL);
}

int CRecipientMatchEnroll::onRspMatchEnrollQuit(LMFramework::LMEventParam* pParam) {
  // Done for success and failure alike, since onTouchQuit has locked the button and it must become
  // usable again in both cases.
  showEnrollButton();
  if (!pParam || pParam->m_nResultID != 0) {
    // The player is still enrolled, so the simulation started by onTouchQuit is taken back.
    scheduler()->unscheduleSelector(schedule_selector(CRecipientMatchEnroll::refreshSignUpNum), this);
    return 0;
  }
  showTips("退赛成功");
  return 0;
}

void CRecipientMatchEnroll::showTips(const std::string& text) {
  // Cancels the timer of an earlier tip, which would otherwise hide this one before its time is
  // up.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientMatchEnroll::hideTips), this);
  Widget* background = FindWidgetOrLog(m_pEnrollRoot, "Img_TipsBg");
  if (background) background->setVisible(true);
  tablewidgets::SetLabelText(FindWidgetOrLog(background, "Lab_Tips"), text);
  // Interval 0 and repeat 0 make this a single call after kTipsSeconds.
  scheduler()->scheduleSelector(schedule_selector(CRecipientMatchEnroll::hideTips), this, 0.f, 0, kTipsSeconds, false);
}

void CRecipientMatchEnroll::hideTips(float) {
  if (Widget* background = FindNamedWidget(m_pEnrollRoot, "Img_TipsBg")) background->setVisible(false);
  scheduler()->unscheduleSelector(schedule_selector(CRecipientMatchEnroll::hideTips), this);
}

// Works out the seconds until the start, shows them at once and starts the ticking, or hides the
// time panel when none are left.
void CRecipientMatchEnroll::startTimeCountdown() {
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  const int64_t now = matches->getCurrentServersTime();
  // Summed in 64 bits. With a start at 1000, an interval of 300 and the server's time at 1120, 180
  // seconds are left and the clock shows "03:00".
  int64_t left = static_cast<int64_t>(matches->getCurrentGameStartTime()) + matches->getStartTimeInterval() - now;
  if (left < 1) {
    // The match has started longer ago than its interval: the start remembered for its
    // reminder, when there is one.
    NLogic::IMatchRemindRecords* records = nullptr;
    std::map<std::string, std::string> pairs;
    // Without the behaviour the map stays empty, the loop below finds nothing, and the panel is
    // hidden for lack of time.
    if (getBehavior(&records)) records->getMatchRemindInfo(&pairs);
    const int32_t series = matches->getCurSeriesId();
    const int32_t game = matches->getStartGameInfo().tSvrInfo.nGameId;
    for (const auto& [key, value] : pairs) {
      const TRemindInfo info = ParseRemindPair(key, value);
      // Both ids must match, as one series can hold several games; the first record that fits is
      // used.
      if (info.nSeriesId != series || info.nGameId != game) continue;
      left = static_cast<int64_t>(info.nGameStartServersTime) - now;
      break;
    }
  }
  // A count-down longer than the panel's ticks ever run is not shown as an overflowed number.
  m_nTimeLeft = static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, left)));
  const auto tick = schedule_selector(CRecipientMatchEnroll::onCountdownTick);
  if (m_nTimeLeft < 1) {
    ShowWidget(m_pTimeInterval, false, "Panel_TimeType_Time");
    return;
  }
  // Removed first so that a repeated introduction starts with a full second and the full number of
  // repeats.
  scheduler()->unscheduleSelector(tick, this);
  scheduler()->scheduleSelector(tick, this, 1.0f, kCountdownRepeats, 0.f, false);
  // The first tick comes only after a second, so the starting value is written here.
  showCountdown(m_nTimeLeft);
  ShowWidget(m_pTimeInterval, true, "Panel_TimeType_Time");
}

// Only counts down; showCountdown decides when the ticking ends.
void CRecipientMatchEnroll::onCountdownTick(float) {
  --m_nTimeLeft;
  showCountdown(m_nTimeLeft);
}

// Writes the clock, or ends the count-down: at zero the timer stops and the panel is hidden, below
// zero only the timer stops.
void CRecipientMatchEnroll::showCountdown(int nSeconds) {
  const auto tick = schedule_selector(CRecipientMatchEnroll::onCountdownTick);
  if (nSeconds < 0) {
    scheduler()->unscheduleSelector(tick, this);
    return;
  }
  if (nSeconds == 0) {
    scheduler()->unscheduleSelector(tick, this);
    ShowWidget(m_pTimeInterval, false, "Panel_TimeType_Time");
    return;
  }
  // Minutes are not turned into hours: 125 seconds give "02:05" and 3700 give "61:40".
  tablewidgets::SetLabelText(FindWidgetOrLog(m_pTimeInterval, "LabelBMF_Clock"),
                             twoDigits(nSeconds / 60) + ":" + twoDigits(nSeconds % 60));
}

}  // namespace NDisplay
