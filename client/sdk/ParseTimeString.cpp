// Date-time text parser over the standard directive set.
#include "sdk/ParseTimeString.h"

#include <cctype>
#include <climits>
#include <strings.h>

#include "platform/LocalTime.h"

namespace {

const char* const kFullWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kShortWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kFullMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kHalfDays[] = {"am", "pm"};

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number with optional white space and sign before it; no range check (values
// beyond int are held at its limits). False when no digit follows. The digits are read here
// rather than by strtoll, which may look at the whole rest of the text: reading a long text
// number by number must stay linear in its length.
bool ReadNumber(const char** input, int* value) {
  const char* p = *input;
  while (IsSpace(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  if (!IsDigit(*p)) return false;
  // Held just past int's range, so that the limits below can be told from a wrapped value.
  const long long cap = static_cast<long long>(INT_MAX) + 2;
  long long magnitude = 0;
  for (; IsDigit(*p); ++p) {
    if (magnitude < cap) magnitude = magnitude * 10 + (*p - '0');
  }
  if (magnitude > cap) magnitude = cap;
  const long long v = negative ? -magnitude : magnitude;
  *value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  *input = p;
  return true;
}

// Day of the year from a week number: week 1 starts on the first `weekStart` day of the
// year (0 Sunday, 1 Monday); ISO weeks put 4 January in week 1. Negative results fall back
// to the year's first day.
int DayOfYearFromWeek(const struct tm* out, int week, char directive) {
  const int first = FirstWeekdayOfYear(out->tm_year + 1900);
  const int mondayBased = (out->tm_wday + 6) % 7;
  long long day = 0;
  switch (directive) {
    case 'U': day = (7 - first) % 7 + (week - 1LL) * 7 + out->tm_wday; break;
    case 'W': day = (8 - first) % 7 + (week - 1LL) * 7 + mondayBased; break;
    default:  // 'V': week 1 holds 4 January (day 3)
      day = 3 - ((first + 6) % 7 + 3) % 7 + (week - 1LL) * 7 + mondayBased;
      break;
  }
  if (day < 0) return 0;
  return day > INT_MAX ? INT_MAX : static_cast<int>(day);
}

}  // namespace

int MatchTimeName(const char** input, const char* const* names, int count) {
  for (int i = 0; i < count; ++i) {
    size_t len = 0;
    while (names[i][len] != '\0') ++len;
    if (strncasecmp(*input, names[i], len) == 0) {
      *input += len;
      return i;
    }
  }
  return -1;
}

int FirstWeekdayOfYear(int year) {
  lm::CalendarTime first;
  first.year = year;
  first.month = 1;
  first.day = 1;
  // 1 January 1970 was a Thursday (4).
  long long days = lm::EpochSecondsFromUtc(first) / 86400;
  long long w = (4 + days) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

const char* ParseTimeString(const char* input, const char* format, struct tm* out) {
  if (!input || !format || !out) return nullptr;
  const char* in = input;
  for (const char* f = format; *f != '\0'; ++f) {
    if (IsSpace(*f)) {
      while (IsSpace(*in)) ++in;
      continue;
    }
    if (*f != '%') {
      if (*in != *f) return nullptr;
      ++in;
      continue;
    }
    char d = *++f;
    if (d == 'E' || d == 'O') d = *++f;
    if (d == '\0') {
      // A '%' that ends the format stands for itself.
      if (*in != '%') return nullptr;
      ++in;
      break;
    }
    int n = 0;
    int idx = 0;
    switch (d) {
      case 'a':
        if ((idx = MatchTimeName(&in, kShortWeekdays, 7)) < 0) return nullptr;
        out->tm_wday = idx;
        break;
      case 'A':
        if ((idx = MatchTimeName(&in, kFullWeekdays, 7)) < 0) return nullptr;
        out->tm_wday = idx;
        break;
      case 'b':
      case 'h':
        if ((idx = MatchTimeName(&in, kShortMonths, 12)) < 0) return nullptr;
        out->tm_mon = idx;
        break;
      case 'B':
        if ((idx = MatchTimeName(&in, kFullMonths, 12)) < 0) return nullptr;
        out->tm_mon = idx;
        break;
      case 'C':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_year = static_cast<int>(n * 100LL - 1900);
        break;
      case 'c':
        if (!(in = ParseTimeString(in, "%a %b %e %H:%M:%S %Y", out))) return nullptr;
        break;
      case 'D':
        if (!(in = ParseTimeString(in, "%m/%d/%y", out))) return nullptr;
        break;
      case 'd':
      case 'e':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_mday = n;
        break;
      case 'H':
      case 'k':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_hour = n;
        break;
      case 'I':
      case 'l':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_hour = n == 12 ? 0 : n;
        break;
      case 'j':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_yday = static_cast<int>(n - 1LL);
        break;
      case 'm':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_mon = static_cast<int>(n - 1LL);
        break;
      case 'M':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_min = n;
        break;
      case 'n':
        if (*in != '\n') return nullptr;
        ++in;
        break;
      case 'p':
        if ((idx = MatchTimeName(&in, kHalfDays, 2)) < 0) return nullptr;
        if (idx == 1) out->tm_hour = out->tm_hour == 0 ? 12 : static_cast<int>(out->tm_hour + 12LL);
        break;
      case 'r':
        if (!(in = ParseTimeString(in, "%I:%M:%S %p", out))) return nullptr;
        break;
      case 'R':
        if (!(in = ParseTimeString(in, "%H:%M", out))) return nullptr;
        break;
      case 'S':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_sec = n;
        break;
      case 't':
        if (*in != '\t') return nullptr;
        ++in;
        break;
      case 'T':
      case 'X':
        if (!(in = ParseTimeString(in, "%H:%M:%S", out))) return nullptr;
        break;
      case 'u':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_wday = n % 7;
        break;
      case 'U':
      case 'V':
      case 'W':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_yday = DayOfYearFromWeek(out, n, d);
        break;
      case 'w':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_wday = n;
        break;
      case 'x':
        if (!(in = ParseTimeString(in, "%Y:%m:%d", out))) return nullptr;
        break;
      case 'y':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_year = n < 70 ? static_cast<int>(n + 100LL) : n;
        break;
      case 'Y':
        if (!ReadNumber(&in, &n)) return nullptr;
        out->tm_year = static_cast<int>(n - 1900LL);
        break;
      case 'Z': break;
      case '%':
        if (*in != '%') return nullptr;
        ++in;
        break;
      default:
        // A directive this reader does not know: the input cannot be said to fit.
        return nullptr;
    }
  }
  return in;
}
