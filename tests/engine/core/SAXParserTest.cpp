// The event-style XML reader: start, text and end calls with attributes, in order, and the
// calls made before a fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/platform/CCSAXParser.h"

using namespace cocos2d;

namespace {

// Turns each call into one string, so a single comparison of lists checks the kind, the content
// and the order of the calls.
class MarkupRecorder : public CCSAXDelegator {
public:
  void startElement(void*, const char* name, const char** atts) override {
    std::string e = "<" + std::string(name);
    // Attributes arrive as name, value, name, value and a closing null, so the loop goes in steps
    // of two. The list itself may be null.
    for (int i = 0; atts && atts[i]; i += 2) e += " " + std::string(atts[i]) + "=" + atts[i + 1];
    calls.push_back(e + ">");
  }
  void endElement(void*, const char* name) override { calls.push_back("</" + std::string(name) + ">"); }
  // The text is taken by its length, without relying on a closing zero.
  void textHandler(void*, const char* s, int len) override { calls.push_back("'" + std::string(s, len) + "'"); }
  std::vector<std::string> calls;
};

TEST(SAXParser, MarkupGivesStartTextAndEndCallsInOrder) {
  struct Case {
    const char* markup;
    bool ok;
    std::vector<std::string> calls;
  };
  // An empty element still gives a start and an end call. Known entities are replaced, while
  // "&nbsp;" and a lone "&" stay as written. CDATA arrives as a text call of its own.
  const Case kCases[] = {
      {"<font color=\"#ff0000\" size=\"20\">Red</font>", true, {"<font color=#ff0000 size=20>", "'Red'", "</font>"}},
      {"<root>a<br/>b</root>", true, {"<root>", "'a'", "<br>", "</br>", "'b'", "</root>"}},
      {"<a href = \"x y\" >link</a>", true, {"<a href=x y>", "'link'", "</a>"}},
      {"<t>你好 <b>world</b></t>", true, {"<t>", "'你好 '", "<b>", "'world'", "</b>", "</t>"}},
      {"<t v='1 = 2'/>", true, {"<t v=1 = 2>", "</t>"}},
      {"<t>&lt;b&gt; &amp; &quot;q&quot; &apos;&#65;&#x4E2D; &nbsp; a&b</t>",
       true,
       {"<t>", "'<b> & \"q\" 'A中 &nbsp; a&b'", "</t>"}},
      {"<?xml version=\"1.0\"?><!-- c --><t a=\"&lt;\">x<![CDATA[<y>]]></t> ",
       true,
       {"<t a=<>", "'x'", "'<y>'", "</t>"}},
      {"<t> </t>", true, {"<t>", "' '", "</t>"}},
      {"<open>no end", false, {"<open>", "'no end'"}},
      {"", false, {}},
      // What stood before a fault has been reported.
      {"<r><a>1</a><b>2</c></r>", false, {"<r>", "<a>", "'1'", "</a>", "<b>", "'2'"}},
      {"<r><a x=1>", false, {"<r>"}},
      {"<r/><r/>", false, {"<r>", "</r>"}},
      {"text<r/>", false, {}},
      {"<r a='1'b='2'/>", false, {}},
  };
  // A new parser and recorder for each case keep a fault from affecting the next one.
  for (const auto& c : kCases) {
    MarkupRecorder recorder;
    CCSAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&recorder);
    EXPECT_EQ(parser.parse(std::string(c.markup)), c.ok) << c.markup;
    // Compared for failing markup too. In "<r><a x=1>" the unquoted value is a fault inside the
    // second tag, so only "<r>" has been reported.
    EXPECT_EQ(recorder.calls, c.calls) << c.markup;
  }
}

}  // namespace
