// Whether the local player may leave the current table now, asked by those who would take the
// player off the table themselves (in-app commands that need the lobby).
#pragma once

#include <string>

namespace NLogic {

// True when no round is under way and the match or challenge state lets the player go. When
// false and reason is given, *reason holds the text the table's own leave button would show;
// flag picks the wording used while a round is played (as that button does while a tip shows).
bool canLeaveTable(std::string* reason = nullptr, bool flag = false);

}  // namespace NLogic
