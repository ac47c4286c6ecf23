// The lobby adverts: which adverts of the "Advert" table show at a given server time, the
// windows that do not read, and the refresh event.
#include "GameLogic/Logic/BehaviorOuterAdvertisement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/AdvertInfo.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ServersTime.h"
#include "ConfigTables/Config/ConfigManager.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "framework/Event/EventHandler.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "support/SettableClock.h"
#include "support/TempDir.h"

namespace {

using NLogic::CBehaviorOuterAdvertisement;

class RefreshTap : public IEventHandler {
public:
  RefreshTap() { subscribeEvent(LM_EV_LTU_REFRESH_ADVERTISEMENT, this, &RefreshTap::on); }
  int count = 0;

private:
  void on(int, LMFramework::LMEventParam*) { ++count; }
};

struct Advert {
  const char* name;
  const char* day;
  const char* start;
  const char* end;
  const char* time;
};

std::string Table(const std::vector<Advert>& adverts) {
  std::string ini = "[Advertisement]\nVersion=3\nCount=" + std::to_string(adverts.size()) + "\n";
  for (size_t i = 0; i < adverts.size(); ++i) {
    const Advert& a = adverts[i];
    ini += "[Adverst" + std::to_string(i + 1) + "]\nDay=" + a.day + "\nStartDate=" + a.start + "\nEndDate=" + a.end +
           "\nTime=" + a.time + "\nResUrl=" + a.name + ".png\nActionURL=open:" + a.name + "\n";
  }
  return ini;
}

class AdvertTest : public ::testing::Test {
protected:
  void SetUp() override {
    lm::SetProgramDir(dir.path());
    ASSERT_NE(LMDataManager::GetInstancePtr(), nullptr);
    unit.reset(NLogic::MakeLogicUnit(CBehaviorOuterAdvertisement::kUnitName));
    adverts = dynamic_cast<CBehaviorOuterAdvertisement*>(unit.get());
    ASSERT_NE(adverts, nullptr);
  }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getAdvertList()->clear();
    lm::SetProgramDir("");
  }

  // The server's clock at a local date and time; the PC clock stays elsewhere.
  void serverAt(int year, int month, int day, int hour, int minute, int second) {
    const int64_t ms = DateTime(year, month, day, hour, minute, second, 0).toMilliseconds();
    LMServersTime::getInstance()->setServersTime(static_cast<int>(ms / 1000));
  }

  std::vector<std::string> shown() {
    ConfigManager::GetInstance()->GetConfigDataEx("Advert", CONFIG_FILE_INI, true);
    adverts->refreshAdvert();
    std::vector<std::string> names;
    for (const LMAdvertInfo& a : *LMDataManager::GetInstancePtr()->getAdvertList()) {
      names.push_back(a.strResUrl + " " + a.strActionURL);
    }
    return names;
  }

  lmtest::ScopedClock clock;
  lmtest::TempDir dir;
  std::unique_ptr<LMFramework::CLogicUnit> unit;
  CBehaviorOuterAdvertisement* adverts = nullptr;
  RefreshTap tap;
};

TEST_F(AdvertTest, DatesWindowsAndWeekdaysDecide) {
  dir.write("Config/Advert_OL.ini",
            Table({
                {"weekend", "67", "2026.1.1", "2026.1.31", "(10:00:00-10:00:00)"},
                {"weekdays", "12345", "2026.1.1", "2026.1.31", "(00:00:00-23:59:59)"},
                {"endsToday", "0123456", "2025.12.1", "2026.1.3", "(00:00:00-23:59:59)"},
                {"startsTomorrow", "0123456", "2026.1.4", "2026.2.1", "(00:00:00-23:59:59)"},
                {"secondWindow", "6", "2026.1.1", "2026.1.31", "(11:00:00-12:00:00),(09:00:00-10:30:00)"},
                {"cutWindow", "6", "2026.1.1", "2026.1.31", "(09:00:00-11:00:00"},
                {"badThenGood", "6", "2026.1.1", "2026.1.31", "(9-11),(09:59:59-10:00:00)"},
            }));
  struct Case {
    int day, hour, minute, second;
    std::vector<std::string> shown;
  };
  // 2026-01-03 is a Saturday, 2026-01-04 a Sunday, 2026-01-05 a Monday.
  const Case kCases[] = {
      {3,
       10,
       0,
       0,
       {"weekend.png open:weekend", "endsToday.png open:endsToday", "secondWindow.png open:secondWindow",
        "badThenGood.png open:badThenGood"}},
      {3, 10, 0, 1, {"endsToday.png open:endsToday", "secondWindow.png open:secondWindow"}},
      {3, 23, 59, 59, {"endsToday.png open:endsToday"}},
      {4, 10, 0, 0, {"weekend.png open:weekend", "startsTomorrow.png open:startsTomorrow"}},
      {5, 10, 0, 0, {"weekdays.png open:weekdays", "startsTomorrow.png open:startsTomorrow"}},
  };
  int events = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "Jan " << c.day << " " << c.hour << ":" << c.minute << ":" << c.second);
    serverAt(2026, 1, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(tap.count, ++events);
  }
}

TEST_F(AdvertTest, TheServersDateCountsNotThePcs) {
  dir.write("Config/Advert_OL.ini", Table({{"weekend", "7", "2026.1.4", "2026.1.4", "(00:00:00-23:59:59)"}}));
  clock.setWallMs(DateTime(2026, 1, 5, 12, 0, 0, 0).toMilliseconds());  // the PC says Monday
  serverAt(2026, 1, 4, 12, 0, 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"weekend.png open:weekend"}));
}

TEST_F(AdvertTest, WithoutTheTableTheListIsEmptiedAndNothingIsRaised) {
  dir.write("Config/Advert_OL.ini", Table({{"any", "0123456", "2000.1.1", "2100.1.1", "(00:00:00-23:59:59)"}}));
  serverAt(2026, 1, 3, 10, 0, 0);
  ASSERT_EQ(shown().size(), 1u);
  ASSERT_EQ(tap.count, 1);
  dir.write("Config/Advert_OL.ini", "");
  std::remove((dir.path() + "/Config/Advert_OL.ini").c_str());
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(tap.count, 1);
}

TEST(AdvertWindowTest, ReadsOnlyTheWholeForm) {
  struct Case {
    const char* text;
    bool ok;
    int h1 = 0, m1 = 0, s1 = 0, h2 = 0, m2 = 0, s2 = 0;
  };
  const Case kCases[] = {
      {"(10:00:00-10:00:00)", true, 10, 0, 0, 10, 0, 0},
      {"(9:5:1-23:59:59)", true, 9, 5, 1, 23, 59, 59},
      {"(09:00:00-11:00:00", false, 0, 0, 0, 0, 0, 0},
      {"(9-11)", false, 0, 0, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0, 0, 0},
      {" (10:00:00-11:00:00)", false, 0, 0, 0, 0, 0, 0},
      {"10:00:00-11:00:00", false, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    DateTime start(1, 1, 1, 1, 1, 1, 0);
    DateTime end = start;
    ASSERT_EQ(NLogic::ParseAdvertWindow(c.text, &start, &end), c.ok);
    if (!c.ok) {
      EXPECT_EQ(start.m_nHour, 1);
      continue;
    }
    EXPECT_EQ(start.m_nHour, c.h1);
    EXPECT_EQ(start.m_nMinute, c.m1);
    EXPECT_EQ(start.m_nSecond, c.s1);
    EXPECT_EQ(end.m_nHour, c.h2);
    EXPECT_EQ(end.m_nMinute, c.m2);
    EXPECT_EQ(end.m_nSecond, c.s2);
  }
}

}  // namespace
