// Fuzz target: the mail web service's answer as the mail behaviour reads it. Whatever the
// bytes, the gift records and received ids never outnumber the counts that allow them, and a
// body that is not a JSON object yields nothing but the defaults.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/MailCgiReply.h"

LM_FUZZ_TARGET(mail_cgi_reply) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const NLogic::MailCgiReply reply = NLogic::ReadMailCgiReply(text);
  if (static_cast<int64_t>(reply.vecSendInfos.size()) > std::max<int64_t>(reply.nMsgSendInfoNum, 0)) __builtin_trap();
  if (static_cast<int64_t>(reply.vecRecvMsgIDs.size()) > std::max<int64_t>(reply.nRecvMsgNum, 0)) __builtin_trap();
  if (!reply.bObject && (reply.bHasA || reply.bHasResult || !reply.vecItems.empty() || reply.nCmd != 0)) {
    __builtin_trap();
  }
  const int64_t mask = NLogic::MailItemsQueryMask(reply.vecItems, [](int32_t id) { return id % 7 == 0; });
  if ((mask != 0) != !reply.vecItems.empty() || (mask & ~int64_t{47}) != 0) __builtin_trap();
  return 0;
}
