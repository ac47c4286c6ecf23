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
    if (other.m_value)
      setValue(other.m_type, other.m_value.get(), other.m_length);
    else {
      reset();
      m_type = other.m_type;
      m_length = other.m_length;
    }
  }
  return *this;
}

void NOVATLV::setValue(uint16_t type, const void* data, uint16_t n) {
  const uint16_t capacity = n < kMinCapacity ? kMinCapacity : n;
  std::unique_ptr<char[]> copy(new char[capacity]());
  if (n > 0 && data) std::memcpy(copy.get(), data, n);
  m_type = type;
  m_length = n;
  m_capacity = capacity;
  m_value = std::move(copy);
}

void NOVATLV::reset() {
  m_type = 0;
  m_length = 0;
  m_capacity = 0;
  m_value.reset();
}

int NOVATLV::packEach(NetBufWriter& w, uint32_t version) const {
  int rc = NrxCutVersion(&version, kCurVersion, kBaseVersion);
  if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = w.writeU16(m_type)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = w.writeU16(m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = w.writeBytes(m_value.get(), m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  return NRX_OK;
}

int NOVATLV::unpackEach(NetBufReader& r, uint32_t version) {
  int rc = NrxCutVersion(&version, kCurVersion, kBaseVersion);
  if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = r.readU16(&m_type)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = r.readU16(&m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if (r.remaining() < m_length) {
    m_value.reset();
    m_capacity = 0;
    r.markTorn();
    return NRX_TRACE_FAIL(kSource, NRX_SHORT_INPUT);
  }
  // A value from an earlier unpack that holds the new one is kept: a decoder reading message
  // after message into one structure allocates only when a value grows.
  if (!m_value || m_capacity < m_length) {
    m_capacity = m_length < kMinCapacity ? kMinCapacity : m_length;
    m_value.reset(new char[m_capacity]());
  }
  if ((rc = r.readBytes(m_value.get(), m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  return NRX_OK;
}

}  // namespace NOVAPARA
