// The engine's readers of XML that arrives with downloaded resources (rich-text markup through
// the event-style reader, sprite-sheet property lists) refuse documents built to overflow the
// stack or take quadratic time, whatever construct hides them, each with a log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/CCLog.h"
#include "engine/core/platform/CCSAXParser.h"
#include "engine/core/textures/PropertyList.h"
#include "support/HostileXml.h"

using namespace cocos2d;

namespace {

std::vector<std::string> g_lines;
void KeepLine(const char* line) { g_lines.emplace_back(line); }

class Ignore : public CCSAXDelegator {
public:
  void startElement(void*, const char*, const char**) override { ++elements; }
  void endElement(void*, const char*) override {}
  void textHandler(void*, const char*, int) override {}
  int elements = 0;
};

bool Refused(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (line.find("refused: ") != std::string::npos) return true;
  return false;
}

TEST(EngineHostileXml, MarkupAndPropertyListsRefuseEveryCaseWithALogLine) {
  const CCLogSink previous = CCSetLogSink(KeepLine);
  for (const lmtest::HostileXml& c : lmtest::HostileXmlCases()) {
    g_lines.clear();
    Ignore delegator;
    CCSAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&delegator);
    EXPECT_FALSE(parser.parse(c.bytes.data(), static_cast<unsigned int>(c.bytes.size()))) << c.what;
    EXPECT_TRUE(Refused(g_lines)) << "markup: " << c.what;

    g_lines.clear();
    plist::Value root;
    std::string error;
    EXPECT_FALSE(plist::parse(c.bytes.data(), c.bytes.size(), &root, &error)) << c.what;
    EXPECT_TRUE(Refused(g_lines)) << "property list: " << c.what;
  }
  CCSetLogSink(previous);
}

TEST(EngineHostileXml, NestingJustUnderTheLimitStillParses) {
  std::string markup;
  for (int i = 0; i < 63; ++i) markup += "<b a=\">\"><!-- > -->";
  for (int i = 0; i < 63; ++i) markup += "</b>";
  Ignore delegator;
  CCSAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(&delegator);
  EXPECT_TRUE(parser.parse(markup.data(), static_cast<unsigned int>(markup.size())));
  EXPECT_EQ(63, delegator.elements);
}

}  // namespace
