// The bag panel's tabs.
#include "Data/Sub/BagUIDataManager.h"

BagUIDataManager* BagUIDataManager::getInstancePtr() {
  static BagUIDataManager instance;
  return &instance;
}

const BagUIColumnData& BagUIDataManager::getDataByID(uint32_t index) const {
  return index < m_vecColumnData.size() ? m_vecColumnData[index] : m_defaultColumn;
}
