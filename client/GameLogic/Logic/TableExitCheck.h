// Whether the player may leave the table now, and the reason when not.
#pragma once

#include <string>

namespace NLogic {

// True when leaving is allowed. Otherwise false, and *tip (when given) holds the text to show;
// flag chooses between the two texts shown while a round is played.
bool canExitTable(std::string* tip, bool flag);

}  // namespace NLogic
