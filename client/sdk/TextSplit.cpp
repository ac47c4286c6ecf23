// Text helpers: colon and delimiter splitting, HTTP dates.
#include "sdk/TextSplit.h"

#include <ctime>

#include "platform/LocalTime.h"
#include "sdk/ParseTimeString.h"

namespace NOVA {

void SplitByColon(const std::string& text, std::string& first, std::string& second) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) {
    first.clear();
    second.clear();
    return;
  }
  first = text.substr(0, colon);
  second = text.substr(colon + 1);
}

void SplitString(std::string text, const std::string& delimiter, std::vector<std::string>& out) {
  if (delimiter.empty()) {
    if (!text.empty()) out.push_back(std::move(text));
    return;
  }
  size_t pos = 0;
  while (true) {
    size_t found = text.find(delimiter, pos);
    size_t end = found == std::string::npos ? text.size() : found;
    if (end > pos) out.push_back(text.substr(pos, end - pos));
    if (found == std::string::npos) break;
    pos = found + delimiter.size();
  }
}

int64_t ParseHttpDate(const std::string& headers) {
  size_t name = headers.find("Date");
  if (name == std::string::npos || name == 0) return 0;
  size_t lineEnd = headers.find("\r\n", name);
  if (lineEnd == std::string::npos || lineEnd < 3) return 0;
  if (headers.compare(lineEnd - 3, 3, "GMT") != 0) return 0;
  // The date follows the name, the colon and one space.
  size_t start = name + 6;
  if (start > lineEnd) return 0;
  std::string text = headers.substr(start, lineEnd - start);
  struct tm fields {};
  fields.tm_isdst = -1;
  // A header that does not read as a date gives no time, rather than the time of whatever
  // fields were read before the mismatch.
  if (!ParseTimeString(text.c_str(), "%a, %e %b %Y %H:%M:%S", &fields)) return 0;
  lm::CalendarTime t;
  t.year = static_cast<int32_t>(fields.tm_year + 1900LL);
  t.month = static_cast<int32_t>(fields.tm_mon + 1LL);
  t.day = fields.tm_mday;
  t.hour = fields.tm_hour;
  t.minute = fields.tm_min;
  t.second = fields.tm_sec;
  return lm::EpochSecondsFromUtc(t);
}

}  // namespace NOVA
