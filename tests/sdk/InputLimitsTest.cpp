// Nesting scans and the capped file read that guard the SDK's XML and JSON parsers.
#include <gtest/gtest.h>

#include <string>

#include "sdk/InputLimits.h"
#include "support/HostileXml.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

TEST(InputLimits, XmlShapeCountsOnlyRealTags) {
  const struct {
    const char* text;
    int depth;  // deepest limit that refuses; the next one up accepts
  } kCases[] = {
      {"<a><b/><c></c></a>", 1},
      {"<?xml version=\"1.0\"?><a><b><c/></b></a>", 2},
      {"<a><!-- <x><x><x> --></a>", 0},
      {"<a><![CDATA[<x><x><x>]]></a>", 0},
      {"<!DOCTYPE a><a v=\"<x>\" w='/>'><b/></a>", 1},
      {"<a></a><a></a><a></a>", 0},
      {"<a><b></b><b></b></a>", 1},
      // tinyxml2's token rules: "<?" runs to "?>" whatever '>' comes first, a '>' in a comment
      // or a quoted value ends nothing, and an end tag's quoted '>' does not end it early.
      {"<?x><a><a><a>?><b/>", 0},
      {"<a><!-- > <x><x> --><b/></a>", 1},
      {"<a><![CDATA[ > <x><x> ]]><b/></a>", 1},
      {"<a b=\">\"><c d='>'/></a>", 1},
      {"<a></a b='><!--'><c/><d/>", 0},
      {"<!DOCTYPE a [ <!ELEMENT a ANY> ]><a><b/></a>", 1},
  };
  for (const auto& c : kCases) {
    const std::string t = c.text;
    EXPECT_FALSE(NOVA::XmlShapeWithin(t.data(), t.size(), c.depth, 8)) << t;
    EXPECT_TRUE(NOVA::XmlShapeWithin(t.data(), t.size(), c.depth + 1, 8)) << t;
  }
  const std::string attrs = "<a x=\"1\" y='=' z=\"2\"/>";
  EXPECT_TRUE(NOVA::XmlShapeWithin(attrs.data(), attrs.size(), 4, 3));
  EXPECT_FALSE(NOVA::XmlShapeWithin(attrs.data(), attrs.size(), 4, 2));
  const std::string cut = "<a><b";  // an unfinished tag still counts
  EXPECT_FALSE(NOVA::XmlShapeWithin(cut.data(), cut.size(), 1, 8));
}

TEST(InputLimits, XmlShapeAtTheLimitsAndFarPast) {
  const struct {
    std::string text;
    bool within;
  } kCases[] = {
      {lmtest::ClosedLevels(NOVA::kMaxXmlDepth - 1), true},
      {lmtest::ClosedLevels(NOVA::kMaxXmlDepth), true},
      {lmtest::ClosedLevels(NOVA::kMaxXmlDepth + 1), false},
      {std::string(100000, 'x') + lmtest::ClosedLevels(100000), false},
      {lmtest::WideElement(NOVA::kMaxXmlAttributes), true},
      {lmtest::WideElement(NOVA::kMaxXmlAttributes + 1), false},
      {lmtest::WideElement(40000), false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.within, NOVA::XmlShapeWithin(c.text.data(), c.text.size(), NOVA::kMaxXmlDepth, NOVA::kMaxXmlAttributes))
        << c.text.substr(0, 80);
  }
}

TEST(InputLimits, JsonDepthSkipsStrings) {
  const struct {
    const char* text;
    int depth;
  } kCases[] = {
      {"[1,{\"a\":[]}]", 2}, {"{\"a\":\"[[[[\"}", 0}, {"{\"a\":\"\\\"[[[[\"}", 0}, {"[[],[],[]]", 1}, {"]]]]][", 0},
  };
  for (const auto& c : kCases) {
    const std::string t = c.text;
    EXPECT_FALSE(NOVA::JsonDepthWithin(t.data(), t.size(), c.depth)) << t;
    EXPECT_TRUE(NOVA::JsonDepthWithin(t.data(), t.size(), c.depth + 1)) << t;
  }
  const std::string deep(300000, '[');
  EXPECT_FALSE(NOVA::JsonDepthWithin(deep.data(), deep.size(), NOVA::kMaxJsonDepth));
}

TEST(InputLimits, CappedReadTakesTheCapAndRefusesOneByteMore) {
  lmtest::TempDir dir;
  std::string text;
  const std::string body(40000, 'x');
  EXPECT_TRUE(NOVA::ReadCappedFile(dir.write("at.txt", body).c_str(), body.size(), text, "T"));
  EXPECT_EQ(text, body);
  lmtest::LogCapture capture;
  EXPECT_FALSE(NOVA::ReadCappedFile(dir.file("at.txt").c_str(), body.size() - 1, text, "T"));
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(capture.contains("refused: larger than 39999 bytes"));
  EXPECT_FALSE(NOVA::ReadCappedFile(dir.file("none.txt").c_str(), 10, text, "T"));
  EXPECT_FALSE(NOVA::ReadCappedFile(nullptr, 10, text, "T"));
}

}  // namespace
