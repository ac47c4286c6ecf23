// One row of the tournament view.
#include "Display/OuterMain/MatchView/RVQMatchViewItem.h"

#include <ctime>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Controller/HoverCursor.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/MatchView/IRecipientOuterMatchView.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"

// Turns a copy of one series into a row of texts, one visible button and one visible time panel.
// Widget initialisation leads through initRenderer to initWidgets, which takes the server time,
// looks up the panels and lets updateStatus draw the state. From then on onTick advances the row's
// own clock, opens sign-up when the countdown window is reached, and asks the host for fresh
// series. m_nStatus drives the drawing and must stay in step with the status inside the copied
// series. The fee fields filled by updateFee later decide how onSignUp joins.
const char* const CRVQMatchViewItem::kButtonStates[6] = {"CBtn_SignUp",       "Img_WillOpenSoon", "CBtn_Enter",
                                                         "Img_WaittingEnter", "Img_Playing",      "Img_End"};
// The index chooses the layout: 0 is the countdown, 1 a day word with the clock time, 2 a start
// and end date.
const char* const CRVQMatchViewItem::kTimePanels[3] = {"Pnl_Time01", "Pnl_Time02", "Pnl_Time03"};

namespace {

using cocos2d::ui::Widget;

cocos2d::CCScheduler* RvqRowScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Pads a single digit only: 7 gives "07", while 60 stays "60".
std::string twoDigits(int value) {
  const std::string text = std::to_string(value);
  return text.size() == 1 ? "0" + text : text;
}

// Converts in the device's time zone into a buffer of its own, so two results can be held and
// compared side by side.
std::tm RvqRowLocal(int64_t seconds) {
  const std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

void RvqRowText(Widget* pParent, const char* szName, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(pParent, szName)))
    label->setText(text);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
}

// tm_mon counts from 0, hence the added 1. Nothing is padded: the fifth of March gives "3月5日".
std::string MonthDay(int64_t seconds) {
  const std::tm local = RvqRowLocal(seconds);
  return std::to_string(local.tm_mon + 1) + "月" + std::to_string(local.tm_mday) + "日";
}

}  // namespace

// The new row starts with one reference. A failed init gives it up at once, while success hands it
// to the autorelease pool, so a caller that wants to keep the row must retain it or add it to a
// parent.
CRVQMatchViewItem* CRVQMatchViewItem::create(Widget* pItem, const TSeriesInfo& series,
                                             IRecipientOuterMatchView* pHost) {
  auto* row = new CRVQMatchViewItem(pItem, series, pHost);
  if (!row->init()) {
    row->release();
    return nullptr;
  }
  row->autorelease();
  return row;
}

// The series is copied, so a status changed in the row does not reach the data manager by itself;
// onTick writes it back explicitly. The reference taken on the content widget here is the one the
// destructor releases, separate from the one held by the parent-child link.
CRVQMatchViewItem::CRVQMatchViewItem(Widget* pItem, const TSeriesInfo& series, IRecipientOuterMatchView* pHost)
    : m_pItemWidget(pItem), m_tSeriesInfo(series), m_pHost(pHost) {
  if (m_pItemWidget) m_pItemWidget->retain();
}

CRVQMatchViewItem::~CRVQMatchViewItem() {
  RvqRowScheduler()->unscheduleAllForTarget(this);
  if (m_pItemWidget) m_pItemWidget->release();
}

void CRVQMatchViewItem::initRenderer() {
  if (m_pItemWidget) {
    // The content covers the row: on its anchor point, whatever place the template had.
    m_pItemWidget->setPosition(cocos2d::CCPointZero);
    addChild(m_pItemWidget, -1, -1);
    ignoreContentAdaptWithSize(false);
    setSize(m_pItemWidget->getSize());
  }
  setTouchEnabled(true);
  initWidgets();
}

// The result is a reference, so the case without content needs a member to refer to; a temporary
// zero size would be gone on return.
const cocos2d::CCSize& CRVQMatchViewItem::getContentSize() const {
  return m_pItemWidget ? m_pItemWidget->getSize() : m_zeroSize;
}

Widget* CRVQMatchViewItem::getChildByName(const char* name) {
  return m_pItemWidget ? m_pItemWidget->getOffspringByName(name) : nullptr;
}

void CRVQMatchViewItem::setAnchorPoint(const cocos2d::CCPoint& anchor) {
  Widget::setAnchorPoint(anchor);
  // The content counts from the row's anchor point: with the same anchor it covers the row.
  if (m_pItemWidget) m_pItemWidget->setAnchorPoint(anchor);
}

// Clears the touch listeners as well as the timer, because the content widget is reference-counted
// and its buttons may outlive the row they call back into.
void CRVQMatchViewItem::onExit() {
  RvqRowScheduler()->unscheduleAllForTarget(this);
  for (Widget* button : {NDisplay::FindNamedWidget(m_pItemWidget, "CBtn_MatchDetail"),
                         NDisplay::FindNamedWidget(m_pPnlBtnType, "CBtn_SignUp"),
                         NDisplay::FindNamedWidget(m_pPnlBtnType, "CBtn_Enter")})
    if (button) button->addTouchEventListener(nullptr, nullptr);
  Widget::onExit();
}

bool CRVQMatchViewItem::isTicking() const {
  return RvqRowScheduler()->isScheduled(schedule_selector(CRVQMatchViewItem::onTick),
                                        const_cast<CRVQMatchViewItem*>(this));
}

void CRVQMatchViewItem::initWidgets() {
  // The server time is read once here; afterwards onTick adds 1 per call. Status and both panel
  // pointers must also be set before initTimeAndButtons, which works through them.
  m_nCurrentServersTime = static_cast<int32_t>(LMMatchDataManager::getInstance()->getCurrentServersTime());
  LM_LOG(NOVA::LOG_DEBUG, "GAME",
         "CRVQMatchViewItem::initWidgets m_tSeriesInfo.nSeriesId = %d, m_nCurrentServersTime = %d",
         m_tSeriesInfo.nSeriesId, m_nCurrentServersTime);
  m_nStatus = m_tSeriesInfo.tCurGame.nStatus;
  m_pPnlBtnType = dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(m_pItemWidget, "Pnl_Btn_Type"));
  m_pPnlTimeType = dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(m_pItemWidget, "Pnl_TimeType"));
  RvqRowText(m_pItemWidget, "CLab_Name", m_tSeriesInfo.strTitle);
  initTimeAndButtons();
  const TTicketStrInfo& rewards =
      LMMatchDataManager::getInstance()->getTicketStrInfoBySeriesId(m_tSeriesInfo.nSeriesId);
  const std::vector<std::string>& texts = rewards.vecTicketStrInfo;
  if (!texts.empty())
    RvqRowText(m_pItemWidget, "CLab_Reward", texts[0]);
  else
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pItemWidget, "CLab_Reward"), false, "CLab_Reward");
  // The first reward text goes to the general label and the second to the first-place label, so a
  // series with one text leaves the latter as the template has it.
  if (texts.size() >= 2) RvqRowText(m_pItemWidget, "CLab_FirstReward", texts[1]);
  RvqRowText(NDisplay::FindNamedWidget(m_pItemWidget, "Pnl_JoinPlayerNum"), "CLab_Txt",
             std::to_string(m_tSeriesInfo.tCurGame.nPlayerNum));
  NDisplay::BindChild(this, m_pItemWidget, "CBtn_MatchDetail", toucheventselector(CRVQMatchViewItem::onMatchDetail));
  NDisplay::BindChild(this, m_pPnlBtnType, "CBtn_SignUp", toucheventselector(CRVQMatchViewItem::onSignUp));
  NDisplay::BindChild(this, m_pPnlBtnType, "CBtn_Enter", toucheventselector(CRVQMatchViewItem::onEnterTouch));
}

// Starts with all buttons and time panels hidden. A series that is neither of the interval nor of
// the time-list type returns in that state, without a timer and without a status drawn.
void CRVQMatchViewItem::initTimeAndButtons() {
  setButtonState(false, -1);
  setTimePanel(false, -1);
  if (m_tSeriesInfo.nTimeType != E_SERIES_TIMETYPE_INTERVAL && m_tSeriesInfo.nTimeType != E_SERIES_TIMETYPE_TIMELIST)
    return;
  const TGameInfo& game = m_tSeriesInfo.tCurGame;
  // A start already past when the row is made has nothing left to count: the fresh series it
  // would ask for at once could bring the same waiting game again, a request a second.
  if (game.nStartTime <= 0 || game.nStartTime <= m_nCurrentServersTime || game.nGameInfoId < 0 ||
      m_nStatus == E_GST_INIT || m_nStatus == E_GST_INGAME || m_nStatus == E_GST_END)
    RvqRowScheduler()->unscheduleSelector(schedule_selector(CRVQMatchViewItem::onTick), this);
  else
    RvqRowScheduler()->scheduleSelector(schedule_selector(CRVQMatchViewItem::onTick), this, 1.0f,
                                        cocos2d::kCCRepeatForever, 0.f, false);
  updateStatus();
}

// Compares the whole calendar date by the device's clock, not by m_nCurrentServersTime, so the
// same day of another month or year does not count as today.
bool CRVQMatchViewItem::startIsToday() const {
  const std::tm start = RvqRowLocal(m_tSeriesInfo.tCurGame.nStartTime);
  const std::tm now = RvqRowLocal(lm::WallMs() / 1000);
  return start.tm_mday == now.tm_mday && start.tm_mon == now.tm_mon && start.tm_year == now.tm_year;
}

// Hides the three panels before showing one, so a change of status cannot leave two visible. All
// states other than INIT and END show the player count, including a game that is created but not
// yet open.
void CRVQMatchViewItem::updateStatusPanel() {
  Widget* panel = NDisplay::FindNamedWidget(m_pItemWidget, "Pnl_MatchStatus");
  for (const char* name : {"Pnl_JoinPlayerNum", "Pnl_AlreadyEnd", "Pnl_NotOpen"})
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(panel, name), false, name);
  if (m_nStatus == E_GST_INIT) {
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(panel, "Pnl_NotOpen"), true, "Pnl_NotOpen");
  } else if (m_nStatus == E_GST_END) {
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(panel, "Pnl_AlreadyEnd"), true, "Pnl_AlreadyEnd");
  } else {
    Widget* players = NDisplay::FindNamedWidget(panel, "Pnl_JoinPlayerNum");
    NDisplay::ShowWidget(players, true, "Pnl_JoinPlayerNum");
    RvqRowText(players, "CLab_Txt", std::to_string(m_tSeriesInfo.tCurGame.nPlayerNum));
  }
}

void CRVQMatchViewItem::updateStatus() {
  updateStatusPanel();
  const TGameInfo& game = m_tSeriesInfo.tCurGame;
  // Joining matters only in CAN_JOIN and READY. A joined player sees the waiting image (3) in
  // CAN_JOIN and the enter button (2) in READY; anyone else gets the sign-up button (0). That is
  // the only place where sign-up is shown, and updateFee follows it directly, so the fee fields
  // are filled before onSignUp can use them.
  switch (m_nStatus) {
    case E_GST_INIT:
      setButtonState(true, 1);
      showDateRange(m_tSeriesInfo.nStartTime, m_tSeriesInfo.nEndTime);
      break;
    case E_GST_CREATED:
      setButtonState(true, 1);
      showStartTime(game.nStartTime);
      break;
    case E_GST_CAN_JOIN:
    case E_GST_READY:
      showStartTime(game.nStartTime);
      if (game.nIsAlreadyJoin != 0) {
        setButtonState(true, m_nStatus == E_GST_CAN_JOIN ? 3 : 2);
      } else {
        setButtonState(true, 0);
        updateFee();
      }
      break;
    case E_GST_INGAME:
      setButtonState(true, 4);
      if (startIsToday())
        showStartTime(game.nStartTime);
      else
        showDateRange(m_tSeriesInfo.nStartTime, m_tSeriesInfo.nEndTime);
      break;
    case E_GST_END:
      if (startIsToday())
        showStartTime(game.nStartTime);
      else
        showDateRange(m_tSeriesInfo.nStartTime, m_tSeriesInfo.nEndTime);
      setButtonState(true, 5);
      break;
    default: break;
  }
}

// Exactly one entry of kButtonStates is shown when bVisible is true and the index is 0 to 5; false
// with -1 hides them all.
void CRVQMatchViewItem::setButtonState(bool bVisible, int nIndex) {
  for (int i = 0; i < 6; ++i)
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pPnlBtnType, kButtonStates[i]), bVisible && i == nIndex,
                         kButtonStates[i]);
}

void CRVQMatchViewItem::setTimePanel(bool bVisible, int nIndex) {
  for (int i = 0; i < 3; ++i)
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pPnlTimeType, kTimePanels[i]), bVisible && i == nIndex,
                         kTimePanels[i]);
}

void CRVQMatchViewItem::showStartTime(int32_t nStart) {
  setTimePanel(false, -1);
  showTime(nStart, nStart - m_nCurrentServersTime);
}

// The countdown needs at most an hour left and no more than the series' own countdown time. With
// nStartCountdownTime at 1800, 1500 seconds left count down, while 3000 get a day and clock time.
// A start in the past is clamped to 0, which would pass both limits, so END is excluded by name.
void CRVQMatchViewItem::showTime(int32_t nStart, int32_t nLeft) {
  if (!m_pPnlTimeType) return;
  const int32_t left = nLeft <= 0 ? 0 : nLeft;
  if (left <= 3600 && left <= m_tSeriesInfo.nStartCountdownTime && m_nStatus != E_GST_END) {
    showCountdown(left);
    return;
  }
  if (m_bTimeShown) return;
  m_bTimeShown = true;
  setTimePanel(false, -1);
  const std::tm start = RvqRowLocal(nStart);
  const std::tm now = RvqRowLocal(lm::WallMs() / 1000);
  const std::string clock = twoDigits(start.tm_hour) + ":" + twoDigits(start.tm_min);
  const char* day = nullptr;
  // The day of the year is compared rather than the day of the month, so tomorrow is also found
  // across a month's end: in a common year 31 March is 89 and 1 April is 90.
  if (start.tm_year == now.tm_year && start.tm_yday == now.tm_yday + 1)
    day = "明天";
  else if (start.tm_year == now.tm_year && start.tm_mon == now.tm_mon && start.tm_mday == now.tm_mday)
    day = "今天";
  if (!day) {
    showDateRange(nStart, m_tSeriesInfo.nEndTime);
    return;
  }
  Widget* panel = NDisplay::FindNamedWidget(m_pPnlTimeType, kTimePanels[1]);
  if (!panel) {
    NDisplay::LogNullMember("pTargetTimePanel");
    return;
  }
  panel->setVisible(true);
  RvqRowText(panel, "CLab_Day", day);
  RvqRowText(panel, "CLab_Time", clock);
}

// The label names do not match their contents: CLab_Hour receives minutes and CLab_Minute seconds.
// 125 seconds left give "02" and "05", and a full hour gives "60" and "00".
void CRVQMatchViewItem::showCountdown(int32_t nLeft) {
  Widget* panel = NDisplay::FindNamedWidget(m_pPnlTimeType, kTimePanels[0]);
  if (!panel) {
    NDisplay::LogNullMember("pTargetTimePanel");
    return;
  }
  panel->setVisible(true);
  RvqRowText(panel, "CLab_Hour", twoDigits(nLeft / 60));
  RvqRowText(panel, "CLab_Minute", twoDigits(nLeft % 60));
}

void CRVQMatchViewItem::showDateRange(int32_t nStart, int32_t nEnd) {
  Widget* panel = NDisplay::FindNamedWidget(m_pPnlTimeType, kTimePanels[2]);
  if (!panel) {
    NDisplay::LogNullMember("pTargetTimePanel");
    return;
  }
  panel->setVisible(true);
  RvqRowText(panel, "CLab_StartTime", "开始：" + MonthDay(nStart));
  RvqRowText(panel, "CLab_EndTime", "结束：" + MonthDay(nEnd));
}

void CRVQMatchViewItem::onTick(float) {
  m_nCurrentServersTime += 1;
  TGameInfo& game = m_tSeriesInfo.tCurGame;
  if (game.nStartTime <= 0 || game.nGameInfoId < 0 || m_nStatus == E_GST_INIT || m_nStatus == E_GST_INGAME ||
      m_nStatus == E_GST_END)
    return;
  const int32_t diff = game.nStartTime - m_nCurrentServersTime;
  // Zero seconds left already counts as started. The timer is removed before the host is called,
  // so this row sends the request once and not every second.
  if (diff < 1) {
    RvqRowScheduler()->unscheduleSelector(schedule_selector(CRVQMatchViewItem::onTick), this);
    if (m_pHost) m_pHost->refreshMatchSeries(m_tSeriesInfo.nMatchId);
    return;
  }
  if (diff >= 86400 || diff > m_tSeriesInfo.nStartCountdownTime) return;
  // The row opens sign-up itself when the countdown window is reached, without waiting for a
  // reply. Three copies of the status change together: the row's series, the data manager's record
  // and m_nStatus, which updateStatus reads. The id check keeps the write away from a record that
  // belongs to another series.
  if (game.nStatus == E_GST_CREATED) {
    game.nStatus = E_GST_CAN_JOIN;
    TSeriesInfo& stored = LMMatchDataManager::getInstance()->getSeriesInfoById(m_tSeriesInfo.nSeriesId, 0);
    if (stored.nSeriesId == m_tSeriesInfo.nSeriesId) stored.tCurGame.nStatus = E_GST_CAN_JOIN;
    m_nStatus = E_GST_CAN_JOIN;
    updateStatus();
  }
  // Matches a single second: with nJoinCountdownTime at 300 it holds when 298 seconds are left.
  // The timer ends here too, and the showTime below draws the row's last tick. A row that begins
  // ticking with fewer seconds left never meets the condition and runs on to the start.
  if (m_tSeriesInfo.nJoinCountdownTime == diff + 2 && game.nStatus == E_GST_CAN_JOIN) {
    if (m_pHost) m_pHost->refreshMatchSeries(m_tSeriesInfo.nMatchId);
    RvqRowScheduler()->unscheduleSelector(schedule_selector(CRVQMatchViewItem::onTick), this);
  }
  showTime(game.nStartTime, diff);
}

void CRVQMatchViewItem::updateFee() {
  int32_t currencyItem = 0;
  int32_t ticketItem = 0;
  int32_t otherItem = 0;
  int32_t otherNum = 0;
  bool hasOther = false;
  // Each fee type keeps one entry, so a later entry of the same type replaces the earlier one. A
  // ticket entry with the number 0 does not make tickets necessary.
  for (const TTicketInfo& fee : m_tSeriesInfo.vecTicketInfo) {
    if (fee.nTicketType == E_TT_DIAMOND) {
      m_bHasCurrencyFee = true;
      m_nCurrencyFee = fee.nNum;
      currencyItem = fee.nItemId;
    } else if (fee.nTicketType == E_TT_TICKET) {
      m_bNeedTicket = fee.nNum >= 1;
      m_nNeedTickets = fee.nNum;
      ticketItem = fee.nItemId;
    } else if (fee.nTicketType == E_TT_LARKBEAN) {
      hasOther = true;
      otherNum = fee.nNum;
      otherItem = fee.nItemId;
    }
  }
  m_nOwnedTickets = ItemInfoManager::getInstance()->getItemCount(static_cast<uint32_t>(ticketItem), -1);
  Widget* signUp = NDisplay::FindNamedWidget(m_pPnlBtnType, "CBtn_SignUp");
  Widget* fee = NDisplay::FindNamedWidget(signUp, "Pnl_menpiao");
  const std::vector<TTicketInfo>& list = m_tSeriesInfo.vecTicketInfo;
  // The first entry alone decides whether an entry costs anything: a number of 0 there hides the
  // fee panel even if other entries follow.
  if (list.empty() || list.front().nNum == 0) {
    NDisplay::ShowWidget(fee, false, "Pnl_menpiao");
    return;
  }
  NDisplay::ShowWidget(fee, true, "Pnl_menpiao");
  std::string text;
  int32_t item = 0;
  // Tickets are shown if the player owns at least one, or owns none but has no other way to pay.
  // With 1 ticket needed, 0 owned and a currency fee of 30, the text is therefore "x30".
  if (m_bNeedTicket && (m_nOwnedTickets >= 1 || (m_nOwnedTickets == 0 && !m_bHasCurrencyFee && !hasOther))) {
    text = "x" + std::to_string(m_nNeedTickets) + ",有" + std::to_string(m_nOwnedTickets) + "张";
    item = ticketItem;
  } else if (m_bHasCurrencyFee) {
    text = "x" + std::to_string(m_nCurrencyFee);
    item = currencyItem;
  } else if (hasOther) {
    text = "x" + std::to_string(otherNum);
    item = otherItem;
  }
  LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  if (const ItemInfo* info = item != 0 && items ? items->find(static_cast<uint32_t>(item)) : nullptr) {
    std::string icon = info->m_sIconName;
    // Prefers a small variant of the icon: "a.png" becomes "a_small.png", but only if that file
    // exists. A name without ".png" is used unchanged.
    const std::string::size_type dot = icon.find(".png");
    if (dot != std::string::npos) {
      const std::string small = icon.substr(0, dot) + "_small.png";
      CWidgetCache* cache = CWidgetCache::getInstance();
      if (cache && cache->fileExists(small)) icon = small;
    }
    if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(NDisplay::FindNamedWidget(fee, "Img_Icon")))
      image->loadTexture(icon.c_str());
  }
  RvqRowText(fee, "CLab_Fee", text.empty() ? std::string(" ") : text);
}

void CRVQMatchViewItem::onMatchDetail(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Hover events are used up by the cursor helper; of the rest, only a finished touch opens the
  // details. The tab is set before the details are shown.
  if (ShowCursorForHover(type)) return;
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pHost) return;
  m_pHost->setDetailTab(0);
  m_pHost->showMatchDetail(m_tSeriesInfo.nSeriesId);
}

void CRVQMatchViewItem::onSignUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pHost) return;
  LMDataManager::GetInstancePtr()->getOuterGameData()->setMatchViewState(kReturnToTournament);
  CWidgetCache* cache = CWidgetCache::getInstance();
  // Without the layout package the wait dialog opens and no join is sent, so the player has to
  // press again. The return panel has been recorded by then.
  if (!cache || !cache->isLayoutPackageReady()) {
    m_pHost->openDownloadWait();
    return;
  }
  const int32_t seriesId = m_tSeriesInfo.nSeriesId;
  const int32_t gameId = m_tSeriesInfo.tCurGame.nGameInfoId;
  // Paying by ticket needs the full number. With 2 needed, 1 owned and a currency fee of 30, the
  // join goes out with 30; without both a ticket and a currency fee the amount passed is 0.
  if (m_bNeedTicket && m_nOwnedTickets >= m_nNeedTickets) {
    m_pHost->onJoinGameWithTicket(seriesId, gameId);
    return;
  }
  m_pHost->onJoinGame(seriesId, gameId, m_bNeedTicket && m_bHasCurrencyFee ? m_nCurrencyFee : 0, 1);
}

void CRVQMatchViewItem::onEnterTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pHost) return;
  // The return panel is recorded before startGame, so it is already set when the host begins to
  // leave the lobby.
  LMDataManager::GetInstancePtr()->getOuterGameData()->setMatchViewState(kReturnToTournament);
  m_pHost->startGame(m_tSeriesInfo.nSeriesId, m_tSeriesInfo.tCurGame.nGameInfoId, false);
}
