// The behaviour look-up: the logic unit of the current unit manager registered under a unit
// name, reached through the game-logic component. A behaviour class, or a small interface
// that a behaviour implements, names its unit with `static constexpr const char* kUnitName`
// ("class NLogic::CBehaviorOnlineNum"); names are written out, never taken from the compiler.
// A caller that finds nothing skips its step without a message.
#pragma once

#include <string>

#include "GameLogic/Control/GameLogicComponent.h"
#include "framework/Logic/LogicUnit.h"
#include "platform/ComponentManager.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

// The unit registered under that name in the current unit manager; null without the
// component "lm_GameLogic", a current manager or such a unit.
inline LMFramework::CLogicUnit* findLogicUnitByName(const std::string& unitName) {
  lm_common::IComponent* component = lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_GAME_LOGIC);
  auto* logic = dynamic_cast<IGameLogicComponent*>(component);
  return logic ? logic->findLogicUnit(unitName) : nullptr;
}

}  // namespace NLogic

// True and *out set when the unit named T::kUnitName exists and is a T; else false and *out
// null.
template <class T>
bool getBehavior(T** out) {
  T* found = dynamic_cast<T*>(NLogic::findLogicUnitByName(T::kUnitName));
  if (out) *out = found;
  return found != nullptr;
}
