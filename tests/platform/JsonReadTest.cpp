// The bounded JSON reader: a text nesting past the limit is refused unparsed and leaves a parse
// error behind; one at the limit, broken text, no text and extra parse flags behave as RapidJSON's
// own parse would.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "platform/JsonRead.h"

namespace {

std::string Nested(int levels, const std::string& inner = "") {
  return std::string(static_cast<size_t>(levels), '[') + inner + std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonRead, RefusesPastTheLimitAndParsesWithinIt) {
  const struct {
    const char* what;
    std::string text;
    int limit;
    lm::JsonRead result;
  } kCases[] = {
      {"at the limit", Nested(64), 64, lm::JsonRead::kParsed},
      {"one past the limit", Nested(65), 64, lm::JsonRead::kTooDeep},
      {"100,000 arrays", Nested(100000), lm::kMaxJsonDepth, lm::JsonRead::kTooDeep},
      {"100,000 objects", std::string(100000, '{'), lm::kMaxJsonDepth, lm::JsonRead::kTooDeep},
      {"brackets in a string are text", "[\"" + std::string(1000, '[') + "\"]", 2, lm::JsonRead::kParsed},
      {"a layout's depth", Nested(200), lm::kMaxLayoutDepth, lm::JsonRead::kParsed},
      {"broken", "{\"a\":", lm::kMaxJsonDepth, lm::JsonRead::kBroken},
      {"unclosed but shallow", Nested(3).substr(0, 4), lm::kMaxJsonDepth, lm::JsonRead::kBroken},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    rapidjson::Document doc;
    doc.SetObject();  // a refused text must not leave an earlier value looking parsed
    EXPECT_EQ(lm::ReadJson(&doc, c.text.data(), c.text.size(), c.limit), c.result);
    EXPECT_EQ(doc.HasParseError(), c.result != lm::JsonRead::kParsed);
    if (c.result != lm::JsonRead::kParsed) {
      EXPECT_FALSE(doc.IsObject());
    }
  }
  EXPECT_STREQ(lm::JsonReadText(lm::JsonRead::kTooDeep), "nests deeper than the limit");
  EXPECT_STREQ(lm::JsonReadText(lm::JsonRead::kBroken), "is no JSON");
}

TEST(JsonRead, ReadsOnlyTheGivenBytesAndKeepsExtraFlags) {
  rapidjson::Document doc;
  EXPECT_EQ(lm::ReadJson(&doc, nullptr, 10), lm::JsonRead::kBroken) << "no text is an empty document";
  const std::string text = "{\"a\":1}garbage";
  EXPECT_EQ(lm::ReadJson(&doc, text.data(), 7), lm::JsonRead::kParsed) << "the length bounds the read";
  EXPECT_EQ(lm::ReadJson(&doc, text.data(), text.size()), lm::JsonRead::kBroken);
  ASSERT_EQ(lm::ReadJson<rapidjson::kParseStopWhenDoneFlag>(&doc, text.data(), text.size()), lm::JsonRead::kParsed);
  EXPECT_EQ(doc["a"].GetInt(), 1);
  // Depth past the limit after the first value still refuses: the whole text is scanned.
  const std::string tail = "{}" + Nested(100);
  EXPECT_EQ(lm::ReadJson<rapidjson::kParseStopWhenDoneFlag>(&doc, tail.data(), tail.size()), lm::JsonRead::kTooDeep);
}

}  // namespace
