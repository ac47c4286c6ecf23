// The room, mode and session commands over the real data store, the real local event bus, the
// real deferral and the real outer-room behaviour: which selection each command makes, its index
// checks with their log lines, the competitive gate, the hook timeline, the room entry in the
// lobby and at the table, and the hand-over to the lobby during a table game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandBench.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "engine/ui/reader/ActionManager.h"
#include "platform/ProgramDir.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace roomcmdtest {
namespace {

using cmdbench::DialogLine;
using cmdbench::RunCommand;
using cmdbench::SwitchToRoomLine;

// The expected strings here have the form in which the recorder reports an event: the id as text,
// followed by the parameter fields where the event carries any. The rank notice carries a bool, so
// its string pins the value 1 as well as the id.
const std::string kSwitchToMode = std::to_string(LM_EV_UIE_SWITCH_TO_MODE);
const std::string kShowCompetitive = std::to_string(LM_EV_UTE_REQ_SHOW_COMPETITIVE);
const std::string kRankMoved = std::to_string(LM_EV_UI_OUTERRANK_POSITION_CHANGED) + " b=1";
const std::string kQuickStart = std::to_string(LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME);
const std::string kLeaveReq = std::to_string(LM_EV_UI_PINGO_LEAVE_ROOM_REQ);
const std::string kLeaveTouch = std::to_string(LM_EV_UTU_ON_TOUCH_LEAVE_ROOM);

// The mode travels in nParam1. Running a filled parameter through EventLine spares the test from
// spelling out how parameters are printed.
std::string SwitchToSessionLine(int mode) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = mode;
  return cmdbench::EventLine(LM_EV_UIE_SWITCH_TO_SESSION, &param);
}
// The scene id travels in the unsigned unParam1, while the session event above uses nParam1.
std::string EnterFromTableLine(unsigned scene) {
  LMFramework::LMEventParamBase param;
  param.unParam1 = scene;
  return cmdbench::EventLine(LM_EV_UI_ENTERROOM_FROM_INGAME, &param);
}

// Session buttons 0 to 7 open room panels 10 to 17. Modes: 0 two sessions; 1 competitive; 2
// three sessions; 3 two; 4 without session choice; 5 choosing but with no sessions; 6 one
// session whose index lies outside the buttons.
void FillSessionConfig() {
  // The store is shared by all tests, so the whole configuration is replaced first. Without that,
  // push_back would append to the lists of the test before, and mode 0 in a command would no
  // longer be the first row below.
  SESSION_CFG& cfg = LMDataManager::GetInstancePtr()->getOuterGameData()->m_SessionCfg;
  cfg = SESSION_CFG();
  // All eight buttons go in before a mode takes the address of one. A later push_back could move
  // the vector's storage and leave the pointers in vecSessionBtnCfgPtr dangling.
  for (int i = 0; i < 8; ++i) {
    SESSION_BTN_CFG button;
    button.nRoomPanelIndex = 10 + i;
    cfg.vecSessionBtnCfg.push_back(button);
  }
  // A row's position is the mode number used in the commands, so inserting a row shifts the
  // expectations of most tests. The numbers in braces are button indexes, not panel numbers: mode
  // 2 lists buttons 3, 4 and 5, which open panels 13, 14 and 15.
  const struct {
    bool choose;
    std::vector<int> sessions;
  } modes[] = {{true, {0, 1}}, {true, {2}}, {true, {3, 4, 5}}, {true, {6, 7}}, {false, {0}}, {true, {}}, {true, {99}}};
  for (const auto& m : modes) {
    MODE_BTN_CFG mode;
    mode.bChooseSession = m.choose;
    mode.vecSessionBtnCfgIndex = m.sessions;
    // The pointer list is filled in step with the index list, so position n means the same session
    // in both. Index 99 has no button and gets a null pointer, which a command has to notice
    // before it reads the panel number.
    for (int index : m.sessions)
      mode.vecSessionBtnCfgPtr.push_back(index < 8 ? &cfg.vecSessionBtnCfg[static_cast<size_t>(index)] : nullptr);
    // The copy takes the pointers along, and they still refer to the buttons inside cfg.
    cfg.vecModeBtnCfg.push_back(mode);
  }
}

// Each test starts in the lobby with no round played, scene 7 set, the player exactly at the
// unlock level and the hook timeline running. A test changes just the condition it is about,
// through setTable() or the store.
class RoomCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The room entry saves the quick-start choice below the program folder.
    lm::SetProgramDir(m_dir.path());
    UrlOperationRegistry::getInstance();
    FillSessionConfig();
    LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    // Text 293 is the dialog shown when a command is refused at the table. Text 321 is the one of
    // the competitive gate, and its %d receives the unlock level.
    outer->m_mapStringInfo[293] = "Leave the table first";
    outer->m_mapStringInfo[321] = "Opens at level %d";
    // Scene 7 with play mode 1 counts as an ordinary table and scene 8 with play mode 2 as a
    // match. The refusals at the table depend on this difference, so the two modes can't be
    // changed freely.
    LMOneSceneData ordinary;
    ordinary.unSceneID = 7;
    ordinary.nPlayMode = 1;
    LMOneSceneData match;
    match.unSceneID = 8;
    match.nPlayMode = 2;
    outer->m_vecSceneData = {ordinary, match};
    // Both fields start at 0 so that a 7 found later proves that an entry went through.
    outer->m_nCurSelectSceneID = 0;
    outer->m_uBuyBeanSceneId = 0;
    setTable(false, false, 7);
    // Unlock level and player level are equal, which is the lowest level that passes the gate.
    // Tests that want it closed lower the player's level.
    LMCommonInfoManager::getInstance()->m_nUnlockCompetitiveLevel = 3;
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_nLevel = 3;
    // The real behaviour is registered under its unit name, so that a room entry can reach it. It
    // belongs to the fixture; the component is given its address only.
    m_units.add(NLogic::CBehaviorOuterRoom::kUnitName, &m_rooms);
    m_hook = cocos2d::extension::ActionObject::create();
    m_hook->setName("Panel_HookPanel_chuchang");
    cocos2d::extension::ActionManager::shareManager()->addActionObject("main_1.json", m_hook);
    // The timeline must be running beforehand, otherwise a later check that it has stopped would
    // pass without any command having stopped it.
    m_hook->play();
  }
  void TearDown() override {
    // One test has released this file already, so the call also has to cope with finding nothing
    // left.
    cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile("main_1.json");
    // Nothing may stay pending for the next test.
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
    // Announcing the lobby scene lets a command that is still deferred run now. The in-game flag
    // is cleared beforehand because a lobby command that still saw the table would defer itself
    // again.
    LMFramework::LMEventParamBase lobby;
    lobby.strParam1 = "LMOuterMainScene";
    LMFakeUrlMgr::getInstance()->onReplaceSceneDone(LM_EV_UI_INNER_REPLACE_SCENE_DONE, &lobby);
    lm::SetProgramDir(std::string());
  }
  // The three values are independent: sitting at a table between rounds is inGame true with
  // playing false. The scene id also decides whether the table counts as a match, through the play
  // mode in the scene list.
  static void setTable(bool inGame, bool playing, int scene) {
    LMDataManager* store = LMDataManager::GetInstancePtr();
    store->m_bIsLogicInGame = inGame;
    store->getRoundData()->setIsPlaying(playing);
    store->getInGameUserData()->setSceneID(scene);
  }
  static LMInGameUserData::IGD_UI_DATA& ui() {
    // The reference leads to the live data, so tests can reset bAutoStartGame between two commands
    // as well as read it.
    return LMDataManager::GetInstancePtr()->getInGameUserData()->m_stUIData;
  }
  static LMOuterGameData* outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }

  lmtest::TempDir m_dir;
  cmdbench::StoreKeeper m_keeper;
  novatest::ScopedUnitComponent m_units;
  NLogic::CBehaviorOuterRoom m_rooms;
  cocos2d::extension::ActionObject* m_hook = nullptr;
  // An empty take() speaks for the ids listed here and no others. A test that expects another
  // event has to add its id first.
  cmdbench::BusRecorder m_bus{
      {LM_EV_UIE_SWITCH_TO_ROOM, LM_EV_UIE_SWITCH_TO_SESSION, LM_EV_UIE_SWITCH_TO_MODE, LM_EV_UTE_REQ_SHOW_COMPETITIVE,
       LM_EV_UI_OUTERRANK_POSITION_CHANGED, LM_EV_LOCAL_UI_SHOW_DIALOG, LM_EV_UI_ENTERROOM_FROM_INGAME,
       LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME, LM_EV_UI_PINGO_LEAVE_ROOM_REQ, LM_EV_UTU_ON_TOUCH_LEAVE_ROOM}};
};

TEST_F(RoomCommandsTest, SelectionCommandsSwitchToTheRoomListOrLogTheIndexError) {
  struct Case {
    const char* command;
    int result;
    std::vector<std::string> events;
    const char* log;  // "" for none
  };
  // SwitchToRoomLine takes panel, mode, button index and position in the mode's list. For
  // selectroom_ui~2,2, mode 2 lists {3, 4, 5}, position 2 is button 5, and the panel is 10 + 5 =
  // 15. match_ui takes a code instead: 3 and 7 lead to mode 2 position 0, while 4 and 5 lead to
  // mode 3 positions 0 and 1. chooseroom_ui gives a position alone and works on mode 0 here.
  const Case cases[] = {
      {"llcustom@match_ui~3", 0, {SwitchToRoomLine(13, 2, 3, 0)}, ""},
      {"llcustom@match_ui~4", 0, {SwitchToRoomLine(16, 3, 6, 0)}, ""},
      {"llcustom@match_ui~5", 0, {SwitchToRoomLine(17, 3, 7, 1)}, ""},
      {"llcustom@match_ui~7", 0, {SwitchToRoomLine(13, 2, 3, 0)}, ""},
      {"llcustom@match_ui", 1, {}, "Op_OpenChooseMatchUI:param_array.empty"},
      {"llcustom@chooseroom_ui~1", 0, {SwitchToRoomLine(11, 0, 1, 1)}, ""},
      {"llcustom@chooseroom_ui~99",
       1,
       {},
       "Op_OpenChooseRoomUI::touch index error index=99, mnSelectModeIndex=0, size=2"},
      {"llcustom@chooseroom_ui~-1",
       1,
       {},
       "Op_OpenChooseRoomUI::touch index error index=-1, mnSelectModeIndex=0, size=2"},
      {"llcustom@chooseroom_ui", 1, {}, "Op_OpenChooseRoomUI:param_array.empty"},
      {"llcustom@selectroom_ui~2,2", 0, {kRankMoved, SwitchToRoomLine(15, 2, 5, 2)}, ""},
      {"llcustom@selectroom_ui~2,9",
       1,
       {kRankMoved},
       "Op_OpenSelectRoomUI::touch index error index=9, mnSelectModeIndex=2, size=3"},
      {"llcustom@selectroom_ui~9,0",
       1,
       {},
       "Op_OpenSelectRoomUI::touch index error index=0, mnSelectModeIndex=9, vecMode=7"},
      {"llcustom@selectroom_ui~-1,0",
       1,
       {},
       "Op_OpenSelectRoomUI::touch index error index=0, mnSelectModeIndex=-1, vecMode=7"},
      // A session index outside the buttons opens no known room panel.
      {"llcustom@selectroom_ui~6,0", 0, {kRankMoved, SwitchToRoomLine(-1, 6, 99, 0)}, ""},
      {"llcustom@selectroom_ui~2", 1, {}, "Op_OpenSelectRoomUI:param_array.empty"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case keeps the count of exactly one error line tied to a single command.
    lmtest::LogCapture log;
    EXPECT_EQ(RunCommand(c.command, true), c.result) << c.command;
    // The events also fix the order of the checks. An invalid mode raises nothing, but an invalid
    // session position in a valid mode still comes after the rank notice: compare 9,0 with 2,9.
    EXPECT_EQ(m_bus.take(), c.events) << c.command;
    if (*c.log) {
      EXPECT_EQ(log.count(c.log), 1u) << c.command;
    } else {
      EXPECT_FALSE(log.contains("error")) << c.command;
    }
  }
}

// The flag false asks a command for its answer only. The codes equal those of a real run except
// for chooseroom_ui~99, which answers 0 here and 1 when it is run.
TEST_F(RoomCommandsTest, AskingFirstAnswersAsRunningWouldWithoutRaisingAnything) {
  struct Case {
    const char* command;
    int result;
  };
  const Case cases[] = {
      {"llcustom@match_ui~3", 0},
      // Asked first, the room command does not look at the index.
      {"llcustom@chooseroom_ui~99", 0},
      {"llcustom@selectroom_ui~2,2", 0},
      {"llcustom@selectroom_ui~2,9", 1},
      {"llcustom@selectroom_ui~9,0", 1},
      {"llcustom@selectsession_ui~2", 0},
      {"llcustom@selectsession_ui~4", 1},
      {"llcustom@selectmode_ui", 0},
      {"llcustom@intoroom~-1", 0},
      {"llcustom@intoroom~7", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunCommand(c.command, false), c.result) << c.command;
    EXPECT_TRUE(m_bus.take().empty()) << c.command;
  }
  // These checks come after the whole loop, so they cover all the commands together. Run for real,
  // intoroom~7 would have set the flag and selected scene 7, and selectroom_ui would have stopped
  // the timeline.
  EXPECT_TRUE(m_hook->isPlaying()) << "the hook timeline is left alone";
  EXPECT_FALSE(ui().bAutoStartGame);
  EXPECT_EQ(outer()->m_nCurSelectSceneID, 0);
}

TEST_F(RoomCommandsTest, SessionListOpensForModesThatChooseSessions) {
  struct Case {
    const char* command;
    int result;
    std::vector<std::string> events;
    const char* log;
  };
  // The mode index is checked first, then the rank notice goes out, and only then are the mode's
  // choice flag and its session list looked at. That is why modes 4 and 5 fail with a notice and
  // modes -1 and 7 fail without one. With seven modes, 7 is the first index past the end.
  const Case cases[] = {
      {"llcustom@selectsession_ui~2", 0, {kRankMoved, SwitchToSessionLine(2)}, ""},
      {"llcustom@selectsession_ui~4", 1, {kRankMoved}, "Op_OpenSelectSessionUI:bChooseSession==false"},
      {"llcustom@selectsession_ui~5", 1, {kRankMoved}, "Op_OpenSelectSessionUI:vecSessionBtnCfgIndex.size==0"},
      {"llcustom@selectsession_ui~-1", 1, {}, "Op_OpenSelectSessionUI:vecMode.size=7"},
      {"llcustom@selectsession_ui~7", 1, {}, "Op_OpenSelectSessionUI:vecMode.size=7"},
      {"llcustom@selectsession_ui", 1, {}, "Op_OpenSelectSessionUI:param_array.empty"},
      {"llcustom@selectmode_ui", 0, {kSwitchToMode}, ""},
  };
  for (const Case& c : cases) {
    lmtest::LogCapture log;
    EXPECT_EQ(RunCommand(c.command, true), c.result) << c.command;
    EXPECT_EQ(m_bus.take(), c.events) << c.command;
    if (*c.log) {
      EXPECT_EQ(log.count(c.log), 1u) << c.command;
    }
  }
}

TEST_F(RoomCommandsTest, LeavingTheModeListEndsTheHookTimeline) {
  EXPECT_EQ(RunCommand("llcustom@selectroom_ui~0,1", true), 0);
  EXPECT_FALSE(m_hook->isPlaying());
  // The first command has ended the timeline, so it is started again; otherwise the second check
  // would prove nothing about selectsession_ui.
  m_hook->play();
  EXPECT_EQ(RunCommand("llcustom@selectsession_ui~0", true), 0);
  EXPECT_FALSE(m_hook->isPlaying());
  // Without the timeline the rank panel is still told.
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile("main_1.json");
  // This discards the events of the two commands before, so that the comparison below sees the
  // last one alone. After the release above, m_hook is no longer used.
  m_bus.take();
  EXPECT_EQ(RunCommand("llcustom@selectsession_ui~0", true), 0);
  EXPECT_EQ(m_bus.take(), (std::vector<std::string>{kRankMoved, SwitchToSessionLine(0)}));
}

TEST_F(RoomCommandsTest, CompetitiveModeOpensAtTheUnlockLevelWithTheSwitchOn) {
  struct Case {
    const char* what;
    int level;
    bool switchOn;
    bool flag;
    int result;
    std::vector<std::string> events;
  };
  // The dialog names the unlock level 3, not the player's own level, which is 2 or 9 in the cases
  // that show it.
  const std::string dialog = DialogLine("Opens at level 3");
  // The gate needs both the level and the switch; level 9 with the switch off still gives 4. Being
  // asked returns the same code but shows no dialog. An open gate raises the competitive request
  // alone, with neither the rank notice nor a room or session list.
  const Case cases[] = {
      {"below the level", 2, true, true, 4, {dialog}},        {"below the level, asked", 2, true, false, 4, {}},
      {"at the level", 3, true, true, 0, {kShowCompetitive}}, {"above the level", 9, true, true, 0, {kShowCompetitive}},
      {"at the level, asked", 3, true, false, 0, {}},         {"switched off", 9, false, true, 4, {dialog}},
  };
  for (const char* command : {"llcustom@selectroom_ui~1,0", "llcustom@selectsession_ui~1"}) {
    for (const Case& c : cases) {
      LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_nLevel = c.level;
      LMPlayerConfigManager::getInstance()->setValue(5, 50002, c.switchOn);
      EXPECT_EQ(RunCommand(command, c.flag), c.result) << command << ": " << c.what;
      EXPECT_EQ(m_bus.take(), c.events) << command << ": " << c.what;
    }
  }
  // Other modes are not gated.
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_nLevel = 1;
  // The last case left the switch off and the level is now 1, so both conditions of the gate fail,
  // and mode 2 still opens.
  EXPECT_EQ(RunCommand("llcustom@selectroom_ui~2,0", true), 0);
  EXPECT_EQ(RunCommand("llcustom@selectsession_ui~2", true), 0);
}

TEST_F(RoomCommandsTest, UnlockTextIsFilledNotInterpretedAndKeptToItsBuffer) {
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_nLevel = 0;
  // Only %d is replaced. Were this text used as a printf format, %s and %n would reach for
  // arguments that nobody passed.
  outer()->m_mapStringInfo[321] = "Level %d, %s %n";
  EXPECT_EQ(RunCommand("llcustom@selectsession_ui~1", true), 4);
  EXPECT_EQ(m_bus.take(), std::vector<std::string>{DialogLine("Level 3, %s %n")});
  outer()->m_mapStringInfo[321] = "%d" + std::string(400, 'x');
  EXPECT_EQ(RunCommand("llcustom@selectsession_ui~1", true), 4);
  // The filled text would be 401 characters long. What arrives is the digit and 258 letters, 259
  // characters in all, which together with the terminator fill 260 bytes.
  EXPECT_EQ(m_bus.take(), std::vector<std::string>{DialogLine("3" + std::string(258, 'x'))});
}

TEST_F(RoomCommandsTest, IntoRoomInTheLobbyEntersTheSceneOrStartsQuickly) {
  EXPECT_EQ(RunCommand("llcustom@intoroom~-1", true), 0);
  EXPECT_EQ(m_bus.take(), std::vector<std::string>{kQuickStart});
  EXPECT_TRUE(ui().bAutoStartGame);

  // The flag is cleared before each further command, because the value left by the one before
  // would hide whether this one sets it.
  ui().bAutoStartGame = false;
  EXPECT_EQ(RunCommand("llcustom@intoroom~7", true), 0);
  EXPECT_TRUE(ui().bAutoStartGame);
  EXPECT_EQ(outer()->m_nCurSelectSceneID, 7);
  EXPECT_EQ(outer()->m_uBuyBeanSceneId, 7u) << "the outer-room behaviour took the entry";

  ui().bAutoStartGame = false;
  lmtest::LogCapture log;
  // An unknown scene still answers 0; the log line and the untouched flag are the only signs that
  // nothing was entered.
  EXPECT_EQ(RunCommand("llcustom@intoroom~99", true), 0);
  EXPECT_EQ(log.count("[pData] no session  pData !"), 1u);
  EXPECT_FALSE(ui().bAutoStartGame) << "no table opens for an unknown scene";
  EXPECT_EQ(outer()->m_nCurSelectSceneID, 7);
  // Nothing was taken since the quick start, so this covers the entry of scene 7 too: it reaches
  // the behaviour without raising a recorded event.
  EXPECT_TRUE(m_bus.take().empty());

  EXPECT_EQ(RunCommand("llcustom@intoroom", true), 1);
  EXPECT_EQ(log.count("Op_GoGameRoom:param_array.empty"), 1u);
}

TEST_F(RoomCommandsTest, IntoRoomAtTheTableSwitchesBetweenRoundsOfOrdinaryScenesOnly) {
  struct Case {
    const char* what;
    bool playing;
    int scene;
    const char* command;
    int result;
    std::vector<std::string> events;
  };
  const std::string dialog = DialogLine("Leave the table first");
  // What counts is the scene the player sits in, not the target. From ordinary scene 7 the move to
  // match scene 8 is allowed, while from match scene 8 even the ordinary scene 7 is refused. Quick
  // start is refused at the table even between rounds.
  const Case cases[] = {
      {"between rounds", false, 7, "llcustom@intoroom~8", 0, {EnterFromTableLine(8)}},
      {"round played", true, 7, "llcustom@intoroom~8", 2, {dialog}},
      {"match scene", false, 8, "llcustom@intoroom~7", 2, {dialog}},
      {"quick start", false, 7, "llcustom@intoroom~-1", 2, {dialog}},
  };
  for (const Case& c : cases) {
    setTable(true, c.playing, c.scene);
    for (bool flag : {false, true}) {
      lmtest::LogCapture log;
      EXPECT_EQ(RunCommand(c.command, flag), c.result) << c.what << " flag " << flag;
      // The code and the log line are the same with either flag; the event or dialog appears only
      // when the command is run.
      EXPECT_EQ(m_bus.take(), flag ? c.events : std::vector<std::string>{}) << c.what << " flag " << flag;
      EXPECT_EQ(log.contains("Op_GoGameRoom::exec, isPlaying or isMatchMode, sceneID = "), c.result == 2) << c.what;
    }
  }
  EXPECT_EQ(outer()->m_nCurSelectSceneID, 0) << "nothing is entered from the table";
  EXPECT_FALSE(ui().bAutoStartGame);
}

TEST_F(RoomCommandsTest, ListCommandsAreRefusedAtTheTableWithoutDialog) {
  setTable(true, false, 7);
  for (const char* command : {"llcustom@match_ui~3", "llcustom@chooseroom_ui~1"}) {
    for (bool flag : {false, true}) {
      EXPECT_EQ(RunCommand(command, flag), 2) << command;
      EXPECT_TRUE(m_bus.take().empty()) << command;
    }
  }
  // A refusal here is final: the command is not kept for the return to the lobby, unlike the mode
  // and session commands.
  EXPECT_TRUE(LMFakeUrlMgr::getInstance()->pendingOps().empty());
}

TEST_F(RoomCommandsTest, LobbyCommandsAtTheTableLeaveItAndRunWhenTheLobbyIsBack) {
  struct Case {
    const char* command;
    std::vector<std::string> inLobby;
  };
  const Case cases[] = {
      {"llcustom@selectmode_ui", {kSwitchToMode}},
      {"llcustom@selectroom_ui~0,1", {kRankMoved, SwitchToRoomLine(11, 0, 1, 1)}},
      {"llcustom@selectsession_ui~2", {kRankMoved, SwitchToSessionLine(2)}},
  };
  for (const Case& c : cases) {
    // The pass before ended in the lobby, so the table has to be set up again.
    setTable(true, false, 7);
    EXPECT_EQ(RunCommand(c.command, false), 0) << c.command;
    EXPECT_TRUE(m_bus.take().empty()) << c.command;
    // Asking alone queues nothing; otherwise the run below would leave two entries pending.
    EXPECT_TRUE(LMFakeUrlMgr::getInstance()->pendingOps().empty()) << c.command;

    EXPECT_EQ(RunCommand(c.command, true), 0) << c.command;
    EXPECT_EQ(m_bus.take(), (std::vector<std::string>{kLeaveReq, kLeaveTouch})) << c.command;
    ASSERT_EQ(LMFakeUrlMgr::getInstance()->pendingOps().size(), 1u) << c.command;

    // The lobby is back: the logic has left the game and the command runs there.
    setTable(false, false, 0);
    LMFramework::LMEventParamBase lobby;
    lobby.strParam1 = "LMOuterMainScene";
    // This time the announcement goes over the event bus, so the manager's own subscription is
    // tested as well. The events are compared right after it, so the deferred command must have
    // run before SendEvent returns.
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_INNER_REPLACE_SCENE_DONE, &lobby);
    EXPECT_EQ(m_bus.take(), c.inLobby) << c.command;
    EXPECT_TRUE(LMFakeUrlMgr::getInstance()->pendingOps().empty()) << c.command;
  }
}

TEST_F(RoomCommandsTest, LobbyCommandsDuringAPlayedRoundAreRefusedWithTheDialog) {
  setTable(true, true, 7);
  for (const char* command : {"llcustom@selectmode_ui", "llcustom@selectroom_ui~0,1", "llcustom@selectsession_ui~2"}) {
    EXPECT_EQ(RunCommand(command, false), 2) << command;
    EXPECT_TRUE(m_bus.take().empty()) << command;
    EXPECT_EQ(RunCommand(command, true), 2) << command;
    EXPECT_EQ(m_bus.take(), std::vector<std::string>{DialogLine("Leave the table first")}) << command;
  }
  EXPECT_TRUE(LMFakeUrlMgr::getInstance()->pendingOps().empty());
  // The competitive gate is not asked at the table: the lobby decides once it is back.
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_nLevel = 0;
  setTable(true, false, 7);
  // In the lobby, the same question at level 0 would be answered with 4.
  EXPECT_EQ(RunCommand("llcustom@selectsession_ui~1", false), 0);
}

TEST_F(RoomCommandsTest, ModeListsOfUnequalLengthAreNeverReadPastTheirEnd) {
  MODE_BTN_CFG& mode = outer()->m_SessionCfg.vecModeBtnCfg[2];
  mode.vecSessionBtnCfgIndex.resize(1);  // three pointers, one index
  lmtest::LogCapture log;
  // The limit is the length of the index list. Position 2 is refused against size 1 although the
  // pointer list still holds three entries; position 0 exists in both lists and opens.
  EXPECT_EQ(RunCommand("llcustom@selectroom_ui~2,2", true), 1);
  EXPECT_EQ(log.count("Op_OpenSelectRoomUI::touch index error index=2, mnSelectModeIndex=2, size=1"), 1u);
  EXPECT_EQ(RunCommand("llcustom@selectroom_ui~2,0", true), 0);
}

TEST_F(RoomCommandsTest, MatchListWithoutItsModeLogsTheModeError) {
  // Modes 0 and 1 remain, while match_ui~4 needs mode 3. The mode is checked before anything is
  // raised, and the index=0 in the log is the session position that the command would have used.
  outer()->m_SessionCfg.vecModeBtnCfg.resize(2);
  lmtest::LogCapture log;
  EXPECT_EQ(RunCommand("llcustom@match_ui~4", true), 1);
  EXPECT_EQ(log.count("Op_OpenChooseMatchUI::touch index error index=0, mnSelectModeIndex=3, vecMode=2"), 1u);
  EXPECT_TRUE(m_bus.take().empty());
}

}  // namespace
}  // namespace roomcmdtest
