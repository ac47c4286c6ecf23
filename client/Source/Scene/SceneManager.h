// The registry of scenes by name: the application registers a creator per scene name, runs the
// first scene and changes screen with replaceScene. Replaced scenes survive only in the cache
// (the lobby, and what preloadScene built); the manager holds the current scene and remembers it
// as a provider, answers the scene questions of the layers below it, and logs for scripts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/Base/LMSingleton.h"

namespace cocos2d {
class CCScene;
}

namespace NDisplay {
class CProvider;
}

// Transition kinds; every replacement is immediate (kind 0), whatever the caller names.
enum LMTransitionKind {
  LM_TRANSITION_NONE = 0,
  LM_TRANSITION_DEFAULT = 1,
  LM_TRANSITION_CROSS_FADE = 2,
  LM_TRANSITION_FADE = 3,
  LM_TRANSITION_FADE_TR = 4,
  LM_TRANSITION_JUMP_ZOOM = 5,
  LM_TRANSITION_MOVE_IN_L = 6,
  LM_TRANSITION_PAGE_TURN_UP = 7,
  LM_TRANSITION_PAGE_TURN_DOWN = 8,
  LM_TRANSITION_PROGRESS = 9,
  LM_TRANSITION_ROTO_ZOOM = 10,
  LM_TRANSITION_SCENE_ORIENTED = 11,
  LM_TRANSITION_SHRINK_GROW = 12,
  LM_TRANSITION_SLIDE_IN_L = 13,
  LM_TRANSITION_SLIDE_IN_R = 14,
  LM_TRANSITION_SPLIT_COLS = 15,
  LM_TRANSITION_TURN_OFF_TILES = 16,
};

class LMSceneManager : public LMSingleton<LMSceneManager> {
public:
  // A new autoreleased scene, or null when its init failed.
  using Creator = std::function<cocos2d::CCScene*()>;

  static constexpr const char* kLoginScene = "LMLoginSceneEx";
  static constexpr const char* kOuterMainScene = "LMOuterMainScene";
  static constexpr const char* kGameScene = "LMGameScene";

  // Answers the toolkit's and the display framework's questions about the scenes while it lives.
  LMSceneManager();
  // Lets go of the current scene and the cache.
  ~LMSceneManager();

  // False for an empty name or no creator, and when the name has one already (which stays).
  bool registerScene(const std::string& name, Creator creator);
  // False for an empty name; the cache is left as it is.
  bool unregisterScene(const std::string& name);
  bool isSceneRegistered(const std::string& name) const { return m_creators.count(name) != 0; }
  // Starts the director with the named scene (cached, else built); false when there is none.
  bool runScene(const std::string& name);
  // Builds a fresh scene of the name into the cache, in place of a cached one.
  void preloadScene(const std::string& name);
  // Makes the named scene the running one, at once.
  void replaceScene(const std::string& name, int nTransition = LM_TRANSITION_NONE, float fDuration = 0.f);
  // The scene itself for kind 0; for kinds 1 to 16 the engine's transition of that kind into
  // the scene over the duration (autoreleased); none for any other kind. `replaceScene` asks
  // for kind 0 whatever its caller names.
  static cocos2d::CCScene* createTransition(cocos2d::CCScene* pScene, int nTransition, float fDuration);

  cocos2d::CCScene* getCurrentScene() const { return m_pCurrentScene; }
  std::string getCurrentSceneName() const;
  // Whether the director's running scene is a scene base of that name.
  bool isCurrentScene(const std::string& name) const;
  // The director's running scene as a provider (remembered), or null.
  NDisplay::CProvider* getCurrentProvider();
  // The provider of the scene made current last.
  NDisplay::CProvider* getRememberedProvider() const { return m_pCurrentProvider; }
  bool isCached(const std::string& name) const { return m_cache.count(name) != 0; }

  // Script logs at info level under "LUA": the text is never taken as a format.
  static void LuaLog(const char* szFunctionName, int nLine, const char* szText);
  static void LuaLogNoFunName(const char* szText);

private:
  class Services;

  void setCurrentScene(cocos2d::CCScene* pScene);
  // The named scene, built by its creator with its name set; null without creator or scene.
  cocos2d::CCScene* build(const std::string& name);
  void releaseCached(const std::string& name);

  std::map<std::string, cocos2d::CCScene*> m_cache;  // each retained once
  std::map<std::string, Creator> m_creators;
  cocos2d::CCScene* m_pCurrentScene = nullptr;  // retained
  NDisplay::CProvider* m_pCurrentProvider = nullptr;
  std::unique_ptr<Services> m_pServices;
};
