// The frame's side of the UI's event centre ("lm_mainUI") in the end-to-end tests: what the
// logic tells the UI goes on to the running scene, lobby or table, as in the program.
#pragma once

#include "support/RunningSceneNeighbours.h"

namespace lobbyroad {

using SceneNeighbours = lmtest::RunningSceneNeighbours;

}  // namespace lobbyroad
