// Fuzz target: a typed identity-card number takes any bytes; the checks agree with each other.
#include <string>

#include "Data/Sub/IdCardCheck.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(id_card_number) {
  if (size > 64) return 0;
  const std::string number(reinterpret_cast<const char*>(data), size);
  const bool valid = checkIdCard(number);
  const int adult = checkIsAdult(number);
  if (valid != (adult != -1)) __builtin_trap();
  if (valid && number.size() != 15 && number.size() != 18) __builtin_trap();
  return 0;
}
