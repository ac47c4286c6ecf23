// The real game-logic component as the running client makes it, for tests of what sits on it:
// generated through the component manager, registered under its handler name, with the lobby's
// (outer) unit manager made by the test's own maker.
#pragma once

#include <utility>

#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "platform/ComponentManager.h"
#include "framework/Base/LMComponentIds.h"

namespace lmtest {

// Makes the component with `makeUnits` as its unit-manager maker and creates its outer unit
// manager. Null when the program has no such component.
inline NLogic::CGameLogicComponent* StartGameLogic(NLogic::CGameLogicComponent::UnitManagerMaker makeUnits) {
  NLogic::CGameLogicComponent::SetUnitManagerMaker(std::move(makeUnits));
  auto* logic = dynamic_cast<NLogic::CGameLogicComponent*>(
      lm_common::ComponentManager::GetInstance()->GenComponent("NLogic::CGameLogicComponent"));
  if (!logic) return nullptr;
  logic->setId(LM_ID_GAME_LOGIC);
  logic->createOuterUnitManager();
  return logic;
}

// StartGameLogic with a new `Units` for every unit manager asked for.
template <class Units>
NLogic::CGameLogicComponent* StartGameLogicWith() {
  return StartGameLogic([](const std::string&) -> LMFramework::CLogicUnitManagerBase* { return new Units(); });
}

// Forgets the unit-manager maker and releases every component.
inline void StopGameLogic() {
  NLogic::CGameLogicComponent::SetUnitManagerMaker(nullptr);
  lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
}

}  // namespace lmtest
