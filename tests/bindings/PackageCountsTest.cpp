// What each package registers, counted by a script on a state of its own (the Lua libraries
// and the runtime open, nothing else): type names, classes, class-table functions (the
// constructors and delete included), properties, arrays and constants.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>

#include <string>

#include "bindings/DataBindings.h"
#include "bindings/FrameworkBindings.h"
#include "support/EngineFixture.h"

namespace {

// Before the package opens: what the state holds. After: the new registry tables not named
// "const ..." are its type names; those that are a global's value or sit inside a class table
// are its classes; their function entries (the runtime's "__" events and ".collector" left
// out) its functions, the functions of ".get" its properties and the tables there its arrays;
// the new global numbers and the numbers in class tables its constants.
constexpr char kBefore[] = R"(
seenRegistry, seenGlobals = {}, {}
for k in next, debug.getregistry() do seenRegistry[k] = true end
for k in next, _G do seenGlobals[k] = true end
)";
constexpr char kCount[] = R"(
local reg = debug.getregistry()
local types, isType = 0, {}
for k, v in next, reg do
  if type(k) == 'string' and not seenRegistry[k] and type(v) == 'table' and k:sub(1, 6) ~= 'const ' then
    types = types + 1
    isType[v] = true
  end
end
local classes, functions, properties, arrays, constants = 0, 0, 0, 0, 0
local function countClass(t)
  classes = classes + 1
  for k, v in next, t do
    if type(v) == 'function' and k:sub(1, 2) ~= '__' and k ~= '.collector' then
      functions = functions + 1
    elseif type(v) == 'number' then
      constants = constants + 1
    elseif type(v) == 'table' and isType[v] then
      countClass(v)
    end
  end
  local getters = rawget(t, '.get') or {}
  for _, v in next, getters do
    if type(v) == 'function' then properties = properties + 1 else arrays = arrays + 1 end
  end
end
for k, v in next, _G do
  if not seenGlobals[k] then
    if type(v) == 'number' then constants = constants + 1
    elseif type(v) == 'table' and isType[v] then countClass(v) end
  end
end
got = string.format('%d %d %d %d %d %d', types, classes, functions, properties, arrays, constants)
)";

class PackageCountsTest : public enginetest::EngineFixture {
protected:
  // The counts "types classes functions properties arrays constants" of one package.
  std::string counts(void (*open)(lua_State*)) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    tolua_open(L);
    std::string result;
    if (luaL_dostring(L, kBefore) == 0) {
      open(L);
      if (luaL_dostring(L, kCount) == 0) {
        lua_getglobal(L, "got");
        result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
      }
    }
    if (result.empty()) result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_close(L);
    return result;
  }
};

TEST_F(PackageCountsTest, EachPackageRegistersItsTable) {
  struct Case {
    const char* package;
    void (*open)(lua_State*);
    const char* expected;
  };
  const Case cases[] = {
      {"framework", [](lua_State* L) { lmbindings::OpenFrameworkBindings(L); }, "21 9 63 19 0 1024"},
      // 770 properties: 768 and the ranked record's two held skill points (m_nSkillPointType,
      // m_nSkillPoint), which the shipped skill script reads to let the held messages go.
      {"data", [](lua_State* L) { lmbindings::OpenDataBindings(L); }, "164 93 482 770 3 715"},
  };
  for (const Case& c : cases) EXPECT_EQ(counts(c.open), c.expected) << c.package;
}

// The framework package's classes hold exactly their functions and properties, by name (the
// functions of a class table and the names of its ".get", each sorted and joined by blanks).
TEST_F(PackageCountsTest, FrameworkClassesHoldTheirMembersByName) {
  struct Case {
    const char* type;
    const char* functions;
    const char* properties;
  };
  const Case cases[] = {
      {"IRecipient",
       "delete getName getRecipientRoot init onAnimationFinish onAnimationStart onEnter onEnterFinish onExit "
       "onResourceReady update",
       ""},
      {"CRecipient",
       ".call delete getRecipientRoot init new new_local onAnimationFinish onAnimationStart onEnter onEnterFinish "
       "onEvent onExit onResourceReady update",
       ""},
      {"IProvider",
       "getAnimCallback getBody getRecipientByName getWidget playAnimation playAvatar registerUpdate sendEvent", ""},
      {"ILocalEventSender", "sendGlobalEvent sendLocalEvent", ""},
      {"CProvider",
       "getBody getRecipientByName getWidget playAnimation playAvatar registerUpdate sendEvent sendGlobalEvent "
       "sendLocalEvent",
       "__LMFramework__ILocalEventSender__"},
      {"LMSceneManager", "GetInstancePtr LuaLog LuaLogNoFunName getCurrentProvider", ""},
      {"CEventManager", "GetInstancePtr RegisterEvent SendEvent UnRegisterEvent delete", ""},
      {"LMEventParamBase", ".call delete new new_local setStringValue",
       "bParam1 fParam1 fParam2 n64Param1 n64Param2 nParam1 nParam2 nParam3 pParam strParam1 strParam2 strParam3 "
       "unParam1 unParam2"},
      {"LMMusicParam", ".call delete new new_local setMusicPath", "m_bEnable m_enmOperation m_fParam m_strResPath"},
  };
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  tolua_open(L);
  lmbindings::OpenFrameworkBindings(L);
  ASSERT_EQ(luaL_dostring(L, R"(
function members(name)
  local t = _G[name]
  if type(t) ~= 'table' then return 'no class', '' end
  local functions, properties = {}, {}
  for k, v in next, t do
    if type(v) == 'function' and k:sub(1, 2) ~= '__' and k ~= '.collector' then functions[#functions + 1] = k end
  end
  for k in next, rawget(t, '.get') or {} do properties[#properties + 1] = k end
  table.sort(functions)
  table.sort(properties)
  return table.concat(functions, ' '), table.concat(properties, ' ')
end
)"),
            0);
  for (const Case& c : cases) {
    lua_getglobal(L, "members");
    lua_pushstring(L, c.type);
    ASSERT_EQ(lua_pcall(L, 1, 2, 0), 0) << c.type;
    EXPECT_EQ(std::string(lua_tostring(L, -2)), c.functions) << c.type;
    EXPECT_EQ(std::string(lua_tostring(L, -1)), c.properties) << c.type;
    lua_pop(L, 2);
  }
  lua_close(L);
}

}  // namespace
