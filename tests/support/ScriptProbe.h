// Runs Lua snippets on the script engine's real state with the widget packages open, and reads
// back the globals they set.
#pragma once

#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}
#include <tolua++.h>

#include <string>

#include "bindings/WidgetBindings.h"
#include "bindings/RichTextBindings.h"
#include "engine/lua/CCLuaEngine.h"
#include "engine/lua/CCLuaStack.h"

namespace lmtest {

class ScriptProbe {
protected:
  // The engine's state becomes the scripts' state, with the GUI extension's package (which
  // the engine opens on a stack it creates once the application installed it) and the widget
  // package open.
  void openScripts() {
    cocos2d::CCLuaEngine* engine = cocos2d::CCLuaEngine::defaultEngine();
    ASSERT_NE(engine, nullptr);
    cocos2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    L = engine->getLuaStack()->getLuaState();
    lmbindings::OpenRichTextBindings(L);
    lmbindings::OpenWidgetBindings(L);
  }
  // Runs the chunk; its error message, or "" when it ran.
  std::string run(const std::string& code) {
    if (luaL_dostring(L, code.c_str()) == 0) return "";
    std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_pop(L, 1);
    return message;
  }
  template <typename T>
  T* global(const char* name) {
    lua_getglobal(L, name);
    T* object = static_cast<T*>(tolua_tousertype(L, -1, nullptr));
    lua_pop(L, 1);
    return object;
  }
  // A string or number global as text, "<nil>" for anything else.
  std::string globalString(const char* name) {
    lua_getglobal(L, name);
    std::string value = lua_tostring(L, -1) ? lua_tostring(L, -1) : "<nil>";
    lua_pop(L, 1);
    return value;
  }
  double globalNumber(const char* name) {
    lua_getglobal(L, name);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
  }

  lua_State* L = nullptr;
};

}  // namespace lmtest
