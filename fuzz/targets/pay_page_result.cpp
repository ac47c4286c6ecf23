// Fuzz target: the result text a pay page hands back, read into keys and values from any bytes.
// Every key and value is non-empty and holds no "&", "=" or tab; a piece that splits into exactly
// two parts is found with its value unless a later piece set the same key.
#include <string>

#include "Display/CommonRecipient/Shop/RecipientDiamondShop.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(pay_page_result) {
  if (size > 8192) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto values = NDisplay::CRecipientDiamondShop::parseUrlKeyValue(text);
  for (const auto& entry : values) {
    for (const std::string* part : {&entry.first, &entry.second}) {
      if (part->empty() || part->find_first_of("&=\t") != std::string::npos) __builtin_trap();
    }
  }
  // Appending a piece of its own: that key reads back with that value.
  const auto more = NDisplay::CRecipientDiamondShop::parseUrlKeyValue(text + "&zz=9");
  auto found = more.find("zz");
  if (found == more.end() || found->second != "9") __builtin_trap();
  return 0;
}
