// Bounded big-endian read stream of the CS head. The first failure sticks: every later read
// fails the same way, so the caller tests the error once at the end.
#pragma once

#include <cstdint>

namespace NOVA {

class CStreamReader {
public:
  CStreamReader(const char* buffer, int size);

  int Error() const { return m_nError; }
  int Consumed() const { return static_cast<int>(m_pCursor - m_pStart); }

  int Read8(uint8_t* out);
  int Read16(uint16_t* out);
  int Read32(uint32_t* out);
  int ReadBytes(void* out, int n);

private:
  int Room(int width);

  int m_nError = 0;
  int m_nSize;
  const char* m_pStart;
  const char* m_pCursor;
};

}  // namespace NOVA
