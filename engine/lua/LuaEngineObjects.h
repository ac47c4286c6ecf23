// Engine objects in Lua: pushed as tolua++ userdata of their registered type and remembered
// (weakly) by address, so that an object's destruction can clear every userdata scripts hold
// for it and forget that a script owned it.
#pragma once

struct lua_State;

namespace cocos2d {

class CCObject;

// Creates the registry table of pushed objects (once per state).
void LuaOpenEngineObjects(lua_State* L);
// Pushes the object as a userdata of the type name (nil for null) and marks it known to
// scripts (its script id becomes its engine id).
void LuaPushEngineObject(lua_State* L, CCObject* object, const char* typeName);
// The object is going away: its userdata become null, tolua++'s caches and its collection
// mark forget the address.
void LuaForgetEngineObject(lua_State* L, CCObject* object);

}  // namespace cocos2d
