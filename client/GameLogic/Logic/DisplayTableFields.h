// The texts of the display tables as their parser reads them: the version ranges of a
// version-update guide, the time and text of a configured marquee, and an explanation's list
// of paragraph ids. Each takes any bytes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/VersionNumber.h"
#include "framework/DateTime.h"

namespace NLogic {

// "[1.2.0-1.3.5],[2.0-2.1]": each piece between "," loses its first and last character and is
// cut at "-"; exactly two parts give a (lower, upper) pair, other pieces none.
std::vector<std::pair<TVersionNumber, TVersionNumber>> ParseVersionRanges(const std::string& text);
// "2024.1.5/10:30:0" as year, month, day, hour, minute, second (millisecond 0); numbers the
// text does not give are 0.
DateTime ParseMarqueeTime(const std::string& text);
// The table writes a blank as "^" and a "#" as "$".
std::string MarqueeDisplayText(std::string text);
// The ids of a comma-separated list as atoi reads each piece; "0" lists none.
std::vector<int32_t> ParagraphIdList(const std::string& list);

}  // namespace NLogic
