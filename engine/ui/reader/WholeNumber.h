// Whole numbers of the engine's documents (layout timelines, effect files): a number beyond an
// int takes the reader's default instead of a conversion the language leaves undefined.
#pragma once

namespace cocos2d {

// The number truncated, or the fallback where it lies beyond an int.
inline int WholeNumberOr(double value, int fallback) {
  return value > -2147483649.0 && value < 2147483648.0 ? static_cast<int>(value) : fallback;
}

}  // namespace cocos2d
