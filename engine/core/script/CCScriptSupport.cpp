// The script-engine manager.
#include "engine/core/script/CCScriptSupport.h"

namespace cocos2d {

namespace {
CCScriptEngineManager* g_manager = nullptr;
}

CCScriptEngineManager* CCScriptEngineManager::sharedManager() {
  if (!g_manager) g_manager = new CCScriptEngineManager();
  return g_manager;
}

void CCScriptEngineManager::purgeSharedManager() {
  delete g_manager;
  g_manager = nullptr;
}

CCScriptEngineManager::~CCScriptEngineManager() { removeScriptEngine(); }

void CCScriptEngineManager::setScriptEngine(CCScriptEngineProtocol* engine) {
  if (engine == m_pScriptEngine) return;
  removeScriptEngine();
  m_pScriptEngine = engine;
}

void CCScriptEngineManager::removeScriptEngine() {
  // Objects destroyed while the engine goes away must not call back into it.
  CCScriptEngineProtocol* engine = m_pScriptEngine;
  m_pScriptEngine = nullptr;
  delete engine;
}

}  // namespace cocos2d
