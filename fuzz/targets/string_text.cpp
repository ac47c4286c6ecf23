// Fuzz target: the text functions that take outside texts (table texts as formats, GBK and
// UTF-8 from servers and files, display names) accept any bytes.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "framework/StringUtil.h"

LM_FUZZ_TARGET(string_text) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string formatted = StringUtil::formatText(text, {7, "name", 2.5, -1LL});
  // Output grows only by what the placeholders may ask for: values and fields up to the limit.
  if (formatted.size() > text.size() * (StringUtil::kMaxTextField + 32) + 64) __builtin_trap();

  const std::string utf8 = StringUtil::gbkToUtf8(text);
  const std::string gbk = StringUtil::utf8ToGbk(text);
  if (utf8.size() > text.size() * 2 || gbk.size() > text.size()) __builtin_trap();

  std::string shown = StringUtil::displayTextOrDash(text);
  std::string cut = text;
  StringUtil::trimAndCutGbk(cut, static_cast<int>(size % 17));
  std::string tags = text;
  StringUtil::stripTrailingTags(tags);
  std::vector<std::string> chars;
  StringUtil::splitUtf8Chars(text, chars);
  std::string truncated = text;
  StringUtil::truncateWithEllipsis(truncated, static_cast<int>(size % 13), (size & 1) != 0);
  std::vector<std::string> pieces;
  StringUtil::split(text, ",", pieces);
  (void)StringUtil::toUInt(text);
  return 0;
}
