// The logic-unit base.
#include "framework/Logic/LogicUnit.h"

namespace LMFramework {

void CLogicUnit::onEnter() {
  setEnterExitState(kEntered);
  registerEvents();
}

void CLogicUnit::onExit() {
  setEnterExitState(kExited);
  onClear();
}

}  // namespace LMFramework
