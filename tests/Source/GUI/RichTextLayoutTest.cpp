// Rich text layout with the fixed label metrics (an ASCII character is half the font size
// wide, any other the full size; a line is the size high): rows, wrapping, alignment,
// positions and tags of the display nodes, and when layout happens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichLabel.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/RichTextProbe.h"
#include "engine/ImageFiles.h"
#include "engine/core/nodes/CCDrawNode.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Builds small element lists, lays them out and compares the container's nodes, flattened to
// strings by richtest::describe, with positions worked out by hand. A text made with a size wraps
// at its width and is aligned inside the widget; one made without grows to fit its content.
// Pushing an element lays the text out at once, while inserting or removing one only marks it
// dirty until formatText or a visit of an enabled text. Style, alignment and spacing are therefore
// set before the push that should show them.
class RichTextLayoutTest : public enginetest::UIFixture {
protected:
  // A wrapping rich text of the size, or content-adapting for (0, 0).
  static RichText* make(float w, float h, int hAlign = 1, int vAlign = 1) {
    RichText* text = RichText::create();
    if (w > 0 || h > 0) {
      // The mode comes before the size: a widget that still adapts takes its size from its
      // content, not from setSize.
      text->ignoreContentAdaptWithSize(false);
      text->setSize(CCSize(w, h));
    }
    // Has to precede the first push, since changing the alignment alone does not mark an existing
    // layout dirty. 0, 1 and 2 mean left, centre, right and top, middle, bottom.
    text->setAlignment(hAlign, vAlign);
    return text;
  }
  static RichElementText* run(const char* s, float size = 20.f) {
    RichElementText* e = RichElementText::create();
    e->init(s, kRichTextDefaultFont, size);
    return e;
  }
  static RichElementLink* link(const char* s, const char* url = "u", float size = 20.f) {
    RichElementLink* e = RichElementLink::create();
    e->init(s, kRichTextDefaultFont, size);
    e->setLinkUrl(url);
    return e;
  }
  static RichElementImage* image(const char* file) {
    RichElementImage* e = RichElementImage::create();
    e->init(file);
    return e;
  }
  static RichElementBreak* brk() { return RichElementBreak::create(); }
};

TEST_F(RichTextLayoutTest, RowsPositionsAndTags) {
  // The pictures must exist before a case is built, because pushing an image element lays it out,
  // and a file that cannot be found adds no node.
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "wide.png", 150, 20));
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "dot.png", 4, 6));
  struct Case {
    const char* name;
    std::function<RichText*()> build;
    // In these strings x is a node's left edge and y its vertical middle, counted upwards. The
    // index after # is the element's place in the list for a link and -1 for plain text. When
    // wrapping, the tag is ten times the row plus the place in the row; when adapting, just the
    // place in the row.
    std::vector<std::string> nodes;
    float width, height;  // the container's content size
  };
  const Case kCases[] = {
      {"the second run is measured against the 40 left after a 60-wide run",
       [] {
         // Four of the five b's fill the 40 left and the fifth wraps. The 40-high block is centred
         // in 100, so it spans 30 to 70 and its rows lie at 60 and 40. The last row is 10 wide and
         // starts at (100 - 10) / 2 = 45.
         RichText* t = make(100, 100);
         t->pushBackElement(run("aaaaaa"));
         t->pushBackElement(run("bbbbb"));
         return t;
       },
       {"0:'aaaaaa'#-1@0,60", "1:'bbbb'#-1@60,60", "10:'b'#-1@45,40"},
       100,
       40},
      {"an exact fit uses the whole row; the next run finds no room and wraps",
       [] {
         // Both five-character pieces are 50 wide and fill the 100. With 0 left, the third run
         // still leaves an empty label at x 100, tag 2, before its text goes to row 1 as tag 10.
         RichText* t = make(100, 100, 0, 0);
         t->pushBackElement(run("aaaaa"));
         t->pushBackElement(link("bbbbb"));
         t->pushBackElement(run("c"));
         return t;
       },
       {"0:'aaaaa'#-1@0,90", "1:'bbbbb'#1@50,90", "2:''#-1@100,90", "10:'c'#-1@0,70"},
       100,
       40},
      {"a wrapped link's labels share its index",
       [] {
         // After the 10-wide "x", 90 are left: nine characters stay and six wrap. Both labels
         // carry index 1, which is how a press on either finds the same link.
         RichText* t = make(100, 40, 0, 0);
         t->pushBackElement(run("x"));
         t->pushBackElement(link("aaaaaaaaaaaaaaa"));
         return t;
       },
       {"0:'x'#-1@0,30", "1:'aaaaaaaaa'#1@10,30", "10:'aaaaaa'#1@0,10"},
       100,
       40},
      {"a break at the start leaves an empty first row; two breaks an empty row between",
       [] {
         // Three breaks make four rows, two of them empty with height 0. The content height is two
         // rows of 20 plus three gaps of 5, so 55. The space is also taken above the first row, so
         // 'a' lies at 55 - 2 * 5 - 10 = 35.
         RichText* t = make(0, 0);
         t->setVerticalSpace(5);
         t->pushBackElement(brk());
         t->pushBackElement(run("a"));
         t->pushBackElement(brk());
         t->pushBackElement(brk());
         t->pushBackElement(run("b"));
         return t;
       },
       {"0:'a'#-1@0,35", "0:'b'#-1@0,5"},
       10,
       55},
      {"a first picture wider than the width starts the second row",
       [] {
         // Row 0 stays empty with height 0, so the tags start at 10. The rows of 20 and 6 make a
         // block of 26 whose top is at 50 + 13 = 63, giving middles of 53 and 40. The wide picture
         // would be centred at -25 and is held at 0.
         RichText* t = make(100, 100);
         t->pushBackElement(image("wide.png"));
         t->pushBackElement(image("dot.png"));
         return t;
       },
       {"10:sprite 150x20@0,53", "20:sprite 4x6@48,40"},
       100,
       26},
      {"a missing picture adds nothing",
       [] {
         RichText* t = make(100, 100);
         t->pushBackElement(image("missing.png"));
         t->pushBackElement(run("a"));
         return t;
       },
       {"0:'a'#-1@45,50"},
       100,
       20},
      {"wrapping, left and top",
       [] {
         RichText* t = make(100, 100, 0, 0);
         t->pushBackElement(run("a"));
         return t;
       },
       {"0:'a'#-1@0,90"},
       100,
       20},
      {"wrapping, centre and middle",
       [] {
         RichText* t = make(100, 100, 1, 1);
         t->pushBackElement(run("a"));
         return t;
       },
       {"0:'a'#-1@45,50"},
       100,
       20},
      {"wrapping, right and bottom",
       [] {
         RichText* t = make(100, 100, 2, 2);
         t->pushBackElement(run("a"));
         return t;
       },
       {"0:'a'#-1@90,10"},
       100,
       20},
      {"wrapping, bottom of a block taller than the widget starts at its height",
       [] {
         // The block is 20 high in a widget of 10. Its top is held at the widget's 10, which puts
         // the row's middle at 0 and lets the row reach below the widget.
         RichText* t = make(100, 10, 1, 2);
         t->pushBackElement(run("a"));
         return t;
       },
       {"0:'a'#-1@45,0"},
       100,
       20},
      {"wrapping, an unknown alignment acts as left and starts at 0",
       [] {
         // With no known vertical alignment the block's top is at 0, so the middle of the 20-high
         // row is at -10.
         RichText* t = make(100, 100, 7, 7);
         t->pushBackElement(run("a"));
         return t;
       },
       {"0:'a'#-1@0,-10"},
       100,
       20},
      {"adapting, top in the row",
       [] {
         // When adapting, the vertical alignment acts inside the row. The row is as high as its
         // tallest node, 40, so the 20-high 'a' has its middle at 30 here, and at 20 and 10 in the
         // next two cases.
         RichText* t = make(0, 0, 1, 0);
         t->pushBackElement(run("a"));
         t->pushBackElement(run("b", 40));
         return t;
       },
       {"0:'a'#-1@0,30", "1:'b'#-1@10,20"},
       30,
       40},
      {"adapting, middle of the row",
       [] {
         RichText* t = make(0, 0, 1, 1);
         t->pushBackElement(run("a"));
         t->pushBackElement(run("b", 40));
         return t;
       },
       {"0:'a'#-1@0,20", "1:'b'#-1@10,20"},
       30,
       40},
      {"adapting, bottom of the row",
       [] {
         RichText* t = make(0, 0, 1, 2);
         t->pushBackElement(run("a"));
         t->pushBackElement(run("b", 40));
         return t;
       },
       {"0:'a'#-1@0,10", "1:'b'#-1@10,20"},
       30,
       40},
      {"tags repeat after ten nodes of a row",
       [] {
         // The eleventh node of row 0 and the first of row 1 both get tag 10, so a tag does not
         // identify a node once a row holds more than ten.
         RichText* t = make(1000, 100, 0, 0);
         for (int i = 0; i < 11; ++i) t->pushBackElement(run("a"));
         t->pushBackElement(brk());
         t->pushBackElement(run("b"));
         return t;
       },
       {"0:'a'#-1@0,90", "1:'a'#-1@10,90", "2:'a'#-1@20,90", "3:'a'#-1@30,90", "4:'a'#-1@40,90", "5:'a'#-1@50,90",
        "6:'a'#-1@60,90", "7:'a'#-1@70,90", "8:'a'#-1@80,90", "9:'a'#-1@90,90", "10:'a'#-1@100,90", "10:'b'#-1@0,70"},
       1000,
       40},
      {"a centred row wider than the widget starts at 0",
       [] {
         // Centring would give (50 - 150) / 2 = -50, which is held at 0. The content width stays
         // the widget's 50, not the picture's 150.
         RichText* t = make(50, 20, 1, 0);
         t->pushBackElement(image("wide.png"));
         return t;
       },
       {"10:sprite 150x20@0,10"},
       50,
       20},
      {"a character wider than the whole width still takes a row of its own",
       [] {
         // Rows take at least one character, or wrapping would never end at width 5. The second
         // run finds no room after 'b' and leaves an empty label there. Its three bytes are one
         // UTF-8 character, 20 wide, and are kept together.
         RichText* t = make(5, 100, 0, 0);
         t->pushBackElement(run("ab"));
         t->pushBackElement(run("\xE4\xB8\xAD"));
         return t;
       },
       {"0:'a'#-1@0,90", "10:'b'#-1@0,70", "11:''#-1@10,70", "20:'\xE4\xB8\xAD'#-1@0,50"},
       5,
       60},
      {"an empty list is one empty row (wrapping)", [] { return make(80, 30); }, {}, 80, 0},
      {"an empty list is one empty row (adapting)", [] { return make(0, 0); }, {}, 0, 0},
  };
  for (const auto& c : kCases) {
    RichText* text = c.build();
    // Needed for the empty lists, where no push has triggered a layout yet.
    text->formatText();
    EXPECT_EQ(richtest::describe(text), c.nodes) << c.name;
    EXPECT_FLOAT_EQ(text->getContentSize().width, c.width) << c.name;
    EXPECT_FLOAT_EQ(text->getContentSize().height, c.height) << c.name;
  }
}

TEST_F(RichTextLayoutTest, WidgetSizeFollowsTheMode) {
  RichText* adapting = make(0, 0);
  adapting->pushBackElement(run("abc"));
  EXPECT_FLOAT_EQ(adapting->getSize().width, 30);
  EXPECT_FLOAT_EQ(adapting->getSize().height, 20);
  RichText* wrapping = make(100, 70);
  wrapping->pushBackElement(run("abc"));
  // When wrapping, the widget keeps the size it was given; only the content size follows the rows.
  EXPECT_FLOAT_EQ(wrapping->getSize().width, 100);
  EXPECT_FLOAT_EQ(wrapping->getSize().height, 70);
  EXPECT_FLOAT_EQ(wrapping->getContentSize().height, 20);
  // Switching the mode marks the layout dirty; the same value does not.
  wrapping->ignoreContentAdaptWithSize(false);
  EXPECT_FALSE(wrapping->isFormatDirty());
  wrapping->ignoreContentAdaptWithSize(true);
  EXPECT_TRUE(wrapping->isFormatDirty());
  wrapping->formatText();
  EXPECT_FLOAT_EQ(wrapping->getSize().width, 30);
}

TEST_F(RichTextLayoutTest, TheLaidOutSizeIsWhatEveryCallerSees) {
  // Engine code holds the text as a node or a widget (parents, layouts, anchor placing).
  RichText* wrapping = make(100, 70);
  wrapping->pushBackElement(run("abc"));
  wrapping->formatText();
  // The same object seen through its base classes: a getContentSize that merely hid the base one
  // would answer differently here.
  const CCNode* node = wrapping;
  const ui::Widget* widget = wrapping;
  EXPECT_FLOAT_EQ(node->getContentSize().width, wrapping->getContentSize().width);
  EXPECT_FLOAT_EQ(node->getContentSize().height, 20);
  EXPECT_FLOAT_EQ(widget->getContentSize().height, 20);
}

TEST_F(RichTextLayoutTest, LabelsTakeTheElementsStyle) {
  RichText* text = make(0, 0);
  RichElementText* styled = run("s");
  styled->setTextColor(ccc4(10, 20, 30, 40));
  styled->setOpacity(77);
  styled->setOutlineSize(2);
  styled->setOutlineColor(ccc4(1, 2, 3, 4));
  styled->setUnderlineSize(3);
  text->pushBackElement(styled);
  RichElementText* coloured = run("c");
  coloured->setUnderlineSize(1);
  coloured->setUnderlineColor(ccc4(200, 100, 50, 255));
  text->pushBackElement(coloured);
  text->pushBackElement(link("l"));
  const auto labels = richtest::labels(text);
  ASSERT_EQ(labels.size(), 3u);
  CCLabelFreeType* first = labels[0]->getTextLabel();
  // The text colour's alpha, 40, and the element's opacity, 77, reach the label as two separate
  // values.
  EXPECT_EQ(first->getTextColor().a, 40);
  EXPECT_EQ(first->getColor().g, 20);
  EXPECT_EQ(first->getOpacity(), 77);
  EXPECT_FLOAT_EQ(first->getOutlineSize(), 2);
  EXPECT_EQ(first->getOutlineColor().b, 3);
  // No underline colour of its own: the text colour's.
  EXPECT_TRUE(labels[0]->getUnderlineNode()->isVisible());
  EXPECT_FLOAT_EQ(labels[0]->getUnderlineNode()->getUnderLineSize(), 3);
  EXPECT_EQ(labels[0]->getUnderlineNode()->getTouchColor().b, 30);
  EXPECT_EQ(labels[1]->getUnderlineNode()->getTouchColor().r, 200);
  // A link is underlined in black by default.
  EXPECT_TRUE(labels[2]->getUnderlineNode()->isVisible());
  EXPECT_EQ(labels[2]->getUnderlineNode()->getTouchColor().r, 0);
  EXPECT_EQ(labels[2]->getRichIndex(), 2);
}

TEST_F(RichTextLayoutTest, ListOperationsMarkDirtyAndOnlySomeLayOut) {
  RichText* text = make(100, 100, 0, 0);
  text->pushBackElement(run("a"));
  EXPECT_FALSE(text->isFormatDirty());
  // setAlignment alone changes nothing shown until something marks the layout dirty.
  text->setAlignment(2, 0);
  // Like the alignment, this leaves the layout clean, so the formatText that follows does nothing
  // and 'a' stays at 0,90.
  text->setVerticalSpace(4);
  text->formatText();
  EXPECT_EQ(richtest::describe(text), std::vector<std::string>{"0:'a'#-1@0,90"});
  // Marks the layout dirty, so the next one also applies the pending alignment and space: two
  // 10-wide labels end at 100, and the row's middle is 100 - 4 - 10 = 86. Until then the old
  // single node stays on show.
  text->insertElement(run("b"), 0);
  EXPECT_TRUE(text->isFormatDirty());
  EXPECT_EQ(richtest::describe(text).size(), 1u);
  text->formatText();
  EXPECT_EQ(richtest::describe(text), (std::vector<std::string>{"0:'b'#-1@80,86", "1:'a'#-1@90,86"}));
  // Indexes outside the list change nothing.
  text->insertElement(run("x"), 5);
  text->insertElement(run("x"), -1);
  text->removeElement(2);
  text->removeElement(-1);
  EXPECT_EQ(text->getElements().size(), 2u);
  RichElementText* twice = run("t");
  text->pushBackElement(twice);
  text->pushBackElement(twice);
  EXPECT_EQ(twice->retainCount(), 3u);  // the pool's and two in the list
  // Takes out both entries of the element and releases the list's two references, leaving the
  // pool's.
  text->removeElement(twice);
  EXPECT_EQ(twice->retainCount(), 1u);
  text->removeElement(0);
  text->formatText();
  EXPECT_EQ(richtest::describe(text), std::vector<std::string>{"0:'a'#-1@90,86"});
  // Empties the rows straight away, without waiting for the next layout.
  text->removeAllElements();
  EXPECT_TRUE(text->getElements().empty());
  EXPECT_TRUE(text->getRows().empty());
  EXPECT_TRUE(text->isFormatDirty());
}

TEST_F(RichTextLayoutTest, VisitLaysOutAndDrawsOnlyWhenEnabled) {
  RichText* text = make(0, 0);
  m_group->addWidget(text);
  // Links are underlined by default, so each visible one adds one drawn line, which makes
  // linesDrawn a count of links shown.
  text->pushBackElement(link("l"));
  text->insertElement(link("m"), 0);
  ccDrawResetState();
  text->setEnabled(false);
  step();
  EXPECT_TRUE(text->isFormatDirty());
  // An explicit layout works on a disabled text too; being disabled stops only the visit, and with
  // it the drawing.
  text->formatText();  // as a script might
  step();
  EXPECT_EQ(ccGetDrawState().linesDrawn, 0u);  // nothing drawn, not even the underlines
  text->setEnabled(true);
  text->insertElement(link("n"), 0);
  step();
  EXPECT_FALSE(text->isFormatDirty());
  EXPECT_EQ(ccGetDrawState().linesDrawn, 3u);
}

TEST_F(RichTextLayoutTest, CustomNodesAreShownAndLeftAliveWhenTheTextGoes) {
  CCNode* node = CCNode::create();
  node->setContentSize(CCSize(30, 8));
  // The test's own reference; without it the node would go together with the text and the pool.
  node->retain();
  {
    RichText* text = make(100, 100, 0, 0);
    text->retain();
    text->pushBackElement(RichElementCustomNode::create(node));
    // A null node is accepted and shows nothing, so only the first node is described. Its row is 8
    // high, which puts its middle at 100 - 4 = 96.
    text->pushBackElement(RichElementCustomNode::create(nullptr));
    EXPECT_EQ(richtest::describe(text), std::vector<std::string>{"0:node@0,96"});
    text->release();
  }
  // Lets the autorelease pool drop its references; only then is the text gone and the node's count
  // down to the test's 1.
  step();
  // The container has to detach the node as it goes, or the surviving node would point to a
  // destroyed parent.
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(node->retainCount(), 1u);
  node->release();
}

}  // namespace
