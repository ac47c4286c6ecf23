// Test stand-ins for the game logic: a game-logic component registered as "lm_GameLogic" whose
// current units are set by name, and a recording behaviour.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Control/GameLogicComponent.h"
#include "framework/Logic/Behavior.h"
#include "platform/ComponentManager.h"

namespace novatest {

class UnitComponent : public lm_common::Component_impl<NLogic::IGameLogicComponent, UnitComponent> {
public:
  LMFramework::CLogicUnit* findLogicUnit(const std::string& typeName) override {
    const auto it = units.find(typeName);
    return it == units.end() ? nullptr : it->second;
  }
  std::map<std::string, LMFramework::CLogicUnit*> units;
};

// Registers a UnitComponent under "lm_GameLogic" for its lifetime.
class ScopedUnitComponent {
public:
  ScopedUnitComponent() {
    lm_common::ComponentManager* registry = lm_common::ComponentManager::GetInstance();
    registry->set_factory("novatest::UnitComponent", []() -> lm_common::IComponent* { return new UnitComponent(); });
    m_component = static_cast<UnitComponent*>(registry->GenComponent("novatest::UnitComponent"));
    m_component->setId("lm_GameLogic");
  }
  ~ScopedUnitComponent() { lm_common::ComponentManager::GetInstance()->ReleaseAllComponents(); }
  ScopedUnitComponent(const ScopedUnitComponent&) = delete;
  ScopedUnitComponent& operator=(const ScopedUnitComponent&) = delete;

  void add(const std::string& name, LMFramework::CLogicUnit* unit) { m_component->units[name] = unit; }
  void clear() { m_component->units.clear(); }

private:
  UnitComponent* m_component;
};

}  // namespace novatest
