// Fuzz target: the goods given with a shop entry ("id;count,id;count") and the counter's text
// from any bytes. Every pair read back, written out again in the table's form, reads the same
// pairs; the counter's value stays within 32 bits whatever the digits.
#include <string>

#include "FuzzTarget.h"
#include "Source/Scene/PresentationGoods.h"

LM_FUZZ_TARGET(presented_goods) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto pairs = ShopText::parsePresentationGoods(text);
  if (text == "0" && !pairs.empty()) __builtin_trap();
  std::string again;
  for (const auto& [id, count] : pairs)
    again += (again.empty() ? "" : ",") + std::to_string(id) + ";" + std::to_string(count);
  if (!pairs.empty() && ShopText::parsePresentationGoods(again) != pairs) __builtin_trap();
  (void)ShopText::leadingInteger(text);
  return 0;
}
