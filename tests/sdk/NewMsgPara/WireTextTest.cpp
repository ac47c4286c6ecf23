// The codecs' one-pass text copies against the plain rule (scan to the NUL, then copy) at
// every length around the block sizes: the bytes written and nothing past them, the field's
// last byte read and left as NUL, room refusals, and every early or missing NUL of an input.
// Fields and inputs are heap blocks of their exact size, so a read past one fails under ASan.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/WireText.h"

namespace {

constexpr uint32_t kCaps[] = {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 18, 31, 32, 33, 47, 48, 49, 100, 512};
constexpr char kMark = static_cast<char>(0xEE);

std::string Letters(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

TEST(WireText, PutTextWritesTheTextAndItsNulOnly) {
  for (uint32_t cap : kCaps) {
    // Lengths 0 to cap - 1, and a field with no NUL at all (cut before its last byte).
    for (uint32_t length = 0; length <= cap; ++length) {
      const std::string text = Letters(length);
      const uint32_t expected = (length < cap ? length : cap - 1) + 1;
      for (size_t room : {size_t{cap}, size_t{expected}, size_t{expected} - 1, size_t{4096}}) {
        std::unique_ptr<char[]> field(new char[cap]);
        std::memset(field.get(), 'z', cap);
        std::memcpy(field.get(), text.data(), length < cap ? length : cap);
        if (length < cap) field[length] = '\0';
        std::vector<char> out(cap + 32, kMark);
        const uint32_t bytes = nrxwire::PutText(out.data(), field.get(), cap, room);
        const std::string where =
            "cap " + std::to_string(cap) + " length " + std::to_string(length) + " room " + std::to_string(room);
        EXPECT_EQ(field[cap - 1], '\0') << where;
        if (room < expected) {
          EXPECT_EQ(bytes, 0u) << where;
          EXPECT_EQ(std::string(out.data(), out.size()), std::string(out.size(), kMark)) << where;
          continue;
        }
        ASSERT_EQ(bytes, expected) << where;
        std::string want = text.substr(0, expected - 1) + '\0';
        want += std::string(out.size() - want.size(), kMark);
        EXPECT_EQ(std::string(out.data(), out.size()), want) << where;
      }
    }
  }
}

TEST(WireText, TakeTextTakesOneTextAndItsNulOnly) {
  for (uint32_t bytes = 1; bytes <= 70; ++bytes) {
    const uint32_t n = bytes - 1;
    // -1: a sound text; 0 to n - 1: a NUL there too; n: no NUL at the end.
    for (int64_t fault = -1; fault <= n; ++fault) {
      std::string input = Letters(n) + '\0';
      if (fault >= 0 && fault < n) input[static_cast<size_t>(fault)] = '\0';
      if (fault == n) input[n] = 'q';
      std::unique_ptr<char[]> in(new char[bytes]);
      std::memcpy(in.get(), input.data(), bytes);
      std::vector<char> out(bytes + 32, kMark);
      const bool taken = nrxwire::TakeText(out.data(), in.get(), bytes);
      const std::string where = "bytes " + std::to_string(bytes) + " fault " + std::to_string(fault);
      ASSERT_EQ(taken, fault == -1) << where;
      if (!taken) continue;
      EXPECT_EQ(std::string(out.data(), out.size()), input + std::string(32, kMark)) << where;
    }
  }
}

}  // namespace
