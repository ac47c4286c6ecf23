// The items table: look-ups by id and by type.
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/DataContext.h"

LMItemInfoConfig* LMItemInfoConfig::getInstance() { return DataSlot<LMItemInfoConfig>::Get(); }

ItemInfo* LMItemInfoConfig::find(uint32_t id) const {
  for (const auto& item : m_vecItemInfo) {
    if (item->m_nID == id) return item.get();
  }
  return nullptr;
}

std::string LMItemInfoConfig::getName(uint32_t id) const {
  const ItemInfo* item = find(id);
  return item ? item->m_sName : std::string();
}

std::string LMItemInfoConfig::getIconName(uint32_t id) const {
  const ItemInfo* item = find(id);
  return item ? item->m_sIconName : std::string();
}

std::string LMItemInfoConfig::getFakeUrl(uint32_t id) const {
  const ItemInfo* item = find(id);
  return item ? item->m_sFakeUrl : std::string();
}

std::vector<ItemInfo*> LMItemInfoConfig::getItemInfosByType(int32_t type) const {
  std::vector<ItemInfo*> items;
  for (const auto& item : m_vecItemInfo) {
    if (item->m_nType == type) items.push_back(item.get());
  }
  return items;
}

void LMItemInfoConfig::addItemInfo(std::unique_ptr<ItemInfo> item) {
  if (item) m_vecItemInfo.push_back(std::move(item));
}
