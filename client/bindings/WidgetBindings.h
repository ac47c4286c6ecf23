// The widget package of the script bindings, the second one opened: the avatars and their desk
// manager, the program's button with its animation record, the grids, label and list view and
// the animation sprite, with the avatar actions and the widgets' numbers. The engine classes it
// names are type names only: their members are the engine's. Generated from
// LMWidgetBindings.pkg at build time.
#pragma once

struct lua_State;

// The generated package's opening function: registers the package's classes and numbers in the
// state's global table; returns 1.
int tolua_LMWidgetBindings_open(lua_State* tolua_S);

namespace lmbindings {

// The package, as the application opens it on the script engine's state.
inline void OpenWidgetBindings(lua_State* L) { tolua_LMWidgetBindings_open(L); }

}  // namespace lmbindings
