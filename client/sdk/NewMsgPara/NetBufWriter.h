// Write cursor of the generated codecs: appends big-endian integers and raw bytes to a
// bounded buffer. Every operation returns 0 or a negative codec result and writes nothing
// when it fails.
#pragma once

#include <cstdint>

#include "sdk/NewMsgPara/OwnedBlock.h"

class NetBufWriter : public OwnedBlock {
public:
  NetBufWriter() = default;
  NetBufWriter(char* buf, uint32_t cap) : OwnedBlock(buf, cap) {}

  uint32_t room() const { return capacity - used; }

  int writeU8(uint8_t value);
  int writeU16(uint16_t value);
  int writeU32(uint32_t value);
  int writeU64(uint64_t value);
  int writeI64(int64_t value) { return writeU64(static_cast<uint64_t>(value)); }
  // -8 for a null source (also when n is 0), -1 when n exceeds the room.
  int writeBytes(const void* source, uint32_t n);
  // Skips 4 bytes for a length patched later.
  int reserveU32();
  // Store at an earlier position without moving `used`; bounded by the capacity.
  int writeU8At(uint8_t value, uint32_t position);
  int writeU16At(uint16_t value, uint32_t position);
  int writeU32At(uint32_t value, uint32_t position);

private:
  bool fitsAt(uint32_t position, uint32_t width) const {
    return buffer != nullptr && position <= capacity && capacity - position >= width;
  }
};
