// The script-engine seam: the engine calls an installed script engine (the Lua engine) to
// forget objects and handlers; the program runs scripts through it.
#pragma once

namespace cocos2d {

class CCObject;

enum ccScriptType {
  kScriptTypeNone = 0,
  kScriptTypeLua,
};

class CCScriptEngineProtocol {
public:
  virtual ~CCScriptEngineProtocol() = default;

  virtual ccScriptType getScriptType() { return kScriptTypeNone; }
  // The engine object is being destroyed: scripts holding it must not reach it.
  virtual void removeScriptObjectByCCObject(CCObject* object) = 0;
  // Forgets the script function stored under the handler id (0 does nothing).
  virtual void removeScriptHandler(int handler) = 0;
  // Each returns the chunk's or function's first result as an int (numbers truncated,
  // booleans 1 or 0, anything else 0); a script error is logged and gives 0.
  virtual int executeString(const char* codes) = 0;
  virtual int executeScriptFile(const char* filename) = 0;
  // Calls a global function without arguments; a missing function is logged and gives 0.
  virtual int executeGlobalFunction(const char* functionName) = 0;
};

class CCScriptEngineManager {
public:
  static CCScriptEngineManager* sharedManager();
  // Deletes the manager and its script engine.
  static void purgeSharedManager();

  ~CCScriptEngineManager();

  CCScriptEngineProtocol* getScriptEngine() const { return m_pScriptEngine; }
  // Takes ownership; a different engine installed before is deleted.
  void setScriptEngine(CCScriptEngineProtocol* engine);
  // Deletes the installed engine.
  void removeScriptEngine();

private:
  CCScriptEngineManager() = default;
  CCScriptEngineProtocol* m_pScriptEngine = nullptr;
};

}  // namespace cocos2d
