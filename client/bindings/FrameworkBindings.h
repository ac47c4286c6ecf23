// The framework package of the script bindings, the first one opened: recipients and
// providers, the scene manager, the local event bus and the event parameters scripts build,
// with the program's numbers. Generated from LMFrameworkBindings.pkg at build time.
#pragma once

struct lua_State;

// The generated package's opening function.
int tolua_LMFrameworkBindings_open(lua_State* tolua_S);

namespace lmbindings {

// Registers the package's classes and numbers in the state's global table; returns 1.
int OpenFrameworkBindings(lua_State* L);

}  // namespace lmbindings
