// The data package's part of the lobby's configuration records, generated from
// LMDataSceneBindings.pkg at build time.
#pragma once

struct lua_State;

// Registers the part's type names and classes in the state's global table; returns 1.
int tolua_LMDataSceneBindings_open(lua_State* tolua_S);
