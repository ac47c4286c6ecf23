// Big-endian appends and patches of the codec write cursor.
#include "sdk/NewMsgPara/NetBufWriter.h"

#include <cstring>

#include "sdk/NewMsgPara/CodecResult.h"

namespace {
void StoreBe(char* p, uint64_t v, int width) {
  for (int i = width - 1; i >= 0; --i) {
    p[i] = static_cast<char>(v & 0xFF);
    v >>= 8;
  }
}
}  // namespace

int NetBufWriter::writeU8(uint8_t value) {
  if (!fitsAt(used, 1)) return NRX_NO_ROOM;
  buffer[used++] = static_cast<char>(value);
  return NRX_OK;
}

int NetBufWriter::writeU16(uint16_t value) {
  if (!fitsAt(used, 2)) return NRX_NO_ROOM;
  StoreBe(buffer + used, value, 2);
  used += 2;
  return NRX_OK;
}

int NetBufWriter::writeU32(uint32_t value) {
  if (!fitsAt(used, 4)) return NRX_NO_ROOM;
  StoreBe(buffer + used, value, 4);
  used += 4;
  return NRX_OK;
}

int NetBufWriter::writeU64(uint64_t value) {
  if (!fitsAt(used, 8)) return NRX_NO_ROOM;
  StoreBe(buffer + used, value, 8);
  used += 8;
  return NRX_OK;
}

int NetBufWriter::writeBytes(const void* source, uint32_t n) {
  if (source == nullptr) return NRX_NULL_COPY;
  if (!fitsAt(used, n)) return NRX_NO_ROOM;
  if (n > 0) std::memcpy(buffer + used, source, n);
  used += n;
  return NRX_OK;
}

int NetBufWriter::reserveU32() {
  if (!fitsAt(used, 4)) return NRX_NO_ROOM;
  used += 4;
  return NRX_OK;
}

int NetBufWriter::writeU8At(uint8_t value, uint32_t position) {
  if (!fitsAt(position, 1)) return NRX_NO_ROOM;
  buffer[position] = static_cast<char>(value);
  return NRX_OK;
}

int NetBufWriter::writeU16At(uint16_t value, uint32_t position) {
  if (!fitsAt(position, 2)) return NRX_NO_ROOM;
  StoreBe(buffer + position, value, 2);
  return NRX_OK;
}

int NetBufWriter::writeU32At(uint32_t value, uint32_t position) {
  if (!fitsAt(position, 4)) return NRX_NO_ROOM;
  StoreBe(buffer + position, value, 4);
  return NRX_OK;
}
