// The shared reading of JSON answers: one object or nothing, and members read only when they
// have the asked type, leaving the caller's default otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "sdk/JsonObject.h"

namespace {

rapidjson::Document Parsed(const std::string& text) {
  rapidjson::Document doc;
  EXPECT_TRUE(NOVA::ParseJsonObject(text.data(), text.size(), &doc)) << text;
  return doc;
}

TEST(JsonObject, OnlyAnObjectParses) {
  for (const char* text : {"", "[1]", "7", "\"x\"", "{\"a\":", "{} x", "null"}) {
    rapidjson::Document doc;
    EXPECT_FALSE(NOVA::ParseJsonObject(text, std::string(text).size(), &doc)) << text;
  }
}

TEST(JsonObject, TypedGettersTakeOnlyTheirType) {
  const rapidjson::Document doc =
      Parsed(R"({"i":-7,"u":4000000000,"f":2.5,"s":"a\u0000b","t":true,"n":null,"big":1e30})");
  struct Case {
    const char* name;
    bool isInt, isUint, isString;
  };
  const Case kCases[] = {
      {"i", true, false, false},    {"u", false, true, false},        {"f", false, false, false},
      {"s", false, false, true},    {"t", false, false, false},       {"n", false, false, false},
      {"big", false, false, false}, {"missing", false, false, false},
  };
  for (const Case& c : kCases) {
    int32_t i = 99;
    uint32_t u = 99;
    std::string s = "keep";
    EXPECT_EQ(NOVA::JsonInt(doc, c.name, &i), c.isInt) << c.name;
    EXPECT_EQ(NOVA::JsonUint(doc, c.name, &u), c.isUint) << c.name;
    EXPECT_EQ(NOVA::JsonString(doc, c.name, &s), c.isString) << c.name;
    EXPECT_EQ(NOVA::JsonStringMember(doc, c.name).has_value(), c.isString) << c.name;
    if (!c.isInt) {
      EXPECT_EQ(i, 99) << c.name;
    }
    if (!c.isUint) {
      EXPECT_EQ(u, 99u) << c.name;
    }
    if (!c.isString) {
      EXPECT_EQ(s, "keep") << c.name;
    }
  }
  int32_t i = 0;
  uint32_t u = 0;
  std::string s;
  NOVA::JsonInt(doc, "i", &i);
  NOVA::JsonUint(doc, "u", &u);
  NOVA::JsonString(doc, "s", &s);
  EXPECT_EQ(i, -7);
  EXPECT_EQ(u, 4000000000u);
  EXPECT_EQ(s, std::string("a\0b", 3));
}

TEST(JsonObject, AnyNumberNeverReadsAFractionOrAnOverflowAsZero) {
  struct Case {
    const char* json;
    bool read;
    int32_t expected;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const Case kCases[] = {
      {R"({"v":0})", true, 0},        {R"({"v":-12})", true, -12},
      {R"({"v":2.9})", true, 2},      {R"({"v":-2.9})", true, -2},
      {R"({"v":0.5})", true, 1},      {R"({"v":-0.5})", true, -1},
      {R"({"v":0.0})", true, 1},      {R"({"v":1e30})", true, kMax},
      {R"({"v":-1e30})", true, kMin}, {R"({"v":3000000000})", true, kMax},
      {R"({"v":"1"})", false, 42},    {R"({"w":1})", false, 42},
  };
  for (const Case& c : kCases) {
    const rapidjson::Document doc = Parsed(c.json);
    int32_t out = 42;
    EXPECT_EQ(NOVA::JsonAnyNumber(doc, "v", &out), c.read) << c.json;
    EXPECT_EQ(out, c.expected) << c.json;
  }
}

}  // namespace
