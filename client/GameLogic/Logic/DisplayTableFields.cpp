// The text fields of the display tables.
#include "GameLogic/Logic/DisplayTableFields.h"

#include <algorithm>
#include <cstdio>

#include "GameLogic/Logic/ConfigRecordFields.h"
#include "framework/StringUtil.h"

namespace NLogic {

namespace {

// Narrows by saturating: 3000000000 becomes 2147483647, where a plain cast would turn it negative.
int32_t ClampedTimePart(long long value) {
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::vector<std::pair<TVersionNumber, TVersionNumber>> ParseVersionRanges(const std::string& text) {
  std::vector<std::pair<TVersionNumber, TVersionNumber>> ranges;
  std::vector<std::string> pieces;
  StringUtil::split(text, ",", pieces);
  for (const std::string& piece : pieces) {
    // A piece needs its two brackets.
    if (piece.size() < 2) continue;
    // The size check above keeps size() - 2 from wrapping round. "[1.2.0-1.3.5]" has 13
    // characters, so the 11 from index 1 on are cut into "1.2.0" and "1.3.5"; the outer two are
    // dropped whatever they are.
    std::vector<std::string> bounds;
    StringUtil::split(piece.substr(1, piece.size() - 2), "-", bounds);
    if (bounds.size() != 2) continue;
    ranges.emplace_back(TVersionNumber(bounds[0]), TVersionNumber(bounds[1]));
  }
  return ranges;
}

DateTime ParseMarqueeTime(const std::string& text) {
  long long v[6] = {};
  // sscanf stops at the first mismatch and the rest of v keeps its zeros: "2024.1.5" gives 2024,
  // 1, 5 and three zeros.
  std::sscanf(text.c_str(), "%lld.%lld.%lld/%lld:%lld:%lld", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  return DateTime(ClampedTimePart(v[0]), ClampedTimePart(v[1]), ClampedTimePart(v[2]), ClampedTimePart(v[3]),
                  ClampedTimePart(v[4]), ClampedTimePart(v[5]), 0);
}

std::string MarqueeDisplayText(std::string text) {
  // Works in place on the by-value copy, and the length never changes: "Sale^$1" becomes "Sale
  // #1".
  for (char& c : text) {
    if (c == '^') {
      c = ' ';
    } else if (c == '$') {
      c = '#';
    }
  }
  return text;
}

std::vector<int32_t> ParagraphIdList(const std::string& list) {
  std::vector<int32_t> ids;
  // Only the exact text "0" is the empty list; "0,5" is split like other lists.
  if (list == "0") return ids;
  std::vector<std::string> pieces;
  StringUtil::split(list, ",", pieces);
  for (const std::string& piece : pieces) ids.push_back(ClampedAtoi(piece));
  return ids;
}

}  // namespace NLogic
