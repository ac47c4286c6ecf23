// Outside XML: parsed without TinyXML's recursion into a TinyXML document, and every SDK reader
// of downloaded or foreign XML refusing documents built to overflow the stack or take quadratic
// time, whatever construct hides them.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <functional>
#include <string>

#include "FreshSdk.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/InputLimits.h"
#include "sdk/Log/LogConfigInfo.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/OutsideXml.h"
#include "sdk/Transaction/Command/ConfigParser.h"
#include "sdk/Transaction/Command/ParseLookoutConfig.h"
#include "sdk/XmlParser.h"
#include "support/HostileXml.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Depth of the deepest element, walked without recursion.
int DeepestElement(const TiXmlNode& root) {
  // A preorder walk along the child, sibling and parent links, so a deep tree costs no stack. Only
  // elements count towards the result; other nodes are just passed through. A root without
  // children gives 0.
  int deepest = 0;
  const TiXmlNode* node = root.FirstChild();
  // Depth of the current node below root, whose children are at 1: an element E inside R, itself a
  // child of the document, is at 2.
  int depth = 1;
  while (node) {
    if (node->ToElement() && depth > deepest) deepest = depth;
    if (node->FirstChild()) {
      node = node->FirstChild();
      ++depth;
      continue;
    }
    // With no children to enter, climb until a node has a next sibling, taking one off the depth
    // for each step. Reaching root ends the walk, which keeps it from going on into root's own
    // siblings.
    while (node && !node->NextSibling()) {
      node = node->Parent();
      --depth;
      if (node == &root) node = nullptr;
    }
    if (node) node = node->NextSibling();
  }
  return deepest;
}

TEST(OutsideXml, BuildsTheDocumentTinyXmlWould) {
  // The line break after the declaration and the one before R's end tag must make no text nodes:
  // the checks below step straight from the declaration to the comment and expect nothing after F.
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n"
      "<R a=\"1 &amp; 2\" b='x&gt;y'>\n  some   spaced\n text  <E/><![CDATA[ <raw> ]]><F v=\"&#x41;\">t</F>\n</R>";
  TiXmlDocument doc;
  ASSERT_TRUE(NOVA::ParseOutsideXml(text.data(), text.size(), doc, "doc", "T"));
  const TiXmlNode* first = doc.FirstChild();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->ToDeclaration(), nullptr);
  EXPECT_STREQ("1.0", first->ToDeclaration()->Version());
  EXPECT_STREQ("UTF-8", first->ToDeclaration()->Encoding());
  ASSERT_NE(first->NextSibling()->ToComment(), nullptr);
  EXPECT_STREQ(" c ", first->NextSibling()->Value());
  const TiXmlElement* r = doc.RootElement();
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ("R", r->Value());
  EXPECT_STREQ("1 & 2", r->Attribute("a"));
  EXPECT_STREQ("x>y", r->Attribute("b"));
  const TiXmlNode* text1 = r->FirstChild();
  ASSERT_NE(text1->ToText(), nullptr);
  EXPECT_STREQ("some spaced text", text1->Value()) << "condensed as TinyXML condenses";
  const TiXmlNode* e = text1->NextSibling();
  EXPECT_STREQ("E", e->Value());
  const TiXmlText* cdata = e->NextSibling()->ToText();
  ASSERT_NE(cdata, nullptr);
  EXPECT_TRUE(cdata->CDATA());
  EXPECT_STREQ(" <raw> ", cdata->Value());
  const TiXmlElement* f = cdata->NextSiblingElement();
  ASSERT_NE(f, nullptr);
  // The character reference is hexadecimal: 0x41 is 65, the letter A.
  EXPECT_STREQ("A", f->Attribute("v"));
  EXPECT_STREQ("t", f->GetText());
  EXPECT_EQ(nullptr, f->NextSibling());
}

TEST(OutsideXml, DepthAtTheLimitParsesAndOnePastIsRefused) {
  for (int levels : {NOVA::kMaxXmlDepth - 1, NOVA::kMaxXmlDepth}) {
    const std::string text = lmtest::ClosedLevels(levels);
    TiXmlDocument doc;
    ASSERT_TRUE(NOVA::ParseOutsideXml(text.data(), text.size(), doc, "doc", "T")) << levels;
    // The depth is measured as well, so a parser that returned true but dropped the inner levels
    // would fail here.
    EXPECT_EQ(levels, DeepestElement(doc));
  }
  const std::string past = lmtest::ClosedLevels(NOVA::kMaxXmlDepth + 1);
  lmtest::LogCapture capture;
  TiXmlDocument doc;
  EXPECT_FALSE(NOVA::ParseOutsideXml(past.data(), past.size(), doc, "past.xml", "T"));
  EXPECT_EQ(nullptr, doc.FirstChild());
  // The limit is spelled out in this text while the levels come from kMaxXmlDepth, so changing the
  // constant means changing this line too.
  EXPECT_TRUE(capture.contains("past.xml refused: nested deeper than 64"));
}

TEST(OutsideXml, BrokenDocumentsAreRefusedEmptyWithTheirFault) {
  // In turn: no content, no element, an unclosed element, a mismatched end tag, an unquoted value,
  // a repeated attribute, a processing instruction closed without its question mark, and an
  // unclosed comment.
  const char* kBroken[] = {"", "text only", "<a>", "<a></b>", "<a x=1/>", "<a x='1' x='2'/>", "<?x>", "<!-- x"};
  for (const char* text : kBroken) {
    lmtest::LogCapture capture;
    TiXmlDocument doc;
    // The document starts out with a node, so finding none after the refusal shows that the parser
    // emptied it rather than left it alone.
    doc.Parse("<kept/>");
    EXPECT_FALSE(NOVA::ParseOutsideXml(text, std::strlen(text), doc, "broken.xml", "T")) << text;
    EXPECT_EQ(nullptr, doc.FirstChild()) << text;
    EXPECT_TRUE(capture.contains("broken.xml refused: not well-formed XML")) << text;
  }
  TiXmlDocument doc;
  EXPECT_FALSE(NOVA::ParseOutsideXml(nullptr, 0, doc, "none", "T"));
}

// Each reader of outside XML over a file: true when it refused the file.
class HostileXmlReaders : public testing::Test {
protected:
  sdktest::FreshSdk sdk;
  lmtest::TempDir dir;
};

TEST_F(HostileXmlReaders, EveryReaderRefusesEveryCaseWithALogLine) {
  NOVA::OpenXmlContext();
  // Each entry turns its reader's own sign of failure into one bool. Some readers take a path and
  // one takes the text itself, so every lambda is given both and uses what it needs.
  const struct {
    const char* reader;
    std::function<bool(const std::string& path, const std::string& bytes)> refuses;
  } kReaders[] = {
      {"navigator file",
       [](const std::string& path, const std::string&) { return !NOVA::CXmlParser().LoadFile(path.c_str()); }},
      {"navigator text",
       [](const std::string&, const std::string& bytes) { return !NOVA::CXmlParser().LoadText(bytes.c_str()); }},
      {"directory-server list",
       [](const std::string& path, const std::string&) {
         return !NOVA::CHeronSvrConfigParser::GetInstance()->ReadHeronSvrList(path);
       }},
      {"update information",
       [](const std::string& path, const std::string&) {
         // It answers true for any file; its refusal shows in the log line and an empty cursor.
         NOVA::CXmlParser navigator;
         NOVA::CConfigParser(navigator).ParseUpateInfo(path, false);
         return !navigator.FindElement(nullptr);
       }},
      {"logger settings",
       [](const std::string& path, const std::string&) {
         NOVA::CLogConfigInfo& cfg = *NOVA::CNovaDataMgr::GetInstance()->m_pLogConfig;
         // 7 is a marker: the settings appended to each case carry 1, so a 7 still standing means
         // the load did not apply them.
         cfg.m_nOutOfDate = 7;
         NOVA::LoadLogConfig(path);
         return cfg.m_nOutOfDate == 7;
       }},
  };
  for (const lmtest::HostileXml& c : lmtest::HostileXmlCases()) {
    // Settings the logger reader would apply if it read past the hostile part.
    const std::string bytes = c.bytes + "<R><C><OutOfDate>1</OutOfDate></C></R>";
    const std::string path = dir.write("hostile.xml", bytes);
    for (const auto& r : kReaders) {
      // A new capture for each reader, so that the line looked for comes from this read and not
      // from the reader before it.
      lmtest::LogCapture capture;
      // EXPECT rather than ASSERT: one failing pair does not hide the others, and the loop still
      // runs on to CloseXmlContext, which pairs with the open at the top.
      EXPECT_TRUE(r.refuses(path, bytes)) << r.reader << ": " << c.what;
      EXPECT_TRUE(capture.contains(" refused: ")) << r.reader << ": " << c.what;
    }
  }
  NOVA::CloseXmlContext();
}

}  // namespace
