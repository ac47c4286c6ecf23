// Rich labels and their underline: set-up, underline switches and colours, hit test, drawing.
#include <gtest/gtest.h>

#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichLabel.h"
#include "Source/GUI/RichTextFont.h"
#include "support/EngineFixture.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/nodes/CCDrawNode.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Exercises a label through the two nodes it owns: a text node, which takes font, colour, opacity
// and outline, and an underline node, which is switched, sized and coloured on its own. The labels
// are created with a zero dimension, so their size follows the text: "abcd" at size 20 is four
// characters of 10, hence 40 by 20. Later checks in a test rely on the state that earlier ones
// left, so their order matters. Drawing is read from the engine's draw state, which is reset just
// before the draw.
class RichLabelTest : public enginetest::ResourceFixture {};

TEST_F(RichLabelTest, InitBuildsTheTextLabelAndAHiddenUnderline) {
  RichLabel* label = RichLabel::createLabel("abcd", "f.ttf", 20.f, 3, CCSizeZero);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getRichIndex(), 3);
  EXPECT_FLOAT_EQ(label->getContentSize().width, 40);
  EXPECT_FLOAT_EQ(label->getContentSize().height, 20);
  EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0.5f);
  CCLabelFreeType* text = label->getTextLabel();
  EXPECT_EQ(text->getParent(), label);
  EXPECT_EQ(text->getZOrder(), -1);
  EXPECT_FLOAT_EQ(text->getAnchorPoint().x, 0.f);
  EXPECT_EQ(std::string(text->getFontName()), "f.ttf");
  UnderlineNode* line = label->getUnderlineNode();
  EXPECT_FALSE(line->isVisible());
  EXPECT_EQ(line->getTag(), -1);  // added with tag -1, over the tag it was made with
  EXPECT_EQ(UnderlineNode::createUnderlineNode(5)->getTag(), 0x123ABCD);
  EXPECT_FLOAT_EQ(line->getNodeWidth(), 40);
  EXPECT_EQ(line->getTouchColor().g, 255);  // green until coloured
  // The default font falls back to the system's plain font when the resources lack it.
  RichLabel* plain = RichLabel::createLabel("a", kRichTextDefaultFont, 20.f, -1, CCSizeZero);
  EXPECT_EQ(std::string(plain->getTextLabel()->getFontName()), kRichTextFallbackFont);
  m_dir.write(kRichTextDefaultFont, "font");
  // Drops cached file lookups, so the font written a line earlier is searched for afresh.
  CCFileUtils::sharedFileUtils()->purgeCachedEntries();
  EXPECT_EQ(richTextFontFile(kRichTextDefaultFont), kRichTextDefaultFont);
}

TEST_F(RichLabelTest, UnderlineSwitchesAndColours) {
  RichLabel* label = RichLabel::createLabel("ab", "", 20.f, -1, CCSizeZero);
  UnderlineNode* line = label->getUnderlineNode();
  label->setUnderLine(true);
  EXPECT_TRUE(line->isVisible());
  label->enableUnderLine(ccc4(1, 2, 3, 255), 0);  // hides it, the switch stays on
  EXPECT_FALSE(line->isVisible());
  EXPECT_TRUE(label->isUnderLine());
  label->setUnderLine(true);  // equal: nothing changes
  EXPECT_FALSE(line->isVisible());
  // A size above 0 shows the line again by itself; no second setUnderLine call is needed.
  label->enableUnderLine(ccc4(9, 8, 7, 255), 2);
  EXPECT_TRUE(line->isVisible());
  EXPECT_FLOAT_EQ(line->getUnderLineSize(), 2);
  EXPECT_EQ(line->getTouchColor().r, 9);
  // Recolours text and line together, so the underline's own 9, 8, 7 is lost. A separate line
  // colour has to be set after the text colour.
  label->setTextColor(ccc4(40, 50, 60, 70));
  EXPECT_EQ(line->getTouchColor().r, 40);
  EXPECT_EQ(line->getTouchColor().b, 60);
  EXPECT_EQ(label->getTextLabel()->getTextColor().a, 70);
  // The line keeps the width the label had at init.
  label->setContentSize(CCSize(300, 20));
  EXPECT_FLOAT_EQ(line->getNodeWidth(), 20);
  ccDrawResetState();
  line->draw();
  EXPECT_EQ(ccGetDrawState().linesDrawn, 1u);
  EXPECT_FLOAT_EQ(ccGetDrawState().lineWidth, 2);
  EXPECT_FLOAT_EQ(ccGetDrawState().lastTo.x, 20);
  EXPECT_FLOAT_EQ(ccGetDrawState().color.r, 40.f / 255);
  label->enableOutline(ccc4(0, 0, 0, 255), 2);
  EXPECT_FLOAT_EQ(label->getTextLabel()->getOutlineSize(), 2);
  label->setOpacity(9);
  EXPECT_EQ(label->getTextLabel()->getOpacity(), 9);
  // The count includes the first character that overflows: 'a' ends at 10, 'b' at 20, past 15, so
  // 2. An exact fit gives -1, not the length.
  EXPECT_EQ(label->getStringLenWithDimensionWidth(15), 2);
  EXPECT_EQ(label->getStringLenWithDimensionWidth(20), -1);
}

TEST_F(RichLabelTest, HitTestIncludesTheEdges) {
  RichLabel* label = RichLabel::createLabel("ab", "", 20.f, -1, CCSizeZero);  // 20 x 20
  // With the anchor at its corner the label covers 10 to 30 on both axes; the default centre
  // anchor would shift that to 0 to 20.
  label->setAnchorPoint(CCPointZero);
  label->setPosition(CCPoint(10, 10));
  const struct {
    float x, y;
    bool hit;
  } kCases[] = {{10, 10, true}, {30, 30, true}, {20, 20, true}, {9.9f, 20, false}, {20, 30.1f, false}};
  for (const auto& c : kCases) EXPECT_EQ(label->hitTest(CCPoint(c.x, c.y)), c.hit) << c.x << "," << c.y;
  // Returns false yet sets the pressed mark. The end call reports that mark once and clears it,
  // hence true and then false.
  EXPECT_FALSE(label->onTouchBegan(nullptr, nullptr));
  EXPECT_TRUE(label->isPressed());
  EXPECT_TRUE(label->onTouchEnded(nullptr, nullptr));
  EXPECT_FALSE(label->onTouchEnded(nullptr, nullptr));
}

}  // namespace
