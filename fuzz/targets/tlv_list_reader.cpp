// Fuzz target: the tag-length-value list reader over any list of up to 32 KiB. An attached
// list answers every look-up from within its bytes, and tag 1 reads only when 4 bytes long.
#include <cstdint>
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "GameLogic/Protocol/TLVListReader.h"

LM_FUZZ_TARGET(tlv_list_reader) {
  const size_t n = size > 0x7FFF ? 0x7FFF : size;
  // An exact-size copy, so reading past the list is caught.
  std::unique_ptr<char[]> list(new char[n == 0 ? 1 : n]);
  if (n > 0) std::memcpy(list.get(), data, n);
  TLVListReader reader;
  if (reader.attach(list.get(), static_cast<int16_t>(n)) != 0) return 0;
  for (uint16_t tag = 0; tag < 8; ++tag) {
    uint16_t length = 0;
    const char* value = reader.find(tag, &length);
    if (value == nullptr) continue;
    if (value < list.get() || value + length > list.get() + n) __builtin_trap();
  }
  int32_t number = 0;
  const int rc = reader.readTag1Int32(&number);
  uint16_t length = 0;
  const bool hasTag1 = reader.find(1, &length) != nullptr;
  if ((rc == 0) != (hasTag1 && length == 4)) __builtin_trap();
  return 0;
}
