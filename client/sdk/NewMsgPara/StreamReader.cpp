// Sticky-error big-endian reads of the CS head.
#include "sdk/NewMsgPara/StreamReader.h"

#include <cstring>

#include "sdk/NewMsgPara/CSResult.h"

namespace NOVA {

CStreamReader::CStreamReader(const char* buffer, int size)
    : m_nSize(size < 0 ? 0 : size), m_pStart(buffer), m_pCursor(buffer) {}

int CStreamReader::Room(int width) {
  if (m_nError != CS_OK) return m_nError;
  if (m_pCursor == nullptr) return m_nError = CS_DECODE_NULL;
  if (width < 0 || Consumed() + width > m_nSize) return m_nError = CS_DECODE_OVERRUN;
  return CS_OK;
}

int CStreamReader::Read8(uint8_t* out) {
  if (Room(1) != CS_OK) return m_nError;
  *out = static_cast<uint8_t>(*m_pCursor++);
  return CS_OK;
}

int CStreamReader::Read16(uint16_t* out) {
  if (Room(2) != CS_OK) return m_nError;
  uint16_t v = static_cast<uint8_t>(*m_pCursor++);
  v = static_cast<uint16_t>((v << 8) | static_cast<uint8_t>(*m_pCursor++));
  *out = v;
  return CS_OK;
}

int CStreamReader::Read32(uint32_t* out) {
  if (Room(4) != CS_OK) return m_nError;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(*m_pCursor++);
  *out = v;
  return CS_OK;
}

int CStreamReader::ReadBytes(void* out, int n) {
  if (out == nullptr) return CS_DECODE_NULL;
  if (Room(n) != CS_OK) return m_nError;
  if (n > 0) std::memcpy(out, m_pCursor, static_cast<size_t>(n));
  m_pCursor += n;
  return CS_OK;
}

}  // namespace NOVA
