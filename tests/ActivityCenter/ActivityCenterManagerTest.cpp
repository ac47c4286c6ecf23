// The activity-centre manager over real cache files in a temporary program folder, the real
// record store, the real event bus and request road: the configuration exchange, the cache
// files and their digests, the tab lists by kind, order and show window, the read flags, the
// red-dot status answer and the opening after login.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityTestHost.h"
#include "ConfigTables/Config/Md5.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"

namespace {

using actest::Blob;
using actest::Record;

// The panel's end of the bus: what the manager tells it.
class PanelEar : public cocos2d::CCObject {
public:
  // All five handlers are registered under this object, so the one unregisterEvent(this) in the
  // destructor takes them all off. They capture `this` and must not outlive it.
  PanelEar() {
    ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();
    for (int id : {AC_EV_RED_FLAG_CHANGED, AC_EV_RED_DOT_COUNT, AC_EV_CONFIG_DIGESTS_OUT, AC_EV_GOTO_ACTIVITY_CENTER,
                   AC_EV_DOWNLOAD_TEXTURE})
      bus->registerEvent(id, this, [this, id](void* p) { return hear(id, p); });
  }
  ~PanelEar() override { ActivityCenterEventManager::getInstance()->unregisterEvent(this); }
  bool hear(int id, void* p) {
    // Every event becomes one text, its number and then its details, so a test can compare a whole
    // sequence at once. AC_EV_RED_FLAG_CHANGED has no branch below and stays a bare "3"; a red-dot
    // count becomes "5:49,0".
    std::string text = std::to_string(id);
    if (id == AC_EV_RED_DOT_COUNT) {
      const auto* para = static_cast<const ActivityEventPara*>(p);
      text += ":" + std::to_string(para->m_nIntValue) + "," + std::to_string(para->m_nIntValue2);
    } else if (id == AC_EV_CONFIG_DIGESTS_OUT) {
      // Copied, so that a test can still look at the digests after the event has returned.
      digests = *static_cast<const ActivityConfigDigestList*>(p);
      text += ":" + std::to_string(digests.nCount);
    } else if (id == AC_EV_DOWNLOAD_TEXTURE) {
      text += ":" + std::string(static_cast<const char*>(p));
    } else if (id == AC_EV_GOTO_ACTIVITY_CENTER) {
      text += p == nullptr ? ":none" : ":param";
    }
    heard.push_back(text);
    return true;
  }
  // Hands over what was heard since the last call and starts afresh; tests also call it just to
  // drop the events of their preparation.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(heard);
    return out;
  }
  std::vector<std::string> heard;
  ActivityConfigDigestList digests;
};

// Writes times the way records carry them. With the time of day the text has 19 characters, enough
// for ActivityParseTime to read it; without, it has 10 and stands for midnight at the start of
// that day.
std::string AcTimeText(int64_t wallMs, bool withTime) {
  const DateTime t = DateTime::fromMilliseconds(wallMs);
  char text[64];
  if (withTime)
    snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", t.m_nYear, t.m_nMonth, t.m_nDay, t.m_nHour,
             t.m_nMinute, t.m_nSecond);
  else
    snprintf(text, sizeof(text), "%04d-%02d-%02d", t.m_nYear, t.m_nMonth, t.m_nDay);
  return text;
}

class ActivityManagerTest : public ::testing::Test {
protected:
  // The order matters: the old bus goes before the ear registers on the new one, the host exists
  // before getInstance() because there is no manager without a host, and the account is filled in
  // before refresh() takes its values.
  void SetUp() override {
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    host = new actest::TestHost();
    host->account.accounttype = 4;
    host->account.gameid = 260;
    host->account.clienttype = 32;
    host->account.uin = 3000000001u;
    host->account.webskey = "SKEY-77";
    ear = std::make_unique<PanelEar>();
    manager = ActivityCenterManager::getInstance();
    ASSERT_NE(manager, nullptr);
    manager->refresh(false, false);  // the account values; no configuration yet, so no query
    ASSERT_TRUE(host->cgiRequests.empty());
  }
  void TearDown() override {
    // The manager goes first, while the bus it is subscribed to still exists. The ear follows,
    // since its destructor uses the bus too, and the bus goes last. A test that has deleted the
    // manager itself must leave the pointer null.
    delete manager;  // deletes the host too
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    ear.reset();
    delete ActivityCenterEventManager::GetInstancePtr();
  }
  // The server's configuration answer: each number with its blob, or without data ("").
  void ConfigAnswer(const std::vector<std::pair<int32_t, std::string>>& configs) {
    ActivityConfigAnswer answer;
    // Bound by reference because pData points into the caller's strings: with a copy of the pair,
    // the pointers would dangle by the time the event is sent.
    for (const auto& [number, blob] : configs) {
      ActivityConfigAnswerEntry e;
      e.nConfigId = number;
      e.bHasData = !blob.empty();
      e.nLength = static_cast<int32_t>(blob.size());
      e.pData = blob.data();
      answer.entries.push_back(e);
    }
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CONFIG_LIST_IN, &answer);
  }
  // The red-dot status service's answer, as the panel hands it on.
  void ReddotAnswer(const std::string& body, int error = 0) {
    ActivityCgiResponse response;
    response.data = body.data();
    response.length = static_cast<int32_t>(body.size());
    response.nErrorCode = error;
    response.nResponseIndex = 32786;
    // The answer names the waiting request it belongs to; 32786 is the index under which the
    // manager sends its red-dot query.
    response.uRequestId = actest::OldestWaitingId(32786);
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CGI_RESPONSE_IN, &response);
  }
  std::string CacheFile(const std::string& name) const { return dir.read("ActivityCenterCfg/" + name); }
  // The third argument of Record picks the list: 1 leads to First(), 2 to Second(), 3 to neither.
  // The second argument is the order within the list.
  const std::vector<int32_t>& First() const { return manager->m_vecActivityIDDisplay; }
  const std::vector<int32_t>& Second() const { return manager->m_vecNoticeIDDisplay; }

  lmtest::TempProgramDir dir;
  lmtest::ScopedClock clock;
  actest::TestHost* host = nullptr;
  std::unique_ptr<PanelEar> ear;
  ActivityCenterManager* manager = nullptr;
};

TEST_F(ActivityManagerTest, TheSessionKeyCannotAddOrChangeAFieldOfTheRedDotQuery) {
  // Each of the four special characters would change the query if sent as it is; "&cmd=draw" would
  // even add a second command. Refresh has to follow, since it is what takes over the account's
  // values.
  host->account.webskey = "K+/=&cmd=draw";
  manager->refresh(false, false);
  ConfigAnswer({{18, Blob({Record(201, 1, 1)})}});
  ASSERT_EQ(host->cgiRequests.size(), 1u);
  const std::string& url = host->cgiRequests[0].first;
  const std::string tail = "&webskey=K%2B%2F%3D%26cmd%3Ddraw";
  ASSERT_GE(url.size(), tail.size());
  EXPECT_EQ(url.substr(url.size() - tail.size()), tail) << url;
  // The first and the last "cmd=" are the same place. The key's own text does not match, because
  // its equals sign is sent as %3D.
  EXPECT_EQ(url.find("cmd="), url.rfind("cmd=")) << "one command only: " << url;
}

TEST_F(ActivityManagerTest, TheConfigurationExchangeCachesLoadsListsAndQueriesRedDots) {
  EXPECT_EQ(ActivityCenterManager::getInstance(), manager);
  EXPECT_EQ(manager->m_strRedDotCgi, "/cgi-bin/CommonMobileCGI/Common_CustomizeRedDot?");
  EXPECT_EQ(manager->m_strImageDir, "image/UI/ActivityCenter/");
  EXPECT_EQ(manager->m_tabTextColors.selected, (cocos2d::ccColor3B{170, 57, 2}));

  // No list file yet: the digests are an empty list.
  manager->refresh(false, true);
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"9:0"}));
  EXPECT_FALSE(manager->m_bLatestActivityCfg);

  // The award list makes 102 a prize activity, which is what puts it into m_mapPrizeConfigID below
  // with number 17.
  ActivityCenterConfig prize = Record(102, 2, 2);
  prize.set_awardlist("[{\"id\":1}]");
  const std::string blobA = Blob({Record(101, 5, 1), prize});
  const std::string blobB = Blob({Record(201, 1, 1)});
  ConfigAnswer({{17, blobA}, {18, blobB}});
  EXPECT_TRUE(manager->m_bLatestActivityCfg);
  // 201 has order 1 and 101 has order 5, so 201 leads although its configuration came second.
  EXPECT_EQ(First(), (std::vector<int32_t>{201, 101})) << "by order";
  EXPECT_EQ(Second(), (std::vector<int32_t>{102}));
  EXPECT_EQ(manager->m_mapPrizeConfigID, (std::map<int32_t, int32_t>{{102, 17}}));
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"5:1,0"})) << "news: all three unread";
  // The cache: the list file of the player and the blobs as received.
  const std::string list = CacheFile("ActivityCenterConfigList_3000000001_4.data");
  // The file has a fixed size however few numbers it holds: two 4-byte fields and 32 numbers of 4
  // bytes, 8 + 128 = 136. The bytes below are a zero, the count 2, then 17 and 18 (0x11, 0x12),
  // low byte first.
  ASSERT_EQ(list.size(), 136u);
  EXPECT_EQ(list.substr(0, 16), std::string("\0\0\0\0\x02\0\0\0\x11\0\0\0\x12\0\0\0", 16));
  EXPECT_EQ(CacheFile("ActivityCenterConfig_17.data"), blobA);
  EXPECT_EQ(CacheFile("ActivityCenterConfig_18.data"), blobB);
  // The red-dot query, in list order, to the host.
  ASSERT_EQ(host->cgiRequests.size(), 1u);
  EXPECT_EQ(host->cgiRequests[0].second, 32786);
  // The entries follow First() and then Second(), each with the configuration number its record
  // came from. The session key is the last field.
  EXPECT_EQ(host->cgiRequests[0].first,
            "/cgi-bin/CommonMobileCGI/Common_CustomizeRedDot?accounttype=4&gameid=260&clienttype=32&uin=3000000001"
            "&index=0&cmd=get_status&info=[{\"activityid\":201,\"type\":1,\"configid\":18},"
            "{\"activityid\":101,\"type\":1,\"configid\":17},{\"activityid\":102,\"type\":2,\"configid\":17}]"
            "&webskey=SKEY-77");

  // The next exchange sends the digests of the cached files.
  manager->refresh(false, true);
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"9:2"}));
  unsigned char md5[16];
  ASSERT_EQ(getFileMd5(dir.file("ActivityCenterCfg/ActivityCenterConfig_18.data"), md5), 1);
  EXPECT_EQ(ear->digests.arrItems[1].nConfigId, 18);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ear->digests.arrItems[1].arrMd5), 16),
            std::string(reinterpret_cast<char*>(md5), 16));
  EXPECT_EQ(ear->digests.arrItems[1].nMd5Len, 16);
  // Asking for a new exchange makes the configuration count as out of date until the answer has
  // come.
  EXPECT_FALSE(manager->m_bLatestActivityCfg);

  // An unchanged configuration comes without data and is read from its cache file; a number
  // whose cache file is missing adds nothing.
  ConfigAnswer({{17, ""}, {19, ""}, {18, Blob({Record(202, 1, 2)})}});
  // 101 and 102 come from the cache file of number 17. 201 is gone, because the new data of number
  // 18 replaced the blob that held it.
  EXPECT_EQ(First(), (std::vector<int32_t>{101}));
  EXPECT_EQ(Second(), (std::vector<int32_t>{202, 102}));
  ActivityConfigList cached;
  ASSERT_TRUE(manager->loadActivityConfigList(cached));
  // One number without a file makes the whole result false, but the others are still loaded: the
  // next check finds 202.
  EXPECT_FALSE(manager->loadConfigs(nullptr, cached)) << "number 19 has no file";
  EXPECT_NE(ActivityCenterConfigStore::getInstance()->findConfig(202), nullptr);
}

TEST_F(ActivityManagerTest, OnlyThirtyTwoNumbersAreKeptAndTheEarlierNumberWinsAnId) {
  std::vector<std::pair<int32_t, std::string>> configs;
  ActivityCenterConfig prize = Record(7, 1, 1);
  prize.set_awardlist("[1]");
  // Numbers 3 and 5 both carry id 7, and the other numbers carry 1000 + n. Of the 32 numbers kept,
  // one repeats an id, which leaves 31 records; numbers 33 to 40 are dropped and get no cache
  // file.
  for (int n = 1; n <= 40; ++n) configs.emplace_back(n, Blob({n == 3 || n == 5 ? prize : Record(1000 + n, n, 1)}));
  ConfigAnswer(configs);
  ActivityConfigList list;
  ASSERT_TRUE(manager->loadActivityConfigList(list));
  EXPECT_EQ(list.nCount, 32);
  EXPECT_EQ(list.arrConfigIds[31], 32);
  EXPECT_EQ(First().size(), 31u) << "32 numbers, one id twice";
  EXPECT_EQ(ActivityCenterConfigStore::getInstance()->findConfigId(7), 3);
  EXPECT_EQ(manager->m_mapPrizeConfigID.at(7), 3);
  EXPECT_FALSE(lmtest::Exists(dir.file("ActivityCenterCfg/ActivityCenterConfig_33.data")));
}

TEST_F(ActivityManagerTest, KindsAndShowWindowsDecideTheLists) {
  const int64_t now = clock.WallMs();
  const int64_t day = 24LL * 3600 * 1000;
  struct Case {
    const char* name;
    ActivityCenterConfig record;
    int kind;
    bool listed;
  };
  // Takes the record by value and returns it changed, so each row of the table can build its own.
  auto with = [](ActivityCenterConfig r, auto&& change) {
    change(r);
    return r;
  };
  // Each row gives the expected kind and whether the id appears in First(). The two are separate:
  // a record outside its show window keeps its kind, while a record of kind 0 is not listed at
  // all.
  std::vector<Case> cases = {
      {"picture and word", Record(1, 1, 1), 1, true},
      {"prize", with(Record(2, 2, 1), [](auto& r) { r.set_awardlist("[1]"); }), 2, true},
      {"mission", with(Record(3, 3, 1), [](auto& r) { r.set_missionlist("[1]"); }), 3, true},
      {"rank list", with(Record(4, 4, 1), [](auto& r) { r.set_ranklist("x"); }), 0, false},
      {"module kind 7", with(Record(5, 5, 1), [](auto& r) { r.set_activitytype(7); }), 0, false},
      {"module kind 4", with(Record(6, 6, 1), [](auto& r) { r.set_activitytype(4); }), 4, true},
      {"exchange over mission",
       with(Record(7, 7, 1),
            [](auto& r) {
              // Both are set on purpose: the mission list alone would give kind 3, and the
              // explicit type 5 goes before it.
              r.set_activitytype(5);
              r.set_missionlist("[1]");
            }),
       5, true},
      {"list 3 is no tab", Record(8, 8, 3), 1, false},
      {"begun", with(Record(9, 9, 1), [&](auto& r) { r.set_beginshowtime(AcTimeText(now - day, true)); }), 1, true},
      {"not begun", with(Record(10, 10, 1), [&](auto& r) { r.set_beginshowtime(AcTimeText(now + day, true)); }), 1,
       false},
      {"ended", with(Record(11, 11, 1), [&](auto& r) { r.set_endshowtime(AcTimeText(now - day, false)); }), 1, false},
      {"running",
       with(Record(12, 12, 1),
            [&](auto& r) {
              r.set_beginshowtime(AcTimeText(now - day, false));
              r.set_endshowtime(AcTimeText(now + day, false));
            }),
       1, true},
      {"one day without time",
       with(Record(13, 13, 1),
            [&](auto& r) {
              // Begin and end are the same midnight, so the window is a single moment and not the
              // whole day.
              r.set_beginshowtime(AcTimeText(now, false));
              r.set_endshowtime(AcTimeText(now, false));
            }),
       1, false},
  };
  std::vector<ActivityCenterConfig> records;
  for (const Case& c : cases) records.push_back(c.record);
  clock.advance(3600 * 1000);  // past midnight: the one-day window is closed
  ConfigAnswer({{1, Blob(records)}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(manager->getActivityKind(c.record.id()), c.kind);
    const bool listed = std::count(First().begin(), First().end(), c.record.id()) != 0;
    EXPECT_EQ(listed, c.listed);
  }
  EXPECT_EQ(manager->getActivityKind(404), 0) << "no record";
  // At the day's midnight exactly the one-day window is open.
  clock.setWallMs(now);
  const DateTime midnight = DateTime::fromMilliseconds(now);
  // This part runs only when the test clock starts at midnight to the millisecond. Then the
  // current time equals both ends of window 13, and both ends count as inside.
  if (midnight.m_nHour == 0 && midnight.m_nMinute == 0 && midnight.m_nSecond == 0 && midnight.m_nMillisecond == 0) {
    // The lists are built when an answer arrives, so turning the clock back shows only after
    // another one.
    ConfigAnswer({{1, Blob(records)}});
    EXPECT_NE(std::count(First().begin(), First().end(), 13), 0);
  }
}

TEST_F(ActivityManagerTest, MissingPicturesAreAskedForOnce) {
  // The manager looks for pictures through the host, so the host's root has to be the folder in
  // which have_banner.png is written.
  host->pictureRoot = dir.path();
  dir.write("image/UI/ActivityCenter/have_banner.png", "png");
  ActivityCenterConfig r = Record(1, 1, 1);
  r.set_banner("have_banner.png");
  r.set_pictruecontent("need_content.png");
  ActivityCenterConfig hidden = Record(2, 2, 1);
  // A begin date this far ahead keeps the record out of the lists, while its banner is still
  // missing on disk.
  hidden.set_beginshowtime("2999-01-01");
  hidden.set_banner("need_hidden.png");
  ConfigAnswer({{1, Blob({r, hidden})}});
  std::vector<std::string> downloads;
  for (const std::string& h : ear->take())
    if (h.rfind("15:", 0) == 0) downloads.push_back(h);
  EXPECT_EQ(downloads, (std::vector<std::string>{"15:need_content.png", "15:need_hidden.png"}))
      << "pictures of records not shown are fetched too";
}

TEST_F(ActivityManagerTest, ReadFlagsAreSavedAndComeBackForTheFirstFifty) {
  std::vector<ActivityCenterConfig> records;
  // Even ids go to the first list and odd ones to the second, so the unread count below has to
  // take in both.
  for (int i = 1; i <= 52; ++i) records.push_back(Record(i, i, i % 2 == 0 ? 1 : 2));
  ConfigAnswer({{1, Blob(records)}});
  ear->take();
  // The main UI marks activities read, then asks for the red dots again.
  for (int id : {1, 2, 51}) {
    // The flag in the store and the manager's own table are separate: the test sets the first as
    // the main UI does, and the event tells the manager to note the second.
    ActivityCenterConfigStore::getInstance()->findConfig(id)->set_readflag(1);
    ActivityEventPara read;
    read.m_nIntValue = id;
    read.m_nIntValue2 = 1;
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_ACTIVITY_READ, &read);
  }
  // 52 records less the three read ones.
  EXPECT_EQ(manager->countRedDots(), 49);
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_READ_STATE_CHANGED, nullptr);
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"5:49,0"}));
  const std::string settings = CacheFile("ActivityCenterSettings_3000000001_4.data");
  ASSERT_EQ(settings.size(), 420u);
  // Four version bytes come first, then the first entry: id 1 with read flag 1. Entries follow the
  // order of the records and not of the tabs, where 2 would lead the first list.
  EXPECT_EQ(settings.substr(0, 12), std::string("\0\0\0\0\x01\0\0\0\x01\0\0\0", 12));
  // Reloaded: 1 and 2 come back read; 51 was beyond the fiftieth record and comes back unread.
  ConfigAnswer({{1, Blob(records)}});
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
  // The blobs carry no read flags and the answer fills the store anew, so a 1 here can only have
  // come from the settings file.
  EXPECT_EQ(store->findConfig(1)->readflag(), 1);
  EXPECT_EQ(store->findConfig(2)->readflag(), 1);
  EXPECT_EQ(store->findConfig(51)->readflag(), 0);
  EXPECT_EQ(store->findConfig(3)->readflag(), 0);
  // A foreign version of the settings file counts as none.
  dir.write("ActivityCenterCfg/ActivityCenterSettings_3000000001_4.data",
            std::string("\x01\0\0\0", 4) + settings.substr(4));
  // Only the first four bytes differ from the good file; the entry for activity 1 behind them
  // still says read and is ignored.
  ConfigAnswer({{1, Blob(records)}});
  EXPECT_EQ(store->findConfig(1)->readflag(), 0);
}

TEST_F(ActivityManagerTest, TheRedDotAnswerSetsClaimStatesAndOpensAfterLogin) {
  ConfigAnswer({{1, Blob({Record(1, 1, 1), Record(2, 2, 1), Record(3, 3, 2)})}});
  // With everything read, a red dot can come only from the claim states in the answer.
  for (int id : {1, 2, 3}) ActivityCenterConfigStore::getInstance()->findConfig(id)->set_readflag(1);
  manager->refresh(true, false);  // after login: the query is still waiting
  ear->take();
  ReddotAnswer(
      R"({"result":0,"resultstr":"ok","uin":1,"info":[{"id":1,"status":1},{"id":2,"status":0},{"id":99,"status":1},{"id":3}]})");
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
  // Status 1 is stored as 2 (claimable) and status 0 as 1, which leaves 0 for an activity no
  // answer has spoken of. Id 99 has no record and is passed over.
  EXPECT_EQ(store->findConfig(1)->redflag(), 2);
  EXPECT_EQ(store->findConfig(2)->redflag(), 1);
  EXPECT_EQ(store->findConfig(3)->redflag(), 0) << "no status: untouched";
  // The order is fixed: the flags have changed, then the count with one claimable activity, then
  // the opening, which carries no parameter.
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"3", "5:1,1", "13:none"}));
  EXPECT_FALSE(manager->m_bFromLogin);
  EXPECT_EQ(manager->countClaimableActivities(), 1);
}

TEST_F(ActivityManagerTest, UnusableRedDotAnswersLeaveTheFlagsAndKeepTheLoginOpening) {
  ConfigAnswer({{1, Blob({Record(1, 1, 1)})}});
  ActivityCenterConfigStore::getInstance()->findConfig(1)->set_readflag(1);
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_READ_STATE_CHANGED, nullptr);
  // The first event belongs to the configuration with its unread activity, the second to the read
  // state: nothing is left to show.
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"5:1,0", "5:0,0"}));
  EXPECT_FALSE(manager->m_bHasRedDot);
  struct Case {
    const char* name;
    std::string body;
    int error;
  };
  const Case cases[] = {
      {"transport error", R"({"result":0,"resultstr":"","uin":1,"info":[{"id":1,"status":1}]})", 7},
      {"not JSON", "{oops", 0},
      {"no uin", R"({"result":0,"resultstr":"","info":[{"id":1,"status":1}]})", 0},
      {"result not 0", R"({"result":3,"resultstr":"","uin":1,"info":[{"id":1,"status":1}]})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A query goes out only while the configuration counts as current.
    manager->m_bLatestActivityCfg = true;
    manager->refresh(true, false);
    ReddotAnswer(c.body, c.error);
    EXPECT_EQ(ActivityCenterConfigStore::getInstance()->findConfig(1)->redflag(), 0);
    EXPECT_EQ(ear->take(), std::vector<std::string>{}) << "no red dot: no opening";
    EXPECT_TRUE(manager->m_bFromLogin);
  }
  // An empty info array: nothing claimable, no event 3, but the count still goes out; the
  // login opening waits for a later answer.
  manager->refresh(true, false);
  ReddotAnswer(R"({"result":0,"resultstr":"","uin":1,"info":[]})");
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"5:0,0"}));
  EXPECT_TRUE(manager->m_bFromLogin);
  // The configuration answer sent the first query, and the first case's refresh found it still
  // waiting and sent none. The other three cases and the empty answer each added one: 1 + 3 + 1 =
  // 5.
  EXPECT_EQ(host->cgiRequests.size(), 5u) << "a query waits for the answer of the one before";
}

TEST_F(ActivityManagerTest, WithNothingListedNoQueryGoesOut) {
  lmtest::LogCapture log;
  // List 3 is no tab, so the configuration is current but leaves nothing to ask about.
  ConfigAnswer({{1, Blob({Record(1, 1, 3)})}});
  EXPECT_TRUE(host->cgiRequests.empty());
  EXPECT_TRUE(log.contains("no activity"));
  // And before any configuration answer there is no query at all.
  manager->m_bLatestActivityCfg = false;
  manager->refresh(false, false);
  EXPECT_TRUE(host->cgiRequests.empty());
}

TEST_F(ActivityManagerTest, TheSessionKeyIsNotLogged) {
  lmtest::LogCapture log;
  ConfigAnswer({{1, Blob({Record(1, 1, 1)})}});
  ASSERT_EQ(host->cgiRequests.size(), 1u);
  EXPECT_TRUE(log.contains("m_cgiActivityRequest.request URL = "));
  EXPECT_TRUE(log.contains("webskey=***"));
  // The whole log is searched, not just the line with the address, so the key must not turn up in
  // another message either.
  EXPECT_EQ(log.allText().find("SKEY-77"), std::string::npos);
}

TEST_F(ActivityManagerTest, AnActivityThatJustBecameVisibleLightsTheRedDot) {
  const int64_t now = clock.WallMs();
  ActivityCenterConfig soon = Record(1, 1, 1);
  // The text includes the time of day; a bare date would mean midnight, and the activity would
  // have begun already.
  soon.set_beginshowtime(AcTimeText(now + 20 * 1000, true));
  ConfigAnswer({{1, Blob({soon})}});
  manager->refresh(false, false);
  ear->take();
  // Two clocks are at work: the scheduler's steps make the manager's tick run, and the settable
  // clock says what time it then sees. Stepping one does not move the other.
  cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
  scheduler->update(30.f);  // the tick starts counting
  scheduler->update(30.f);
  EXPECT_EQ(ear->take(), std::vector<std::string>{}) << "not begun yet";
  // The activity begins at 20 s and the tick now sees 25 s, so it began about 5 s ago and counts
  // as new.
  clock.advance(25 * 1000);
  scheduler->update(30.f);
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"5:1,0"}));
  // The clock is now at 85 s, about 65 s after the beginning: the tick no longer takes it for new,
  // so the dot is not announced a second time.
  clock.advance(60 * 1000);
  scheduler->update(30.f);
  EXPECT_EQ(ear->take(), std::vector<std::string>{}) << "begun too long ago";
}

TEST_F(ActivityManagerTest, TimeTextsWithAndWithoutTimeOfDay) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  // The length decides whether the time is read: "2026/3/4 5:06:07" has 16 characters and keeps
  // only its date, one more digit makes 17 and the time counts. The separators may differ. Reading
  // ends at the first part that is no number, so "2026-xx-04" keeps its year and has month and day
  // 0.
  const Case cases[] = {
      {"2026-03-04", DateTime(2026, 3, 4, 0, 0, 0, 0)},
      {"2026/3/4 5:06:07", DateTime(2026, 3, 4, 0, 0, 0, 0)},  // under 17 characters: the date only
      {"2026/3/4 05:06:07", DateTime(2026, 3, 4, 5, 6, 7, 0)},
      {"2026-03-04 23:59:58", DateTime(2026, 3, 4, 23, 59, 58, 0)},
      {"2026.12.31  1:2:3xxxxx", DateTime(2026, 12, 31, 1, 2, 3, 0)},
      {"", DateTime(0, 0, 0, 0, 0, 0, 0)},
      {"abc", DateTime(0, 0, 0, 0, 0, 0, 0)},
      {"2026-xx-04", DateTime(2026, 0, 0, 0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DateTime t = ActivityParseTime(c.text);
    // Neither time is before the other, which together means they are equal.
    EXPECT_FALSE(t < c.expected);
    EXPECT_FALSE(c.expected < t);
  }
}

TEST_F(ActivityManagerTest, GoingAwaySavesTheFlagsAndEndsTheHost) {
  ConfigAnswer({{1, Blob({Record(1, 1, 1)})}});
  // Set straight in the manager's table with no event sent, so the flag can reach the file only
  // through the saving at the end.
  manager->m_arrReadFlags[0].nReadFlag = 1;
  delete manager;
  // TearDown deletes this pointer again, which does nothing once it is null.
  manager = nullptr;
  EXPECT_EQ(ActivityCenterInterface::GetInstancePtr(), nullptr);
  EXPECT_EQ(ActivityCenterConfigStore::getInstance()->size(), 0u);
  EXPECT_EQ(ActivityCenterManager::getInstance(), nullptr) << "no host, no manager";
  const std::string settings = CacheFile("ActivityCenterSettings_3000000001_4.data");
  ASSERT_EQ(settings.size(), 420u);
  // Byte 8 is the low byte of the first entry's read flag, behind the version and the id.
  EXPECT_EQ(settings[8], '\x01');
  // The ear is still on the bus but does not listen for this event, so false means that the
  // manager's handler is gone.
  EXPECT_FALSE(ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CONFIG_LIST_IN, nullptr))
      << "no longer subscribed";
}

}  // namespace
