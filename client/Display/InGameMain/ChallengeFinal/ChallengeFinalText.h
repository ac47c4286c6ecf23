// The texts the final boards compose from the string table and the match records.
#pragma once

#include <cstdint>
#include <string>

namespace NDisplay {
namespace finaltext {

// String 221 filled with the final rank (at most 259 bytes).
std::string RankLine();
// A string-table text filled with one text value (at most 259 bytes).
std::string TableText(unsigned nStringId, const std::string& value);
// The local date of a time stamp in seconds as "yyyy.mm.dd".
std::string DateOf(int64_t nSeconds);

}  // namespace finaltext
}  // namespace NDisplay
