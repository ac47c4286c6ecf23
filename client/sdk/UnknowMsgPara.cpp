// Raw message bytes kept for a later decode.
#include "sdk/UnknowMsgPara.h"

#include <cstring>

namespace NOVA {

namespace {
// Keeps one message as raw bytes, its length field included, so that it can be handed on
// unchanged. Unpack() replaces the kept bytes, Pack() copies them out and Clone() duplicates them;
// a failed Unpack() leaves nothing kept, which Pack() then reports as an error.
constexpr int kHeadNull = 123010010;
constexpr int kHeadNoRoom = 123010011;
}  // namespace

int CUnknowMsgPara::Pack(char* buffer, int16_t& length) {
  if (m_nLength < 0 || !m_pData) return kHeadNull;
  // The room asked for is two bytes more than what is copied: with 10 bytes kept, a length of 11
  // is refused, while 12 passes and comes back as 10.
  if (length < m_nLength + 2) return kHeadNoRoom;
  if (buffer == nullptr) return kHeadNull;
  std::memcpy(buffer, m_pData.get(), static_cast<size_t>(m_nLength));
  length = m_nLength;
  return 0;
}

int CUnknowMsgPara::Unpack(const char* buffer, int16_t length) {
  m_pData.reset();
  m_nLength = 0;
  if (buffer == nullptr || length < 0) return -1;
  if (length <= 2) return -3;
  const auto* bytes = reinterpret_cast<const unsigned char*>(buffer);
  // The unsigned view stops a byte of 0x80 or more from being sign-extended. Bytes 01 2C give 300;
  // a first byte of 80 or more gives a negative total, refused below.
  const int16_t total = static_cast<int16_t>((bytes[0] << 8) | bytes[1]);
  // A total beyond what arrived (or negative) cannot be copied from the input unchanged.
  if (total < 0 || total > length) return -1;
  if (total < 2) return -3;
  m_pData.reset(new char[static_cast<size_t>(total)]);
  std::memcpy(m_pData.get(), buffer, static_cast<size_t>(total));
  m_nLength = total;
  return 0;
}

std::unique_ptr<CMsgPara> CUnknowMsgPara::Clone() const {
  auto copy = std::make_unique<CUnknowMsgPara>();
  if (m_pData && m_nLength > 0) {
    copy->m_pData.reset(new char[static_cast<size_t>(m_nLength)]);
    std::memcpy(copy->m_pData.get(), m_pData.get(), static_cast<size_t>(m_nLength));
    copy->m_nLength = m_nLength;
  }
  return copy;
}

}  // namespace NOVA
