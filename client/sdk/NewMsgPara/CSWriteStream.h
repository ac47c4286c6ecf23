// Bounded big-endian write stream of the CS head. The first failure sticks: every later
// write fails the same way, so the caller tests the error once at the end.
#pragma once

#include <cstdint>

namespace NOVA {

class CSWriteStream {
public:
  CSWriteStream(char* buffer, int size);

  int Error() const { return m_nError; }
  int Written() const { return static_cast<int>(m_pCursor - m_pStart); }

  int Write8(uint8_t value);
  int Write16(uint16_t value);
  int Write32(uint32_t value);
  // A null source or a count of 0 or less returns 123010010 and writes nothing.
  int WriteBytes(const void* source, int n);

private:
  int Room(int width);

  int m_nError = 0;
  int m_nSize;
  char* m_pStart;
  char* m_pCursor;
};

}  // namespace NOVA
