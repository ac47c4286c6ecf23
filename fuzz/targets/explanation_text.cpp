// Fuzz target: the configured texts of explanation blocks (paragraph texts cut at "$", lists of
// paragraph ids) take any bytes.
#include <string>
#include <vector>

#include "Data/Sub/CommonTipsConfig.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(explanation_text) {
  if (size > (1u << 16)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string lines = "x";
  LMCommonTipsConfig::appendLines(lines, text);
  // Only "$" become line breaks, so the text never grows.
  if (lines.size() > text.size() + 1) __builtin_trap();
  const std::vector<int32_t> ids = LMCommonTipsConfig::paragraphIds(text);
  if (ids.size() > text.size()) __builtin_trap();
  return 0;
}
