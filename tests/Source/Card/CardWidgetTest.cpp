// The card widget: its face elements per card size, the frames of numbers, suits, court cards
// and jokers, face down and the flip, the sheet loading, and what a click does to one card.
#include <gtest/gtest.h>

#include "CardFixture.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "support/LogCapture.h"

namespace cardtest {
namespace {

using cocos2d::ui::LMCardWidget;
using E = LMCardWidget;

// Cards of the four kinds are made from the card sheet on disk, driven through their setters, and
// read back as frame names, element visibility, display state and stored data. The small helpers
// do the reading, and tables of expected values feed the loops. The sprite frame cache and the
// name of the loaded sheet are shared between cards, so a test that purges the cache or drops a
// frame from it changes what later cards in that test can show. Checks read the state the last
// setter left, so the order of the calls matters.
const std::string kFolder = "image/UI/playing_pc/";

class CardWidgetTest : public CardFixture {
protected:
  // Uses EXPECT because the fatal ASSERT macros need a void function; on failure the null pointer
  // is still returned to the test.
  LMCardWidget* card(int kind) {
    LMCardWidget* c = LMCardWidget::create(kind);
    EXPECT_NE(c, nullptr);
    return c;
  }
  // An element the kind does not have counts as not shown, so a false result does not tell hidden
  // from absent.
  static bool shown(LMCardWidget* c, E::Element e) { return c->getElement(e) && c->getElement(e)->isVisible(); }
  // Cuts the folder off to keep the tables short. A name that is empty, shorter than the folder or
  // from elsewhere fails the comparison and comes back whole, so substr never starts past the end.
  static std::string frame(LMCardWidget* c, E::Element e) {
    const std::string& f = c->getElementFrame(e);
    return f.compare(0, kFolder.size(), kFolder) == 0 ? f.substr(kFolder.size()) : f;
  }
};

// One expected child sprite. The frame is named without its folder, and the position is in the
// card's own coordinates.
struct Element {
  E::Element element;
  const char* frame;
  float x, y, scale;
  int opacity;
};

// The rows stand in the order the children are built, so moving a row changes what is expected.
struct KindTable {
  int kind;
  const char* face;
  std::vector<Element> elements;
};

// The match is exact in both directions: each row must have its child, the child count must equal
// the row count, and elements without a row must be null.
TEST_F(CardWidgetTest, EveryCardSizeBuildsItsElementsInOrderAtTheirPlaces) {
  const KindTable kTables[] = {
      {0,
       "paimian_XL_PC.png",
       {{E::kNumber, "LargeCard_num_1.png", 25, 140, 1, 255},
        {E::kSmallSuit, "LargeCard_huase_xiao_1.png", 25, 105, 1, 255},
        {E::kBigSuit, "LargeCard_huase_da_1.png", 83, 44, 1, 255},
        {E::kCourt, "LargeCard_huase_1.png", 82, 71, 1, 255},
        {E::kJokerTitle, "LargeCard_king_title_14.png", 27, 87, 1, 255},
        {E::kJokerPicture, "LargeCard_king_huase_14.png", 81, 78, 1, 255},
        {E::kCornerMark, "jiaobiao_PC.png", 96, 130, 1, 255},
        {E::kMingPaiLogo, "mingpai_loge_playing.png", 25, 36, 1, 255},
        {E::kDragMask, "mengban_PC.png", 67, 86, 1, 255},
        {E::kBack, "paibei_PC.png", 68, 86, 1, 255},
        {E::kHalo, "guangquan_XL.png", 68, 86, 1, 255}}},
      {1,
       "paimian_L_PC.png",
       {{E::kNumber, "LargeCard_num_1.png", 16, 91, 0.65f, 255},
        {E::kSmallSuit, "LargeCard_huase_xiao_1.png", 16, 71, 0.65f, 255},
        {E::kNumber2, "LargeCard_num_1.png", 16, 29, 0.5f, 180},
        {E::kSmallSuit2, "LargeCard_huase_xiao_1.png", 16, 14, 0.5f, 180},
        {E::kBigSuit, "LargeCard_huase_da_1.png", 55, 28, 0.65f, 255},
        {E::kCourt, "LargeCard_huase_1.png", 51, 45, 0.65f, 255},
        {E::kJokerTitle, "LargeCard_king_title_14.png", 16, 57, 0.65f, 255},
        {E::kJokerPicture, "LargeCard_king_huase_14.png", 51, 51, 0.65f, 255},
        {E::kCornerMark, "jiaobiao_PC.png", 61, 85, 0.65f, 255},
        {E::kDragMask, "mengban_PC.png", 43, 56, 0.65f, 255},
        {E::kBack, "paibei_PC.png", 43, 56, 0.65f, 255},
        {E::kHalo, "guangquan_L.png", 44, 56, 1, 255}}},
      {2,
       "paimian_M_PC.png",
       {{E::kNumber, "DipaiCard_num_1.png", 13, 75, 1, 255},
        {E::kSmallSuit, "DipaiCard_huase_xiao_1.png", 13, 58, 1, 255},
        {E::kBigSuit, "DipaiCard_huase_da_1.png", 43, 29, 1, 255},
        {E::kCourt, "DipaiCard_huase_1.png", 41, 38, 1, 255},
        {E::kJokerTitle, "DipaiCard_king_title_14.png", 14, 48, 1, 255},
        {E::kJokerPicture, "DipaiCard_king_huase_14.png", 43, 42, 1, 255},
        {E::kCornerMark, "jiaobiao_PC.png", 49, 70, 0.54f, 255},
        {E::kDragMask, "mengban_PC.png", 36, 47, 0.53f, 255},
        {E::kBack, "paimian_Dipai_PC.png", 36, 47, 1, 255},
        {E::kWildIcon, "LaiziIcon_1.png", 52, 75, 1, 255},
        {E::kHalo, "guangquan_M.png", 43, 56, 1, 255}}},
      {3,
       "paimian_S_PC.png",
       {{E::kNumber, "MingCard_num_1.png", 11, 54, 1, 255},
        {E::kSmallSuit, "MingCard_huase_xiao_1.png", 11, 40, 1, 255},
        {E::kBigSuit, "MingCard_huase_da_1.png", 31, 22, 1, 255},
        {E::kCourt, "MingCard_huase_1.png", 31, 27, 1, 255},
        {E::kJokerTitle, "MingCard_king_title_14.png", 11, 35, 1, 255},
        {E::kJokerPicture, "MingCard_king_huase_14.png", 32, 32, 1, 255},
        {E::kCornerMark, "jiaobiao_PC.png", 35, 49, 0.43f, 255},
        {E::kDragMask, "mengban_PC.png", 27, 34, 0.43f, 255},
        {E::kBack, "paimian_Dipai_PC.png", 27, 34, 0.75f, 255},
        {E::kHalo, "guangquan_S.png", 43, 56, 1, 255}}},
  };
  for (const KindTable& t : kTables) {
    SCOPED_TRACE(t.kind);
    LMCardWidget* c = card(t.kind);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getCardKind(), t.kind);
    EXPECT_EQ(c->getFaceFrame(), kFolder + t.face);
    // Read after the card is made, because making a card is what loads the sheet into the cache.
    // The expected width thus follows the art and is not repeated in the table.
    const cocos2d::CCSize faceSize = cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()
                                         ->spriteFrameByName((kFolder + t.face).c_str())
                                         ->getRect()
                                         .size;
    EXPECT_EQ(c->getContentSize().width, faceSize.width);
    ASSERT_NE(c->getChildren(), nullptr);
    // Fatal on a mismatch, since the loop below indexes the child array by table row.
    ASSERT_EQ(c->getChildren()->count(), t.elements.size());
    // Starts all false; rows tick off their element, and what remains unticked is checked for
    // absence afterwards.
    bool present[E::kElementCount] = {};
    for (size_t i = 0; i < t.elements.size(); ++i) {
      const Element& e = t.elements[i];
      SCOPED_TRACE(e.frame);
      present[e.element] = true;
      cocos2d::CCSprite* sprite = c->getElement(e.element);
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(c->getChildren()->objectAtIndex(static_cast<unsigned>(i)), sprite) << "creation order";
      EXPECT_EQ(frame(c, e.element), e.frame);
      EXPECT_FLOAT_EQ(sprite->getPositionX(), e.x);
      EXPECT_FLOAT_EQ(sprite->getPositionY(), e.y);
      EXPECT_FLOAT_EQ(sprite->getScale(), e.scale);
      EXPECT_EQ(sprite->getOpacity(), e.opacity);
      EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.5f);
    }
    // For example, kind 0 has no second number or suit, the logo exists in kind 0 alone, and the
    // wild icon in kind 2 alone.
    for (int e = 0; e < E::kElementCount; ++e) {
      if (present[e]) continue;
      EXPECT_EQ(c->getElement(static_cast<E::Element>(e)), nullptr) << "element " << e;
    }
    // Operations on absent elements do nothing.
    c->setShowMingPaiLogo(true);
    c->setShowLaiziIcon(true, 1);
  }
}

// Creation can refuse a bad kind by returning null. The setter works on a card that already
// exists, so it falls back to 0; starting from kind 2 shows that the old value is not simply kept.
TEST_F(CardWidgetTest, TemplateTypesOutsideTheFourAreRefusedOrStoredAsZero) {
  EXPECT_EQ(LMCardWidget::create(7), nullptr);
  EXPECT_EQ(LMCardWidget::create(-1), nullptr);
  LMCardWidget* c = card(2);
  c->setCardKind(7);
  EXPECT_EQ(c->getCardKind(), 0);
  c->setCardKind(3);
  EXPECT_EQ(c->getCardKind(), 3);
}

// Input and expected look of one card. Shapes 1 to 4 are spades, hearts, clubs and diamonds;
// showNum is the number a wild card stands for, and -1 means none.
struct FaceCase {
  const char* what;
  int kind;
  bool laizi;
  int shape, number, showNum;
  int state;
  // element -> expected frame, empty for hidden
  std::vector<std::pair<E::Element, const char*>> shown;
  // May also name elements the kind lacks, as those count as hidden.
  std::vector<E::Element> hidden;
};

// Number frames run 1 to 13 for spades and clubs, 14 to 26 for hearts and diamonds, 27 to 39 for
// wild cards: a wild card standing for 9 uses 26 + 9 = 35, and its own red 5 in the second pair 13
// + 5 = 18. Court frames count three per suit, (shape - 1) * 3 + number - 10, so the king of clubs
// gives 6 + 3 = 9 and the queen of diamonds 9 + 2 = 11.
TEST_F(CardWidgetTest, NumbersSuitsCourtCardsAndJokersPickTheirFrames) {
  const FaceCase kCases[] = {
      {"wild 5 of hearts standing for 9",
       1,
       true,
       2,
       5,
       9,
       E::kStateFace,
       {{E::kNumber, "LargeCard_num_35.png"},
        {E::kSmallSuit, "LargeCard_huase_xiao_5.png"},
        {E::kBigSuit, "LargeCard_huase_da_5.png"},
        {E::kNumber2, "LargeCard_num_18.png"},
        {E::kSmallSuit2, "LargeCard_huase_xiao_2.png"}},
       {E::kCourt, E::kJokerTitle, E::kBack}},
      {"wild 5 of hearts standing for itself",
       1,
       true,
       2,
       5,
       5,
       E::kStateFace,
       {{E::kNumber, "LargeCard_num_31.png"}, {E::kBigSuit, "LargeCard_huase_da_5.png"}},
       {E::kNumber2, E::kSmallSuit2}},
      {"king of clubs",
       0,
       false,
       3,
       13,
       -1,
       E::kStateFace,
       {{E::kCourt, "LargeCard_huase_9.png"},
        {E::kNumber, "LargeCard_num_13.png"},
        {E::kSmallSuit, "LargeCard_huase_xiao_3.png"}},
       {E::kBigSuit}},
      {"ten of clubs", 0, false, 3, 10, -1, E::kStateFace, {{E::kBigSuit, "LargeCard_huase_da_3.png"}}, {E::kCourt}},
      {"queen of diamonds, middle size",
       2,
       false,
       4,
       12,
       -1,
       E::kStateFace,
       {{E::kCourt, "DipaiCard_huase_11.png"}, {E::kNumber, "DipaiCard_num_25.png"}},
       {E::kBigSuit}},
      {"jack of spades, small size", 3, false, 1, 11, -1, E::kStateFace, {{E::kCourt, "MingCard_huase_1.png"}}, {}},
      {"big joker of any shape",
       1,
       false,
       3,
       15,
       -1,
       E::kStateJoker,
       {{E::kJokerTitle, "LargeCard_king_title_15.png"}, {E::kJokerPicture, "LargeCard_king_huase_15.png"}},
       {E::kNumber, E::kSmallSuit, E::kBigSuit, E::kCourt, E::kBack}},
      {"small joker, middle size",
       2,
       false,
       0,
       14,
       -1,
       E::kStateJoker,
       {{E::kJokerTitle, "DipaiCard_king_title_14.png"}},
       {E::kNumber}},
      {"number 16 shows the back", 1, false, 1, 16, -1, E::kStateBack, {{E::kBack, "paibei_PC.png"}}, {E::kNumber}},
      {"shape 0 shows the back", 1, false, 0, 7, -1, E::kStateBack, {{E::kBack, "paibei_PC.png"}}, {E::kNumber}},
  };
  for (const FaceCase& c : kCases) {
    SCOPED_TRACE(c.what);
    LMCardWidget* w = card(c.kind);
    // Set before the parameters, so that the card is already wild when its frames are picked. The
    // other rows rely on a new card not being wild.
    if (c.laizi) w->setLaizi(true);
    // The table's values, -1 to 16, fit in int8_t, so the casts lose nothing. The level 7 has no
    // part in the expected frames and is there to be read back.
    w->setCardParam(static_cast<int8_t>(c.shape), static_cast<int8_t>(c.number), 7, static_cast<int8_t>(c.showNum));
    EXPECT_EQ(w->getDisplayState(), c.state);
    for (const auto& s : c.shown) {
      EXPECT_TRUE(shown(w, s.first)) << s.second;
      EXPECT_EQ(frame(w, s.first), s.second);
    }
    for (E::Element h : c.hidden) EXPECT_FALSE(shown(w, h)) << "element " << h;
    // The data comes back as given even where the card shows its back: number 16 and shape 0 are
    // stored, not clamped or cleared.
    const cocos2d::ui::LMCardData data = w->getCardData();
    EXPECT_EQ(data.shape, c.shape);
    EXPECT_EQ(data.number, c.number);
    EXPECT_EQ(data.level, 7);
    EXPECT_EQ(data.nShowNum, c.showNum);
  }
}

// A name is "[shape,number]", with padding allowed before the shape. Shape 5 in a name stands for
// the wild suit and turns the wild flag on.
TEST_F(CardWidgetTest, CardNamesAndTheWildSuitShowTheNamedCard) {
  LMCardWidget* w = card(1);
  // Starts from an ace of spades so that the change of shape and number shows, with a level the
  // name cannot carry.
  w->setCardParam(1, 1, 12, -1);
  w->setCardName("[ 4,12]");
  // The name is returned as it was passed, padding included, not rebuilt from the parsed numbers.
  EXPECT_EQ(w->getCardName(), "[ 4,12]");
  EXPECT_EQ(w->getCardData().shape, 4);
  EXPECT_EQ(w->getCardData().number, 12);
  EXPECT_EQ(w->getCardData().level, 12) << "the level stays";
  EXPECT_EQ(frame(w, E::kCourt), "LargeCard_huase_11.png");
  w->setCardName("[5,7]");
  EXPECT_TRUE(w->isLaizi());
  // Wild numbers start after 26, so 7 gives 26 + 7 = 33.
  EXPECT_EQ(frame(w, E::kNumber), "LargeCard_num_33.png");
  EXPECT_FALSE(shown(w, E::kNumber2)) << "a named card has no second number";
  // A name that cannot be parsed turns the card to its back; the wild 7 shown before does not
  // stay.
  w->setCardName("nonsense");
  EXPECT_EQ(w->getDisplayState(), E::kStateBack);
}

// Kinds 0 and 1 are both run because they show the back differently: kind 0 swaps its own face
// frame, while kind 1 shows the back element on top.
TEST_F(CardWidgetTest, FaceDownKeepsTheBackUntilTurnedUpAndEveryStateHidesTheOverlays) {
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    LMCardWidget* w = card(kind);
    w->setCardParam(2, 9, 7, -1);
    // The overlays are switched on first, so that their absence after turning the card down is an
    // effect of the turn and not the initial state.
    w->setShowCornerMark(true);
    w->setMarked(true);
    w->setDragMask(true);
    w->setFaceDown(true);
    EXPECT_EQ(w->getDisplayState(), E::kStateBack);
    EXPECT_FALSE(w->isShowCornerMark());
    EXPECT_FALSE(w->isMarked());
    EXPECT_FALSE(shown(w, E::kDragMask));
    EXPECT_FALSE(shown(w, E::kNumber));
    if (kind == 0) {
      EXPECT_EQ(w->getFaceFrame(), kFolder + "paibei_PC.png") << "the large card shows its back as its own frame";
      EXPECT_FALSE(shown(w, E::kBack));
    } else {
      EXPECT_TRUE(shown(w, E::kBack));
    }
    // A new card given while face down must not reveal itself. It differs from the first one, so
    // turning up proves which of the two is drawn.
    w->setCardParam(1, 13, 11, -1);
    EXPECT_EQ(w->getDisplayState(), E::kStateBack) << "stored, still face down";
    w->setFaceDown(false);
    EXPECT_EQ(w->getDisplayState(), E::kStateFace);
    // The king of spades, 0 * 3 + 13 - 10 = 3, and not the 9 of hearts set at the start, which
    // would have no court picture.
    EXPECT_EQ(frame(w, E::kCourt), "LargeCard_huase_3.png");
    EXPECT_FALSE(shown(w, E::kBack));
    if (kind == 0) {
      // The large card has to get its face frame back, since the back had taken its place.
      EXPECT_EQ(w->getFaceFrame(), kFolder + "paimian_XL_PC.png");
    }
  }
}

TEST_F(CardWidgetTest, OverlaysAndOpacity) {
  // Kind 2 is the one with a wild icon; on the other kinds the icon calls do nothing.
  LMCardWidget* w = card(2);
  w->setCardParam(1, 3, 1, -1);
  w->setShowLaiziIcon(true, 1);
  EXPECT_TRUE(shown(w, E::kWildIcon));
  EXPECT_EQ(frame(w, E::kWildIcon), "LaiziIcon_1.png");
  // Hiding takes -1 for the icon number, as no frame is needed.
  w->setShowLaiziIcon(false, -1);
  EXPECT_FALSE(shown(w, E::kWildIcon));
  w->setMarked(true);
  EXPECT_TRUE(shown(w, E::kHalo));
  LMCardWidget* large = card(1);
  // Opacity is set flat on the children, not scaled by their own value: scaling would leave the
  // second number at about 90 * 180 / 255 = 63.
  large->setOpacity(90);
  EXPECT_EQ(large->getOpacity(), 90);
  EXPECT_EQ(large->getElement(E::kNumber2)->getOpacity(), 90) << "the faded pair loses its 180";
}

// Records who was reported and when, with the same index in both vectors. It derives from CCObject
// because callfuncN_selector casts to a CCObject member function.
class FlipProbe : public cocos2d::CCObject {
public:
  void onFlipped(cocos2d::CCNode* node) {
    flipped.push_back(node);
    at.push_back(cocos2d::CCDirector::sharedDirector()->getEngineTime());
  }
  std::vector<cocos2d::CCNode*> flipped;
  std::vector<double> at;
};

// With d = 0.4 the steps look at 0.18, just before the half, at 0.22, just after it, and at 0.47,
// past the end.
TEST_F(CardWidgetTest, TheFlipTurnsTheFaceUpHalfWayAndReportsAtTheEnd) {
  LMCardWidget* w = card(2);
  // The card must be in the running scene, since actions on a node outside it do not advance.
  m_scene->addChild(w);
  w->setCardParam(3, 6, 4, -1);
  // The flip is played from the back, so the card set just before stays unseen until the half.
  w->setFaceDown(true);
  FlipProbe probe;
  const double start = now();
  w->playRotationAction(0.4f, &probe, callfuncN_selector(FlipProbe::onFlipped));
  advance(0.18);
  EXPECT_TRUE(w->isFaceDown());
  advance(0.04);
  EXPECT_FALSE(w->isFaceDown()) << "face up at d/2";
  EXPECT_EQ(frame(w, E::kNumber), "DipaiCard_num_6.png");
  EXPECT_TRUE(probe.flipped.empty());
  advance(0.25);
  // Fatal unless there is exactly one report, as the lines below read entry 0; a second report
  // would fail as well.
  ASSERT_EQ(probe.flipped.size(), 1u);
  EXPECT_EQ(probe.flipped[0], w);
  // The tolerance allows for the report coming with a frame, not at the exact moment.
  EXPECT_NEAR(probe.at[0] - start, 0.4, 0.02);
  w->removeFromParent();
}

// A failed read must not be remembered as done. Each case makes a new card and expects its own log
// line, which shows that the file is tried again every time.
TEST_F(CardWidgetTest, AnUnreadableCardLayoutIsLoggedAndReadAgainByTheNextCard) {
  namespace fs = std::filesystem;
  const fs::path layout = fs::path(m_dir.path()) / "image/UI/playing_pc/CardWidgetEx_1.json";
  // Kept in memory because the cases delete or overwrite the file, and the last part needs it
  // back.
  const std::string good = lmtest::ReadFile(layout.string());
  // Frames left in the cache from an earlier load would let a card draw itself without reading the
  // layout.
  cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  struct Case {
    const char* what;
    // Empty means that no file is written. The zero-byte case passes its length of 3 to the
    // string, since a plain literal would end at the zero and turn into the missing case.
    std::string content;
    const char* logged;
  };
  const Case kCases[] = {
      {"missing", "", "read json file[image/UI/playing_pc/CardWidgetEx_1.json] error!"},
      {"starts with a zero byte", std::string("\0{}", 3),
       "read json file[image/UI/playing_pc/CardWidgetEx_1.json] error!"},
      {"invalid JSON", "{\"textures\": [", "parseAndLoadResource hase Parse Error"},
      {"no textures", "{\"widgetTree\":{}}", "parseAndLoadResource json pasre sucess"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Removed first, so the missing case really has no file and no content is left from the case
    // before.
    fs::remove(layout);
    if (!c.content.empty()) m_dir.write("image/UI/playing_pc/CardWidgetEx_1.json", c.content);
    lmtest::LogCapture log;
    LMCardWidget* w = LMCardWidget::create(1);
    ASSERT_NE(w, nullptr) << "a card without its sheet is still made";
    EXPECT_TRUE(log.contains(c.logged));
    // No sheet is recorded after a failure, even when the JSON parses but names no textures; the
    // empty name is what makes the next card try again.
    EXPECT_TRUE(LMCardWidget::loadedSheet().empty());
    EXPECT_FLOAT_EQ(w->getContentSize().width, 86) << "nominal size without the sheet";
    EXPECT_FALSE(shown(w, E::kNumber)) << "a missing frame leaves its element hidden";
    // Setting a card afterwards does not bring the frames in: the sheet is read when a card is
    // made.
    w->setCardParam(1, 5, 3, -1);
    EXPECT_FALSE(shown(w, E::kNumber));
  }
  m_dir.write("image/UI/playing_pc/CardWidgetEx_1.json", good);
  LMCardWidget* w = LMCardWidget::create(1);
  EXPECT_EQ(LMCardWidget::loadedSheet(), kFolder + "CardWidgetEx_1.plist");
  w->setCardParam(1, 5, 3, -1);
  EXPECT_TRUE(shown(w, E::kNumber));
  // After the cache is purged the next card adds the recorded sheet again.
  cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  // A card of kind 0 is served by the sheet that a card of kind 1 loaded. The ace of diamonds
  // takes number frame 13 + 1 = 14.
  LMCardWidget* again = LMCardWidget::create(0);
  again->setCardParam(4, 1, 12, -1);
  EXPECT_TRUE(shown(again, E::kNumber));
  EXPECT_EQ(frame(again, E::kNumber), "LargeCard_num_14.png");
}

TEST_F(CardWidgetTest, AFrameMissingFromTheSheetIsLoggedOnceAndItsElementStaysHidden) {
  LMCardWidget* first = card(1);
  // Frame 20 is the red 7, 13 + 7, used by both the 7 of hearts and the 7 of diamonds below. It
  // goes after the first card is made, so that the sheet is already loaded.
  cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName(
      (kFolder + "LargeCard_num_20.png").c_str());
  lmtest::LogCapture log;
  first->setCardParam(2, 7, 5, -1);
  LMCardWidget* second = card(1);
  second->setCardParam(4, 7, 5, -1);
  // Two cards asked for the frame and one line was logged, so the note of what is missing is
  // shared between cards, not kept per card.
  EXPECT_EQ(log.count("LargeCard_num_20.png"), 1u);
  EXPECT_FALSE(shown(first, E::kNumber));
  EXPECT_TRUE(shown(first, E::kBigSuit)) << "the rest of the card is drawn";
  // The 7 of spades uses frame 7, which is still in the cache, so the element hidden by the
  // missing frame must become visible again.
  second->setCardParam(1, 7, 5, -1);
  EXPECT_TRUE(shown(second, E::kNumber)) << "a frame that is there shows again";
}

}  // namespace
}  // namespace cardtest
