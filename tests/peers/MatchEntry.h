// A match game the match server let the player start: the series and game, the room (scene) of
// its play mode, its title and when its first game is dealt. The match server hands it to the
// game server, whose next room login enters that match. A match the player is in when he logs in
// (held: the lock query names its room) counts him enrolled, and its first game waits for the
// client's table to greet the server.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace peers {

struct MatchEntry {
  int32_t series = 0;
  int32_t game = 0;
  int32_t scene = 0;
  int32_t playMode = 0;
  std::string title;
  time_t startTime = 0;
  bool held = false;
};

}  // namespace peers
