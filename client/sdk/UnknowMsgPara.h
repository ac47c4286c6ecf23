// A server message kept as raw bytes: the body of a message that no transaction decodes, its
// two-byte length field included, for the game side to decode with the real class.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/NewMsgPara/MsgPara.h"

namespace NOVA {

class CUnknowMsgPara : public CMsgPara {
public:
  CUnknowMsgPara() = default;
  ~CUnknowMsgPara() override = default;

  // Copies the kept bytes unchanged; 123010010 when nothing is kept, 123010011 when the size
  // is below the kept length + 2. On success the size becomes the kept length.
  int Pack(char* buffer, int16_t& length) override;
  // Keeps a copy of the whole message as its big-endian total (first two bytes) says. -1 for
  // no bytes, a negative count, or a total that is negative or above the count; -3 for a count
  // of 0 to 2 or a total below 2. The old bytes are freed first.
  int Unpack(const char* buffer, int16_t length) override;
  void VisualizeHook() override {}
  int Visualize(int) override { return 0; }
  std::unique_ptr<CMsgPara> Clone() const override;

  int16_t GetLength() const { return m_nLength; }
  const char* GetData() const { return m_pData.get(); }

private:
  int16_t m_nLength = 0;
  std::unique_ptr<char[]> m_pData;
};

}  // namespace NOVA
