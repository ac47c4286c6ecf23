// Sprite sheets: frames of each sheet format, frame-by-frame animations, failures, and
// removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/ImageFiles.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/actions/CCAnimation.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/core/textures/PropertyList.h"
#include "support/ParsedSheetMemo.h"
#include "support/TempDir.h"

using namespace cocos2d;

namespace {

// formatValue: the format element as the sheet writes it.
std::string sheetWithFormat(const std::string& frames, const std::string& formatValue, const std::string& texture) {
  // The format element is pasted in whole, which lets a test write it as an integer, a real number
  // or something that is no number at all.
  std::string metadata = "<key>format</key>" + formatValue;
  // With an empty name the element is left out altogether, which makes the cache look for a
  // texture named after the sheet.
  if (!texture.empty()) metadata += "<key>textureFileName</key><string>" + texture + "</string>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
         "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// Covers the ordinary case of a whole number; odd format values go to sheetWithFormat directly.
std::string sheet(const std::string& frames, int format, const std::string& texture = "") {
  return sheetWithFormat(frames, "<integer>" + std::to_string(format) + "</integer>", texture);
}

std::string format2Frame(const std::string& name, const std::string& frame, const std::string& offset, bool rotated,
                         const std::string& sourceSize) {
  // The values are pasted in without escaping, so names must not contain XML markup. These keys
  // serve the format 1 sheet below as well as the format 2 ones.
  return "<key>" + name + "</key><dict><key>frame</key><string>" + frame + "</string><key>offset</key><string>" +
         offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" +
         sourceSize + "</string></dict>";
}

class SpriteFrameCacheTest : public enginetest::ResourceFixture {
protected:
  void SetUp() override {
    // The base class goes first, because the next line already writes into the resource folder.
    ResourceFixture::SetUp();
    // Most sheets below name "cards.png", which is looked up beside the sheet. Without the picture
    // their loading would fail for the wrong reason.
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "sheets/cards.png", 128, 64));
  }
  CCSpriteFrameCache* frames() { return CCSpriteFrameCache::sharedSpriteFrameCache(); }
};

TEST_F(SpriteFrameCacheTest, RotatedAndTrimmedFramesOfEachFormat) {
  // What a frame must report, in the same terms for each sheet format. The rect has the size of
  // the upright picture, also when it is stored rotated.
  struct Expect {
    const char* name;
    CCRect rect;
    bool rotated;
    CCPoint offset;
    CCSize original;
  };
  struct Case {
    const char* what;
    std::string sheet;
    std::vector<Expect> frames;
  };
  // Format 0 gives each number under its own key and has no rotation flag, so its frame is not
  // rotated. In format 3 the position comes from textureRect but the size from spriteSize:
  // {{50,20},{12,10}} with {10,12} gives 50, 20, 10, 12. An alias is a second name for the same
  // geometry.
  const std::vector<Case> kCases = {
      {"format 2",
       sheet(format2Frame("a.png", "{{2,2},{30,40}}", "{1,-2}", false, "{34,46}") +
                 format2Frame("b.png", "{{40,2},{20,10}}", "{0,0}", true, "{20,10}"),
             2, "cards.png"),
       {{"a.png", CCRect(2, 2, 30, 40), false, CCPoint(1, -2), CCSize(34, 46)},
        {"b.png", CCRect(40, 2, 20, 10), true, CCPoint(0, 0), CCSize(20, 10)}}},
      {"format 0",
       sheet("<key>c.png</key><dict><key>x</key><integer>4</integer><key>y</key><integer>5</integer><key>width</key>"
             "<integer>6</integer><key>height</key><integer>7</integer><key>offsetX</key><real>1.5</real><key>offsetY"
             "</key><real>-1</real><key>originalWidth</key><integer>9</integer><key>originalHeight</key><integer>10"
             "</integer></dict>",
             0, "cards.png"),
       {{"c.png", CCRect(4, 5, 6, 7), false, CCPoint(1.5f, -1), CCSize(9, 10)}}},
      {"format 3 with an alias",
       sheet("<key>d.png</key><dict><key>aliases</key><array><string>d_alias.png</string></array><key>spriteOffset"
             "</key><string>{2,3}</string><key>spriteSize</key><string>{10,12}</string><key>spriteSourceSize</key>"
             "<string>{14,16}</string><key>textureRect</key><string>{{50,20},{12,10}}</string><key>textureRotated"
             "</key><true/></dict>",
             3, "cards.png"),
       {{"d.png", CCRect(50, 20, 10, 12), true, CCPoint(2, 3), CCSize(14, 16)},
        {"d_alias.png", CCRect(50, 20, 10, 12), true, CCPoint(2, 3), CCSize(14, 16)}}},
  };
  for (const auto& c : kCases) {
    // Each case overwrites the same file, so loading must read the new text and not reuse the
    // sheet before it.
    m_dir.write("sheets/sheet.plist", c.sheet);
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheets/sheet.plist")) << c.what;
    for (const auto& e : c.frames) {
      CCSpriteFrame* f = frames()->spriteFrameByName(e.name);
      ASSERT_NE(f, nullptr) << c.what << " " << e.name;
      EXPECT_TRUE(f->getRect().equals(e.rect)) << c.what << " " << e.name;
      EXPECT_EQ(f->isRotated(), e.rotated) << c.what << " " << e.name;
      EXPECT_EQ(f->getOffset(), e.offset) << c.what << " " << e.name;
      EXPECT_TRUE(f->getOriginalSize().equals(e.original)) << c.what << " " << e.name;
      // The sheet only says "cards.png". The folder of the sheet is put in front, which gives the
      // key the texture is cached under.
      EXPECT_EQ(f->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey("sheets/cards.png"));
    }
    // Removal goes by the sheet's name and must take aliases too, or the count below would not
    // return to zero.
    frames()->removeSpriteFramesFromFile("sheets/sheet.plist");
    EXPECT_EQ(frames()->count(), 0u) << c.what;
  }
}

TEST_F(SpriteFrameCacheTest, GeometryStringsReadTheirFirstNumbersAndMissingOnesAreZero) {
  struct Case {
    const char* text;
    CCRect rect;
  };
  // Spaces are allowed, and numbers after the fourth are ignored. Reading stops at the first thing
  // that is no number, so "{{9,x},{3,4}}" keeps the 9 and gives zeros for the rest, although a 3
  // and a 4 follow.
  const Case kCases[] = {
      {"{{2,3},{40,50}}", CCRect(2, 3, 40, 50)}, {"{ {1.5, -2} , {7,8} }", CCRect(1.5f, -2, 7, 8)},
      {"{{1,2},{3}}", CCRect(1, 2, 3, 0)},       {"{{1,2},{3,4}},{5,6}", CCRect(1, 2, 3, 4)},
      {"{{9,x},{3,4}}", CCRect(9, 0, 0, 0)},     {"", CCRect(0, 0, 0, 0)},
  };
  for (const Case& c : kCases) {
    EXPECT_TRUE(plist::rectFromString(c.text).equals(c.rect)) << c.text;
    // The point and size readers get the same full text and take its first two numbers, so the
    // origin of the rect serves as the expected value for both.
    EXPECT_EQ(plist::pointFromString(c.text), c.rect.origin) << c.text;
    EXPECT_TRUE(plist::sizeFromString(c.text).equals(CCSize(c.rect.origin.x, c.rect.origin.y))) << c.text;
  }
}

TEST_F(SpriteFrameCacheTest, AKeyGivenTwiceKeepsItsLastValueAndSheetsFromDataAreRemovedByName) {
  // The second "frame" of the entry, and the second entry of one name, count.
  const std::string twice =
      "<key>t.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string><key>frame</key>"
      "<string>{{4,6},{8,10}}</string><key>sourceSize</key><string>{8,10}</string></dict>" +
      format2Frame("u.png", "{{0,0},{2,2}}", "{0,0}", false, "{2,2}") +
      format2Frame("u.png", "{{20,0},{3,3}}", "{0,0}", false, "{3,3}");
  m_dir.write("sheets/twice.plist", sheet(twice, 1, "cards.png"));
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheets/twice.plist"));
  ASSERT_NE(frames()->spriteFrameByName("t.png"), nullptr);
  EXPECT_TRUE(frames()->spriteFrameByName("t.png")->getRect().equals(CCRect(4, 6, 8, 10)));
  ASSERT_NE(frames()->spriteFrameByName("u.png"), nullptr);
  EXPECT_TRUE(frames()->spriteFrameByName("u.png")->getRect().equals(CCRect(20, 0, 3, 3)));

  // A sheet's text handed over with its name is known by that name, as a file's sheet is.
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage("sheets/cards.png");
  ASSERT_NE(texture, nullptr);
  // No texture is named here, since the caller hands one over along with the text.
  const std::string data = sheet(format2Frame("v.png", "{{0,0},{5,5}}", "{0,0}", false, "{5,5}"), 2);
  ASSERT_TRUE(frames()->addSpriteFramesWithData(data, "sheets/given.plist", texture));
  // t.png, u.png and v.png make three; the repeated u.png is one frame, not two.
  EXPECT_EQ(frames()->count(), 3u);
  frames()->removeSpriteFramesFromFile("sheets/twice.plist");
  // Only the frames of the named sheet go, so v.png from the other sheet remains.
  EXPECT_EQ(frames()->count(), 1u);
  frames()->removeSpriteFramesFromFile("sheets/given.plist");
  EXPECT_EQ(frames()->count(), 0u);
}

TEST_F(SpriteFrameCacheTest, AnimationFramesAreCollectedUntilOneIsMissing) {
  std::string entries;
  for (int i = 1; i <= 5; ++i) {
    char name[32];
    snprintf(name, sizeof name, "walk%04d.png", i);
    // Frame i starts at x = 10 * i, so each has its own place on the sheet: walk0003 lies at 30.
    entries += format2Frame(name, "{{" + std::to_string(i * 10) + ",0},{10,10}}", "{0,0}", false, "{10,10}");
  }
  entries += format2Frame("walk0007.png", "{{0,20},{10,10}}", "{0,0}", false, "{10,10}");  // after a gap
  m_dir.write("sheets/walk.plist", sheet(entries, 2, "cards.png"));
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheets/walk.plist"));
  CCArray* list = CCArray::create();
  // The loop has no upper bound and ends at the first name the cache does not know. That is
  // walk0006, so walk0007 is never reached although it exists.
  for (int i = 1;; ++i) {
    char name[32];
    snprintf(name, sizeof name, "walk%04d.png", i);
    CCSpriteFrame* frame = frames()->spriteFrameByName(name);
    if (!frame) break;
    list->addObject(frame);
  }
  CCAnimation* animation = CCAnimation::createWithSpriteFrames(list, 0.1f);
  EXPECT_EQ(animation->getFrames().size(), 5u);
  // Five frames of 0.1 s each.
  EXPECT_FLOAT_EQ(animation->getDuration(), 0.5f);

  // A sprite shows the frames in turn.
  animation->retain();
  // The steps below drain the autorelease pool, so the animation needs the extra hold taken just
  // above to last until the end of the test.
  CCScene* scene = CCScene::create();
  director()->runWithScene(scene);
  step();
  CCSprite* sprite = CCSprite::createWithSpriteFrameName("walk0001.png");
  ASSERT_NE(sprite, nullptr);
  scene->addChild(sprite);
  sprite->runAction(CCAnimate::create(animation));
  // 40 frames are about 0.67 s, longer than the 0.5 s of the animation. The sprite must then stay
  // on the last frame and not go back to its first.
  step(40);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames()->spriteFrameByName("walk0005.png")));
  animation->release();
}

TEST_F(SpriteFrameCacheTest, ASheetThatCannotBeLoadedAddsNothing) {
  // A correct entry, shared by most of the cases, so that a refusal comes from the one thing each
  // case changes.
  const std::string oneFrame = format2Frame("x.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}");
  struct Case {
    const char* what;
    const char* file;
    std::string text;
  };
  // The format must be a whole number the cache knows. Values outside the range of int, nan and
  // 2.5 have to be refused before they are converted, as 2.5 cut down to 2 would pass for a valid
  // format. "lonely" names no texture and has no sheets/lonely.png beside it.
  const Case kCases[] = {
      {"texture missing", "sheets/nopic.plist", sheet(oneFrame, 2, "absent.png")},
      {"texture beside it missing", "sheets/lonely.plist", sheet(oneFrame, 2)},
      {"not XML", "sheets/garbage.plist", "{{{ not xml"},
      {"no frames", "sheets/empty.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
      {"unknown format", "sheets/future.plist", sheet(oneFrame, 9, "cards.png")},
      {"negative format", "sheets/negative.plist", sheet(oneFrame, -1, "cards.png")},
      {"format beyond int", "sheets/huge.plist", sheetWithFormat(oneFrame, "<real>1e300</real>", "cards.png")},
      {"format below int", "sheets/tiny.plist", sheetWithFormat(oneFrame, "<real>-1e300</real>", "cards.png")},
      {"integer format beyond int", "sheets/long.plist",
       sheetWithFormat(oneFrame, "<integer>99999999999999999999</integer>", "cards.png")},
      {"format not a number", "sheets/nan.plist", sheetWithFormat(oneFrame, "<real>nan</real>", "cards.png")},
      {"fractional format", "sheets/half.plist", sheetWithFormat(oneFrame, "<real>2.5</real>", "cards.png")},
      {"sheet missing", "sheets/absent.plist", ""},
  };
  for (const auto& c : kCases) {
    // An empty text stands for a sheet that is not there, so no file is written.
    if (!c.text.empty()) m_dir.write(c.file, c.text);
    EXPECT_FALSE(frames()->addSpriteFramesWithFile(c.file)) << c.what;
    // Checked after each case: a refused sheet must not leave some of its frames behind.
    EXPECT_EQ(frames()->count(), 0u) << c.what;
  }
  // Without textureFileName the texture is the sheet's own name with ".png".
  m_dir.write("sheets/cards.plist", sheet(oneFrame, 2));
  // The same entry and format as in "lonely" now load, because sheets/cards.png exists.
  EXPECT_TRUE(frames()->addSpriteFramesWithFile("sheets/cards.plist"));
  EXPECT_NE(frames()->spriteFrameByName("x.png"), nullptr);
}

// The log sink is a plain function and cannot carry a target of its own, so the list is reached
// through this pointer. Null means that nobody is collecting.
std::vector<std::string>* g_logLines = nullptr;
void KeepLogLine(const char* line) {
  // The line is copied into a string, so it stays readable after the caller's buffer is gone.
  if (g_logLines) g_logLines->push_back(line);
}

TEST_F(SpriteFrameCacheTest, ASheetSourceKeepsShippedSheetsParsedAndEveryAdditionMakesItsOwnFrames) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "shipped/cards.png", 128, 64));
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "elsewhere/cards.png", 128, 64));
  // Both folders get a sheet with the same file name and the same frame name. Only the position of
  // the frame tells which sheet was read.
  const auto write = [this](const char* file, const char* frame) {
    m_dir.write(file, sheet(format2Frame("k.png", frame, "{0,0}", false, "{40,40}"), 2, "cards.png"));
  };
  write("shipped/kept.plist", "{{1,2},{30,40}}");
  write("elsewhere/kept.plist", "{{5,6},{30,40}}");
  m_dir.write("shipped/bad.plist", "{{{ not xml");
  std::vector<std::string> lines;
  g_logLines = &lines;
  // The sink in use before is kept, so that it can be put back after the block.
  const CCLogSink previous = CCSetLogSink(KeepLogLine);
  // The number is shared by the whole program and may not be zero here, so the checks compare
  // against this start value.
  const size_t before = lmtest::ParsedSheetMemo::kept();
  {
    // Covers sheets below the shipped folder, and only while this object lives; the block around
    // it ends that early on purpose.
    lmtest::ParsedSheetMemo memo(m_dir.file("shipped"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("shipped/kept.plist"));
    EXPECT_EQ(lmtest::ParsedSheetMemo::kept(), before + 1);
    CCSpriteFrame* first = frames()->spriteFrameByName("k.png");
    ASSERT_NE(first, nullptr);
    // Keeps the first frame alive through the purge. Otherwise the second could be given the same
    // address, and comparing the pointers would say nothing.
    first->retain();
    // A later addition (a new case's cache) makes new frames of the kept sheet.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("shipped/kept.plist"));
    CCSpriteFrame* second = frames()->spriteFrameByName("k.png");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The new frame has the geometry of the kept sheet, so the parsed data was not used up by the
    // first addition.
    EXPECT_TRUE(second->getRect().equals(CCRect(1, 2, 30, 40)));
    first->release();
    // Sheets elsewhere and sheets that do not parse go the cache's way, logged each time.
    frames()->removeSpriteFrames();
    // Same file name, other folder: the position 5, 6 shows that the kept sheet was not mistaken
    // for this one.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("elsewhere/kept.plist"));
    EXPECT_TRUE(frames()->spriteFrameByName("k.png")->getRect().equals(CCRect(5, 6, 30, 40)));
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(frames()->addSpriteFramesWithFile("shipped/bad.plist"));
    // Neither the sheet from the other folder nor the two failed attempts were added to what is
    // kept.
    EXPECT_EQ(lmtest::ParsedSheetMemo::kept(), before + 1);
    // A file written anew is parsed anew.
    frames()->removeSpriteFrames();
    // The new text is exactly as long as the old one, so a comparison of file sizes alone would
    // miss the change.
    write("shipped/kept.plist", "{{9,9},{30,40}}");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("shipped/kept.plist"));
    EXPECT_TRUE(frames()->spriteFrameByName("k.png")->getRect().equals(CCRect(9, 9, 30, 40)));
  }
  // The sink is put back before the pointer is cleared, and both happen while the list still
  // exists.
  CCSetLogSink(previous);
  g_logLines = nullptr;
  // One line for each of the two attempts shows that the failure itself was not remembered.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("cannot read the sheet shipped/bad.plist") != std::string::npos;
                          }),
            2);
  // Gone with the object: sheets are read as the cache reads them.
  const size_t kept = lmtest::ParsedSheetMemo::kept();
  frames()->removeSpriteFrames();
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("shipped/kept.plist"));
  // With the memo gone, loading a sheet from the shipped folder still works but no longer changes
  // the number.
  EXPECT_EQ(lmtest::ParsedSheetMemo::kept(), kept);
}

TEST_F(SpriteFrameCacheTest, FramesByPathAndRemovalOfUnusedOnes) {
  // One frame carries a path in its name and the other only a file name, for the two ways a path
  // can be matched below.
  m_dir.write("sheets/icons.plist",
              sheet(format2Frame("image/Icon/vip1.png", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}") +
                        format2Frame("plain.png", "{{8,0},{8,8}}", "{0,0}", false, "{8,8}"),
                    2, "cards.png"));
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheets/icons.plist"));
  CCSpriteFrame* vip = frames()->spriteFrameByName("image/Icon/vip1.png");
  ASSERT_NE(vip, nullptr);
  EXPECT_EQ(vip->getFrameName(), "image/Icon/vip1.png");
  // A full path finds the frame that is named by the relative one.
  EXPECT_EQ(frames()->getSpriteFrameByPath(m_dir.file("image/Icon/vip1.png").c_str()), vip);
  // Backslashes are treated as slashes in the lookup.
  EXPECT_EQ(frames()->getSpriteFrameByPath("image\\Icon\\vip1.png"), vip);
  // No frame is named "other/plain.png", so the bare file name decides and the folder is ignored.
  EXPECT_EQ(frames()->getSpriteFrameByPath(m_dir.file("other/plain.png").c_str()),
            frames()->spriteFrameByName("plain.png"));
  EXPECT_EQ(frames()->getSpriteFrameByPath("image/Icon/vip2.png"), nullptr);
  // A hold from outside the cache is what makes this frame count as used.
  vip->retain();
  // Until the pool drains, its pending releases keep the counts up, and plain.png would pass for a
  // frame in use.
  step();  // the frames' autoreleases are given back
  frames()->removeUnusedSpriteFrames();
  EXPECT_EQ(frames()->spriteFrameByName("image/Icon/vip1.png"), vip);
  EXPECT_EQ(frames()->spriteFrameByName("plain.png"), nullptr);
  // Gives back the test's own hold, now that the cache has been shown to keep the frame.
  vip->release();
}

}  // namespace
