// Owned value handling and the wire form of the generic tag-length-value element.
#include "sdk/NewMsgPara/NOVATLV.h"

#include <cstring>

#include "sdk/NewMsgPara/CodecResult.h"

namespace NOVAPARA {
namespace {
const char kSource[] = "sdk/NewMsgPara/NOVATLV";
}

NOVATLV::NOVATLV(const NOVATLV& other) { *this = other; }

NOVATLV& NOVATLV::operator=(const NOVATLV& other) {
  if (this != &other) {
    if (const char* value = other.value())
      setValue(other.m_type, value, other.m_length);
    else {
      reset();
      m_type = other.m_type;
      m_length = other.m_length;
    }
  }
  return *this;
}

NOVATLV& NOVATLV::operator=(NOVATLV&& other) noexcept {
  if (this != &other) {
    m_type = other.m_type;
    m_length = other.m_length;
    m_capacity = other.m_capacity;
    std::memcpy(m_inline, other.m_inline, sizeof m_inline);
    m_heap = std::move(other.m_heap);
    other.m_capacity = 0;
  }
  return *this;
}

void NOVATLV::setValue(uint16_t type, const void* data, uint16_t n) {
  if (n <= kMinCapacity) {
    // data may be this element's own value: moved within the buffer, then the rest cleared.
    char bytes[kMinCapacity] = {};
    if (n > 0 && data) std::memcpy(bytes, data, n);
    std::memcpy(m_inline, bytes, sizeof bytes);
    m_heap.reset();
    m_capacity = kMinCapacity;
  } else {
    std::unique_ptr<char[]> copy(new char[n]());
    if (data) std::memcpy(copy.get(), data, n);
    m_heap = std::move(copy);
    m_capacity = n;
  }
  m_type = type;
  m_length = n;
}

void NOVATLV::reset() {
  m_type = 0;
  m_length = 0;
  m_capacity = 0;
  m_heap.reset();
}

int NOVATLV::packEach(NetBufWriter& w, uint32_t version) const {
  int rc = NrxCutVersion(&version, kCurVersion, kBaseVersion);
  if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = w.writeU16(m_type)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = w.writeU16(m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = w.writeBytes(value(), m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  return NRX_OK;
}

int NOVATLV::unpackEach(NetBufReader& r, uint32_t version) {
  int rc = NrxCutVersion(&version, kCurVersion, kBaseVersion);
  if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = r.readU16(&m_type)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = r.readU16(&m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if (r.remaining() < m_length) {
    m_heap.reset();
    m_capacity = 0;
    r.markTorn();
    return NRX_TRACE_FAIL(kSource, NRX_SHORT_INPUT);
  }
  // Storage from an earlier unpack that holds the new value is kept: a decoder reading message
  // after message into one structure allocates only when a value grows past the inline bytes.
  if (m_capacity < kMinCapacity) {
    std::memset(m_inline, 0, sizeof m_inline);
    m_capacity = kMinCapacity;
  }
  if (m_capacity < m_length) {
    m_heap.reset(new char[m_length]());
    m_capacity = m_length;
  }
  if ((rc = r.readBytes(storage(), m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  return NRX_OK;
}

}  // namespace NOVAPARA
