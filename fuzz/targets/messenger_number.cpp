// Fuzz target: the messenger number entered with an exchange. Whatever the text, a number is
// taken only from decimal digits whose value fits 32 bits, and it prints back as that text
// without its leading zeros; any other text is refused.
#include <cstdint>
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/ExchangeReplies.h"

LM_FUZZ_TARGET(messenger_number) {
  if (size > 64) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  uint32_t number = 0;
  const bool ok = NLogic::ParseMessengerNumber(text, &number);
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  if (ok && !digits) __builtin_trap();
  if (!ok) {
    if (number != 0) __builtin_trap();
    // Only a digit string above the 32-bit range is refused.
    if (digits) {
      const size_t first = text.find_first_not_of('0');
      const std::string significant = text.substr(first);
      if (significant.size() < 10 || (significant.size() == 10 && significant <= "4294967295")) __builtin_trap();
    }
    return 0;
  }
  const size_t first = text.find_first_not_of('0');
  const std::string significant = first == std::string::npos ? "0" : text.substr(first);
  if (std::to_string(number) != significant) __builtin_trap();
  return 0;
}
