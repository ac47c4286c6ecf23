// Fuzz target: the attachment text of a mail takes any bytes; every entry it yields has four
// numbers and there is never more than one entry per ";"-separated piece.
#include <string>

#include "Data/Sub/MailData.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(mail_item_info) {
  if (size > (1u << 16)) return 0;
  MailResponseMessage mail;
  mail.szItemInfo.assign(reinterpret_cast<const char*>(data), size);
  const auto items = mail.GetItemInfos();
  if (items.size() > size / 7 + 1) __builtin_trap();  // "a,b,c,d" takes at least 7 bytes
  for (const auto& item : items) {
    if (item.size() != 4) __builtin_trap();
  }
  return 0;
}
