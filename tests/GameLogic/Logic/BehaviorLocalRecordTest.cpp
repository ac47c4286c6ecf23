// The local record files in a temporary program folder, a fixed time zone (UTC+8) and a
// settable clock: file names, day marks, last times, the week test, the weekly report's due
// check, value writes to one or both files, number reads, match reminders, read mails, the
// version saved on quit, and the other units' forms of these calls. Every write is read back by
// a reader of its own, as a restarted client would.
#include "GameLogic/Logic/BehaviorLocalRecord.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/Config/LMIniConfigData.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "framework/DirUtil.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/LocalTime.h"
#include "sdk/LMDeviceInfo.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"

namespace {

using NLogic::CBehaviorLocalRecord;

// Must agree with the zone string the fixture sets. POSIX writes the offset with the sign
// reversed, so "UTC-8" there means eight hours ahead of UTC, which is +28800 seconds here.
constexpr int64_t kZoneSeconds = 8 * 3600;  // the test zone is UTC+8 all year

// Seconds since the epoch of a UTC calendar time.
int64_t Utc(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
  // The default hour is 12, so a case that gives just a date means noon UTC, which is 20:00 of the
  // same date in the test zone.
  return lmtest::EpochSecondsInZone(0, y, mo, d, h, mi, s);
}
// Seconds since the epoch of a local calendar time in the test zone.
int64_t Local(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
  return lmtest::EpochSecondsInZone(kZoneSeconds, y, mo, d, h, mi, s);
}

// Each test starts from an empty temporary folder at Monday 5 January 2026, 10:00 local time
// (02:00 UTC), with account kind 1 and uin 10001. The player's file is then Record_10001NT.ini and
// the shared one Record_0.ini.
class LocalRecordTest : public ::testing::Test {
protected:
  LocalRecordTest() {
    facade.init();
    sdk.loginResult.nAccountType = 1;
    savedUin = self()->m_uUin;
    self()->m_uUin = 10001;
    setNow(Local(2026, 1, 5, 10));
    // Registers the unit under its own name, which is what lets the NLogic free functions and
    // getBehavior reach the same object that the tests call directly.
    component.add(CBehaviorLocalRecord::kUnitName, &records);
  }
  ~LocalRecordTest() override {
    // The player and the common info are singletons that outlive the fixture, so the changed uin
    // and the two switches are put back by hand for the tests that follow.
    self()->m_uUin = savedUin;
    LMCommonInfoManager::getInstance()->m_bWeeklyReportAutoOpen = false;
    LMCommonInfoManager::getInstance()->m_bIosCheck = false;
  }
  static LMPlayerData* self() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }

  // Both clocks at that instant: the program's and the server's (synchronised now).
  void setNow(int64_t seconds) {
    // The wall clock takes milliseconds and the server clock whole seconds as an int. The dates
    // used here end in 2027, well inside the 32-bit range, which runs out in January 2038.
    clock.setWallMs(seconds * 1000);
    LMServersTime::getInstance()->setServersTime(static_cast<int>(seconds));
  }
  // A reader of its own for the file, as after a restart.
  static std::string stored(const std::string& path, const std::string& section, const std::string& key) {
    // A new reader per call shows that the value reached the file and not just the memory of the
    // unit. A missing key comes back as "", so the tests compare with "" to show that nothing was
    // written.
    LMIniConfigData fresh(path);
    return fresh.getString(section, key, false);
  }
  // The path is asked for on each call, so the read follows whatever account kind and uin are set
  // at that moment.
  std::string user(const std::string& section, const std::string& key) {
    return stored(records.getUserRecordPath(), section, key);
  }
  std::string shared(const std::string& section, const std::string& key) {
    return stored(records.getSharedRecordPath(), section, key);
  }

  // Members are built in this order and destroyed in reverse. The zone, clock and folder are
  // therefore in place before the unit exists, and sdk outlives the facade that holds a pointer to
  // it.
  lmtest::ScopedTimeZone zone{"UTC-8"};
  lmtest::ScopedClock clock;
  lmtest::TempProgramDir dir;
  novatest::RecordingService sdk;
  NovaGameService facade{&sdk};
  CBehaviorLocalRecord records;
  novatest::ScopedUnitComponent component;  // last: released before the unit goes
  uint32_t savedUin = 0;
};

// The suffix depends on the account kind alone: 0 gives PINGO, 1 gives NT and 4 gives none. The
// shared file keeps the name Record_0.ini throughout.
TEST_F(LocalRecordTest, FileNamesFollowTheAccountKindAndTheUin) {
  struct Case {
    int accountKind;
    uint32_t uin;
    const char* userFile;
  };
  const Case cases[] = {
      {0, 10001, "Record_10001PINGO.ini"}, {1, 10001, "Record_10001NT.ini"}, {4, 10001, "Record_10001.ini"},
      {0, 0, "Record_0PINGO.ini"},         {1, 0, "Record_0NT.ini"},         {4, 0, "Record_0.ini"},
  };
  const std::string folder = DirUtil::getWritableDir();
  // A search anchored at position 0 is a "starts with" test. ASSERT ends the test before its write
  // if the folder is not inside the temporary one.
  ASSERT_EQ(folder.rfind(dir.path(), 0), 0u) << folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userFile);
    sdk.loginResult.nAccountType = c.accountKind;
    self()->m_uUin = c.uin;
    EXPECT_EQ(records.getUserRecordPath(), folder + c.userFile);
    EXPECT_EQ(records.getSharedRecordPath(), folder + "Record_0.ini");
  }
  // Without a suffix and before the login, the player's file is the shared one.
  records.setLocalRecordString("S", "k", "user");
  // The loop's last case, kind 4 with uin 0, is still in force here, so both paths are
  // Record_0.ini. Moving another case to the end of the table would break this check.
  EXPECT_EQ(shared("S", "k"), "user");
}

TEST_F(LocalRecordTest, DayMarksStoreRawCalendarFieldsOfTheServerDate) {
  // The second argument does not choose a file, it inverts the answer. With nothing recorded,
  // false gives false and true gives true; after recordToday both results flip.
  EXPECT_FALSE(records.isRecordedToday("ReqMissionData", false));
  EXPECT_TRUE(records.isRecordedToday("ReqMissionData", true));
  EXPECT_FALSE(NLogic::isRecordedToday("ReqMissionData", false));

  records.recordToday("ReqMissionData");
  // The fields are stored as struct tm holds them: years since 1900 (2026 gives 126), months
  // counted from 0 (January gives 0) and the plain day of the month.
  EXPECT_EQ(user("ReqMissionData", "year"), "126");
  EXPECT_EQ(user("ReqMissionData", "month"), "0");
  EXPECT_EQ(user("ReqMissionData", "day"), "5");
  EXPECT_TRUE(records.isRecordedToday("ReqMissionData", false));
  EXPECT_FALSE(records.isRecordedToday("ReqMissionData", true));
  EXPECT_TRUE(NLogic::isRecordedToday("ReqMissionData", false));
  // Each name is a section of its own, so marking one request leaves the others unmarked.
  EXPECT_FALSE(records.isRecordedToday("ReqNewbieGiftBag", false));
  // The local day turns at local midnight (16:00 UTC).
  setNow(Local(2026, 1, 5, 23, 59, 59));
  EXPECT_TRUE(records.isRecordedToday("ReqMissionData", false));
  setNow(Local(2026, 1, 6, 0, 0, 0));
  EXPECT_FALSE(records.isRecordedToday("ReqMissionData", false));
  EXPECT_TRUE(records.isRecordedToday("ReqMissionData", true));
  // The same day of another year is another day.
  setNow(Local(2027, 1, 5, 10));
  // Month 0 and day 5 match the stored mark again, and just the year differs, 127 against 126, so
  // all three fields have to be compared.
  EXPECT_FALSE(records.isRecordedToday("ReqMissionData", false));
}

TEST_F(LocalRecordTest, LastTimeCountsFromThreeMinutesPastMidnightOfTheSameDate) {
  struct Case {
    const char* what;
    int64_t stored;
    bool today;
  };
  // The limit is inclusive: 00:03:00 counts and 00:02:30 does not. The two older rows also fall on
  // a 5th, so a comparison of the day of the month alone would wrongly accept them. A stored 0
  // stands for never.
  const Case cases[] = {
      {"never", 0, false},
      {"00:02:30 today", Local(2026, 1, 5, 0, 2, 30), false},
      {"00:03:00 today", Local(2026, 1, 5, 0, 3, 0), true},
      {"01:00:00 today", Local(2026, 1, 5, 1, 0, 0), true},
      {"23:59:59 yesterday", Local(2026, 1, 4, 23, 59, 59), false},
      {"the 5th of last month", Local(2025, 12, 5, 10), false},
      {"the 5th a year ago", Local(2025, 1, 5, 10), false},
  };
  const int64_t now = Local(2026, 1, 5, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    records.setLocalRecordInt64("onedayagolcl", "LastTime", c.stored, false);
    EXPECT_EQ(user("onedayagolcl", "LastTime"), std::to_string(c.stored));
    EXPECT_EQ(records.isLastTimeToday(now, false, "onedayagolcl"), c.today);
    EXPECT_FALSE(records.isLastTimeToday(now, true, "onedayagolcl"));  // the other file
  }
  // The stored forms: the server clock and the local clock, each tested against its own.
  records.saveLastServerTime(false, "picture.png");
  EXPECT_EQ(user("picture.png", "LastTime"), std::to_string(Local(2026, 1, 5, 10)));
  EXPECT_TRUE(records.isLastTimeTodayByServerTime(false, "picture.png"));
  records.saveLastTime("LOCAL_RECORD_KEY_ACTIVITY_CENTER_REQ", true);
  EXPECT_EQ(shared("LOCAL_RECORD_KEY_ACTIVITY_CENTER_REQ", "LastTime"), std::to_string(Local(2026, 1, 5, 10)));
  EXPECT_TRUE(records.isLastTimeTodayByLocalTime(true, "LOCAL_RECORD_KEY_ACTIVITY_CENTER_REQ"));
  setNow(Local(2026, 1, 6, 0, 5));
  // Only 14 hours and 5 minutes have passed, but the date has changed, so the test goes by
  // calendar day and not by elapsed time.
  EXPECT_FALSE(records.isLastTimeTodayByServerTime(false, "picture.png"));
  EXPECT_FALSE(records.isLastTimeTodayByLocalTime(true, "LOCAL_RECORD_KEY_ACTIVITY_CENTER_REQ"));
}

TEST_F(LocalRecordTest, WeeksRunSundayToSaturdayInUtcAcrossTheNewYear) {
  struct Case {
    const char* what;
    int64_t stored;
    int64_t now;
    bool sameWeek;
  };
  const int64_t tuesday = Utc(2025, 12, 30);
  // The stored Tuesday belongs to the week from Sunday 28 December to Saturday 3 January. The
  // first row is already Sunday 07:59:59 in the test zone, so it passes only if the week is cut in
  // UTC. The Monday row lies in the same week but before the stored time, and that gives false.
  const Case cases[] = {
      {"Tuesday, then Saturday 4 days later", tuesday, Utc(2026, 1, 3, 23, 59, 59), true},
      {"Tuesday, then the same Tuesday", tuesday, tuesday, true},
      {"Tuesday, then Sunday (a new week)", tuesday, Utc(2026, 1, 4, 0, 0, 0), false},
      {"Tuesday, then Saturday 11 days later", tuesday, Utc(2026, 1, 10), false},
      {"Tuesday, then Monday before it", tuesday, Utc(2025, 12, 29), false},
      {"never", 0, Utc(2026, 1, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    records.setLocalRecordInt64("ReqFuliWeeklyReport", "LastTime", c.stored, false);
    EXPECT_EQ(records.isLastTimeInSameWeek(c.now, false, "ReqFuliWeeklyReport"), c.sameWeek);
  }
  // Weekdays are numbered from Sunday as 0 to Saturday as 6, and the day is taken in UTC.
  EXPECT_TRUE(CBehaviorLocalRecord::isWeekdayIn({0, 6}, Utc(2026, 1, 3)));  // Saturday
  EXPECT_FALSE(CBehaviorLocalRecord::isWeekdayIn({1, 2, 3, 4, 5, 6}, Utc(2026, 1, 4)));
  // Noon on that day is -302400 seconds, or -3.5 days. Rounding down gives day -4, and counted
  // from the epoch's Thursday (4) that is 0, Sunday. Rounding toward zero would give Monday.
  EXPECT_TRUE(CBehaviorLocalRecord::isWeekdayIn({0}, Utc(1969, 12, 28)));  // a Sunday before the epoch
}

TEST_F(LocalRecordTest, WeeklyReportIsDueOnceAWeekFromMondayWhenTheSwitchesAllowIt) {
  LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  struct Case {
    const char* what;
    bool autoOpen;
    bool iosCheck;
    int64_t now;
    bool due;
  };
  // No request is stored during this loop, so the result depends on the two switches and the
  // weekday alone. Saturday 23:00 UTC is already Sunday in the test zone and is still due, so the
  // weekday is read in UTC.
  const Case fresh[] = {
      {"switched off", false, false, Utc(2026, 1, 5), false},
      {"under the store check", true, true, Utc(2026, 1, 5), false},
      {"a fresh install on Monday", true, false, Utc(2026, 1, 5), true},
      {"a fresh install on Saturday", true, false, Utc(2026, 1, 10, 23), true},
      {"a fresh install on Sunday", true, false, Utc(2026, 1, 4), false},
  };
  // Has to exist before the loop, because the log line looked for below is written by the calls
  // inside it.
  lmtest::LogCapture capture;
  for (const Case& c : fresh) {
    SCOPED_TRACE(c.what);
    common->m_bWeeklyReportAutoOpen = c.autoOpen;
    common->m_bIosCheck = c.iosCheck;
    setNow(c.now);
    EXPECT_EQ(records.needReqFuliWeeklyReport(), c.due);
  }
  // Both values are 1 in the store check row alone, so this text can come from no other row.
  EXPECT_NE(capture.allText().find("NLogic::CBehaviorLocalRecord::needReqFuliWeeklyReport "
                                   "bOpenWelfareWeeklyReportAuto = 1, bIsIosCheck = 1"),
            std::string::npos);
  common->m_bIosCheck = false;
  setNow(Utc(2026, 1, 5));
  // Marked on Monday the 5th; Wednesday the 7th is in the same week and not due, Monday the 12th
  // is due again. The auto-open switch is still on from the last row of the table.
  records.markFuliWeeklyReportRequested();
  EXPECT_EQ(user("ReqFuliWeeklyReport", "LastTime"), std::to_string(Utc(2026, 1, 5)));
  setNow(Utc(2026, 1, 7));
  EXPECT_FALSE(records.needReqFuliWeeklyReport());  // already this week
  setNow(Utc(2026, 1, 12));
  EXPECT_TRUE(records.needReqFuliWeeklyReport());
}

TEST_F(LocalRecordTest, ValueModesChooseTheFiles) {
  struct Case {
    int mode;
    const char* user;
    const char* shared;
  };
  // Mode 0 writes both files, modes 1 and 2 the shared one only. Each mode has its own section and
  // value, so a leftover from an earlier case cannot satisfy a later one.
  const Case cases[] = {{0, "10", "10"}, {1, "", "11"}, {2, "", "12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string section = "NewbieGiftBag" + std::to_string(c.mode);
    records.setLocalRecordValue(section, "value", 10 + c.mode, c.mode);
    EXPECT_EQ(user(section, "value"), c.user);
    EXPECT_EQ(shared(section, "value"), c.shared);
  }
  // Without a file flag the write goes to the shared file, and true and false are stored as 1 and
  // 0.
  records.setLocalRecordInt("CardSetting", "IsSortByLevel", true);
  EXPECT_EQ(shared("CardSetting", "IsSortByLevel"), "1");
  EXPECT_EQ(user("CardSetting", "IsSortByLevel"), "");
  records.setLocalRecordInt("CardSetting", "IsSortByLevel", false);
  EXPECT_EQ(shared("CardSetting", "IsSortByLevel"), "0");
  // The value needs more than 32 bits, so a cut to int anywhere on the way to the file or back
  // would show.
  records.setLocalRecordInt64("TipsShowCommon", "1001", 1767600000123LL, false);
  EXPECT_EQ(records.getLocalRecordInt64("TipsShowCommon", "1001", 5, false), 1767600000123LL);
  EXPECT_EQ(records.getLocalRecordInt64("TipsShowCommon", "1002", 5, false), 5);
}

TEST_F(LocalRecordTest, NumbersReadTheirLeadingDigitsAndDefaultsStandInForNothing) {
  struct Case {
    const char* text;
    int number;
    bool flag;  // read with default true
  };
  // Parsing skips leading blanks, stops at the first non-digit and caps at the largest int. Text
  // without digits gives 0, but empty text gives the default. A flag is true only for the number
  // 1, so 2 and -12 read as false.
  const Case cases[] = {{" -12ab", -12, false},
                        {"", 7, true},
                        {"2", 2, false},
                        {"1", 1, true},
                        {"0", 0, false},
                        {"abc", 0, false},
                        {"99999999999", 2147483647, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    records.setLocalRecordString("Numbers", "n", c.text);
    EXPECT_EQ(records.getLocalRecordInt("Numbers", "n", 7, false), c.number);
    EXPECT_EQ(records.getLocalRecordBool("Numbers", "n", true, false), c.flag);
    EXPECT_EQ(records.getLocalRecordString(false, "Numbers", "n", "default"), c.text);
  }
  EXPECT_EQ(records.getLocalRecordInt("Numbers", "missing", 7, false), 7);
  // The string read returns "" for a missing key despite the default passed in, unlike the number
  // reads.
  EXPECT_EQ(records.getLocalRecordString(false, "Numbers", "missing", "default"), "");
  // A record that cannot be read (a folder stands where the file would be).
  ASSERT_EQ(::mkdir(records.getSharedRecordPath().c_str(), 0700), 0);
  // All writes so far went to the player's file, so the shared path was still free for the folder.
  // With no readable file, the number and flag reads return their defaults.
  EXPECT_EQ(records.getLocalRecordInt("Numbers", "n", 7, true), 7);
  EXPECT_TRUE(records.getLocalRecordBool("Numbers", "n", true, true));
  // Through the free functions, and without the unit.
  records.setLocalRecordString("Numbers", "n", "42");
  EXPECT_EQ(NLogic::getLocalRecordInt("Numbers", "n", 7, false), 42);
  EXPECT_EQ(NLogic::getLocalRecordInt64("Numbers", "n", 7, false), 42);
  EXPECT_FALSE(NLogic::getLocalRecordBool("Numbers", "n", true, false));
  // Takes the unit out of the component, so the free functions find nothing to ask and return the
  // caller's default.
  component.clear();
  EXPECT_EQ(NLogic::getLocalRecordInt("Numbers", "n", 7, false), 7);
  EXPECT_EQ(NLogic::getLocalRecordInt64("Numbers", "n", -7, false), -7);
  EXPECT_TRUE(NLogic::getLocalRecordBool("Numbers", "n", true, false));
  // Without the unit the answer is plain false, not inverted: with the unit, an unmarked name and
  // true would give true.
  EXPECT_FALSE(NLogic::isRecordedToday("Numbers", true));
}

TEST_F(LocalRecordTest, TextsCannotBreakTheFilesLines) {
  // Brackets, equals signs and line breaks are dropped from the names, and line breaks from the
  // value, since these would end or split a line of the file.
  records.setLocalRecordString("Sec[tion]\r\nX", "k=e\ny", "va\r\nlue");
  EXPECT_EQ(user("SectionX", "key"), "value");
  // Reading cleans the names the same way, so a caller finds its value again under the raw names
  // it wrote with.
  EXPECT_EQ(records.getLocalRecordString(false, "Sec[tion]\r\nX", "k=e\ny", ""), "value");
  // A forged line cannot add a key of another section.
  records.setLocalRecordString("CardSetting", "a", "1\r\n[CardSetting]\r\nIsSortByLevel=0");
  EXPECT_EQ(user("CardSetting", "IsSortByLevel"), "");
}

TEST_F(LocalRecordTest, MatchRemindersOnePerSeriesGameAndLeadTime) {
  records.addMatchRemindInfo(3, 44, 1767600000, 300, "Cup");
  // The key joins series, game and lead time with "|", the value joins the start time and the
  // name. A second write with the same three numbers replaces the first; another lead time makes a
  // new entry.
  EXPECT_EQ(user("MatchRemindInfo", "3|44|300"), "1767600000|Cup");
  records.addMatchRemindInfo(3, 44, 1767600600, 300, "Final");
  records.addMatchRemindInfo(3, 44, 1767600000, 60, "A|B\nC");
  EXPECT_EQ(user("MatchRemindInfo", "3|44|300"), "1767600600|Final");
  // The name loses "|" as well as the line break, because "|" separates the fields of the stored
  // value.
  EXPECT_EQ(user("MatchRemindInfo", "3|44|60"), "1767600000|ABC");
  // The call adds to the caller's map without clearing it, which the "kept" entry shows.
  std::map<std::string, std::string> pairs = {{"kept", "x"}};
  records.getMatchRemindInfo(&pairs);
  EXPECT_EQ(pairs, (std::map<std::string, std::string>{
                       {"3|44|300", "1767600600|Final"}, {"3|44|60", "1767600000|ABC"}, {"kept", "x"}}));
  // The reminder controller's forms.
  NLogic::IMatchRemindRecords* seam = nullptr;
  ASSERT_TRUE(getBehavior(&seam));
  seam->saveMatchRemindInfo(5, 6, 4000000000u, 120, "Night");
  // The time is written as a signed 32-bit number: 4000000000 - 4294967296 = -294967296.
  EXPECT_EQ(user("MatchRemindInfo", "5|6|120"), "-294967296|Night");
  // Removal needs all three numbers to match, so the entry with lead time 60 stays.
  seam->removeMatchRemindInfo(3, 44, 300);
  EXPECT_EQ(user("MatchRemindInfo", "3|44|300"), "");
  EXPECT_EQ(user("MatchRemindInfo", "3|44|60"), "1767600000|ABC");
}

TEST_F(LocalRecordTest, MailReadMarksAreSetAndRemoved) {
  EXPECT_FALSE(records.isMailRead(77));
  records.setMailReadInfo(77, 1);
  records.setMailReadInfo(78, 2);
  EXPECT_EQ(user("MailMsgReadInfo", "77"), "1");
  EXPECT_TRUE(records.isMailRead(77));
  EXPECT_FALSE(records.isMailRead(78));  // only "1" reads as read
  // The result tells whether there was a mark to remove, hence false the second time.
  EXPECT_TRUE(records.removeMailReadInfo(77));
  EXPECT_FALSE(records.removeMailReadInfo(77));
  EXPECT_FALSE(records.isMailRead(77));
  EXPECT_EQ(user("MailMsgReadInfo", "77"), "");
  EXPECT_EQ(user("MailMsgReadInfo", "78"), "2");
}

TEST_F(LocalRecordTest, QuitSavesTheClientVersionInTheSharedFile) {
  const std::string version = NOVA::LMDeviceInfo::GetInstance()->GetClientVersion();
  // An empty version would equal the "" of a missing key, and the check after the event would then
  // pass with nothing written.
  ASSERT_FALSE(version.empty());
  // The unit listens for the quit event only between onEnter and onExit. The file is deleted
  // before the second event, so a late write would show up as a new one.
  records.onEnter();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_APPLICATION_READY_TO_QUIT, nullptr);
  EXPECT_EQ(shared("last_Version", "Last_Time_Login_Ver"), version);
  records.onExit();
  ::unlink(records.getSharedRecordPath().c_str());
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_APPLICATION_READY_TO_QUIT, nullptr);
  EXPECT_EQ(shared("last_Version", "Last_Time_Login_Ver"), "");
}

TEST_F(LocalRecordTest, OtherUnitsFormsReachTheFiles) {
  NLogic::ILocalDayRecord* days = nullptr;
  NLogic::ILocalRecordEvents* events = nullptr;
  NLogic::ILocalRecordSettings* settings = nullptr;
  // Looks the unit up by interface type, so the three pointers lead to the fixture's own records
  // object and its files.
  ASSERT_TRUE(getBehavior(&days));
  ASSERT_TRUE(getBehavior(&events));
  ASSERT_TRUE(getBehavior(&settings));
  days->recordToday("gotNewbieGiftBag");
  EXPECT_TRUE(days->isRecordedToday("gotNewbieGiftBag"));
  EXPECT_EQ(user("gotNewbieGiftBag", "day"), "5");
  // This form has no mode argument and writes both files, as mode 0 does.
  days->setRecordValue("NewbieGiftBag", "value", 2);
  EXPECT_EQ(user("NewbieGiftBag", "value"), "2");
  EXPECT_EQ(shared("NewbieGiftBag", "value"), "2");
  // The given time is 1600 seconds after the fixture's clock (1767578400), so the check shows that
  // the argument is stored and not the current time.
  events->saveLastTime("onedayagosvr", 1767580000);
  EXPECT_EQ(user("onedayagosvr", "LastTime"), "1767580000");
  settings->setLocalRecordInt("FullScreen", "value", 2, true);
  EXPECT_EQ(shared("FullScreen", "value"), "2");
  // The default of 1 differs from the stored 2, so a read that missed the file would be noticed.
  EXPECT_EQ(settings->getLocalRecordInt("FullScreen", "value", 1, true), 2);
  settings->setLocalRecordInt("Pig_Skill", "TipsSelectBottomCard", 3, false);
  EXPECT_EQ(user("Pig_Skill", "TipsSelectBottomCard"), "3");
  EXPECT_EQ(settings->getLocalRecordInt("Pig_Skill", "TipsSelectBottomCard", 0, false), 3);
}

TEST_F(LocalRecordTest, TheLobbyAndTableSetsMakeTheRealUnit) {
  // The maker hands back a raw pointer that the caller owns. The cast then checks that this name
  // yields the real class and not some other unit.
  std::unique_ptr<LMFramework::CLogicUnit> unit(NLogic::MakeLogicUnit(CBehaviorLocalRecord::kUnitName));
  EXPECT_NE(dynamic_cast<CBehaviorLocalRecord*>(unit.get()), nullptr);
}

}  // namespace
