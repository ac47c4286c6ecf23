// Decimal texts of integers.
#include "sdk/NumberToString.h"

namespace NOVA {

std::string ShortToString(int16_t value) { return std::to_string(value); }
std::string IntToString(int value) { return std::to_string(value); }
std::string UIntToString(unsigned int value) { return std::to_string(value); }

}  // namespace NOVA
