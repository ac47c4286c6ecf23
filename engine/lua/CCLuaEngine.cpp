// The Lua script engine.
#include "engine/lua/CCLuaEngine.h"

#include "engine/lua/CCLuaStack.h"

namespace cocos2d {

namespace {
// A plain pointer that holds no reference; the destructor clears it.
CCLuaEngine* g_defaultEngine = nullptr;
}

CCLuaEngine* CCLuaEngine::defaultEngine() {
  if (!g_defaultEngine) {
    CCLuaEngine* engine = new CCLuaEngine();
    // A failed start leaves the global null, so the next call tries again.
    if (!engine->init()) {
      delete engine;
      return nullptr;
    }
    g_defaultEngine = engine;
  }
  return g_defaultEngine;
}

bool CCLuaEngine::init() {
  m_stack = CCLuaStack::create();
  if (!m_stack) return false;
  // The stack arrives autoreleased; without this reference it would be gone when the pool drains.
  m_stack->retain();
  return true;
}

CCLuaEngine::~CCLuaEngine() {
  // Lets a later defaultEngine call build a new engine instead of returning a destroyed one. After
  // a failed init the global is not this engine, and m_stack is null.
  if (g_defaultEngine == this) g_defaultEngine = nullptr;
  CC_SAFE_RELEASE(m_stack);
}

void CCLuaEngine::addSearchPath(const char* path) { m_stack->addSearchPath(path); }

void CCLuaEngine::removeScriptObjectByCCObject(CCObject* object) { m_stack->removeScriptObjectByCCObject(object); }

void CCLuaEngine::removeScriptHandler(int handler) { m_stack->removeScriptHandler(handler); }

int CCLuaEngine::executeString(const char* codes) { return m_stack->executeString(codes); }

int CCLuaEngine::executeScriptFile(const char* filename) { return m_stack->executeScriptFile(filename); }

int CCLuaEngine::executeGlobalFunction(const char* functionName) {
  return m_stack->executeGlobalFunction(functionName);
}

}  // namespace cocos2d
