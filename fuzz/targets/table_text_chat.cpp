// Fuzz target: a table chat notification's text data (uin, flags, marker, text) read from any
// bytes with any claimed length: never past the block, the text never longer than it allows.
#include <cstring>

#include "Display/InGameMain/TableTextChat.h"
#include "FuzzTarget.h"
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"

LM_FUZZ_TARGET(table_text_chat) {
  if (size < 2) return 0;
  NLogic::LMEventParamUIChatMsgParamRsp param;
  int16_t length = 0;
  std::memcpy(&length, data, sizeof length);
  const size_t body = size - sizeof length;
  std::memcpy(param.acData, data + sizeof length, body < sizeof param.acData ? body : sizeof param.acData);
  param.shDataLen = length;
  NDisplay::TableTextChat chat;
  if (!NDisplay::TableTextChat::read(param, &chat)) return 0;
  if (chat.strText.empty() || chat.strText.size() > NDisplay::TableTextChat::kMaxText) __builtin_trap();
  if (chat.strText.size() + NDisplay::TableTextChat::kHeaderSize > static_cast<size_t>(length)) __builtin_trap();
  if (chat.strText.find('\0') != std::string::npos) __builtin_trap();
  (void)chat.isShown();
  return 0;
}
