// The daily sign-in calendar: table, requests and answers.
#include "GameLogic/Logic/BehaviorOuterDailyReward.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LocalDataFile.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/ActivityRequests.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRDailySignInPara/MRDailySignInPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/LocalTime.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// Builds the month's sign-in calendar from the ini table and lays the service's answers over it,
// all in the one CDailyRewardData store. A load takes the service's state out of the store,
// rebuilds the cells, puts that state back if the month is the same, then announces the change.
// Window events become requests; the answers return through OnRecvMsg and are written into cells
// found by position, so the calendar has to be on the current month before an answer is applied.
constexpr const char* kMonthlySection = "MonthlySignInReward";
constexpr const char* kDefaultSection = "default";
// Inclusive: the cumulative rewards are looked up under the keys d0 to d364.
constexpr int kMaxCumulativeDays = 364;
// Bounds both lists of a status answer, the days and the cumulative rewards, when they are read by
// index.
constexpr int kSignInListRoom = 31;
constexpr int64_t kSignInDaySeconds = 86400;

// A calendar date with day arithmetic free of the zone's daylight saving.
struct SignInDate {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
};

SignInDate SignInLocalDate(int64_t serverTime) {
  const DateTime t = DateTime::fromSeconds(serverTime);
  return {t.m_nYear, t.m_nMonth, t.m_nDay};
}

// Reads the date as midnight UTC, where each day has exactly 86400 seconds, so the division gives
// whole days since 1970-01-01: 1970-01-02 is day 1.
int64_t SignInDayNumber(const SignInDate& date) {
  lm::CalendarTime t;
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  return lm::EpochSecondsFromUtc(t) / kSignInDaySeconds;
}

// Goes through the day number and back, so month and year ends roll over by themselves: 31 January
// plus 1 is 1 February. Negative days step back.
SignInDate SignInAddDays(const SignInDate& date, int64_t days) {
  const lm::CalendarTime t = lm::UtcFromEpochSeconds((SignInDayNumber(date) + days) * kSignInDaySeconds);
  return {t.year, t.month, t.day};
}

// 0 Sunday ... 6 Saturday.
int SignInWeekday(const SignInDate& date) {
  // Day 0 gives (0 + 4) % 7 = 4, Thursday.
  const int64_t weekday = (SignInDayNumber(date) + 4) % 7;  // the epoch's first day was a Thursday
  // The remainder keeps the sign of a date before 1970: day -5 gives -1, which becomes 6,
  // Saturday.
  return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

// The 31-day step: a month of 31 days lands on the same day, a shorter one that many days
// further (or, from its last days, in the month after next).
int SignInDaysInMonth(const SignInDate& date) {
  const int diff = date.day - SignInAddDays(date, 31).day;
  // 10 April plus 31 days is 11 May: diff is -1 and the month has 30 days. 30 January plus 31 in a
  // common year is 2 March: diff is 28, a jump over all of February, which can happen only from a
  // month of 31 days.
  return diff <= 1 ? 31 + diff : 31;
}

// March 2024 gives "202403", the same digits as m_nLoadedMonth; the zero before a one-digit month
// is part of the section name.
std::string MonthSection(const SignInDate& date) {
  char name[16];
  std::snprintf(name, sizeof name, "%d%02d", date.year, date.month);
  return name;
}

// No leading zero: the 7th is "d7".
std::string DayKey(int day) { return "d" + std::to_string(day); }

// "a:b:c:d;..." as items of the last three numbers; a piece that does not read is left out.
std::vector<CDailyRewardItem> RewardItems(const std::string& value) {
  std::vector<CDailyRewardItem> items;
  size_t start = 0;
  while (start <= value.size()) {
    // Without a further ';' find gives npos, and the minimum turns that into the end of the text,
    // so the last piece needs no closing ';'.
    const size_t end = std::min(value.find(';', start), value.size());
    const std::string piece = value.substr(start, end - start);
    // Read to keep the position of the other three numbers, then dropped: "1:20:300:4" gives an
    // item of 20, 300 and 4.
    int first = 0;
    CDailyRewardItem item;
    if (!piece.empty() &&
        std::sscanf(piece.c_str(), "%d:%d:%d:%d", &first, &item.nValue1, &item.nValue2, &item.nValue3) == 4) {
      items.push_back(item);
    }
    // After the last piece this passes value.size() and ends the loop; an empty text takes one
    // round with an empty piece and gives no items.
    start = end + 1;
  }
  return items;
}

// Makes its own copy of each item, so the group stays valid whatever happens to the list it was
// made from.
CDailyRewardGroup RewardGroup(const std::vector<CDailyRewardItem>& items) {
  CDailyRewardGroup group;
  for (const CDailyRewardItem& item : items) group.push_back(std::make_unique<CDailyRewardItem>(item));
  return group;
}

// A day's value from the month's section, else from "default"; "" when neither has it.
std::string DayValue(LMConfigDataBase& table, const std::string& section, int day) {
  const std::string key = DayKey(day);
  std::string value = table.getString(section, key, false);
  // A key that is present in the month's section but empty falls back too, since the two cases
  // look alike here.
  if (value.empty()) value = table.getString(kDefaultSection, key, false);
  return value;
}

// The server's clock decides which day it is, so a wrong clock on the device does not move the
// calendar.
int64_t SignInNow() { return LMServersTime::getInstance()->getCurServersTime(); }

CDailyRewardData* SignInStore() { return CDailyRewardData::getInstance(); }

bool SignInBody(const NOVA::CUnknowMsgPara* pMsg) { return pMsg != nullptr && pMsg->GetData() != nullptr; }

// What the service said of the loaded month: it outlives a rebuild of the same month (a new day,
// a new copy of the table), which the table alone would show as nothing signed.
struct SignInServerState {
  // 0 stands for no month loaded; RestoreServerState then has nothing to put back.
  int32_t month = 0;
  uint8_t signedDays = 0;
  std::vector<std::pair<int32_t, int32_t>> dayStatuses;  // day of the month, status
  // Kept by their day count and not by index, so a new table that adds or drops a reward does not
  // shift the marks.
  std::vector<int32_t> reachedDays;
};

// Has to run before clearCalendar, which empties the lists read here.
SignInServerState KeepServerState(const CDailyRewardData& data) {
  SignInServerState state;
  state.month = data.m_nLoadedMonth;
  state.signedDays = data.getCurDay();
  for (int day = 1; day <= data.m_ucDaysInMonth; ++day) {
    // The 1st sits behind the cells of the previous month: with a first weekday of 3, day 1 is
    // cell 3 and day 31 is cell 33.
    const size_t index = size_t{data.getFirstWeekday()} + static_cast<size_t>(day) - 1;
    if (index < data.m_vecCells.size()) state.dayStatuses.emplace_back(day, data.m_vecCells[index].nStatus);
  }
  for (const CDailyRewardCumulative& reward : data.m_vecCumulative) {
    if (reward.bReached) state.reachedDays.push_back(reward.nDays);
  }
  return state;
}

// The kept state back on a calendar of the same month; a new month starts with no day signed.
void RestoreServerState(const SignInServerState& state, CDailyRewardData& data) {
  if (state.month == 0 || state.month != data.m_nLoadedMonth) {
    data.setCurDay(0);
    return;
  }
  for (const auto& [day, status] : state.dayStatuses) {
    // A day without a cell on the new calendar is skipped.
    if (CDailyRewardCell* cell = data.getDayCell(day)) cell->nStatus = status;
  }
  for (CDailyRewardCumulative& reward : data.m_vecCumulative) {
    const auto& reached = state.reachedDays;
    // Sets marks and clears none; the calendar comes here freshly built, so rewards not in the
    // list keep their initial state.
    if (std::find(reached.begin(), reached.end(), reward.nDays) != reached.end()) reward.bReached = true;
  }
  data.setCurDay(state.signedDays);
}

}  // namespace

void CBehaviorOuterDailyReward::init() {
  // A new unit (a new login) knows nothing the service said yet.
  SignInStore()->clearCalendar();
  // The store must be cleared before this call: doLoadConfig carries over the state it finds, and
  // within the same month that would show the former login's signed days to the new one.
  doLoadConfig();
}

// The registry routes a reply to OnRecvMsg, the facade subscribes the id at the service. Without a
// facade the handlers are still registered, but the ids are not subscribed there.
void CBehaviorOuterDailyReward::registerEvents() {
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  for (int id : {kQueryMsgId, kSignMsgId}) {
    registry->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
  subscribeEvent(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, this, &CBehaviorOuterDailyReward::onConfigDownloaded);
}

// True passes the event on to others, false ends it here. The make-up event is taken even when its
// parameter is missing or of another type; it then sends nothing.
bool CBehaviorOuterDailyReward::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != kTypeUiEvent) return true;
  switch (nEventID) {
    case LM_EV_UIE_DAILY_REWARD_INFO: reqQuerySignInData(); return false;
    case LM_EV_UIE_DAILY_REWARD_GET: reqSignIn(0); return false;
    case LM_EV_UIE_ASK_FIX:
      if (const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam)) reqSignIn(param->nParam1);
      return false;
    default: return true;
  }
}

// Picks the handler by message id and hands nResult on unchecked; each handler logs it and drops a
// failed reply itself.
void CBehaviorOuterDailyReward::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead,
                                          const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr) return;
  if (pMsgHead->shMsgID == kQueryMsgId) onNotifyRewardStatus(nResult, pMsg);
  if (pMsgHead->shMsgID == kSignMsgId) onNotifySign(nResult, pMsg);
}

int CBehaviorOuterDailyReward::onConfigDownloaded(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  // The download event is raised for other tables as well, so the number decides whether this one
  // has to be read again.
  if (param != nullptr && param->nParam1 == kTableStuffId) doLoadConfig();
  return 0;
}

int CBehaviorOuterDailyReward::getDaysInMonth(int64_t serverTime) {
  return SignInDaysInMonth(SignInLocalDate(serverTime));
}

void CBehaviorOuterDailyReward::doLoadConfig() {
  CDailyRewardData* data = SignInStore();
  // A copy by value, taken before the next line empties the store.
  const SignInServerState kept = KeepServerState(*data);
  data->clearCalendar();
  LMConfigDataBase* table = ConfigManager::GetInstance()->GetConfigDataEx(kTableName, CONFIG_FILE_INI, true);
  if (table == nullptr) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "[doLoadConfig]: load cfg!");
  buildCalendar(*table, SignInNow(), *data);
  RestoreServerState(kept, *data);
  // Raised after the restore, so that a view reading the store on this event finds the signed days
  // in place and not a blank month.
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED, nullptr);
}

void CBehaviorOuterDailyReward::buildCalendar(LMConfigDataBase& table, int64_t serverTime, CDailyRewardData& data) {
  data.clearCalendar();
  const SignInDate today = SignInLocalDate(serverTime);
  const int daysInMonth = SignInDaysInMonth(today);
  // Steps back from today's weekday to that of the 1st. On Wednesday the 15th: (3 - 1 + 8) % 7 =
  // 3, so the 1st was a Wednesday too. The 8 is one day for counting from the 1st plus a week that
  // keeps the sum positive; the smallest case is 0 - 6 + 8 = 2.
  const int firstWeekday = (SignInWeekday(today) - today.day % 7 + 8) % 7;
  data.m_ucDayCount1 = static_cast<uint8_t>(firstWeekday);
  data.m_ucDayCount2 = static_cast<uint8_t>(today.day);
  data.m_ucDaysInMonth = static_cast<uint8_t>(daysInMonth);
  // Year and month as one number, 202403 for March 2024, so that a date such as 20240305 compares
  // with it after division by 100.
  data.m_nLoadedMonth = today.year * 100 + today.month;

  for (int n = 0; n <= kMaxCumulativeDays; ++n) {
    const std::string value = table.getString(kMonthlySection, DayKey(n), false);
    // Days without a reward leave no gap, and the list comes out in rising day order.
    // applySignInStatus pairs it by index with the service's list and depends on that order.
    if (value.empty()) continue;
    CDailyRewardCumulative reward;
    reward.vecItems = RewardItems(value);
    reward.nDays = n;
    data.m_vecCumulative.push_back(std::move(reward));
  }

  // One day more than today's number lands on the second to last day of the previous month: 15
  // March 2024 less 16 is 28 February. Its month, year and month length are what is used.
  const SignInDate previous = SignInAddDays(today, -(today.day + 1));
  // The 1st of the next month: 15 March plus 31 - 15 + 1 = 17 days is 1 April.
  const SignInDate next = SignInAddDays(today, daysInMonth - today.day + 1);
  const int previousDays = SignInDaysInMonth(previous);
  const std::string thisSection = MonthSection(today);
  const std::string previousSection = MonthSection(previous);
  const std::string nextSection = MonthSection(next);
  // One cell per position: a day the table lacks shows without rewards, in its own place.
  const int cells = data.getCalendarCellCount();
  for (int index = 0; index < cells; ++index) {
    CDailyRewardCell cell;
    const std::string* section = &thisSection;
    if (index < firstWeekday) {
      cell.nStatus = CDailyRewardCell::kPrevMonth;
      // With 29 days in the previous month and a first weekday of 3, cells 0 to 2 show 27, 28 and
      // 29.
      cell.nDay = previousDays + index - firstWeekday + 1;
      section = &previousSection;
    } else if (index - firstWeekday + 1 <= daysInMonth) {
      cell.nStatus = CDailyRewardCell::kUnsigned;
      cell.nDay = index - firstWeekday + 1;
    } else {
      cell.nStatus = CDailyRewardCell::kNextMonth;
      // In a month of 31 days with a first weekday of 3, cell 34 gives 34 - 31 - 3 + 1 = 1, the
      // 1st of the next month.
      cell.nDay = index - daysInMonth - firstWeekday + 1;
      section = &nextSection;
    }
    cell.vecItems = RewardItems(DayValue(table, *section, cell.nDay));
    data.m_vecCells.push_back(std::move(cell));
  }

  // Kept apart from the cells because the grid may end with the month's last day and then shows no
  // day of the next one.
  const std::string nextFirst = DayValue(table, nextSection, 1);
  if (!nextFirst.empty()) {
    data.m_pNextMonthEntry = std::make_unique<CDailyRewardCell>();
    data.m_pNextMonthEntry->nStatus = CDailyRewardCell::kNextMonth;
    data.m_pNextMonthEntry->nDay = 1;
    data.m_pNextMonthEntry->vecItems = RewardItems(nextFirst);
  }

  // One group per cell in the same order, empty ones included, so an index into the cells also
  // fits this list. The cumulative groups below follow their list in the same way.
  for (const CDailyRewardCell& cell : data.m_vecCells) {
    data.m_vecDailyRewards.push_back(std::make_unique<CDailyRewardGroup>(RewardGroup(cell.vecItems)));
  }
  for (const CDailyRewardCumulative& reward : data.m_vecCumulative) {
    data.m_vecMonthlyRewards.push_back(std::make_unique<CDailyRewardGroup>(RewardGroup(reward.vecItems)));
  }
  data.setCurDay(data.getCurDay());
}

void CBehaviorOuterDailyReward::reloadOnNewDay() {
  const CDailyRewardData* data = SignInStore();
  const SignInDate now = SignInLocalDate(SignInNow());
  // The day alone is not enough: 5 March and 5 April differ in the month alone.
  if (data->m_nLoadedMonth != now.year * 100 + now.month || data->getToday() != now.day) doLoadConfig();
}

void CBehaviorOuterDailyReward::reqQuerySignInData() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  // Comes before the request because the answer lists statuses from the 1st without regard to the
  // loaded month; on last month's calendar they would mark the wrong days.
  reloadOnNewDay();
  auto req = std::make_unique<MRDailySignInPara::CReqQuerySignInDataPara>();
  if (!Protocol::FillSignInQueryRequest(*req, SessionServiceAccount(*facade))) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "[reqQuerySignInData]: the open id does not fit the request, not sent");
    return;
  }
  // The request is freed when this function returns, so the call must be done with it by then.
  facade->SendMsgPara(kQueryMsgId, 0, 0, kService, req.get(), kTimeoutMs, nullptr);
}

void CBehaviorOuterDailyReward::reqSignIn(int day) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  // Today is the server's day at this moment, whatever day the calendar was loaded on. The
  // calendar follows a new day at the answer: rebuilt now, its views would offer today's
  // sign-in again while this one is on its way.
  const SignInDate now = SignInLocalDate(SignInNow());
  // Today's own number gives the same request as 0, since the flag below compares signDay with
  // now.day.
  const int signDay = day == 0 ? now.day : day;
  // The day comes with a window event (a script can raise one too): a day the month does not
  // have would go as another date.
  if (signDay < 1 || signDay > SignInDaysInMonth(now)) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "[reqSignIn]: day %d is no day of this month, not sent", day);
    return;
  }
  // 5 March 2024 goes as 20240305.
  const int32_t date = now.year * 10000 + now.month * 100 + signDay;
  auto req = std::make_unique<MRDailySignInPara::CReqSignInPara>();
  if (!Protocol::FillSignInRequest(*req, SessionServiceAccount(*facade), date, signDay == now.day,
                                   facade->isPavilionPlatform())) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "[reqSignIn]: the open id does not fit the request, not sent");
    return;
  }
  facade->SendMsgPara(kSignMsgId, 0, 0, kService, req.get(), kTimeoutMs, nullptr);
}

bool CBehaviorOuterDailyReward::applySignInStatus(const char* body, int16_t length, CDailyRewardData& data) {
  auto rsp = std::make_unique<MRDailySignInPara::CRspQuerySignInDataPara>();
  // Decodes into a separate record first, so bytes that fail to decode leave the calendar
  // untouched.
  if (rsp->Unpack(body, length) != 0) return false;
  applySignInStatus(*rsp, data);
  return true;
}

void CBehaviorOuterDailyReward::applySignInStatus(const MRDailySignInPara::CRspQuerySignInDataPara& rsp,
                                                  CDailyRewardData& data) {
  // Bounded before the narrowing: 256 would otherwise be stored as 0.
  data.setCurDay(static_cast<uint8_t>(std::clamp(rsp.iMonthSignInDays, 0, 255)));
  // By position from the 1st; a day past the month's end is not a day of this month.
  const int days = std::min({rsp.iDaySignInCount, kSignInListRoom, int{data.m_ucDaysInMonth}});
  for (int k = 0; k < days; ++k) {
    const size_t index = size_t{data.getFirstWeekday()} + static_cast<size_t>(k);
    // Reached when the calendar holds fewer cells than the answer has days, for instance none
    // because the table was missing.
    if (index >= data.m_vecCells.size()) break;
    data.m_vecCells[index].nStatus = rsp.astDaySignInInfo[k].iStatus;
  }
  const int configured = static_cast<int>(data.m_vecCumulative.size());
  if (rsp.iMonthRewardCount != configured) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "[onNotifyRewardStatus]: clt svr month size not match! clt=%d svr=%d", configured,
           rsp.iMonthRewardCount);
  }
  // Lists of different length are still applied as far as both reach; a negative count makes the
  // loop run zero times.
  const int rewards = std::min({rsp.iMonthRewardCount, configured, kSignInListRoom});
  for (int j = 0; j < rewards; ++j) {
    // Written both ways: a reward the service no longer reports as reached loses its mark.
    data.m_vecCumulative[static_cast<size_t>(j)].bReached = rsp.astMonthRewardInfo[j].iStaus != 0;
  }
}

void CBehaviorOuterDailyReward::onNotifyRewardStatus(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  LM_LOG(NOVA::LOG_INFO, kGame, "[onNotifyRewardStatus]: enter! %d", nResult);
  // A failed or empty reply keeps the calendar as it was, and the views get no refresh event.
  if (nResult != 0 || !SignInBody(pMsg)) return;
  CDailyRewardData* data = SignInStore();
  if (!applySignInStatus(pMsg->GetData(), pMsg->GetLength(), *data)) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "[onNotifyRewardStatus]: an answer of %d bytes does not decode, nothing applied",
           static_cast<int>(pMsg->GetLength()));
    return;
  }
  const CDailyRewardCell* today = data->getDayCell(0);
  LM_LOG(NOVA::LOG_INFO, kGame, "onNotifyRewardStatus canSign Today = %d",
         today != nullptr && today->nStatus == CDailyRewardCell::kUnsigned ? 1 : 0);
  sendGlobalEvent(kTypeLogicEvent, LM_EV_LGE_DAILY_REFRESH, nullptr, LM_ID_MAIN_UI);
}

void CBehaviorOuterDailyReward::onNotifySign(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  LM_LOG(NOVA::LOG_INFO, kGame, "[onNotifySign]: enter! %d", nResult);
  if (nResult != 0 || !SignInBody(pMsg)) return;
  auto rsp = std::make_unique<MRDailySignInPara::CRspSignInPara>();
  if (rsp->Unpack(pMsg->GetData(), pMsg->GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "[onNotifySign]: an answer of %d bytes does not decode",
           static_cast<int>(pMsg->GetLength()));
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame,
         "result = %d,iSignInCardCount = %d,iRewardInfoCount = %d,date = %u,card = %d,dwTotalSignInDays = %d,"
         "diamond = %d,CurDiamond = %lld,GameVip = %u,SaffroVip = %u",
         rsp->iResultID, rsp->iSignInCardCount, rsp->iRewardInfoCount, rsp->dwSignInDate, rsp->chUseSignInCard,
         static_cast<int>(rsp->dwTotalSignInDays), static_cast<int>(rsp->dwAddDiamondCount),
         static_cast<long long>(rsp->llCurDiamondCount), rsp->dwGameVipPlusPercent, rsp->dwSaffronVipPlusPercent);
  // A refusal ends in an error event and leaves the calendar unmarked. One code has a title and
  // body of its own; for the others the number follows the text in brackets.
  if (rsp->iResultID != 0) {
    const LMOuterGameData* game = LMDataManager::GetInstancePtr()->getOuterGameData();
    LMFramework::LMEventParamBase error;
    if (rsp->iResultID == kRefusedNoCard) {
      error.strParam1 = game->getStringByID(kTextNoCardTitle);
      error.strParam2 = game->getStringByID(kTextNoCardBody);
    } else {
      error.strParam1 = game->getStringByID(kTextSignInFailed) + "(" + std::to_string(rsp->iResultID) + ")";
    }
    CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LGE_SHOW_ERROR, &error);
    LM_LOG(NOVA::LOG_ERROR, kGame, "[onNotifySign]: result=%d", rsp->iResultID);
    return;
  }

  IPlayerInfoEvents* playerInfo = nullptr;
  if (getBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kPlayerInfoFlag);
  // Midnight may have passed since the request. The rebuild has to come before the marking, or it
  // would work on the old calendar's cells.
  reloadOnNewDay();
  CDailyRewardData* data = SignInStore();
  // 20240305 % 100 is 5, and divided by 100 it is 202403, the form of m_nLoadedMonth.
  const int day = static_cast<int>(rsp->dwSignInDate % 100);
  // A day of another month than the calendar shows marks no cell of it.
  if (static_cast<int64_t>(rsp->dwSignInDate / 100) == data->m_nLoadedMonth) {
    // Day 0 is kept out because getDayCell(0) stands for today's cell.
    if (CDailyRewardCell* cell = day > 0 ? data->getDayCell(day) : nullptr) cell->nStatus = CDailyRewardCell::kSigned;
  }
  // Capped at the largest int, as a greater unsigned count would turn negative in the conversion.
  const int total = static_cast<int>(std::min<uint32_t>(rsp->dwTotalSignInDays, 0x7fffffff));
  // Marks the cumulative reward for this total; on a total without one the look-up gives null and
  // nothing is marked.
  if (CDailyRewardCumulative* reward = total > 0 ? data->findDayReward(total) : nullptr) reward->bReached = true;
  // Counted on here without asking the service again; the next status answer replaces the number
  // with the service's own.
  data->setCurDay(static_cast<uint8_t>(data->getCurDay() + 1));

  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // Stays 0 on a platform that is neither of the two, and without a facade.
  uint32_t percent = 0;
  if (facade != nullptr && facade->isLumoraPlatform()) percent = rsp->dwGameVipPlusPercent;
  if (facade != nullptr && facade->isPavilionPlatform()) percent = rsp->dwSaffronVipPlusPercent;
  LMFramework::LMEventParamBase got;
  got.nParam1 = day;
  got.nParam2 = total;
  got.nParam3 = static_cast<int32_t>(percent);
  sendGlobalEvent(kTypeLogicEvent, LM_EV_LGE_DAILY_GET, &got, LM_ID_MAIN_UI);
  LM_LOG(NOVA::LOG_INFO, kGame, "[onNotifySign]: date=%d, total=%d", day, total);
  IItemQuery* items = nullptr;
  if (getBehavior(&items)) items->reqQueryItems();
}

LMConfigDataBase* CBehaviorOuterDailyReward::getLocalConfigData() {
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  uint32_t uin = 0;
  if (self == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "player invalid!");
  } else {
    uin = self->GetPlayerUin();
  }
  const std::string path = LocalDataFilePath(uin);
  // Null when no path could be formed, so callers have to test the result.
  return path.empty() ? nullptr : ConfigManager::GetInstance()->GetConfigData(path, CONFIG_FILE_INI, false);
}

}  // namespace NLogic
