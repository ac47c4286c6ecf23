// Names every logic unit of this folder uses alike: log channels, event families, the main
// scene's name, the table's seats and the web request settings. Defined once here, so that the
// folder's sources, compiled together in unity batches, do not each carry a copy.
#pragma once

#include <cstdint>

namespace NLogic {

// Log channels.
inline constexpr const char* kGame = "GAME";
inline constexpr const char* kNova = "NOVA";

// Event families of the event manager (the first argument of onEvent).
inline constexpr int kTypeGameMsg = 1;
inline constexpr int kTypeOtherMsg = 2;
inline constexpr int kTypeUiEvent = 9;
inline constexpr int kTypeLogicEvent = 10;

// Players at a table.
inline constexpr int kSeatCount = 3;

// The own seat's trust flags that make the units play for the player.
inline constexpr int8_t kActForSeatMask = 0x15;

// Web requests through the game service: POST, two minutes to answer.
inline constexpr int kCgiRequestType = 2;
inline constexpr int kCgiTimeoutSec = 120;

}  // namespace NLogic
