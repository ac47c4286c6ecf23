// Write cursor of the generated codecs: appends big-endian integers and raw bytes to a
// bounded buffer. Every operation returns 0 or a negative codec result and writes nothing
// when it fails.
#pragma once

#include <cstdint>
#include <cstring>

#include "sdk/NewMsgPara/CodecResult.h"
#include "sdk/NewMsgPara/OwnedBlock.h"

class NetBufWriter : public OwnedBlock {
public:
  NetBufWriter() = default;
  NetBufWriter(char* buf, uint32_t cap) : OwnedBlock(buf, cap) {}

  uint32_t room() const { return capacity - used; }

  // Defined here so that the generated codecs, which call them field by field, inline them.
  int writeU8(uint8_t value) { return store(used, value, 1, true); }
  int writeU16(uint16_t value) { return store(used, value, 2, true); }
  int writeU32(uint32_t value) { return store(used, value, 4, true); }
  int writeU64(uint64_t value) { return store(used, value, 8, true); }
  int writeI64(int64_t value) { return writeU64(static_cast<uint64_t>(value)); }
  // -8 for a null source (also when n is 0), -1 when n exceeds the room.
  int writeBytes(const void* source, uint32_t n) {
    if (source == nullptr) return NRX_NULL_COPY;
    if (!fitsAt(used, n)) return NRX_NO_ROOM;
    if (n > 0) std::memcpy(buffer + used, source, n);
    used += n;
    return NRX_OK;
  }
  // Skips 4 bytes for a length patched later.
  int reserveU32() {
    if (!fitsAt(used, 4)) return NRX_NO_ROOM;
    used += 4;
    return NRX_OK;
  }
  // Store at an earlier position without moving `used`; bounded by the capacity.
  int writeU8At(uint8_t value, uint32_t position) { return store(position, value, 1, false); }
  int writeU16At(uint16_t value, uint32_t position) { return store(position, value, 2, false); }
  int writeU32At(uint32_t value, uint32_t position) { return store(position, value, 4, false); }

private:
  bool fitsAt(uint32_t position, uint32_t width) const {
    return buffer != nullptr && position <= capacity && capacity - position >= width;
  }
  // Big-endian store of `width` bytes at a position; `advance` moves `used` past them.
  int store(uint32_t position, uint64_t value, int width, bool advance) {
    if (!fitsAt(position, static_cast<uint32_t>(width))) return NRX_NO_ROOM;
    char* p = buffer + position;
    for (int i = width - 1; i >= 0; --i) {
      p[i] = static_cast<char>(value & 0xFF);
      value >>= 8;
    }
    if (advance) used += static_cast<uint32_t>(width);
    return NRX_OK;
  }
};
