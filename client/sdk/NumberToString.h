// Decimal texts of integers for the SDK's messages and logs: a minus sign for negative
// values, no leading zeros or spaces.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

std::string ShortToString(int16_t value);
std::string IntToString(int value);
std::string UIntToString(unsigned int value);

}  // namespace NOVA
