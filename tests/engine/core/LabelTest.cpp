// Labels: the FreeType label's layout under the fixed metrics (an ASCII character advances
// half the size, others the full size, a line is the size high), the bitmap-font label's
// width with kerning, and the atlas label's size.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/ImageFiles.h"
#include "engine/core/label/CCFreeTypeFontMetrics.h"
#include "engine/core/label/CCLabelAtlas.h"
#include "engine/core/label/CCLabelBMFont.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/platform/CCFileUtils.h"
#include "support/TempDir.h"

using namespace cocos2d;

namespace {

// Measures three kinds of label through their getters and compares the results with sizes worked
// out by hand; no pixels are read back. Tests that load an image or a bitmap font first write it
// into the fixture's m_dir, then create the label by relative name, so the write has to come
// before the create. Labels are then changed in place, and every getter has to reflect the latest
// text and settings. Created labels are autoreleased: a test that runs the main loop must retain a
// label it goes on using.
class LabelTest : public enginetest::ResourceFixture {};

TEST_F(LabelTest, FreeTypeLabelLinesSizesAndFittingLength) {
  struct Case {
    const char* name;
    const char* text;
    // A width of 0 turns wrapping off, and a height of 0 lets the line count decide the height. A
    // side that isn't 0 becomes that side of the content size as it stands: "abc" in 100 x 30
    // reports 100 x 30, though its single line is 30 x 20.
    CCSize dimensions;
    bool breakAnywhere;
    // A space where a line wraps belongs to neither line. "aa bb" would take 50 of 45, so the
    // break falls at the space; with breakAnywhere the line fills up to "aa b" (40) and the word
    // is split. A word wider than a whole line is cut even without that setting.
    std::vector<std::string> lines;
    CCSize size;
    float fitWidth;
    // The 1-based position of the first character that no longer fits, or -1 if the whole text
    // fits; an exact fit counts as fitting. "Hello" in 30 holds three characters, so the answer is
    // 4. The text is measured as one run, whatever its wrapping: in "ab\ncd" the line break takes
    // a position but no width, so 20 gives 4, the "c".
    int fit;  // getStringLenWithDimensionWidth(fitWidth)
  };
  // Size 20: ASCII 10 wide, others 20; lines 20 high.
  const Case kCases[] = {
      {"ascii, one line", "Hello", CCSizeZero, false, {"Hello"}, CCSize(50, 20), 30, 4},
      {"ascii that fits", "Hello", CCSizeZero, false, {"Hello"}, CCSize(50, 20), 100, -1},
      {"CJK wraps between characters", "你好世界", CCSize(50, 0), false, {"你好", "世界"}, CCSize(50, 40), 50, 3},
      {"mixed", "ab 你好 cd", CCSize(60, 0), false, {"ab 你", "好 cd"}, CCSize(60, 40), 45, 4},
      {"empty", "", CCSizeZero, false, {}, CCSize(0, 0), 0, -1},
      {"one long word is cut", "abcdefghij", CCSize(35, 0), false, {"abc", "def", "ghi", "j"}, CCSize(35, 80), 35, 4},
      {"words wrap at spaces", "aa bb cc", CCSize(45, 0), false, {"aa", "bb", "cc"}, CCSize(45, 60), 45, 5},
      {"break anywhere", "aa bb cc", CCSize(45, 0), true, {"aa b", "b cc"}, CCSize(45, 40), 80, -1},
      {"explicit line break", "ab\ncd", CCSizeZero, false, {"ab", "cd"}, CCSize(20, 40), 20, 4},
      {"fixed height", "abc", CCSize(100, 30), false, {"abc"}, CCSize(100, 30), 29.9f, 3},
      {"a word after CJK moves down whole", "你abc", CCSize(40, 0), false, {"你", "abc"}, CCSize(40, 40), 25, 2},
      {"a space at the edge starts no line",
       "abcd efgh",
       CCSize(40, 0),
       false,
       {"abcd", "efgh"},
       CCSize(40, 40),
       40,
       5},
      {"only ASCII is half width", "a\xC3\xA9", CCSizeZero, false, {"a\xC3\xA9"}, CCSize(30, 20), 100, -1},
      {"a final line break adds an empty line", "ab\n", CCSizeZero, false, {"ab", ""}, CCSize(20, 40), 100, -1},
  };
  for (const auto& c : kCases) {
    CCLabelFreeType* label = CCLabelFreeType::createWithTTF(c.text, "fonts/simhei.ttf", 20, c.dimensions);
    ASSERT_NE(label, nullptr) << c.name;
    // Set after creation, so the lines already laid out for the default setting must not be
    // returned by the getters below.
    label->setLineBreakWithoutSpace(c.breakAnywhere);
    EXPECT_EQ(label->getLines(), c.lines) << c.name;
    EXPECT_EQ(label->getStringNumLines(), c.lines.size()) << c.name;
    EXPECT_TRUE(label->getContentSize().equals(c.size))
        << c.name << ": " << label->getContentSize().width << "x" << label->getContentSize().height;
    EXPECT_EQ(label->getStringLenWithDimensionWidth(c.fitWidth), c.fit) << c.name;
  }
}

// One label goes through a chain of changes, so each expectation depends on the calls before it.
// At size 10 an ASCII character is 5 wide: a width of 10 holds two, and "abcd" takes two lines.
TEST_F(LabelTest, FreeTypeLabelSettingsRelayOut) {
  CCLabelFreeType* label = CCLabelFreeType::createWithTTF("abcd", "f.ttf", 10);
  EXPECT_FLOAT_EQ(label->getLineHeight(), 10);
  label->setDimensions(CCSize(10, 0));
  EXPECT_EQ(label->getStringNumLines(), 2u);
  // A line height set by hand replaces the one taken from the font size: two lines of 30 give 60.
  // It also outlives the later change to size 40, where the single "a" measures 20 x 30 and not 20
  // x 40.
  label->setLineHeight(30);
  EXPECT_FLOAT_EQ(label->getLineHeight(), 30);
  EXPECT_TRUE(label->getContentSize().equals(CCSize(10, 60)));
  label->setString("a");
  EXPECT_EQ(label->getStringNumLines(), 1u);
  EXPECT_STREQ(label->getString(), "a");
  label->setFontSize(40);
  label->setDimensions(CCSizeZero);
  EXPECT_TRUE(label->getContentSize().equals(CCSize(20, 30)));
  EXPECT_FALSE(label->isOutlineEnabled());
  label->enableOutline(ccc4(148, 64, 41, 255), 1);
  label->updateTexture();
  EXPECT_TRUE(label->isOutlineEnabled());
  EXPECT_EQ(label->getOutlineColor(), ccc4(148, 64, 41, 255));
  EXPECT_FLOAT_EQ(label->getOutlineSize(), 1);
  // Broken UTF-8: each bad byte is one full-width character (size 40: 20, then 40 each).
  label->setString("a\xff\xfe");
  // The running widths are 20, 60 and 100. A width of 60 ends exactly after the second character,
  // so the third is the first that doesn't fit; 100 takes all three.
  EXPECT_EQ(label->getStringLenWithDimensionWidth(60), 3);
  EXPECT_EQ(label->getStringLenWithDimensionWidth(100), -1);
}

// A line's width is the sum of the xadvance values plus the kerning of neighbouring pairs; the
// glyph's own width and xoffset play no part. Its height is lineHeight for each line.
TEST_F(LabelTest, BitmapFontWidthWithKerning) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "fonts/digits.png", 64, 32));
  // The lines end in CR LF here and in a bare LF in the other fonts of these tests, so the reader
  // has to accept both.
  m_dir.write("fonts/digits.fnt",
              "info face=\"digits\" size=32 bold=0\r\n"
              "common lineHeight=36 base=29 scaleW=64 scaleH=32 pages=1\r\n"
              "page id=0 file=\"digits.png\"\r\n"
              "chars count=2\r\n"
              "char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=3 xadvance=22 page=0 chnl=0\r\n"
              "char id=49 x=22 y=0 width=12 height=30 xoffset=2 yoffset=3 xadvance=15 page=0 chnl=0\r\n"
              "kernings count=1\r\n"
              "kerning first=49 second=48 amount=-2\r\n");
  struct Case {
    const char* text;
    CCSize size;
  };
  // "10" is 15 + 22 - 2 = 35. The kerning pair is ordered, so "01" stays at 22 + 15 = 37. The "x"
  // isn't in the font: it adds no width and doesn't separate its neighbours, so "1x0" is still
  // kerned to 35. With a line break the widest line counts, 2 * 22 = 44, and two lines make 72.
  const Case kCases[] = {{"10", CCSize(35, 36)},
                         {"01", CCSize(37, 36)},
                         {"1x0", CCSize(35, 36)},
                         {"1\n00", CCSize(44, 72)},
                         {"", CCSize(0, 0)}};
  CCLabelBMFont* label = CCLabelBMFont::create("0", "fonts/digits.fnt");
  ASSERT_NE(label, nullptr);
  for (const auto& c : kCases) {
    label->setString(c.text);
    EXPECT_TRUE(label->getContentSize().equals(c.size))
        << c.text << ": " << label->getContentSize().width << "x" << label->getContentSize().height;
  }
  m_dir.write("fonts/nochars.fnt", "common lineHeight=36\npage id=0 file=\"digits.png\"\n");
  m_dir.write("fonts/nopage.fnt", "common lineHeight=36\npage id=0 file=\"gone.png\"\nchar id=48 xadvance=3\n");
  // Creation returns null for a font file that doesn't exist, for one that describes no
  // characters, and for one whose page image can't be found.
  for (const char* bad : {"fonts/missing.fnt", "fonts/nochars.fnt", "fonts/nopage.fnt"})
    EXPECT_EQ(CCLabelBMFont::create("0", bad), nullptr) << bad;
}

// The director's end lets go of the fonts it read (the program's exit leaks none); a label still
// alive keeps its own font, and the next label reads the file again.
TEST_F(LabelTest, TheDirectorsEndReleasesTheReadBitmapFonts) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "fonts/digits.png", 64, 32));
  m_dir.write("fonts/digits.fnt",
              "common lineHeight=36 base=29 scaleW=64 scaleH=32 pages=1\n"
              "page id=0 file=\"digits.png\"\n"
              "char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=3 xadvance=22 page=0 chnl=0\n");
  CCLabelBMFont* label = CCLabelBMFont::create("0", "fonts/digits.fnt");
  ASSERT_NE(label, nullptr);
  // Without this reference the label could go when the main loop below empties the autorelease
  // pool, and its font with it.
  label->retain();
  CCBMFontConfiguration* font = label->getConfiguration();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->retainCount(), 2u) << "the cache and the label";
  // The second create must return the same object, and it leaves no lasting reference behind, or
  // the count after the director's end would be above 1.
  EXPECT_EQ(CCBMFontConfiguration::create("fonts/digits.fnt"), font) << "read once";
  director()->end();
  // In cocos2d end() only asks for the shutdown; the next pass of the main loop carries it out.
  // The count has to be read after that pass.
  director()->mainLoop(0);
  EXPECT_EQ(font->retainCount(), 1u) << "only the label";
  // Laying out new text needs the font's character table, so this shows that the font is still
  // usable once the cache has dropped it: 2 * 22 = 44.
  label->setString("00");
  EXPECT_FLOAT_EQ(label->getContentSize().width, 44);
  label->release();
}

// The image holds 100 / 10 = 10 cells in a row and 32 / 16 = 2 rows, so 20 characters starting at
// '0'. A character's cell is its distance from '0', counted along the rows; the label's width is
// 10 for each character.
TEST_F(LabelTest, AtlasLabelSizeAndCells) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "num.png", 100, 32));
  CCLabelAtlas* label = CCLabelAtlas::create("12:3", "num.png", 10, 16, '0');
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->getContentSize().equals(CCSize(40, 16)));
  label->setString("123456");
  EXPECT_TRUE(label->getContentSize().equals(CCSize(60, 16)));
  CCRect cell;
  ASSERT_TRUE(label->cellFor('3', &cell));
  EXPECT_TRUE(cell.equals(CCRect(30, 0, 10, 16)));
  ASSERT_TRUE(label->cellFor(':', &cell));  // the eleventh cell starts the second row
  EXPECT_TRUE(cell.equals(CCRect(0, 16, 10, 16)));
  // Both ends of the range: '/' comes just before '0', and '0' + 20 is the first character past
  // the 20 cells.
  EXPECT_FALSE(label->cellFor('/', &cell));
  EXPECT_FALSE(label->cellFor('0' + 20, &cell));
  EXPECT_EQ(CCLabelAtlas::create("1", "none.png", 10, 16, '0'), nullptr);
  // A cell width of 0 gives no number of cells per row, so creation must fail instead of dividing
  // by it.
  EXPECT_EQ(CCLabelAtlas::create("1", "num.png", 0, 16, '0'), nullptr);
}

TEST_F(LabelTest, FreeTypeMetricsComeFromTheFontTheSettingNames) {
  // A font from a Debian package on the build machines; its glyphs differ in width.
  const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!lmtest::ReadFile(kFont).size()) GTEST_SKIP() << "no DejaVu font installed";
  m_dir.write("notafont.ttf", "plain text");
  setenv("LM_FONT_FILE", m_dir.file("notafont.ttf").c_str(), 1);
  // A file that can be read but isn't a font is refused, and so is a missing setting; both give
  // false.
  EXPECT_FALSE(installFontMetricsFromSetting());
  unsetenv("LM_FONT_FILE");
  EXPECT_FALSE(installFontMetricsFromSetting());
  setenv("LM_FONT_FILE", kFont, 1);
  ASSERT_TRUE(installFontMetricsFromSetting());
  // The variable is read at installation only: the labels below are measured with the installed
  // font although the setting is gone. Their own font name, "any.ttf", doesn't choose the metrics.
  unsetenv("LM_FONT_FILE");
  CCLabelFreeType* narrow = CCLabelFreeType::createWithTTF("iiii", "any.ttf", 20);
  CCLabelFreeType* wide = CCLabelFreeType::createWithTTF("WWWW", "any.ttf", 20);
  EXPECT_GT(narrow->getContentSize().width, 0);
  // The fixed metrics would make both labels 40 wide, so a difference proves that real glyph
  // widths are in use.
  EXPECT_LT(narrow->getContentSize().width, wide->getContentSize().width);
  EXPECT_GT(narrow->getLineHeight(), 20);  // the face's line spacing, above its size
  // Twice the size, twice the width.
  CCLabelFreeType* big = CCLabelFreeType::createWithTTF("WWWW", "any.ttf", 40);
  EXPECT_NEAR(big->getContentSize().width, 2 * wide->getContentSize().width, 0.01);
}

}  // namespace
