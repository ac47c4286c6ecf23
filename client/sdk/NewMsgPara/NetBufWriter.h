// Write cursor of the generated codecs: appends big-endian integers and raw bytes to a
// bounded buffer. Every operation returns 0 or a negative codec result and writes nothing
// when it fails.
#pragma once

#include <cstdint>
#include <cstring>

#include "sdk/NewMsgPara/BigEndian.h"
#include "sdk/NewMsgPara/CodecResult.h"
#include "sdk/NewMsgPara/OwnedBlock.h"

class NetBufWriter : public OwnedBlock {
public:
  NetBufWriter() = default;
  NetBufWriter(char* buf, uint32_t cap) : OwnedBlock(buf, cap) {}

  uint32_t room() const { return capacity - used; }

  // Defined here so that the generated codecs, which call them field by field, inline them.
  int writeU8(uint8_t value) { return store(used, value, true); }
  int writeU16(uint16_t value) { return store(used, value, true); }
  int writeU32(uint32_t value) { return store(used, value, true); }
  int writeU64(uint64_t value) { return store(used, value, true); }
  int writeI64(int64_t value) { return writeU64(static_cast<uint64_t>(value)); }
  // -8 for a null source (also when n is 0), -1 when n exceeds the room.
  int writeBytes(const void* source, uint32_t n) {
    if (source == nullptr) return NRX_NULL_COPY;
    if (!fitsAt(used, n)) return NRX_NO_ROOM;
    if (n > 0) nrxwire::Copy(buffer + used, source, n);
    used += n;
    return NRX_OK;
  }
  // Room for the next n bytes, which the caller fills: a codec writing a run of fixed fields
  // after this one check. Null, moving nothing, when they do not fit.
  char* claim(uint32_t n) {
    if (!fitsAt(used, n)) return nullptr;
    char* p = buffer + used;
    used += n;
    return p;
  }
  // Skips 4 bytes for a length patched later.
  int reserveU32() {
    if (!fitsAt(used, 4)) return NRX_NO_ROOM;
    used += 4;
    return NRX_OK;
  }
  // Store at an earlier position without moving `used`; bounded by the capacity.
  int writeU8At(uint8_t value, uint32_t position) { return store(position, value, false); }
  int writeU16At(uint16_t value, uint32_t position) { return store(position, value, false); }
  int writeU32At(uint32_t value, uint32_t position) { return store(position, value, false); }

private:
  bool fitsAt(uint32_t position, uint32_t width) const {
    return buffer != nullptr && position <= capacity && capacity - position >= width;
  }
  // Big-endian store of sizeof(T) bytes at a position; `advance` moves `used` past them.
  template <typename T>
  int store(uint32_t position, T value, bool advance) {
    if (!fitsAt(position, sizeof(T))) return NRX_NO_ROOM;
    value = nrxwire::Swap(value);
    std::memcpy(buffer + position, &value, sizeof value);
    if (advance) used += sizeof(T);
    return NRX_OK;
  }
};
