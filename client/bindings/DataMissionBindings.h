// The data package's part of missions and mail, generated from LMDataMissionBindings.pkg at
// build time.
#pragma once

struct lua_State;

// Registers the part's type names and classes in the state's global table; returns 1.
int tolua_LMDataMissionBindings_open(lua_State* tolua_S);
