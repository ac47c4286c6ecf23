// The framework package of the script bindings, the first one opened: the local event bus
// (`CEventManager`) and the general event parameter scripts build for it (`LMEventParamBase`),
// so that a script raises a local event with its numbers.
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the package's classes in the state's global table; returns 1.
int OpenFrameworkBindings(lua_State* L);

}  // namespace lmbindings
