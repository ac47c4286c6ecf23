// The custom-widget package of the script bindings: the program's button, label, layout, list
// view and grid view as Lua classes under their own names, with the item-event constants of the
// list and grid views. Opened after the rich-text package, whose engine types it names.
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the package's classes and constants in the state's global table; returns 1.
int OpenCustomWidgetBindings(lua_State* L);

}  // namespace lmbindings
