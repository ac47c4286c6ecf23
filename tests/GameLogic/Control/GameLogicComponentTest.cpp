// Game-logic component: the table's unit manager by play mode, the lobby and table states,
// event hand-over, the resource packages and their state file, the key-file announcements,
// the purge of stale package files and the package base address.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Download/Source/ILMDownloadManager.h"
#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "framework/Logic/LogicUnit.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "platform/ComponentManager.h"
#include "platform/ProgramDir.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using NLogic::CGameLogicComponent;
using Calls = std::vector<std::string>;

// The download state file's section and the package names follow the build's version.
std::string VersionSection() { return std::string("Ver_") + CGameLogicComponent::kVersionText; }
// The name is put together here independently of the component. Package(2) gives
// "vexel_0217020015_Pack_02.7z". The zero before the number is fixed text, so this suits single
// digits only.
std::string Package(int number) {
  return std::string("vexel_0") + CGameLogicComponent::kVersionNumber + "_Pack_0" + std::to_string(number) + ".7z";
}

// Managers, units and the download double write into one list, which is what makes the order
// between different objects testable. Destructors write to it as well, so tests clear it right
// before the step they examine.
Calls g_calls;

// Stands in for whichever manager class the component asks for and keeps that class name as its
// label. Each override notes the call and leaves the real work to the base, so units are really
// created, entered and ticked.
class RecordingManager : public LMFramework::CLogicUnitManagerBase {
public:
  explicit RecordingManager(std::string name) : m_name(std::move(name)) {}
  ~RecordingManager() override { g_calls.push_back("delete " + m_name); }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override {
    // The suffix shows that the component passes the manager's own handle as sender, although the
    // tests send their events with no sender at all.
    g_calls.push_back(m_name + " event " + std::to_string(nEventID) + (sender == getHandle() ? " as itself" : ""));
    CLogicUnitManagerBase::EventProc(nType, nEventID, pParam, sender);
    // The base's answer is dropped. Event 1 counts as consumed and others do not, which lets a
    // test see that the component hands the manager's answer back.
    return nEventID == 1;
  }
  // Defined further down because the body needs the complete RecordingUnit type.
  void createUnits() override;
  void initUnits() override {
    g_calls.push_back(m_name + " init");
    CLogicUnitManagerBase::initUnits();
  }
  void exitUnits() override {
    g_calls.push_back(m_name + " exit");
    CLogicUnitManagerBase::exitUnits();
  }
  const std::string& name() const { return m_name; }

private:
  std::string m_name;
};

// The recording manager's one unit: says when it is entered and ticked.
class RecordingUnit : public LMFramework::CLogicUnit {
public:
  // The unit gets its manager's name, so the "enter" and "update" lines in the expectations come
  // from the unit, while "create", "init", "exit" and "event" come from the manager.
  explicit RecordingUnit(std::string name) : m_name(std::move(name)) {}
  void onEnter() override { g_calls.push_back(m_name + " enter"); }
  // std::to_string prints six decimals, so a step of 0.25 reads "0.250000".
  void update(double dt) override { g_calls.push_back(m_name + " update " + std::to_string(dt)); }

private:
  std::string m_name;
};

void RecordingManager::createUnits() {
  // The common set came first: its units are in the creation list already.
  g_calls.push_back(m_name + " create after " + std::to_string(getCreationList().size()) + " common");
  // The string is the key under which findUnit() and handleCommand() look the unit up. It differs
  // from the manager's name on purpose of the lookup, so it stays the same for lobby and table.
  addUnit(new RecordingUnit(m_name), "class Recording");
}

// Plays the download subsystem without any transfer: it collects the requests, answers them with
// the value of accept, and keeps the callbacks so that a test can report progress or an unpacked
// package itself.
class RecordingDownloads : public lm_common::Component_impl<ILMDownloadManager, RecordingDownloads> {
public:
  bool accept = true;
  std::vector<DownloadRequest> requests;
  UnpackedCallback unpacked;
  ProgressCallback progress;
  DownloadedCallback finished;
  void Initialize() override { g_calls.push_back("downloads initialize"); }
  void SetCallbacks(UnpackedCallback u, ProgressCallback p, DownloadedCallback f) override {
    unpacked = std::move(u);
    progress = std::move(p);
    finished = std::move(f);
  }
  bool Download(DownloadRequest request) override {
    // The request is noted before the answer is given, so refused requests are counted too.
    requests.push_back(request);
    return accept;
  }
  void ObtainResource(const char*, ResourceRequester*) override {}
};

// Records window/server events sent to "lm_mainUI".
class MainUIRecorder : public LMFramework::LMEventHandler {
public:
  MainUIRecorder() : LMFramework::LMEventHandler(true) {
    // The name has to be set before reRegister(), since the component's messages are addressed to
    // the handler registered as "lm_mainUI".
    setName("lm_mainUI");
    reRegister();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    // A missing parameter, or one of another type, yields null here and is recorded with empty
    // texts and -1 instead of being read.
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    // The form is type/id, then both texts in brackets, then the number: "10/100357 [pack] [] 42"
    // is a progress report of 42.
    events.push_back(std::to_string(nType) + "/" + std::to_string(nEventID) + " [" + (base ? base->strParam1 : "") +
                     "] [" + (base ? base->strParam2 : "") + "] " + std::to_string(base ? base->nParam1 : -1));
    return true;
  }
  std::vector<std::string> events;
};

class GameLogicComponentTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_calls.clear();
    lm::SetProgramDir(dir.path());
    // With this maker installed, the component builds recording managers. The name it passes is
    // its choice for the play mode, and that choice is what the tests compare.
    CGameLogicComponent::SetUnitManagerMaker(
        [](const std::string& name) -> LMFramework::CLogicUnitManagerBase* { return new RecordingManager(name); });
    auto* store = LMDataManager::GetInstancePtr();
    // The data store outlives a test, so leftover scenes, the in-game flag and the chosen scene
    // are all reset before the component looks at them.
    store->getOuterGameData()->m_vecSceneData.clear();
    store->m_bIsLogicInGame = false;
    store->getInGameUserData()->Reset();
  }
  void TearDown() override {
    CGameLogicComponent::SetUnitManagerMaker(nullptr);
    CGameLogicComponent::SetDownloadManagerMaker(nullptr);
    // Components are released here while the event manager and the temporary folder still exist;
    // both are members and go away only after TearDown().
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData.clear();
    lm::SetProgramDir("");
  }
  // This only puts the scene on the list. The table to enter is chosen separately with
  // setSceneID(), which lets a test select an id that is not listed.
  static void AddScene(uint32_t id, int mode) {
    LMOneSceneData scene;
    scene.unSceneID = id;
    scene.nPlayMode = mode;
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData.push_back(scene);
  }
  static std::string CurrentName(const CGameLogicComponent& logic) {
    // "none" covers both no current manager and one that did not come from the recording maker.
    auto* manager = dynamic_cast<RecordingManager*>(logic.getCurrentUnitManager());
    return manager ? manager->name() : "none";
  }
  std::string StateOf(const std::string& package) {
    LMConfigDataBase* state =
        ConfigManager::GetInstance()->GetConfigData(dir.path() + "/Download/IncreDown.ini", CONFIG_FILE_INI, true);
    return state ? state->getString(VersionSection(), package, false) : "<none>";
  }

  // The component registers itself by name with this event manager, so one has to exist throughout
  // each test.
  LMFramework::LMEventManager events;
  lmtest::TempDir dir;
};

TEST_F(GameLogicComponentTest, TableManagerAndLifeStyleByPlayMode) {
  struct Case {
    int mode;
    const char* manager;  // null: no table manager
    int lifeStyle;
  };
  // The life style follows the manager's family: 0 for the normal and wild ones, 3 for challenge,
  // 1 for competitive. It is -1 where no table manager is made. Modes 8, 9, 25 and 31 lie between
  // or next to known ones, so a check by range would not pass.
  const Case kCases[] = {
      {28, "NLogic::CGameUnitManagerNormal", 0},
      {0, "NLogic::CGameUnitManagerNormal", 0},
      {26, "NLogic::CGameUnitManagerNormal", 0},
      {1, "NLogic::CGameUnitManagerWild", 0},
      {21, "NLogic::CGameUnitManagerWildEx", 0},
      {2, "NLogic::GameUnitManagerChallenge", 3},
      {6, "NLogic::GameUnitManagerChallenge", 3},
      {29, "NLogic::GameUnitManagerChallenge", 3},
      {30, "NLogic::GameUnitManagerChallenge", 3},
      {3, "NLogic::GameUnitManagerChallengeWild", 3},
      {7, "NLogic::GameUnitManagerChallengeWild", 3},
      {22, "NLogic::GameUnitManagerChallengeWildEx", 3},
      {23, "NLogic::GameUnitManagerChallengeWildEx", 3},
      {4, "NLogic::CGameUnitManagerCompetitive", 1},
      {27, "NLogic::CGameUnitManagerCompetitive", 1},
      {5, "NLogic::CGameUnitManagerCompetitiveWild", 1},
      {24, "NLogic::CGameUnitManagerCompetitiveWildEx", 1},
      {8, nullptr, -1},
      {9, nullptr, -1},
      {25, nullptr, -1},
      {31, nullptr, -1},
      {99, nullptr, -1},
  };
  auto* store = LMDataManager::GetInstancePtr();
  for (const auto& c : kCases) {
    store->getOuterGameData()->m_vecSceneData.clear();
    AddScene(500, c.mode);
    // The reset keeps the life style of the case before from showing up in a mode that sets none.
    store->getInGameUserData()->Reset();
    store->getInGameUserData()->setSceneID(500);
    CGameLogicComponent logic;
    // The lobby is entered first so that its exit can be observed; the list is then cleared of the
    // lines that this produced.
    logic.createOuterUnitManager();
    g_calls.clear();
    lmtest::LogCapture capture;
    logic.initInner();
    if (c.manager) {
      const std::string m = c.manager;
      // The lobby leaves before the table's manager is created, and that manager is initialised
      // before its units are entered. The 32 common units are in its creation list by the time
      // createUnits() runs.
      EXPECT_EQ(g_calls, (Calls{"NLogic::COuterUnitManagerNormal exit", m + " create after 32 common", m + " init",
                                m + " enter"}))
          << "mode " << c.mode;
      EXPECT_EQ(CurrentName(logic), m) << "mode " << c.mode;
      EXPECT_TRUE(store->m_bIsLogicInGame) << "mode " << c.mode;
    } else {
      // The lobby stays entered and current.
      EXPECT_TRUE(g_calls.empty()) << "mode " << c.mode;
      EXPECT_EQ(CurrentName(logic), "NLogic::COuterUnitManagerNormal") << "mode " << c.mode;
      EXPECT_FALSE(store->m_bIsLogicInGame) << "mode " << c.mode;
      EXPECT_TRUE(capture.contains(
          "NLogic::CGameLogicComponent::initInner, NOT FOUND HOW TO MAKE A INNER LogicUnit !!! nSceneID = 500"));
    }
    // This holds for both branches, so a mode without a manager must also leave the life style
    // alone.
    EXPECT_EQ(store->getInGameUserData()->m_eLifeStyle, c.lifeStyle) << "mode " << c.mode;
  }
}

TEST_F(GameLogicComponentTest, SceneMissingFromTheListKeepsTheLobby) {
  // SetUp() emptied the scene list, so id 77 has no play mode from which a manager could be
  // chosen.
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(77);
  CGameLogicComponent logic;
  logic.createOuterUnitManager();
  logic.initInner();
  EXPECT_EQ(logic.getInnerUnitManager(), nullptr);
  g_calls.clear();
  // Events still reach the lobby.
  EXPECT_TRUE(logic.EventProc(LM_EV_TP_GAME_MSG, 1, nullptr, LMFramework::LMEventHandle::None()));
  EXPECT_EQ(g_calls, (Calls{"NLogic::COuterUnitManagerNormal event 1 as itself"}));
}

TEST_F(GameLogicComponentTest, LobbyAndTableStates) {
  AddScene(10, 1);
  auto* store = LMDataManager::GetInstancePtr();
  store->getInGameUserData()->setSceneID(10);
  CGameLogicComponent logic;
  // The cast selects the component's handler base, which is the pointer type the event manager
  // stores.
  EXPECT_EQ(events.GetHandlerByName("lm_GameLogic").pHandler, static_cast<LMFramework::LMEventHandler*>(&logic));

  // Unset: events are not consumed, nothing is ticked.
  lmtest::LogCapture capture;
  EXPECT_FALSE(logic.EventProc(LM_EV_TP_GAME_MSG, 1, nullptr, LMFramework::LMEventHandle::None()));
  EXPECT_TRUE(capture.contains("[EventProc]: no current Logic! event type=1, id=1"));
  logic.tick(0.5);
  EXPECT_EQ(logic.findLogicUnit("X"), nullptr);
  EXPECT_TRUE(g_calls.empty());

  logic.createOuterUnitManager();
  EXPECT_EQ(g_calls, (Calls{"NLogic::COuterUnitManagerNormal create after 32 common",
                            "NLogic::COuterUnitManagerNormal init", "NLogic::COuterUnitManagerNormal enter"}));
  g_calls.clear();
  logic.initInner();
  logic.tick(0.25);
  // The recording manager answers event 2 with false, and the component must pass that on rather
  // than report success.
  EXPECT_FALSE(logic.EventProc(LM_EV_TP_GAME_MSG, 2, nullptr, LMFramework::LMEventHandle::None()));
  EXPECT_EQ(logic.handleCommand("class Recording"), logic.getInnerUnitManager()->findUnit("class Recording"));
  // The comparison above would also hold for two null pointers, so this shows that the unit was
  // really found.
  EXPECT_NE(logic.handleCommand("class Recording"), nullptr);
  EXPECT_EQ(logic.handleCommand("class NLogic::CBehaviorGive"), nullptr);
  EXPECT_EQ(g_calls,
            (Calls{"NLogic::COuterUnitManagerNormal exit", "NLogic::CGameUnitManagerWild create after 32 common",
                   "NLogic::CGameUnitManagerWild init", "NLogic::CGameUnitManagerWild enter",
                   "NLogic::CGameUnitManagerWild update 0.250000", "NLogic::CGameUnitManagerWild event 2 as itself"}));
  EXPECT_TRUE(store->m_bIsLogicInGame);

  // Back to the lobby: the table's manager leaves at once and is deleted at the next tick;
  // the lobby's is made once.
  g_calls.clear();
  logic.createOuterUnitManager();
  // There is no create or init line for the lobby: its first manager was kept and is simply
  // entered again.
  EXPECT_EQ(g_calls, (Calls{"NLogic::CGameUnitManagerWild exit", "NLogic::COuterUnitManagerNormal enter"}));
  // The component lets go of the table's manager at once, although the object itself lives on
  // until the next tick.
  EXPECT_EQ(logic.getInnerUnitManager(), nullptr);
  g_calls.clear();
  logic.tick(0.5);
  // The deletion comes first in the tick, before the lobby is updated.
  EXPECT_EQ(g_calls, (Calls{"delete NLogic::CGameUnitManagerWild", "NLogic::COuterUnitManagerNormal update 0.500000"}));
  EXPECT_EQ(CurrentName(logic), "NLogic::COuterUnitManagerNormal");
  EXPECT_FALSE(store->m_bIsLogicInGame);
}

TEST_F(GameLogicComponentTest, ASecondTableEnteredLetsTheFirstTableLeaveFirst) {
  AddScene(10, 1);
  // Both scenes have the same play mode, so the two managers share one name; the order of exit and
  // create tells them apart.
  AddScene(11, 1);
  auto* store = LMDataManager::GetInstancePtr();
  CGameLogicComponent logic;
  logic.createOuterUnitManager();
  store->getInGameUserData()->setSceneID(10);
  logic.initInner();
  g_calls.clear();
  store->getInGameUserData()->setSceneID(11);
  logic.initInner();
  // The first table leaves before the second is created. The lobby's exit is noted again although
  // it was left for the first table already. There is no delete line, since a replaced manager is
  // not destroyed inside initInner().
  EXPECT_EQ(g_calls, (Calls{"NLogic::COuterUnitManagerNormal exit", "NLogic::CGameUnitManagerWild exit",
                            "NLogic::CGameUnitManagerWild create after 32 common", "NLogic::CGameUnitManagerWild init",
                            "NLogic::CGameUnitManagerWild enter"}));
  EXPECT_NE(logic.getInnerUnitManager(), nullptr);
  EXPECT_EQ(logic.getCurrentUnitManager(), logic.getInnerUnitManager());
}

TEST_F(GameLogicComponentTest, FactoriesHandOutOneObjectWhileTheRegistryHoldsIt) {
  auto* registry = lm_common::ComponentManager::GetInstance();
  lm_common::IComponent* logic = registry->GenComponent("NLogic::CGameLogicComponent");
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(registry->GenComponent("NLogic::CGameLogicComponent"), logic);
  // No download subsystem installed: no download component.
  EXPECT_EQ(registry->GenComponent("LMDownloadManager"), nullptr);
  // After the release the old pointer must not be used any more. It is not compared with the new
  // one either, because the allocator may hand out the same address again.
  registry->ReleaseAllComponents();
  lm_common::IComponent* again = registry->GenComponent("NLogic::CGameLogicComponent");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(registry->HasComponent(again));
  logic = again;
  // FindComponent() goes by the id given here, not by the class name used to create the component.
  logic->setId("lm_GameLogic");
  EXPECT_EQ(registry->FindComponent("lm_GameLogic"), logic);
  EXPECT_TRUE(logic->enabled());
}

TEST_F(GameLogicComponentTest, PackagesAreRequestedUntilDoneAndAnnouncedFromTheirKeyFiles) {
  // The file has to be there before the component is generated, since the address is checked right
  // after that.
  dir.write("gameConfig.xml",
            "<?xml version=\"1.0\"?>\n<config>\n<fileList srvdir=\"https://cdn.example/pk/\" n=\"1\">\n");
  // The maker hands this object to the registry, and the raw pointer kept here stays usable
  // because the components are released only in TearDown().
  auto* downloads = new RecordingDownloads();
  CGameLogicComponent::SetDownloadManagerMaker([downloads] { return downloads; });
  auto* registry = lm_common::ComponentManager::GetInstance();
  registry->GenComponent("LMDownloadManager")->setId("lm_download");
  auto* logic = dynamic_cast<CGameLogicComponent*>(registry->GenComponent("NLogic::CGameLogicComponent"));
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(logic->getSrvDir(), "https://cdn.example/pk/");
  MainUIRecorder mainUI;

  // Package 3 is done already; the download manager refuses package 4.
  dir.write("Download/IncreDown.ini", "[" + VersionSection() + "]\n" + Package(3) + "=done\n");
  downloads->accept = true;
  ASSERT_TRUE(registry->init());
  // Package 3 is skipped because of its "done" entry, which leaves 2 and 4. Both requests are
  // accepted, so both entries change to "doing".
  ASSERT_EQ(downloads->requests.size(), 2u);
  EXPECT_EQ(downloads->requests[0].strBaseUrl, "https://cdn.example/pk/");
  EXPECT_EQ(downloads->requests[0].strFileName, Package(2));
  EXPECT_EQ(downloads->requests[0].nPriority, 5);
  EXPECT_TRUE(downloads->requests[0].bUnpack);
  EXPECT_TRUE(downloads->requests[0].strFolder.empty());
  EXPECT_TRUE(downloads->requests[0].strSaveName.empty());
  EXPECT_EQ(downloads->requests[1].strFileName, Package(4));
  EXPECT_EQ(StateOf(Package(2)), "doing");
  EXPECT_EQ(StateOf(Package(3)), "done");
  EXPECT_EQ(StateOf(Package(4)), "doing");

  // A refused request leaves the state as it was; "doing" is asked again.
  downloads->requests.clear();
  downloads->accept = false;
  // The file is written anew with package 2 alone, so 3 and 4 have no entry.
  dir.write("Download/IncreDown.ini", "[" + VersionSection() + "]\n" + Package(2) + "=doing\n");
  logic->checkDownloads();
  // "doing" does not count as finished and a missing entry does not either, so all three packages
  // are asked for.
  EXPECT_EQ(downloads->requests.size(), 3u);
  EXPECT_EQ(StateOf(Package(2)), "doing");
  // Had the refused request been noted as "doing", the entry would not be empty here.
  EXPECT_EQ(StateOf(Package(3)), "");

  // The unpacked package is announced file by file, then marked done.
  dir.write("unpacked/KeyFiles.ctt", "image\\ui\\a.png\r\n\r\n  b.png  \n\xE7\x89\x8C.png\n");
  // Calling the callback plays the moment after unpacking. The list is cleaned line by line:
  // backslashes become slashes, the carriage return and surrounding blanks go, the empty line is
  // skipped, and the non-ASCII name passes byte for byte.
  downloads->unpacked(dir.path() + "/unpacked", Package(2));
  // The first text is the file, the second the package it came from. The package name is written
  // out here, so these lines change with the build's version number.
  EXPECT_EQ(mainUI.events, (std::vector<std::string>{
                               "10/100360 [image/ui/a.png] [vexel_0217020015_Pack_02.7z] 0",
                               "10/100360 [b.png] [vexel_0217020015_Pack_02.7z] 0",
                               "10/100360 [\xE7\x89\x8C.png] [vexel_0217020015_Pack_02.7z] 0",
                           }));
  EXPECT_EQ(StateOf(Package(2)), "done");

  // Without a key-file list the package is still marked done.
  mainUI.events.clear();
  downloads->unpacked(dir.path() + "/missing", Package(4));
  EXPECT_TRUE(mainUI.events.empty());
  EXPECT_EQ(StateOf(Package(4)), "done");

  downloads->progress("pack", 42);
  downloads->finished("pack");
  // The progress value arrives in nParam1; the report of the finished download carries 0 there.
  EXPECT_EQ(mainUI.events, (std::vector<std::string>{"10/100357 [pack] [] 42", "10/100358 [pack] [] 0"}));
}

TEST_F(GameLogicComponentTest, ThePurgeKeepsThisVersionStateFilesFoldersAndLinkTargets) {
  // The content is no valid state file on purpose of the test being about names: what stays and
  // what goes is decided without reading it.
  dir.write("Download/IncreDown.ini", "x");
  dir.write("Download/vexel_0217020015_Pack_02.7z", "x");
  // This name differs from the one above in the last digit of the version only.
  dir.write("Download/vexel_0217020014_Pack_02.7z", "x");
  dir.write("Download/other.tmp", "x");
  dir.write("Download/sub/inner.tmp", "x");
  dir.write("outside/keep.txt", "x");
  ASSERT_EQ(::symlink((dir.path() + "/outside/keep.txt").c_str(), dir.file("Download/link.txt").c_str()), 0);
  // Constructing the component is the whole action; the purge runs in its constructor, so the
  // files had to be in place before.
  CGameLogicComponent logic;
  struct stat info;
  // lstat() looks at a link itself, where stat() would follow it to its target. A result of 0
  // means that the entry still exists.
  EXPECT_EQ(::lstat(dir.file("Download/IncreDown.ini").c_str(), &info), 0);
  EXPECT_EQ(::lstat(dir.file("Download/vexel_0217020015_Pack_02.7z").c_str(), &info), 0);
  EXPECT_NE(::lstat(dir.file("Download/vexel_0217020014_Pack_02.7z").c_str(), &info), 0);
  EXPECT_NE(::lstat(dir.file("Download/other.tmp").c_str(), &info), 0);
  // The purge does not descend into folders: inner.tmp stays although other.tmp beside the folder
  // was removed.
  EXPECT_EQ(::lstat(dir.file("Download/sub/inner.tmp").c_str(), &info), 0);
  EXPECT_NE(::lstat(dir.file("Download/link.txt").c_str(), &info), 0);
  EXPECT_EQ(::lstat(dir.file("outside/keep.txt").c_str(), &info), 0);
}

TEST_F(GameLogicComponentTest, PackageBaseAddressFromGameConfig) {
  struct Case {
    const char* content;  // null: no file
    const char* expected;
  };
  // Only a missing file gives the default address. Otherwise the fileList line is used, or the
  // last line when there is none: the srvdir in the first of two lines is ignored, the one in the
  // last is taken. A line without srvdir, or with an unclosed quote, gives an empty address.
  const Case kCases[] = {
      {nullptr, CGameLogicComponent::kDefaultSrvDir},
      {"<a>\n<fileList srvdir=\"http://h/d/\">\n<b>\n", "http://h/d/"},
      {"<fileList count=\"2\">\n", ""},
      {"<fileList srvdir=\"http://unclosed\n", ""},
      {"<a srvdir=\"first\"/>\n<b/>\n", ""},
      {"<a/>\n<last srvdir=\"http://last/\"/>\n", "http://last/"},
  };
  // The file of the case before is removed each time, so that a case without content really finds
  // none. On the first pass there is nothing to remove, and the result of unlink() is ignored.
  for (const auto& c : kCases) {
    ::unlink(dir.file("gameConfig.xml").c_str());
    if (c.content) dir.write("gameConfig.xml", c.content);
    EXPECT_EQ(CGameLogicComponent::ReadSrvDir(dir.file("gameConfig.xml")), c.expected)
        << (c.content ? c.content : "none");
  }
  // This ties the component's own naming to the helper on which the other tests build their
  // expectations.
  EXPECT_EQ(CGameLogicComponent::PackageName(2), Package(2));
}

}  // namespace
