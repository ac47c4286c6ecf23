/*
 * Turns a notification's raw bytes into a TableTextChat and classes it by marker and flags. read
 * fills a local copy and hands it over on success, so a failed read leaves the output untouched.
 */
#include "Display/InGameMain/TableTextChat.h"

#include <algorithm>
#include <cstring>

#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"

namespace NDisplay {

// The order of the tests matters: byte 7 equal to 1 gives 3, but equal to 3 it gives 2, unless
// flag 0x40 decides first.
int TableTextChat::kind() const {
  if (cMarker == 1) return 3;
  if (dwFlags & 0x40u) return (dwFlags & 0x10u) ? 1 : 0;
  if (dwFlags & 0x10000u) return 2;
  if (dwFlags & 0x40000u) return 16;
  if (dwFlags & 0x20000u) return 18;
  return 0;
}

bool TableTextChat::isShown() const { return kind() == 0 && !strText.empty() && (strText.size() > 4 || uUin != 0); }

bool TableTextChat::read(const char* pData, int nLength, int nCapacity, TableTextChat* pOut) {
  if (!pData || !pOut) return false;
  // A claimed length of 2000 in a block of 1024 gives 1024, leaving 1013 bytes for text.
  const int length = std::min(std::max(nLength, 0), std::max(nCapacity, 0));
  if (length <= kHeaderSize) return false;
  TableTextChat chat;
  std::memcpy(&chat.uUin, pData, sizeof chat.uUin);
  std::memcpy(&chat.dwFlags, pData + 5, sizeof chat.dwFlags);
  chat.cMarker = static_cast<uint8_t>(pData[7]);
  const char* text = pData + kHeaderSize;
  const size_t room = std::min<size_t>(static_cast<size_t>(length - kHeaderSize), kMaxText);
  const void* end = std::memchr(text, '\0', room);
  chat.strText.assign(text, end ? static_cast<const char*>(end) - text : room);
  if (chat.strText.empty()) return false;
  *pOut = std::move(chat);
  return true;
}

bool TableTextChat::read(const NLogic::LMEventParamUIChatMsgParamRsp& param, TableTextChat* pOut) {
  return read(param.acData, param.shDataLen, NLogic::LMEventParamUIChatMsgParamRsp::kMaxDataLen, pOut);
}

}  // namespace NDisplay
