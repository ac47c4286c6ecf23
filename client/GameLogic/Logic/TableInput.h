// Checks of server input where it enters the table units: a chair is 0..2 and a card code
// 1..54; a message failing them is logged and dropped before anything is indexed.
#pragma once

#include <cstdint>

namespace NLogic {

constexpr int kTableChairs = 3;
constexpr uint8_t kMaxCardCode = 54;

inline bool IsTableChair(int chair) { return chair >= 0 && chair < kTableChairs; }

inline bool AreCardCodes(const uint8_t* codes, int count) {
  for (int i = 0; i < count; ++i) {
    if (codes[i] < 1 || codes[i] > kMaxCardCode) return false;
  }
  return true;
}

}  // namespace NLogic
