// The answer to a present of an item: the result, the item's kind and id, how many, when it was
// bought, how long it stays valid and how many the receiver holds afterwards.
#pragma once

#include <cstdint>

struct PresentData {
  int32_t nResult = 0;
  int32_t nItemType = 0;
  uint32_t nItemId = 0;
  uint32_t nItemCount = 0;
  uint32_t nBuyTime = 0;
  uint32_t nVaildTime = 0;
  uint32_t nFinalCount = 0;
};
