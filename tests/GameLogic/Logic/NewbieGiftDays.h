// The newbie gift record the gift tests start from: seven days active and to claim, days 1 to 3
// configured.
#pragma once

#include <memory>
#include <utility>

#include "Data/Sub/RetentionData.h"

namespace lobbytest {

inline NewbieGiftBagData* ThreeNewbieGiftDays() {
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  gift->clear();
  gift->nActiveTime = 7;
  gift->nAwardTime = 7;
  for (int day = 1; day <= 3; ++day) {
    auto item = std::make_unique<NewbieGiftDayItem>();
    item->nDay = day;
    gift->vecDayItem.push_back(std::move(item));
  }
  return gift;
}

}  // namespace lobbytest
