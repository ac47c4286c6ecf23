// The codecs' text copy, in both its forms (the SSE2 one and the byte-at-a-time one taken
// without SSE2), against the plain rule (scan to the NUL, then copy) at every
// length around the block sizes: the bytes written and nothing past them, the field's last
// byte read and left as NUL, and room refusals. Fields are heap blocks of their exact size,
// so a read past one fails under ASan.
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

using PutTextFn = uint32_t (*)(char*, char*, uint32_t, size_t);

class WireText : public ::testing::TestWithParam<PutTextFn> {};

TEST_P(WireText, PutTextWritesTheTextAndItsNulOnly) {
  const PutTextFn put = GetParam();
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
        const uint32_t bytes = put(out.data(), field.get(), cap, room);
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

INSTANTIATE_TEST_SUITE_P(Forms, WireText, ::testing::Values(&nrxwire::PutText, &nrxwire::PutTextPlain),
                         [](const ::testing::TestParamInfo<PutTextFn>& info) {
                           return std::string(info.index == 0 ? "Fast" : "Plain");
                         });

}  // namespace
