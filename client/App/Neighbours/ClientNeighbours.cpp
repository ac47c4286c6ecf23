// The running client's neighbours of the application object.
#include "App/Neighbours/ClientNeighbours.h"

#include "Cassia/LMCassiaController.h"
#include "Display/Controller/TitleBarController.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorStatistic.h"
#include "ResMgr/DynamicResourceMgr.h"
#include "Display/Functional/MatchRemindController.h"
#include "Display/Functional/MatchRemindToolkitDialogs.h"
#include "Display/Logic/BackScene.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Audio/GameSound.h"
#include "Source/Audio/MusicController.h"
#include "Source/GUI/DialogManager.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "Source/Scene/Main/LobbyScene.h"
#include "Source/Scene/Main/LoginScene.h"
#include "Source/Scene/SceneManager.h"
#include "bindings/WidgetBindings.h"
#include "bindings/DataBindings.h"
#include "bindings/FrameworkBindings.h"
#include "bindings/RichTextBindings.h"
#include "engine-changes/WidgetTextureDownloads.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace {

// The dynamic resource manager as the login scene follows it: the check's outcome, and one
// receiver of the update's progress (the whole list's bytes, the package count and the ordinal
// of the current package) and of its end.
class ResourceUpdateBridge : public cocos2d::CCObject, public IDynamicResourceUpdate {
public:
  // Reads the manager's state afresh on each call and keeps no copy here. Without a manager the
  // answer is kStateNoUpdate, so a caller has nothing to wait for.
  int getUpdateState() override {
    CDynamicResourceMgr* manager = CDynamicResourceMgr::GetInstancePtr();
    return manager ? manager->m_eUpdateType : kStateNoUpdate;
  }
  // The receiver is borrowed and must be taken back with a null before it is destroyed. A null
  // also unhooks this object from the manager, which otherwise holds a raw pointer to it; the
  // destructor of CClientNeighbours relies on that before it releases the bridge.
  void setReceiver(IResourceUpdateReceiver* pReceiver) override {
    m_pReceiver = pReceiver;
    CDynamicResourceMgr* manager = CDynamicResourceMgr::GetInstancePtr();
    if (!manager) return;
    if (pReceiver)
      manager->setUpdateCallbacks(this, assetprogress_selector(ResourceUpdateBridge::onProgress),
                                  resourceupdate_selector(ResourceUpdateBridge::onCompleted));
    else
      manager->setUpdateCallbacks(nullptr, nullptr, nullptr);
  }
  IResourceUpdateReceiver* getReceiver() override { return m_pReceiver; }

  // The manager reports both the current file and the whole list; the two figures of the single
  // file are dropped here, so a receiver can only show progress over the list.
  void onProgress(int downloadId, double fileTotal, double fileReceived, double listTotal, double listReceived,
                  int packageCount, int currentOrdinal) {
    (void)fileTotal;
    (void)fileReceived;
    if (m_pReceiver) m_pReceiver->onResourceProgress(downloadId, listTotal, listReceived, packageCount, currentOrdinal);
  }
  // Neither the download nor the kind of list is passed on: the receiver gets the same call
  // whichever list has ended.
  void onCompleted(int downloadId, int listKind) {
    (void)downloadId;
    (void)listKind;
    if (m_pReceiver) m_pReceiver->downloadAllCompletedCallback();
  }

private:
  // Not owned. Null means that progress and completion calls are dropped.
  IResourceUpdateReceiver* m_pReceiver = nullptr;
};

}  // namespace

// The engine's Lua stacks, made later at launch, open the GUI extension's package.
CClientNeighbours::CClientNeighbours() { lmbindings::InstallRichTextPackage(); }

CClientNeighbours::~CClientNeighbours() {
  // An application object that never got to its quit request leaves no fetch running.
  stopPictureDownloads();
  // The member is held as a plain CCObject because the bridge's type is known to this source file
  // alone; the cast brings the type back, and gives null when checkConfigUpdate never made a
  // bridge.
  if (auto* bridge = dynamic_cast<ResourceUpdateBridge*>(m_pResourceUpdateBridge)) {
    // The service pointer is shared by the program, so it is cleared only while it still names
    // this bridge; one registered since by another object stays in place.
    if (LoginSceneServices::resourceUpdate == bridge) LoginSceneServices::resourceUpdate = nullptr;
    // The callbacks must be off the manager before the release below, which may delete the object
    // they point to.
    if (bridge->getReceiver()) bridge->setReceiver(nullptr);
    if (CDynamicResourceMgr* manager = CDynamicResourceMgr::GetInstancePtr()) manager->setSceneHooks(nullptr, nullptr);
    // Gives back the one reference that came with new in checkConfigUpdate.
    bridge->release();
  }
}

// The bridge and the scene hooks are in place before the check starts, so an outcome that comes
// back during the call already finds them.
void CClientNeighbours::checkConfigUpdate(bool forced) {
  CDynamicResourceMgr* manager = CDynamicResourceMgr::getInstance();
  // A repeated check reuses the first bridge, and with it the receiver that may already be set on
  // it.
  if (!m_pResourceUpdateBridge) {
    auto* bridge = new ResourceUpdateBridge();
    m_pResourceUpdateBridge = bridge;
    LoginSceneServices::resourceUpdate = bridge;
  }
  // Neither hook captures anything, so they do not depend on the life of this object; the
  // destructor takes them off all the same.
  manager->setSceneHooks(
      [](bool bRelease) { LMGameScene::preloadGameLayout(bRelease); },
      [] {
        // The login scene's end of the resource wait starts its login.
        LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
        // The scene is looked up when the hook runs, not when it is set. If another scene is
        // current by then, or there is no scene manager, the cast gives null and nothing happens.
        if (auto* login = dynamic_cast<LMLoginSceneEx*>(scenes ? scenes->getCurrentScene() : nullptr))
          login->downloadAllCompletedCallback();
      });
  manager->checkConfigUpdate(forced);
}

void CClientNeighbours::ensureAppResourceClean() { CDynamicResourceMgr::getInstance()->ensureAppResourceClean(); }

void CClientNeighbours::initSearchPath() { CDynamicResourceMgr::getInstance()->initSearchPath(); }

void CClientNeighbours::checkKeyFiles() {
  if (CWidgetCache* cache = CWidgetCache::getInstance()) cache->loadKeyFiles();
}

// The flag pairs each install with one shutdown: a second start changes nothing, and a stop
// without a start does not reach the engine.
void CClientNeighbours::startPictureDownloads() {
  if (m_bPictureDownloads) return;
  InstallWidgetTextureDownloads();
  m_bPictureDownloads = true;
}

// Runs at the quit request and again from the destructor; the second call finds the flag cleared
// and returns.
void CClientNeighbours::stopPictureDownloads() {
  if (!m_bPictureDownloads) return;
  m_bPictureDownloads = false;
  ShutdownWidgetTextureDownloads();
}

// The command is stored as given, without a range check. Ownership of the parameter passes to the
// caller, under its base type.
std::unique_ptr<LMFramework::LMEventParam> CClientNeighbours::makeMusicParam(int command, const std::string& path) {
  auto param = std::make_unique<LMMusicParam>();
  param->m_enmOperation = command;
  param->setMusicPath(path);
  return param;
}

// The returned pointers are not used; the calls are made so that these objects exist from here on.
void CClientNeighbours::ensureResizeManager() {
  NDisplay::CResizeManager::getInstance();
  // The window's other managers: the title bar hears the settings panel's close, the match
  // reminders the series' enrolments, from the start, with the dialog manager's dialogs.
  LMTitleBarController::getInstance();
  CMatchRemindController::getInstance();
  CMatchRemindToolkitDialogs::install();
}

// Without a dialog manager the caller gets a default-made handle, so it must be ready for one that
// names no dialog manager.
LMFramework::LMEventHandle CClientNeighbours::getDialogManagerHandle() {
  LMDialogManager* manager = LMDialogManager::getInstance();
  return manager ? manager->getHandle() : LMFramework::LMEventHandle();
}

// In this and the two methods below, a null state opens nothing and reports nothing, so the caller
// cannot tell that the package was left out.
void CClientNeighbours::openFrameworkBindings(lua_State* state) {
  if (state) lmbindings::OpenFrameworkBindings(state);
}

void CClientNeighbours::openWidgetBindings(lua_State* state) {
  if (state) lmbindings::OpenWidgetBindings(state);
}

void CClientNeighbours::openDataBindings(lua_State* state) {
  if (state) lmbindings::OpenDataBindings(state);
}

// These sound methods forward straight to getGameSound() and keep no copy of a setting here, so
// there is nothing in this class to bring back in step.
void CClientNeighbours::pauseBackgroundMusic() { getGameSound().pauseBackgroundMusic(); }
void CClientNeighbours::resumeBackgroundMusic() { getGameSound().resumeBackgroundMusic(); }
void CClientNeighbours::setMusicEnabled(bool enabled) { getGameSound().setMusicEnabled(enabled); }
void CClientNeighbours::setEffectEnabled(bool enabled) { getGameSound().setEffectsEnabled(enabled); }
void CClientNeighbours::setVibrateEnabled(bool enabled) { getGameSound().setVibrateEnabled(enabled); }
bool CClientNeighbours::isBackgroundMusicPlaying() { return getGameSound().isBackgroundMusicPlaying(); }
void CClientNeighbours::setBackgroundMusicVolume(float volume) { getGameSound().setBackgroundMusicVolume(volume); }

LMFramework::LMEventHandle CClientNeighbours::getMusicControllerHandle() {
  LMMusicController* controller = LMMusicController::getInstance();
  // The controller outlives the application object's event manager: a later manager (a new
  // application object) learns of it again here.
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  // Compares the handle registered under the controller's name with the controller's own. They
  // differ when the manager is new or knows another object by that name, and only then is the
  // registration repeated. Without a manager the handle is returned unregistered.
  if (manager && !(manager->GetHandlerByName(LM_ID_MUSIC_CONTROLLER) == controller->getHandle()))
    controller->reRegister();
  return controller->getHandle();
}

// A second call keeps the manager there is, along with the scenes registered in it.
void CClientNeighbours::createSceneManager() {
  if (!m_pSceneManager) m_pSceneManager = std::make_unique<LMSceneManager>();
}

// The manager goes first, so that it can no longer run a scene while the shared layout and the
// background scene are given up. From then on the scene methods here do nothing or return false,
// until createSceneManager is called again.
void CClientNeighbours::deleteSceneManager() {
  m_pSceneManager.reset();
  LMGameScene::purgeGameLayout();
  LMBackScene::purgeInstance();
}

// Ties each known scene name to its creator function. A new scene needs a branch here, or its name
// is refused.
bool CClientNeighbours::registerSceneCreator(const std::string& name) {
  if (m_pSceneManager && name == LMGameScene::kSceneName)
    return m_pSceneManager->registerScene(name, &LMGameScene::createScene);
  if (m_pSceneManager && name == LMLoginSceneEx::kSceneName)
    return m_pSceneManager->registerScene(name, &LMLoginSceneEx::createScene);
  if (m_pSceneManager && name == LMOuterMainScene::kSceneName)
    return m_pSceneManager->registerScene(name, &LMOuterMainScene::create);
  // Also reached for a known name when there is no scene manager, so the line in the log does not
  // prove that the name is wrong.
  LM_LOG(NOVA::LOG_EVENT, "GAME", "registerSceneCreator: the program has no scene %s yet", name.c_str());
  return false;
}

void CClientNeighbours::unregisterSceneCreator(const std::string& name) {
  if (m_pSceneManager) m_pSceneManager->unregisterScene(name);
}

void CClientNeighbours::createScene(const std::string& name) {
  if (m_pSceneManager) m_pSceneManager->preloadScene(name);
}

// The null test comes first and stops the evaluation, so false means either no manager or a scene
// the manager did not run.
bool CClientNeighbours::runScene(const std::string& name) {
  return m_pSceneManager != nullptr && m_pSceneManager->runScene(name);
}

// The callback runs once during this call in both cases; the result only tells whether the login
// scene has kept it for later entries.
bool CClientNeighbours::setLoginAudioCallback(std::function<void()> callback) {
  auto* login = m_pSceneManager ? dynamic_cast<LMLoginSceneEx*>(m_pSceneManager->getCurrentScene()) : nullptr;
  if (!login) {
    // No login scene to apply the stored sound settings on its entry: they apply at launch.
    if (callback) callback();
    return false;
  }
  // The scene has entered already: the settings apply now and again on every later entry.
  if (callback) callback();
  // The callback is moved away here, so it has to be called before this line and not after.
  login->setEnterAction(std::move(callback));
  return true;
}

cocos2d::CCScene* CClientNeighbours::getBackScene() { return LMBackScene::getInstance(); }

int CClientNeighbours::getLocalRecordInt(const std::string& section, const std::string& key, int defaultValue) {
  return NLogic::getLocalRecordInt(section, key, defaultValue, true);
}

bool CClientNeighbours::getLocalRecordBool(const std::string& section, const std::string& key, bool defaultValue) {
  return NLogic::getLocalRecordBool(section, key, defaultValue, true);
}

// The hook captures nothing and looks the statistics unit up on each call. It can therefore
// outlive this object, and it follows a unit that appears or goes later; a rate reported while
// there is none is dropped.
std::function<void(float)> CClientNeighbours::getStatisticsHook() {
  return [](float fps) {
    NLogic::CBehaviorStatistic* statistic = nullptr;
    if (getBehavior(&statistic)) statistic->reportFrameRate(fps);
  };
}

namespace {

// The lobby and the table announce the operations entries through the bridge once they have
// entered.
class CCassiaEntries : public IActivityEntries {
public:
  // Posts the stored entry states again, for a scene that was not there to hear the earlier
  // notices.
  void announceEntries() override { LMCassiaController::getInstance()->notifyEntryStates(); }
};

}  // namespace

// The entries object is static, so the pointer handed to the scenes stays valid until the process
// ends. It is set before init() and stays set when init() returns false.
bool CClientNeighbours::initCassia() {
  static CCassiaEntries entries;
  GameSceneServices::activityEntries = &entries;
  return LMCassiaController::getInstance()->init();
}

void CClientNeighbours::finiCassia() { LMCassiaController::getInstance()->fini(); }
