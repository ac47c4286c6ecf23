// The parts of the program that the application object starts, feeds and stops but that live in
// the layers above the game logic: scenes, sound and music, local settings, resources and
// downloads, the window's managers, the operations bridge and the script bindings. Those layers
// implement this; the application object decides when each is called.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/Event/LMEventHandle.h"
#include "framework/Event/Param/LMEventParam.h"

struct lua_State;

namespace cocos2d {
class CCScene;
}

class IAppNeighbours {
public:
  virtual ~IAppNeighbours() = default;

  // --- scene manager and scenes
  virtual void createSceneManager() = 0;
  virtual void deleteSceneManager() = 0;
  // Registers the creator of the scene of that name; false when refused.
  virtual bool registerSceneCreator(const std::string& name) = 0;
  virtual void unregisterSceneCreator(const std::string& name) = 0;
  virtual void createScene(const std::string& name) = 0;
  virtual bool runScene(const std::string& name) = 0;
  // Hands the callback to the running scene when it is the login scene; false otherwise.
  virtual bool setLoginAudioCallback(std::function<void()> callback) = 0;
  // The background scene object (made on first call).
  virtual cocos2d::CCScene* getBackScene() = 0;

  // --- dynamic resources and key files
  virtual void ensureAppResourceClean() = 0;
  virtual void initSearchPath() = 0;
  virtual void checkConfigUpdate(bool forced) = 0;
  virtual void checkKeyFiles() = 0;

  // --- game sound and music
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual void setMusicEnabled(bool enabled) = 0;
  virtual void setEffectEnabled(bool enabled) = 0;
  virtual void setVibrateEnabled(bool enabled) = 0;
  virtual bool isBackgroundMusicPlaying() = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;
  // A music parameter with that command and resource path.
  virtual std::unique_ptr<LMFramework::LMEventParam> makeMusicParam(int command, const std::string& path) = 0;
  // The music controller's handle (made on first call).
  virtual LMFramework::LMEventHandle getMusicControllerHandle() = 0;

  // --- the current player's local settings
  virtual int getLocalRecordInt(const std::string& key, const std::string& section, int defaultValue) = 0;
  virtual bool getLocalRecordBool(const std::string& key, const std::string& section, bool defaultValue) = 0;

  // --- window managers
  virtual void ensureResizeManager() = 0;
  virtual LMFramework::LMEventHandle getDialogManagerHandle() = 0;

  // --- statistics of the game logic: the value hook of its statistics behaviour, or an
  // empty function when the current unit manager has none.
  virtual std::function<void(float)> getStatisticsHook() = 0;

  // --- operations-activity bridge
  virtual bool initCassia() = 0;
  virtual void finiCassia() = 0;

  // --- script bindings
  virtual void openFrameworkBindings(lua_State* state) = 0;
  virtual void openWidgetBindings(lua_State* state) = 0;
  virtual void openDataBindings(lua_State* state) = 0;
};
