// The application object: start-up and shut-down order with recording neighbours, the
// components and their ids, stale-download removal, "GameAppInfo.ini", window callbacks,
// sound switching, the click sound and the audio settings.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/AppNeighbours.h"
#include "Data/Sub/DataManager.h"
#include "Download/Source/ILMDownloadManager.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "framework/Logic/LogicUnit.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/EngineFixture.h"
#include "engine/core/base/CCAutoreleasePool.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/director/CCNotificationCenter.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/director/CCTouchDispatcher.h"
#include "engine/core/script/CCScriptSupport.h"
#include "framework/DirUtil.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Frame/LMFrameDispatcher.h"
#include "platform/ComponentManager.h"
#include "platform/ProgramDir.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLoggerService.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TempProgramDir.h"

namespace {

using Steps = std::vector<std::string>;
// One journal shared by the components, units, event recorders and neighbours, so a single
// comparison proves the order across all of them. Tests clear it between phases; a step left from
// an earlier phase would break the next exact match.
Steps g_steps;
// Raised only by the destructors of RecordingComponent and RecordingDownloads. The recording units
// and their manager don't touch it.
int g_deleted = 0;

// Records each component's init, tick and deletion.
class RecordingComponent : public lm_common::Component_impl<lm_common::IComponent, RecordingComponent> {
public:
  explicit RecordingComponent(std::string name) : m_name(std::move(name)) {}
  ~RecordingComponent() override { ++g_deleted; }
  bool init() override {
    g_steps.push_back("init " + m_name);
    return true;
  }
  void update(double) override { g_steps.push_back("tick " + m_name); }

private:
  std::string m_name;
};

// Stands in for the download manager. Its start is noted in Initialize, not in init as in
// RecordingComponent, so "init lm_download" in a list means that the download manager's own start
// call was made.
class RecordingDownloads : public lm_common::Component_impl<ILMDownloadManager, RecordingDownloads> {
public:
  ~RecordingDownloads() override { ++g_deleted; }
  void Initialize() override { g_steps.push_back("init lm_download"); }
  void SetCallbacks(UnpackedCallback, ProgressCallback, DownloadedCallback) override {}
  bool Download(DownloadRequest) override { return false; }
  void ObtainResource(const char*, ResourceRequester*) override {}
  void update(double) override { g_steps.push_back("tick lm_download"); }
};

// A plain function, because the registry is given it as a factory. The registry's release then has
// to delete the object, which g_deleted confirms.
lm_common::IComponent* MakeFakeUrl() { return new RecordingComponent("lm_FakeUrl"); }

// The one unit of a recording manager: says when it is entered and ticked.
class RecordingUnit : public LMFramework::CLogicUnit {
public:
  explicit RecordingUnit(std::string name) : m_name(std::move(name)) {}
  void onEnter() override { g_steps.push_back("enter " + m_name); }
  // Notes the component's name and not m_name: a tick gets here only if the real game logic
  // component passes its own tick on to its units.
  void update(double) override { g_steps.push_back("tick lm_GameLogic"); }

private:
  std::string m_name;
};

// Made in place of the real unit managers by the maker set in SetUp. The name asked for ends up in
// the unit's "enter" step, which is how a test sees which manager the game logic chose.
class RecordingUnits : public LMFramework::CLogicUnitManagerBase {
public:
  explicit RecordingUnits(std::string name) : m_name(std::move(name)) {}
  void createUnits() override { addUnit(new RecordingUnit(m_name), "class Recording"); }

private:
  std::string m_name;
};

// Records window/server events under its name.
class NamedRecorder : public LMFramework::LMEventHandler {
public:
  // The name is set first and the handler registered again after it, so that the event manager
  // knows the handler by that name.
  explicit NamedRecorder(const std::string& name) : LMFramework::LMEventHandler(true) {
    setName(name);
    reRegister();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    // The cast gives null for a missing parameter and for one of another type, and the line then
    // ends after the event number, as in "lm_ResizableManger 7/100088". With a base parameter it
    // goes on, as in "music 7/100236 1 [Special/SpecOk.ogg]".
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    g_steps.push_back(m_strName + " " + std::to_string(nType) + "/" + std::to_string(nEventID) +
                      (base ? " " + std::to_string(base->nParam1) + " [" + base->strParam1 + "]" : ""));
    return true;
  }
};

// Records local events.
class LocalRecorder : public IEventHandler {
public:
  explicit LocalRecorder(std::initializer_list<int> ids) {
    for (int id : ids) subscribeEvent(id, this, &LocalRecorder::onEvent);
  }
  void onEvent(int nEventID, LMFramework::LMEventParam*) { g_steps.push_back("local " + std::to_string(nEventID)); }
};

// Calls that make something happen add a step. The questions about settings, handles and whether
// music plays, and the making of a music parameter, answer without one, so the expected lists
// don't depend on how often the application asks.
class RecordingNeighbours : public IAppNeighbours {
public:
  bool cassia = false;
  std::map<std::string, int> ints;
  std::map<std::string, bool> bools;
  std::function<void()> loginAudio;
  // Borrowed from the test that sets them. While one is null its getter returns an empty handle,
  // which stands for a receiver that doesn't exist.
  NamedRecorder* music = nullptr;
  NamedRecorder* dialogs = nullptr;
  cocos2d::CCScene* back = nullptr;
  std::vector<float> statistics;

  void rec(const std::string& s) { g_steps.push_back(s); }
  void createSceneManager() override { rec("createSceneManager"); }
  void deleteSceneManager() override { rec("deleteSceneManager"); }
  bool registerSceneCreator(const std::string& name) override {
    rec("register " + name);
    return true;
  }
  void unregisterSceneCreator(const std::string& name) override { rec("unregister " + name); }
  void createScene(const std::string& name) override { rec("createScene " + name); }
  bool runScene(const std::string& name) override {
    rec("runScene " + name);
    return true;
  }
  bool setLoginAudioCallback(std::function<void()> callback) override {
    rec("setLoginAudioCallback");
    loginAudio = std::move(callback);
    return true;
  }
  cocos2d::CCScene* getBackScene() override {
    rec("getBackScene");
    return back;
  }
  void ensureAppResourceClean() override { rec("ensureAppResourceClean"); }
  void initSearchPath() override { rec("initSearchPath"); }
  void checkConfigUpdate(bool forced) override { rec(std::string("checkConfigUpdate ") + (forced ? "1" : "0")); }
  void checkKeyFiles() override { rec("checkKeyFiles"); }
  void startPictureDownloads() override { rec("startPictureDownloads"); }
  void stopPictureDownloads() override { rec("stopPictureDownloads"); }
  void pauseBackgroundMusic() override { rec("pauseBackgroundMusic"); }
  void resumeBackgroundMusic() override { rec("resumeBackgroundMusic"); }
  void setMusicEnabled(bool on) override { rec(std::string("music ") + (on ? "on" : "off")); }
  void setEffectEnabled(bool on) override { rec(std::string("effects ") + (on ? "on" : "off")); }
  void setVibrateEnabled(bool on) override { rec(std::string("vibrate ") + (on ? "on" : "off")); }
  bool isBackgroundMusicPlaying() override { return true; }
  void setBackgroundMusicVolume(float volume) override { rec("volume " + std::to_string(volume)); }
  // Builds the plain base parameter instead of the music one, because NamedRecorder can print only
  // the base fields: the command becomes the number and the path the text in brackets.
  std::unique_ptr<LMFramework::LMEventParam> makeMusicParam(int command, const std::string& path) override {
    auto param = std::make_unique<LMFramework::LMEventParamBase>();
    param->nParam1 = command;
    param->strParam1 = path;
    return param;
  }
  LMFramework::LMEventHandle getMusicControllerHandle() override {
    return music ? music->getHandle() : LMFramework::LMEventHandle();
  }
  int getLocalRecordInt(const std::string& key, const std::string&, int def) override {
    // Looks before indexing, since operator[] on a map would insert a zero and hide the caller's
    // default from then on. The section name is ignored; keys alone tell the settings apart.
    return ints.count(key) ? ints[key] : def;
  }
  bool getLocalRecordBool(const std::string& key, const std::string&, bool def) override {
    return bools.count(key) ? bools[key] : def;
  }
  void ensureResizeManager() override { rec("ensureResizeManager"); }
  LMFramework::LMEventHandle getDialogManagerHandle() override {
    return dialogs ? dialogs->getHandle() : LMFramework::LMEventHandle();
  }
  std::function<void(float)> getStatisticsHook() override {
    rec("getStatisticsHook");
    // The hook keeps a pointer to this object. The fixture owns the neighbours, so they outlive an
    // application object made inside a test's body.
    return [this](float value) { statistics.push_back(value); };
  }
  bool initCassia() override {
    rec("initCassia");
    return cassia;
  }
  void finiCassia() override { rec("finiCassia"); }
  // A null state leaves "no state" in the journal, so the start-up list matches only if the Lua
  // state exists before the bindings are opened.
  void openFrameworkBindings(lua_State* state) override { rec(state ? "bindings framework" : "no state"); }
  void openWidgetBindings(lua_State* state) override { rec(state ? "bindings widgets" : "no state"); }
  void openDataBindings(lua_State* state) override { rec(state ? "bindings data" : "no state"); }
};

class AppDelegateTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_steps.clear();
    g_deleted = 0;
    lm::SetProgramDir(dir.path());
    // The application starts the SDK, whose report service connects at once.
    dir.writeLoopbackServerList();
    // Has to be in place before a launch creates the game logic, or the real units would start and
    // their work would mix with the recorded steps.
    NLogic::CGameLogicComponent::SetUnitManagerMaker(
        [](const std::string& name) -> LMFramework::CLogicUnitManagerBase* { return new RecordingUnits(name); });
  }
  void TearDown() override {
    NLogic::CGameLogicComponent::SetUnitManagerMaker(nullptr);
    // The maker set by the start-up test captures a raw pointer to an object that is deleted with
    // the components. Left in place, it would hand that dead pointer to the next test's launch.
    NLogic::CGameLogicComponent::SetDownloadManagerMaker(nullptr);
    // Covers a test that stopped early at an ASSERT and left components registered. They go while
    // the engine is still up, and the program folder is reset last.
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    EngineFixture::TearDown();
    lm::SetProgramDir("");
  }
  static uint32_t Version() {
    return static_cast<uint32_t>(NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber());
  }
  std::string Marker(uint32_t v) {
    // The number's four bytes, lowest first: 0x01020304 becomes 04 03 02 01. The list of
    // characters fixes the length at four, so a zero byte doesn't end the string early as it would
    // in a C string.
    return std::string(
        {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)});
  }
  bool Exists(const std::string& relative) {
    struct stat info;
    // Asks about the entry itself and not what a link points to, so a link with a missing target
    // still counts as existing.
    return ::lstat(dir.file(relative).c_str(), &info) == 0;
  }

  lmtest::TempProgramDir dir;
  RecordingNeighbours neighbours;
};

TEST_F(AppDelegateTest, StartUpAndShutDownInOrder) {
  auto* downloads = new RecordingDownloads();
  // The test keeps the raw pointer to compare it with the registered component later. It isn't
  // deleted here: the registry does that when the application object goes.
  NLogic::CGameLogicComponent::SetDownloadManagerMaker([downloads] { return downloads; });
  lm_common::ComponentManager::GetInstance()->set_factory("LMFakeUrlHandler", MakeFakeUrl);
  lmtest::LogCapture capture;
  {
    LocalRecorder local({LM_EV_UIE_PROGRAM_INIT, LM_EV_UI_APPLICATION_READY_TO_QUIT});
    auto app = std::make_unique<AppDelegate>(&neighbours, nullptr);
    EXPECT_EQ(g_steps,
              (Steps{"createSceneManager", "register LMLoginSceneEx", "register LMOuterMainScene",
                     "register LMGameScene", "ensureAppResourceClean", "initSearchPath", "checkConfigUpdate 1"}));
    EXPECT_TRUE(capture.contains("[AppDelegate]: [[MainProc]][[OneInstance]] start instance!"));
    g_steps.clear();
    // Set after the constructor and still in time, since initCassia is asked only during the
    // launch, as the two step lists show.
    neighbours.cassia = true;
    // Both values are set to something the launch has to change, so the later checks for no
    // statistics and a 1/60 interval can't pass on the director's earlier state.
    cocos2d::CCDirector::sharedDirector()->setDisplayStats(true);
    cocos2d::CCDirector::sharedDirector()->setAnimationInterval(0.5);
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    // The game logic is the real component and notes no "init" of its own; the entry of its unit
    // shows its place instead. The key files are checked before the program event goes out, and
    // the login scene runs before its audio callback is set.
    EXPECT_EQ(g_steps,
              (Steps{"init lm_download", "init lm_FakeUrl", "getStatisticsHook",
                     "enter NLogic::COuterUnitManagerNormal", "checkKeyFiles", "local 100240", "getBackScene",
                     "createScene LMLoginSceneEx", "runScene LMLoginSceneEx", "setLoginAudioCallback", "initCassia",
                     "startPictureDownloads", "bindings framework", "bindings widgets", "bindings data"}));
    auto* registry = lm_common::ComponentManager::GetInstance();
    EXPECT_EQ(registry->FindComponent("lm_download"), downloads);
    EXPECT_NE(dynamic_cast<NLogic::CGameLogicComponent*>(registry->FindComponent("lm_GameLogic")), nullptr);
    EXPECT_EQ(registry->FindComponent("lm_uiinGame"), nullptr);
    EXPECT_NE(registry->FindComponent("lm_FakeUrl"), nullptr);
    EXPECT_EQ(registry->GetComponentCount(), 3u);
    EXPECT_TRUE(capture.contains("AppDelegate::applicationDidFinishLaunching bUseCassia = 1"));
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    EXPECT_TRUE(director->isDrawCassia());
    EXPECT_TRUE(director->getTouchDispatcher()->isMouseCassia());
    EXPECT_EQ(director->getProjection(), cocos2d::kCCDirectorProjection2D);
    EXPECT_EQ(director->getOpenGLView(), cocos2d::CCEGLView::sharedOpenGLView());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    const std::vector<std::string>& paths = cocos2d::CCFileUtils::sharedFileUtils()->getSearchPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), DirUtil::getDocumentDir() + "image/"), paths.end());
    EXPECT_TRUE(cocos2d::CCEGLView::sharedOpenGLView()->isWndReady());
    EXPECT_NE(cocos2d::CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);

    // The frame dispatcher is scheduled: a director frame ticks every component.
    g_steps.clear();
    director->mainLoop(1.f / 60);
    EXPECT_EQ(g_steps, (Steps{"tick lm_download", "tick lm_GameLogic", "tick lm_FakeUrl"}));
    // The director's once-a-second value reaches the statistics hook installed at launch.
    EXPECT_TRUE(neighbours.statistics.empty());
    // The frame before this one lasted 1/60 of a second and reported nothing. This one carries the
    // total past a full second, which yields exactly one value.
    director->mainLoop(1.f);
    EXPECT_EQ(neighbours.statistics.size(), 1u);

    g_steps.clear();
    app->applicationDidAskToQuit();
    // The quit event comes last, so whoever hears it finds Cassia and the picture downloads
    // already stopped.
    EXPECT_EQ(g_steps, (Steps{"finiCassia", "stopPictureDownloads", "local 100603"}));
    EXPECT_TRUE(capture.contains("[applicationDidAskToQuit]: enter!"));
    g_steps.clear();
    // Destroyed inside the block, while the local recorder still listens, so an event raised by
    // the destructor would show up in the list compared below.
    app.reset();
  }
  EXPECT_EQ(g_steps, (Steps{"unregister LMOuterMainScene", "unregister LMLoginSceneEx", "unregister LMGameScene",
                            "deleteSceneManager"}));
  EXPECT_EQ(g_deleted, 2);  // the download and URL components, each once; the logic has its own count
  EXPECT_EQ(lm_common::ComponentManager::GetInstance()->GetComponentCount(), 0u);
  EXPECT_EQ(LMFrameDispatcher::GetInstancePtr(), nullptr);
  // The version of this build is written at every launch.
  const std::string info = dir.read("GameAppInfo.ini");
  EXPECT_NE(info.find("[GameAppInfo]"), std::string::npos) << info;
  EXPECT_NE(info.find("GameVersion"), std::string::npos) << info;
  EXPECT_NE(info.find("2.17.2.15"), std::string::npos) << info;
}

TEST_F(AppDelegateTest, StaleDownloadsGoOnlyWhenTheVersionGrew) {
  struct Case {
    const char* name;
    bool marker;
    int64_t stored;  // relative to the client version
    bool removed;
  };
  // The stored number is the client version plus the offset. With -1 it is older, so the downloads
  // go and the marker is rewritten to the current version; with 1 it is newer, so files and marker
  // both stay as they were. A missing marker counts as older.
  const Case kCases[] = {
      {"first launch", false, 0, true},
      {"an older version", true, -1, true},
      {"the same version", true, 0, false},
      {"a downgrade", true, 1, false},
  };
  for (const auto& c : kCases) {
    // Written anew for each case, because a case that cleans up leaves nothing for the next one to
    // find.
    dir.write("DyDownload/a/b.bin", "x");
    dir.write("DyResource/c.png", "x");
    dir.write("Config/UpgradeRes.info", "x");
    dir.write("Config/Other.ini", "x");
    dir.write("outside/target.txt", "keep");
    ::unlink(dir.file("DyDownload/link").c_str());
    // The link leads out of the folder being removed. The removal has to drop the link itself and
    // not follow it, or target.txt would be lost. An old link is unlinked first because symlink
    // fails on a name that exists, as after a case that removes nothing.
    ASSERT_EQ(::symlink(dir.file("outside").c_str(), dir.file("DyDownload/link").c_str()), 0);
    ::unlink(dir.file("LastRemoveDownload.data").c_str());
    const uint32_t stored = static_cast<uint32_t>(int64_t(Version()) + c.stored);
    if (c.marker) dir.write("LastRemoveDownload.data", Marker(stored));

    AppDelegate::removeOldDownloads();
    EXPECT_EQ(!Exists("DyDownload"), c.removed) << c.name;
    EXPECT_EQ(!Exists("DyResource"), c.removed) << c.name;
    EXPECT_EQ(!Exists("Config/UpgradeRes.info"), c.removed) << c.name;
    EXPECT_TRUE(Exists("Config/Other.ini")) << c.name;
    EXPECT_EQ(dir.read("outside/target.txt"), "keep") << c.name;
    EXPECT_EQ(dir.read("LastRemoveDownload.data"), c.removed ? Marker(Version()) : Marker(stored)) << c.name;
  }
}

// The marker's write cut short, in a child process whose files may not grow: killed by the
// limit's signal in the middle of the write, or told of the failure when it ignores the signal.
// Either way the old number stays whole, or the next launch would read 0 and clean up again.
TEST_F(AppDelegateTest, AnInterruptedMarkerWriteLeavesTheOldNumber) {
  struct Case {
    const char* name;
    bool killed;
  };
  const Case kCases[] = {{"killed while writing", true}, {"the write refused", false}};
  for (const auto& c : kCases) {
    // One below the current version, so that a clean-up and a new marker are due; with an equal
    // number no write would be attempted and the test would prove nothing.
    const uint32_t stored = Version() - 1;
    dir.write("LastRemoveDownload.data", Marker(stored));
    // The size limit and the signal setting belong to a process, so a child takes them on and the
    // test's own process can still write files.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Chosen before the limit takes effect. By default SIGXFSZ ends the process; when it is
      // ignored, the write returns an error instead and the child goes on to its normal exit.
      std::signal(SIGXFSZ, c.killed ? SIG_DFL : SIG_IGN);
      const struct rlimit none = {0, 0};
      ::setrlimit(RLIMIT_FSIZE, &none);
      AppDelegate::removeOldDownloads();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    if (c.killed) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << c.name << " " << status;
    } else {
      // The refused write must be handled quietly: a child that crashed or left with another code
      // fails here. It leaves through _exit, so the test program's exit handlers don't run a
      // second time.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << " " << status;
    }
    EXPECT_EQ(Marker(stored), dir.read("LastRemoveDownload.data")) << c.name;
  }
  // With room to write, the next launch replaces it.
  AppDelegate::removeOldDownloads();
  EXPECT_EQ(Marker(Version()), dir.read("LastRemoveDownload.data"));
}

TEST_F(AppDelegateTest, RestoreSendsItsEventAtOnceAndTheResizeNoticesATenthLater) {
  AppDelegate app(&neighbours, nullptr);
  // No neighbour hands this recorder out, so the notice can find it only by its registered name.
  // The dialog recorder is reached through the handle that the neighbours return.
  NamedRecorder resize("lm_ResizableManger");
  NamedRecorder dialogs("lm_DialogManager");
  neighbours.dialogs = &dialogs;
  LocalRecorder local({LM_EV_LGE_RESTORE_WINDOW});
  g_steps.clear();
  app.applicationWillRestore();
  EXPECT_EQ(g_steps, (Steps{"local 100348"}));
  g_steps.clear();
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  director->mainLoop(0.05f);
  EXPECT_TRUE(g_steps.empty());
  // The frames add up to 0.05, 0.11 and 0.17 seconds. Even if a timer counts only from its first
  // frame on, the last two give 0.12, which is past the tenth.
  director->mainLoop(0.06f);
  director->mainLoop(0.06f);
  EXPECT_EQ(g_steps, (Steps{"ensureResizeManager", "lm_ResizableManger 7/100088", "lm_DialogManager 7/100088"}));
  g_steps.clear();
  director->mainLoop(0.5f);
  EXPECT_TRUE(g_steps.empty());  // once only
}

TEST_F(AppDelegateTest, BackgroundAndForegroundSwitchTheSound) {
  AppDelegate app(&neighbours, nullptr);
  struct Case {
    bool effectsSetting;
    Steps foreground;
  };
  // Going to the background turns the effects off in both cases. Coming back turns them on only if
  // the player's setting allows it, so the second list has no "effects on".
  const Case kCases[] = {
      {true, {"resumeBackgroundMusic", "effects on"}},
      {false, {"resumeBackgroundMusic"}},
  };
  for (const auto& c : kCases) {
    neighbours.bools["SoundEffectEnable"] = c.effectsSetting;
    g_steps.clear();
    app.applicationDidEnterBackground();
    EXPECT_EQ(g_steps, (Steps{"pauseBackgroundMusic", "effects off"}));
    EXPECT_TRUE(cocos2d::CCDirector::sharedDirector()->isAnimationStopped());
    g_steps.clear();
    app.applicationWillEnterForeground();
    EXPECT_EQ(g_steps, c.foreground);
    EXPECT_FALSE(cocos2d::CCDirector::sharedDirector()->isAnimationStopped());
  }
}

TEST_F(AppDelegateTest, ClicksAndAudioSettingsReachTheMusicController) {
  AppDelegate app(&neighbours, nullptr);
  NamedRecorder music("music");
  neighbours.music = &music;
  g_steps.clear();
  // Buttons and tabs post different notifications, yet both must end in the same request: command
  // 1 with the click sound.
  cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("buttonReleaseUpEvent");
  cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("onTabClickEvent");
  EXPECT_EQ(g_steps, (Steps{"music 7/100236 1 [Special/SpecOk.ogg]", "music 7/100236 1 [Special/SpecOk.ogg]"}));

  struct Case {
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    Steps expected;
  };
  // With nothing stored the defaults apply: volume 0.5, everything on and the welcome music
  // started with command 3. In the second case the stored 20 arrives as 0.2, and the disabled
  // music sends command 5 with an empty path instead of a track.
  const Case kCases[] = {
      {{},
       {},
       {"volume 0.500000", "music on", "effects on", "vibrate on", "music 7/100236 3 [MusicEx/MusicEx_Welcome.m4a]"}},
      {{{"MusicVolume", 20}},
       {{"MusicEnable", false}, {"SoundEffectEnable", true}, {"VibrateEnable", false}},
       {"volume 0.200000", "music off", "effects on", "vibrate off", "music 7/100236 5 []"}},
  };
  for (const auto& c : kCases) {
    neighbours.ints = c.ints;
    neighbours.bools = c.bools;
    g_steps.clear();
    app.applyAudioSettings();
    EXPECT_EQ(g_steps, c.expected);
  }
}

TEST_F(AppDelegateTest, TheCrashNoticeStopsTheLogger) {
  AppDelegate app(&neighbours, nullptr);
  NOVA::LMLoggerService* logger = NOVA::LMLoggerService::GetInstance();
  logger->Startup(10240, 0, false);
  lmtest::LogCapture capture;
  // An unrelated notification goes first, to show that the stop belongs to the crash notice and
  // not to just any notification.
  cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("buttonReleaseUpEvent");
  EXPECT_FALSE(capture.contains("LMLoggerService::Stop"));
  cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("onCrashEvent");
  EXPECT_EQ(capture.count("LMLoggerService::Stop"), 1u);
}

TEST_F(AppDelegateTest, LaunchMilestonesGoToTheCrashTrace) {
  NOVA::LMLoggerService* logger = NOVA::LMLoggerService::GetInstance();
  logger->Startup(10240, 0, false);
  lmtest::LogCapture capture;
  {
    AppDelegate app(&neighbours, nullptr);
    app.applicationDidFinishLaunching();
    // Dumped while the application object is alive, so the trace holds the launch and nothing from
    // the shut-down.
    logger->DumpCrashLog();
  }
  // Not in the log file's records.
  EXPECT_FALSE(capture.contains("Application launch"));
  std::string crash;
  DIR* logs = ::opendir(dir.file("Log0").c_str());
  ASSERT_NE(logs, nullptr);
  while (dirent* entry = ::readdir(logs)) {
    const std::string name = entry->d_name;
    // The rest of the file name isn't fixed, so each file with this ending is read and the texts
    // are joined.
    if (name.find("_Lastest.log") != std::string::npos) crash += dir.read("Log0/" + name);
  }
  ::closedir(logs);
  // The texts must match what the program writes letter for letter, spelling included. The leading
  // bar and the full wording keep the searches apart: the last one can't hit the "Init finish"
  // line, because other words follow "launch" there.
  size_t begin = crash.find("|Application launch beggin");
  size_t init = crash.find("|Application launch statr Init finish");
  size_t finish = crash.find("|Application launch finish");
  ASSERT_NE(begin, std::string::npos) << crash;
  ASSERT_NE(init, std::string::npos) << crash;
  ASSERT_NE(finish, std::string::npos) << crash;
  EXPECT_LT(begin, init);
  EXPECT_LT(init, finish);
  // The logger is one object for the whole process, so it is stopped here and not left running for
  // the tests that follow.
  logger->Stop();
}

TEST_F(AppDelegateTest, RunsWithoutNeighbours) {
  {
    AppDelegate app(nullptr, nullptr);
    // Makes run() return by itself after three frames; the frame count then proves that the loop
    // really ran without either set of neighbours.
    app.setFrameLimit(3);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.getFramesRun(), 3u);
  }
  EXPECT_EQ(lm_common::ComponentManager::GetInstance()->GetComponentCount(), 0u);
}

}  // namespace
