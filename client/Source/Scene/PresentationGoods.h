// The goods given with a shop goods entry, as the shop table writes them: "id;count,id;count".
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ShopText {

// The (item id, count) pairs in order. "0" means none; an entry that is not exactly two
// decimal numbers of at most 32 bits joined by ";" is skipped.
std::vector<std::pair<uint32_t, uint32_t>> parsePresentationGoods(const std::string& text);

// The leading decimal digits of a counter text (after an optional sign), held within the
// 32-bit range; 0 when there are none.
int32_t leadingInteger(const std::string& text);

}  // namespace ShopText
