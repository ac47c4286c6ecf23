// Big-endian reads of the codec read cursor.
#include "sdk/NewMsgPara/NetBufReader.h"

#include <cstring>

#include "sdk/NewMsgPara/CodecResult.h"

namespace {
uint64_t LoadBe(const char* p, int width) {
  uint64_t v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<uint8_t>(p[i]);
  return v;
}
}  // namespace

int NetBufReader::readU8(uint8_t* out) {
  if (out == nullptr) return NRX_NULL_COPY;
  if (remaining() < 1) return NRX_SHORT_INPUT;
  *out = static_cast<uint8_t>(m_buffer[m_position]);
  m_position += 1;
  return NRX_OK;
}

int NetBufReader::readU16(uint16_t* out) {
  if (out == nullptr) return NRX_NULL_COPY;
  if (remaining() < 2) return NRX_SHORT_INPUT;
  *out = static_cast<uint16_t>(LoadBe(m_buffer + m_position, 2));
  m_position += 2;
  return NRX_OK;
}

int NetBufReader::readU32(uint32_t* out) {
  if (out == nullptr) return NRX_NULL_COPY;
  if (remaining() < 4) return NRX_SHORT_INPUT;
  *out = static_cast<uint32_t>(LoadBe(m_buffer + m_position, 4));
  m_position += 4;
  return NRX_OK;
}

int NetBufReader::readU64(uint64_t* out) {
  if (out == nullptr) return NRX_NULL_COPY;
  if (remaining() < 8) return NRX_SHORT_INPUT;
  *out = LoadBe(m_buffer + m_position, 8);
  m_position += 8;
  return NRX_OK;
}

int NetBufReader::readBytes(void* destination, uint32_t n) {
  if (destination == nullptr) return NRX_NULL_COPY;
  if (remaining() < n) return NRX_SHORT_INPUT;
  if (n > 0) std::memcpy(destination, m_buffer + m_position, n);
  m_position += n;
  return NRX_OK;
}

int NetBufReader::skip(uint32_t n) {
  if (remaining() < n) return NRX_SHORT_INPUT;
  m_position += n;
  return NRX_OK;
}
