// Script functions handed to native code are kept under integer handler ids in one table of
// the Lua registry; native code later calls or forgets them by id. Ids start at 1, come
// from one process-wide counter and are never reused.
#pragma once

struct lua_State;

namespace cocos2d {

// Name of the registry table: handler id -> function.
extern const char* const kLuaHandlerTableName;

// Creates the table in the state's registry (once per state).
void LuaOpenHandlerTable(lua_State* L);
// Stores the function at `index` under a new id and returns it; 0 (nothing stored) when the
// value is not a function.
int LuaStoreHandler(lua_State* L, int index);
// Pushes the function stored under the id, or nil.
void LuaPushHandler(lua_State* L, int handler);
void LuaRemoveHandler(lua_State* L, int handler);
bool LuaHasHandler(lua_State* L, int handler);

}  // namespace cocos2d
