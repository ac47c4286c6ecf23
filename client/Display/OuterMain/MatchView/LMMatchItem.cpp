// One row of the match list.
#include "Display/OuterMain/MatchView/LMMatchItem.h"

#include <ctime>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/MatchView/IRecipientOuterMatchView.h"
#include "GameLogic/Logic/BehaviorOuterMatchSeries.h"
#include "Source/GUI/CustomButton.h"
#include "Source/GUI/UIUtils.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"

// Fills the widgets of one match row from the series with the row's id and passes its clicks on to
// the host panel. The constructor copies that series into m_tSeries, and layout, texts and sign-up
// data are taken from the copy. m_nLastStatus selects the button and the details for series that
// run by status. While a start lies ahead, a one-second timer advances the row's own server time,
// turns a created game into a joinable one and asks the host for fresh series data near the start.
// The methods address kButtons and kDetails by number, so the order of both arrays has to stay as
// it is.
const char* const LMMatchItem::kButtons[8] = {"Btn_JoinForFree_SelectRoom02", "Btn_NoFe_SelectRoom02",
                                              "Btn_SignUp_SelectRoom02",      "Btn_WillOpenSoon_SelectRoom02",
                                              "Btn_Enter_SelectRoom02",       "Btn_WaittingEnter_SelectRoom02",
                                              "Btn_Playing_SelectRoom02",     "Btn_End_SelectRoom02"};
// By index: 0 holds the rewards, 1 a two-line date and clock time, 2 the minutes and seconds left,
// 3 the number of players needed to start.
const char* const LMMatchItem::kDetails[4] = {"Panel_item_Bonus_SelectRoom02", "Panel_item_Time1_SelectRoom02",
                                              "Panel_item_Time2_SelectRoom02", "Panel_item_Number_SelectRoom02"};

namespace {

using cocos2d::ui::Widget;

constexpr const char* kMatchItemIcons = "image/Icon/SelectPlay/";
constexpr int32_t kMatchItemBeanItem = 40000001;
constexpr int32_t kMatchItemDiamondItem = 40000010;

// The title label has a colour of its own; the player number, match-over and ticket labels share
// the second one.
struct MatchItemStyle {
  cocos2d::ccColor3B title;
  cocos2d::ccColor3B other;
};
// The index is the style number that initColor also puts into the picture names, so a further
// entry would need its own set of pictures and a wider range check there.
const MatchItemStyle kMatchItemStyles[4] = {
    {{219, 70, 30}, {48, 93, 129}},
    {{13, 100, 203}, {49, 92, 127}},
    {{199, 89, 0}, {113, 81, 58}},
    {{201, 0, 1}, {145, 43, 21}},
};

cocos2d::CCScheduler* MatchItemScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Returns null both when the widget is missing and when it exists with another type, so callers
// need just one test.
template <class T>
T* MatchItemChild(Widget* pParent, const char* szName) {
  return dynamic_cast<T*>(NDisplay::FindNamedWidget(pParent, szName));
}

void MatchItemText(Widget* pParent, const char* szName, const std::string& text) {
  if (auto* label = MatchItemChild<cocos2d::ui::Label>(pParent, szName))
    label->setText(text);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
}

// Expects a value of zero or more: 7 gives "07", 12 gives "12". drawCountdown raises negative
// remainders to zero before it calls this.
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Converts to the device's time zone. As usual for std::tm, months count from 0, which is why
// drawDate adds 1.
std::tm MatchItemLocal(int64_t seconds) {
  const std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

std::string ClockText(const std::tm& local) { return TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min); }

LMOuterGameData* MatchItemOuter() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }

// Without a widget cache the package counts as not ready, and the click handlers then open the
// download wait instead of entering or joining.
bool MatchItemPackageReady() {
  CWidgetCache* cache = CWidgetCache::getInstance();
  return cache && cache->isLayoutPackageReady();
}

}  // namespace

// A null row leaves the item without series data, button handlers and timer; just the id and the
// host are kept.
LMMatchItem::LMMatchItem(Widget* pRow, int32_t nSeriesId, IRecipientOuterMatchView* pHost)
    : m_pRow(pRow), m_pHost(pHost), m_nSeriesId(nSeriesId) {
  if (m_pRow) initWidgets();
}

LMMatchItem::~LMMatchItem() { stopTimers(); }

// Removes every selector scheduled for this row, not just tick as unscheduleTick does.
bool LMMatchItem::stopTimers() {
  MatchItemScheduler()->unscheduleAllForTarget(this);
  return true;
}

// The cast is there because the scheduler takes a non-const target; the query changes nothing in
// the row.
bool LMMatchItem::isTicking() const {
  return MatchItemScheduler()->isScheduled(schedule_selector(LMMatchItem::tick), const_cast<LMMatchItem*>(this));
}

void LMMatchItem::initWidgets() {
  // The lookup can hand back a record with a different id, so the ids are compared. On a mismatch
  // the row stays as the layout made it: no texts, no handlers, no timer.
  const TSeriesInfo series = LMMatchDataManager::getInstance()->getSeriesInfoById(m_nSeriesId, 0);
  if (series.nSeriesId != m_nSeriesId) return;
  m_tSeries = series;
  // Read once here and then advanced by tick. This and m_nLastStatus have to be set before
  // layoutByTimeType, which compares the start time with the one and chooses by the other.
  m_nCurrentServersTime = static_cast<int32_t>(LMMatchDataManager::getInstance()->getCurrentServersTime());
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMMatchItem::initWidgets m_nSeriesId = %d, m_nCurrentServersTime = %d", m_nSeriesId,
         m_nCurrentServersTime);
  m_nLastStatus = m_tSeries.tCurGame.nStatus;
  m_pImageRecommand = NDisplay::FindNamedWidget(m_pRow, "Img_bg_item_Selected_SelectRoom02");
  if (m_pImageRecommand)
    m_pImageRecommand->setVisible(false);
  else
    NDisplay::LogNullMember("m_pImageRecommand");
  // Both groups are needed before layoutByTimeType, because showButton and showDetail search for
  // their widgets inside them.
  m_pBottomGroup = NDisplay::FindNamedWidget(m_pRow, "Panel_ButtomGroup_SelectRoom02");
  m_pDetailGroup = NDisplay::FindNamedWidget(m_pRow, "Panel_Detail2_Group_SelectRoom02");
  layoutByTimeType();
  drawTitleAndIcon();
  refreshPlayerNumber();
  drawTicketLines();
  // Buttons 1 and 2, sign-up without and with a fee, share one handler. Buttons 3, 5, 6 and 7 just
  // display a state and get no handler here.
  NDisplay::BindChild(this, m_pRow, kButtons[0], toucheventselector(LMMatchItem::onFreePlay));
  NDisplay::BindChild(this, m_pRow, kButtons[2], toucheventselector(LMMatchItem::onSignUp));
  NDisplay::BindChild(this, m_pRow, kButtons[1], toucheventselector(LMMatchItem::onSignUp));
  NDisplay::BindChild(this, m_pRow, kButtons[4], toucheventselector(LMMatchItem::onEnter));
  initColor();
}

// ---------------------------------------------------------------------------- layout

void LMMatchItem::showButton(int nIndex) {
  // Shows the one button with this index and hides the other seven. An index of -1 matches none
  // and so hides them all.
  for (int i = 0; i < 8; ++i)
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pBottomGroup, kButtons[i]), i == nIndex, kButtons[i]);
}

// Works like showButton: the chosen panel replaces whichever was visible, and -1, as passed by
// hideDetails, clears the group.
void LMMatchItem::showDetail(int nIndex) {
  for (int i = 0; i < 4; ++i)
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pDetailGroup, kDetails[i]), i == nIndex, kDetails[i]);
}

void LMMatchItem::hideDetails() { showDetail(-1); }

// Decides by the kind of series what drives the row. Interval and time-list series follow the
// clock and the status, a challenge has a fixed free-play button with its rewards, and an Olympic
// challenge takes its button from the status. An unknown kind keeps all buttons and details
// hidden.
void LMMatchItem::layoutByTimeType() {
  showButton(-1);
  hideDetails();
  const TGameInfo& game = m_tSeries.tCurGame;
  switch (m_tSeries.nTimeType) {
    case E_SERIES_TIMETYPE_INTERVAL:
    case E_SERIES_TIMETYPE_TIMELIST:
      // A start already past when the row is made has nothing left to count: the fresh series
      // it would ask for at once could bring the same waiting game again, a request a second.
      if (game.nStartTime > 0 && game.nStartTime > m_nCurrentServersTime && game.nGameInfoId >= 0 &&
          m_nLastStatus != E_GST_INIT && m_nLastStatus != E_GST_INGAME && m_nLastStatus != E_GST_END)
        MatchItemScheduler()->scheduleSelector(schedule_selector(LMMatchItem::tick), this, 1.0f,
                                               cocos2d::kCCRepeatForever, 0.f, false);
      else
        unscheduleTick();
      refreshStatus();
      break;
    case E_SERIES_TIMETYPE_CHALLENGE:
      showButton(0);
      showDetail(0);
      drawRewards();
      refreshPlayerNumber();
      break;
    case E_SERIES_TIMETYPE_OLYMPIC_CHALLENGE:
      refreshStatus();
      // Has to follow refreshStatus, which may have opened a date or countdown panel; showing
      // panel 3 closes it again.
      showDetail(3);
      drawPlayersNeeded();
      refreshPlayerNumber();
      break;
    default: break;
  }
}

void LMMatchItem::refreshStatus() {
  // The player icon and the match-over label are first put back to their normal state, since only
  // the ended case below swaps them.
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pRow, "Img_item_num_SelectRoom02"), true,
                       "Img_item_num_SelectRoom02");
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pRow, "Label_item_matchOver_SelectRoom02"), false,
                       "Label_item_matchOver_SelectRoom02");
  const TGameInfo& game = m_tSeries.tCurGame;
  // Switches on m_nLastStatus, not on the status inside m_tSeries, so a caller that changes the
  // status must update m_nLastStatus before calling.
  switch (m_nLastStatus) {
    case E_GST_INIT:
      showButton(3);
      // Before a game is created the date comes from the series itself; the created, joinable and
      // ready cases use the start of the current game.
      drawDate(m_tSeries.nStartTime);
      break;
    case E_GST_CREATED:
      showButton(3);
      drawTime(game.nStartTime);
      break;
    case E_GST_CAN_JOIN:
    case E_GST_READY:
      drawTime(game.nStartTime);
      if (game.nIsAlreadyJoin != 0) {
        // A player who has already joined sees the waiting button while sign-up is open and gets
        // the enter button, which has a handler, once the game is ready.
        showButton(m_nLastStatus == E_GST_CAN_JOIN ? 5 : 4);
      } else {
        // Comes before drawFee, which may replace button 2 with the no-fee button 1.
        showButton(2);
        drawFee();
      }
      break;
    case E_GST_INGAME: showButton(6); break;
    case E_GST_END: {
      NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pRow, "Img_item_num_SelectRoom02"), false,
                           "Img_item_num_SelectRoom02");
      NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pRow, "Label_item_matchOver_SelectRoom02"), true,
                           "Label_item_matchOver_SelectRoom02");
      // A game that started today goes through drawTime. drawCountdown excludes ended games from
      // the minutes display, so the row reads "今天" with the clock time. A game from another day
      // shows month and day.
      const std::tm start = MatchItemLocal(game.nStartTime);
      const std::tm now = MatchItemLocal(lm::WallMs() / 1000);
      if (start.tm_year == now.tm_year && start.tm_mon == now.tm_mon && start.tm_mday == now.tm_mday)
        drawTime(game.nStartTime);
      else
        drawDate(m_tSeries.nStartTime);
      showButton(7);
      break;
    }
    default: break;
  }
}

void LMMatchItem::drawDate(int32_t nMoment) {
  hideDetails();
  showDetail(1);
  const std::tm local = MatchItemLocal(nMoment);
  Widget* panel = NDisplay::FindNamedWidget(m_pDetailGroup, kDetails[1]);
  // For tm_mon 4 and tm_mday 9 the upper line reads "5月9日"; the lower line holds the clock time.
  MatchItemText(panel, "Label_item_date2_up_SelectRoom02",
                std::to_string(local.tm_mon + 1) + "月" + std::to_string(local.tm_mday) + "日");
  MatchItemText(panel, "Label_item_date2_down_SelectRoom02", ClockText(local));
}

// Uses the same two-line panel as drawDate, with a word such as "今天" in place of month and day.
void LMMatchItem::drawDay(const char* szDay, int32_t nMoment) {
  showDetail(1);
  Widget* panel = NDisplay::FindNamedWidget(m_pDetailGroup, kDetails[1]);
  MatchItemText(panel, "Label_item_date2_up_SelectRoom02", szDay);
  MatchItemText(panel, "Label_item_date2_down_SelectRoom02", ClockText(MatchItemLocal(nMoment)));
}

void LMMatchItem::drawTime(int32_t nStart) {
  hideDetails();
  drawCountdown(nStart, nStart - m_nCurrentServersTime);
}

void LMMatchItem::drawCountdown(int32_t nStart, int32_t nLeft) {
  const int32_t left = nLeft < 1 ? 0 : nLeft;
  // The minutes display needs at most an hour left and a remainder inside the series' own
  // countdown window. With 125 seconds left the labels read "02" and "05"; with exactly 3600 they
  // read "60" and "00".
  if (left <= 3600 && left <= m_tSeries.nStartCountdownTime && m_nLastStatus != E_GST_END) {
    showDetail(2);
    Widget* panel = NDisplay::FindNamedWidget(m_pDetailGroup, kDetails[2]);
    MatchItemText(panel, "Label_item_time2_left_SelectRoom02", TwoDigits(left / 60));
    MatchItemText(panel, "Label_item_time2_right_SelectRoom02", TwoDigits(left % 60));
    return;
  }
  if (m_bDateDrawn) return;
  hideDetails();
  m_bDateDrawn = true;
  const std::tm start = MatchItemLocal(nStart);
  // The day comparison uses the device's wall clock, whereas the remaining seconds were worked out
  // from the row's server time.
  const std::tm now = MatchItemLocal(lm::WallMs() / 1000);
  // Comparing the day of the year makes "明天" work across a month's end, for example from 31 May to
  // 1 June. From 31 December to 1 January the years differ, so the last branch shows month and
  // day.
  if (start.tm_year == now.tm_year && start.tm_yday == now.tm_yday + 1)
    drawDay("明天", nStart);
  else if (start.tm_mon > now.tm_mon || (start.tm_mon == now.tm_mon && start.tm_mday - now.tm_mday > 1))
    drawDate(nStart);
  else if (start.tm_year == now.tm_year && start.tm_mon == now.tm_mon && start.tm_mday == now.tm_mday)
    drawDay("今天", nStart);
  else
    drawDate(nStart);
}

void LMMatchItem::drawFee() {
  const std::vector<TTicketInfo>& tickets = m_tSeries.vecTicketInfo;
  // Only the first ticket decides whether the match is free. No tickets, or a first ticket with
  // amount 0, switches to the no-fee button and leaves the fee panel alone.
  if (tickets.empty() || tickets.front().nNum == 0) {
    showButton(1);
    return;
  }
  Widget* signUp = NDisplay::FindNamedWidget(m_pBottomGroup, kButtons[2]);
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(signUp, "Panel_Fee_SelectRoom02"), true, "Panel_Fee_SelectRoom02");
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(signUp, "Panel_NoFee_SelectRoom02"), false,
                       "Panel_NoFee_SelectRoom02");
  NLogic::CBehaviorOuterMatchSeries* matches = nullptr;
  if (!fetchLogicBehavior(&matches)) return;
  std::string text;
  // Supplies two results: the text for the fee label and the item whose icon stands beside it.
  // Without an item the current picture stays and only the text is set.
  const ItemInfo* item = matches->getJoinMatchCostText(m_tSeries.nSceneId, tickets, &text);
  if (item) {
    std::string icon = item->m_sIconName;
    const std::string::size_type dot = icon.rfind(".png");
    if (dot != std::string::npos) {
      // Prefers a small variant if the file exists: "a.png" becomes "a_small.png". Otherwise, or
      // if the name has no ".png", the normal icon is loaded.
      const std::string small = icon.substr(0, dot) + "_small.png" + icon.substr(dot + 4);
      CWidgetCache* cache = CWidgetCache::getInstance();
      if (cache && cache->fileExists(small)) icon = small;
    }
    if (auto* image = MatchItemChild<cocos2d::ui::ImageView>(signUp, "Img_item_Fee_SelectRoom02"))
      image->loadTexture(icon.c_str());
  }
  MatchItemText(signUp, "Label_Fee_SelectRoom02", text.empty() ? std::string(" ") : text);
}

// Lists the first bonus group, one item per line. "--" appears only when the series has no bonus
// groups; items unknown to the configuration are skipped, so a group made up of such items leaves
// the text empty.
void LMMatchItem::drawRewards() {
  Widget* panel = NDisplay::FindNamedWidget(m_pDetailGroup, kDetails[0]);
  std::string text;
  if (m_tSeries.vecBonusGroup.empty()) {
    text = "--";
  } else {
    LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
    for (const TBonusInfo& bonus : m_tSeries.vecBonusGroup.front().vecBonusInfo) {
      const ItemInfo* item = items ? items->find(static_cast<uint32_t>(bonus.nItemId)) : nullptr;
      if (!item) continue;
      std::string amount;
      LMUIUtils::formatNumberWithUnits(amount, bonus.nNum, true);
      // Beans and diamonds get a one-character unit after the amount, other items their configured
      // name.
      if (bonus.nItemId == kMatchItemBeanItem)
        amount += "豆";
      else if (bonus.nItemId == kMatchItemDiamondItem)
        amount += "钻";
      else
        amount += item->m_sName;
      if (!text.empty()) text += "\n";
      text += amount;
    }
  }
  MatchItemText(panel, "Label_item_detail2_Bonus_SelectRoom02", text);
  if (panel) {
    panel->setTouchEnabled(true);
    NDisplay::BindTouch(this, panel, toucheventselector(LMMatchItem::onBonus));
  }
}

void LMMatchItem::drawPlayersNeeded() {
  Widget* panel = NDisplay::FindNamedWidget(m_pDetailGroup, kDetails[3]);
  MatchItemText(panel, "Label_item_detail2_Fix_SelectRoom02",
                "满" + std::to_string(m_tSeries.nChallengePlayerNum) + "人开赛");
}

void LMMatchItem::drawTicketLines() {
  const TTicketStrInfo& tickets = LMMatchDataManager::getInstance()->getTicketStrInfoBySeriesId(m_nSeriesId);
  std::string text;
  // The line break goes in front of each line after the text has begun, so the result doesn't end
  // with an empty line.
  for (const std::string& line : tickets.vecTicketStrInfo) text += (text.empty() ? "" : "\n") + line;
  Widget* panel = NDisplay::FindNamedWidget(m_pRow, "Panel_item_detail1_SelectRoom02");
  if (!panel) NDisplay::LogNullMember("pPnlDetail1");
  MatchItemText(panel, "Label_item_detail1_SelectRoom02", text);
  // Without ticket lines the whole panel is hidden, not just its label.
  NDisplay::ShowWidget(panel, !tickets.vecTicketStrInfo.empty(), "Panel_item_detail1_SelectRoom02");
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "strBonus %s", text.c_str());
}

void LMMatchItem::drawTitleAndIcon() {
  if (auto* icon = MatchItemChild<cocos2d::ui::ImageView>(m_pRow, "Img_item_icon_SelectRoom02")) {
    icon->loadTexture(("image/Icon/MatchIcon/" + std::to_string(m_tSeries.nIconId) + ".png").c_str());
    // Keeps the widget at its own size; otherwise the icon would take on the size of the loaded
    // texture.
    icon->ignoreContentAdaptWithSize(false);
    icon->setTouchEnabled(true);
    NDisplay::BindTouch(this, icon, toucheventselector(LMMatchItem::onIcon));
  }
  auto* title = MatchItemChild<cocos2d::ui::Label>(m_pRow, "Label_item_title_SelectRoom02");
  if (!title) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", "Label_item_title_SelectRoom02");
    return;
  }
  title->setText(m_tSeries.strTitle);
  if (Widget* line = NDisplay::FindNamedWidget(m_pRow, "Img_item_title_line_SelectRoom02")) {
    line->setVisible(false);
    // The underline takes the width of the title, so this has to come after setText. It stays
    // hidden until onTitle shows it on hover.
    line->setSize(cocos2d::CCSize(title->getSize().width, line->getSize().height));
  }
  title->setTouchEnabled(true);
  title->addTouchEventListener(this, toucheventselector(LMMatchItem::onTitle));
}

void LMMatchItem::initColor() {
  if (m_tSeries.nSeriesId != m_nSeriesId) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMMatchItem::initColor : m_nSeriesId not match!");
    return;
  }
  // Style 0 applies to every series that isn't a challenge, and to a challenge whose scene can't
  // be found.
  int style = 0;
  if (m_tSeries.nTimeType == E_SERIES_TIMETYPE_CHALLENGE) {
    if (const LMOneSceneData* scene = MatchItemOuter()->getSceneDataBySceneID(m_tSeries.nSceneId)) {
      style = LMDataManager::getModeCategory(scene->nPlayMode);
      // Keeps the style within the four table entries: a category of 5 becomes 1, a category of -2
      // becomes 0.
      if (style > 3) style = 1;
      if (style < 0) style = 0;
    }
  }
  const MatchItemStyle& colours = kMatchItemStyles[style];
  if (auto* title = MatchItemChild<cocos2d::ui::Label>(m_pRow, "Label_item_title_SelectRoom02"))
    title->setColor(colours.title);
  for (const char* name :
       {"Label_item_num_SelectRoom02", "Label_item_matchOver_SelectRoom02", "Label_item_detail1_SelectRoom02"})
    if (auto* label = MatchItemChild<cocos2d::ui::Label>(m_pRow, name)) label->setColor(colours.other);
  // The same number selects the pictures, so style 2 loads "match_item_bg_2.png" along with the
  // colours of entry 2.
  const std::string n = std::to_string(style);
  const struct {
    const char* widget;
    const char* picture;
  } kImages[] = {{"Img_item_title_line_SelectRoom02", "match_item_titleline_"},
                 {"Img_item_num_SelectRoom02", "match_item_playericon_"},
                 {"Img_bg_item_SelectRoom02", "match_item_bg_"}};
  for (const auto& image : kImages)
    if (auto* view = MatchItemChild<cocos2d::ui::ImageView>(m_pRow, image.widget))
      view->loadTexture((std::string(kMatchItemIcons) + image.picture + n + ".png").c_str());
  if (auto* bonus = MatchItemChild<cocos2d::ui::Layout>(m_pRow, kDetails[0]))
    bonus->setBackGroundImage((std::string(kMatchItemIcons) + "match_item_bonusbg_" + n + ".png").c_str());
  if (auto* free = MatchItemChild<cocos2d::ui::CustomButton>(m_pRow, kButtons[0])) {
    const std::string p = std::string(kMatchItemIcons) + "match_item_btn_" + n;
    free->loadTextures((p + "_normal.png").c_str(), (p + "_click.png").c_str(), (p + "_normal.png").c_str(),
                       (p + "_mouseover.png").c_str());
  }
}

void LMMatchItem::refreshPlayerNumber() {
  if (m_tSeries.nSeriesId != m_nSeriesId) return;
  std::string text;
  // A challenge shows the online number of its scene, looked up anew on each call, followed by the
  // series description in brackets; an unknown scene counts as 0. Other series show the player
  // number from the row's copy, which changes only with the copy.
  if (m_tSeries.nTimeType == E_SERIES_TIMETYPE_CHALLENGE) {
    const LMOneSceneData* scene = MatchItemOuter()->getSceneDataBySceneID(m_tSeries.nSceneId);
    text = std::to_string(scene ? scene->unOnlineNumber : 0u) + " （" + m_tSeries.strSeriesDesc + "）";
  } else {
    text = std::to_string(m_tSeries.tCurGame.nPlayerNum);
  }
  MatchItemText(m_pRow, "Label_item_num_SelectRoom02", text);
}

void LMMatchItem::setSelected(bool bSelected) {
  // The picture may be missing from the layout; initWidgets has logged that already.
  if (m_pImageRecommand) m_pImageRecommand->setVisible(bSelected);
}

// ---------------------------------------------------------------------------- the clock

void LMMatchItem::unscheduleTick() {
  MatchItemScheduler()->unscheduleSelector(schedule_selector(LMMatchItem::tick), this);
}

// Adds one second per call instead of asking for the server time again. The remainder therefore
// falls by exactly one each time, and the equality test in updateMatchTimeStatus can't be stepped
// over.
void LMMatchItem::tick(float) {
  m_nCurrentServersTime += 1;
  updateMatchTimeStatus(m_nCurrentServersTime);
}

void LMMatchItem::updateMatchTimeStatus(int32_t nNow) {
  TGameInfo& game = m_tSeries.tCurGame;
  // Repeats the conditions under which layoutByTimeType starts the timer, because the status can
  // have changed since.
  if (game.nStartTime <= 0 || game.nGameInfoId < 0 || m_nLastStatus == E_GST_INIT || m_nLastStatus == E_GST_INGAME ||
      m_nLastStatus == E_GST_END)
    return;
  LM_LOG(
      NOVA::LOG_DEBUG, "GAME",
      "LMMatchItem::updateMatchTimeStatus m_nSeriesId = %d, nTime = %d, nStartTime = %d,  getCurrentServersTime = %d",
      m_nSeriesId, nNow, game.nStartTime,
      static_cast<int32_t>(LMMatchDataManager::getInstance()->getCurrentServersTime()));
  const int32_t left = game.nStartTime - nNow;
  // At the start the row can't tell the new status by itself, so it asks the host for the match's
  // series. Stopping the timer first keeps this to one request.
  if (left < 1) {
    unscheduleTick();
    if (m_pHost) m_pHost->refreshMatchSeries(m_tSeries.nMatchId);
    return;
  }
  // Outside the countdown window nothing is redrawn. With a window of 600 seconds, 601 left
  // returns here, while 600 goes on to open sign-up.
  if (left >= 86400 || left > m_tSeries.nStartCountdownTime) return;
  if (game.nStatus == E_GST_CREATED) {
    game.nStatus = E_GST_CAN_JOIN;
    // Held by reference so that the new status also reaches the shared match data; a row built
    // from it later then starts as joinable. The id check keeps the change off a record that
    // belongs to another series.
    TSeriesInfo& stored = LMMatchDataManager::getInstance()->getSeriesInfoById(m_nSeriesId, 0);
    if (stored.nSeriesId == m_nSeriesId) stored.tCurGame.nStatus = E_GST_CAN_JOIN;
    // Set before refreshStatus, which picks the sign-up or waiting button from it.
    m_nLastStatus = E_GST_CAN_JOIN;
    refreshStatus();
  }
  // Asks for fresh data two seconds after the join countdown mark has passed. With
  // nJoinCountdownTime 60 this happens at 58 seconds left; the timer then stops, and the display
  // stays at "00" and "58".
  if (left == m_tSeries.nJoinCountdownTime - 2 && game.nStatus == E_GST_CAN_JOIN) {
    if (m_pHost) m_pHost->refreshMatchSeries(m_tSeries.nMatchId);
    unscheduleTick();
  }
  drawCountdown(game.nStartTime, left);
}

// ---------------------------------------------------------------------------- buttons

void LMMatchItem::onFreePlay(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pHost) return;
  // Reads the series again at the click instead of using the row's copy, and does nothing if the
  // match data no longer holds it.
  const TSeriesInfo series = LMMatchDataManager::getInstance()->getSeriesInfoById(m_nSeriesId, 0);
  if (series.nSeriesId != m_nSeriesId) return;
  if (MatchItemPackageReady())
    m_pHost->enterScene(series.nSceneId);
  else
    m_pHost->openDownloadWait();
}

void LMMatchItem::onSignUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pHost) return;
  // Checked before any cost is worked out: without the layout package the player is sent to the
  // download wait and nothing is joined.
  if (!MatchItemPackageReady()) {
    m_pHost->openDownloadWait();
    return;
  }
  NLogic::CBehaviorOuterMatchSeries* matches = nullptr;
  if (!fetchLogicBehavior(&matches)) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMMatchItem::onSignUp no match series unit");
    return;
  }
  int64_t diamonds = 0;
  int64_t beans = 0;
  matches->getJoinMatchDiamondAndBean(m_tSeries.nSceneId, m_tSeries.vecTicketInfo, &diamonds, &beans);
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // Only the beans are compared here; the diamond cost is passed to the host with the request.
  // Missing player data takes the same way as too few beans, to the shop.
  if (self && self->m_n64Bean >= beans) {
    m_pHost->onJoinGame(m_nSeriesId, m_tSeries.tCurGame.nGameInfoId, static_cast<int32_t>(diamonds), 1);
    return;
  }
  // Notes the scene the beans are wanted for before the shop event goes out. If the scene is
  // unknown, the earlier value stays and the shop is still requested.
  if (const LMOneSceneData* scene = MatchItemOuter()->getSceneDataBySceneID(m_tSeries.nSceneId))
    MatchItemOuter()->m_uBuyBeanSceneId = scene->unSceneID;
  LMFramework::LMEventParamBase param;
  param.nParam1 = 3;
  param.bParam1 = false;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_ROUND, &param);
}

void LMMatchItem::onEnter(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED && m_pHost)
    m_pHost->startGame(m_nSeriesId, m_tSeries.tCurGame.nGameInfoId, false);
}

void LMMatchItem::onBonus(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pHost) return;
  // The tab is chosen before the detail view opens, so a click on the rewards leads to tab 2; the
  // icon and the title open the view without choosing a tab.
  m_pHost->setDetailTab(2);
  m_pHost->showMatchDetail(m_nSeriesId);
}

void LMMatchItem::onIcon(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED && m_pHost) m_pHost->showMatchDetail(m_nSeriesId);
}

void LMMatchItem::onTitle(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* title = dynamic_cast<Widget*>(pSender);
  Widget* line = NDisplay::FindNamedWidget(title, "Img_item_title_line_SelectRoom02");
  switch (type) {
    case cocos2d::ui::TOUCH_EVENT_ENDED:
      if (m_pHost) m_pHost->showMatchDetail(m_nSeriesId);
      break;
    // Hover in and hover out are a pair: each changes both the cursor and the underline, so a
    // change to one needs its counterpart in the other.
    case cocos2d::ui::TOUCH_EVENT_HOVER_IN:
      if (LMCursorController* cursor = LMCursorController::getInstance()) cursor->showHandCursor();
      NDisplay::ShowWidget(line, true, "Img_item_title_line_SelectRoom02");
      break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_OUT:
      if (LMCursorController* cursor = LMCursorController::getInstance()) cursor->showArrowCursor();
      NDisplay::ShowWidget(line, false, "Img_item_title_line_SelectRoom02");
      break;
    default: break;
  }
}
