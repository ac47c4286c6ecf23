// NOVA::CSvrRSSITransaction grades the game-server link from the response times of the
// requests that flow on it anyway; beside it, the offset between server and local clocks.
#pragma once

#include <cstdint>

namespace NOVA {

// Stores server time minus local time (both in milliseconds since 1970) in the data store.
// A server time that is not later than the local time is refused (false) and the stored
// offset kept.
bool SetSvrTimeOffset(uint64_t serverMs);

}  // namespace NOVA
