// Rich elements: attribute readers, defaults, copies, the link's callback and the custom
// node's ownership.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/GUI/RichElement.h"
#include "support/EngineFixture.h"
#include "engine/core/tree/CCNode.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Elements made with `create()` belong to the engine's release pool. Those made with `new` or on
// the stack are the test's own to free.
class RichElementTest : public enginetest::EngineFixture {};

// `to_string` turns the byte channels into numbers rather than characters, which keeps a failed
// comparison readable.
std::string rgba(const ccColor4B& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

TEST_F(RichElementTest, ColourValuesByLengthAndHash) {
  // The length picks the form before the hash is looked at. `#12345` has six characters and is
  // read as the pairs `#1`, `23` and `45`, giving 0, 35 and 69. Eight digits put alpha first, so
  // `80ff0000` has alpha 128. A pair that is not hex, such as `zz` or `x1`, counts as 0, and any
  // length that fits no form gives opaque white.
  const struct {
    const char* value;
    const char* colour;
  } kCases[] = {
      {"#ff0000", "255,0,0,255"},   {"ff0000", "255,0,0,255"},    {"#80ff0000", "255,0,0,128"},
      {"80ff0000", "255,0,0,128"},  {"#12345", "0,35,69,255"},    {"", "255,255,255,255"},
      {"#", "255,255,255,255"},     {"12345", "255,255,255,255"}, {"1234567890", "255,255,255,255"},
      {"#00FF7f", "0,255,127,255"}, {"zz10x1", "0,16,0,255"},     {"#ffffffffff", "255,255,255,255"},
  };
  for (const auto& c : kCases) EXPECT_EQ(rgba(richColorFromString(c.value)), c.colour) << '"' << c.value << '"';
}

TEST_F(RichElementTest, NumbersReadFromTheStart) {
  // Reading stops at the first character that does not fit, and no number at all gives 0. The
  // integer reader knows no exponent, so `1e2` is 100 as a float but 1 as an integer. Hex, `inf`
  // and `nan` are not accepted as numbers, and an integer too large stops at 2147483647.
  const struct {
    const char* value;
    float number;
    int integer;
  } kCases[] = {
      {"12px", 12.f, 12}, {"px", 0.f, 0},    {"", 0.f, 0},    {"  -3.5em", -3.5f, -3},
      {"0x10", 0.f, 0},   {"1e2", 100.f, 1}, {".5", 0.5f, 0}, {"+7", 7.f, 7},
      {"inf", 0.f, 0},    {"nan", 0.f, 0},   {"3e", 3.f, 3},  {"99999999999", 99999999999.f, 2147483647},
  };
  for (const auto& c : kCases) {
    EXPECT_FLOAT_EQ(richFloatFromString(c.value), c.number) << c.value;
    EXPECT_EQ(richIntFromString(c.value), c.integer) << c.value;
  }
  // A value beyond the float range becomes the largest float, not infinity.
  EXPECT_FLOAT_EQ(richFloatFromString("1e999"), 3.4028235e38f);
}

TEST_F(RichElementTest, MarkupAttributesSetTheirFieldsAndTheFirstOfARepeatedNameCounts) {
  RichElementText* text = RichElementText::create();
  // Names and values alternate and a null ends the list. The second `color` is there to lose
  // against the first, and `href` means nothing to a text element and is passed over.
  const char* textAtts[] = {"color",   "#ff0000", "size",         "12px",     "color", "#00ff00", "face", "f.ttf",
                            "outline", "2",       "outlinecolor", "80ff0000", "href",  "ignored", nullptr};
  EXPECT_TRUE(text->initWithAttributes(textAtts));
  EXPECT_EQ(rgba(text->getTextColor()), "255,0,0,255");
  EXPECT_FLOAT_EQ(text->getFontSize(), 12.f);
  EXPECT_EQ(text->getFontName(), "f.ttf");
  EXPECT_EQ(text->getOutlineSize(), 2);
  // The alpha pair comes first in the markup value and last in this output.
  EXPECT_EQ(rgba(text->getOutlineColor()), "255,0,0,128");

  RichElementLink* link = RichElementLink::create();
  const char* linkAtts[] = {"href", "cmd://a", "color", "00ff00", "size", "30", "face", "x", nullptr};
  EXPECT_TRUE(link->initWithAttributes(linkAtts));
  EXPECT_EQ(link->getLinkUrl(), "cmd://a");
  EXPECT_EQ(rgba(link->getTextColor()), "0,255,0,255");
  EXPECT_FLOAT_EQ(link->getFontSize(), 14.f);  // a link has no size attribute
  // The `face` value is passed over as well, so the default font stays.
  EXPECT_EQ(link->getFontName(), kRichTextDefaultFont);

  RichElementImage* image = RichElementImage::create();
  const char* imageAtts[] = {"src", "a.png", "scale", "0.5", nullptr};
  EXPECT_TRUE(image->initWithAttributes(imageAtts));
  EXPECT_EQ(image->getFilePath(), "a.png");
  EXPECT_FLOAT_EQ(image->getScale(), 0.5f);

  // Pairs stop at the first missing value; absent attributes leave their fields.
  const char* cut[] = {"size", nullptr};
  // The name has no value after it, so nothing is read and the size of 12 from the first list
  // remains.
  EXPECT_TRUE(text->initWithAttributes(cut));
  EXPECT_FLOAT_EQ(text->getFontSize(), 12.f);
  // A null list counts as an empty one and succeeds.
  EXPECT_TRUE(text->initWithAttributes(nullptr));
}

TEST_F(RichElementTest, FreshElementsHaveTheirDefaults) {
  RichElementText* text = RichElementText::create();
  EXPECT_EQ(text->getType(), RICH_TEXT);
  EXPECT_EQ(text->getFontName(), "fonts/FZCuYuan-M03S.font");
  EXPECT_FLOAT_EQ(text->getFontSize(), 0.f);
  EXPECT_EQ(rgba(text->getTextColor()), "255,255,255,255");
  // An unset outline or underline size is -1, not 0, while a link starts with an underline of size
  // 1.
  EXPECT_EQ(text->getOutlineSize(), -1);
  EXPECT_EQ(rgba(text->getOutlineColor()), "0,0,0,255");
  EXPECT_EQ(rgba(text->getUnderlineColor()), "0,0,0,0");
  EXPECT_EQ(text->getUnderlineSize(), -1);
  EXPECT_FALSE(text->isFlagged());
  EXPECT_EQ(text->getOpacity(), 255);

  RichElementLink* link = RichElementLink::create();
  EXPECT_EQ(link->getType(), RICH_LINK);
  EXPECT_EQ(link->getFontName(), "fonts/FZCuYuan-M03S.font");
  EXPECT_FLOAT_EQ(link->getFontSize(), 14.f);
  // The alpha here is 1 out of 255, not full opacity.
  EXPECT_EQ(rgba(link->getUnderlineColor()), "0,0,0,1");
  EXPECT_EQ(link->getUnderlineSize(), 1);
  EXPECT_TRUE(link->getLinkUrl().empty());

  RichElementImage* image = RichElementImage::create();
  EXPECT_EQ(image->getType(), RICH_IMAGE);
  EXPECT_FLOAT_EQ(image->getScale(), 1.f);
  image->setColor(ccc3(1, 2, 3));
  image->setOpacity(4);
  EXPECT_EQ(image->getColor().g, 2);
  EXPECT_EQ(image->getOpacity(), 4);

  RichElementBreak* brk = RichElementBreak::create();
  EXPECT_EQ(brk->getType(), RICH_BREAK);
  EXPECT_TRUE(brk->init(2.5f));
  EXPECT_FLOAT_EQ(brk->getValue(), 2.5f);

  EXPECT_TRUE(text->init("t", "f", 9.f));
  // Joined, the two strings show in one check that text and font did not change places.
  EXPECT_EQ(text->getText() + text->getFontName(), "tf");
  EXPECT_FLOAT_EQ(text->getFontSize(), 9.f);
}

TEST_F(RichElementTest, CopiesAreIndependentAndCarryEveryField) {
  RichElementText* text = RichElementText::create();
  text->init("source", "f.ttf", 18.f);
  text->setTextColor(ccc4(1, 2, 3, 4));
  text->setOutlineSize(3);
  text->setFlagged(true);
  text->setUnderlineSize(2);
  text->setOpacity(100);
  // Built on the stack, so the copy is neither in the pool nor released by hand.
  RichElementText copy(*text);
  EXPECT_EQ(copy.getText(), "source");
  EXPECT_EQ(copy.getFontName(), "f.ttf");
  EXPECT_EQ(rgba(copy.getTextColor()), "1,2,3,4");
  EXPECT_EQ(copy.getOutlineSize(), 3);
  EXPECT_TRUE(copy.isFlagged());
  EXPECT_EQ(copy.getUnderlineSize(), 2);
  EXPECT_EQ(copy.getOpacity(), 100);
  copy.setText("copy");
  EXPECT_EQ(text->getText(), "source");

  RichElementLink* link = RichElementLink::create();
  std::vector<std::string> calls;
  link->setTouchCallBack([&calls](std::string s) { calls.push_back(s); }, "ignored");
  // The callback set just before has to survive this `init`, as the copy made next is expected to
  // carry it.
  link->init("go", "f", 10.f);
  RichElementLink linkCopy(*link);
  // The copy's callback holds the same reference to `calls`, so a call through the copy shows up
  // in the list here.
  linkCopy.getTouchCallBack()("x");
  EXPECT_EQ(calls, std::vector<std::string>{"x"});
  linkCopy.setText("other");
  EXPECT_EQ(link->getText(), "go");
}

TEST_F(RichElementTest, LinkUrlReplacesTheCallback) {
  RichElementLink* link = RichElementLink::create();
  int calls = 0;
  link->setTouchCallBack([&calls](std::string) { ++calls; }, "");
  link->getTouchCallBack()("a");
  EXPECT_EQ(calls, 1);
  link->setLinkUrl("cmd://open");
  EXPECT_EQ(link->getLinkUrl(), "cmd://open");
  // Checks that a callback is set before the call below, since calling an empty `std::function`
  // throws.
  ASSERT_TRUE(static_cast<bool>(link->getTouchCallBack()));
  link->getTouchCallBack()("b");
  // The count stays at 1: `setLinkUrl` put another callback in place of the counting one.
  EXPECT_EQ(calls, 1);
  // href sets the URL and keeps the callback.
  link->setTouchCallBack([&calls](std::string) { ++calls; }, "");
  const char* atts[] = {"href", "cmd://other", nullptr};
  link->initWithAttributes(atts);
  link->getTouchCallBack()("c");
  EXPECT_EQ(calls, 2);
}

TEST_F(RichElementTest, CustomNodeIsRetainedWhileHeld) {
  CCNode* node = new CCNode();
  {
    RichElementCustomNode* element = new RichElementCustomNode();
    EXPECT_TRUE(element->init(node));
    // One reference from `new` above and one taken by the element's `init`.
    EXPECT_EQ(node->retainCount(), 2u);
    EXPECT_EQ(element->getCustomNode(), node);
    EXPECT_EQ(element->getType(), RICH_CUSTOM);
    // This element was made with `new`, so it is freed here at once and gives up its reference to
    // the node.
    element->release();
  }
  EXPECT_EQ(node->retainCount(), 1u);
  // A null node is accepted and gives an element that holds nothing.
  RichElementCustomNode* empty = RichElementCustomNode::create(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getCustomNode(), nullptr);
  RichElementCustomNode* held = RichElementCustomNode::create(node);
  EXPECT_EQ(node->retainCount(), 2u);
  EXPECT_EQ(held->getCustomNode(), node);
  step();  // the pool frees the element, which lets the node go
  EXPECT_EQ(node->retainCount(), 1u);
  // Gives back the reference from `new`, the last one left after the pool has freed the elements.
  node->release();
}

}  // namespace
