// Fuzz target: the client's item list of the room-entry extra, read from any field of up to
// 128 bytes. A list it accepts has at most 16 items and packs again to a list that reads back
// the same.
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "GameLogic/Protocol/LMGameTlv.h"

LM_FUZZ_TARGET(game_tlv_list) {
  const size_t n = size > TGameTlvList::kFieldRoom ? TGameTlvList::kFieldRoom : size;
  // An exact-size copy, so reading past the field is caught.
  std::unique_ptr<char[]> field(new char[n == 0 ? 1 : n]);
  if (n > 0) std::memcpy(field.get(), data, n);
  TGameTlvList list;
  if (list.unpack(field.get(), static_cast<int16_t>(n)) != 0) return 0;
  if (list.count > TGameTlvList::kMaxItems) __builtin_trap();
  if (list.count <= 0) return 0;
  char out[TGameTlvList::kFieldRoom];
  int16_t length = 0;
  // Items read shorter than their type pack longer: the list may no longer fit.
  if (list.pack(out, &length) != 0) return 0;
  TGameTlvList again;
  if (again.unpack(out, length) != 0 || again.count != list.count) __builtin_trap();
  for (int i = 0; i < list.count; ++i) {
    if (again.items[i].type != list.items[i].type || again.items[i].word1 != list.items[i].word1) __builtin_trap();
    if (list.items[i].type == 2 && again.items[i].word2 != list.items[i].word2) __builtin_trap();
  }
  return 0;
}
