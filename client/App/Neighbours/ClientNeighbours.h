// The neighbours the running client hands the application object: the scene manager and the
// background scene, the display framework's resize manager and key files, the game sound and
// music controller, the widget script bindings and the login, lobby and table scenes; the local
// settings and the frame-rate statistic through the game logic's record and statistics units; the
// operations bridge. The other script packages are not part of the program yet; their parts
// here answer as absent.
#pragma once

#include <memory>

#include "App/AppNeighbours.h"

class LMSceneManager;

namespace cocos2d {
class CCObject;
}

class CClientNeighbours : public IAppNeighbours {
public:
  CClientNeighbours();
  ~CClientNeighbours();

  // Scenes: the scene manager, made and deleted here, and the background scene.
  void createSceneManager() override;
  // Deletes the manager and gives up the program's reference to the background scene.
  void deleteSceneManager() override;
  // False (logged) for a scene the program does not have.
  bool registerSceneCreator(const std::string& name) override;
  void unregisterSceneCreator(const std::string& name) override;
  // Builds the scene into the manager's cache.
  void createScene(const std::string& name) override;
  bool runScene(const std::string& name) override;
  // The login scene runs the callback on each entry (now too, as it has entered already);
  // false when the running scene is not the login scene.
  bool setLoginAudioCallback(std::function<void()> callback) override;
  cocos2d::CCScene* getBackScene() override;

  // Resources: the dynamic resource manager (made by the first of these) cleans and makes its
  // folders and hands the engine its switch; the widget cache reads the key-file list and the
  // file-check table.
  void ensureAppResourceClean() override;
  void initSearchPath() override;
  // Starts the resource configuration check; the login scene follows the update through the
  // bridge these neighbours register for it.
  void checkConfigUpdate(bool forced) override;
  void checkKeyFiles() override;
  // The engine's widgets fetch the pictures they lack from the picture server, from the start to
  // the stop (or the end of these neighbours).
  void startPictureDownloads() override;
  void stopPictureDownloads() override;

  // Sound: the game sound and the music controller, made on first use.
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  void setMusicEnabled(bool enabled) override;
  void setEffectEnabled(bool enabled) override;
  void setVibrateEnabled(bool enabled) override;
  bool isBackgroundMusicPlaying() override;
  void setBackgroundMusicVolume(float volume) override;
  std::unique_ptr<LMFramework::LMEventParam> makeMusicParam(int command, const std::string& path) override;
  LMFramework::LMEventHandle getMusicControllerHandle() override;

  // Settings: the shared local record (section, then key), the default without the record unit.
  int getLocalRecordInt(const std::string& section, const std::string& key, int defaultValue) override;
  bool getLocalRecordBool(const std::string& section, const std::string& key, bool defaultValue) override;

  // Window managers: the resize manager, the title bar (both made on first call) and the dialog
  // manager.
  void ensureResizeManager() override;
  LMFramework::LMEventHandle getDialogManagerHandle() override;

  // The engine's frame rate of each second, to the statistics unit's first-game report.
  std::function<void(float)> getStatisticsHook() override;
  // The operations bridge (made by the first call) loads and starts its library; stops it.
  bool initCassia() override;
  void finiCassia() override;

  // Script bindings: the widget and data packages.
  void openFrameworkBindings(lua_State* state) override;
  void openWidgetBindings(lua_State* state) override;
  void openDataBindings(lua_State* state) override;

private:
  std::unique_ptr<LMSceneManager> m_pSceneManager;
  cocos2d::CCObject* m_pResourceUpdateBridge = nullptr;  // one reference, ours
  bool m_bPictureDownloads = false;
};
