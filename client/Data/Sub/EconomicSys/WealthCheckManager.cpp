// The holder of the wealth check.
#include "Data/Sub/EconomicSys/WealthCheckManager.h"
#include "Data/DataContext.h"

#include "Data/Sub/EconomicSys/WealthCheckBase.h"

LMWealthCheckManager* LMWealthCheckManager::getInstance() { return DataSlot<LMWealthCheckManager>::Get(); }

LMWealthCheckManager::LMWealthCheckManager() : m_pCheck(std::make_unique<LMWealthCheckBase>()) {}

LMWealthCheckManager::~LMWealthCheckManager() = default;

int32_t LMWealthCheckManager::checkCanEnterScene(uint32_t sceneId, std::string& message) {
  if (!m_pCheck) m_pCheck = std::make_unique<LMWealthCheckBase>();
  return m_pCheck->checkCanEnterScene(sceneId, message);
}

int32_t LMWealthCheckManager::checkCanStartGame(std::string& message, bool& flag) {
  if (!m_pCheck) m_pCheck = std::make_unique<LMWealthCheckBase>();
  flag = false;
  return m_pCheck->checkCanStartGame(message, flag);
}
