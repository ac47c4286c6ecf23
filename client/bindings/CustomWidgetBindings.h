// The widget package of the script bindings: the avatars, the desk manager, the program's
// button with its animation record, grid views, label, list view and animation sprite as Lua
// classes under their own names, with the avatar actions and the widgets' constants. The
// engine classes it names are type names only: their members are the engine's.
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the package's classes and constants in the state's global table; returns 1.
int OpenCustomWidgetBindings(lua_State* L);

// The package, as the application opens it on the script engine's state.
inline void OpenWidgetBindings(lua_State* L) { OpenCustomWidgetBindings(L); }

}  // namespace lmbindings
