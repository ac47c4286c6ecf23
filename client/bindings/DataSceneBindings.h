// The lobby's configuration records of the data package: the selection panels' session, mode and
// room buttons (`SESSION_CFG`) and the match-session and match-sort settings, the names of play
// modes and room types, the scenes with their bean ranges and online counts, the global level
// table, the system voices, the scene backgrounds (`SceneUIData`, `SceneUIDataManager`) and the
// avatar configuration (`stAvatarConfigItem`, `LMAvatarBaseData`).
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the classes in the state's global table; returns 1. Opened by the data package.
int OpenDataSceneBindings(lua_State* L);

}  // namespace lmbindings
