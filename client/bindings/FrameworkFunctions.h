// The framework package's free functions that the program's own code calls and scripts do not
// reach.
#pragma once

// Whether the table runs: the scene manager's current scene (the one it last ran or replaced)
// is a table scene; false for another scene or none. The scene layer answers the layers below
// it with this.
bool isRunningSceneGameScene();
