// The treasure-draw detail tab: the prize and description, the bet counters and progress, the
// period's state, the drawing time with its count-down, and the drawn period's lucky player.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/OuterMain/Welfare/RecipientWelfareDuobaoDetail.h"
#include "Display/OuterMain/Welfare/WelfareSectionSupport.h"
#include "Display/OuterMain/Welfare/WelfareTexts.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"

namespace NDisplay {

namespace {

// GBK texts of the detail tab.
constexpr const char* kDuobaoStatusAtLeast = "\xb4\xce, \xd6\xc1\xc9\xd9";  // 次, 至少
// These constants hold raw GBK bytes, so a text built from them must pass through
// StringUtil::gbkToUtf8 before it reaches a label.
constexpr const char* kDuobaoStatusToDraw = "\xb4\xce\xbf\xaa\xbd\xb1";     // 次开奖
constexpr const char* kDuobaoStatusPieces = "\xb8\xf6";                     // 个
constexpr const char* kDuobaoStatusDrawAt = "\xbf\xaa\xbd\xb1";             // 开奖

// The badge of each draw kind; kind 0 has none.
const char* const kDuobaoKindBadges[CRecipientWelfareDuobaoDetail::kKindCount] = {
    "", "image/UI/Welfare/Frame_flxt_rmk.png", "image/UI/Welfare/Frame_flxt_dsk.png",
    "image/UI/Welfare/Frame_flxt_rmdsk.png"};
// The order must match DuobaoStatusImage, whose values index this array and the widget array in
// refreshLotteryStatus. A new entry also means raising the count of 6 used there.
const char* const kDuobaoStatusImages[] = {"Img_Prediction", "Img_Duobao",         "Img_AbortiveAuction",
                                           "Img_Finish",     "Img_PrepareLottery", "Img_Offline"};
enum DuobaoStatusImage {
  kDuobaoShowPrediction = 0,
  kDuobaoShowOpen,
  kDuobaoShowAbortive,
  kDuobaoShowFinish,
  kDuobaoShowPrepare,
  kDuobaoShowOffline
};

cocos2d::CCScheduler* DuobaoStatusScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Gives null both when no widget has the name and when the widget is of another type, so one check
// by the caller covers both.
template <typename T>
T* DuobaoStatusFind(cocos2d::ui::Widget* parent, const char* name) {
  return dynamic_cast<T*>(FindNamedWidget(parent, name));
}

void DuobaoStatusSetLabel(cocos2d::ui::Widget* parent, const char* name, const std::string& text) {
  if (auto* label = DuobaoStatusFind<cocos2d::ui::Label>(parent, name)) label->setText(text);
}

void DuobaoStatusMarkLayout(cocos2d::ui::Widget* widget) {
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(widget)) layout->requestDoLayout();
}

// Empty pieces are kept: "a$$b" split at '$' gives "a", "" and "b", and "a$" gives "a" and "". An
// empty text gives no lines at all, not one empty line.
std::vector<std::string> DuobaoStatusSplitLines(const std::string& text, char separator) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(separator, from);
    lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return lines;
}

}  // namespace

// Everything here is read from m_stDuobaoInfo, so that must be filled first. The content list is
// looked up and set up before initContentText, which adds its rows through m_pLvContent.
void CRecipientWelfareDuobaoDetail::initDuobaoInfo() {
  if (auto* icon = DuobaoStatusFind<cocos2d::ui::ImageView>(m_pWgtDuobaoDetail, "Img_Icon"))
    icon->loadTexture(m_stDuobaoInfo.strIconUrl.c_str());
  if (cocos2d::ui::Widget* badgeHost = FindNamedWidget(m_pWgtDuobaoDetail, "Pnl_StartTypeIcon")) {
    // The search starts at the badge's own panel because the prize picture is also named Img_Icon.
    auto* badge = DuobaoStatusFind<cocos2d::ui::ImageView>(badgeHost, "Img_Icon");
    ShowWidget(badge, true, "Img_Icon");
    const int kind = m_stDuobaoInfo.iDuoBaoType;
    // A kind without a badge of its own shows none.
    if (badge) badge->loadTexture(kind >= 0 && kind < kKindCount ? kDuobaoKindBadges[kind] : "");
  }
  m_pLvContent = DuobaoStatusFind<cocos2d::ui::CustomListView>(m_pWgtDuobaoDetail, "ListView_Content");
  initContentListView(m_pLvContent, kContentWidth);
  initContentText();
  refreshJoinProgress();
  refreshLotteryStatus();
  refreshBetPanel(1);
}

void CRecipientWelfareDuobaoDetail::initContentListView(cocos2d::ui::CustomListView* pList, float width) {
  if (!pList) return;
  pList->removeAllItems();
  pList->setGravity(static_cast<cocos2d::ui::ListViewGravity>(5));
  pList->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  cocos2d::CCScale9Sprite* thumb = cocos2d::CCScale9Sprite::create("image/Icon/Utility/dialog_scrollbar_1.png");
  cocos2d::CCScale9Sprite* channel = cocos2d::CCScale9Sprite::create("image/Icon/Utility/dialog_scrollbar_2.png");
  // The list becomes 10 units wider than the width passed in, while its height stays as the layout
  // set it.
  pList->setSize(cocos2d::CCSize(width + 10.0f, pList->getSize().height));
  pList->setThumbAndChannelSprite(thumb, channel, 0, 0, 1.0f);
}

// Builds the rows from one hidden label: first the period heading, then one row for each
// '$'-separated piece of the description. The list is emptied first, so calling this again does
// not double the rows.
void CRecipientWelfareDuobaoDetail::initContentText() {
  if (!m_pLvContent) return;
  m_pLvContent->removeAllItems();
  auto* lineTemplate = DuobaoStatusFind<cocos2d::ui::Label>(m_pWgtDuobaoDetail, "CLab_Content");
  if (!lineTemplate) return;
  lineTemplate->setVisible(false);
  std::vector<std::string> lines = DuobaoStatusSplitLines(m_stDuobaoInfo.strDesc, '$');
  // Current period 3 of 10 puts "3/10" between the opening and closing texts. The whole string is
  // assembled in GBK and converted once.
  const std::string heading =
      StringUtil::gbkToUtf8(std::string(welfaretext::kPeriodOpen) + std::to_string(m_stDuobaoInfo.dwCurPeriod) + "/" +
                            std::to_string(m_stDuobaoInfo.dwTotalPeriod) + welfaretext::kPeriodClose);
  // The heading goes in after the split, so an empty description still leaves a list with one row.
  lines.insert(lines.begin(), heading);
  DuobaoStatusSetLabel(m_pWgtDuobaoDetail, "CLab_Title", m_stDuobaoInfo.strTitle);
  for (const std::string& line : lines) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(lineTemplate->clone());
    if (!label) continue;
    // The template was hidden above, so each copy is switched on separately.
    label->setVisible(true);
    // A height of 0 leaves the label free to grow downwards, while the fixed width makes long
    // lines wrap.
    label->setTextAreaSize(cocos2d::CCSize(kContentLineWidth, 0.0f));
    // Chinese text has no spaces to break at; without this a long line would not wrap inside the
    // fixed width.
    if (cocos2d::CCLabelFreeType* renderer = label->getVirtualRenderer()) renderer->setLineBreakWithoutSpace(true);
    label->setText(line);
    if (cocos2d::CCLabelFreeType* renderer = label->getVirtualRenderer()) renderer->setLineHeight(kContentLineHeight);
    m_pLvContent->pushBackCustomItem(label);
  }
}

// A timed draw shows its bets so far with the minimum needed for a drawing and has no progress
// bar. Other kinds show bets against the target, both as text and in the bar.
void CRecipientWelfareDuobaoDetail::refreshJoinProgress() {
  const WelfareDuobaoInfo& info = m_stDuobaoInfo;
  const bool timed = info.iDuoBaoType == kKindTimed;
  if (cocos2d::ui::Widget* join = FindNamedWidget(m_pWgtDuobaoDetail, "Pnl_Join")) {
    cocos2d::ui::Widget* join01 = FindNamedWidget(join, "Pnl_Join01");
    cocos2d::ui::Widget* join02 = FindNamedWidget(join, "Pnl_Join02");
    // Both panels are hidden before one is chosen, so a refresh with another kind does not leave
    // the earlier panel visible.
    ShowWidget(join01, false, "Pnl_Join01");
    ShowWidget(join02, false, "Pnl_Join02");
    cocos2d::ui::Widget* shown = timed ? join01 : join02;
    ShowWidget(shown, true, timed ? "Pnl_Join01" : "Pnl_Join02");
    DuobaoStatusSetLabel(shown, "Lab_joinPlayer", std::to_string(info.dwBoughtNum));
    // With a minimum of 50 the timed text reads 次, 至少50次开奖; with a target of 200 the other kind
    // shows "/200" followed by the unit.
    if (timed)
      DuobaoStatusSetLabel(
          shown, "LabFixEx",
          StringUtil::gbkToUtf8(kDuobaoStatusAtLeast + std::to_string(info.dwLowestLotteryNum) + kDuobaoStatusToDraw));
    else
      DuobaoStatusSetLabel(shown, "Lab_MaxJoinPlayer",
                           StringUtil::gbkToUtf8("/" + std::to_string(info.dwStartLotteryNum) + welfaretext::kTimes));
    DuobaoStatusMarkLayout(shown);
  }
  cocos2d::ui::Widget* myJoin = FindNamedWidget(m_pWgtDuobaoDetail, "Pnl_MyJoin");
  if (info.nDuoBaoState == CWelfareDuobaoData::kStateOpen && myJoin) {
    // Without a bet of the player's own there is nothing to open, so the panel disappears.
    if (info.dwMyBoughtTimes < 1) {
      myJoin->setVisible(false);
    } else {
      myJoin->setVisible(true);
      auto* mine = DuobaoStatusFind<cocos2d::ui::Label>(myJoin, "CLabMyJoin");
      if (mine) mine->setText(StringUtil::gbkToUtf8(std::to_string(info.dwMyBoughtTimes) + kDuobaoStatusPieces));
      // The width is read only after setText, since it depends on the number just written; the
      // underline and the panel width below both build on it.
      const float mineWidth = mine ? mine->getSize().width : 0.0f;
      if (cocos2d::ui::Widget* underline = FindNamedWidget(myJoin, "Img_underline"))
        underline->setSize(cocos2d::CCSize(mineWidth, 1.0f));
      myJoin->setTouchEnabled(true);
      myJoin->addTouchEventListener(this, toucheventselector(CRecipientWelfareDuobaoDetail::onTouchMyJoin));
      DuobaoStatusMarkLayout(myJoin);
      float width = mineWidth;
      for (const char* fixed : {"CLab_Fix01", "CLab_Fix02"})
        if (cocos2d::ui::Widget* label = FindNamedWidget(myJoin, fixed)) width += label->getSize().width;
      // The panel is as wide as its three labels, but at least 90, plus 12: labels adding up to 70
      // give 102, labels adding up to 100 give 112.
      myJoin->setSize(cocos2d::CCSize(std::max(width, 90.0f) + 12.0f, myJoin->getSize().height));
      // The panel's size has just changed, so the layout is requested once more.
      DuobaoStatusMarkLayout(myJoin);
    }
  }
  if (cocos2d::ui::Widget* bar = FindNamedWidget(m_pWgtDuobaoDetail, "PnlLoadingBar")) {
    if (timed) {
      bar->setVisible(false);
    } else {
      bar->setVisible(true);
      // A period that needs no bets counts as full rather than dividing by nothing.
      const uint32_t target = static_cast<uint32_t>(info.dwStartLotteryNum);
      int percent = 100;
      // Dividing as double keeps the fraction until the final cast, which cuts it off: 30 of 120
      // bets give 25, and 1 of 3 gives 33.
      if (target > 0)
        percent = static_cast<int>(static_cast<double>(static_cast<uint32_t>(info.dwBoughtNum)) / target * 100.0);
      if (auto* progress = DuobaoStatusFind<cocos2d::ui::LoadingBar>(bar, "LoadingBar_Lottery"))
        progress->setPercent(percent);
    }
  }
}

void CRecipientWelfareDuobaoDetail::onTouchMyJoin(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  welfaresection::TouchMyJoin(m_stDuobaoInfo, type);
}

// Chooses one status image from the period's state and award status, then adjusts that choice in
// later steps: a drawn period without a lucky player and an open period with all seats taken both
// switch to Img_PrepareLottery. The order matters, because the later steps overrule the earlier
// ones.
void CRecipientWelfareDuobaoDetail::refreshLotteryStatus() {
  const WelfareDuobaoInfo& info = m_stDuobaoInfo;
  // A period no longer open has nothing to count down to: its ticks stop with it.
  if (info.nDuoBaoState != CWelfareDuobaoData::kStateOpen && m_nCountDownStage != 0) {
    // Stage 0 makes scheduleCountDown remove the timer without setting a new one.
    m_nCountDownStage = 0;
    scheduleCountDown();
  }
  cocos2d::ui::Widget* status = FindWidgetOrLog(m_pWgtDuobaoDetail, "Pnl_LotteryStatus");
  cocos2d::ui::Widget* images[6] = {};
  // All images go off first, Img_Offline included, so none from an earlier state stays beside the
  // one chosen below.
  for (int i = 0; i < 6; ++i) {
    images[i] = FindNamedWidget(status, kDuobaoStatusImages[i]);
    ShowWidget(images[i], false, kDuobaoStatusImages[i]);
  }
  // Finish is what remains when no test below applies: a period past the open state whose award
  // status is neither 0 nor 1.
  int chosen = kDuobaoShowFinish;
  if (info.nDuoBaoState <= 2)
    chosen = kDuobaoShowPrediction;
  else if (info.nDuoBaoState == CWelfareDuobaoData::kStateOpen)
    chosen = kDuobaoShowOpen;
  else if (info.dwAwardStatus == 1)
    chosen = kDuobaoShowAbortive;
  else if (info.dwAwardStatus == 0)
    chosen = kDuobaoShowPrepare;
  ShowWidget(images[chosen], true, kDuobaoStatusImages[chosen]);
  // The cast makes a negative award status count as 2 or more, in line with the choice above,
  // where such a value also falls through to finish.
  if (images[chosen] && info.nDuoBaoState >= 4 && static_cast<uint32_t>(info.dwAwardStatus) >= 2) {
    // The award status says drawn, but the lucky player has not come with the data, so the row of
    // images goes back to preparing.
    if (info.nLuckyPlayerNum < 1) {
      ShowWidget(images[kDuobaoShowFinish], false, "Img_Finish");
      ShowWidget(images[kDuobaoShowPrepare], true, "Img_PrepareLottery");
    } else {
      ShowWidget(images[kDuobaoShowFinish], true, "Img_Finish");
      ShowWidget(images[kDuobaoShowPrepare], false, "Img_PrepareLottery");
      fillLuckyPlayer(FindNamedWidget(images[chosen], "Pnl_LuckPlayer"));
    }
  }
  if (cocos2d::ui::Widget* time = FindWidgetOrLog(m_pWgtDuobaoDetail, "Pnl_Time")) {
    // This kind has no drawing time, so the whole time panel goes, and updateCountDown is not
    // called from here.
    if (info.iDuoBaoType == kKindNoTime) {
      time->setVisible(false);
    } else {
      time->setVisible(true);
      const DateTime at = DateTime::fromSeconds(static_cast<uint32_t>(info.dwLotteryTime));
      DuobaoStatusSetLabel(time, "CLab_LotteryTime",
                           StringUtil::gbkToUtf8(std::to_string(at.m_nYear) + "." + std::to_string(at.m_nMonth) + "." +
                                                 std::to_string(at.m_nDay) + "  " + std::to_string(at.m_nHour) + ":" +
                                                 padTwoDigits(at.m_nMinute) + kDuobaoStatusDrawAt));
      cocos2d::ui::Widget* timer = FindNamedWidget(time, "Pnl_Timer");
      // The timer is off by default and returns only for an open period; other states show just
      // the drawing time.
      ShowWidget(timer, false, "Pnl_Timer");
      if (info.nDuoBaoState == CWelfareDuobaoData::kStateOpen) {
        ShowWidget(timer, true, "Pnl_Timer");
        // The stages of a running count-down are 1 to 3, so starting from 0 makes updateCountDown
        // see a change and schedule the timer.
        m_nCountDownStage = 0;
        updateCountDown();
      }
    }
  }
  // updateCountDown makes the same check, but it is not called above for a kind without a time, so
  // the full period is handled here as well.
  if (info.nDuoBaoState == CWelfareDuobaoData::kStateOpen && CWelfareDuobaoData::seatsAllTaken(info)) {
    ShowWidget(images[kDuobaoShowOpen], false, "Img_Duobao");
    ShowWidget(images[kDuobaoShowPrepare], true, "Img_PrepareLottery");
  }
}

void CRecipientWelfareDuobaoDetail::fillLuckyPlayer(cocos2d::ui::Widget* pPanel) {
  if (!pPanel) return;
  const WelfareDuobaoLuckyPlayer& lucky = m_stDuobaoInfo.stLuckyPlayer;
  if (auto* head = DuobaoStatusFind<cocos2d::ui::ImageView>(pPanel, "Img_Head"))
    LMPlayerHeaderView::createWithUrl(head, static_cast<uint32_t>(lucky.dwGameUin), lucky.strHead, kDefaultHead, 0);
  DuobaoStatusSetLabel(pPanel, "CLab_Nickname", StringUtil::displayTextOrDash(lucky.strName));
  // Going through uint32_t keeps a value above 2147483647 from being printed as a negative number.
  DuobaoStatusSetLabel(pPanel, "CLab_LuckPlayerJoinTime", std::to_string(static_cast<uint32_t>(lucky.dwBoughtTimes)));
  DuobaoStatusSetLabel(pPanel, "Label_LuckyCode", std::to_string(static_cast<uint32_t>(lucky.dwLuckyCode)));
  // The new texts may differ in width from the old ones, so the panel is laid out again after the
  // last of them is set.
  DuobaoStatusMarkLayout(pPanel);
}

// Works by text length: 7 becomes "07", 0 becomes "00" and 12 stays "12". The lucky-record tab
// uses it for its minutes too.
std::string CRecipientWelfareDuobaoDetail::padTwoDigits(int number) {
  const std::string text = std::to_string(number);
  return text.size() > 1 ? text : "0" + text;
}

// Runs once from refreshLotteryStatus and then on each timer tick. While time remains it redraws
// the timer and adapts the tick rate; once the drawing time is reached it stops the ticks and
// shows the preparing image.
void CRecipientWelfareDuobaoDetail::updateCountDown() {
  cocos2d::ui::Widget* status = FindNamedWidget(m_pWgtDuobaoDetail, "Pnl_LotteryStatus");
  if (!status || m_stDuobaoInfo.nDuoBaoState != CWelfareDuobaoData::kStateOpen) return;
  // The server's time is used, so a wrong clock on the player's machine does not shift the
  // count-down.
  const uint32_t now = LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getCurServerTime();
  const uint32_t lottery = static_cast<uint32_t>(m_stDuobaoInfo.dwLotteryTime);
  cocos2d::ui::Widget* time = FindNamedWidget(m_pWgtDuobaoDetail, "Pnl_Time");
  cocos2d::ui::Widget* timer = FindNamedWidget(time, "Pnl_Timer");
  cocos2d::ui::Widget* open = FindNamedWidget(status, "Img_Duobao");
  cocos2d::ui::Widget* prepare = FindNamedWidget(status, "Img_PrepareLottery");
  // Both values are unsigned, so the subtraction below is valid only under this test; otherwise it
  // would wrap to a huge number.
  if (lottery > now) {
    // showCountDown leaves stage untouched when the timer widget is missing, so it stays 0 and no
    // ticks are scheduled.
    int stage = 0;
    showCountDown(timer, lottery - now, stage);
    // The timer is set anew only when the units change. Going from 3600 to 3599 seconds left moves
    // from stage 2 to stage 3, and the interval from 1 second to 0.1.
    if (stage != m_nCountDownStage) {
      m_nCountDownStage = stage;
      scheduleCountDown();
    }
    const bool soldOut = CWelfareDuobaoData::seatsAllTaken(m_stDuobaoInfo);
    ShowWidget(open, !soldOut, "Img_Duobao");
    ShowWidget(prepare, soldOut, "Img_PrepareLottery");
    ShowWidget(timer, true, "Pnl_Timer");
    return;
  }
  m_nCountDownStage = 0;
  scheduleCountDown();
  ShowWidget(timer, false, "Pnl_Timer");
  ShowWidget(open, false, "Img_Duobao");
  ShowWidget(prepare, true, "Img_PrepareLottery");
}

// Splits the time left into three numbers with units and reports through stage which units were
// used: 1 for days, hours and minutes, 2 for hours, minutes and seconds, 3 for minutes, seconds
// and tenths. scheduleCountDown derives its interval from that number.
void CRecipientWelfareDuobaoDetail::showCountDown(cocos2d::ui::Widget* pTimer, uint32_t secondsLeft, int& stage) {
  if (!pTimer) return;
  const uint32_t s = secondsLeft;
  // Each remainder drops the larger units first: 90061 seconds give 1 day, 1 hour, 1 minute and 1
  // second.
  const uint32_t days = s / 86400, hours = s % 86400 / 3600, minutes = s % 3600 / 60, seconds = s % 60;
  std::string numbers[3];
  const char* units[3] = {"", "", ""};
  if (s == 0) {
    stage = 0;
    return;
  }
  if (days >= 1) {
    stage = 1;
    numbers[0] = std::to_string(days);
    numbers[1] = std::to_string(hours);
    // Seconds are not shown at this stage, so the running minute is counted as a whole one: 90061
    // seconds read 1, 1 and 2.
    numbers[2] = std::to_string(minutes + 1);
    units[0] = welfaretext::kDay;
    units[1] = welfaretext::kHour;
    units[2] = welfaretext::kMinute;
  } else if (s >= 3600) {
    stage = 2;
    numbers[0] = std::to_string(hours);
    numbers[1] = std::to_string(minutes);
    // The running second is counted in the same way: 3725 seconds are 1 hour, 2 minutes and 5
    // seconds, and read 1, 2 and 6.
    numbers[2] = std::to_string(seconds + 1);
    units[0] = welfaretext::kHour;
    units[1] = welfaretext::kMinute;
    units[2] = welfaretext::kSecond;
  } else {
    stage = 3;
    numbers[0] = std::to_string(minutes);
    numbers[1] = std::to_string(seconds);
    // The time left is known only in whole seconds, so this digit comes from the local clock's
    // milliseconds, counted downwards: 250 gives 750 / 100 = 7. Its unit stays empty.
    numbers[2] = std::to_string((1000 - DateTime::now().m_nMillisecond) / 100);
    units[0] = welfaretext::kMinute;
    units[1] = welfaretext::kSecond;
  }
  const char* const numberNames[3] = {"Lab_TimerNum01", "Lab_TimerNum02", "Lab_TimerNum03"};
  const char* const unitNames[3] = {"Lab_Timer01", "Lab_Timer02", "Lab_Timer03"};
  for (int i = 0; i < 3; ++i) {
    DuobaoStatusSetLabel(pTimer, numberNames[i], numbers[i]);
    DuobaoStatusSetLabel(pTimer, unitNames[i], StringUtil::gbkToUtf8(units[i]));
  }
}

// Brings the timer in line with m_nCountDownStage, so the stage must be set before the call.
void CRecipientWelfareDuobaoDetail::scheduleCountDown() {
  cocos2d::CCScheduler* scheduler = DuobaoStatusScheduler();
  const auto selector = schedule_selector(CRecipientWelfareDuobaoDetail::onCountDownTimer);
  // The old timer is removed in every case: for stage 0 that is all that happens, and for the
  // others the new interval replaces the old one.
  scheduler->unscheduleSelector(selector, this);
  float interval = 0.0f;
  // The interval follows the smallest unit on display: a minute, a second or a tenth of a second.
  switch (m_nCountDownStage) {
    case 1: interval = 60.0f; break;
    case 2: interval = 1.0f; break;
    case 3: interval = 0.1f; break;
    default: return;
  }
  scheduler->scheduleSelector(selector, this, interval, cocos2d::kCCRepeatForever, 0.0f, false);
}

// The elapsed time passed in is ignored. Each tick works out the time left from the server's time
// again, so late or missed ticks do not add up to an error.
void CRecipientWelfareDuobaoDetail::onCountDownTimer(float) { updateCountDown(); }

}  // namespace NDisplay
