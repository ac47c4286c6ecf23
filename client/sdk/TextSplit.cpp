// Text helpers: colon and delimiter splitting, HTTP dates.
#include "sdk/TextSplit.h"

#include <strings.h>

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

namespace {

// Where the value of the first "Date" field begins: a header line (never the status line)
// whose name is "Date", in any letter case, followed by its colon. Another field that merely
// holds the word, in its name ("X-Backend-Date") or its value, is no date of this answer.
size_t DateFieldValue(const std::string& headers) {
  for (size_t line = headers.find("\r\n"); line != std::string::npos; line = headers.find("\r\n", line + 2)) {
    const size_t name = line + 2;
    if (headers.size() < name + 5 || strncasecmp(headers.c_str() + name, "Date:", 5) != 0) continue;
    size_t value = name + 5;
    while (value < headers.size() && (headers[value] == ' ' || headers[value] == '\t')) ++value;
    return value;
  }
  return std::string::npos;
}

}  // namespace

int64_t ParseHttpDate(const std::string& headers) {
  const size_t start = DateFieldValue(headers);
  if (start == std::string::npos) return 0;
  const size_t lineEnd = headers.find("\r\n", start);
  if (lineEnd == std::string::npos || lineEnd < start + 3) return 0;
  if (headers.compare(lineEnd - 3, 3, "GMT") != 0) return 0;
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
