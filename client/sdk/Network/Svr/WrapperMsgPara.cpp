// Unpacking of the game server's wrapper message.
#include "sdk/Network/Svr/WrapperMsgPara.h"

namespace NOVA {

namespace {

uint16_t ReadU16(const char* p) {
  return static_cast<uint16_t>((static_cast<uint8_t>(p[0]) << 8) | static_cast<uint8_t>(p[1]));
}

}  // namespace

int CWrapperMsgPara::Unpack(const char* buffer, int16_t length) {
  m_entries.clear();
  m_ushTotalLen = 0;
  m_ushCount = 0;
  if (static_cast<uint16_t>(length) <= 2) return -3;
  if (buffer == nullptr || length <= 0) return -1;
  if (length < 4) return -2;
  const uint16_t total = ReadU16(buffer);
  const uint16_t count = ReadU16(buffer + 2);
  // The entries must lie within both the input and the length the message gives itself.
  const int end = total < length ? total : length;
  int pos = 4;
  std::vector<Entry> entries;
  entries.reserve(count < 64 ? count : 64);
  for (uint16_t i = 0; i < count; ++i) {
    if (pos + 2 > end) return -2;
    Entry entry;
    entry.length = ReadU16(buffer + pos);
    pos += 2;
    if (entry.length > end - pos) return -2;
    entry.data = buffer + pos;
    pos += entry.length;
    entries.push_back(entry);
  }
  m_ushTotalLen = total;
  m_ushCount = count;
  m_entries.swap(entries);
  return 0;
}

int CWrapperMsgPara::Pack(char* buffer, int16_t& length) {
  (void)buffer;
  (void)length;
  return -1;
}

}  // namespace NOVA
