#include "GameLogic/Protocol/TLVListReader.h"

namespace {

uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

constexpr int kHeadSize = 4;

}  // namespace

int TLVListReader::attach(const char* buffer, int16_t length) {
  if (buffer == nullptr || length <= 0) return -1;
  if (length <= 6) return -2;
  const auto* bytes = reinterpret_cast<const unsigned char*>(buffer);
  const auto count = static_cast<int16_t>(ReadU16(bytes));
  if (count < 1) return -3;
  const int end = length;
  int pos = 2;
  for (int i = 0; i < count; ++i) {
    // A tail too short for another entry head ends the walk; the list is still taken.
    if (end - pos <= kHeadSize) break;
    const int valueLength = ReadU16(bytes + pos + 2);
    if (valueLength > end - pos - kHeadSize) return -4;
    pos += kHeadSize + valueLength;
  }
  m_pBuffer = bytes;
  m_wLength = static_cast<uint16_t>(length);
  m_wCount = static_cast<uint16_t>(count);
  return 0;
}

const char* TLVListReader::find(uint16_t tag, uint16_t* length) const {
  if (m_pBuffer == nullptr) return nullptr;
  const int end = m_wLength;
  int pos = 2;
  // The count comes from the head; the walk also stops where the bytes do.
  for (int i = 0; i < m_wCount && end - pos >= kHeadSize; ++i) {
    const uint16_t entryTag = ReadU16(m_pBuffer + pos);
    const uint16_t valueLength = ReadU16(m_pBuffer + pos + 2);
    if (valueLength > end - pos - kHeadSize) return nullptr;
    if (entryTag == tag) {
      if (length) *length = valueLength;
      return reinterpret_cast<const char*>(m_pBuffer + pos + kHeadSize);
    }
    pos += kHeadSize + valueLength;
  }
  return nullptr;
}

int TLVListReader::readTag1Int32(int32_t* value) const {
  uint16_t length = 0;
  const char* found = find(1, &length);
  if (found == nullptr) return -1;
  if (length != 4) return -2;
  const auto* p = reinterpret_cast<const unsigned char*>(found);
  const uint32_t raw = (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                       (static_cast<uint32_t>(p[2]) << 8) | p[3];
  if (value) *value = static_cast<int32_t>(raw);
  return 0;
}
