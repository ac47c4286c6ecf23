// The Lua script engine: installed with the script-engine manager, it runs strings, files
// and global functions in its Lua stack and forgets handlers and objects for the engine.
#pragma once

#include "engine/core/script/CCScriptSupport.h"

namespace cocos2d {

class CCLuaStack;

class CCLuaEngine : public CCScriptEngineProtocol {
public:
  // The engine, created with its stack on first use. Give it to the script-engine manager,
  // which owns it from then on.
  static CCLuaEngine* defaultEngine();

  ~CCLuaEngine() override;

  CCLuaStack* getLuaStack() const { return m_stack; }
  void addSearchPath(const char* path);

  ccScriptType getScriptType() override { return kScriptTypeLua; }
  void removeScriptObjectByCCObject(CCObject* object) override;
  void removeScriptHandler(int handler) override;
  int executeString(const char* codes) override;
  int executeScriptFile(const char* filename) override;
  int executeGlobalFunction(const char* functionName) override;

private:
  CCLuaEngine() = default;
  bool init();

  CCLuaStack* m_stack = nullptr;
};

}  // namespace cocos2d
