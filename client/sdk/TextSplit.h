// Small text helpers of the SDK: host:port splitting, splitting at a delimiter, and the time
// of an HTTP "Date" header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace NOVA {

// first = the text before the first ':', second = everything after it, when the text holds
// a ':' that is not its last character; otherwise both become empty.
void SplitByColon(const std::string& text, std::string& first, std::string& second);

// Appends every non-empty piece of the text between occurrences of the delimiter (which
// must not be empty), the piece after the last delimiter included.
void SplitString(std::string text, const std::string& delimiter, std::vector<std::string>& out);

// Seconds since the epoch (UTC) of the first "Date" field of an HTTP header block, read as
// "%a, %e %b %Y %H:%M:%S" when its line ends in "GMT"; 0 when there is no such header or its
// text does not read as a date.
int64_t ParseHttpDate(const std::string& headers);

}  // namespace NOVA
