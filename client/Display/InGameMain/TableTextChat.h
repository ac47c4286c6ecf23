// A typed chat line of the table as its notification carries it: the sender's uin, a flag word
// and a marker that say what kind of message it is, and the text. The bytes come from another
// player through the server: they are read within the notification's length and the data block,
// and the text stops at a NUL inside that bound or at the bound itself.
#pragma once

#include <cstdint>
#include <string>

namespace NLogic {
class LMEventParamUIChatMsgParamRsp;
}

namespace NDisplay {

struct TableTextChat {
  static constexpr int kHeaderSize = 11;  // uin 0-3, a byte, flags 5-8, two bytes
  static constexpr int kMaxText = 1023;

  uint32_t uUin = 0;
  uint32_t dwFlags = 0;
  uint8_t cMarker = 0;  // byte 7: the flag word's third byte
  std::string strText;

  // 3 for a marked message, 1, 2, 16 or 18 by the flags, else 0 (a player's line).
  int kind() const;
  // A player's line worth showing: kind 0, a text, and either a sender or more than 4 bytes.
  bool isShown() const;

  // False when there is no text to read (no data, 11 bytes or fewer, an empty text). The length
  // is bounded by the data block; a negative length reads nothing.
  static bool read(const char* pData, int nLength, int nCapacity, TableTextChat* pOut);
  static bool read(const NLogic::LMEventParamUIChatMsgParamRsp& param, TableTextChat* pOut);
};

}  // namespace NDisplay
