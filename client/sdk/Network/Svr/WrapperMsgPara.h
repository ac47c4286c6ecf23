// NOVA::CWrapperMsgPara (message 15814, game server only): several complete SDK messages in
// one body. Written by hand because it keeps positions into the received bytes instead of
// copies, and the client never sends it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sdk/NewMsgPara/MsgPara.h"

namespace NOVA {

class CWrapperMsgPara : public CMsgPara {
public:
  static constexpr uint16_t kMsgId = 15814;

  struct Entry {
    uint16_t length = 0;
    const char* data = nullptr;  // into the unpacked input, not owned
  };

  // Body: 16-bit total length, 16-bit count, then per entry a 16-bit length L and L bytes.
  // -3 for a length of 0 to 2 (read unsigned), -1 for no input or a negative length, -2 when
  // an entry runs past the end (nothing is kept then). The input must outlive the entries.
  int Unpack(const char* buffer, int16_t length) override;
  // Never sent: -1.
  int Pack(char* buffer, int16_t& length) override;
  void VisualizeHook() override {}
  std::unique_ptr<CMsgPara> Clone() const override { return nullptr; }

  uint16_t GetTotalLength() const { return m_ushTotalLen; }
  uint16_t GetCount() const { return m_ushCount; }
  const std::vector<Entry>& Entries() const { return m_entries; }

private:
  uint16_t m_ushTotalLen = 0;
  uint16_t m_ushCount = 0;
  std::vector<Entry> m_entries;
};

}  // namespace NOVA
