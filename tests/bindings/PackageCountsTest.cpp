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

}  // namespace
