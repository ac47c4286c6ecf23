// Hint search and bomb hints: exact hint lists in order, the lead suggestion, and a property
// over random hands: every hint is part of the hand and beats the last play.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsHinter.h"

using namespace cardtest;

namespace {

const char* FaceOfLevel(int level) {
  // The index is the level, so A and 2 follow K, and the jokers come after them. The entries for 0
  // and 16 are no faces; "16" shows up as the key of plays made of wild cards alone.
  static const char* const kFaces[] = {"0", "3", "4", "5", "6", "7",  "8",  "9", "10",
                                       "J", "Q", "K", "A", "2", "SJ", "BJ", "16"};
  return level >= 0 && level <= 16 ? kFaces[level] : "?";
}

// "type:key cards", cards sorted, a wild card written "w" and the face it plays as; a hint
// without a reading is "-".
std::string Describe(const CCardsEx& hint) {
  std::vector<std::string> cards;
  for (int i = 0; i < hint.count(); ++i) {
    const CCardsEx::Entry& e = hint.entry(i);
    // The own level tells whether the card is wild, the effective level what it plays as: a wild 9
    // standing for a 7 becomes "w7", and one left free becomes "w9" only if its effective level is
    // that of the 9.
    cards.push_back(std::string(e.ownLevel == 16 ? "w" : "") + FaceOfLevel(e.effLevel));
  }
  // Sorting the texts makes the result independent of the entry order in the buffer. It is plain
  // string order, so digits come before capitals, "BJ" before "SJ", and the "w" cards last.
  std::sort(cards.begin(), cards.end());
  std::string text = hint.readingCount() == 0
                         ? std::string("-")
                         : std::to_string(hint.readingType(0)) + ":" + FaceOfLevel(hint.readingKey(0));
  for (const auto& c : cards) text += " " + c;
  return text;
}

std::vector<std::string> Hints(const std::string& lastFaces, int lastType, const std::string& handFaces) {
  CardSet lastSet;
  FillSet(lastSet, lastFaces);
  std::vector<std::unique_ptr<CardSet>> readings;
  lastSet.GetAllTypedSets(readings);
  CCardsEx last;
  for (const auto& r : readings) {
    if (r->type == lastType) {
      // The set already carries its type, so the buffer takes over exactly this one reading. That
      // matters where the same cards can be read in more than one way.
      last.initFromSet(*r);
      break;
    }
  }
  // Guards against a test row whose cards do not have the stated type; without it the hints would
  // be compared for the wrong last play.
  EXPECT_EQ(last.readingType(0), lastType) << lastFaces;
  CardSet handSet;
  FillSet(handSet, handFaces);
  CCardsEx hand;
  hand.loadCards(handSet);
  CCardsHinter hinter;
  std::vector<CCardsEx> out;
  const bool found = hinter.GetHints(last, hand, out);
  // The return value and the list must agree: true exactly when at least one hint was made.
  EXPECT_EQ(found, !out.empty());
  std::vector<std::string> described;
  for (const CCardsEx& h : out) described.push_back(Describe(h));
  return described;
}

using Texts = std::vector<std::string>;

// Hints of the last play's own type come first, followed by soft bombs, natural bombs, four wild
// cards, long bombs, long wild bombs and the rocket, as far as each may beat the last play. Long
// bombs are ordered by size and then by level: with 5 5, 8 8 8 and four wild cards in hand, the
// five-card bombs of both levels come before the six-card ones.
TEST(CardsHinterTest, HintListsInOrder) {
  struct Case {
    const char* name;
    int wild;
    int exWild;
    const char* last;
    // Picks the reading of the last play, since its cards alone may allow several.
    int lastType;
    const char* hand;
    // Compared as a whole, so order and repeats count: three wild 9s give the pair "w9 w9" twice,
    // and both are expected.
    Texts hints;
  };
  // The text after the colon starts with the key and the cards follow: "20:7 7 7 7 w7" is type 20
  // with key 7, made of three 7s and one wild card, four cards in all. In the first row 3 and 4
  // are missing because their levels 1 and 2 are not above the 5's level 3. The loose 8, 2 and
  // jokers precede 6 and 9, which have to be taken out of a pair and a four.
  const Case kCases[] = {
      {"singles, then the bomb, then the rocket",
       0,
       0,
       "5",
       E_CARD_TYPE_SINGLE,
       "3 4 6 6 8 9 9 9 9 2 SJ BJ",
       {"1:8 8", "1:2 2", "1:SJ SJ", "1:BJ BJ", "1:6 6", "1:9 9", "15:9 9 9 9 9", "25:BJ BJ SJ"}},
      {"one wild card as its own face, soft bomb, bomb",
       9,
       0,
       "5",
       E_CARD_TYPE_SINGLE,
       "6 6 7 7 7 8 8 8 8 2 SJ 9",
       {"1:2 2", "1:SJ SJ", "1:9 w9", "1:6 6", "1:7 7", "1:8 8", "20:7 7 7 7 w7", "15:8 8 8 8 8"}},
      {"pairs completed by wild cards, then the wild pair",
       9,
       0,
       "4 4",
       E_CARD_TYPE_PAIR,
       "3 6 7 9 9",
       {"3:6 6 w6", "3:7 7 w7", "3:9 w9 w9"}},
      {"pairs held twice, then from triples and fours",
       0,
       0,
       "4 4",
       E_CARD_TYPE_PAIR,
       "3 3 6 6 6 8 8 K K 2 2 2 2",
       {"3:8 8 8", "3:K K K", "3:6 6 6", "3:2 2 2", "15:2 2 2 2 2"}},
      {"triples: natural, wild, completed, from a four",
       9,
       0,
       "3 3 3",
       E_CARD_TYPE_TRIPLE,
       "5 5 5 9 9 9 6 7 7 8 8 8 8",
       {"5:5 5 5 5", "5:9 w9 w9 w9", "5:6 6 w6 w6", "5:7 7 7 w7", "5:8 8 8 8", "20:5 5 5 5 w5", "20:6 6 w6 w6 w6",
        "20:7 7 7 w7 w7", "15:8 8 8 8 8"}},
      {"the fourth card of a four as the single",
       0,
       0,
       "5 5 5 3",
       E_CARD_TYPE_TRIPLE_WITH_SINGLE,
       "8 8 8 8 10 Q",
       {"7:8 8 8 8 8", "15:8 8 8 8 8"}},
      {"no straight repeating 10 to A", 9, 0, "10 J Q K A", E_CARD_TYPE_STRAIGHT, "J Q K A 9", {}},
      {"a wild card fills the gap of a straight",
       9,
       0,
       "3 4 5 6 7",
       E_CARD_TYPE_STRAIGHT,
       "4 5 6 8 9",
       {"2:4 4 5 6 8 w7"}},
      {"pair straights", 9, 0, "3 3 4 4 5 5", E_CARD_TYPE_PAIR_STRAIGHT, "5 5 6 7 7 9 K", {"4:5 5 5 6 7 7 w6"}},
      {"planes without a reading, in order",
       0,
       0,
       "3 3 3 4 4 4",
       E_CARD_TYPE_PLANE,
       "Q Q Q K K K A A A",
       {"- K K K Q Q Q", "- A A A K K K"}},
      {"a four is never split into a plane",
       9,
       0,
       "3 3 3 4 4 4",
       E_CARD_TYPE_PLANE,
       "7 7 7 8 8 8 8 9 9 9",
       {"- 7 7 7 w6 w6 w6", "20:7 7 7 7 w7", "15:8 8 8 8 8"}},
      {"a plane with one kicker short gives nothing",
       0,
       0,
       "3 3 3 4 4 4 5 6",
       E_CARD_TYPE_PLANE_WITH_SINGLES,
       "7 7 7 8 8 8 9",
       {}},
      {"a plane with two kickers",
       0,
       0,
       "3 3 3 4 4 4 5 6",
       E_CARD_TYPE_PLANE_WITH_SINGLES,
       "7 7 7 8 8 8 9 9",
       {"9:8 7 7 7 8 8 8 9 9"}},
      {"triple with a pair",
       0,
       0,
       "3 3 3 4 4",
       E_CARD_TYPE_TRIPLE_WITH_PAIR,
       "5 5 5 6 6 7 7 7",
       {"8:5 5 5 5 6 6", "8:7 6 6 7 7 7"}},
      {"four with two and four with two pairs",
       0,
       0,
       "3 3 3 3 4 5",
       E_CARD_TYPE_FOUR_WITH_TWO,
       "6 6 6 6 7 8 9 9",
       {"13:6 6 6 6 6 7 8", "15:6 6 6 6 6"}},
      {"four with two pairs",
       0,
       0,
       "3 3 3 3 4 4 5 5",
       E_CARD_TYPE_FOUR_WITH_TWO_PAIRS,
       "6 6 6 6 7 7 9 9 K",
       {"14:6 6 6 6 6 7 7 9 9", "15:6 6 6 6 6"}},
      {"only bombs above a bomb, then four wild cards",
       9,
       0,
       "5 5 5 5",
       E_CARD_TYPE_BOMB,
       "3 3 3 3 7 7 7 7 6 6 6 9 9 9 9",
       {"15:7 7 7 7 7", "21:16 w9 w9 w9 w9"}},
      {"above a soft bomb: higher soft bombs and bombs",
       9,
       0,
       "7 7 7 9",
       E_CARD_TYPE_SOFT_BOMB,
       "9 8 8 8 5 5 5 5",
       {"20:8 8 8 8 w8", "15:5 5 5 5 5"}},
      {"one-wild mode, above a wild bomb only the rocket",
       9,
       0,
       "9 9 9 9",
       E_CARD_TYPE_WILD_BOMB,
       "5 5 5 5 SJ BJ 9",
       {"25:BJ BJ SJ"}},
      {"two-wild mode: soft bombs, four wild cards, long bombs by size",
       9,
       4,
       "5",
       E_CARD_TYPE_SINGLE,
       "3 5 5 8 8 8 9 9 4 4",
       {"1:9 w9", "1:8 8", "20:3 3 w3 w3 w3", "20:5 5 5 w5 w5", "20:8 8 8 8 w8", "21:16 w4 w4 w9 w9",
        "23:3 3 w3 w3 w3 w3", "23:5 5 5 w5 w5 w5", "23:8 8 8 8 w8 w8", "23:5 5 5 w5 w5 w5 w5", "23:8 8 8 8 w8 w8 w8",
        "23:8 8 8 8 w8 w8 w8 w8"}},
      {"two-wild mode: above a long bomb of five 6s",
       9,
       4,
       "6 6 6 6 9",
       E_CARD_TYPE_LONG_BOMB,
       "5 5 7 7 9 9 4 4",
       {"23:7 7 7 w7 w7 w7", "23:5 5 5 w5 w5 w5 w5", "23:7 7 7 w7 w7 w7 w7"}},
      {"two-wild mode, above a bomb: no soft bombs, but long bombs",
       9,
       4,
       "5 5 5 5",
       E_CARD_TYPE_BOMB,
       "6 7 7 7 7 9 9 4 SJ BJ",
       {"15:7 7 7 7 7", "23:7 7 7 7 7 w7", "23:7 7 7 7 7 w7 w7", "23:7 7 7 7 7 w7 w7 w7", "25:BJ BJ SJ"}},
      {"two-wild mode, above a mixed wild bomb: no natural bombs, and four mixed wild cards do not beat it",
       9,
       4,
       "9 4 9 4",
       E_CARD_TYPE_MIXED_WILD_BOMB,
       "5 5 5 5 8 9 9 4 4 SJ BJ",
       {"23:5 5 5 5 5 w5", "23:8 8 w8 w8 w8 w8", "23:5 5 5 5 5 w5 w5", "23:5 5 5 5 5 w5 w5 w5",
        "23:5 5 5 5 5 w5 w5 w5 w5", "25:BJ BJ SJ"}},
      {"two-wild mode, above a wild bomb: a higher wild bomb, then long bombs",
       9,
       4,
       "4 4 4 4",
       E_CARD_TYPE_WILD_BOMB,
       "6 6 6 9 9 9 9 SJ BJ",
       {"22:16 w9 w9 w9 w9", "23:6 6 6 6 w6 w6", "23:6 6 6 6 w6 w6 w6", "23:6 6 6 6 w6 w6 w6 w6", "25:BJ BJ SJ"}},
      {"two-wild mode: nothing beats the rocket", 9, 4, "SJ BJ", E_CARD_TYPE_ROCKET, "5 5 5 5 9 9 4", {}},
      {"two-wild mode, above a six-card long bomb: longer long bombs, the long wild bomb of six",
       9,
       4,
       "6 6 6 6 9 4",
       E_CARD_TYPE_LONG_BOMB,
       "3 9 9 9 9 4 4 4",
       {"23:3 3 w3 w3 w3 w3 w3 w3", "23:3 3 w3 w3 w3 w3 w3 w3 w3", "24:16 w4 w4 w9 w9 w9 w9"}},
      {"two-wild mode, above a long wild bomb of five: long bombs and the long wild bomb of six",
       9,
       4,
       "9 9 4 4 4",
       E_CARD_TYPE_LONG_WILD_BOMB,
       "5 9 9 9 9 4 4 4",
       {"23:5 5 w5 w5 w5 w5 w5", "23:5 5 w5 w5 w5 w5 w5 w5", "23:5 5 w5 w5 w5 w5 w5 w5 w5", "24:16 w4 w4 w9 w9 w9 w9"}},
      {"three wild cards of one number give two wild pairs",
       9,
       0,
       "4 4",
       E_CARD_TYPE_PAIR,
       "3 9 9 9",
       {"3:9 w9 w9", "3:9 w9 w9", "20:3 3 w3 w3 w3"}},
      {"two-wild mode: no long wild bomb below its minimum",
       9,
       4,
       "9 9 4 4 4",
       E_CARD_TYPE_LONG_WILD_BOMB,
       "9 9 4 SJ BJ",
       {"25:BJ BJ SJ"}},
  };
  for (const Case& c : kCases) {
    // The wild numbers have to be in force before Hints builds the last play and the hand, as both
    // depend on them.
    ScopedWild wild(c.wild, c.exWild);
    EXPECT_EQ(Hints(c.last, c.lastType, c.hand), c.hints) << c.name;
  }
}

// Kicker searches make their hints in the caller's list: one that finds too few kickers takes
// back what it made and leaves the hints already there as they were.
TEST(CardsHinterTest, KickerSearchesThatFallShortLeaveTheListAsItWas) {
  struct Case {
    const char* name;
    const char* hand;
    int wanted;
    bool pairs;
    size_t made;  // hints added when the search succeeds
  };
  // The result is all or nothing. From 8 8 J three singles can be made, as one level may serve
  // more than once. Asking for four finds the same three, which must then be taken out again,
  // leaving 0.
  const Case kCases[] = {
      {"two singles wanted, one card", "8", 2, false, 0},
      {"two singles wanted, two cards", "8 J", 2, false, 2},
      {"three singles wanted from two levels", "8 8 J", 3, false, 3},
      {"four singles wanted from three cards", "8 8 J", 4, false, 0},
      {"two pairs wanted, one pair", "8 8 J", 2, true, 0},
      {"two pairs wanted, two pairs", "8 8 J J", 2, true, 2},
      {"three pairs wanted, two pairs", "8 8 J J 3", 3, true, 0},
  };
  CCardsHinter hinter;
  for (const Case& c : kCases) {
    std::vector<CCardsEx> out;
    // A hint that is already in the list stands in for earlier results. Its text is saved, so both
    // its removal and a change to it would be noticed.
    out.push_back(TypedPlay("5 5"));
    const std::string before = Describe(out.front());
    const CCardsEx hand = LoadCards(c.hand);
    const bool found =
        c.pairs ? hinter.FindKickerPairs(0, hand, out, c.wanted) : hinter.HintSingles(0, hand, out, c.wanted);
    EXPECT_EQ(found, c.made > 0) << c.name;
    // The size must be right before going on, because the checks below read the list by position.
    ASSERT_EQ(out.size(), 1 + c.made) << c.name;
    EXPECT_EQ(Describe(out.front()), before) << c.name;
    for (size_t i = 1; i < out.size(); ++i) {
      EXPECT_EQ(out[i].readingType(0), c.pairs ? E_CARD_TYPE_PAIR : E_CARD_TYPE_SINGLE) << c.name;
    }
  }
  // Through a play with kickers: a four with too few cards beside it gives no hint.
  std::vector<CCardsEx> out;
  out.push_back(TypedPlay("5 5"));
  // One J is a single kicker where two are needed, and J J Q below holds one pair of the two
  // needed. The list stays at one entry although the hand has four 8s: these calls add only plays
  // of their own type, and the bomb that GetHints offers for such a hand comes from elsewhere.
  EXPECT_FALSE(hinter.HintFourWithTwo(TypedPlay("3 3 3 3 4 5"), LoadCards("8 8 8 8 J"), out));
  EXPECT_FALSE(hinter.HintFourWithTwoPairs(TypedPlay("3 3 3 3 4 4 5 5"), LoadCards("8 8 8 8 J J Q"), out));
  EXPECT_EQ(out.size(), 1u);
  // With J and Q the four is complete. The size grows by one, not three, because the kickers end
  // up inside the one hint and are not left behind as singles.
  EXPECT_TRUE(hinter.HintFourWithTwo(TypedPlay("3 3 3 3 4 5"), LoadCards("8 8 8 8 J Q"), out));
  EXPECT_EQ(out.size(), 2u);
}

TEST(CardsHinterTest, SixWildCardsOfferTheLongWildBombOfFive) {
  ScopedWild wild(9, 4);
  const Texts hints = Hints("5", E_CARD_TYPE_SINGLE, "3 9 9 9 4 4 4");
  // Only membership is checked, as the place in the list is not the point of this test. The hint
  // uses five of the six wild cards, two 4s and three 9s.
  EXPECT_NE(std::find(hints.begin(), hints.end(), "24:16 w4 w4 w9 w9 w9"), hints.end());
  // Five wild cards are not enough.
  const Texts five = Hints("5", E_CARD_TYPE_SINGLE, "3 9 9 9 4 4");
  // Searching backwards from position 0 can match only at the very start, so this tests the type
  // prefix and ignores the rest of the text.
  for (const auto& h : five) EXPECT_EQ(h.rfind("24:", 0), std::string::npos) << h;
}

TEST(CardsHinterTest, GetBiggerSetsAgainstAnUntypedPlayLeavesTheListAlone) {
  CardSet hand;
  FillSet(hand, "5 6 7 8 9 SJ BJ");
  CardSet untyped;
  FillSet(untyped, "3 4");
  // The list starts with a king that is not a hint. It must still be there after the call that
  // fails.
  std::vector<CardSet> out(1);
  FillSet(out[0], "K");
  EXPECT_FALSE(hand.GetBiggerSets(untyped, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(Text(out[0]), "Set[1]: K");

  CardSet single;
  FillSet(single, "7");
  // On success the old content is replaced: the king is gone and the first entry is the 8. Callers
  // must not expect new hints to be added to what they pass in.
  ASSERT_TRUE(hand.GetBiggerSets(single, out));
  ASSERT_EQ(out.size(), 5u);  // 8, 9, small joker, big joker, rocket
  EXPECT_EQ(Text(out[0]), "Set[1]: 8");
  EXPECT_EQ(out[0].type, E_CARD_TYPE_SINGLE);
  EXPECT_EQ(out[0].max, L8);
  EXPECT_EQ(Text(out[4]), "Set[2]: Joker_s Joker_j");
  EXPECT_EQ(out[4].type, E_CARD_TYPE_ROCKET);
}

// A play labelled by a caller as a run or plane with fewer cards than the type has.
TEST(CardsHinterTest, RunLabelsTooShortForTheirTypeGiveOnlyBombs) {
  struct Case {
    const char* cards;
    int type;
  };
  // Each row is below the smallest size of its type: five cards for a straight, three pairs, two
  // triples, and for planes with kickers one kicker per triple. The seven cards 4 4 4 5 6 7 8 are
  // one short of two triples with two singles.
  const Case kCases[] = {
      {"", E_CARD_TYPE_STRAIGHT},
      {"4", E_CARD_TYPE_STRAIGHT},
      {"3 4", E_CARD_TYPE_STRAIGHT},
      {"3 4 5 6", E_CARD_TYPE_STRAIGHT},
      {"4", E_CARD_TYPE_PAIR_STRAIGHT},
      {"4 4", E_CARD_TYPE_PAIR_STRAIGHT},
      {"3 3 4 4", E_CARD_TYPE_PAIR_STRAIGHT},
      {"3 3", E_CARD_TYPE_PLANE},
      {"4 4 4", E_CARD_TYPE_PLANE},
      {"4 4 4 5", E_CARD_TYPE_PLANE_WITH_SINGLES},
      {"4 4 4 5 6 7 8", E_CARD_TYPE_PLANE_WITH_SINGLES},
      {"4 4 4 5 5", E_CARD_TYPE_PLANE_WITH_PAIRS},
  };
  // The hand holds real plays of these types, such as 7 8 9 10 J, 7 7 8 8 9 9 and 7 7 7 8 8 8. If
  // the search went ahead on a short label, such a hint would turn up in the list.
  CardSet hand;
  FillSet(hand, "7 7 7 8 8 8 9 9 10 J 2 2 2 2 SJ BJ");
  for (const Case& c : kCases) {
    CardSet labelled;
    FillSet(labelled, c.cards);
    // The label is set by hand, as recognition would not give these cards such a type.
    labelled.type = c.type;
    labelled.max = L4;
    std::vector<CardSet> out;
    ASSERT_TRUE(hand.GetBiggerSets(labelled, out)) << c.cards;
    std::vector<std::string> texts;
    for (const CardSet& s : out) texts.push_back(Text(s));
    // Exact equality shows that the bomb of 2s and the rocket are still offered, and that nothing
    // else is.
    EXPECT_EQ(texts, (Texts{"Set[4]: 2 2 2 2", "Set[2]: Joker_s Joker_j"})) << c.cards;
  }
}

TEST(CardsHinterTest, LeadSuggestion) {
  struct Case {
    int wild;
    const char* hand;
    const char* lead;
    int type;
  };
  // The lead takes the whole group at the lowest level: from 5 5 8 8 8 K it is the pair of 5s, not
  // a single 5. Wild cards are passed over while other cards are there, so 9 9 K 3 3 3 leads the
  // 3s, but a hand of wild cards alone leads them as their own face.
  const Case kCases[] = {
      {9, "SJ BJ 9", "Set[2]: Joker_s Joker_j", E_CARD_TYPE_ROCKET},
      {0, "SJ BJ", "Set[1]: Joker_j", E_CARD_TYPE_SINGLE},
      {0, "5 5 8 8 8 K", "Set[2]: 5 5", E_CARD_TYPE_PAIR},
      {9, "9 9 K 3 3 3", "Set[3]: 3 3 3", E_CARD_TYPE_TRIPLE},
      {9, "9 9", "Set[2]: 9->9 9->9", E_CARD_TYPE_PAIR},
      {0, "", "Set[0]:", E_CARD_TYPE_NONE},
  };
  for (const Case& c : kCases) {
    ScopedWild wild(c.wild, 0);
    CardSet hand;
    FillSet(hand, c.hand);
    CardSet out;
    // The output starts with a pair of aces to show that it is overwritten in each case. For an
    // empty hand it must come back empty and without a type.
    FillSet(out, "A A");
    hand.GetLowestGroup(out);
    EXPECT_EQ(Text(out), c.lead) << c.hand;
    EXPECT_EQ(out.type, c.type) << c.hand;
  }
}

// Every hint of a random hand against a random play is made of the hand's cards and, read as
// one of its typed readings, beats the play.
TEST(CardsHinterPropertyTest, HintsArePartOfTheHandAndBeatTheLastPlay) {
  struct Mode {
    WildMode mode;
    const char* name;
    // The fixed seed feeds both the corpus and the shuffling, so a failure can be run again with
    // the same plays and hands.
    uint32_t seed;
  };
  const Mode kModes[] = {
      {WildMode::kClassic, "classic", 11}, {WildMode::kOneWild, "one wild", 22}, {WildMode::kTwoWild, "two wild", 33}};
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.name);
    const auto plays = CardCorpus::Make(m.mode, 3000, m.seed);
    std::mt19937 rng(m.seed);
    int checked = 0;
    int failures = 0;
    for (const CorpusGroup& g : plays) {
      ScopedWild wild(g.wild, g.exWild);
      CardSet last;
      last.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
      int32_t type = 0;
      // Corpus groups that form no play are skipped, since an untyped last play gets no hints to
      // check.
      if (!last.GetType(&type)) continue;
      std::vector<uint8_t> deck;
      for (uint8_t c = 1; c <= 54; ++c) deck.push_back(c);
      std::shuffle(deck.begin(), deck.end(), rng);
      // The hand is dealt from all 54 codes without taking out the last play's cards, so both may
      // contain the same card. This does not matter here, as only hint against hand and hint
      // against play are checked.
      const int size = (rng() % 2) == 0 ? 17 : 20;
      CardSet hand;
      hand.AddCardsByCode(deck.data(), size);
      std::vector<CardSet> hints;
      hand.GetBiggerSets(last, hints);
      for (const CardSet& hint : hints) {
        ++checked;
        CardSet rest(hand);
        rest.Remove(hint);
        // A hint card that is not in the hand takes nothing away, so the count shows it: 17 cards
        // less a hint of four must leave 13, and one foreign card would leave 14.
        const bool part = rest.GetCount() == hand.GetCount() - hint.GetCount();
        CardSet untyped(hint);
        // Type and key are cleared so that the readings come from the cards alone. Otherwise a
        // hint with a wrong label could confirm itself.
        untyped.type = 0;
        untyped.max = 0;
        std::vector<std::unique_ptr<CardSet>> readings;
        untyped.GetAllTypedSets(readings);
        bool beats = false;
        // One reading that beats the play is enough, as the same cards may also have weaker
        // readings.
        for (const auto& r : readings) beats = beats || (*r > last);
        // The counter goes up only for a bad hint, because the right side is evaluated just when
        // the left side holds. All bad hints are counted, but only the first five are printed.
        if ((!part || !beats) && ++failures <= 5) {
          ADD_FAILURE() << "hand " << Text(hand) << " last " << Text(last) << " hint " << Text(hint)
                        << (part ? "" : " not in the hand") << (beats ? "" : " does not beat");
        }
      }
    }
    EXPECT_EQ(failures, 0);
    // Without this the test would also pass if the search returned no hints at all, since the loop
    // above would then have nothing to check.
    EXPECT_GT(checked, 500);
  }
}

}  // namespace
