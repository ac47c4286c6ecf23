// Engine objects in Lua.
#include "engine/lua/LuaEngineObjects.h"

extern "C" {
#include <lua.h>
}
#include <lauxlib.h>
#include <tolua++.h>

#include "engine/core/base/CCLog.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {

namespace {

// Registry table: object address -> the userdata pushed for it (weak values).
const char* const kEngineObjectsTable = "engine_script_objects";

// Removes the address from a table of the registry named `name`, if there is one.
void forgetIn(lua_State* L, const char* name, CCObject* object) {
  lua_pushstring(L, name);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) {
    lua_pushlightuserdata(L, object);
    lua_pushnil(L);
    lua_rawset(L, -3);
  }
  lua_pop(L, 1);
}

}  // namespace

void LuaOpenEngineObjects(lua_State* L) {
  lua_pushstring(L, kEngineObjectsTable);
  lua_newtable(L);
  lua_newtable(L);  // its metatable
  lua_pushstring(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

void LuaPushEngineObject(lua_State* L, CCObject* object, const char* typeName) {
  if (!object || !typeName) {
    lua_pushnil(L);
    return;
  }
  // A type no binding registered has no metatable, which tolua would read through: such an
  // object reaches scripts as nil.
  luaL_getmetatable(L, typeName);
  const bool known = lua_istable(L, -1);
  lua_pop(L, 1);
  if (!known) {
    CCLog("Lua: no script type %s; the object is passed as nil", typeName);
    lua_pushnil(L);
    return;
  }
  tolua_pushusertype(L, object, typeName);
  if (lua_type(L, -1) != LUA_TUSERDATA) return;
  if (object->m_nLuaID == 0) object->m_nLuaID = static_cast<int>(object->m_uID);
  // Remember the userdata (weakly) so the object's destruction can clear it.
  lua_pushstring(L, kEngineObjectsTable);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) {
    lua_pushlightuserdata(L, object);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
  }
  lua_pop(L, 1);
}

void LuaForgetEngineObject(lua_State* L, CCObject* object) {
  if (!L || !object) return;
  lua_pushstring(L, kEngineObjectsTable);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushlightuserdata(L, object);
  lua_rawget(L, -2);  // objects, userdata
  if (lua_type(L, -1) == LUA_TUSERDATA) {
    void** slot = static_cast<void**>(lua_touserdata(L, -1));
    if (slot && *slot == object) *slot = nullptr;
    // tolua++ caches one userdata per address in a "tolua_ubox" table of the type's
    // metatable (or of the registry): drop it so a new object at this address gets its own.
    if (lua_getmetatable(L, -1)) {
      lua_pushstring(L, "tolua_ubox");
      lua_rawget(L, -2);
      if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, object);
        lua_pushnil(L);
        lua_rawset(L, -3);
      }
      lua_pop(L, 2);
    }
  }
  lua_pop(L, 1);
  lua_pushlightuserdata(L, object);
  lua_pushnil(L);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  forgetIn(L, "tolua_ubox", object);
  // A userdata made for collection marks the address in "tolua_gc": a new object at this
  // address must not be collected for it.
  forgetIn(L, "tolua_gc", object);
}

}  // namespace cocos2d
