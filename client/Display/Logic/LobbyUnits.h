// The display side's look-up of logic units: fetchLogicBehavior<T> finds the unit of the
// current unit manager registered under T::kUnitName, as getBehavior<T> does on the logic side.
#pragma once

#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"

namespace NDisplay {
using NLogic::IClientTestKeys;
}  // namespace NDisplay

// True and *out set when the unit exists and is a T.
template <class T>
bool fetchLogicBehavior(T** out) {
  return getBehavior<T>(out);
}
