// Bounds for the parameters' partial copies: a used-length field never reaches past its block.
#pragma once

#include <algorithm>

namespace LMFramework {

// The length clamped into [0, capacity], so a corrupt length never copies beyond the block.
inline int BoundedLength(int nLength, int nCapacity) { return std::max(0, std::min(nLength, nCapacity)); }

}  // namespace LMFramework
