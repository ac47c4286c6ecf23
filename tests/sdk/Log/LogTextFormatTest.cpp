// Log text formatting: every format gives what vsnprintf gives, text and length, at every
// buffer size, whether it is put together by hand or handed on.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "sdk/Log/LogTextFormat.h"

namespace {

struct Result {
  int length;
  std::string bytes;  // the whole buffer, so bytes past the end show too
};

Result Ours(size_t size, const char* fmt, ...) {
  std::string buffer(size + 1, '#');
  va_list args;
  va_start(args, fmt);
  const int n = NOVA::FormatLogText(&buffer[0], size, fmt, args);
  va_end(args);
  return Result{n, buffer};
}

Result Theirs(size_t size, const char* fmt, ...) {
  std::string buffer(size + 1, '#');
  va_list args;
  va_start(args, fmt);
  const int n = std::vsnprintf(&buffer[0], size, fmt, args);
  va_end(args);
  return Result{n, buffer};
}

// Both ways at a size that holds the text, one that cuts it, one byte and none.
#define EXPECT_SAME_TEXT(fmt, ...)                                     \
  for (size_t size : {size_t{256}, size_t{7}, size_t{1}, size_t{0}}) { \
    const Result ours = Ours(size, fmt, __VA_ARGS__);                  \
    const Result theirs = Theirs(size, fmt, __VA_ARGS__);              \
    EXPECT_EQ(ours.length, theirs.length) << fmt << " size " << size;  \
    EXPECT_EQ(ours.bytes, theirs.bytes) << fmt << " size " << size;    \
  }

TEST(LogTextFormat, PlainConversionsAsVsnprintf) {
  EXPECT_SAME_TEXT("no conversion at all", 0);
  EXPECT_SAME_TEXT("%d %i %d %d", 0, -1, INT_MAX, INT_MIN);
  EXPECT_SAME_TEXT("%u %x %X %u", 0u, 0xDEADBEEFu, 0xABCDEFu, UINT_MAX);
  EXPECT_SAME_TEXT("%ld %lu %lx", LONG_MIN, ULONG_MAX, 0x1234567890ul);
  EXPECT_SAME_TEXT("%lld %llu %llX", LLONG_MIN, ULLONG_MAX, 0xFEDCBA9876543210ull);
  EXPECT_SAME_TEXT("%zu %zd %zx", SIZE_MAX, static_cast<ptrdiff_t>(-5), size_t{255});
  EXPECT_SAME_TEXT("[%s] [%s] %c%c", "text", "", 'a', 200);
  EXPECT_SAME_TEXT("100%% of %d%%", 7);
  EXPECT_SAME_TEXT("run %d rec %zu card code %d refused in round %d", 3, size_t{12345}, 17, 7);
  // A zero byte written by %c ends nothing: the length counts on, as vsnprintf's does.
  EXPECT_SAME_TEXT("a%cb", 0);
}

TEST(LogTextFormat, OtherFormatsAreHandedOnWithTheirArguments) {
  // Flags, widths, precisions, other lengths and conversions, a null string, a lone % at the
  // end: after arguments already read by hand, vsnprintf still sees all of them.
  EXPECT_SAME_TEXT("%d then %5d", 1, 2);
  EXPECT_SAME_TEXT("%s then %-8s|", "a", "b");
  EXPECT_SAME_TEXT("%d %.3f %s", 4, 2.5, "x");
  EXPECT_SAME_TEXT("%d %p", 9, static_cast<void*>(nullptr));
  EXPECT_SAME_TEXT("%hd %hhu", 70000, 300);
  EXPECT_SAME_TEXT("%u %s", 3u, static_cast<const char*>(nullptr));
  EXPECT_SAME_TEXT("%08x %+d % d %#x", 0xBEEFu, 5, 6, 255u);
  EXPECT_SAME_TEXT("%d %*d", 1, 4, 2);
  EXPECT_SAME_TEXT("end with %", 0);
  EXPECT_SAME_TEXT("%y %d", 1);
}

// Whether the format ends after a conversion's % and one or more of its flags.
bool EndsInsideFlags(const std::string& fmt) {
  size_t percent = std::string::npos;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') continue;
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      ++i;
      continue;
    }
    percent = i;
  }
  if (percent == std::string::npos || percent + 1 == fmt.size()) return false;
  return fmt.find_first_not_of("'-+ #0", percent + 1) == std::string::npos;
}

// Random formats of int conversions (plain ones and ones handed on) and literal pieces over
// random values, at random sizes.
TEST(LogTextFormat, RandomFormatsAsVsnprintf) {
  std::mt19937 rng(20261214);
  const char* const kPieces[] = {"%d", "%i", "%c", "%%", "%5d", "%-3d", "%+d", "ab", " ", "|", "%"};
  int differences = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string fmt;
    const int pieces = static_cast<int>(rng() % 7);
    for (int i = 0; i < pieces; ++i) fmt += kPieces[rng() % (sizeof(kPieces) / sizeof(kPieces[0]))];
    // A format cut off after a conversion's flags ("% ") is left alone by vsnprintf, but the
    // sanitizer's printf check counts the terminating zero as a flag and reads on past it, so
    // such a format gets a literal end here; a lone % at the end stays.
    if (EndsInsideFlags(fmt)) fmt += '|';
    int v[6];
    for (int& x : v) x = static_cast<int>(rng());
    const size_t size = rng() % 48;
    const Result ours = Ours(size, fmt.c_str(), v[0], v[1], v[2], v[3], v[4], v[5]);
    const Result theirs = Theirs(size, fmt.c_str(), v[0], v[1], v[2], v[3], v[4], v[5]);
    if ((ours.length != theirs.length || ours.bytes != theirs.bytes) && ++differences <= 3) {
      ADD_FAILURE() << "format \"" << fmt << "\" size " << size;
    }
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
