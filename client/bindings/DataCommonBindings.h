// The data package's part of common information and exchange, generated from
// LMDataCommonBindings.pkg at build time.
#pragma once

struct lua_State;

// Registers the part's type names and classes in the state's global table; returns 1.
int tolua_LMDataCommonBindings_open(lua_State* tolua_S);
