// Which experience card works on which avatar: the rows of the avatar exchange table.
#pragma once

#include <cstdint>
#include <vector>

struct LMAvatarExchangeItem {
  uint32_t dwCardItemID = 0;
  uint32_t dwAvatarID = 0;
  // Compared by the bag with the player's data of that avatar.
  uint32_t dwValue = 0;
  // 1 or 2: which of the avatar's data the bag checks.
  uint32_t dwKind = 0;
  uint32_t dwParam1 = 0;
  uint32_t dwParam2 = 0;
  uint32_t dwParam3 = 0;
};

class LMAvatarExchangeConfig {
public:
  static LMAvatarExchangeConfig* getInstance();

  // The rows in table order; the table reader empties and refills it at each reading.
  std::vector<LMAvatarExchangeItem>& getList() { return m_vecItems; }
  // The first row of that card; null when none.
  const LMAvatarExchangeItem* find(uint32_t cardItemId) const;

private:
  std::vector<LMAvatarExchangeItem> m_vecItems;
};
