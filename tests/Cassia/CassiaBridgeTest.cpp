// The operations bridge over the loopback operations libraries, loaded through the dynamic
// loader from the test program's folder as the client loads its library: the start and stop,
// the failures of a missing library or entry, the message texts, the account messages at login,
// refresh and logout, the library's messages (entries, red points, activity information, URL
// commands, currencies, shares, player lists), the dialogs from the operations table, and the
// messages the bridge sends for the UI's events.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Cassia/LMCassiaController.h"
#include "CassiaTestBench.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "GameLogic/Logic/BehaviorSysInfoCheck.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "engine/core/director/CCEGLView.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ComponentManager.h"
#include "platform/ProgramDir.h"
#include "sdk/LMDeviceInfo.h"
#include "support/EngineFixture.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"
#include "framework/Base/LMComponentIds.h"

namespace cassiatest {
namespace {

using Lines = std::vector<std::string>;

constexpr int kNow = 1767225600;  // the server time the tests set, 2026-01-01
constexpr char kOpenKey[] = "KEY-SECRET-9";
constexpr char kPayToken[] = "PAY-SECRET-7";

// A parameter of another class on local event 4, as table messages carry.
class OtherParam : public LMFramework::LMEventParam {};

class CassiaBridgeTest : public BridgeBench {
protected:
  CassiaBridgeTest() : BridgeBench(kLoopback, kOpenKey, kPayToken, kNow) {}
  void SetUp() override {
    BridgeBench::SetUp();
    self()->m_nLevel = 10;
    self()->m_n64Bean = 9000000000LL;
    self()->m_n64Diamond = -3;
  }
  void TearDown() override {
    self()->m_nLevel = 0;
    self()->m_n64Bean = 0;
    self()->m_n64Diamond = 0;
    NLogic::CBehaviorSysInfoCheck::setVersionSource(nullptr);
    BridgeBench::TearDown();
  }

  static LMPlayerData* self() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }

  // Starts the bridge over the loopback and forgets the start's calls.
  void start() {
    ASSERT_TRUE(bridge->init());
    loopback.take();
  }
  std::string loginText(const char* accType, const char* areaId, const char* gameEnv) {
    return std::string("{\"type\":\"login\",\"content\":{\"accType\":\"") + accType + "\",\"accessToken\":\"" +
           kOpenKey + "\",\"appId\":\"" + LMDataManager::GetInstancePtr()->getOuterGameData()->getAppid() +
           "\",\"areaId\":\"" + areaId + "\",\"gameAppVersion\":\"" +
           NOVA::LMDeviceInfo::GetInstance()->GetClientVersion() + "\",\"gameEnv\":\"" + gameEnv +
           "\",\"openId\":\"OPEN-1\",\"partitionId\":\"1\",\"payToken\":\"" + kPayToken +
           "\",\"payZoneId\":\"\",\"platId\":\"2\",\"roleId\":\"\",\"roleName\":\"\",\"uid\":\"12345\"}}";
  }

  lmtest::LogCapture log;
  Loopback loopback{kLoopback};
};

// ---- the library

TEST_F(CassiaBridgeTest, StartsTheLibraryBesideTheProgramSendsThroughItAndStopsIt) {
  EXPECT_EQ(loopback.take(), Lines{}) << "nothing before init";
  ASSERT_TRUE(bridge->init());
  EXPECT_TRUE(bridge->canUseCassia());
  EXPECT_EQ(loopback.take(), (Lines{"init 4 1280 720", "callback"}));
  EXPECT_TRUE(log.contains("LMCassiaController::init, width=1280.000000, height=720.000000"));

  // The library's answer comes back; the text reaches it whole and zero-terminated.
  loopback.setSendResult(42);
  EXPECT_EQ(bridge->sendToCassia("{\"type\":\"x\",\"content\":\"y\"}"), 42);
  EXPECT_EQ(loopback.take(), (Lines{"send {\"type\":\"x\",\"content\":\"y\"}"}));

  bridge->fini();
  EXPECT_EQ(loopback.take(), (Lines{"fini"}));
  EXPECT_TRUE(log.contains("[Cassia]LMCassiaController::fini, cassia fini"));
  // Stopped, not unloaded: the flag stays and the entry points still answer.
  EXPECT_TRUE(bridge->canUseCassia());
}

// Without the library, or without its "init", nothing of it is used; a library without the
// other entries runs and drops what it cannot take.
TEST_F(CassiaBridgeTest, MissingLibrariesAndEntriesLeaveTheGameRunning) {
  struct Case {
    const char* file;
    bool started;
    const char* errorLog;
    Lines startCalls;
  };
  const std::string folder = lm::ExecutableDir();
  const Case cases[] = {
      {"libcassia_absent.so", false, "[err] _hDll is NULL. dllpath = ", {}},
      {kLoopbackNoInit, false, "LMCassiaController::init [err] init is NULL", {}},
      {kLoopbackInitOnly, true, nullptr, {"init 4 1280 720"}},
      // Only a file of the program's folder: no path a text could steer elsewhere.
      {"../tests/libcassia_loopback.so", false, "[err] _hDll is NULL. dllpath = ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Loopback library(c.file == std::string(kLoopbackNoInit) || c.file == std::string(kLoopbackInitOnly) ? c.file
                                                                                                        : kLoopback);
    log.clear();
    LMCassiaController other(c.file);
    EXPECT_EQ(other.init(), c.started);
    EXPECT_EQ(other.canUseCassia(), c.started);
    if (c.errorLog) {
      EXPECT_TRUE(log.contains(c.errorLog)) << log.allText();
    }
    if (c.file == std::string("libcassia_absent.so")) {
      EXPECT_TRUE(log.contains("dllpath = " + folder + c.file));
    }
    EXPECT_EQ(library.take(), c.startCalls);
    EXPECT_EQ(other.sendToCassia("{\"type\":\"x\",\"content\":\"\"}"), 0);
    EXPECT_TRUE(log.contains("SendToCassia:{\"type\":\"x\",\"content\":\"\"} m_bCanUseCassia = " +
                             std::to_string(c.started ? 1 : 0)));
    other.fini();
    EXPECT_EQ(library.take(), Lines{}) << "no send and no fini reach the library";
    EXPECT_FALSE(log.contains("cassia fini"));
  }
}

TEST_F(CassiaBridgeTest, TheOldSystemNeverLoadsTheLibrary) {
  NLogic::CBehaviorSysInfoCheck::setVersionSource([](NLogic::OsVersionInfo* v) {
    v->nMajor = 5;
    v->nMinor = 1;
    return true;
  });
  EXPECT_FALSE(bridge->init());
  EXPECT_TRUE(log.contains("LMCassiaController::init, strOSVersion=WinXP"));
  EXPECT_EQ(loopback.take(), Lines{});
  EXPECT_FALSE(log.contains("_hDll is NULL"));
}

// The library calls back with texts that need not end in a zero byte; with the operations switch
// off it is heard and answered 0 without reading.
TEST_F(CassiaBridgeTest, TheReceiveCallbackReadsOnlyWhileTheSwitchIsOn) {
  start();
  const std::string close = R"({"type":"cassia","content":"close"})";
  info()->m_bCassiaOpen = false;
  EXPECT_EQ(loopback.emit(close), 0);
  EXPECT_TRUE(log.contains("Cassia is closed."));
  EXPECT_TRUE(bridge->isLibraryOpen());
  EXPECT_EQ(loopback.emit("not json"), 0) << "not even read";

  info()->m_bCassiaOpen = true;
  EXPECT_EQ(loopback.emit(""), 0) << "no text at all";
  EXPECT_EQ(loopback.emit("not json"), 1);
  EXPECT_TRUE(log.contains("On cassia call result:1"));
  EXPECT_EQ(loopback.emit(close), 0);
  EXPECT_FALSE(bridge->isLibraryOpen());
  EXPECT_TRUE(log.contains("cassia call back=" + close));
}

// ---- the message texts

TEST_F(CassiaBridgeTest, MessageTextsAreCompactJson) {
  struct Case {
    std::string type, content;
    bool quoted;
    std::string expected;
  };
  const Case cases[] = {
      {"logout", "", true, R"({"type":"logout","content":""})"},
      {"cassia_fake_link", R"({"action": "open_fake_link"})", false,
       R"({"type":"cassia_fake_link","content":{"action": "open_fake_link"}})"},
      {"t", " two  words\tand\n a line ", true, R"({"type":"t","content":" two words and a line "})"},
      {" t\t", "x", false, R"({"type":" t ","content":x})"},
      // Outside texts cannot close the string they stand in.
      {"t", R"(say "hi" \o/)", true, R"({"type":"t","content":"say \"hi\" \\o/"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(LMCassiaController::makeCassiaMessage(c.type, c.content, c.quoted), c.expected);

  EXPECT_EQ(LMCassiaController::makeCassiaMapMessage("t", {}), "");
  EXPECT_EQ(LMCassiaController::makeCassiaMapMessage("t", {{"b", "2"}, {"a", "1"}}),
            R"({"type":"t","content":{"a":"1","b":"2"}})");
}

// ---- the account messages

TEST_F(CassiaBridgeTest, TheLoginGoesOutOnceAtTheFirstLoginReadyAndAgainAfterALogout) {
  start();
  loginReady(1);  // a failed login
  OtherParam table;
  send(LMCassiaController::kEvLoginReady, &table);  // a table message on the same id
  send(LMCassiaController::kEvLoginReady);
  EXPECT_EQ(loopback.sent(), Lines{});

  loginReady();
  EXPECT_EQ(loopback.sent(), Lines{loginText("nt", "1", "1")});
  EXPECT_FALSE(bridge->isLoginPending());
  loginReady();
  EXPECT_EQ(loopback.sent(), Lines{}) << "one login per session";

  send(LM_EV_UI_MSG_DATA_LOGOUT);
  EXPECT_EQ(loopback.sent(), Lines{R"({"type":"logout","content":""})"});
  EXPECT_TRUE(bridge->isLoginPending());
  loginReady();
  EXPECT_EQ(loopback.sent(), Lines{loginText("nt", "1", "1")});

  send(LM_EV_UI_CASSIA_REFRESH_TOKEN);
  const std::string refresh =
      std::string("{\"type\":\"refreshtoken\",\"content\":{\"accType\":\"nt\",\"accessToken\":\"") + kOpenKey +
      "\",\"appId\":\"" + LMDataManager::GetInstancePtr()->getOuterGameData()->getAppid() + "\",\"payToken\":\"" +
      kPayToken + "\"}}";
  EXPECT_EQ(loopback.sent(), Lines{refresh});

  // The tokens and the open id never reach the log.
  const std::string all = log.allText();
  EXPECT_TRUE(log.contains("cassia login ")) << all;
  EXPECT_TRUE(log.contains("cassia refresh token: ")) << all;
  for (const char* secret : {kOpenKey, kPayToken, "OPEN-1"}) EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

TEST_F(CassiaBridgeTest, TheLoginKindGivesTheAccountTypeAndAreaAndTheSwitchFileTheEnvironment) {
  start();
  struct Case {
    int loginType;
    const char* switchFile;  // null: none
    const char* accType;
    const char* areaId;
    const char* gameEnv;
  };
  const Case cases[] = {
      {E_LOGIN_TYPE_CHIRP, nullptr, "nt", "1", "1"},
      {E_LOGIN_TYPE_MOBILE_PINGO, "FillLog,CassiaTest", "pingo", "2", "0"},
      {E_LOGIN_TYPE_LOBBY, "cassiatest", "pingo", "2", "1"},
      {E_LOGIN_TYPE_GUEST, "CassiaTest more words", "ttpp", "3", "0"},
      {E_LOGIN_TYPE_PC, "CassiaTestX", "", "", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loginType);
    login()->setLoginType(c.loginType);
    if (c.switchFile) {
      program.write("ClientTestKeys.txt", c.switchFile);
    } else {
      std::remove((program.path() + "/ClientTestKeys.txt").c_str());
    }
    send(LM_EV_UI_MSG_DATA_LOGOUT);
    loopback.take();
    loginReady();
    EXPECT_EQ(loopback.sent(), Lines{loginText(c.accType, c.areaId, c.gameEnv)});
  }
}

// With the switch off the bridge sends no account message; a logout still reopens the library.
TEST_F(CassiaBridgeTest, TheSwitchOffKeepsTheAccountToItself) {
  start();
  info()->m_bCassiaOpen = false;
  loginReady();
  send(LM_EV_UI_MSG_DATA_LOGOUT);
  EXPECT_EQ(loopback.sent(), Lines{});
  EXPECT_TRUE(bridge->isLoginPending());
  info()->m_bCassiaOpen = true;
  ASSERT_EQ(loopback.emit(R"({"type":"cassia","content":"close"})"), 0);
  info()->m_bCassiaOpen = false;
  send(LM_EV_UI_MSG_DATA_LOGOUT);
  EXPECT_TRUE(bridge->isLibraryOpen());
}

// While the library said it is closed nothing reaches it; the next logout opens it again.
TEST_F(CassiaBridgeTest, AClosedLibraryHearsNothingUntilALogout) {
  start();
  loginReady();
  loopback.take();
  ASSERT_EQ(loopback.emit(R"({"type":"cassia","content":"close"})"), 0);
  EXPECT_EQ(bridge->sendToCassia("{}"), 0);
  send(LM_EV_UI_CASSIA_NOTIFY_OPEN_WEBVIEW);
  EXPECT_EQ(loopback.sent(), Lines{});
  ASSERT_EQ(loopback.emit(R"({"type":"cassia","content":"something"})"), 0);
  EXPECT_FALSE(bridge->isLibraryOpen()) << "other contents change nothing";
  send(LM_EV_UI_MSG_DATA_LOGOUT);
  EXPECT_EQ(loopback.sent(), Lines{R"({"type":"logout","content":""})"});
  ASSERT_EQ(loopback.emit(R"({"type":"cassia","content":"close"})"), 0);
  ASSERT_EQ(loopback.emit(R"({"type":"cassia","content":"open"})"), 0);
  EXPECT_EQ(bridge->sendToCassia("{}"), 7);
}

// ---- the library's messages

TEST_F(CassiaBridgeTest, MessagesWithoutATypeOrContentOrOfUnknownTypesAreRejected) {
  start();
  struct Case {
    const char* text;
    int result;
  };
  const Case cases[] = {
      {"", 0},  // no text: the callback has nothing to read
      {"{", 1},
      {"[1,2]", 1},
      {R"({"type":"cassia","content":"open"} trailing)", 1},
      {R"({"content":"open"})", 1},
      {R"({"type":7,"content":"open"})", 1},
      {R"({"type":"cassia"})", 1},
      {R"({"type":"cassia","content":3})", 1},
      {R"({"type":"cassia","content":["open"]})", 1},
      {R"({"type":"nobody","content":"x"})", 1},
      {R"({"type":"act_jump","content":"CRechargePanel"})", 0},
      {R"({"TYPE":"act_jump","Content":"BeanRechargePanel"})", 0},
      // Type names compare exactly: this one goes to the commands, which do not know it.
      {R"({"type":"infodata","content":{"name":"x"}})", 1},
      {R"({"type":"InfoData","content":"x"})", 1},
      {R"({"type":"cassia_activity_entry","content":"x"})", 1},
      {R"({"type":"cassia_fake_link","content":"x"})", 1},
      {R"({"type":"csaCloseDialog","content":"nothing"})", 0},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(loopback.emit(c.text), c.result) << c.text;
  EXPECT_TRUE(log.contains("Cassia Oncall Error, invalid params:x"));
  EXPECT_TRUE(log.contains("cassia content get error"));
  EXPECT_TRUE(log.contains("ERROR, name:nothing"));
  EXPECT_EQ(ui.take(), Lines{});
  EXPECT_EQ(loopback.sent(), Lines{});
}

// An activity entry stores its state, red point and time under its command key and announces
// every known entry; names of members ignore case.
TEST_F(CassiaBridgeTest, ActivityEntriesAreStoredAndAnnounced) {
  start();
  EXPECT_EQ(
      loopback.emit(
          R"({"type":"cassia_activity_entry","content":{"activityname":"a1","cmd":3,"redpoint":1,"entrystate":1,"time":"60"}})"),
      0);
  EXPECT_EQ(bridge->getEntryStates().at(entryKey("a1")), "open");
  EXPECT_TRUE(bridge->getRedPoints().at(entryKey("a1")));
  EXPECT_EQ(bridge->getEntryTimes().at(entryKey("a1")), kNow + 60);
  EXPECT_EQ(ui.take(), Lines{"entry " + entryKey("a1") + " open=1 red=1 t=" + std::to_string(kNow + 60)});

  // A second entry, closed, in capitals, its numbers as texts: both are announced, in key order.
  EXPECT_EQ(
      loopback.emit(R"({"Type":"cassia_activity_entry","CONTENT":{"ActivityName":"A0","CMD":"1","EntryState":"0"}})"),
      0);
  EXPECT_EQ(ui.take(), (Lines{"entry " + entryKey("A0") + " open=0 red=0 t=" + std::to_string(kNow),
                              "entry " + entryKey("a1") + " open=1 red=1 t=" + std::to_string(kNow + 60)}));

  // Bit 4 moves the time only; bit 2 the red point only.
  clock.advance(5000);
  EXPECT_EQ(loopback.emit(R"({"type":"cassia_activity_entry","content":{"activityname":"a1","cmd":4,"time":10}})"), 0);
  EXPECT_EQ(bridge->getEntryTimes().at(entryKey("a1")), kNow + 15);
  EXPECT_EQ(loopback.emit(R"({"type":"cassia_activity_entry","content":{"activityname":"a1","cmd":2,"redpoint":"0"}})"),
            0);
  EXPECT_FALSE(bridge->getRedPoints().at(entryKey("a1")));
  EXPECT_EQ(bridge->getEntryStates().at(entryKey("a1")), "open");
  ui.take();

  // With the switch off the state is kept and nothing is announced.
  info()->m_bCassiaOpen = false;
  bridge->notifyEntryStates();
  EXPECT_EQ(ui.take(), Lines{});
  EXPECT_TRUE(log.contains("cassia open=0"));
}

// The library often answers while the client is handling an event (its reply to the token
// refresh comes back inside that event): the notices then wait in the bus's queue, red points
// included.
TEST_F(CassiaBridgeTest, EntriesAnnouncedDuringAnotherEventKeepTheirRedPoints) {
  start();
  loopback.script(
      "refreshtoken",
      R"({"type":"cassia_activity_entry","content":{"activityname":"q1","cmd":3,"redpoint":1,"entrystate":1}})");
  send(LM_EV_UI_CASSIA_REFRESH_TOKEN);
  EXPECT_EQ(loopback.replyResults(), "0,");
  EXPECT_EQ(ui.take(), Lines{"entry " + entryKey("q1") + " open=1 red=1 t=" + std::to_string(kNow)});

  // The lottery's red point, announced by the scenes' call inside an event of theirs.
  EXPECT_EQ(loopback.emit(R"({"type":"lottery_iconstate","content":"open"})"), 0);
  EXPECT_EQ(loopback.emit(R"({"type":"lottery_redpoint","content":"1"})"), 0);
  ui.take();
  struct Announcer : public IEventHandler {
    explicit Announcer(LMCassiaController* bridge) : m_pBridge(bridge) {
      subscribeEvent(LM_EV_UI_CASSIA_TEST, this, &Announcer::onEvent);
    }
    int onEvent(int, LMFramework::LMEventParam*) {
      m_pBridge->notifyEntryStates();
      return 0;
    }
    LMCassiaController* m_pBridge;
  } announcer(bridge.get());
  send(LM_EV_UI_CASSIA_TEST);
  EXPECT_EQ(ui.take(), (Lines{"entry " + entryKey("q1") + " open=1 red=1 t=" + std::to_string(kNow),
                              "entry lottery_iconstate open=1 red=1 t=0"}));
}

// The login starts the session's entries afresh, also when the library answers it at once with
// the entries of the new session.
TEST_F(CassiaBridgeTest, EntriesTheLibraryGivesInAnswerToTheLoginStay) {
  start();
  EXPECT_EQ(
      loopback.emit(
          R"({"type":"cassia_activity_entry","content":{"activityname":"old","cmd":3,"redpoint":1,"entrystate":1}})"),
      0);
  ui.take();
  loopback.replyResults();
  loopback.script(
      "login",
      R"({"type":"cassia_activity_entry","content":{"activityname":"new","cmd":3,"redpoint":1,"entrystate":1}})");
  loginReady();
  EXPECT_EQ(loopback.replyResults(), "0,");
  EXPECT_EQ(bridge->getEntryStates(), (std::map<std::string, std::string>{{entryKey("new"), "open"}}));
  EXPECT_EQ(bridge->getRedPoints(), (std::map<std::string, bool>{{entryKey("new"), true}}));
  EXPECT_EQ(ui.take(), Lines{"entry " + entryKey("new") + " open=1 red=1 t=" + std::to_string(kNow)});
  bridge->notifyEntryStates();
  EXPECT_EQ(ui.take(), Lines{"entry " + entryKey("new") + " open=1 red=1 t=" + std::to_string(kNow)});
}

// A format error rejects the message after the good fields were stored, and skips the notice.
TEST_F(CassiaBridgeTest, AnEntryWithAFormatErrorIsRejectedAfterItsGoodFields) {
  start();
  struct Case {
    const char* content;
    const char* state;  // of entry b1 afterwards, "-" for none
    int redPoint;       // -1 none
  };
  const Case cases[] = {
      // No red point although cmd asks for one: the state is still stored.
      {R"({"activityname":"b1","cmd":3,"entrystate":1})", "open", -1},
      // The red point is stored, the state of another kind is the error.
      {R"({"activityname":"b1","cmd":3,"redpoint":1,"entrystate":true})", "-", 1},
      // cmd missing, or of another kind: no bits.
      {R"({"activityname":"b1","redpoint":1,"entrystate":1})", "-", -1},
      {R"({"activityname":"b1","cmd":[3],"redpoint":1,"entrystate":1})", "-", -1},
      // No name: nothing is stored under an empty key.
      {R"({"cmd":3,"redpoint":1,"entrystate":1})", "-", -1},
      {R"({"activityname":5,"cmd":3,"redpoint":1,"entrystate":1})", "-", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    LMCassiaController fresh(kLoopback);
    EXPECT_EQ(fresh.handleMessage(std::string(R"({"type":"cassia_activity_entry","content":)") + c.content + "}"), 1);
    const auto state = fresh.getEntryStates().find(entryKey("b1"));
    EXPECT_EQ(state == fresh.getEntryStates().end() ? "-" : state->second, c.state);
    const auto red = fresh.getRedPoints().find(entryKey("b1"));
    EXPECT_EQ(red == fresh.getRedPoints().end() ? -1 : red->second, c.redPoint);
    EXPECT_EQ(fresh.getEntryStates().count(""), 0u);
    EXPECT_EQ(fresh.getEntryStates().count(LMCassiaController::kEntryKeyPrefix), 0u);
    EXPECT_EQ(ui.take(), Lines{}) << "no notice after a format error";
  }
}

// An opening entry (bit 8) checks the operations table and the player's level.
TEST_F(CassiaBridgeTest, AnOpeningEntryChecksTheTableAndTheLevel) {
  writeTable({{1, 1, 5, "DialogA", entryKey("lvl")}, {2, 1, 20, "DialogB", entryKey("high")}});
  start();
  EXPECT_EQ(
      loopback.emit(R"({"type":"cassia_activity_entry","content":{"activityname":"lvl","cmd":9,"entrystate":1}})"), 0);
  EXPECT_TRUE(log.contains("Switch:1, SelfLevel:10, RequireLevel:5"));
  EXPECT_EQ(
      loopback.emit(R"({"type":"cassia_activity_entry","content":{"activityname":"high","cmd":9,"entrystate":1}})"), 0);
  EXPECT_TRUE(log.contains("Switch:1, SelfLevel:10, RequireLevel:20"));
  EXPECT_EQ(
      loopback.emit(R"({"type":"cassia_activity_entry","content":{"activityname":"unlisted","cmd":9,"entrystate":1}})"),
      0);
  EXPECT_TRUE(log.contains("ERROR, name:" + entryKey("unlisted")));
  EXPECT_EQ(loopback.sent(), Lines{}) << "the library opens its dialogs itself";
}

TEST_F(CassiaBridgeTest, IconStatesAndRedPointsOfTheFourActivities) {
  start();
  EXPECT_EQ(loopback.emit(R"({"type":"lucky_iconstate","content":"shining"})"), 0);
  EXPECT_EQ(bridge->getEntryStates().at("lucky_iconstate"), "open");
  EXPECT_EQ(ui.take(), Lines{"entry lucky_iconstate open=1 red=0 t=0"});

  EXPECT_EQ(loopback.emit(R"({"type":"lucky_redpoint","content":"1"})"), 0);
  EXPECT_EQ(ui.take(), Lines{"entry lucky_iconstate open=1 red=1 t=0"});
  EXPECT_TRUE(log.contains("read point conte=1"));

  struct Case {
    const char* content;
    bool redPoint;
  };
  for (const Case& c : {Case{"0", false}, Case{"", true}, Case{"00", true}, Case{"1", true}}) {
    EXPECT_EQ(loopback.emit(std::string(R"({"type":"lottery_redpoint","content":")") + c.content + "\"}"), 0);
    EXPECT_EQ(bridge->getRedPoints().at("lottery_iconstate"), c.redPoint) << c.content;
  }
  log.clear();
  EXPECT_EQ(loopback.emit(R"({"type":"mystery_redpoint","content":"1"})"), 0);
  EXPECT_TRUE(bridge->getRedPoints().at("mystery_iconstate"));
  EXPECT_FALSE(log.contains("read point conte"));
  ui.take();

  // An object's third member, when it is a text, is the content.
  EXPECT_EQ(loopback.emit(R"({"type":"mystery_iconstate","content":{"a":1,"b":2,"state":"close"}})"), 0);
  EXPECT_EQ(ui.take(), Lines{"entry mystery_iconstate open=0 red=1 t=0"});
  EXPECT_EQ(loopback.emit(R"({"type":"lossprevention_iconstate","content":{"a":1,"b":2,"c":3}})"), 0);
  EXPECT_EQ(bridge->getEntryStates().at("lossprevention_iconstate"), "");

  // The next login starts the session's entries afresh; the times stay.
  loopback.emit(R"({"type":"cassia_activity_entry","content":{"activityname":"t","cmd":5,"entrystate":1}})");
  loginReady();
  EXPECT_TRUE(bridge->getEntryStates().empty());
  EXPECT_TRUE(bridge->getRedPoints().empty());
  EXPECT_EQ(bridge->getEntryTimes().count(entryKey("t")), 1u);
}

TEST_F(CassiaBridgeTest, ActivityInformationGoesToTheLobbyIcons) {
  start();
  EXPECT_EQ(
      loopback.emit(
          R"({"type":"InfoData","content":{"name":"Storagetank","result":0,"status":2,"iconPath":"image/UI/main/yunying/cunqianguan","redPoint":3}})"),
      0);
  EXPECT_EQ(loopback.emit(R"({"type":"InfoData","content":{"name":"Other","result":"0","status":true,"redPoint":0}})"),
            0);
  EXPECT_EQ(ui.take(), (Lines{"info Storagetank result=0 status=2 icon=image/UI/main/yunying/cunqianguan red=1",
                              "info Other result=-1 status=0 icon= red=0"}));
}

// A link of the library runs as an in-app command, here back to the library itself.
TEST_F(CassiaBridgeTest, FakeLinksRunAsInAppCommands) {
  start();
  EXPECT_EQ(loopback.emit(R"({"type":"cassia_fake_link","content":{"fakelink":"llcustom@cmd_string_2_cassia~a,b"}})"),
            0)
      << "no command component: nothing runs";
  EXPECT_EQ(loopback.sent(), Lines{});
  addCommandComponent();
  EXPECT_EQ(loopback.emit(R"({"type":"cassia_fake_link","content":{"fakelink":"llcustom@cmd_string_2_cassia~a,b"}})"),
            0);
  EXPECT_EQ(loopback.sent(), Lines{R"({"type":"a","content":"b"})"});
  EXPECT_EQ(loopback.emit(R"({"type":"cassia_fake_link","content":{"link":"llcustom@cmd_string_2_cassia~a,b"}})"), 1);
  EXPECT_EQ(loopback.sent(), Lines{});
}

// The library asks for the player's currencies and gets them as decimal texts, also in answer
// to the bridge's own message (the library calls back while it is being sent to).
TEST_F(CassiaBridgeTest, CurrencyQuestionsAreAnswered) {
  start();
  EXPECT_EQ(loopback.emit(R"({"type":"getmarlodou","content":""})"), 0);
  EXPECT_EQ(loopback.emit(R"({"type":"getdiamond","content":""})"), 0);
  EXPECT_EQ(loopback.sent(),
            (Lines{R"({"type":"marlodouCount","content":"9000000000"})", R"({"type":"diamondCount","content":"-3"})"}));
  EXPECT_EQ(loopback.emit(R"({"type":"economy","content":""})"), 0);

  loopback.replyResults();
  loopback.script("login", R"({"type":"getdiamond","content":"now"})");
  loginReady();
  EXPECT_EQ(loopback.sent(), (Lines{loginText("nt", "1", "1"), R"({"type":"diamondCount","content":"-3"})"}));
  EXPECT_EQ(loopback.replyResults(), "0,");
}

// A share request waits for its result; the cancel answers it once.
TEST_F(CassiaBridgeTest, AShareRequestIsAnsweredOnceByTheCancel) {
  start();
  send(LM_EV_UI_CASSIA_TEST);
  EXPECT_EQ(loopback.sent(), Lines{}) << "nothing asked";
  EXPECT_EQ(loopback.emit(
                R"({"type":"cassiashare","content":{"sharetype":1,"destination":"3","title":"T","description":"D"}})"),
            0);
  EXPECT_TRUE(log.contains("Cassia Share param, desti:3, shareType:1, title:T, des:D, h5:, imgurl:"));
  send(LM_EV_UI_CASSIA_TEST);
  send(LM_EV_UI_CASSIA_TEST);
  EXPECT_EQ(
      loopback.sent(),
      Lines{
          R"({"type":"vexel_share_result","content":{"desc":"user cancel","extinfo":"image file","flag":"1","platform":"1"}})"});

  struct Case {
    const char* content;
    int result;
  };
  const Case cases[] = {
      {R"({"sharetype":2,"destination":1,"imgfileurl":"a.png"})", 0},
      {R"({"sharetype":2,"destination":1})", 1},
      {R"({"sharetype":1,"destination":1,"title":"T"})", 1},
      {R"({"sharetype":1,"title":"T","description":"D"})", 1},
      {R"({"sharetype":9,"destination":1})", 0},
      {R"({"sharetype":"x","destination":1.5})", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loopback.emit(std::string(R"({"type":"cassiashare","content":)") + c.content + "}"), c.result)
        << c.content;
    EXPECT_TRUE(bridge->isSharePending());
  }
}

TEST_F(CassiaBridgeTest, PlayerListsAreReadAndNotAnswered) {
  start();
  struct Case {
    const char* content;
    int result;
  };
  const Case cases[] = {
      {R"({"playerlist":[{"uid":"123"},{"uid":456},{"name":"no uid"},7]})", 0},
      {R"({"playerlist":[{"uid":true}]})", 1},
      {R"({"playerlist":{"uid":"1"}})", 1},
      {R"({"players":[]})", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(loopback.emit(std::string(R"({"type":"cassia_playerinfo","content":)") + c.content + "}"), c.result)
        << c.content;
  EXPECT_TRUE(bridge->isPlayerListAsked());
  EXPECT_EQ(loopback.sent(), Lines{});
}

// ---- dialogs and the UI's events

TEST_F(CassiaBridgeTest, DialogsAreNamedByTheOperationsTable) {
  writeTable({{1, 1, 0, "Storagetank_Bubble", "bank"}, {2, 0, 0, "Other_Dialog", "other"}});
  start();
  bridge->setDialogVisiable("bank", true);
  bridge->setDialogVisiable("Other_Dialog", false);  // found by its dialog name
  bridge->setDialogVisiable("nobody", true);
  EXPECT_EQ(loopback.sent(), (Lines{R"({"type":"showDialog","content":"Storagetank_Bubble"})",
                                    R"({"type":"closeDialog","content":"Other_Dialog"})"}));
  EXPECT_TRUE(log.contains("LMCassiaController::setDialogVisiable [Err]pCfg = NULL! nobody not found. bVisiable = 1"));

  // The lobby's command for an activity's dialog reaches the library through the bridge.
  addCommandComponent();
  auto* commands =
      dynamic_cast<LMFakeUrlHandler*>(lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_FAKE_URL));
  ASSERT_NE(commands, nullptr);
  EXPECT_EQ(commands->go("llcustom@cassia_ui~bank", 1), 0);
  EXPECT_EQ(loopback.sent(), Lines{R"({"type":"showDialog","content":"Storagetank_Bubble"})"});
}

TEST_F(CassiaBridgeTest, TheUiEventsReachTheLibrary) {
  start();
  send(LM_EV_UI_CASSIA_NOTIFY_OPEN_WEBVIEW);
  send(LM_EV_UI_CASSIA_NOTIFY_CLOSE_WEBVIEW);
  LMFramework::LMEventParamBase result;
  result.strParam1 = R"(paid "ok")";
  send(LM_EV_UTE_WEBVIEW_RESULT, &result);
  EXPECT_EQ(
      loopback.sent(),
      (Lines{R"({"type":"cassia_fake_link","content":{"action": "open_fake_link"}})",
             R"({"type":"cassia_fake_link","content":{"action": "close_fake_link"}})",
             R"({"type":"cassia_fake_link","content":{"type":"action","content":{"webResult":"paid \"ok\""}}})"}));
  EXPECT_TRUE(log.contains("LMCassiaController::onWebViewResult webResult=paid \"ok\""));

  // The in-app commands for the library go through the local bus.
  addCommandComponent();
  auto* commands =
      dynamic_cast<LMFakeUrlHandler*>(lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_FAKE_URL));
  ASSERT_NE(commands, nullptr);
  EXPECT_EQ(commands->go("llcustom@send_cmd2cassia~1,1,800,600", 1), 0);
  EXPECT_EQ(commands->go("llcustom@send_cmd2cassia~0,0", 1), 0);
  EXPECT_EQ(commands->go("llcustom@cmd_string_2_cassia~t,b,2,a", 1), 0);
  EXPECT_EQ(loopback.sent(), (Lines{R"({"type":"resize","content":{"width":800,"height":600}})",
                                    R"({"type":"operation","content":{"cassia":"close"}})",
                                    R"({"type":"t","content":{"a":"","b":"2"}})"}));
  EXPECT_TRUE(log.contains("Send CMD to PlannedActivity: resize"));
}

// The process's bridge is the one the URL commands find.
TEST_F(CassiaBridgeTest, TheProcessBridgeInstallsItselfForTheCommands) {
  LMCassiaController* first = LMCassiaController::getInstance();
  EXPECT_EQ(LMCassiaController::getInstance(), first);
  EXPECT_EQ(ILMCassiaBridge::installed(), first);
  // No library of the client's own name lies beside the tests.
  EXPECT_FALSE(first->init());
  EXPECT_TRUE(log.contains(std::string("dllpath = ") + lm::ExecutableDir() + LMCassiaController::kLibraryFileName));
  savedBridge = first;
}

}  // namespace
}  // namespace cassiatest
