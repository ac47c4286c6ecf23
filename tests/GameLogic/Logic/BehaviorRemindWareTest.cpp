// The red-dot reminders from a reminder table and the player's own file in a test folder: the
// entries' tree and settings, their state by switch, window, version and seen version on the
// server clock in a fixed zone, the minute check, the operations pages' switches, and the
// announcements (100355) the reminder panel redraws on.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorRemindWare.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"
#include "support/TempDir.h"

namespace {

using NLogic::CBehaviorRemindWare;

// The player's number is part of the name of the seen-versions file, here LocalData4242.ini.
constexpr uint32_t kPlayerUin = 4242;

// The reminder data is one object for the whole process, which is why the fixture clears it before
// and after each test.
CRemindWareData* Reminders() { return CRemindWareData::getInstance(); }

void ClearReminders() { Reminders()->clear(); }

// Looks an entry up by name through its index and gives nullptr for an unknown name. Tests use the
// result unchecked for names that their table holds.
TRemindWareItem* Item(const std::string& name) {
  CRemindWareData* data = Reminders();
  return data->countByKey(name) != 0 ? data->itemByIndex(data->indexByName(name)) : nullptr;
}

std::vector<std::string> RemindWareNames(const std::vector<TRemindWareItem*>& items) {
  std::vector<std::string> names;
  for (const TRemindWareItem* item : items) names.push_back(item->strName);
  return names;
}

// Seconds since the epoch of a calendar time in the zone UTC+8 of these tests.
int64_t BeijingSeconds(int year, int month, int day, int hour, int minute) {
  // timegm reads the fields as UTC whatever the process zone is, and the 8 hours are then taken
  // off: 10:30 becomes 02:30 UTC. It also carries days over, so 32 May is 1 June.
  std::tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return static_cast<int64_t>(timegm(&t)) - 8 * 3600;
}

// Counts the announcements only. Which entries changed is read from m_vecChangedItems.
class RemindCheckTap : public IEventHandler {
public:
  RemindCheckTap() { subscribeEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, this, &RemindCheckTap::on); }
  int heard = 0;

private:
  void on(int, LMFramework::LMEventParam*) { ++heard; }
};

// Runs the reminder unit with the real configuration unit over files in a test folder. A test
// writes its table, sets the clock where windows matter and calls reload(), because the units
// enter before any table exists.
class RemindWareTest : public ::testing::Test {
protected:
  RemindWareTest() {
    // An installed program: shipped resources under share/, the player's files beside the
    // program's own writable folder.
    dir.write("share/landlord/resources.manifest", "");
    // With the program in bin/, the writable folder is bin/ and the shipped resources are found
    // under share/landlord, so a test can tell which of the two a file was read from.
    lm::SetProgramDir(dir.file("bin"));
    ClearReminders();
    // The countdown is shared by all units and outlives them. Without this reset, time left over
    // from one test would shift the next test's minute check.
    CBehaviorRemindWare::checkTimer() = CBehaviorRemindWare::kCheckSeconds;
    self()->m_uUin = kPlayerUin;
    // Both units are registered before either enters, and the configuration unit enters first; its
    // update hook is what drives the reminder unit in reload().
    component.add(NLogic::CBehaviorConfigFile::kUnitName, &config);
    component.add(CBehaviorRemindWare::kUnitName, &unit);
    config.onEnter();
    unit.onEnter();
  }
  ~RemindWareTest() override {
    // Units leave in the reverse of the order in which they entered. The lines after them put
    // process-wide state back: message handlers, reminder data, player number, server clock and
    // program folder.
    unit.onExit();
    config.onExit();
    NovaMsgManager::GetInstance()->clearHandlers();
    ClearReminders();
    self()->m_uUin = 0;
    LMServersTime::getInstance()->setServersTime(0);
    lm::SetProgramDir("");
  }

  static LMPlayerData* self() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }

  // The server clock at that local time.
  void at(int year, int month, int day, int hour, int minute) {
    // The server clock takes whole seconds as an int, which is enough for the years used here.
    LMServersTime::getInstance()->setServersTime(static_cast<int>(BeijingSeconds(year, month, day, hour, minute)));
  }
  // Replaces the whole table. The section header is added here, so tests pass just the numbered
  // keys, each ending in a line break.
  void writeTable(const std::string& entries) { dir.write("bin/Config/RemindConfig.ini", "[RemindWare]\n" + entries); }
  void writeSeen(const std::string& entries) {
    // Uses the fixed player number, not the one currently set, so a test that changes the player
    // has to write that file itself.
    dir.write("bin/SaveData/LocalData" + std::to_string(kPlayerUin) + ".ini", "[RemindWare]\n" + entries);
  }
  // The configuration unit's hook, as a program start or a new table copy runs it.
  void reload() { config.onRemindConfigUpdated(0); }

  lmtest::TempDir dir;
  lmtest::ScopedClock clock;
  // The sign in a POSIX zone string is reversed: "CST-8" is eight hours ahead of UTC.
  lmtest::ScopedTimeZone zone{"CST-8"};
  lmtest::LogCapture capture;
  RemindCheckTap tap;
  NLogic::CBehaviorConfigFile config;
  CBehaviorRemindWare unit;
  novatest::ScopedUnitComponent component;  // last: released before the units go
};

// A stamp is the decimal digits of year, month, day, hour and minute, so stamps compare as plain
// numbers: 2018_5_1_10:30 gives 2018 05 01 10 30. A missing time is 00:00, and a missing end or
// unreadable text is 0.
TEST(RemindWindowTest, WindowsReadAsTwoMinuteStamps) {
  const struct {
    const char* text;
    uint64_t start;
    uint64_t end;
  } kCases[] = {
      {"2018_5_1_10:30-2018_5_31_23:59", 201805011030u, 201805312359u},
      {"2018_5_1_10:30", 201805011030u, 0},
      {"2018_5_1", 201805010000u, 0},
      {"", 0, 0},
      {"soon", 0, 0},
  };
  for (const auto& c : kCases) {
    const NLogic::RemindWindow window = CBehaviorRemindWare::parseWindow(c.text);
    EXPECT_EQ(window.start, c.start) << c.text;
    EXPECT_EQ(window.end, c.end) << c.text;
  }
  // Numbers far too large give a useless window, not an error.
  (void)CBehaviorRemindWare::parseWindow("9223372036854775807_99_99_99:99-1_1_1_1:1");
}

TEST_F(RemindWareTest, TheTableBuildsTheTreeAndEveryEntrysSettings) {
  // Name_05 is left out on purpose. Entries a and d are top entries, and c names two parents.
  writeTable(
      "Name_01=a\nShow_01=1\nTop_01=1\nAnim_01=blink\nText_01=New!\nRelative_01=x,y\nSupportAutoSize_01=1\n"
      "Name_02=b\nParent_02=\n"
      "Name_03=c\nParent_03=a;b\nVer_03=4\nOnce_03=1\nTime_03=2018_5_1_10:30-2018_5_31_23:59\n"
      "Name_04=d\nParent_04=\nTop_04=1\n"
      "Name_06=after the gap\n");
  reload();
  CRemindWareData* data = Reminders();
  ASSERT_EQ(data->m_mapIndexToItem.size(), 4u) << "the first empty name ends the table";
  EXPECT_EQ(Item("after the gap"), nullptr);
  EXPECT_EQ(RemindWareNames(data->m_vecTopItems), (std::vector<std::string>{"a", "d"}));
  // After a load all entries count as changed, so the panel draws each of them once.
  EXPECT_EQ(RemindWareNames(data->m_vecChangedItems), (std::vector<std::string>{"a", "b", "c", "d"}));

  const TRemindWareItem* a = Item("a");
  EXPECT_TRUE(a->bShow);
  EXPECT_FALSE(a->bOnce);
  EXPECT_EQ(a->strAnim, "blink");
  EXPECT_EQ(a->strText, "New!");
  // Relatives are separated by commas, parents by semicolons.
  EXPECT_EQ(a->vecRelatives, (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(a->bAutoSize);
  const TRemindWareItem* c = Item("c");
  EXPECT_EQ(c->vecParents, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(c->ullStartTime, 201805011030u);
  EXPECT_EQ(c->ullEndTime, 201805312359u);
  EXPECT_TRUE(c->bOnce);
  EXPECT_EQ(c->nVersion, 4);
  // Parents are kept as names, children as pointers in the parent's set. The const_cast is needed
  // because the set's key is a pointer to a non-const entry.
  EXPECT_EQ(a->m_setChildren.count(const_cast<TRemindWareItem*>(c)), 1u);
  EXPECT_EQ(Item("b")->m_setChildren.count(const_cast<TRemindWareItem*>(c)), 1u);
  // The empty parent name matches no entry, so d hangs under nothing and appears as a top entry
  // through its Top key alone.
  EXPECT_EQ(Item("d")->vecParents, std::vector<std::string>{""}) << "an empty value is one empty name";
  EXPECT_TRUE(Item("d")->m_setChildren.empty());
  EXPECT_EQ(a->m_setChildren.size(), 1u);
  EXPECT_EQ(Item("b")->m_setChildren.size(), 1u);
  // Indexes start at 1, like the numbers in the table's keys.
  EXPECT_EQ(data->indexByName("c"), 3);
}

TEST_F(RemindWareTest, ANewTableRebuildsEntriesInPlaceAndARepeatedNameKeepsOneEntry) {
  writeTable("Name_01=a\nName_02=b\nParent_02=a\n");
  reload();
  TRemindWareItem* b = Item("b");
  // Sets a mark that does not come from the table, to see whether it survives the rebuild.
  b->bOperateShow = true;
  // The new copy: b first, a repeated name, and a new entry.
  dir.write("bin/Config/RemindConfig_OL.ini",
            "[RemindWare]\nName_01=b\nText_01=first\nName_02=a\nName_03=b\nText_03=second\nName_04=e\n");
  // RemindConfig.ini still lies beside the new file, so these results also show that the _OL copy
  // is the one read.
  reload();
  CRemindWareData* data = Reminders();
  EXPECT_EQ(Item("b"), b) << "a known name keeps its entry";
  // The index comes from the first load, when b was second, not from its new first place in the
  // table.
  EXPECT_EQ(data->indexByName("b"), 2) << "and its index";
  EXPECT_TRUE(b->bOperateShow) << "and its marks";
  EXPECT_EQ(b->strText, "second") << "the second occurrence wins";
  // The last occurrence has no parent key, so the old parent a is gone and replaced by the single
  // empty name.
  EXPECT_TRUE(b->vecParents == std::vector<std::string>{""});
  EXPECT_TRUE(Item("a")->m_setChildren.empty()) << "children are rebuilt";
  // A new name takes the next free index, 3 after a and b, although it stands fourth in the table.
  EXPECT_EQ(data->indexByName("e"), 3);
  EXPECT_EQ(data->m_mapIndexToItem.size(), 3u);
  // The repeated b is listed once, at the place of its first occurrence.
  EXPECT_EQ(RemindWareNames(data->m_vecChangedItems), (std::vector<std::string>{"b", "a", "e"}));
  EXPECT_EQ(capture.count("name conflict!"), 1u);
}

TEST_F(RemindWareTest, AnEntryLightsInsideItsWindowOnTheServerClock) {
  writeTable(
      "Name_01=sale\nShow_01=1\nTime_01=2018_5_1_10:30-2018_5_31_23:59\n"
      "Name_02=off\nShow_02=0\nTime_02=2018_5_1_10:30-2018_5_31_23:59\n"
      "Name_03=always\nShow_03=1\n");
  reload();
  // The begin minute is still dark and the end minute is still lit: 10:30 is out, 10:31 in, 23:59
  // on the 31st in. Day 32 stands for 1 June, 00:00.
  const struct {
    int day, hour, minute;
    bool lit;
  } kCases[] = {{1, 10, 30, false}, {1, 10, 31, true}, {31, 23, 59, true}, {1, 0, 0, false}, {32, 0, 0, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
    at(2018, 5, c.day, c.hour, c.minute);
    CBehaviorRemindWare::evaluateRemindItem(*Item("sale"));
    EXPECT_EQ(Item("sale")->bScheduleShow, c.lit);
    // With no child and no operations mark, hasRemind() follows the schedule alone.
    EXPECT_EQ(Item("sale")->hasRemind(), c.lit);
    CBehaviorRemindWare::evaluateRemindItem(*Item("off"));
    EXPECT_FALSE(Item("off")->bScheduleShow) << "its switch is off";
    CBehaviorRemindWare::evaluateRemindItem(*Item("always"));
    EXPECT_FALSE(Item("always")->bScheduleShow) << "no window: never lit by itself";
  }
}

TEST_F(RemindWareTest, SeenVersionsComeFromThePlayersFileInTheWritableFolder) {
  writeTable(
      "Name_01=news\nShow_01=1\nOnce_01=1\nVer_01=3\nTime_01=2018_5_1_10:30-2018_5_31_23:59\n"
      "Name_02=bag\nShow_02=1\nTime_02=2018_5_1_10:30-2018_5_31_23:59\nParent_02=news\n");
  // Inside both windows, so the seen version alone decides whether "news" lights by itself.
  at(2018, 5, 10, 12, 0);
  ASSERT_NE(lm::ResourceDir(), lm::WritableDir()) << "the fixture's resources lie elsewhere";
  // A stale copy where the shipped resources lie is not the player's file.
  dir.write("share/landlord/SaveData/LocalData" + std::to_string(kPlayerUin) + ".ini", "[RemindWare]\nVer_01=2\n");
  // Equal to the table's version, so the entry counts as seen. The copy under share/ says 2 and
  // would light it if it were read.
  writeSeen("Ver_01=3\n");
  reload();
  EXPECT_EQ(Item("news")->nSeenVersion, 3);
  EXPECT_FALSE(Item("news")->bScheduleShow) << "version 3 seen";
  // hasRemind() looks at the children as well: "bag" is inside its window and is not a one-time
  // entry.
  EXPECT_TRUE(Item("news")->hasRemind()) << "its child still lights it";
  // One reload makes one announcement; entering the unit in the fixture made none.
  EXPECT_EQ(tap.heard, 1);

  writeSeen("Ver_01=2\n");
  reload();
  EXPECT_EQ(Item("news")->nSeenVersion, 2);
  EXPECT_TRUE(Item("news")->bScheduleShow) << "version 3 not yet seen";
  EXPECT_EQ(tap.heard, 2);

  // Without a file the versions stay; without a player the file of number 0 is read.
  std::remove(dir.file("bin/SaveData/LocalData" + std::to_string(kPlayerUin) + ".ini").c_str());
  reload();
  // The missing file leaves the value 2 from the previous load instead of resetting it to 0.
  EXPECT_EQ(Item("news")->nSeenVersion, 2);
  self()->m_uUin = 0;
  dir.write("bin/SaveData/LocalData0.ini", "[RemindWare]\nVer_01=7\n");
  reload();
  EXPECT_EQ(Item("news")->nSeenVersion, 7);
}

// Pressing the button a one-time reminder marks counts as seeing it: its version goes into the
// player's file, the dot goes out, and it stays out through the next program start; reminders
// that are not one-time, not lit, or of other buttons stay as they are.
TEST_F(RemindWareTest, PressingTheButtonOfAOneTimeReminderRecordsItAsSeen) {
  // A reminder belongs to a button by its name: the button's name followed by "_RedDot_ForYunying"
  // or "_RedDot_ForYunyingPlaying". The four entries cover both endings, an entry that is not
  // one-time, and one outside its window.
  writeTable(
      "Name_01=llcustom@mission_ui_RedDot_ForYunying\nShow_01=1\nOnce_01=1\nVer_01=3\n"
      "Time_01=2018_5_1_10:30-2018_5_31_23:59\n"
      "Name_02=llcustom@mail_ui_RedDot_ForYunying\nShow_02=1\nTime_02=2018_5_1_10:30-2018_5_31_23:59\n"
      "Name_03=llcustom@bag_ui_RedDot_ForYunyingPlaying\nShow_03=1\nOnce_03=1\nVer_03=5\n"
      "Time_03=2018_5_1_10:30-2018_5_31_23:59\n"
      "Name_04=llcustom@shop_ui_RedDot_ForYunying\nShow_04=1\nOnce_04=1\nVer_04=2\n"
      "Time_04=2019_5_1_10:30-2019_5_31_23:59\n");
  at(2018, 5, 10, 12, 0);
  // Version 2 is below the table's 3, so the mission entry starts lit. The bag entry has no seen
  // version at all and lights too.
  writeSeen("Ver_01=2\n");
  reload();
  ASSERT_TRUE(Item("llcustom@mission_ui_RedDot_ForYunying")->bScheduleShow);
  ASSERT_TRUE(Item("llcustom@bag_ui_RedDot_ForYunyingPlaying")->bScheduleShow);
  const std::string file = "bin/SaveData/LocalData" + std::to_string(kPlayerUin) + ".ini";

  // The order matters: the last press repeats the mission button and must do nothing, because the
  // fourth press already recorded it.
  const struct {
    const char* button;
    const char* seenItem;  // the reminder recorded, or none
    const char* key;
    const char* value;
  } kPresses[] = {
      {"llcustom@mail_ui", nullptr, nullptr, nullptr},  // not one-time
      {"llcustom@shop_ui", nullptr, nullptr, nullptr},  // not lit: its window is next year
      {"llcustom@rank_ui", nullptr, nullptr, nullptr},  // no reminder
      {"llcustom@mission_ui", "llcustom@mission_ui_RedDot_ForYunying", "Ver_01=", "3"},
      {"llcustom@bag_ui", "llcustom@bag_ui_RedDot_ForYunyingPlaying", "Ver_03=", "5"},
      {"llcustom@mission_ui", nullptr, nullptr, nullptr},  // seen already
  };
  for (const auto& press : kPresses) {
    SCOPED_TRACE(press.button);
    // Emptied before each press, so whatever is in the list afterwards comes from that press.
    Reminders()->m_vecChangedItems.clear();
    const int heard = tap.heard;
    LMFramework::LMEventParamBase param;
    param.strParam1 = press.button;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_BUTTON_CLICKED, &param);
    if (!press.seenItem) {
      EXPECT_EQ(tap.heard, heard);
      EXPECT_TRUE(Reminders()->m_vecChangedItems.empty());
      continue;
    }
    EXPECT_EQ(tap.heard, heard + 1);
    EXPECT_EQ(RemindWareNames(Reminders()->m_vecChangedItems), std::vector<std::string>{press.seenItem});
    EXPECT_FALSE(Item(press.seenItem)->hasRemind());
    // The key carries the entry's number in the table, and the value is the table's version,
    // written without blanks around the equals sign.
    EXPECT_NE(dir.read(file).find(std::string(press.key) + press.value), std::string::npos) << dir.read(file);
  }
  EXPECT_TRUE(Item("llcustom@mail_ui_RedDot_ForYunying")->bScheduleShow);

  // The next start reads what was recorded.
  reload();
  // The window is still open on 10 May, so it is the version read back from the file that keeps
  // this dot out.
  EXPECT_FALSE(Item("llcustom@mission_ui_RedDot_ForYunying")->bScheduleShow);
  EXPECT_FALSE(Item("llcustom@bag_ui_RedDot_ForYunyingPlaying")->bScheduleShow);
  EXPECT_TRUE(Item("llcustom@mail_ui_RedDot_ForYunying")->bScheduleShow);
}

TEST_F(RemindWareTest, TheMinuteCheckAnnouncesWindowsThatOpenedOrClosed) {
  writeTable("Name_01=sale\nShow_01=1\nTime_01=2018_5_1_10:30-2018_5_31_23:59\n");
  // One minute before the window opens, so the load leaves the entry dark.
  at(2018, 5, 1, 10, 29);
  reload();
  EXPECT_EQ(tap.heard, 1);
  // The load itself put "sale" on the list. It has to go, or the check below could not show that
  // the window's opening added it.
  Reminders()->m_vecChangedItems.clear();
  // 10:31 and not 10:30, because the begin minute itself does not light.
  at(2018, 5, 1, 10, 31);
  // update() takes the seconds passed since the last call. The clock is already inside the window,
  // but the entry keeps its old state until a check runs.
  unit.update(59.9);
  EXPECT_EQ(tap.heard, 1) << "59.9 s: no check yet";
  EXPECT_FALSE(Item("sale")->bScheduleShow);
  // 59.9 + 0.25 = 60.15 s, past the 60 s limit, so the check runs in this call.
  unit.update(0.25);
  EXPECT_EQ(tap.heard, 2);
  EXPECT_TRUE(Item("sale")->bScheduleShow);
  EXPECT_EQ(RemindWareNames(Reminders()->m_vecChangedItems), std::vector<std::string>{"sale"});
  // The timer starts again: 60 s of quarter-second frames, the check at the last one. Nothing
  // changed, but the changed list is not empty: the panel is told again.
  for (int i = 0; i < 239; ++i) unit.update(0.25);
  // 239 * 0.25 = 59.75 s. Quarters are exact in binary, so the next step reaches 60 without a
  // rounding error.
  EXPECT_EQ(tap.heard, 2);
  unit.update(0.25);
  EXPECT_EQ(tap.heard, 3);
  // With an empty changed list and no change, nothing is announced.
  Reminders()->m_vecChangedItems.clear();
  unit.update(60);
  EXPECT_EQ(tap.heard, 3);
  // The first minute after the end, 31 May 23:59. Closing a window is a change and is announced
  // like its opening.
  at(2018, 6, 1, 0, 0);
  unit.update(60);
  EXPECT_EQ(tap.heard, 4);
  EXPECT_FALSE(Item("sale")->bScheduleShow);
}

TEST_F(RemindWareTest, TheOperationsPagesSwitchTheirDots) {
  // No entry has a switch or a window, so here a dot can come only from the operations pages.
  writeTable(
      "Name_01=activity\nName_02=llcustom@activity_ui_RedDot_ForYunying\nParent_02=activity\n"
      "Name_03=llcustom@activity_ui_RedDot_ForYunyingPlaying\n");
  reload();
  Reminders()->m_vecChangedItems.clear();
  const int before = tap.heard;

  LMFramework::LMEventParamBase param;
  // The event names the page without the dot's ending, and bParam2 says whether the dot is on.
  param.strParam1 = "llcustom@activity_ui";
  param.bParam2 = true;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_CASSIA_CONTROL, &param);
  EXPECT_TRUE(Item("llcustom@activity_ui_RedDot_ForYunying")->bOperateShow);
  // The parent lights through its child; it has no mark of its own.
  EXPECT_TRUE(Item("activity")->hasRemind());
  EXPECT_EQ(RemindWareNames(Reminders()->m_vecChangedItems),
            std::vector<std::string>{"llcustom@activity_ui_RedDot_ForYunying"});
  EXPECT_EQ(tap.heard, before) << "the switch itself announces nothing";
  param.bParam2 = false;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_CASSIA_CONTROL, &param);
  // Switching the child off puts the parent out in the same step, without a reload or a minute
  // check.
  EXPECT_FALSE(Item("activity")->hasRemind());
  param.strParam1 = "unknown";
  param.bParam2 = true;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_CASSIA_CONTROL, &param);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_CASSIA_CONTROL, nullptr);
  // Still one entry: switching the dot on and off lists it once, and neither the unknown page nor
  // the event without a parameter adds anything.
  EXPECT_EQ(Reminders()->m_vecChangedItems.size(), 1u);

  // The bridge's message (type 4, id 0) lights both operations dots and announces them.
  EXPECT_FALSE(unit.onEvent(CBehaviorRemindWare::kOperationsEventType, 0, nullptr)) << "handled";
  // onEvent() returns false for a message it has dealt with and true for one it passes on. This
  // one needs no parameter and sets both marks, each on its own entry.
  EXPECT_TRUE(Item("llcustom@activity_ui_RedDot_ForYunying")->bOperateShow);
  EXPECT_TRUE(Item("llcustom@activity_ui_RedDot_ForYunyingPlaying")->bOperateShow);
  // Unlike the page switch above, this message announces at once, and once for both dots.
  EXPECT_EQ(tap.heard, before + 1);
  EXPECT_TRUE(unit.onEvent(CBehaviorRemindWare::kOperationsEventType, 1, nullptr)) << "left to others";
  EXPECT_TRUE(unit.onEvent(3, 0, nullptr)) << "left to others";
  EXPECT_EQ(tap.heard, before + 1);
}

TEST_F(RemindWareTest, WithoutATableNothingChanges) {
  writeTable("Name_01=a\n");
  reload();
  // The table goes away after a good load, so an entry is there to be lost if a failed load
  // cleared the data first.
  std::remove(dir.file("bin/Config/RemindConfig.ini").c_str());
  Reminders()->m_vecChangedItems.clear();
  // Called directly, not through reload(), so that the load alone is tested. It keeps the old
  // entries and marks nothing as changed.
  unit.loadRemindConfigData();
  EXPECT_EQ(Reminders()->m_mapIndexToItem.size(), 1u);
  EXPECT_TRUE(Reminders()->m_vecChangedItems.empty());
}

}  // namespace
