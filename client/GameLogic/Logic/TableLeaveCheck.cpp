// The leave check for callers outside the table: the same decision as the table's leave button,
// so a command can never take the player off a table the button would refuse to leave.
#include "GameLogic/Logic/TableLeaveCheck.h"

#include "GameLogic/Logic/TableExitCheck.h"

namespace NLogic {

bool canLeaveTable(std::string* reason, bool flag) { return canExitTable(reason, flag); }

}  // namespace NLogic
