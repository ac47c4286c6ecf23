// Cards and wild cards: codes, levels, ordering, wild state, substitutes and copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Data/CardTestSupport.h"
#include "Data/Source/Card.h"
#include "Data/Source/CardWild.h"
#include "Data/Source/CardWildEx.h"
#include "support/LogCapture.h"

using cardtest::ScopedWild;

namespace {

// The text is copied into the returned string before the local buffer goes away.
std::string TextOf(const CCard& card) {
  char buffer[32];
  return card.toString(buffer, sizeof(buffer));
}

TEST(CardTest, CodesDecodeAndEncodeBothWays) {
  struct Case {
    uint8_t code;
    uint8_t number;
    uint8_t shape;
  };
  // For numbers 1 to 13 the code is number + 13 * (shape - 1), so 20 is the 7 of shape 2. The
  // jokers 53 and 54 and the blank 0 have shape 0.
  const Case kCases[] = {
      {0, 0, 0},   {1, 1, 1},  {13, 13, 1}, {14, 1, 2},  {26, 13, 2}, {27, 1, 3},
      {39, 13, 3}, {40, 1, 4}, {52, 13, 4}, {53, 14, 0}, {54, 15, 0}, {20, 7, 2},
  };
  for (const Case& c : kCases) {
    // No code decodes to shape 9, so a shape left over from construction would show.
    CCard card(9, 9);
    ASSERT_TRUE(card.setCardByCode(c.code)) << int(c.code);
    EXPECT_EQ(card.getNumber(), c.number) << int(c.code);
    EXPECT_EQ(card.getShape(), c.shape) << int(c.code);
    EXPECT_EQ(card.getLevel(), CardLevelOfNumber(c.number)) << int(c.code);
    EXPECT_EQ(card.getCode(), c.code) << int(c.code);
    EXPECT_EQ(CCard(c.number, c.shape).getCode(), c.code) << int(c.code);
  }
}

TEST(CardTest, CodesBeyondTheDeckAreRefusedAndLogged) {
  lmtest::LogCapture log;
  // 55 is the first code past the big joker's 54.
  for (uint8_t code : {uint8_t{55}, uint8_t{100}, uint8_t{255}}) {
    CCardWildEx card(7, 2);
    EXPECT_FALSE(card.setCardByCode(code));
    // The face held before a refused code stays whole; neither number nor shape is half changed.
    EXPECT_EQ(card.getNumber(), 7);
    EXPECT_EQ(card.getShape(), 2);
  }
  EXPECT_EQ(log.count("[setCardByCode]: card code"), 3u);
}

TEST(CardTest, LevelsRunFromThreeToBigJoker) {
  // Indexed by number: 3 has level 1, K level 11, then A 12 and 2 13, with the jokers above them
  // and the blank at 0.
  const uint8_t kLevels[16] = {0, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15};
  for (uint8_t number = 0; number < 16; ++number) {
    EXPECT_EQ(CardLevelOfNumber(number), kLevels[number]) << int(number);
    EXPECT_EQ(CCard(number, 1).getLevel(), kLevels[number]) << int(number);
  }
}

TEST(CardTest, BiggerByLevelThenSmallerShape) {
  struct Case {
    CCard a;
    CCard b;
    bool aBigger;
  };
  const Case kCases[] = {
      {CCard(1, 1), CCard(1, 3), true},  // equal levels: the smaller shape ranks higher
      {CCard(1, 3), CCard(1, 1), false},  {CCard(2, 4), CCard(1, 1), true},   // 2 over A
      {CCard(3, 1), CCard(13, 4), false},                                     // 3 lowest
      {CCard(15, 0), CCard(14, 0), true},                                     // big joker over small
      {CCard(14, 0), CCard(2, 1), true},  {CCard(5, 2), CCard(5, 2), false},  // never bigger than itself
  };
  // Shape counts only between equal levels: the 2 of shape 4 beats the A of shape 1, 13 against
  // 12, although its shape is the lower-ranking one.
  for (const Case& c : kCases) {
    EXPECT_EQ(c.a.bigger(c.b), c.aBigger) << TextOf(c.a) << " vs " << TextOf(c.b);
  }
}

TEST(CardTest, FaceTexts) {
  struct Case {
    uint8_t number;
    const char* text;
  };
  const Case kCases[] = {{1, "A"},   {11, "J"},       {12, "Q"},       {13, "K"}, {2, "2"},
                         {10, "10"}, {14, "Joker_j"}, {15, "Joker_s"}, {0, "0"}};
  // The text gives the number's face alone, so two shapes of one number read the same.
  for (const Case& c : kCases) EXPECT_EQ(TextOf(CCard(c.number, 1)), c.text);
  char tiny[3];
  // A short buffer cuts the text and still ends it: two characters and the terminator fill the
  // three bytes.
  EXPECT_STREQ(CCard(14, 0).toString(tiny, sizeof(tiny)), "Jo");
}

TEST(CardTest, EqualityIsSameFace) {
  EXPECT_TRUE(CCard(5, 2).isEqual(CCard(5, 2)));
  EXPECT_FALSE(CCard(5, 2).isEqual(CCard(5, 3)));
  EXPECT_FALSE(CCard(5, 2).isEqual(CCard(6, 2)));
}

TEST(CardWildTest, WildNumberMakesMatchingCardsFree) {
  ScopedWild wild(5, 0);
  CCardWild five(0, 0);
  // Taking a code also works out the wild state, so no updateWild is needed, unlike after the
  // constructor below.
  ASSERT_TRUE(five.setCardByCode(5 + 13));  // the 5 of shape 2
  EXPECT_TRUE(five.isWild());
  EXPECT_TRUE(five.isFree());
  CCardWild six(0, 0);
  six.setCardByCode(6);
  EXPECT_FALSE(six.isWild());
  // Construction does not compute the wild state.
  CCardWild built(5, 1);
  EXPECT_FALSE(built.isWild());
  built.updateWild();
  EXPECT_TRUE(built.isWild());
}

TEST(CardWildTest, ChangeToMakesTheCardPlayAsItsSubstitute) {
  ScopedWild wild(5, 0);
  CCardWild five(5, 2);
  five.updateWild();
  // changeTo takes a card code, not a number: 13 is K of shape 1, and 26 would be K of shape 2.
  ASSERT_TRUE(five.changeTo(13));  // the K of shape 1
  EXPECT_EQ(TextOf(five), "5->K");
  ASSERT_NE(five.getRealCard(), nullptr);
  EXPECT_EQ(five.getRealCard()->getNumber(), 13);
  EXPECT_EQ(five.getRealCard()->getShape(), 1);

  CCardWild kingOf2(13, 2);
  CCardWild queen(12, 1);
  // Both play as K at level 11, so the shapes decide, 1 ahead of 2. The card's own 5 plays no
  // part.
  EXPECT_TRUE(five.bigger(kingOf2));  // plays as the K of shape 1
  EXPECT_FALSE(kingOf2.bigger(five));
  EXPECT_TRUE(five.bigger(queen));
  CCardWild kingOf1(13, 1);
  // Equality follows the substitute too, so a 5 can equal a K.
  EXPECT_TRUE(five.isEqual(kingOf1));
  EXPECT_FALSE(five.isEqual(kingOf2));

  CCardWild freeFive(5, 3);
  freeFive.updateWild();
  EXPECT_TRUE(freeFive.bigger(five));  // a free wild card ranks above every other
  EXPECT_FALSE(five.bigger(freeFive));
  EXPECT_FALSE(five.isEqual(freeFive));

  // A new substitute replaces the old; updateWild and setCard drop it.
  ASSERT_TRUE(five.changeTo(1));
  EXPECT_EQ(TextOf(five), "5->A");
  five.updateWild();
  EXPECT_TRUE(five.isFree());
  EXPECT_EQ(TextOf(five), "5");
  five.changeTo(2);
  // Even with the same number and shape, setCard clears the wild state along with the substitute.
  // The card is not wild again until updateWild runs, although 5 is still the wild number.
  five.setCard(5, 2);
  EXPECT_FALSE(five.isWild());
  EXPECT_EQ(five.realCard(), nullptr);
}

TEST(CardWildTest, FreeWildCardsCompareByOwnFace) {
  ScopedWild wild(5, 9);
  CCardWildEx five(5, 1);
  CCardWildEx nine(9, 3);
  CCardWildEx otherFive(5, 2);
  five.updateWild();
  nine.updateWild();
  otherFive.updateWild();
  // Which wild number a card matches gives no rank: the 9 wins by its level, 7 against 3, and
  // between the two 5s the smaller shape wins.
  EXPECT_TRUE(nine.bigger(five));
  EXPECT_FALSE(five.bigger(nine));
  EXPECT_TRUE(five.bigger(otherFive));
  EXPECT_FALSE(five.isEqual(otherFive));
  CCardWildEx sameFive(5, 1);
  sameFive.updateWild();
  EXPECT_TRUE(five.isEqual(sameFive));
  EXPECT_TRUE(five.biggerAsSelf(otherFive));
}

TEST(CardWildTest, ChangeToOnACardThatIsNotWildIsLoggedAndRefused) {
  ScopedWild wild(5, 0);
  lmtest::LogCapture log;
  CCardWild six(6, 2);
  six.updateWild();
  EXPECT_FALSE(six.changeTo(13));
  EXPECT_EQ(six.realCard(), nullptr);
  EXPECT_TRUE(log.contains("[changeTo]: not wild card! number=6, shape=2"));
  // Without a substitute realCard gives null, while getRealCard falls back to the card itself, so
  // its result can be used without a null check here.
  EXPECT_EQ(six.getRealCard(), &six);

  CCardWild five(5, 1);
  five.updateWild();
  // Code 60 is past the deck. The refusal leaves the card wild and free, as if nothing had been
  // asked.
  EXPECT_FALSE(five.changeTo(60));
  EXPECT_TRUE(five.isFree());
  EXPECT_EQ(five.getRealCard(), &five);
  EXPECT_TRUE(log.contains("[getRealCard]: target NULL!"));
}

TEST(CardWildTest, ClassMismatchIsLoggedAndFalse) {
  lmtest::LogCapture log;
  CCardWild wildClass(7, 1);
  CCard plain(3, 1);
  // A false result here is no ranking: the 7 has the higher level, but a CCardWild does not
  // compare itself with a plain CCard.
  EXPECT_FALSE(wildClass.bigger(plain));
  EXPECT_FALSE(wildClass.isEqual(CCard(7, 1)));
  // One of the two messages comes from isEqual, which logs under the same [bigger] text.
  EXPECT_EQ(log.count("[bigger]: not fit class!"), 2u);
  EXPECT_TRUE(plain.isEqual(CCard(3, 1)));
}

TEST(CardWildTest, WhichClassesCountAsWildUnderOneAndTwoWildNumbers) {
  struct Case {
    int wild;
    int exWild;
    uint8_t number;
    bool wildCard;  // CCardWild
    bool wildEx;    // CCardWildEx
    bool exFlag;    // CCardWildEx::isExWild
  };
  // The second wild number counts for CCardWildEx but not for CCardWild, and isExWild tells it
  // from the first. A 0 in either place switches that number off, so 0/9 still makes the 9 wild
  // for CCardWildEx.
  const Case kCases[] = {
      {5, 9, 9, false, true, true}, {5, 9, 5, true, true, false},   {5, 9, 7, false, false, false},
      {5, 0, 5, true, true, false}, {0, 0, 5, false, false, false}, {0, 9, 9, false, true, true},
  };
  for (const Case& c : kCases) {
    ScopedWild wild(c.wild, c.exWild);
    CCardWild one(c.number, 2);
    CCardWildEx two(c.number, 2);
    CCard plain(c.number, 2);
    // The constructors leave the wild state unset, so each card has to be updated under the
    // numbers now in force.
    one.updateWild();
    two.updateWild();
    plain.updateWild();
    EXPECT_EQ(one.isWild(), c.wildCard) << c.wild << "/" << c.exWild << " " << int(c.number);
    EXPECT_EQ(two.isWild(), c.wildEx) << c.wild << "/" << c.exWild << " " << int(c.number);
    EXPECT_EQ(two.isExWild(), c.exFlag) << c.wild << "/" << c.exWild << " " << int(c.number);
  }
}

TEST(CardWildTest, CopiesOwnTheirSubstitutes) {
  ScopedWild wild(6, 9);
  CCardWildEx source(9, 3);
  source.updateWild();
  ASSERT_TRUE(source.isExWild());
  ASSERT_TRUE(source.changeTo(13));
  // The copy takes the wild state and the substitute but not the isExWild flag, so code that reads
  // the flag of a copy must call updateWild first.
  CCardWildEx copy(source);
  EXPECT_TRUE(copy.isWild());
  EXPECT_FALSE(copy.isExWild());  // waits for the next updateWild
  ASSERT_NE(copy.realCard(), nullptr);
  EXPECT_EQ(copy.realCard()->getNumber(), 13);
  EXPECT_EQ(copy.realCard()->getShape(), 1);
  EXPECT_EQ(copy.realCard()->getLevel(), 11);
  ASSERT_TRUE(copy.changeTo(1));
  EXPECT_EQ(source.realCard()->getNumber(), 13);
  EXPECT_EQ(TextOf(source), "9->K");
  EXPECT_EQ(TextOf(copy), "9->A");
  // This brings the flag back at a price: updateWild also drops the substitute.
  copy.updateWild();
  EXPECT_TRUE(copy.isExWild());

  CCardWildEx assigned(3, 1);
  // Assignment replaces the card's own face as well, so the 3 becomes a 9 that plays as K.
  assigned = source;
  EXPECT_EQ(TextOf(assigned), "9->K");
  // The substitute is each card's own value: a change of either leaves the other as it was.
  ASSERT_TRUE(assigned.changeTo(40));
  EXPECT_EQ(TextOf(assigned), "9->A");
  EXPECT_EQ(assigned.realCard()->getShape(), 4);
  EXPECT_EQ(TextOf(source), "9->K");
  ASSERT_TRUE(source.changeTo(53));
  EXPECT_EQ(TextOf(assigned), "9->A");
  EXPECT_EQ(TextOf(source), "9->Joker_j");
}

TEST(CardWildTest, EverySubstituteIsTheFaceItsCodeDecodesTo) {
  ScopedWild wild(6, 0);
  // Code 0 belongs to the range: a wild card may play as the blank card, which is not the same as
  // having no substitute.
  for (int code = 0; code <= CCard::kMaxCode; ++code) {
    CCardWild six(6, 3);
    six.updateWild();
    ASSERT_TRUE(six.changeTo(static_cast<uint8_t>(code))) << code;
    // No code decodes to 99, so a value that DecodeCode failed to write would show.
    uint8_t number = 99;
    uint8_t shape = 99;
    ASSERT_TRUE(CCard::DecodeCode(static_cast<uint8_t>(code), &number, &shape));
    const CCard* real = six.realCard();
    ASSERT_NE(real, nullptr) << code;
    EXPECT_EQ(real->getNumber(), number) << code;
    EXPECT_EQ(real->getShape(), shape) << code;
    EXPECT_EQ(real->getLevel(), CardLevelOfNumber(number)) << code;
    EXPECT_EQ(real->getCode(), code) << code;
    // The substitute has wild kind 0 even for code 6, whose number is the wild number in force.
    EXPECT_EQ(real->wildKind(), 0) << code;
    // With a substitute in place both getters return the same object.
    EXPECT_EQ(six.getRealCard(), real) << code;
  }
}

}  // namespace
