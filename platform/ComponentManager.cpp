// The component registry.
#include "platform/ComponentManager.h"

#include <utility>

namespace lm_common {

ComponentManager* ComponentManager::GetInstance() {
  static ComponentManager s_manager;
  return &s_manager;
}

ComponentManager::~ComponentManager() { ReleaseAllComponents(); }

bool ComponentManager::set_factory(const std::string& className, Factory factory) {
  if (className.empty() || factory == nullptr) return false;
  m_factories[className] = factory;
  return true;
}

IComponent* ComponentManager::GenComponent(const std::string& className) {
  auto found = m_factories.find(className);
  if (found == m_factories.end()) return nullptr;
  IComponent* component = found->second();
  if (component == nullptr) return nullptr;
  for (const auto& held : m_components) {
    if (held.get() == component) return component;
  }
  m_components.emplace_back(component);
  return component;
}

IComponent* ComponentManager::FindComponent(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (const auto& held : m_components) {
    if (held->getId() == id) return held.get();
  }
  return nullptr;
}

bool ComponentManager::HasComponent(const IComponent* component) const {
  for (const auto& held : m_components) {
    if (held.get() == component) return true;
  }
  return false;
}

bool ComponentManager::init() {
  bool all = true;
  // By index: an init may generate further components.
  for (size_t i = 0; i < m_components.size(); ++i) {
    if (!m_components[i]->init()) all = false;
  }
  return all;
}

void ComponentManager::tick(double dt) {
  for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->tick(dt);
}

void ComponentManager::ReleaseAllComponents() {
  // Taken out first, so a destructor that looks components up finds none half-deleted.
  std::vector<std::unique_ptr<IComponent>> released = std::move(m_components);
  m_components.clear();
  while (!released.empty()) released.pop_back();
}

}  // namespace lm_common
