// Sticky-error big-endian writes of the CS head.
#include "sdk/NewMsgPara/CSWriteStream.h"

#include <cstring>

#include "sdk/NewMsgPara/CSResult.h"

namespace NOVA {

CSWriteStream::CSWriteStream(char* buffer, int size)
    : m_nSize(size < 0 ? 0 : size), m_pStart(buffer), m_pCursor(buffer) {}

int CSWriteStream::Room(int width) {
  if (m_nError != CS_OK) return m_nError;
  if (m_pCursor == nullptr) return m_nError = CS_ENCODE_NULL;
  if (Written() + width > m_nSize) return m_nError = CS_ENCODE_OVERRUN;
  return CS_OK;
}

int CSWriteStream::Write8(uint8_t value) {
  if (Room(1) != CS_OK) return m_nError;
  *m_pCursor++ = static_cast<char>(value);
  return CS_OK;
}

int CSWriteStream::Write16(uint16_t value) {
  if (Room(2) != CS_OK) return m_nError;
  *m_pCursor++ = static_cast<char>(value >> 8);
  *m_pCursor++ = static_cast<char>(value);
  return CS_OK;
}

int CSWriteStream::Write32(uint32_t value) {
  if (Room(4) != CS_OK) return m_nError;
  for (int shift = 24; shift >= 0; shift -= 8) *m_pCursor++ = static_cast<char>(value >> shift);
  return CS_OK;
}

int CSWriteStream::WriteBytes(const void* source, int n) {
  if (source == nullptr || n <= 0) return CS_ENCODE_NULL;
  if (Room(n) != CS_OK) return m_nError;
  std::memcpy(m_pCursor, source, static_cast<size_t>(n));
  m_pCursor += n;
  return CS_OK;
}

}  // namespace NOVA
