// The avatar exchange rows and their look-up.
#include "Data/Sub/AvatarExchangeConfig.h"

LMAvatarExchangeConfig* LMAvatarExchangeConfig::getInstance() {
  static LMAvatarExchangeConfig instance;
  return &instance;
}

const LMAvatarExchangeItem* LMAvatarExchangeConfig::find(uint32_t cardItemId) const {
  for (const LMAvatarExchangeItem& item : m_vecItems) {
    if (item.dwCardItemID == cardItemId) return &item;
  }
  return nullptr;
}
