// The shop table's short texts: the goods given with an entry and the counter's value.
#include <gtest/gtest.h>

#include "Source/Scene/PresentationGoods.h"

namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

TEST(PresentationGoods, PairsAreReadInOrderAndMalformedEntriesSkipped) {
  struct Case {
    const char* text;
    Pairs pairs;
  } cases[] = {
      {"0", {}},
      {"", {}},
      {"30010001;2", {{30010001, 2}}},
      {"30010001;2,30010002;10", {{30010001, 2}, {30010002, 10}}},
      {"5,6,7", {}},                    // no entry has a ";": the plain tips
      {"1;2;3,4;5", {{4, 5}}},          // three parts
      {",4;5,", {{4, 5}}},              // empty entries
      {"a;1,2;b,;3,4;,6;7", {{6, 7}}},  // parts that are no numbers
      {"-1;2,+3;4, 5;6", {}},           // signs and spaces are no digits
      {"4294967295;1,4294967296;1", {{4294967295u, 1}}},
      {"00;007", {{0, 7}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ShopText::parsePresentationGoods(c.text), c.pairs) << c.text;
}

TEST(PresentationGoods, TheCounterReadsLeadingDigitsWithinRange) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"12", 12},
      {"12ab3", 12},
      {"-7", -7},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"123456789012345678901234567890", INT32_MAX},
      {"-99999999999", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ShopText::leadingInteger(c.text), c.value) << c.text;
}

}  // namespace
