// Owned value handling and the wire form of the generic tag-length-value element.
#include "sdk/NewMsgPara/NOVATLV.h"

#include <cstring>

#include "sdk/NewMsgPara/CodecResult.h"
#include "sdk/NewMsgPara/NetBufReader.h"
#include "sdk/NewMsgPara/NetBufWriter.h"
#include "sdk/NewMsgPara/NrxTrace.h"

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
  std::unique_ptr<char[]> copy(new char[n]);
  if (n > 0 && data) std::memcpy(copy.get(), data, n);
  if (n > 0 && !data) std::memset(copy.get(), 0, n);
  m_type = type;
  m_length = n;
  m_value = std::move(copy);
}

void NOVATLV::reset() {
  m_type = 0;
  m_length = 0;
  m_value.reset();
}

int NOVATLV::pack(NetBufWriter& w, uint32_t version) const {
  int rc = NrxCutVersion(&version, kCurVersion, kBaseVersion);
  if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = w.writeU16(m_type)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = w.writeU16(m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = w.writeBytes(m_value.get(), m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  return NRX_OK;
}

int NOVATLV::unpack(NetBufReader& r, uint32_t version) {
  int rc = NrxCutVersion(&version, kCurVersion, kBaseVersion);
  if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = r.readU16(&m_type)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  if ((rc = r.readU16(&m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  m_value.reset();
  if (r.remaining() < m_length) {
    r.markTorn();
    return NRX_TRACE_FAIL(kSource, NRX_SHORT_INPUT);
  }
  m_value.reset(new char[m_length]);
  if ((rc = r.readBytes(m_value.get(), m_length)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  return NRX_OK;
}

}  // namespace NOVAPARA
