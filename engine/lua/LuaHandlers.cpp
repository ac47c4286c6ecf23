// The handler-id table of script functions.
#include "engine/lua/LuaHandlers.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace cocos2d {

// Keeps Lua functions reachable from native code by holding them in a registry table keyed by
// integer id. Storing, pushing and removing go through pushTable, which makes the table when the
// state has none, so no explicit open has to come first. The id counter is shared by the whole
// process, while each Lua state has a table of its own.
const char* const kLuaHandlerTableName = "toluafix_refid_function_mapping";

namespace {
int g_lastHandler = 0;

// Pushes the handler table (creating it when missing).
void pushTable(lua_State* L) {
  lua_pushstring(L, kLuaHandlerTableName);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  LuaOpenHandlerTable(L);
  lua_pushstring(L, kLuaHandlerTableName);
  lua_rawget(L, LUA_REGISTRYINDEX);
}
}  // namespace

void LuaOpenHandlerTable(lua_State* L) {
  lua_pushstring(L, kLuaHandlerTableName);
  lua_rawget(L, LUA_REGISTRYINDEX);
  bool exists = lua_istable(L, -1);
  lua_pop(L, 1);
  if (exists) return;
  lua_pushstring(L, kLuaHandlerTableName);
  lua_newtable(L);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

int LuaStoreHandler(lua_State* L, int index) {
  if (!lua_isfunction(L, index)) return 0;
  // A relative index is made absolute before the pushes below move the top: with three values on
  // the stack, -1 becomes 3. Pseudo-indices stay as they are.
  if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
  int handler = ++g_lastHandler;
  pushTable(L);
  lua_pushinteger(L, handler);
  lua_pushvalue(L, index);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  return handler;
}

void LuaPushHandler(lua_State* L, int handler) {
  pushTable(L);
  lua_pushinteger(L, handler);
  lua_rawget(L, -2);
  // Takes the table out from under the result, so the stack grows by exactly one value.
  lua_remove(L, -2);
}

void LuaRemoveHandler(lua_State* L, int handler) {
  if (handler == 0) return;
  pushTable(L);
  lua_pushinteger(L, handler);
  // Assigning nil deletes the entry, which lets Lua collect the function; an unknown id changes
  // nothing.
  lua_pushnil(L);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

bool LuaHasHandler(lua_State* L, int handler) {
  LuaPushHandler(L, handler);
  bool found = lua_isfunction(L, -1);
  lua_pop(L, 1);
  return found;
}

}  // namespace cocos2d
