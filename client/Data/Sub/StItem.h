// An item used in a game, in the form the table protocol carries it (five 32-bit words).
#pragma once

#include <cstdint>

struct ST_ITEM {
  static constexpr int kMaxValues = 2;

  int32_t iItemID = 0;
  int32_t iParam = 0;
  // Number of valid entries of aiValue, 0 to kMaxValues.
  int32_t nValueCount = 0;
  int32_t aiValue[kMaxValues] = {};
};
