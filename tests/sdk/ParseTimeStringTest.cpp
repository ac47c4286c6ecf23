// The date-time text parser: the program's two formats, names without regard to case,
// mismatches and the directives' effects.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <ctime>

#include "sdk/ParseTimeString.h"

namespace {

// Feeds fixed texts to the parser and checks two results together: the returned pointer, which
// marks the first character not read or is null on a mismatch, and the tm fields the directives
// wrote. Cases start from the zeroed tm that Cleared returns, so a field that no directive wrote
// can be compared with 0. The table tests name the input and the format in their failure messages,
// as one loop runs many rows. MatchTimeName and FirstWeekdayOfYear are also called directly,
// without a format around them.
struct tm Cleared() {
  struct tm t;
  std::memset(&t, 0, sizeof(t));
  return t;
}

TEST(ParseTimeString, MailDateFormat) {
  const char* in = "2019-11-18-11:52:59";
  struct tm t = Cleared();
  const char* end = ParseTimeString(in, "%Y-%m-%d-%H:%M:%S", &t);
  EXPECT_EQ(end, in + std::strlen(in));
  // tm_year counts from 1900 and tm_mon from 0, so 2019 gives 119 and November gives 10.
  EXPECT_EQ(t.tm_year, 119);
  EXPECT_EQ(t.tm_mon, 10);
  EXPECT_EQ(t.tm_mday, 18);
  EXPECT_EQ(t.tm_hour, 11);
  EXPECT_EQ(t.tm_min, 52);
  EXPECT_EQ(t.tm_sec, 59);
}

TEST(ParseTimeString, HttpDateFormat) {
  const char* in = "Mon, 18 Nov 2019 11:52:59 GMT";
  struct tm t = Cleared();
  const char* end = ParseTimeString(in, "%a, %e %b %Y %H:%M:%S", &t);
  // Text left over after the format ends is no mismatch: the pointer stops at the blank before
  // GMT, and the caller decides what the rest means.
  EXPECT_EQ(end, std::strstr(in, " GMT"));
  EXPECT_EQ(t.tm_wday, 1);
  EXPECT_EQ(t.tm_mday, 18);
  EXPECT_EQ(t.tm_mon, 10);
  EXPECT_EQ(t.tm_year, 119);
  EXPECT_EQ(t.tm_hour, 11);
  EXPECT_EQ(t.tm_min, 52);
  EXPECT_EQ(t.tm_sec, 59);
}

TEST(ParseTimeString, MismatchGivesNullAndKeepsFieldsRead) {
  struct Case {
    const char* in;
    const char* format;
  };
  // Ways to fail: no digits, a literal that differs, text that ends before the hour, a day name
  // where a month is due, an unknown directive, no white space for %n, and no percent sign for %%.
  const Case kCases[] = {{"x", "%d"}, {"1-2", "%m/%d"}, {"2019-11-1", "%Y-%m-%d %H"}, {"Mon", "%B"}, {"12", "%Q"},
                         {"5", "%n"}, {"ab", "%%"}};
  for (const auto& c : kCases) {
    struct tm t = Cleared();
    EXPECT_EQ(ParseTimeString(c.in, c.format, &t), nullptr) << c.in << " " << c.format;
  }
  struct tm t = Cleared();
  // Fields are stored as they are read and are not undone. The date stays in t although %H then
  // meets "xx", so after a null result the tm may be partly filled.
  EXPECT_EQ(ParseTimeString("2019-11-18 xx", "%Y-%m-%d %H:%M", &t), nullptr);
  EXPECT_EQ(t.tm_year, 119);
  EXPECT_EQ(t.tm_mon, 10);
  EXPECT_EQ(t.tm_mday, 18);
  EXPECT_EQ(t.tm_hour, 0);
}

TEST(ParseTimeString, DirectiveTable) {
  struct Case {
    const char* in;
    const char* format;
    // A pointer to member lets one table check different fields; a row looks at just this one,
    // even if its format sets several.
    int tm::*field;
    int value;
    size_t used;  // characters consumed
  };
  // Several values are derived. %y takes 69 as 2069 (169) and 70 as 1970 (70); %C turns 20 into
  // the year 2000 (100); %j counts from 1 but tm_yday from 0, so 032 gives 31; %u numbers Sunday
  // 7, stored as 0. With %p, 12 am becomes 0, 12 pm stays 12 and 1 pm becomes 13. Values are not
  // range-checked: a day of -5 is accepted.
  const Case kCases[] = {
      {"MONDAY", "%A", &tm::tm_wday, 1, 6},
      {"Monday", "%a", &tm::tm_wday, 1, 3},
      {"sunday", "%A", &tm::tm_wday, 0, 6},
      {"DECEMBER", "%B", &tm::tm_mon, 11, 8},
      {"sep", "%h", &tm::tm_mon, 8, 3},
      {"12:05 am", "%I:%M %p", &tm::tm_hour, 0, 8},
      {"12:05 pm", "%I:%M %p", &tm::tm_hour, 12, 8},
      {"01:05 PM", "%I:%M %p", &tm::tm_hour, 13, 8},
      {"01:05 am", "%l:%M %p", &tm::tm_hour, 1, 8},
      {"69", "%y", &tm::tm_year, 169, 2},
      {"70", "%y", &tm::tm_year, 70, 2},
      {"20", "%C", &tm::tm_year, 100, 2},
      {"032", "%j", &tm::tm_yday, 31, 3},
      {"7", "%u", &tm::tm_wday, 0, 1},
      {"3", "%w", &tm::tm_wday, 3, 1},
      {"  -5", "%d", &tm::tm_mday, -5, 4},
      {"+7", "%H", &tm::tm_hour, 7, 2},
      {"9", "%k", &tm::tm_hour, 9, 1},
      {"3:04:05", "%T", &tm::tm_sec, 5, 7},
      {"3:04:05", "%X", &tm::tm_min, 4, 7},
      {"11/18/19", "%D", &tm::tm_year, 119, 8},
      {"2019:11:18", "%x", &tm::tm_mon, 10, 10},
      {"13:07", "%R", &tm::tm_min, 7, 5},
      {"01:02:03 PM", "%r", &tm::tm_hour, 13, 11},
      {"Mon Nov 18 11:52:59 2019", "%c", &tm::tm_year, 119, 24},
      {"5 \t\n 6", "%H %M", &tm::tm_min, 6, 6},
      {"5\t6", "%H%t%M", &tm::tm_min, 6, 3},
      {"5\n6", "%H%n%M", &tm::tm_min, 6, 3},
      {"5%", "%H%%", &tm::tm_hour, 5, 2},
      {"5%", "%H%", &tm::tm_hour, 5, 2},
      {"2019", "%EY", &tm::tm_year, 119, 4},
      {"7", "%Od", &tm::tm_mday, 7, 1},
      {"UTC", "%Z", &tm::tm_hour, 0, 0},
      {"99999999999", "%S", &tm::tm_sec, 2147483647, 11},
  };
  for (const auto& c : kCases) {
    struct tm t = Cleared();
    const char* end = ParseTimeString(c.in, c.format, &t);
    // Must stop the test on null, as the subtraction below needs a pointer into c.in. Zero
    // characters used is still a success, as the %Z row shows.
    ASSERT_NE(end, nullptr) << c.in << " " << c.format;
    EXPECT_EQ(t.*c.field, c.value) << c.in << " " << c.format;
    EXPECT_EQ(static_cast<size_t>(end - c.in), c.used) << c.in << " " << c.format;
  }
}

TEST(ParseTimeString, WeekNumbersSetTheDayOfTheYear) {
  struct Case {
    const char* in;
    const char* format;
    // Counted from 0. Friday (5) of %U week 10 is 5 + 9 * 7 + 5 = 73. Sunday of %U week 0 would be
    // 5 - 7 = -2, before the year begins, and gives 0.
    int yday;
  };
  // The weekday is read first, as the week directives use it. 2019 began on a Tuesday: its first Sunday is 6 January (day 5), its first Monday
  // 7 January (day 6), and ISO week 1 began on Monday 31 December 2018.
  const Case kCases[] = {
      {"2019 0 1", "%Y %w %U", 5}, {"2019 1 1", "%Y %w %W", 6}, {"2019 2 1", "%Y %w %V", 0},
      {"2019 3 2", "%Y %w %V", 8}, {"2019 0 0", "%Y %w %U", 0}, {"2019 5 10", "%Y %w %U", 73},
  };
  for (const auto& c : kCases) {
    struct tm t = Cleared();
    ASSERT_NE(ParseTimeString(c.in, c.format, &t), nullptr) << c.in;
    EXPECT_EQ(t.tm_yday, c.yday) << c.in << " " << c.format;
  }
}

TEST(MatchTimeName, FirstFitInOrder) {
  // "Ma" begins both other names and so hides them: in a table for MatchTimeName, a longer name
  // has to stand before a shorter one that it starts with.
  const char* const names[] = {"Ma", "May", "Mar"};
  const char* in = "mAYday";
  const char* p = in;
  EXPECT_EQ(MatchTimeName(&p, names, 3), 0);  // "Ma" fits first
  EXPECT_EQ(p, in + 2);
  p = "xyz";
  // A failed match has to leave the caller's pointer where it was, so that another table can be
  // tried on the same text.
  const char* before = p;
  EXPECT_EQ(MatchTimeName(&p, names, 3), -1);
  EXPECT_EQ(p, before);
  p = "M";
  EXPECT_EQ(MatchTimeName(&p, names, 3), -1);  // shorter than every name
}

TEST(FirstWeekdayOfYear, KnownYears) {
  struct Case {
    int year;
    int weekday;
  };
  // Weekdays count from Sunday as 0, so Thursday, 1 January 1970, is 4. The years lie on both
  // sides of 1970 and test the century rule: 1900 had no leap day, 2000 had one.
  const Case kCases[] = {{1970, 4}, {2019, 2}, {2000, 6}, {1900, 1}, {2024, 1}, {1969, 3}};
  for (const auto& c : kCases) EXPECT_EQ(FirstWeekdayOfYear(c.year), c.weekday) << c.year;
}

// Numbers: white space and a sign before the digits, values beyond int held at its limits, and
// the text read up to the last digit.
TEST(ParseTimeString, NumbersOfTheDirectives) {
  struct Case {
    const char* in;
    int value;
    size_t used;  // 0: no number
  };
  // Digits past the int limits are still consumed, so the pointer ends after all 24 characters of
  // the longest row. A sign must touch its digits: "- 5" is no number.
  const Case kCases[] = {{"42", 42, 2},
                         {"  \t7x", 7, 4},
                         {"+15", 15, 3},
                         {"-15", -15, 3},
                         {"-0", 0, 2},
                         {"007", 7, 3},
                         {"2147483647", INT_MAX, 10},
                         {"2147483648", INT_MAX, 10},
                         {"-2147483648", INT_MIN, 11},
                         {"-2147483649", INT_MIN, 11},
                         {"-99999999999999999999999", INT_MIN, 24},
                         {"+", 0, 0},
                         {"- 5", 0, 0},
                         {"", 0, 0},
                         {"x1", 0, 0}};
  for (const auto& c : kCases) {
    struct tm t = Cleared();
    // %M serves as a plain number reader here; it does not limit the value to 0 to 59, which lets
    // the int limits show.
    const char* end = ParseTimeString(c.in, "%M", &t);
    // A number takes at least one character, so 0 is free to mean that null is expected.
    if (c.used == 0) {
      EXPECT_EQ(end, nullptr) << c.in;
      continue;
    }
    EXPECT_EQ(end, c.in + c.used) << c.in;
    EXPECT_EQ(t.tm_min, c.value) << c.in;
  }
}

}  // namespace
