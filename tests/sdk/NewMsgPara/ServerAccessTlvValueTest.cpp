// The server-access scalar: the narrowest integer kind for a decimal text, text otherwise,
// and the text form back.
#include <gtest/gtest.h>

#include <string>

#include "sdk/NewMsgPara/NRX/HeronSvrPara/ServerAccessTlvValue.h"

namespace {

TEST(ServerAccessTlvValue, FromTextChoosesTheNarrowestKindAndToTextGivesTheTextBack) {
  struct Case {
    std::string text;
    int result;
    int kind;
    int size;
    std::string back;
  };
  const std::string k128(128, 'a');
  const std::string k254(254, '\xe9');
  const Case kCases[] = {
      {"127", 0, 1, 1, "127"},
      {"-127", 0, 1, 1, "-127"},
      {"128", 0, 2, 4, "128"},
      {"-128", 0, 2, 4, "-128"},
      {"2147483647", 0, 2, 4, "2147483647"},
      {"-2147483647", 0, 2, 4, "-2147483647"},
      {"-2147483648", 0, 3, 8, "-2147483648"},
      {"9223372036854775807", 0, 3, 8, "9223372036854775807"},
      {"9223372036854775808", 0, 4, 20, "9223372036854775808"},
      {"12a", 0, 4, 4, "12a"},
      {"1 ", 0, 4, 3, "1 "},
      {std::string("1\0"
                   "2",
                   3),
       0, 4, 4,
       std::string("1\0"
                   "2",
                   3)},
      {" 12", 0, 1, 1, "12"},
      {"+12", 0, 1, 1, "12"},
      {"-", 0, 4, 2, "-"},
      {"", 0, 1, 1, "0"},
      {k128, 0, 4, 129, k128},
      {k254, 0, 4, 255, k254},
      // Its size, 256, fits no size byte: refused like longer texts.
      {std::string(255, 'b'), -3, 0, 0, ""},
      {std::string(256, 'b'), -3, 0, 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text.size() > 20 ? std::to_string(c.text.size()) + " bytes" : c.text);
    ServerAccessTlvValue v;
    v.FromText("7", 1);  // a value set before: a refusal leaves it unset
    EXPECT_EQ(c.result, v.FromText(c.text.data(), static_cast<uint32_t>(c.text.size())));
    EXPECT_EQ(c.kind, v.kind);
    EXPECT_EQ(c.size, v.size);
    EXPECT_EQ(c.back, v.ToText());
  }
}

TEST(ServerAccessTlvValue, MissingBytesOfANonEmptyTextAreRefused) {
  ServerAccessTlvValue v;
  EXPECT_EQ(-8, v.FromText(nullptr, 3));
  EXPECT_EQ(0, v.kind);
  EXPECT_EQ(0, v.FromText(nullptr, 0));
  EXPECT_EQ("0", v.ToText());
}

}  // namespace
