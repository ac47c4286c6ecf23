// The registry of scenes by name.
#include "Source/Scene/SceneManager.h"

#include "Data/Sub/DataManager.h"
#include "Display/Logic/Provider.h"
#include "Source/Scene/LoadingSprite.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneServices.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/transitions/CCTransition.h"
#include "sdk/Log/LMLog.h"

// Turns scene names into running scenes: a name is looked up in the cache first, and otherwise
// built by its registered creator, made current and handed to the director. The current scene and
// the cache hold separate references, so a scene can leave one and live on in the other. The
// current scene changes as soon as a switch is requested, while the director's running scene
// follows when the director makes the switch, so queries based on one can differ from those based
// on the other. The nested services object is tied to the manager's lifetime and passes questions
// from other layers to it.
class LMSceneManager::Services final : public LMSceneServices {
public:
  using LMSceneServices::LMSceneServices;
};

// m_pServices is declared last, so the maps and scene pointers are already initialised when the
// services receive this manager.
LMSceneManager::LMSceneManager() : m_pServices(std::make_unique<Services>(this)) {}

LMSceneManager::~LMSceneManager() {
  // The services go first, so that no query reaches the manager through them while its scenes are
  // being released.
  m_pServices.reset();
  // The shared animation lives as long as the scenes it is shown over.
  LoadingSprite::purgeInstance();
  // The map is emptied before the releases: a scene destroyed here that asks the manager about the
  // cache finds it empty instead of a dying pointer.
  std::map<std::string, cocos2d::CCScene*> cache;
  cache.swap(m_cache);
  for (auto& entry : cache)
    if (entry.second) entry.second->release();
  // Both members are cleared before the release, which may destroy the scene and run code that
  // asks for the current one.
  cocos2d::CCScene* current = m_pCurrentScene;
  m_pCurrentScene = nullptr;
  m_pCurrentProvider = nullptr;
  if (current) current->release();
}

bool LMSceneManager::registerScene(const std::string& name, Creator creator) {
  if (name.empty() || !creator) return false;
  // emplace does not overwrite, so replacing a creator takes an unregisterScene first.
  return m_creators.emplace(name, std::move(creator)).second;
}

// A scene already cached under the name can still be run afterwards, because runScene and
// replaceScene look in the cache before they need a creator.
bool LMSceneManager::unregisterScene(const std::string& name) {
  if (name.empty()) return false;
  return m_creators.erase(name) != 0;
}

// Gives a scene the manager does not own yet; callers retain it through setCurrentScene or for the
// cache.
cocos2d::CCScene* LMSceneManager::build(const std::string& name) {
  auto creator = m_creators.find(name);
  if (creator == m_creators.end()) return nullptr;
  // A copy: the creator may register or unregister scenes.
  Creator create = creator->second;
  cocos2d::CCScene* scene = create();
  // The name is set only after the creator returns, so the scene's own construction cannot read
  // it. A scene that is no LMSceneBase stays nameless and later reports an empty name.
  if (auto* base = dynamic_cast<LMSceneBase*>(scene)) base->setSceneName(name);
  return scene;
}

// The entry is erased before the release, so the map holds no pointer to a scene that may be
// destroyed. Only the cache's reference goes: if the scene is also the current one, it stays
// alive.
void LMSceneManager::releaseCached(const std::string& name) {
  auto cached = m_cache.find(name);
  if (cached == m_cache.end()) return;
  cocos2d::CCScene* scene = cached->second;
  m_cache.erase(cached);
  if (scene) scene->release();
}

void LMSceneManager::setCurrentScene(cocos2d::CCScene* pScene) {
  // The new scene is retained before the old one is released. If both are the same object with one
  // reference left, the reverse order would destroy it.
  if (pScene) pScene->retain();
  cocos2d::CCScene* previous = m_pCurrentScene;
  m_pCurrentScene = pScene;
  if (previous) previous->release();
  auto* base = dynamic_cast<LMSceneBase*>(pScene);
  // The data store gets the name as well; a null scene or one that is no LMSceneBase clears it.
  if (LMDataManager* store = LMDataManager::GetInstancePtr())
    store->m_strCurrentSceneName = base ? base->getSceneName() : std::string();
  // A scene that is no provider resets the remembered provider to null.
  m_pCurrentProvider = dynamic_cast<NDisplay::CProvider*>(pScene);
}

bool LMSceneManager::runScene(const std::string& name) {
  if (name.empty()) return false;
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  auto cached = m_cache.find(name);
  if (cached != m_cache.end() && cached->second) {
    // The scene is made current before the director starts it, so its name and provider are in
    // place by the time it is entered.
    setCurrentScene(cached->second);
    director->runWithScene(cached->second);
    return true;
  }
  cocos2d::CCScene* scene = build(name);
  if (!scene) return false;
  setCurrentScene(scene);
  director->runWithScene(scene);
  LM_LOG(NOVA::LOG_INFO, "GAME", "runScene ::%s ", name.c_str());
  return true;
}

void LMSceneManager::preloadScene(const std::string& name) {
  // The old entry goes before the new scene is built, so a failed build leaves the name uncached.
  releaseCached(name);
  cocos2d::CCScene* scene = build(name);
  if (!scene) return;
  // The cache's own reference, given back by releaseCached or the destructor; without it the
  // autoreleased scene would be gone after the current frame.
  scene->retain();
  m_cache[name] = scene;
}

// An empty name, or one that is neither cached nor buildable, leaves the present scene running.
void LMSceneManager::replaceScene(const std::string& name, int nTransition, float fDuration) {
  if (name.empty()) return;
  // Every replacement is immediate, whatever the caller asked for.
  (void)nTransition;
  cocos2d::CCScene* scene = nullptr;
  auto cached = m_cache.find(name);
  if (cached != m_cache.end() && cached->second) {
    scene = cached->second;
  } else {
    scene = build(name);
    if (!scene) return;
    // Only the lobby is cached as a side effect of being shown; another scene built here lives
    // just as long as someone else holds it. The count test keeps an entry that the creator itself
    // may have added from being overwritten without a release.
    if (name == kOuterMainScene && m_cache.count(name) == 0) {
      scene->retain();
      m_cache[name] = scene;
    }
  }
  // This retains the new scene and updates name and provider while the director still runs the old
  // one; until the switch, getCurrentSceneName and isCurrentScene may disagree.
  setCurrentScene(scene);
  // For LM_TRANSITION_NONE createTransition gives the scene itself, so fDuration has no effect
  // here.
  cocos2d::CCDirector::sharedDirector()->replaceScene(createTransition(scene, LM_TRANSITION_NONE, fDuration));
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "replaceScene ::%s ", name.c_str());
}

// LM_TRANSITION_DEFAULT shares the fade, and the two page turns differ only in the backwards flag.
// An unknown kind gives null, which must not be passed on to the director.
cocos2d::CCScene* LMSceneManager::createTransition(cocos2d::CCScene* pScene, int nTransition, float fDuration) {
  using namespace cocos2d;
  const float d = fDuration;
  switch (nTransition) {
    case LM_TRANSITION_NONE: return pScene;
    case LM_TRANSITION_DEFAULT:
    case LM_TRANSITION_FADE: return CCTransitionFade::create(d, pScene);
    case LM_TRANSITION_CROSS_FADE: return CCTransitionCrossFade::create(d, pScene);
    case LM_TRANSITION_FADE_TR: return CCTransitionFadeTR::create(d, pScene);
    case LM_TRANSITION_JUMP_ZOOM: return CCTransitionJumpZoom::create(d, pScene);
    case LM_TRANSITION_MOVE_IN_L: return CCTransitionMoveInL::create(d, pScene);
    case LM_TRANSITION_PAGE_TURN_UP: return CCTransitionPageTurn::create(d, pScene, false);
    case LM_TRANSITION_PAGE_TURN_DOWN: return CCTransitionPageTurn::create(d, pScene, true);
    case LM_TRANSITION_PROGRESS: return CCTransitionProgress::create(d, pScene);
    case LM_TRANSITION_ROTO_ZOOM: return CCTransitionRotoZoom::create(d, pScene);
    case LM_TRANSITION_SCENE_ORIENTED:
      return CCTransitionSceneOriented::create(d, pScene, kCCTransitionOrientationLeftOver);
    case LM_TRANSITION_SHRINK_GROW: return CCTransitionShrinkGrow::create(d, pScene);
    case LM_TRANSITION_SLIDE_IN_L: return CCTransitionSlideInL::create(d, pScene);
    case LM_TRANSITION_SLIDE_IN_R: return CCTransitionSlideInR::create(d, pScene);
    case LM_TRANSITION_SPLIT_COLS: return CCTransitionSplitCols::create(d, pScene);
    case LM_TRANSITION_TURN_OFF_TILES: return CCTransitionTurnOffTiles::create(d, pScene);
    default: return nullptr;
  }
}

// Goes by the scene the manager holds, which may not be running yet.
std::string LMSceneManager::getCurrentSceneName() const {
  auto* base = dynamic_cast<LMSceneBase*>(m_pCurrentScene);
  return base ? base->getSceneName() : std::string();
}

bool LMSceneManager::isCurrentScene(const std::string& name) const {
  // Goes by the director's scene. With no running scene the cast gives null, and the answer is
  // false even for an empty name.
  auto* running = dynamic_cast<LMSceneBase*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
  return running != nullptr && running->getSceneName() == name;
}

NDisplay::CProvider* LMSceneManager::getCurrentProvider() {
  auto* provider = dynamic_cast<NDisplay::CProvider*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
  // Only a real provider is remembered: while a scene without one runs, the result is null but
  // getRememberedProvider keeps its earlier value.
  if (provider) m_pCurrentProvider = provider;
  return provider;
}

void LMSceneManager::LuaLog(const char* szFunctionName, int nLine, const char* szText) {
  // A null or empty function name is logged as "funcname", and a null text as an empty one.
  const char* function = szFunctionName && *szFunctionName ? szFunctionName : "funcname";
  if (::NOVA::GameLogPasses(NOVA::LOG_INFO, "LUA"))
    ::NOVA::LogGame(NOVA::LOG_INFO, function, nLine, "LUA", "%s", szText ? szText : "");
}

void LMSceneManager::LuaLogNoFunName(const char* szText) {
  if (::NOVA::GameLogPasses(NOVA::LOG_INFO, "LUA"))
    ::NOVA::LogGame(NOVA::LOG_INFO, "**", 0, "LUA", "%s", szText ? szText : "");
}
