// Read cursor of the generated codecs: reads big-endian integers and raw bytes from a
// bounded input. Every operation returns 0 or a negative codec result and consumes nothing
// when it fails.
#pragma once

#include <cstdint>

class NetBufReader {
public:
  NetBufReader() = default;
  NetBufReader(const char* buf, uint32_t len) : m_buffer(buf), m_length(buf ? len : 0) {}

  const char* buffer() const { return m_buffer; }
  uint32_t position() const { return m_position; }
  uint32_t length() const { return m_length; }
  uint32_t remaining() const { return m_length - m_position; }

  int readU8(uint8_t* out);
  int readU16(uint16_t* out);
  int readU32(uint32_t* out);
  int readU64(uint64_t* out);
  // -8 for a null destination (tested first), -2 when fewer than n bytes remain.
  int readBytes(void* destination, uint32_t n);
  int skip(uint32_t n);

  // Set by a codec when the input ended inside a field whose count or length was already
  // taken: such a cut is never accepted as a short message.
  void markTorn() { m_torn = true; }
  bool torn() const { return m_torn; }

private:
  const char* m_buffer = nullptr;
  uint32_t m_position = 0;
  uint32_t m_length = 0;
  bool m_torn = false;
};
