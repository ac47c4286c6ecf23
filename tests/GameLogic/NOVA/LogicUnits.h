// The game-logic stand-in of the tests: a component registered as "lm_GameLogic" whose units
// are set by name, and which can note the calls it takes in a test's call list.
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
  void initInner() override {
    if (calls) calls->push_back("initInner");
  }
  std::map<std::string, LMFramework::CLogicUnit*> units;
  std::vector<std::string>* calls = nullptr;  // the recorder, when the test reads the calls in order
};

// Registers a UnitComponent under "lm_GameLogic" for its lifetime; with a call list, the
// component notes its calls there.
class ScopedUnitComponent {
public:
  explicit ScopedUnitComponent(std::vector<std::string>* calls = nullptr) {
    lm_common::ComponentManager* registry = lm_common::ComponentManager::GetInstance();
    registry->set_factory("novatest::UnitComponent", []() -> lm_common::IComponent* { return new UnitComponent(); });
    m_component = static_cast<UnitComponent*>(registry->GenComponent("novatest::UnitComponent"));
    m_component->setId("lm_GameLogic");
    m_component->calls = calls;
  }
  ~ScopedUnitComponent() { lm_common::ComponentManager::GetInstance()->ReleaseAllComponents(); }
  ScopedUnitComponent(const ScopedUnitComponent&) = delete;
  ScopedUnitComponent& operator=(const ScopedUnitComponent&) = delete;

  void add(const std::string& name, LMFramework::CLogicUnit* unit) { m_component->units[name] = unit; }
  void remove(const std::string& name) { m_component->units.erase(name); }
  void clear() { m_component->units.clear(); }

private:
  UnitComponent* m_component;
};

}  // namespace novatest
