// The scene manager and the scenes the application object registers, makes and runs.
#pragma once

#include <functional>
#include <string>

namespace cocos2d {
class CCScene;
}

class IAppScenes {
public:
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

protected:
  ~IAppScenes() = default;
};
