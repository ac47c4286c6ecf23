// Rich-text markup: which tags make which elements, what happens to text between them, the
// size argument, appending, malformed markup and escaped outside text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/RichTextMarkup.h"
#include "Source/GUI/RichTextProbe.h"
#include "engine/ImageFiles.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Parses markup into a rich text and compares the resulting element list, flattened to strings by
// elements(). An element is pushed as soon as it is complete, so a fault further on does not undo
// what came before it. Parsing adds to the list the text already holds, and the size argument
// picks the mode: zero adapts to the content, a real size wraps. Text from outside goes through
// richTextEscape before it is joined into markup.
class RichTextMarkupTest : public enginetest::UIFixture {};

// The elements as "kind:text" with the fields that the case looks at.
std::vector<std::string> elements(RichText* text) {
  std::vector<std::string> out;
  for (RichElement* e : text->getElements()) {
    // The casts pick the kind. A link is not a RichElementText, otherwise this first branch would
    // take it and no result could start with "link:".
    if (auto* t = dynamic_cast<RichElementText*>(e)) {
      const ccColor4B c = t->getTextColor();
      // Font sizes are cut to whole numbers, so a fraction would not show in a comparison.
      out.push_back("text:" + t->getText() + " " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                    std::to_string(c.b) + " " + t->getFontName() + " " + std::to_string(int(t->getFontSize())));
    } else if (auto* l = dynamic_cast<RichElementLink*>(e)) {
      out.push_back("link:" + l->getText() + " " + l->getLinkUrl() + " " + std::to_string(int(l->getFontSize())));
    } else if (auto* i = dynamic_cast<RichElementImage*>(e)) {
      out.push_back("img:" + i->getFilePath());
    } else if (dynamic_cast<RichElementBreak*>(e)) {
      out.push_back("br");
    } else {
      // Reached by kinds not named above, such as a custom node, so an unexpected element fails
      // the comparison instead of vanishing from it.
      out.push_back("?");
    }
  }
  return out;
}

const std::string kFont = kRichTextDefaultFont;

TEST_F(RichTextMarkupTest, TagsMakeElements) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "p.png", 8, 8));
  const struct {
    const char* markup;
    // Text without attributes comes out white, in the default font, with size 0. A link has size
    // 14 even where its own tag asks for 30 inside a font of 12. Tag names are case-sensitive, so
    // the upper-case font tag makes nothing. A numeric character reference is not decoded: its
    // ampersand becomes a question mark and the rest stays as text.
    std::vector<std::string> elements;
  } kCases[] = {
      {"<font color='#ff0000' size='12'>a</font><font color='#00ff00'>b</font>",
       {"text:a 255,0,0 " + kFont + " 12", "text:b 0,255,0 " + kFont + " 0"}},
      // The link replaces the text element before its text is stored; the text after the
      // link's end tag has no element any more.
      {"<font size='12'>lost<a href='cmd://x' size='30'>link</a>ignored</font>", {"link:link cmd://x 14"}},
      {"<font color='#0000ff'><u face='f.ttf' size='16'>x</u></font>", {"text:x 0,0,255 f.ttf 16"}},
      {"plain text", {}},
      {"<br/>", {"br"}},
      {"<hr/>", {}},
      {"<font>a<hr color='#ff0000'/>", {"text:a 255,0,0 " + kFont + " 0"}},
      {"<img src='p.png'> </img>", {"img:p.png"}},
      {"<font>&#160;</font>", {"text:?#160; 255,255,255 " + kFont + " 0"}},
      {"<font color = '#ff0000'  size= \"9\" >a</font>", {"text:a 255,0,0 " + kFont + " 9"}},
      {"<FONT>a</FONT><body><font>b</font></body><node/>", {"text:b 255,255,255 " + kFont + " 0"}},
      {"<font> </font>", {"text:  255,255,255 " + kFont + " 0"}},
      // Malformed: what was completed before the fault stays.
      {"<font>a</font><font>b</fnt>", {"text:a 255,255,255 " + kFont + " 0"}},
      {"<font>a</font><font color=red>b</font>", {"text:a 255,255,255 " + kFont + " 0"}},
  };
  for (const auto& c : kCases) {
    RichText* text = RichText::createWithString(c.markup, 0, CCSizeZero);
    // Faulty markup still gives a text object, so success cannot be told from the pointer; the
    // element list shows how far parsing got.
    ASSERT_NE(text, nullptr) << c.markup;
    EXPECT_EQ(elements(text), c.elements) << c.markup;
    // Every completed element lays the text out at once.
    EXPECT_EQ(text->isFormatDirty(), c.elements.empty()) << c.markup;
  }
}

TEST_F(RichTextMarkupTest, SizeChoosesTheModeAndASecondParseAppends) {
  RichText* adapting = RichText::createWithString("<font size='20'>abcdef</font>", 3, CCSizeZero);
  EXPECT_TRUE(adapting->isIgnoreContentAdaptWithSize());
  // Six characters of 10 each; the width is right without a formatText call because completing the
  // element laid the text out.
  EXPECT_FLOAT_EQ(adapting->getContentSize().width, 60);
  RichText* wrapping = RichText::createWithString("<font size='20'>abcdef</font>", 3, CCSize(40, 50));
  EXPECT_FALSE(wrapping->isIgnoreContentAdaptWithSize());
  EXPECT_FLOAT_EQ(wrapping->getSize().width, 40);
  // One element, two labels: four characters fill the 40 and the other two go to the second row.
  EXPECT_EQ(richtest::describe(wrapping).size(), 2u);

  // Parsing into a text in use keeps its earlier element; the new link goes after it.
  EXPECT_TRUE(wrapping->initWithString("<a href='u'>more</a>", 0, CCSize(40, 50)));
  EXPECT_EQ(elements(wrapping),
            (std::vector<std::string>{"text:abcdef 255,255,255 " + kFont + " 20", "link:more u 14"}));
  // Initialising again does not empty the list, so a caller that wants to replace the content
  // clears it first.
  wrapping->removeAllElements();
  // The zero size also switches this text, wrapping until now, back to adapting.
  EXPECT_TRUE(wrapping->initWithString("<br/>", 0, CCSizeZero));
  EXPECT_EQ(elements(wrapping), std::vector<std::string>{"br"});
  EXPECT_TRUE(wrapping->isIgnoreContentAdaptWithSize());
}

TEST_F(RichTextMarkupTest, EscapedOutsideTextShowsLiterally) {
  // Holds the five characters that have entities, plus a character reference that must come out as
  // typed rather than be read as markup.
  const std::string name = "<b>Tom & \"Jerry\"</b> &#160; 'x'";
  // An ampersand is escaped once: handling it after the others would turn the entity for a
  // less-than sign into amp;lt; behind its ampersand.
  EXPECT_EQ(richTextEscape(name), "&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt; &amp;#160; &apos;x&apos;");
  // The link's address stands between single quotes, so an unescaped one in a'b"c would end the
  // attribute after the a.
  RichText* text = RichText::createWithString(
      "<font color='#ffffff'>" + richTextEscape(name) + "</font><a href='" + richTextEscape("a'b\"c") + "'>go</a>", 0,
      CCSizeZero);
  EXPECT_EQ(elements(text),
            (std::vector<std::string>{"text:" + name + " 255,255,255 " + kFont + " 0", "link:go a'b\"c 14"}));
  const auto shown = richtest::labels(text);
  ASSERT_EQ(shown.size(), 2u);
  // Checks the label as well as the element: the entities were decoded once, and the display node
  // shows the original characters.
  EXPECT_EQ(std::string(shown[0]->getTextLabel()->getString()), name);
}

}  // namespace
