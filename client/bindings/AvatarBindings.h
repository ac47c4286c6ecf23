// The figures of the avatar package as Lua classes: LMAvatarBase, the lobby's LMAvatarAtRoom
// and a seat's LMAvatarAtDesk. Opened by the custom-widget package inside the global module,
// before the desk manager that hands out seat figures.
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the three figure classes in the module being opened.
void OpenAvatarBindings(lua_State* L);

}  // namespace lmbindings
