// The data package's part of the shop, goods, item and bag records, generated from
// LMDataShopBindings.pkg at build time.
#pragma once

struct lua_State;

// Registers the part's type names and classes in the state's global table; returns 1.
int tolua_LMDataShopBindings_open(lua_State* tolua_S);
