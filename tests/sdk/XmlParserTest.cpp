// The SDK's XML navigator: case rules, forward search and its restart, stepping in and out,
// bounded copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sdk/XmlParser.h"
#include "support/TempDir.h"

namespace {

// The layout serves the tests: comments and loose text lie between elements, heron has two
// attributes differing only in case, and B stands before A.
const char kDoc[] =
    "<?xml version=\"1.0\"?>\n"
    "<!-- list -->\n"
    "<RKY>\n"
    "  <heron timeout=\"500\" Host=\"capital\" host=\"small\">\n"
    "    <HeronURL ip=\"dir.example\" port=\"443\"/>\n"
    "    <!-- between -->\n"
    "    <SvrGroup svrtype=\"1\"><SvrInfo ip=\"a\"/><SvrInfo ip=\"b\"/></SvrGroup>\n"
    "  </heron>\n"
    "  text between\n"
    "  <B v=\"b\"/>\n"
    "  <A v=\"a\">inner text</A>\n"
    "</RKY>\n";

std::string Attr(const NOVA::CXmlParser& p, const char* name) {
  char buf[256];
  if (!p.GetAttribute(name, buf, sizeof buf)) return "<none>";
  return buf;
}

class XmlParserTest : public testing::Test {
protected:
  // Loading is done here and not in a constructor because ASSERT_TRUE returns from the function,
  // which a constructor does not allow.
  void SetUp() override { ASSERT_TRUE(p.LoadFile(dir.write("list.xml", kDoc).c_str())); }
  lmtest::TempDir dir;
  NOVA::CXmlParser p;
};

TEST_F(XmlParserTest, TagsIgnoreCaseAttributesDoNot) {
  for (const char* root : {"RKY", "rky", "Rky"}) {
    // Each spelling gets a fresh parser: a search continues from the element found last, and the
    // root has no sibling to find.
    NOVA::CXmlParser q;
    ASSERT_TRUE(q.LoadFile(dir.file("list.xml").c_str()));
    EXPECT_TRUE(q.FindElement(root)) << root;
  }
  ASSERT_TRUE(p.FindElement("RKY"));
  ASSERT_TRUE(p.IntoElement());
  ASSERT_TRUE(p.FindElement("HERON"));
  EXPECT_EQ(Attr(p, "host"), "small");
  EXPECT_EQ(Attr(p, "Host"), "capital");
  EXPECT_EQ(Attr(p, "HOST"), "<none>");
  EXPECT_EQ(Attr(p, "timeout"), "500");
}

TEST_F(XmlParserTest, SearchRunsForwardSoALaterSiblingIsMissedAfterAnEarlierOne) {
  ASSERT_TRUE(p.FindElement("RKY"));
  ASSERT_TRUE(p.IntoElement());
  // B stands before A: asking for A then B finds A, not B.
  EXPECT_TRUE(p.FindElement("A"));
  EXPECT_EQ(Attr(p, "v"), "a");
  EXPECT_FALSE(p.FindElement("B"));
  EXPECT_EQ(Attr(p, "v"), "a") << "a failed search leaves the cursor";
}

TEST_F(XmlParserTest, ChildReadIdiomEndsOnTheSectionWithTheChildRemembered) {
  ASSERT_TRUE(p.FindElement("RKY"));
  ASSERT_TRUE(p.IntoElement());
  ASSERT_TRUE(p.FindElement("Heron"));
  ASSERT_TRUE(p.FindChildElement("heronurl"));  // comments between children are skipped
  // IntoElement steps to the child just found, and OutOfElement returns to the section, whose own
  // attributes can be read again.
  ASSERT_TRUE(p.IntoElement());
  EXPECT_EQ(Attr(p, "ip"), "dir.example");
  ASSERT_TRUE(p.OutOfElement());
  EXPECT_EQ(Attr(p, "timeout"), "500");
  ASSERT_TRUE(p.FindChildElement("SvrGroup"));
  EXPECT_FALSE(p.FindChildElement("HeronURL")) << "searches after the child found last";
  p.ResetChildPos();
  ASSERT_TRUE(p.FindChildElement("HeronURL")) << "after the reset the search starts at the first child";
  ASSERT_TRUE(p.FindChildElement("SvrGroup"));
  ASSERT_TRUE(p.IntoElement());
  std::string ips;
  // Stepping out keeps the position among the children, so each search goes on after the previous
  // SvrInfo: "a", then "b", then none. If the position were lost, the loop would find the first
  // one again and never end.
  while (p.FindChildElement("SvrInfo")) {
    ASSERT_TRUE(p.IntoElement());
    ips += Attr(p, "ip");
    ASSERT_TRUE(p.OutOfElement());
  }
  EXPECT_EQ(ips, "ab");
}

TEST_F(XmlParserTest, IntoElementRightAfterFindLeavesCurrentNull) {
  ASSERT_TRUE(p.FindElement("RKY"));
  ASSERT_TRUE(p.IntoElement());
  EXPECT_EQ(Attr(p, "v"), "<none>");
  // A null name matches any element, so this finds heron, the first child of RKY, recognised by
  // its timeout. The empty name below fails only because nothing follows the root.
  EXPECT_TRUE(p.FindElement(nullptr)) << "next search starts at the first child";
  EXPECT_EQ(Attr(p, "timeout"), "500");
  EXPECT_TRUE(p.OutOfElement());
  EXPECT_FALSE(p.FindElement("")) << "no sibling after the root";
}

TEST_F(XmlParserTest, TextAndBoundedAttributeCopies) {
  ASSERT_TRUE(p.FindElement("RKY"));
  ASSERT_TRUE(p.IntoElement());
  ASSERT_TRUE(p.FindElement("A"));
  // GetText is passed no size, so the caller's buffer has to be as large as the parser's own
  // constant.
  char text[NOVA::CXmlParser::kTextSize];
  ASSERT_TRUE(p.GetText(text));
  EXPECT_STREQ(text, "inner text");
  EXPECT_FALSE(p.GetText(nullptr));
  char small[4];
  // Filling the buffer with 'x' proves that the parser writes the terminator: 4 bytes hold three
  // characters and the zero.
  std::memset(small, 'x', sizeof small);
  NOVA::CXmlParser q;
  std::string longValue(400, 'v');
  ASSERT_TRUE(q.LoadText(("<R a=\"" + longValue + "\"/>").c_str()));
  ASSERT_TRUE(q.FindElement("R"));
  ASSERT_TRUE(q.GetAttribute("a", small, sizeof small));
  EXPECT_STREQ(small, "vvv") << "cut and terminated";
  char buf[256];
  ASSERT_TRUE(q.GetAttribute("a", buf, sizeof buf));
  // The 400 characters are cut to 255, leaving the last byte of buf for the terminator.
  EXPECT_EQ(std::strlen(buf), 255u);
  EXPECT_FALSE(q.GetAttribute("a", nullptr, 4));
  EXPECT_FALSE(q.GetAttribute("a", buf, 0));
}

TEST(XmlParser, FailedLoadsLeaveNoDocument) {
  lmtest::TempDir dir;
  NOVA::CXmlParser p;
  EXPECT_FALSE(p.LoadFile(dir.file("missing.xml").c_str()));
  EXPECT_FALSE(p.FindElement(nullptr));
  EXPECT_FALSE(p.FindChildElement(nullptr));
  EXPECT_FALSE(p.IntoElement());
  EXPECT_FALSE(p.OutOfElement());
  // The file exists but its tags do not match, so a parse failure must leave the parser as empty
  // as a missing file does.
  EXPECT_FALSE(p.LoadFile(dir.write("bad.xml", "<a><b></a>").c_str()));
  EXPECT_FALSE(p.FindElement(nullptr));
  EXPECT_FALSE(p.LoadText(nullptr));
}

}  // namespace
