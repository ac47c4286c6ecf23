// The daily sign-in over the real road, in a fixed zone with a settable server clock: the
// calendar's window events send the query and the sign-ins to the directory peer (16064 and
// 16080, service 160) with the session's player; the answers mark the calendar's days and
// cumulative rewards and tell the views (100349, 100350, 100351); a new day or a downloaded
// table rebuilds the calendar.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/BehaviorOuterDailyReward.h"
#include "GameLogic/Logic/LocalDataFile.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/MRDailySignInPara/MRDailySignInPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/PackedPara.h"
#include "support/LobbyWorld.h"
#include "support/ScopedTimeZone.h"
#include "support/StuffAnswer.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using MRDailySignInPara::CReqQuerySignInDataPara;
using MRDailySignInPara::CReqSignInPara;
using MRDailySignInPara::CRspQuerySignInDataPara;
using MRDailySignInPara::CRspSignInPara;
using NLogic::CBehaviorOuterDailyReward;

// Seconds east of UTC: 8 * 3600 = 28800. It has to agree with the fixture's zone "CST-8", where
// POSIX writes zones east of Greenwich with a minus sign. Were the two to differ, a moment built
// by At() near midnight would fall on another local day than the one the test names.
constexpr int64_t kZone = 8 * 3600;

// The default hour is noon, twelve hours from either midnight, so a test that cares for the day
// alone cannot slip into a neighbouring one. The tests of the day's change pass the time in full.
int64_t At(int y, int m, int d, int h = 12, int mi = 0, int s = 0) {
  return lmtest::EpochSecondsInZone(kZone, y, m, d, h, mi, s);
}

// Five cumulative rewards (2, 3, 5, 7 and 10 days) and a reward on every day.
constexpr char kTable[] =
    "[MonthlySignInReward]\nd2=1:502:1:0\nd3=1:503:1:0\nd5=1:505:1:0\nd7=1:507:1:0\nd10=1:510:1:0\n"
    "[default]\nd1=1:101:1:0\nd2=1:102:1:0\nd3=1:103:1:0\nd4=1:104:1:0\nd5=1:105:1:0\nd6=1:106:1:0\n"
    "d7=1:107:1:0\nd8=1:108:1:0\nd9=1:109:1:0\nd10=1:110:1:0\nd11=1:111:1:0\nd12=1:112:1:0\nd13=1:113:1:0\n"
    "d14=1:114:1:0\nd15=1:115:1:0\nd16=1:116:1:0\nd17=1:117:1:0\nd18=1:118:1:0\nd19=1:119:1:0\nd20=1:120:1:0\n"
    "d21=1:121:1:0\nd22=1:122:1:0\nd23=1:123:1:0\nd24=1:124:1:0\nd25=1:125:1:0\nd26=1:126:1:0\nd27=1:127:1:0\n"
    "d28=1:128:1:0\nd29=1:129:1:0\nd30=1:130:1:0\nd31=1:131:1:0\n";

CDailyRewardData* Calendar() { return CDailyRewardData::getInstance(); }

// The two percents differ (20 and 30) so that a test can tell which one the unit picked for the
// platform. A result other than 0 makes the answer a refusal that still carries a date and a
// total, which must then have no effect. Callers pass *Signed(...) straight into Sign(): the
// temporary lives to the end of that full expression, so through the whole wait.
std::unique_ptr<CRspSignInPara> Signed(uint32_t date, uint32_t total, int32_t result = 0) {
  auto rsp = std::make_unique<CRspSignInPara>();
  rsp->iResultID = result;
  rsp->iSignInCardCount = 2;
  rsp->dwSignInDate = date;
  rsp->dwTotalSignInDays = total;
  rsp->dwGameVipPlusPercent = 20;
  rsp->dwSaffronVipPlusPercent = 30;
  return rsp;
}

// Each test drives the unit through View(), gives the peer's reply with Answer() and reads the
// result from the calendar, from the events heard by mainUi and local, and from the log. The
// calendar is a singleton that outlives the test, so both SetUp and TearDown empty it.
class DailySignInWorldTest : public lobbytest::LobbyWorld {
protected:
  // The order matters. The maker, the table file and the listeners are in place before LogIn(),
  // because the login already loads the calendar. The server clock is set after it, so the
  // calendar loaded at the login belongs to another day and the first query has to rebuild it.
  void SetUp() override {
    Calendar()->clearCalendar();
    Calendar()->setCurDay(0);
    // The maker captures the fixture and hands out a pointer to its calls vector, so it must not
    // stay registered after the test; TearDown puts nullptr in its place.
    NLogic::SetLogicUnitMaker(NLogic::IPlayerInfoEvents::kUnitName,
                              [this] { return new lobbytest::NotingPlayerInfo(&calls); });
    if (withTable) dir.write("Config/DailySignInReward_OL.ini", kTable);
    // These two events are checked through local; the refresh and sign-in events of the views are
    // checked through mainUi.
    local.listen({LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED, LM_EV_LGE_SHOW_ERROR});
    ASSERT_TRUE(LogIn());
    unit = Unit<CBehaviorOuterDailyReward>();
    ASSERT_NE(unit, nullptr);
    ServerAt(At(2026, 3, 8));
  }
  // The string map, the calendar and the maker are global state, so whatever a test put there goes
  // before the next test starts. The base class is torn down last, after the fixture's own traces
  // are gone.
  void TearDown() override {
    NLogic::SetLogicUnitMaker(NLogic::IPlayerInfoEvents::kUnitName, nullptr);
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo.clear();
    Calendar()->clearCalendar();
    Calendar()->setCurDay(0);
    LobbyWorld::TearDown();
  }

  // The clock takes an int. Seconds since 1970 fit into 32 bits until January 2038, so the dates
  // of 2026 used here pass the cast unchanged.
  static void ServerAt(int64_t when) { LMServersTime::getInstance()->setServersTime(static_cast<int>(when)); }

  // A window event of the calendar views to the game logic.
  void View(int eventId, LMFramework::LMEventParamBase* param = nullptr) {
    // The event goes to the one handler found by name and is not broadcast, with mainUi's handle
    // given along. A null param serves the events that carry no arguments.
    eventManager.SendEventToHandler(9, eventId, param, eventManager.GetHandlerByName(LM_ID_GAME_LOGIC),
                                    mainUi.getHandle());
  }
  // Frames until the views heard that event `count` times; its last hearing.
  lobbytest::HeardEvent Await(int eventId, size_t count) {
    // The count is the total since the test began, not the number of new events. A caller that
    // wants a fresh one passes the earlier size plus one, as Query() does. When the wait runs out
    // the test is marked failed but goes on, so an empty list must give a default event; back() on
    // it would be undefined.
    EXPECT_TRUE(RunUntil([&] { return mainUi.Heard(eventId).size() >= count; })) << eventId;
    const auto events = mainUi.Heard(eventId);
    return events.empty() ? lobbytest::HeardEvent() : events.back();
  }
  // Signs (day 0: today) with the peer giving that answer; waits until the answer is taken.
  std::unique_ptr<CReqSignInPara> Sign(int day, CRspSignInPara& answer) {
    // The peer's answer is set before the event goes out, so it is ready when the request arrives.
    // Both counters are read before the event as well; otherwise a request or a log line of an
    // earlier sign-in in the same test would end the wait at once.
    Answer(CBehaviorOuterDailyReward::kSignMsgId, answer);
    const size_t before = Sent(CBehaviorOuterDailyReward::kSignMsgId).size();
    const size_t taken = capture.count("[onNotifySign]: enter!");
    LMFramework::LMEventParamBase param;
    param.nParam1 = day;
    // Day 0 goes out as the sign-in of today, any other day as the make-up event with the day in
    // nParam1.
    View(day == 0 ? LM_EV_UIE_DAILY_REWARD_GET : LM_EV_UIE_ASK_FIX, &param);
    EXPECT_TRUE(RunUntil([&] {
      return Sent(CBehaviorOuterDailyReward::kSignMsgId).size() > before &&
             capture.count("[onNotifySign]: enter!") > taken;
    }));
    // The awaited log line marks the entry into the handling of the answer, not its end. The
    // further frames give the events and requests that follow from it time to arrive.
    Frames(10);
    const auto sent = Sent(CBehaviorOuterDailyReward::kSignMsgId);
    // The last request is the one this call caused. With none sent the result is null, which is
    // why callers assert on it before reading a field.
    return sent.empty() ? nullptr : Decode<CReqSignInPara>(sent.back());
  }
  // The service's state of the month through the calendar's query: `signedDays` days signed,
  // the days' statuses from the 1st, the cumulative rewards' reached flags in order.
  void Query(int signedDays, const std::vector<int>& days, const std::vector<int>& reached = {}) {
    // The vectors are copied into fixed arrays without a bounds check, so days may hold at most
    // the 31 entries of a full month. Leaving reached out sends a reward count of 0 and so tells
    // nothing about the cumulative rewards.
    auto status = std::make_unique<CRspQuerySignInDataPara>();
    status->iMonthSignInDays = signedDays;
    status->iDaySignInCount = static_cast<int>(days.size());
    for (size_t k = 0; k < days.size(); ++k) status->astDaySignInInfo[k].iStatus = days[k];
    status->iMonthRewardCount = static_cast<int>(reached.size());
    for (size_t j = 0; j < reached.size(); ++j) status->astMonthRewardInfo[j].iStaus = reached[j];
    Answer(CBehaviorOuterDailyReward::kQueryMsgId, *status);
    // Counted before the event, so that a refresh from an earlier query does not end the wait for
    // this one.
    const size_t refreshed = mainUi.Heard(LM_EV_LGE_DAILY_REFRESH).size();
    View(LM_EV_UIE_DAILY_REWARD_INFO);
    Await(LM_EV_LGE_DAILY_REFRESH, refreshed + 1);
  }
  // The flags come in the order of the table, so with the five rewards the positions stand for 2,
  // 3, 5, 7 and 10 days.
  std::vector<bool> Reached() {
    std::vector<bool> out;
    for (const CDailyRewardCumulative& reward : Calendar()->m_vecCumulative) out.push_back(reward.bReached);
    return out;
  }
  // Both ends are included: Statuses(4, 6) gives three values. A day without a cell gives -1,
  // which keeps it apart from the 0 of a day that is not signed.
  std::vector<int> Statuses(int fromDay, int toDay) {
    std::vector<int> out;
    for (int d = fromDay; d <= toDay; ++d) {
      const CDailyRewardCell* cell = Calendar()->getDayCell(d);
      out.push_back(cell != nullptr ? cell->nStatus : -1);
    }
    return out;
  }

  // As a member the zone is set before SetUp runs and lasts until the fixture is destroyed, so the
  // login and every date computed in the test see the same local day.
  lmtest::ScopedTimeZone zone{"CST-8"};
  // Read in SetUp, so a derived fixture has to change it in its constructor.
  bool withTable = true;
  std::vector<std::string> calls;
  // Borrowed from the running game logic in SetUp; the fixture does not delete it.
  CBehaviorOuterDailyReward* unit = nullptr;
};

TEST_F(DailySignInWorldTest, TheQueryMarksDaysByPositionAndTheFirstRewards) {
  auto status = std::make_unique<CRspQuerySignInDataPara>();
  status->iMonthSignInDays = 2;
  status->iMonthRewardCount = 4;  // the table has five
  for (int j = 0; j < 4; ++j) status->astMonthRewardInfo[j].iStaus = j == 1 ? 0 : 1;
  status->iDaySignInCount = 3;
  // The entry's position gives the day: entry 0 is the 1st, entry 2 the 3rd. The 5 is neither of
  // the usual values 0 and 1 and shows that the status reaches the cell as it came.
  const int statuses[3] = {1, 0, 5};
  for (int k = 0; k < 3; ++k) {
    status->astDaySignInInfo[k].iStatus = statuses[k];
    status->astDaySignInInfo[k].iDate = 20991231;  // not consulted
  }
  Answer(CBehaviorOuterDailyReward::kQueryMsgId, *status);
  View(LM_EV_UIE_DAILY_REWARD_INFO);
  const lobbytest::HeardEvent refresh = Await(LM_EV_LGE_DAILY_REFRESH, 1);
  EXPECT_EQ(refresh.type, 10);

  const std::vector<lobbytest::SentRequest> sent = Sent(CBehaviorOuterDailyReward::kQueryMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, 160);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  const auto req = Decode<CReqQuerySignInDataPara>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iAccountType, facade->getAccountType());
  EXPECT_EQ(req->iClientType, facade->getClientType());
  EXPECT_EQ(req->iGameID, nettest::kGameId);
  // The id is read by its length field, not up to a terminating zero.
  EXPECT_EQ(std::string(req->szOpenID, static_cast<size_t>(req->nOpenIDLen)), lobbytest::kOpenId);
  EXPECT_EQ(req->nOpenKeyLen, 0);

  // The server day (8 March 2026) differs from the load at the login: the calendar was rebuilt.
  EXPECT_EQ(Calendar()->m_nLoadedMonth, 202603);
  EXPECT_EQ(Calendar()->getToday(), 8);
  // getCurDay() is the number of days signed in the month, not a date: 2 from the answer, while
  // today is the 8th.
  EXPECT_EQ(Calendar()->getCurDay(), 2);
  // Two days are signed, so the next sign-in makes three, and the table has a reward at d3.
  EXPECT_TRUE(Calendar()->m_bNextDayReward) << "a reward waits at 3 days";
  // The answer named three days; the 4th and the 5th keep the 0 of the rebuilt calendar.
  EXPECT_EQ(Statuses(1, 5), (std::vector<int>{1, 0, 5, 0, 0}));
  std::vector<bool> reached;
  for (const CDailyRewardCumulative& reward : Calendar()->m_vecCumulative) reached.push_back(reward.bReached);
  EXPECT_EQ(reached, (std::vector<bool>{true, false, true, true, false})) << "the fifth is left as it was";
  // Differing reward counts are logged, and the flags that did come are applied all the same.
  EXPECT_TRUE(capture.contains("[onNotifyRewardStatus]: clt svr month size not match! clt=5 svr=4"));
  EXPECT_TRUE(capture.contains("onNotifyRewardStatus canSign Today = 1"));
}

// The answer also carries readable values, nine signed days and a signed 1st. Neither may reach
// the calendar, so an answer is applied whole or not at all.
TEST_F(DailySignInWorldTest, ADamagedStatusAppliesNothing) {
  // 32 days: more than the answer holds, refused by its codec.
  auto status = std::make_unique<CRspQuerySignInDataPara>();
  status->iMonthSignInDays = 9;
  status->iDaySignInCount = 1;
  status->astDaySignInInfo[0].iStatus = 1;
  std::string packed = peers::PackedPara(*status);
  ASSERT_GT(packed.size(), 22u);
  // The count is written highest byte first, so the last of the four bytes turns the 1 into 32.
  // The length check above keeps these writes inside the string.
  packed[18] = 0, packed[19] = 0, packed[20] = 0, packed[21] = 32;  // the day count, after four numbers
  AnswerRaw(CBehaviorOuterDailyReward::kQueryMsgId, packed);
  View(LM_EV_UIE_DAILY_REWARD_INFO);
  // A refused answer sends no event to wait for, so the log line is the sign that it was handled.
  // The frames after it give a wrongly sent refresh the chance to show up.
  ASSERT_TRUE(RunUntil([&] { return capture.contains("[onNotifyRewardStatus]: an answer of"); }));
  Frames(5);
  EXPECT_TRUE(mainUi.Heard(LM_EV_LGE_DAILY_REFRESH).empty());
  EXPECT_EQ(Calendar()->getCurDay(), 0);
  EXPECT_EQ(Statuses(1, 1), std::vector<int>{0});
}

TEST_F(DailySignInWorldTest, AMadeUpDaySignsWithACardAndMarksTheCalendar) {
  // Counted beforehand, since item queries from before the sign-in must not pass for the one it
  // causes.
  const size_t itemQueries = Sent(NLogic::CBehaviorItem::kQueryItemsMsgId).size();
  Query(2, {1, 1, 0, 0, 0, 0, 0, 0});
  // Drops what the login and the query noted, so that the comparison below sees the calls of this
  // sign-in alone.
  calls.clear();
  const auto req = Sign(5, *Signed(20260305, 3));
  ASSERT_NE(req, nullptr);
  // The date is packed as year * 10000 + month * 100 + day, with year and month from the server's
  // clock: 20260000 + 300 + 5.
  EXPECT_EQ(req->iSignInDate, 20260305);
  // The 5th is not the server's today, the 8th, so the sign-in costs a card.
  EXPECT_EQ(req->chUseSignInCard, 1);
  EXPECT_EQ(req->dwLoginPlatform, 2u);
  EXPECT_EQ(std::string(req->szOpenID, static_cast<size_t>(req->nOpenIDLen)), lobbytest::kOpenId);
  EXPECT_EQ(Sent(CBehaviorOuterDailyReward::kSignMsgId).back().service, 160);

  const lobbytest::HeardEvent got = Await(LM_EV_LGE_DAILY_GET, 1);
  EXPECT_EQ(got.type, 10);
  EXPECT_EQ(got.param.nParam1, 5);
  EXPECT_EQ(got.param.nParam2, 3);
  EXPECT_EQ(got.param.nParam3, 20) << "the game-platform lobby's percent";
  EXPECT_EQ(Statuses(4, 6), (std::vector<int>{0, 1, 0}));
  ASSERT_NE(Calendar()->findDayReward(3), nullptr);
  // The total of 3 marks the reward at exactly 3 days. The one at 2 days stays unmarked although
  // it lies below the total, because the query before gave no reached flags.
  EXPECT_TRUE(Calendar()->findDayReward(3)->bReached);
  EXPECT_FALSE(Calendar()->findDayReward(2)->bReached);
  EXPECT_EQ(Calendar()->getCurDay(), 3);
  EXPECT_EQ(calls, std::vector<std::string>{"query 259"});
  EXPECT_TRUE(RunUntil([&] { return Sent(NLogic::CBehaviorItem::kQueryItemsMsgId).size() > itemQueries; }))
      << "the item list is asked again";
  EXPECT_TRUE(capture.contains("[onNotifySign]: date=5, total=3"));
}

TEST_F(DailySignInWorldTest, AMakeUpOfADayTheMonthDoesNotHaveIsNotSent) {
  // March has 31 days; the 31st and the 1st are its edges and go.
  const struct {
    int day;
    int32_t sentDate;  // 0: nothing sent
  } cases[] = {{-1, 0}, {32, 0}, {100, 0}, {31, 20260331}, {1, 20260301}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    const size_t before = Sent(CBehaviorOuterDailyReward::kSignMsgId).size();
    LMFramework::LMEventParamBase param;
    param.nParam1 = c.day;
    View(LM_EV_UIE_ASK_FIX, &param);
    if (c.sentDate == 0) {
      // The line contains the day, so each refused case has its own and cannot be satisfied by
      // that of an earlier one.
      EXPECT_TRUE(capture.contains("[reqSignIn]: day " + std::to_string(c.day) + " is no day of this month, not sent"));
      // A query after it passes the same road: its arrival shows nothing was sent before.
      const size_t queries = Sent(CBehaviorOuterDailyReward::kQueryMsgId).size();
      View(LM_EV_UIE_DAILY_REWARD_INFO);
      ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorOuterDailyReward::kQueryMsgId).size() > queries; }));
      EXPECT_EQ(Sent(CBehaviorOuterDailyReward::kSignMsgId).size(), before);
      continue;
    }
    // No answer is prepared for these sign-ins; the request alone is of interest, so the test does
    // not use Sign(), which waits for the answer too.
    ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorOuterDailyReward::kSignMsgId).size() > before; }));
    const auto req = Decode<CReqSignInPara>(Sent(CBehaviorOuterDailyReward::kSignMsgId).back());
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->iSignInDate, c.sentDate);
    EXPECT_EQ(req->chUseSignInCard, 1);
  }
}

TEST_F(DailySignInWorldTest, TodayIsTheServersDayAndEachPlatformItsPercent) {
  // The channel decides two things: the platform number in the request and which percent of the
  // answer is passed on to the views. The unknown channel 4242 is sent as platform 2, like the
  // lobby, but gets percent 0.
  struct Case {
    int channel;
    uint32_t platform;
    int percent;
  };
  const Case cases[] = {
      {NovaGameService::kDefaultLobbyChannel, 2, 20}, {NovaGameService::kDefaultSocialChannel, 4, 30}, {4242, 2, 0}};
  // Each case signs a new day, the 10th to the 12th, so its cell is still unsigned when it starts.
  int day = 10;
  // Await() counts all events since the start, so the expected total grows by one with each case.
  size_t heard = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    facade->setPlatformId(c.channel);
    ServerAt(At(2026, 3, day, 9));
    // The first case gives 20260300 + 10 = 20260310.
    const uint32_t date = 20260300u + static_cast<uint32_t>(day);
    const auto req = Sign(0, *Signed(date, 1));
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->iSignInDate, static_cast<int32_t>(date));
    EXPECT_EQ(req->chUseSignInCard, 0);
    EXPECT_EQ(req->dwLoginPlatform, c.platform);
    EXPECT_EQ(Await(LM_EV_LGE_DAILY_GET, ++heard).param.nParam3, c.percent);
    // Day 0 asks the calendar for today's cell.
    EXPECT_EQ(Calendar()->getDayCell(0)->nStatus, CDailyRewardCell::kSigned);
    ++day;
  }
  facade->setPlatformId(NovaGameService::kDefaultLobbyChannel);

  // A second before midnight on the last day of March the calendar is March's; a sign-in two
  // seconds later signs the 1st of April without a card, and the calendar is April's.
  ServerAt(At(2026, 3, 31, 23, 59, 59));
  const size_t loads = local.Heard(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED).size();
  View(LM_EV_UIE_DAILY_REWARD_INFO);
  // The query moves the calendar from the 12th to the 31st before the clock passes midnight.
  // Without this wait the rebuild for March could run after the change of the clock and load April
  // at once.
  ASSERT_TRUE(RunUntil([&] { return Calendar()->getToday() == 31; }));
  ServerAt(At(2026, 4, 1, 0, 0, 1));
  const auto req = Sign(0, *Signed(20260401, 1));
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iSignInDate, 20260401);
  EXPECT_EQ(req->chUseSignInCard, 0);
  EXPECT_EQ(Calendar()->m_nLoadedMonth, 202604);
  EXPECT_EQ(Calendar()->getFirstWeekday(), 3) << "1 April 2026 is a Wednesday";
  EXPECT_EQ(Calendar()->m_ucDaysInMonth, 30);
  // Two loads: the query's for the 31st of March and the sign-in's for the 1st of April.
  EXPECT_EQ(local.Heard(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED).size(), loads + 2);
  Await(LM_EV_LGE_DAILY_GET, heard + 1);
  EXPECT_EQ(Calendar()->getDayCell(1)->nStatus, CDailyRewardCell::kSigned);
}

// A rebuild empties the calendar, so what the service said has to be carried over within a month
// and dropped when the month changes. The test goes through a new day, a new table and a new month
// in this order, each on top of the state before.
TEST_F(DailySignInWorldTest, ANewDayKeepsWhatTheServiceSaidOfTheMonth) {
  // The 8th: days 1, 2 and 4 to 7 signed, the 3rd missed; the 2- and 3-day rewards reached.
  Query(6, {1, 1, 0, 1, 1, 1, 1, 0}, {1, 1, 0, 0, 0});
  ASSERT_EQ(Calendar()->getToday(), 8);
  const size_t loads = local.Heard(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED).size();

  // Past midnight the views sign "today": the calendar stays as it is until the answer.
  ServerAt(At(2026, 3, 9, 0, 0, 5));
  // Sign() cannot be used here, since it waits for an answer and this request is meant to stay
  // without one.
  const size_t before = Sent(CBehaviorOuterDailyReward::kSignMsgId).size();
  View(LM_EV_UIE_DAILY_REWARD_GET);
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorOuterDailyReward::kSignMsgId).size() > before; }));
  const auto unanswered = Decode<CReqSignInPara>(Sent(CBehaviorOuterDailyReward::kSignMsgId).back());
  ASSERT_NE(unanswered, nullptr);
  // The date comes from the server's clock, already on the 9th, and not from the calendar, which
  // still shows the 8th.
  EXPECT_EQ(unanswered->iSignInDate, 20260309);
  EXPECT_EQ(unanswered->chUseSignInCard, 0);
  EXPECT_EQ(local.Heard(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED).size(), loads)
      << "rebuilt now, the views would offer today's sign-in again while it is on its way";
  EXPECT_EQ(Calendar()->getToday(), 8);

  // The answer: the calendar is the 9th's, every day the service named keeps its status.
  ASSERT_NE(Sign(0, *Signed(20260309, 7)), nullptr);
  Await(LM_EV_LGE_DAILY_GET, 1);
  EXPECT_EQ(Calendar()->getToday(), 9);
  // The 8th was not signed and stays 0; the 9th is the one status that changed.
  EXPECT_EQ(Statuses(1, 10), (std::vector<int>{1, 1, 0, 1, 1, 1, 1, 0, 1, 0}));
  EXPECT_EQ(Calendar()->getCurDay(), 7);
  // The total of 7 marks the reward at 7 days. The one at 5 stays unmarked: the service had not
  // named it as reached, and a higher total does not fill it in.
  EXPECT_EQ(Reached(), (std::vector<bool>{true, true, false, true, false}));

  // A new copy of the table on the same day keeps them too.
  LMFramework::LMEventParamBase download;
  download.nParam1 = CBehaviorOuterDailyReward::kTableStuffId;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, &download);
  // No frames run in between, so the rebuild has to be complete when SendEvent returns.
  EXPECT_EQ(Statuses(1, 10), (std::vector<int>{1, 1, 0, 1, 1, 1, 1, 0, 1, 0}));
  EXPECT_EQ(Calendar()->getCurDay(), 7);
  EXPECT_EQ(Reached(), (std::vector<bool>{true, true, false, true, false}));

  // The last day of March, twenty days signed; the first sign-in of April counts one.
  ServerAt(At(2026, 3, 31, 20));
  // Entry 30 is the 31st, today, and is left unsigned. Thirty entries are 1 while the query says
  // twenty days: the count is taken from the service and not computed from the statuses.
  std::vector<int> march(31, 1);
  march[30] = 0;
  Query(20, march, {1, 1, 1, 1, 1});
  ServerAt(At(2026, 4, 1, 8));
  ASSERT_NE(Sign(0, *Signed(20260401, 1)), nullptr);
  Await(LM_EV_LGE_DAILY_GET, 2);
  EXPECT_EQ(Calendar()->m_nLoadedMonth, 202604);
  EXPECT_EQ(Calendar()->getCurDay(), 1) << "March's days are not April's";
  EXPECT_EQ(Statuses(1, 3), (std::vector<int>{1, 0, 0}));
  // All five rewards were reached in March. The new month drops the flags, and a total of 1
  // matches none of the five.
  EXPECT_EQ(Reached(), (std::vector<bool>{false, false, false, false, false}));
}

// The result code chooses the texts. 1006 shows string 249 with string 250 below it; the other
// code shows string 217 with the code in brackets, "Sign-in failed(7)", and an empty second text.
TEST_F(DailySignInWorldTest, ARefusedSignInShowsItsTextsAndChangesNothing) {
  auto& strings = LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo;
  strings[249] = "No sign-in card";
  strings[250] = "Buy one in the shop";
  strings[217] = "Sign-in failed";
  struct Case {
    int32_t result;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{1006, "No sign-in card", "Buy one in the shop"}, {7, "Sign-in failed(7)", ""}};
  size_t shown = 0;
  calls.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // The refusal carries a total of 5. Starting from 4, a wrongly applied answer would show in
    // the count, in the status of the 3rd and in the reward at 5 days.
    Calendar()->setCurDay(4);
    ASSERT_NE(Sign(3, *Signed(20260303, 5, c.result)), nullptr);
    ASSERT_TRUE(RunUntil([&] { return local.Heard(LM_EV_LGE_SHOW_ERROR).size() > shown; }));
    // shown is the index of this case's event and then the count the next case has to exceed.
    const lobbytest::HeardEvent error = local.Heard(LM_EV_LGE_SHOW_ERROR)[shown++];
    EXPECT_EQ(error.param.strParam1, c.first);
    EXPECT_EQ(error.param.strParam2, c.second);
    EXPECT_TRUE(capture.contains("[onNotifySign]: result=" + std::to_string(c.result)));
    EXPECT_EQ(Calendar()->getCurDay(), 4);
    EXPECT_EQ(Statuses(3, 3), std::vector<int>{0});
    EXPECT_FALSE(Calendar()->findDayReward(5)->bReached);
  }
  EXPECT_TRUE(mainUi.Heard(LM_EV_LGE_DAILY_GET).empty());
  EXPECT_TRUE(calls.empty());
}

TEST_F(DailySignInWorldTest, ADownloadOfTheTableRebuildsTheCalendar) {
  // The login asked for every table; the directory answered none, and they time out.
  ASSERT_TRUE(RunUntil([&] { return directory.CountOf(10401) >= 2; }));
  // Moves the clock past the timeout, so the downloads left from the login have ended before the
  // test starts its own of the same table.
  clock.advance(NovaGameService::kConfigTimeoutMs + 1000);
  Frames(3);
  ServerAt(At(2026, 3, 8));
  // The query brings the calendar to the 8th before the loads are counted. A later increase then
  // comes from a download and not from a change of the day.
  View(LM_EV_UIE_DAILY_REWARD_INFO);
  ASSERT_TRUE(RunUntil([&] { return Calendar()->getToday() == 8; }));
  ASSERT_EQ(Calendar()->m_vecCumulative.size(), 5u);
  const size_t loads = local.Heard(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED).size();

  // Another table's download leaves the calendar.
  LMFramework::LMEventParamBase other;
  other.nParam1 = 635;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, &other);
  EXPECT_EQ(local.Heard(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED).size(), loads);

  // The new table differs from the old in every part checked below: one cumulative reward in place
  // of five, and an item on the 8th alone.
  Answer(10401, *lmtest::StuffAnswer(CBehaviorOuterDailyReward::kTableStuffId,
                                     "[MonthlySignInReward]\nd1=1:601:1:0\n[default]\nd8=1:808:2:3\n"));
  ASSERT_EQ(facade->RequestDownloadCfg(CBehaviorOuterDailyReward::kTableStuffId, "Config/DailySignInReward_OL.ini",
                                       8000, nullptr),
            0);
  ASSERT_TRUE(RunUntil([&] { return local.Heard(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED).size() > loads; }));
  ASSERT_EQ(Calendar()->m_vecCumulative.size(), 1u);
  EXPECT_EQ(Calendar()->m_vecCumulative[0].nDays, 1);
  ASSERT_EQ(Calendar()->getDayCell(8)->vecItems.size(), 1u);
  EXPECT_EQ(Calendar()->getDayCell(8)->vecItems[0].nValue1, 808);
  // The 7th had an item in the old table. Its empty cell shows that a rebuild replaces the rewards
  // and does not merge them.
  EXPECT_TRUE(Calendar()->getDayCell(7)->vecItems.empty());
}

TEST_F(DailySignInWorldTest, ThePlayersOwnFileIsReadOnce) {
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  const uint32_t uin = self != nullptr ? self->GetPlayerUin() : 0;
  const std::string path = NLogic::LocalDataFilePath(uin);
  ASSERT_FALSE(path.empty());
  // Creates the last folder of the path, since opening a file for writing does not create folders.
  // The result is ignored because the folder may exist already.
  mkdir(path.substr(0, path.rfind('/')).c_str(), 0700);
  // The stream is a temporary that is closed at the end of the statement, so the text is on disk
  // before the unit reads it.
  std::ofstream(path) << "[DailyReward]\nshown=20260308\n";
  LMConfigDataBase* file = unit->getLocalConfigData();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->getString("DailyReward", "shown", false), "20260308");
  std::ofstream(path) << "[DailyReward]\nshown=1\n";
  // The file was changed in between, yet the same object comes back: getLocalConfigData() does not
  // pick up later changes on disk.
  EXPECT_EQ(unit->getLocalConfigData(), file) << "loaded on first use only";
}

TEST_F(DailySignInWorldTest, AnOpenIdTooLongForItsFieldIsNotSent) {
  const std::string openId = facade->getOpenId();
  // One byte more than the field holds. The request is dropped as a whole; a shortened id would
  // name another player.
  facade->setOpenId(std::string(257, 'o'));
  View(LM_EV_UIE_DAILY_REWARD_INFO);
  View(LM_EV_UIE_DAILY_REWARD_GET);
  // Nothing is expected to happen, so there is no condition to wait for; the frames give a wrongly
  // sent request time to reach the peer.
  Frames(20);
  EXPECT_TRUE(Sent(CBehaviorOuterDailyReward::kQueryMsgId).empty());
  EXPECT_TRUE(Sent(CBehaviorOuterDailyReward::kSignMsgId).empty());
  EXPECT_TRUE(capture.contains("[reqQuerySignInData]: the open id does not fit the request, not sent"));
  EXPECT_TRUE(capture.contains("[reqSignIn]: the open id does not fit the request, not sent"));
  // At the field's 256 bytes it goes whole.
  facade->setOpenId(std::string(256, 'o'));
  View(LM_EV_UIE_DAILY_REWARD_INFO);
  ASSERT_TRUE(RunUntil([&] { return !Sent(CBehaviorOuterDailyReward::kQueryMsgId).empty(); }));
  const auto req = Decode<CReqQuerySignInDataPara>(Sent(CBehaviorOuterDailyReward::kQueryMsgId)[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->nOpenIDLen, 256);
  facade->setOpenId(openId);
}

class DailySignInWithoutTableTest : public DailySignInWorldTest {
protected:
  // The base constructor has set the flag to true by now, and SetUp runs after this body, so the
  // table file is not written.
  DailySignInWithoutTableTest() { withTable = false; }
};

TEST_F(DailySignInWithoutTableTest, AMissingTableLeavesTheCalendarEmptyAndSilent) {
  View(LM_EV_UIE_DAILY_REWARD_INFO);
  ASSERT_TRUE(RunUntil([&] { return !Sent(CBehaviorOuterDailyReward::kQueryMsgId).empty(); }));
  EXPECT_TRUE(Calendar()->m_vecCells.empty());
  EXPECT_EQ(Calendar()->getCalendarCellCount(), 0);
  // Without a table even today has no cell, so code that asks for one has to check for null.
  EXPECT_EQ(Calendar()->getDayCell(0), nullptr);
  EXPECT_TRUE(local.Heard(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED).empty());
  // A sign-in still takes the server's day.
  auto answer = std::make_unique<CRspSignInPara>();
  answer->iResultID = 0;
  // The calendar has no days here, so the date and the choice of no card can come from the
  // server's clock alone.
  const auto req = Sign(0, *answer);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iSignInDate, 20260308);
  EXPECT_EQ(req->chUseSignInCard, 0);
}

}  // namespace
