// The activity centre's text helpers: the short text of counts (cut, never rounded, with the
// Chinese or the letter units) and the conversion of its GBK literals, made once per literal.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ActivityCenter/Common/ActivityCommon.h"

namespace {

TEST(ActivityShortNumberTest, CountsAreCutToThreeDigitsWithTheirUnit) {
  const std::string wan = "\xE4\xB8\x87";  // 万 in UTF-8
  const std::string yi = "\xE4\xBA\xBF";   // 亿 in UTF-8
  struct Case {
    int64_t value;
    bool chinese;
    std::string text;
  };
  const Case cases[] = {
      {9999, true, "9999"},
      {10000, true, "1" + wan},
      {12345, true, "1.23" + wan},
      {123456, true, "12.3" + wan},
      {1234567, true, "123" + wan},
      {10099, true, "1" + wan},
      {19999, true, "1.99" + wan},
      {99999999, true, "9999" + wan},
      {150000000, true, "1.5" + yi},
      {123456789, true, "1.23" + yi},
      {12345, false, "1.23w"},
      {150000000, false, "1.5e"},
      {-5, true, "-5"},
      {0, false, "0"},
      {1000000000000LL, false, "10000e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(formatShortNumber(c.value, c.chinese), c.text);
  }
}

TEST(ActivityGbkCacheTest, ALiteralIsConvertedOnceAndKept) {
  const char* literal = "\xBB\xEE\xB6\xAF\xBD\xE9\xC9\xDC";  // 活动介绍
  const size_t before = gbkToUtf8CachedCount();
  const std::string& first = gbkToUtf8Cached(literal);
  EXPECT_EQ(first, "\xE6\xB4\xBB\xE5\x8A\xA8\xE4\xBB\x8B\xE7\xBB\x8D");
  EXPECT_EQ(gbkToUtf8CachedCount(), before + 1);
  for (int i = 0; i < 5; ++i) {
    const std::string& again = gbkToUtf8Cached(literal);
    EXPECT_EQ(&again, &first) << "the stored text, not a new conversion";
  }
  EXPECT_EQ(gbkToUtf8CachedCount(), before + 1);
  // The same bytes from another buffer are the same literal.
  const std::string copy(literal);
  EXPECT_EQ(&gbkToUtf8Cached(copy.c_str()), &first);
  EXPECT_EQ(gbkToUtf8Cached("abc"), "abc");
  EXPECT_EQ(gbkToUtf8Cached(nullptr), "");
}

}  // namespace
