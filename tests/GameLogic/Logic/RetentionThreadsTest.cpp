// The retention behaviour in the lobby world: the subsidy request to the directory peer and
// its reply, the midnight reset on the run loop in a fixed and a daylight-saving zone, the
// really-broke check, the next-day gift package, tomorrow's newbie and sign-in rewards and the
// full refresh with the retention script's event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorRetention.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/Protocol/DBAssistReaders.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/FetchMissionStatusPara/FetchMissionStatusPara.h"
#include "sdk/LMRunLoop.h"
#include "support/LobbyWorld.h"
#include "support/ScopedTimeZone.h"

namespace {

using NLogic::CBehaviorRetention;

// The local records as the retention behaviour reads them: the newbie gift's value record.
class RetentionNewbieRecord : public LMFramework::CLogicUnit, public NLogic::ILocalRecordSettings {
public:
  explicit RetentionNewbieRecord(int* value) : m_value(value) {}
  // Answers a single key and hands back the caller's default for the rest, so other reads look
  // like an empty record store. The value is read through the pointer on each call, which lets a
  // test change it between steps without making a new unit.
  int getLocalRecordInt(const std::string& section, const std::string& key, int defaultValue, bool) override {
    return section == "NewbieGiftBag" && key == "value" ? *m_value : defaultValue;
  }
  void setLocalRecordInt(const std::string&, const std::string&, int, bool) override {}

private:
  // Borrowed, not owned: it points at the fixture's newbieValue, so the unit must not be asked
  // after the fixture is gone.
  int* m_value;
};

// Makes a successful reply for the logged-in user. lastDay is a day number to be compared with
// ReliefDayNumber, not a time in seconds. The amounts 1500 and 2500 are fixed so that a test can
// recognise them in the retention data; a test that needs a failure overwrites iResult.
DBAssistSvr::CRspGetEcSysInfoFromDBAssist RetentionSubsidyReply(int lastDay, int given, int perDay) {
  DBAssistSvr::CRspGetEcSysInfoFromDBAssist r;
  r.nTransparentLen = 0;
  r.dwUin = lobbytest::kUin;
  r.iResult = 0;
  r.iLastPresentBeanTime = lastDay;
  r.iPresentBeanCount = given;
  r.iPresentCountPerDay = perDay;
  r.iTriggerPresentPoint = 1500;
  r.iPresentBeanAmount = 2500;
  return r;
}

class RetentionWorldTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    // The maker is in place before LogIn, and the behaviour is looked up after it. The lambda
    // holds this, so the maker must be taken away again before the fixture dies.
    NLogic::SetLogicUnitMaker(NLogic::ILocalRecordSettings::kUnitName,
                              [this] { return new RetentionNewbieRecord(&newbieValue); });
    data = LMRetentionData::GetInstancePtr();
    // The retention data is one shared object for the whole process. A full copy is kept and
    // assigned back at the end, which leaves the singleton's address unchanged for anyone holding
    // a pointer to it.
    saved = std::make_unique<LMRetentionData>(*data);
    ItemInfoManager::getInstance()->m_vecUserItemPackage.clear();
    DataMission::GetInstancePtr()->reset();
    ASSERT_TRUE(LogIn());
    retention = Unit<CBehaviorRetention>();
    ASSERT_NE(retention, nullptr);
    local.listen({LOCAL_EVENT_RECIPIENT_CALL_RETENTION_LUA_ID});
  }
  // The world goes down first, while the record unit's maker and newbieValue still exist; then the
  // shared singletons are put back so that the next test doesn't inherit packages, item kinds or
  // the in-game flag.
  void TearDown() override {
    lobbytest::LobbyWorld::TearDown();
    NLogic::SetLogicUnitMaker(NLogic::ILocalRecordSettings::kUnitName, nullptr);
    *data = *saved;
    ItemInfoManager::getInstance()->m_vecUserItemPackage.clear();
    LMItemInfoConfig::getInstance()->clear();
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
  }

  // Asks for the subsidies with that reply and waits until the behaviour has taken it.
  void AskSubsidies(DBAssistSvr::CRspGetEcSysInfoFromDBAssist reply) {
    Answer(CBehaviorRetention::kEcSysInfoMsgId, reply);
    // Both counts are taken before the request, so the helper can run several times in one test
    // and still wait for its own round trip. The logged line is the signal because a failed reply
    // changes no data to wait for.
    const size_t before = Sent(CBehaviorRetention::kEcSysInfoMsgId).size();
    const size_t replies = capture.count("CBehaviorRetention subsidy reply result:");
    // Needs m_nLeftSubsidyTimes above zero: with none left no request goes out and the wait below
    // fails. That failed assertion leaves just this helper, not the calling test.
    retention->reqEcSysInfo();
    ASSERT_TRUE(RunUntil([&] {
      return Sent(CBehaviorRetention::kEcSysInfoMsgId).size() > before &&
             capture.count("CBehaviorRetention subsidy reply result:") > replies;
    }));
  }
  // Sets up both halves of a package: the item kind in the configuration, which takes ownership of
  // its object, and one piece of it in the user's package with its start and end times. The id and
  // type are the same in both.
  void AddPackage(uint32_t id, int32_t type, uint32_t start, uint32_t valid) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    item->m_nType = type;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
    ItemInfo copy;
    copy.m_nID = id;
    copy.m_nType = type;
    copy.m_nCount = 1;
    copy.m_nStartTime = start;
    copy.m_nValidTime = valid;
    ItemInfoManager::getInstance()->updateItem(copy);
  }

  static constexpr int LOCAL_EVENT_RECIPIENT_CALL_RETENTION_LUA_ID = 100557;
  LMRetentionData* data = nullptr;
  std::unique_ptr<LMRetentionData> saved;
  CBehaviorRetention* retention = nullptr;
  int newbieValue = 0;
};

TEST_F(RetentionWorldTest, TheSubsidyRequestGoesToTheDatabaseServiceOnlyWhileSubsidiesAreLeft) {
  data->m_nLeftSubsidyTimes = 0;
  retention->reqEcSysInfo();
  // Runs some frames before the check, so that a request that was merely delayed would still be
  // seen.
  Frames(20);
  EXPECT_TRUE(Sent(CBehaviorRetention::kEcSysInfoMsgId).empty());
  data->m_nLeftSubsidyTimes = 1;
  retention->reqEcSysInfo();
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorRetention::kEcSysInfoMsgId).size() == 1; }));
  const auto sent = Sent(CBehaviorRetention::kEcSysInfoMsgId);
  EXPECT_EQ(sent[0].service, 159);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  auto req = Decode<DBAssistSvr::CReqGetEcSysInfoFromDBAssist>(sent[0]);
  ASSERT_NE(req, nullptr);
  // The user asks about their own account, so source and destination are the same number.
  EXPECT_EQ(req->dwSrcUin, lobbytest::kUin);
  EXPECT_EQ(req->dwDstUin, lobbytest::kUin);
  EXPECT_EQ(req->iAccType, facade->getAccountType());
  EXPECT_EQ(req->iClientType, facade->getClientType());
  EXPECT_EQ(req->iGameID, LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID);
  EXPECT_EQ(req->iServiceTag, 0);
  EXPECT_EQ(req->nTransparentLen, 0);
}

TEST_F(RetentionWorldTest, SubsidyRepliesCountTodaysSubsidiesAndFailuresChangeNothing) {
  LMServersTime::getInstance()->setServersTime(1767279600);
  const int today = Protocol::ReliefDayNumber(1767279600);
  struct Case {
    int lastDay, given, perDay, result, left;
  };
  // Worked cases: one of three taken today leaves 3 - 1 = 2; one taken yesterday no longer counts,
  // leaving 3; two of two leaves 0; result 5 is a failure, so the preset 9 stays.
  for (const Case c :
       {Case{today, 1, 3, 0, 2}, Case{today - 1, 1, 3, 0, 3}, Case{today, 2, 2, 0, 0}, Case{today, 1, 3, 5, 9}}) {
    // Nine differs from each successful outcome, so an untouched field is told from a written one,
    // and being above zero it lets the request out after the case that ended at 0.
    data->m_nLeftSubsidyTimes = 9;
    data->m_nPresentCountPerDay = 9;
    auto reply = RetentionSubsidyReply(c.lastDay, c.given, c.perDay);
    reply.iResult = c.result;
    AskSubsidies(reply);
    EXPECT_EQ(data->m_nLeftSubsidyTimes, c.left) << c.lastDay - today << " " << c.result;
    EXPECT_EQ(data->m_nPresentCountPerDay, c.result == 0 ? c.perDay : 9);
    if (c.result == 0) {
      EXPECT_EQ(data->m_nTriggerPresentPoint, 1500);
      EXPECT_EQ(data->m_nPresentBeanAmount, 2500);
      // A successful reply also arms the midnight timer; zero would mean that none is set.
      EXPECT_NE(retention->getMidnightTimerId(), 0u);
    }
  }
}

TEST_F(RetentionWorldTest, NextMidnightIsFoundOnTheLocalCalendar) {
  struct Case {
    const char* zone;
    int64_t now;
    int64_t seconds;
  };
  // In these zone strings the sign is reversed: CST-8 is eight hours ahead of UTC. Both EST5EDT
  // times are local midnight on a day the clocks change, so the answers are 23 * 3600 = 82800 and
  // 25 * 3600 = 90000; adding a flat 86400 would miss midnight by an hour.
  const Case cases[] = {
      {"CST-8", 1767279600, 3600},                    // 23:00 local
      {"CST-8", 1767283200, 86400},                   // midnight itself: a whole day
      {"EST5EDT,M3.2.0,M11.1.0", 1772946000, 82800},  // the spring day has 23 hours
      {"EST5EDT,M3.2.0,M11.1.0", 1793505600, 90000},  // the autumn day has 25
  };
  for (const Case& c : cases) {
    lmtest::ScopedTimeZone zone(c.zone);
    EXPECT_EQ(NLogic::SecondsToNextLocalMidnight(c.now), c.seconds) << c.zone << " " << c.now;
  }
}

TEST_F(RetentionWorldTest, TheMidnightTimerRestoresTheDailyCountOnTheRunLoopAndArmsAgain) {
  struct Case {
    const char* zone;
    int serverTime;
    int64_t toMidnightMs;
  };
  // 23:00 in a fixed zone; 00:30 on the day the clocks spring forward (23 hours long).
  for (const Case c : {Case{"CST-8", 1767279600, 3600000}, Case{"EST5EDT,M3.2.0,M11.1.0", 1772947800, 81000000}}) {
    lmtest::ScopedTimeZone zone(c.zone);
    LMServersTime::getInstance()->setServersTime(c.serverTime);
    data->m_nLeftSubsidyTimes = 3;
    // Day 0 is not today, so nothing counts as taken and the full three remain. The reply also
    // delivers the daily count that midnight restores and arms the timer.
    AskSubsidies(RetentionSubsidyReply(0, 0, 3));
    const uint32_t first = retention->getMidnightTimerId();
    ASSERT_NE(first, 0u) << c.zone;
    data->m_nLeftSubsidyTimes = 0;  // spent today
    const size_t asked = Sent(CBehaviorRetention::kEcSysInfoMsgId).size();
    // Stops one second short of midnight; the later step of 2000 ms lands one second past it.
    // Together they catch a timer that fires early as well as one that is late.
    clock.advance(static_cast<uint64_t>(c.toMidnightMs - 1000));
    Frames(3);
    EXPECT_EQ(data->m_nLeftSubsidyTimes, 0) << c.zone << ": not yet midnight";
    clock.advance(2000);
    ASSERT_TRUE(RunUntil([&] { return data->m_nLeftSubsidyTimes == 3; })) << c.zone;
    EXPECT_TRUE(capture.contains("CBehaviorRetention::onExecute"));
    const uint32_t next = retention->getMidnightTimerId();
    EXPECT_NE(next, 0u);
    // A different id proves that a new timer was made, not that the spent one's id was left
    // behind.
    EXPECT_NE(next, first) << "armed again for the next midnight";
    EXPECT_EQ(Sent(CBehaviorRetention::kEcSysInfoMsgId).size(), asked) << "no server request at midnight";
  }
}

TEST_F(RetentionWorldTest, ReallyBrokeDependsOnBeansAndOutsideAGameOnTheSubsidiesLeft) {
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  ASSERT_NE(self, nullptr);
  const int64_t savedBeans = self->m_n64Bean;
  LMCommonInfoManager::getInstance()->m_nMinStartGameBean = 1000;
  struct Case {
    bool inGame;
    int64_t beans;
    int left;
    bool broke;
  };
  // The minimum is exclusive: 999 is broke, 1000 is not. In the lobby one remaining subsidy still
  // saves the player, in a game it doesn't. The last balance needs 64 bits: its low 32 bits read
  // as unsigned give 3589934592, which would pass for rich.
  const Case cases[] = {
      {false, 999, 1, false}, {false, 999, 0, true},  {false, 1000, 0, false},
      {true, 999, 1, true},   {true, 1000, 0, false}, {false, -5000000000LL, 0, true},
  };
  for (const Case& c : cases) {
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = c.inGame;
    self->m_n64Bean = c.beans;
    data->m_nLeftSubsidyTimes = c.left;
    retention->checkSelfReallyBroken();
    EXPECT_EQ(data->m_bIsSelfReallyBroken, c.broke) << c.inGame << " " << c.beans << " " << c.left;
  }
  self->m_n64Bean = savedBeans;
}

TEST_F(RetentionWorldTest, AWaitingNextDayPackageIsFoundElseTheMissionCountsTheGames) {
  LMServersTime::getInstance()->setServersTime(1767279600);
  const uint32_t now = 1767279600;
  // The package of another kind, one already open, then a waiting one.
  AddPackage(31000003, 20, now + 3600, now + 86400);
  AddPackage(31000004, 36, now - 10, now + 86400);
  // A non-zero start makes it visible later that finding a package sets the number of games to 0.
  data->m_nNeedGamesForNextDayGift = 4;
  retention->checkRetentionTips(true);
  EXPECT_FALSE(data->m_bHasGotNextDayGiftToday) << "a package whose start has passed does not wait";
  // With no waiting package the behaviour falls back to asking for the status of one mission, 343.
  ASSERT_TRUE(RunUntil([&] { return Sent(NLogic::CBehaviorMission::kStatusMsgId).size() == 1; }));
  auto req = Decode<MissionSvr::CReqFetchMissionStatusPara>(Sent(NLogic::CBehaviorMission::kStatusMsgId)[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->wMissionIDNum, 1);
  EXPECT_EQ(req->MissionID[0], 343);

  retention->checkRetentionTips(false);
  Frames(20);
  EXPECT_EQ(Sent(NLogic::CBehaviorMission::kStatusMsgId).size(), 1u) << "not asked to";

  ItemInfoManager::getInstance()->m_vecUserItemPackage.clear();
  // The same kind of package, now starting in an hour, counts as waiting.
  AddPackage(31000004, 36, now + 3600, now + 86400);
  retention->checkRetentionTips(true);
  EXPECT_TRUE(data->m_bHasGotNextDayGiftToday);
  EXPECT_EQ(data->m_nNextDayGiftID, 31000004);
  EXPECT_EQ(data->m_nNeedGamesForNextDayGift, 0);
  Frames(20);
  // The argument is true again, yet the count stays at one: a found package makes the mission
  // request needless.
  EXPECT_EQ(Sent(NLogic::CBehaviorMission::kStatusMsgId).size(), 1u);
}

TEST_F(RetentionWorldTest, AFullRefreshSetsEveryFactThenCallsTheRetentionScript) {
  // A rewardable daily mission in the panel.
  DataMission* missions = DataMission::GetInstancePtr();
  MissionTypeInfo tab;
  // The mission below carries the same type, which ties it to this tab.
  tab.nType = 11;
  missions->m_stMissionSysInfo.vecMissionType = {tab};
  MissionSysItem done;
  done.nMissionID = 5;
  done.nMissionType = 11;
  done.nMissionSysState = 1;
  done.nMissionState = 3;
  done.nCount = 1;
  done.bPCShow = true;
  missions->m_rspMissionAllInfo.m_stMissionUIInfo = {done};
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  const int savedActive = gift->nActiveTime, savedAward = gift->nAwardTime;
  CDailyRewardData* daily = CDailyRewardData::getInstance();
  struct Case {
    int newbieValue, active, award;
    bool signFlag;
    int day1, day2;
    bool newbieNext, dailyNext;
  };
  // The first case meets all conditions. The second breaks the newbie gift by its value 1 and the
  // daily reward by equal day counts; the third breaks them by equal active and award times and by
  // the cleared flag.
  const Case cases[] = {
      {2, 7, 5, true, 3, 4, true, true},
      {1, 7, 5, true, 3, 3, false, false},
      {2, 7, 7, false, 3, 4, false, false},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that exactly one script event per refresh can be expected.
    local.events.clear();
    newbieValue = c.newbieValue;
    gift->nActiveTime = c.active;
    gift->nAwardTime = c.award;
    daily->m_bNextDayReward = c.signFlag;
    daily->m_ucDayCount1 = static_cast<uint8_t>(c.day1);
    daily->m_ucDayCount2 = static_cast<uint8_t>(c.day2);
    retention->onCloseRequest();
    EXPECT_TRUE(data->m_bIsMissionComplete);
    EXPECT_FALSE(data->m_bIsMissionAlmostDone);
    EXPECT_EQ(data->m_bHasNewbieGiftNextDay, c.newbieNext) << c.newbieValue << c.active << c.award;
    EXPECT_EQ(data->m_bHasTotalDailyNextDay, c.dailyNext) << c.signFlag << c.day1 << c.day2;
    EXPECT_EQ(local.Heard(LOCAL_EVENT_RECIPIENT_CALL_RETENTION_LUA_ID).size(), 1u);
  }
  Frames(20);
  EXPECT_TRUE(Sent(NLogic::CBehaviorMission::kStatusMsgId).empty()) << "the refresh does not ask the missions";
  // These singletons are not covered by TearDown, so the test puts them back itself.
  gift->nActiveTime = savedActive;
  gift->nAwardTime = savedAward;
  daily->m_bNextDayReward = false;
  daily->m_ucDayCount1 = daily->m_ucDayCount2 = 0;
  missions->reset();
  missions->m_stMissionSysInfo = MissionSystemInfo();
}

}  // namespace
