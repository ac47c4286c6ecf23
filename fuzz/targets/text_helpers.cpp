// Fuzz target: HTTP "Date:" headers, date-time texts and the string splitters take any text.
// The first byte picks the helper; pieces never hold their delimiter nor outgrow the text.
#include <ctime>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "sdk/ParseTimeString.h"
#include "sdk/TextSplit.h"

namespace {

const char* const kFormats[] = {"%Y-%m-%d %H:%M:%S", "%a, %e %b %Y %H:%M:%S", "%Y%m%d%H%M", "%j %U %W %V %w %p %I",
                                "%D %T %R %y %C %%"};

}  // namespace

LM_FUZZ_TARGET(text_helpers) {
  if (size == 0 || size > (1u << 20)) return 0;
  const unsigned pick = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (pick % 4) {
    case 0: NOVA::ParseHttpDate(text); break;
    case 1: {
      struct tm fields = {};
      const char* end = ParseTimeString(text.c_str(), kFormats[(pick / 4) % 5], &fields);
      if (end && (end < text.c_str() || end > text.c_str() + text.size())) __builtin_trap();
      break;
    }
    case 2: {
      const std::string delimiter = (pick / 4) % 2 ? "|#|" : ",";
      std::vector<std::string> pieces;
      NOVA::SplitString(text, delimiter, pieces);
      size_t total = 0;
      for (const std::string& p : pieces) {
        if (p.empty() || p.find(delimiter) != std::string::npos) __builtin_trap();
        total += p.size();
      }
      if (total > text.size()) __builtin_trap();
      break;
    }
    default: {
      std::string first, second;
      NOVA::SplitByColon(text, first, second);
      if (!first.empty() && first.size() + second.size() + 1 != text.size()) __builtin_trap();
      break;
    }
  }
  return 0;
}
