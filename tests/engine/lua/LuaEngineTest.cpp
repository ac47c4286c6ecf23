// The Lua engine: running scripts, bound functions, handler ids and engine objects in Lua.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}
#include <tolua++.h>

#include "support/EngineFixture.h"
#include "engine/lua/CCLuaEngine.h"
#include "engine/lua/CCLuaStack.h"
#include "engine/lua/LuaHandlers.h"
#include "support/TempDir.h"

using namespace cocos2d;

namespace {

// The id as the C++ side saw it, to compare with the id the script returns. It is a global because
// a plain Lua C function has no fixture to write to.
int g_lastStored = 0;

// A bound function as a binding package makes it: takes a Lua function, keeps it under a
// handler id and returns the id.
int bound_registerHandler(lua_State* L) {
  // Argument 1 is the Lua function. For anything that is not a function the id is 0, as the last
  // check of the first test shows, so valid ids are above 0.
  g_lastStored = LuaStoreHandler(L, 1);
  lua_pushinteger(L, g_lastStored);
  return 1;
}

// Run directly from SetUp on the engine's state. tolua_open must come first, as the other calls
// build on its tables. The null module name means the global table, so scripts call
// registerHandler without a prefix.
int openTestPackage(lua_State* L) {
  tolua_open(L);
  tolua_usertype(L, "CCObject");
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  tolua_cclass(L, "CCObject", "CCObject", "", nullptr);
  tolua_function(L, "registerHandler", bound_registerHandler);
  tolua_endmodule(L);
  return 1;
}

class LuaEngineTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CCFileUtils::sharedFileUtils()->setDefaultResRootPath(m_dir.path());
    m_engine = CCLuaEngine::defaultEngine();
    ASSERT_NE(m_engine, nullptr);
    // Through the manager, a dying CCObject finds the engine that has to forget it; the test of
    // destroyed objects depends on this.
    CCScriptEngineManager::sharedManager()->setScriptEngine(m_engine);
    openTestPackage(stack()->getLuaState());
  }
  CCLuaStack* stack() { return m_engine->getLuaStack(); }
  lmtest::TempDir m_dir;
  CCLuaEngine* m_engine = nullptr;
};

TEST_F(LuaEngineTest, ScriptCallsBoundFunctionAndHandlerRoundTripsAValue) {
  // With the arguments 20 and 'ab' the handler gives 20 * 2 + 2 = 42.
  int id = m_engine->executeString("return registerHandler(function(x, s) return x * 2 + #s end)");
  ASSERT_GT(id, 0);
  EXPECT_EQ(id, g_lastStored);
  stack()->pushInt(20);
  stack()->pushString("ab");
  // The count must match the values pushed beforehand. They are used up by the call, and the
  // result is taken off as well, so the stack is empty again.
  EXPECT_EQ(stack()->executeFunctionByHandler(id, 2), 42);
  EXPECT_EQ(lua_gettop(stack()->getLuaState()), 0);
  // Ids grow and are never reused; a removed id no longer calls anything.
  int next = m_engine->executeString("return registerHandler(function() return 7 end)");
  EXPECT_EQ(next, id + 1);
  m_engine->removeScriptHandler(id);
  EXPECT_FALSE(LuaHasHandler(stack()->getLuaState(), id));
  stack()->pushInt(1);
  // Calling a removed id gives 0 and still clears the pushed argument, or the stack would grow
  // with each late call.
  EXPECT_EQ(stack()->executeFunctionByHandler(id, 1), 0);
  EXPECT_EQ(lua_gettop(stack()->getLuaState()), 0);
  EXPECT_EQ(stack()->executeFunctionByHandler(next, 0), 7);
  EXPECT_EQ(m_engine->executeString("return registerHandler(5)"), 0);  // not a function
}

TEST_F(LuaEngineTest, ResultsAndErrorsOfStringsAndGlobals) {
  struct Case {
    const char* code;
    int result;
  };
  // Numbers lose their fraction and booleans become 1 or 0. Other values, no value, runtime errors
  // and syntax errors give 0 too, so a caller cannot tell a failure from a script that returned 0.
  const Case kCases[] = {
      {"return 12", 12}, {"return 3.9", 3}, {"return true", 1},   {"return false", 0},
      {"return 'x'", 0}, {"x = 1", 0},      {"error('boom')", 0}, {"this is not lua", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(m_engine->executeString(c.code), c.result) << c.code;
    EXPECT_EQ(lua_gettop(stack()->getLuaState()), 0) << c.code;
  }
  m_engine->executeString("function answer() return 41 + 1 end");
  EXPECT_EQ(m_engine->executeGlobalFunction("answer"), 42);
  EXPECT_EQ(m_engine->executeGlobalFunction("noSuchFunction"), 0);
  EXPECT_EQ(m_engine->getScriptType(), kScriptTypeLua);
}

TEST_F(LuaEngineTest, RequireFindsScriptsThroughTheFileUtilities) {
  // The counter records how often the file's body ran; a second run would make it 2.
  m_dir.write("image/Script/Skill.lua", "skillLoaded = (skillLoaded or 0) + 1\nfunction startSkill() return 5 end\n");
  m_dir.write("image/Script/Broken.lua", "function (");
  EXPECT_EQ(m_engine->executeString("require 'image/Script/Skill.lua'"), 0);
  EXPECT_EQ(m_engine->executeGlobalFunction("startSkill"), 5);
  m_engine->executeString("require 'image/Script/Skill.lua'");  // loaded once
  EXPECT_EQ(m_engine->executeString("return skillLoaded"), 1);
  EXPECT_EQ(m_engine->executeString("require 'image/Script/Missing.lua'"), 0);
  EXPECT_EQ(m_engine->executeString("require 'image/Script/Broken.lua'"), 0);
  // Files beside the resources (downloads under another search path) never run as modules,
  // nor do names that climb out of the resource tree.
  lmtest::TempDir downloads;
  downloads.write("image/Script/Fetched.lua", "fetched = true");
  CCFileUtils::sharedFileUtils()->addSearchPath((downloads.path() + "/").c_str(), true);
  m_dir.write("image/Script/Inside.lua", "inside = true");
  // Shows that the file utilities do find the file, so the refusal below is due to where it lies
  // and not to a failed lookup.
  EXPECT_TRUE(CCFileUtils::sharedFileUtils()->isFileExist("image/Script/Fetched.lua"));
  // Inside.lua is a good module, loaded by its plain name further down; here just the spelling of
  // the path is refused.
  for (const char* code : {"require 'image/Script/Fetched.lua'", "require '../image/Script/Inside.lua'",
                           "require 'image//Script/Inside.lua'"})
    EXPECT_EQ(m_engine->executeString(code), 0) << code;
  // Gives 1 only if neither script ran, which the 0 from require alone would not prove.
  EXPECT_EQ(m_engine->executeString("return fetched == nil and inside == nil"), 1);
  m_engine->executeString("require 'image/Script/Inside.lua'");
  EXPECT_EQ(m_engine->executeString("return inside"), 1);
  // The file utilities are shared, so the path is taken out before the temporary folder goes.
  CCFileUtils::sharedFileUtils()->removeSearchPath((downloads.path() + "/").c_str());
  m_dir.write("boot.lua", "return 9");
  EXPECT_EQ(m_engine->executeScriptFile("boot.lua"), 9);
  EXPECT_EQ(m_engine->executeScriptFile("absent.lua"), 0);
}

TEST_F(LuaEngineTest, DestroyedEngineObjectBecomesNullInScripts) {
  CCObject* object = new CCObject();
  stack()->pushCCObject(object, "CCObject");
  lua_setglobal(stack()->getLuaState(), "held");
  EXPECT_NE(object->m_nLuaID, 0);
  EXPECT_EQ(m_engine->executeString("return tolua.isnull(held)"), 0);
  // The Lua global does not keep the object alive: this drops the sole reference and destroys it.
  // The script's variable remains, but now counts as null.
  object->release();
  EXPECT_EQ(m_engine->executeString("return tolua.isnull(held)"), 1);
}

TEST_F(LuaEngineTest, ManagerOwnsTheEngine) {
  EXPECT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), m_engine);
  // The manager gives up its engine here, so m_engine, and stack() with it, must not be used from
  // this point on.
  CCScriptEngineManager::sharedManager()->removeScriptEngine();
  EXPECT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
  // A new default engine is made on the next request.
  CCLuaEngine* fresh = CCLuaEngine::defaultEngine();
  ASSERT_NE(fresh, nullptr);
  CCScriptEngineManager::sharedManager()->setScriptEngine(fresh);
  EXPECT_EQ(fresh->executeString("return 1"), 1);
}

}  // namespace
