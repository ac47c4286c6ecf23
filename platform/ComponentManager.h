// The component registry: factories by class name, the components they made, found by id.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace lm_common {

// Main thread only. The registry owns every component it generated and deletes each once.
class ComponentManager {
public:
  // Returns a component, or null when it cannot make one. A factory may hand out the same
  // object on every call; the registry then keeps it once.
  typedef IComponent* (*Factory)();

  static ComponentManager* GetInstance();

  ComponentManager() = default;
  ~ComponentManager();
  ComponentManager(const ComponentManager&) = delete;
  ComponentManager& operator=(const ComponentManager&) = delete;

  // Registers (or replaces) the factory of a class name; an empty name or null factory is
  // refused (false).
  bool set_factory(const std::string& className, Factory factory);
  bool has_factory(const std::string& className) const { return m_factories.count(className) != 0; }
  // A component of the class's factory, kept in generation order; null without a factory or
  // when the factory made nothing.
  IComponent* GenComponent(const std::string& className);
  // The first generated component that carries the id; null for none or an empty id.
  IComponent* FindComponent(const std::string& id) const;
  // init of every generated component, in generation order; false when one refused.
  bool init();
  // tick of every generated component, in generation order.
  void tick(double dt);
  // Deletes every generated component (each once); the factories stay registered.
  void ReleaseAllComponents();

  // Whether the component is one the registry generated and still holds.
  bool HasComponent(const IComponent* component) const;
  size_t GetComponentCount() const { return m_components.size(); }

private:
  std::map<std::string, Factory> m_factories;
  std::vector<std::unique_ptr<IComponent>> m_components;
};

}  // namespace lm_common
