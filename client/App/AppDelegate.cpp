// The application object.
#include "App/AppDelegate.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "App/AppNeighbours.h"
#include "Display/Logic/DisplayContext.h"
#include "Source/GUI/ToolkitContext.h"
#include "Data/Sub/DataManager.h"
#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "engine/lua/CCLuaEngine.h"
#include "engine/lua/CCLuaStack.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/director/CCNotificationCenter.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/director/CCTouchDispatcher.h"
#include "engine/core/script/CCScriptSupport.h"
#include "framework/DirUtil.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Frame/LMFrameDispatcher.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "platform/ComponentManager.h"
#include "sdk/FileReplace.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "framework/Base/LMComponentIds.h"

using namespace cocos2d;

namespace {

// Commands of the music controller that the application sends.
constexpr int kMusicEffectPlay = 1;
constexpr int kMusicBgPlay = 3;
constexpr int kMusicBgStop = 5;

const char* const kLoginScene = "LMLoginSceneEx";
const char* const kOuterScene = "LMOuterMainScene";
const char* const kGameScene = "LMGameScene";

// The id is held by reference, so the string it is bound to must live as long as this static
// table.
struct ComponentEntry {
  const char* className;
  const std::string& id;
};
const ComponentEntry kComponents[] = {
    {"LMDownloadManager", LM_ID_DOWNLOAD},
    {"NLogic::CGameLogicComponent", LM_ID_GAME_LOGIC},
    {"LMInGameController", LM_ID_UI_IN_GAME},
    {"LMFakeUrlHandler", LM_ID_FAKE_URL},
};

// The crash trace keeps the launch milestones; the level and tag are not used there.
void Trace(const char* text) {
  // Without a logger instance the milestone is dropped.
  if (NOVA::LMLoggerService* logger = NOVA::LMLoggerService::PeekInstance())
    logger->TraceFormat(NOVA::LOG_DEBUG, __FILE__, __LINE__, "", "%s", text);
}

// Callback of nftw, called once per entry. A non-zero return would end the walk, so it returns 0
// even after a failed removal.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  // Depth first and physical: a link is removed as the link, its target is never visited.
  if (std::remove(path) != 0) {
    // Failures are ignored; the rest of the tree is still removed.
  }
  return 0;
}

}  // namespace

// One neighbours object serves all eight interface pointers. With a null argument they stay unset
// and the methods skip the matching steps. The destructor still calls through m_pScenes, so the
// object must outlive this one.
AppDelegate::AppDelegate(IAppNeighbours* pNeighbours, LMFramework::IFrameNeighbours* pFrameNeighbours) {
  if (pNeighbours) {
    m_pScenes = pNeighbours;
    m_pResources = pNeighbours;
    m_pSound = pNeighbours;
    m_pSettings = pNeighbours;
    m_pWindowManagers = pNeighbours;
    m_pStatistics = pNeighbours;
    m_pOperations = pNeighbours;
    m_pBindings = pNeighbours;
  }
  m_pFrameDispatcher = std::make_unique<LMFrameDispatcher>(pFrameNeighbours);
  m_pDisplayContext = std::make_unique<CDisplayContext>();
  m_pDisplayContext->Start();
  // The dialog and popup managers register with the event manager the frame dispatcher made.
  m_pToolkitContext = std::make_unique<CToolkitContext>();
  m_pToolkitContext->Start();
  if (m_pScenes) {
    m_pScenes->createSceneManager();
    // Remembers that a scene manager was requested, so the destructor deletes one only in that
    // case.
    m_bSceneManager = true;
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[AppDelegate]: [[MainProc]][[OneInstance]] start instance!");
  LMDataManager::GetInstancePtr();
  registerSceneCreators();
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  // Observers are registered with this as the target; the destructor has to remove them before the
  // object goes away. Button and tab clicks share one handler and so one sound.
  centre->addObserver(this, callfuncO_selector(AppDelegate::onClickSound), "buttonReleaseUpEvent", nullptr);
  centre->addObserver(this, callfuncO_selector(AppDelegate::onClickSound), "onTabClickEvent", nullptr);
  centre->addObserver(this, callfuncO_selector(AppDelegate::onCrash), "onCrashEvent", nullptr);
  // Comes before the resource steps below, so they start with the download folders of an older
  // version already removed.
  removeOldDownloads();
  if (m_pResources) {
    m_pResources->ensureAppResourceClean();
    m_pResources->initSearchPath();
    m_pResources->checkConfigUpdate(true);
  }
}

// Callbacks are cut first (scene creators, notifications, scheduled calls), then the objects they
// could reach are destroyed.
AppDelegate::~AppDelegate() {
  unregisterSceneCreators();
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
  CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
  scheduler->unscheduleAllForTarget(this);
  // The scheduler knows the dispatcher by its raw pointer, so this must happen before the reset
  // below.
  scheduler->unscheduleUpdateForTarget(m_pFrameDispatcher.get());
  // Reverse order of construction: the toolkit's managers are registered with the event manager
  // that the frame dispatcher made, so the dispatcher goes last of the three.
  m_pToolkitContext.reset();
  m_pDisplayContext.reset();
  m_pFrameDispatcher.reset();
  if (m_bSceneManager) m_pScenes->deleteSceneManager();
  lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
}

void AppDelegate::registerSceneCreators() {
  if (!m_pScenes) return;
  for (const char* name : {kLoginScene, kOuterScene, kGameScene}) m_pScenes->registerSceneCreator(name);
}

void AppDelegate::unregisterSceneCreators() {
  if (!m_pScenes) return;
  for (const char* name : {kOuterScene, kLoginScene, kGameScene}) m_pScenes->unregisterSceneCreator(name);
}

// Creates each component by its class name and gives it the id by which FindComponent looks it up
// later. A name for which GenComponent returns null is skipped. Must run before the component
// manager's init, so that init finds these components registered.
void AppDelegate::createComponents() {
  lm_common::ComponentManager* registry = lm_common::ComponentManager::GetInstance();
  for (const auto& entry : kComponents) {
    if (lm_common::IComponent* component = registry->GenComponent(entry.className)) component->setId(entry.id);
  }
}

// The order matters: view and director first, then the components, then the frame updates and the
// program-init event, then the login scene, and the Lua bindings last. Optional neighbours are
// skipped when absent, and the result is true in every case.
bool AppDelegate::applicationDidFinishLaunching() {
  Trace("Application launch beggin");
  CCDirector* director = CCDirector::sharedDirector();
  CCEGLView* view = CCEGLView::sharedOpenGLView();
  director->setOpenGLView(view);
  director->setProjection(kCCDirectorProjection2D);
  view->wndReady();
  director->setDisplayStats(false);
  // The interval is in seconds, so this asks for 60 frames a second.
  director->setAnimationInterval(1.0 / 60);

  // When no config object is returned, the version is simply not recorded and the launch goes on.
  if (LMConfigDataBase* info = ConfigManager::GetInstance()->GetConfigData(
          DirUtil::getWritableDir() + "GameAppInfo.ini", CONFIG_FILE_INI, false)) {
    info->setOption(true);
    info->setString("GameAppInfo", "GameVersion", kBuildVersion, true, false);
    info->flush();
  }
  CCFileUtils::sharedFileUtils()->addSearchPath((DirUtil::getDocumentDir() + "image/").c_str());

  createComponents();
  lm_common::ComponentManager::GetInstance()->init();
  if (m_pStatistics) {
    // An empty std::function tests false, so the director gets a callback only when there is one
    // to call.
    if (std::function<void(float)> hook = m_pStatistics->getStatisticsHook()) director->setFloatCallback(hook);
  }
  // The cast gives null both for a missing component and for one of another type; the unit manager
  // is then not created.
  if (auto* logic = dynamic_cast<NLogic::CGameLogicComponent*>(
          lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_GAME_LOGIC)))
    logic->createOuterUnitManager();
  if (m_pResources) m_pResources->checkKeyFiles();

  // From here on the dispatcher is updated every frame, with priority 0 and not paused. The
  // components are already initialised at this point.
  director->getScheduler()->scheduleUpdateForTarget(m_pFrameDispatcher.get(), 0, false);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PROGRAM_INIT, nullptr);
  Trace("Application launch statr Init finish");

  bool useCassia = false;
  if (m_pScenes) {
    director->setBackGroundScene(m_pScenes->getBackScene());
    m_pScenes->createScene(kLoginScene);
    m_pScenes->runScene(kLoginScene);
    // The sound settings are applied when the login side calls back, not during launch. The lambda
    // captures this, so it must not be called after the delegate is destroyed.
    m_pScenes->setLoginAudioCallback([this] { applyAudioSettings(); });
  }
  // Stays false without the operations interface. The director and the touch dispatcher get the
  // same value, so drawing and mouse handling agree.
  if (m_pOperations) useCassia = m_pOperations->initCassia();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s bUseCassia = %d", "AppDelegate::applicationDidFinishLaunching",
         useCassia ? 1 : 0);
  director->setDrawCassia(useCassia);
  director->getTouchDispatcher()->setMouseCassia(useCassia);
  if (m_pResources) m_pResources->startPictureDownloads();
  Trace("Application launch finish");

  CCLuaEngine* engine = CCLuaEngine::defaultEngine();
  // The login scene was created and run above, before the bindings are opened below, so nothing
  // called directly by those steps can count on the bound Lua functions.
  CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
  if (m_pBindings) {
    lua_State* state = engine->getLuaStack()->getLuaState();
    m_pBindings->openFrameworkBindings(state);
    m_pBindings->openWidgetBindings(state);
    m_pBindings->openDataBindings(state);
  }
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  CCDirector::sharedDirector()->stopAnimation();
  bool playing = false;
  if (m_pSound) {
    m_pSound->pauseBackgroundMusic();
    m_pSound->setEffectEnabled(false);
    // Asked after the pause, so the log shows whether the pause took effect.
    playing = m_pSound->isBackgroundMusicPlaying();
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "enter Background pause background music,back ground is playing?%d", playing ? 1 : 0);
}

// Counterpart of applicationDidEnterBackground: restarts the animation and the music, and turns
// effects on again only if the saved setting allows it.
void AppDelegate::applicationWillEnterForeground() {
  CCDirector::sharedDirector()->startAnimation();
  bool playing = false;
  if (m_pSound) {
    m_pSound->resumeBackgroundMusic();
    // Effects stay off after the background when the player switched them off.
    if (m_pSettings && m_pSettings->getLocalRecordBool("SoundEffectEnable", "enable", true))
      m_pSound->setEffectEnabled(true);
    playing = m_pSound->isBackgroundMusicPlaying();
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "enter Background resume background music,is playing?%d", playing ? 1 : 0);
}

void AppDelegate::applicationDidMinimize() { LM_LOG(NOVA::LOG_DEBUG, "GAME", "AppDelegate::applicationDidMinimize"); }

void AppDelegate::applicationDidMaximize() { LM_LOG(NOVA::LOG_DEBUG, "GAME", "AppDelegate::applicationDidMaximize"); }

void AppDelegate::applicationWillRestore() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "AppDelegate::applicationWillRestore");
  // The window's size settles after the restore; the notices follow a tenth of a second later.
  CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(AppDelegate::onRestoreResize), this,
                                                                 0.1f, 0, 0.f, false);
  // Goes out at once, so its handlers run before the delayed resize notices.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RESTORE_WINDOW, nullptr);
}

// Adapts the resize to the scheduler's callback signature; the result of applicationDidResize is
// dropped.
void AppDelegate::onRestoreResize(float dt) {
  (void)dt;
  applicationDidResize();
}

// Sends the resize event to the main UI first and to the dialog manager second. Only the second
// result is returned; a failure to reach the main UI goes unreported. Without an event manager
// nothing is sent and the result is false.
bool AppDelegate::applicationDidResize() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "AppDelegate::applicationDidResize");
  // Done before the events, so the resize manager is in place when their handlers run.
  if (m_pWindowManagers) m_pWindowManagers->ensureResizeManager();
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  if (!manager) return false;
  LMFramework::LMEventHandle centre;
  if (LMFramework::LMUIEventCenter* ui = LMFramework::LMUIEventCenter::GetInstancePtr()) centre = ui->getHandle();
  manager->SendEventToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr,
                              manager->GetHandlerByName(LM_ID_MAIN_UI), centre);
  // Without window managers an empty handle is passed on as the last argument.
  LMFramework::LMEventHandle dialogs =
      m_pWindowManagers ? m_pWindowManagers->getDialogManagerHandle() : LMFramework::LMEventHandle();
  return manager->SendEventToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr,
                                     manager->GetHandlerByName(LM_ID_DIALOG_MANAGER), dialogs);
}

void AppDelegate::applicationDidAskToQuit() {
  if (m_pOperations) m_pOperations->finiCassia();
  if (m_pResources) m_pResources->stopPictureDownloads();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_APPLICATION_READY_TO_QUIT, nullptr);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[applicationDidAskToQuit]: enter!");
}

// Does nothing without the sound interface or the event centre. The parameter is owned here and
// freed on return, so the receiver must not keep the pointer it is given.
void AppDelegate::sendMusic(int command, const std::string& path) {
  LMFramework::LMUIEventCenter* centre = LMFramework::LMUIEventCenter::GetInstancePtr();
  if (!m_pSound || !centre) return;
  std::unique_ptr<LMFramework::LMEventParam> param = m_pSound->makeMusicParam(command, path);
  centre->sendEvent(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, param.get(), m_pSound->getMusicControllerHandle());
}

void AppDelegate::onClickSound(CCObject* sender) {
  (void)sender;
  sendMusic(kMusicEffectPlay, "Special/SpecOk.ogg");
}

void AppDelegate::onCrash(CCObject* sender) {
  (void)sender;
  // Uses PeekInstance, so a crash before any logger exists is simply ignored.
  if (NOVA::LMLoggerService* logger = NOVA::LMLoggerService::PeekInstance()) logger->Stop();
}

// Reads the player's saved settings, with volume 50 and all three switches on as defaults, and
// passes them to the sound interface. It needs both the sound and the settings interface.
void AppDelegate::applyAudioSettings() {
  if (!m_pSound || !m_pSettings) return;
  const int volume = m_pSettings->getLocalRecordInt("MusicVolume", "Volume", 50);
  // The saved volume is a percentage and the sound interface takes a fraction: 50 becomes 0.5.
  m_pSound->setBackgroundMusicVolume(static_cast<float>(volume) / 100.f);
  const bool music = m_pSettings->getLocalRecordBool("MusicEnable", "enable", true);
  const bool effects = m_pSettings->getLocalRecordBool("SoundEffectEnable", "enable", true);
  const bool vibrate = m_pSettings->getLocalRecordBool("VibrateEnable", "enable", true);
  // The switches are set before the command below is sent, so the welcome music starts with the
  // saved state already in force.
  m_pSound->setMusicEnabled(music);
  m_pSound->setEffectEnabled(effects);
  m_pSound->setVibrateEnabled(vibrate);
  if (music)
    sendMusic(kMusicBgPlay, "MusicEx/MusicEx_Welcome.m4a");
  else
    sendMusic(kMusicBgStop, "");
}

void AppDelegate::removeFolderTree(const std::string& path) {
  struct stat info;
  // lstat looks at the path itself and not at a link's target. A path that doesn't exist ends
  // here, which makes repeated calls harmless.
  if (::lstat(path.c_str(), &info) != 0) return;
  // FTW_DEPTH reports a folder after its contents, which is needed because a folder that still has
  // entries can't be removed. FTW_PHYS keeps the walk from following links. 16 limits how many
  // directories are held open at once.
  nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// Clears downloaded resources once after the client version number rises. The marker file holds
// the last version cleaned for, as four bytes with the lowest first: 0x01020304 is stored as 04 03
// 02 01.
void AppDelegate::removeOldDownloads() {
  const std::string marker = DirUtil::getResourceDir() + "LastRemoveDownload.data";
  uint32_t stored = 0;
  {
    std::ifstream in(marker, std::ios::binary);
    unsigned char bytes[4] = {0, 0, 0, 0};
    // A missing file or one shorter than four bytes leaves 0, so the cleanup runs for every
    // version above 0.
    if (in && in.read(reinterpret_cast<char*>(bytes), 4))
      stored = bytes[0] | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
  }
  const uint32_t current = static_cast<uint32_t>(NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber());
  // An equal version means the cleanup is done. After a downgrade nothing is removed either, and
  // the marker keeps the higher number.
  if (stored >= current) return;
  const std::string writable = DirUtil::getWritableDir();
  // Removal comes before the marker is written: if the process ends in between, the old number
  // remains and the next launch repeats the cleanup.
  removeFolderTree(writable + "DyDownload");
  removeFolderTree(writable + "DyResource");
  ::unlink((writable + "Config/UpgradeRes.info").c_str());
  // Replaced whole: a write cut short (a full disk, a kill) leaves the old number, never an
  // empty file that would read as 0 and clean up again at every launch.
  const unsigned char bytes[4] = {static_cast<unsigned char>(current), static_cast<unsigned char>(current >> 8),
                                  static_cast<unsigned char>(current >> 16), static_cast<unsigned char>(current >> 24)};
  // A failed write is only logged; the old marker then triggers the same cleanup at the next
  // launch.
  if (NOVA::ReplaceFileContents(marker, bytes, sizeof bytes) != NOVA::FileReplaceResult::kOk)
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[AppDelegate]: cannot write %s", marker.c_str());
}
