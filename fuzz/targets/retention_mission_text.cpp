// Fuzz target: a mission's configured description or reward text formatted with its number for
// the retention dialog, from any text bytes and number. The text is a format only when it holds
// at most one "%d" besides "%%": every other text comes back as it is; the result never passes
// 49 bytes.
#include <cstdio>
#include <cstring>
#include <string>

#include "Display/CommonRecipient/RecipientRetention.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(retention_mission_text) {
  if (size < 4 || size > 4 + 400) return 0;
  int32_t value = 0;
  std::memcpy(&value, data, sizeof value);
  const std::string format(reinterpret_cast<const char*>(data + 4), size - 4);
  const std::string text = NDisplay::CRecipientRetention::formatOneNumber(format, value);
  if (text.size() > 49) __builtin_trap();
  if (format.find('%') == std::string::npos && format.find('\0') == std::string::npos && text != format.substr(0, 49))
    __builtin_trap();
  return 0;
}
