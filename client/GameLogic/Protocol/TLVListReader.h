// Reader of a tag-length-value list: a big-endian 16-bit entry count, then entries of a
// big-endian 16-bit tag, a big-endian 16-bit length and that many value bytes. The reader
// points into the caller's bytes, which must outlive it.
#pragma once

#include <cstdint>

class TLVListReader {
public:
  // 0, or -1 (no bytes or length 0 or less), -2 (length 6 or less), -3 (count below 1),
  // -4 (an entry runs past the end). A refused list leaves the reader as it was.
  int attach(const char* buffer, int16_t length);
  // The value of the first entry with that tag and its length; null (length untouched) when
  // none of the list's entries has it. Never reads past the attached length.
  const char* find(uint16_t tag, uint16_t* length) const;
  // Tag 1 as a big-endian signed 32-bit number: 0, -1 when missing, -2 when not 4 bytes long.
  int readTag1Int32(int32_t* value) const;

  uint16_t count() const { return m_wCount; }

private:
  const unsigned char* m_pBuffer = nullptr;
  uint16_t m_wLength = 0;
  uint16_t m_wCount = 0;
};
