// The application object: the engine reports the life of the window through it; it makes the
// frame dispatcher and the scene manager, cleans stale downloads after a version change,
// generates the components, starts the first scene and the script engine, and releases
// everything in order on the way out.
#pragma once

#include <memory>
#include <string>

#include "engine/core/base/CCObject.h"
#include "engine/core/director/CCApplication.h"
#include "gen/lm_version.h"

class CDisplayContext;
class CToolkitContext;
class IAppBindings;
class IAppNeighbours;
class IAppOperationsBridge;
class IAppResources;
class IAppScenes;
class IAppSettings;
class IAppSound;
class IAppStatistics;
class IAppWindowManagers;
class LMFrameDispatcher;
namespace LMFramework {
class IFrameNeighbours;
}

class AppDelegate : public cocos2d::CCObject, public cocos2d::CCApplication {
public:
  // The build's version text, written to "GameAppInfo.ini" at every launch.
  static constexpr const char* kBuildVersion = LM_BUILD_VERSION_TEXT;

  // Both neighbour sets may be null (the program then runs without those parts); they are
  // only used and must outlive the object.
  AppDelegate(IAppNeighbours* pNeighbours, LMFramework::IFrameNeighbours* pFrameNeighbours);
  ~AppDelegate() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationDidMinimize() override;
  void applicationWillRestore() override;
  void applicationDidMaximize() override;
  bool applicationDidResize() override;
  void applicationDidAskToQuit() override;

  // The login scene's callback: volume and switches from the player's settings, then the
  // welcome music or silence.
  void applyAudioSettings();

  // Removes "DyDownload", "DyResource" and "Config/UpgradeRes.info" of the writable folder
  // when the client version grew since the last removal, then records the version.
  static void removeOldDownloads();
  // Removes a folder and everything in it; symbolic links are removed, never followed.
  static void removeFolderTree(const std::string& path);

  LMFrameDispatcher* getFrameDispatcher() const { return m_pFrameDispatcher.get(); }

private:
  void registerSceneCreators();
  void unregisterSceneCreators();
  void createComponents();
  // Both click notifications play the click sound.
  void onClickSound(cocos2d::CCObject* sender);
  void onCrash(cocos2d::CCObject* sender);
  void onRestoreResize(float dt);
  void sendMusic(int command, const std::string& path);

  // The neighbours by concern, all null without neighbours: each part of the object reaches
  // only the one it uses.
  IAppScenes* m_pScenes = nullptr;
  IAppResources* m_pResources = nullptr;
  IAppSound* m_pSound = nullptr;
  IAppSettings* m_pSettings = nullptr;
  IAppWindowManagers* m_pWindowManagers = nullptr;
  IAppStatistics* m_pStatistics = nullptr;
  IAppOperationsBridge* m_pOperations = nullptr;
  IAppBindings* m_pBindings = nullptr;
  std::unique_ptr<LMFrameDispatcher> m_pFrameDispatcher;
  // The display framework's objects (resize manager, widget cache): started once the event
  // managers exist, stopped before they go.
  std::unique_ptr<CDisplayContext> m_pDisplayContext;
  std::unique_ptr<CToolkitContext> m_pToolkitContext;
  bool m_bSceneManager = false;
};
