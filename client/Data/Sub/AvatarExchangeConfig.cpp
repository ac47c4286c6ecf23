// The avatar exchange rows and their look-up.
#include "Data/Sub/AvatarExchangeConfig.h"
#include "Data/DataContext.h"

// Searches the exchange rows from front to back by card id; the returned pointer leads into the
// vector, so refilling the list invalidates it.
LMAvatarExchangeConfig* LMAvatarExchangeConfig::getInstance() { return DataSlot<LMAvatarExchangeConfig>::Get(); }

const LMAvatarExchangeItem* LMAvatarExchangeConfig::find(uint32_t cardItemId) const {
  for (const LMAvatarExchangeItem& item : m_vecItems) {
    if (item.dwCardItemID == cardItemId) return &item;
  }
  return nullptr;
}
