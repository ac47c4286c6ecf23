// The player's own settings file: "SaveData/LocalData<uin>.ini" in the writable folder. The
// room behaviour keeps the quick-start choice there, the reminders read the versions the player
// saw from it and the daily sign-in its own marks; every one of them asks here for the path.
#pragma once

#include <cstdint>
#include <string>

namespace NLogic {

// "" when the program has no writable folder.
std::string LocalDataFilePath(uint32_t uin);

}  // namespace NLogic
