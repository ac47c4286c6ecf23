// The bag panel's tabs.
#include "Data/Sub/BagUIDataManager.h"
#include "Data/DataContext.h"

// Looks up bag tabs by index; a negative index converts to a huge unsigned value and gets the
// default tab.
BagUIDataManager* BagUIDataManager::getInstancePtr() { return DataSlot<BagUIDataManager>::Get(); }

const BagUIColumnData& BagUIDataManager::getDataByID(uint32_t index) const {
  return index < m_vecColumnData.size() ? m_vecColumnData[index] : m_defaultColumn;
}
