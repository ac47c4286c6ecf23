// Read cursor of the generated codecs: reads big-endian integers and raw bytes from a
// bounded input. Every operation returns 0 or a negative codec result and consumes nothing
// when it fails.
#pragma once

#include <cstdint>
#include <cstring>

#include "sdk/NewMsgPara/BigEndian.h"
#include "sdk/NewMsgPara/CodecResult.h"

class NetBufReader {
public:
  NetBufReader() = default;
  NetBufReader(const char* buf, uint32_t len) : m_buffer(buf), m_length(buf ? len : 0) {}

  const char* buffer() const { return m_buffer; }
  uint32_t position() const { return m_position; }
  uint32_t length() const { return m_length; }
  uint32_t remaining() const { return m_length - m_position; }

  // Defined here so that the generated codecs, which call them field by field, inline them.
  int readU8(uint8_t* out) { return load(out); }
  int readU16(uint16_t* out) { return load(out); }
  int readU32(uint32_t* out) { return load(out); }
  int readU64(uint64_t* out) { return load(out); }
  // -8 for a null destination (tested first), -2 when fewer than n bytes remain.
  int readBytes(void* destination, uint32_t n) {
    if (destination == nullptr) return NRX_NULL_COPY;
    if (remaining() < n) return NRX_SHORT_INPUT;
    if (n > 0) nrxwire::Copy(destination, m_buffer + m_position, n);
    m_position += n;
    return NRX_OK;
  }
  // The next n bytes, for a codec that reads a run of fixed fields after this one check;
  // null, consuming nothing, when fewer than n remain.
  const char* take(uint32_t n) {
    if (remaining() < n) return nullptr;
    const char* p = m_buffer + m_position;
    m_position += n;
    return p;
  }
  // The next n bytes, which the caller has found remaining (remaining() >= n), moving past
  // them: a run of fixed fields read after one length check, with no second test of its own.
  const char* pass(uint32_t n) {
    const char* p = m_buffer + m_position;
    m_position += n;
    return p;
  }
  int skip(uint32_t n) {
    if (remaining() < n) return NRX_SHORT_INPUT;
    m_position += n;
    return NRX_OK;
  }
  // Set by a codec when the input ended inside a field whose count or length was already
  // taken: such a cut is never accepted as a short message.
  void markTorn() { m_torn = true; }
  bool torn() const { return m_torn; }

private:
  // Big-endian read of sizeof(T) bytes.
  template <typename T>
  int load(T* out) {
    if (out == nullptr) return NRX_NULL_COPY;
    if (remaining() < sizeof(T)) return NRX_SHORT_INPUT;
    T v;
    std::memcpy(&v, m_buffer + m_position, sizeof v);
    *out = nrxwire::Swap(v);
    m_position += sizeof(T);
    return NRX_OK;
  }

  const char* m_buffer = nullptr;
  uint32_t m_position = 0;
  uint32_t m_length = 0;
  bool m_torn = false;
};
