// The data package's part of challenge matches, ranked fight information and drop items, and
// the friends' rank list, generated from LMDataRankedBindings.pkg at build time.
#pragma once

struct lua_State;

// Registers the part's type names and classes in the state's global table; returns 1.
int tolua_LMDataRankedBindings_open(lua_State* tolua_S);
