// Automatic card selection: the helpers and the two trimming strategies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsIntelligenceDel.h"
#include "Data/Source/CardsIntelligenceDelFirst.h"
#include "Data/Source/CardsIntelligenceFun.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"

using namespace cardtest;

namespace {

// Checks the selection helpers and both trimming strategies on cards written as face strings. Each
// test loads its hands from text, passes them to a helper or to a strategy's select, and compares
// the cards that come back as faces in level order. The two strategies share a convention: select
// returns 1 and fills an output buffer when it proposes a trim, returns 0 otherwise, and keeps
// m_nTried as a mark that stops a second proposal. The following strategy also depends on a hinter
// being attached before select.
CCardsEx IntelligenceCards(const std::string& faces) { return LoadCards(faces); }

TEST(CardsIntelligenceFunTest, ListLevels) {
  const CCardsIntelligenceFun fun;
  int levels[3] = {-1, -1, -1};
  // The result counts every distinct level, even past the array's capacity: 3, 7, K and 2 make 4,
  // while only the lowest three are written.
  EXPECT_EQ(fun.listLevels(IntelligenceCards("K 3 3 7 2"), levels, 3), 4);
  EXPECT_EQ(levels[0], L3);
  EXPECT_EQ(levels[1], L7);
  EXPECT_EQ(levels[2], LK);
  EXPECT_EQ(fun.listLevels(CCardsEx(), levels, 3), 0);
}

TEST(CardsIntelligenceFunTest, MatchCardsBySameCardThenSameLevel) {
  const CCardsIntelligenceFun fun;
  CCardsEx matched;
  CCardsEx unmatched;
  // The 7 of shape 4 is not in the source but another 7 is; the K is nowhere.
  EXPECT_FALSE(fun.matchCards(IntelligenceCards("3:1 7:1 8:2"), IntelligenceCards("7:4 3:1 K:1"), matched, unmatched));
  EXPECT_EQ(LevelFaces(matched), "3 7");
  // Entry 0 holds the highest level, whereas LevelFaces prints from the lowest, so "3 7" begins
  // with the 7.
  EXPECT_EQ(matched.entry(0).number, 7);  // sorted by level
  EXPECT_EQ(LevelFaces(unmatched), "K");
  // Both output buffers are reused with the earlier K still in unmatched, so the zero count below
  // also shows that a call discards old results.
  EXPECT_TRUE(fun.matchCards(IntelligenceCards("3:1 3:2"), IntelligenceCards("3:3 3:4"), matched, unmatched));
  EXPECT_EQ(unmatched.count(), 0);
  // Each source card matches once.
  EXPECT_FALSE(fun.matchCards(IntelligenceCards("3:1"), IntelligenceCards("3:1 3:2"), matched, unmatched));
}

TEST(CardsIntelligenceFunTest, RemoveCardOrSameLevel) {
  const CCardsIntelligenceFun fun;
  CCardsEx cards = IntelligenceCards("5:1 5:2 9:3");
  // The exact card wins over another of its level: 5:2 goes and 5:1 stays. The 9:1 below is not
  // held, so 9:3 goes in its place.
  EXPECT_TRUE(fun.removeCardOrSameLevel(cards, IntelligenceCards("5:2").entry(0)));
  EXPECT_EQ(cards.count(), 2);
  EXPECT_EQ(cards.entry(0).shape, 1);
  EXPECT_TRUE(fun.removeCardOrSameLevel(cards, IntelligenceCards("9:1").entry(0)));
  EXPECT_FALSE(fun.removeCardOrSameLevel(cards, IntelligenceCards("K:1").entry(0)));
  CCardsEx removed;
  EXPECT_TRUE(fun.removeByLevel(cards, L5, removed));
  EXPECT_EQ(cards.count(), 0);
  EXPECT_EQ(LevelFaces(removed), "5");
  EXPECT_FALSE(fun.removeByLevel(cards, L5, removed));
}

// Every level, blank cards' level 0 and levels no card has included: the first card of the
// level goes, and only such a card.
TEST(CardsIntelligenceFunTest, RemoveByLevelTakesTheFirstCardOfEachLevel) {
  const CCardsIntelligenceFun fun;
  CCardsEx all;
  for (int number = 15; number >= 1; --number) {
    all.addCard(2, static_cast<int8_t>(number), CCardsEx::levelOfNumber(number), CCardsEx::levelOfNumber(number));
  }
  all.addCard(0, 0, 0, 0);
  all.addCard(3, 5, L5, L5);  // a second card of level 5, after the first
  // The range runs past both ends on purpose: -1, 16 and 17 match no card and must leave all 17
  // cards in place.
  for (int level = -1; level <= 17; ++level) {
    CCardsEx cards;
    // Assigned after declaration because the copy constructor sorts, and the test depends on the
    // order in which the cards were added.
    cards = all;
    CCardsEx removed;
    const bool present = level >= 0 && level <= 15;
    EXPECT_EQ(fun.removeByLevel(cards, level, removed), present) << level;
    EXPECT_EQ(cards.count(), all.count() - (present ? 1 : 0)) << level;
    if (!present) continue;
    ASSERT_EQ(removed.count(), 1) << level;
    EXPECT_EQ(CCardsEx::levelOfNumber(removed.entry(0).number), level) << level;
    // Level 5 has two cards, shape 2 added before shape 3, so shape 2 here proves that the earlier
    // one was taken.
    EXPECT_EQ(removed.entry(0).shape, level == 0 ? 0 : 2) << level;
  }
}

TEST(CardsIntelligenceDelFirstTest, LeadingTrims) {
  struct Case {
    const char* selection;
    int result;
    const char* out;
  };
  // A straight may lose one extra card: "3 4 5 6 7 7" drops a 7, but with both 2 and K extra the
  // result is 0. A straight with nothing to drop still returns 1, as 3 to 10 does.
  const Case kCases[] = {
      {"3 4 5 6 7 7", 1, "3 4 5 6 7"},
      {"3 4 5 6 7 2", 1, "3 4 5 6 7"},
      {"3 4 5 6 7 2 K", 0, ""},
      {"3 3 4 4 5 5", 0, ""},
      {"3 3 4 4 5 5 6 6 6", 1, "3 3 4 4 5 5 6 6"},
      {"3 4 5 6 7 8 9 10", 1, "3 4 5 6 7 8 9 10"},
      {"3 4 5 6", 0, ""},
      {"10 J Q K A 2", 1, "10 J Q K A"},
      {"3 3 3 4 4 4 5 6 7", 0, ""},  // a triples run is kept: neither run is proposed
      // A stray level apart from the run counts one extra; two are too many.
      {"3 4 5 6 7 9", 1, "3 4 5 6 7"},
      {"3 4 5 6 7 9 J", 0, ""},
      // A pair straight takes no extra at all.
      {"3 3 4 4 5 5 6 6 9 9", 0, ""},
      {"3 3 4 4 5 5 6 6 2 2", 0, ""},
  };
  for (const Case& c : kCases) {
    // A new object per row, since a success leaves m_nTried at 1 and the next row would be
    // refused.
    CCardsIntelligenceDelFirst del;
    CCardsEx out;
    EXPECT_EQ(del.select(IntelligenceCards(c.selection), out), c.result) << c.selection;
    EXPECT_EQ(LevelFaces(out), c.out) << c.selection;
    EXPECT_EQ(del.m_nTried, c.result) << c.selection;
  }
}

TEST(CardsIntelligenceDelFirstTest, OnceTriedItRefuses) {
  CCardsIntelligenceDelFirst del;
  CCardsEx out;
  ASSERT_EQ(del.select(IntelligenceCards("3 4 5 6 7 7"), out), 1);
  EXPECT_EQ(del.select(IntelligenceCards("3 4 5 6 7 7"), out), 0);
  // Clearing the mark by hand is enough to make the same selection succeed again.
  del.m_nTried = 0;
  EXPECT_EQ(del.select(IntelligenceCards("3 4 5 6 7 7"), out), 1);
}

TEST(CardsIntelligenceDelTest, FollowingTrims) {
  struct Case {
    const char* name;
    int wild;
    const char* last;
    const char* hand;
    const char* selection;
    int result;
    const char* out;
  };
  // The whole hand matters, not just the selection: 8 8 8 over 5 5 gives 8 8 when three 8s are
  // held, but 0 when four are.
  const Case kCases[] = {
      {"two groups beat the single", 0, "5", "8 9 K", "8 9", 0, ""},
      {"one group beats the pair", 0, "5 5", "3 8 8 K", "3 8 8", 1, "8 8"},
      {"kept whole as part of a bomb", 0, "5", "8 8 8 8 K", "8 8", 0, ""},
      {"plays with kickers are not trimmed", 0, "5 5 5 3", "8 8 8 9 K", "8 8 8 9 K", 0, ""},
      {"a triple with a pair is not trimmed", 0, "5 5 5 3 3", "8 8 8 9 9 K", "8 8 8 9 9 K", 0, ""},
      {"a pair kept whole as part of a bomb", 0, "5 5", "8 8 8 8 K", "8 8 8", 0, ""},
      {"a pair trimmed out of a triple the hand holds three of", 0, "5 5", "8 8 8 K", "8 8 8", 1, "8 8"},
      {"nothing beats", 0, "2", "8 9", "8 9", 0, ""},
      {"a straight out of a longer selection", 0, "3 4 5 6 7", "5 6 7 8 9 K", "5 6 7 8 9 K", 1, "5 6 7 8 9"},
  };
  for (const Case& c : kCases) {
    ScopedWild wild(c.wild, 0);
    CCardsHinter hinter;
    CCardsIntelligenceDel del;
    // The hinter is declared before the strategy and so outlives it, keeping this pointer valid.
    del.m_pHinter = &hinter;
    CCardsEx out;
    EXPECT_EQ(del.select(TypedPlay(c.last), IntelligenceCards(c.hand), IntelligenceCards(c.selection), out), c.result)
        << c.name;
    // After a refusal the output buffer is not compared, unlike in the leading test, where it must
    // be empty.
    if (c.result != 0) {
      EXPECT_EQ(LevelFaces(out), c.out) << c.name;
    }
    EXPECT_EQ(del.m_nTried, c.result) << c.name;
  }
}

TEST(CardsIntelligenceDelTest, RefusesWithoutAHinterOrOnceTried) {
  CCardsIntelligenceDel del;
  CCardsEx out;
  EXPECT_EQ(del.select(TypedPlay("5 5"), IntelligenceCards("3 8 8"), IntelligenceCards("3 8 8"), out), 0);
  CCardsHinter hinter;
  del.m_pHinter = &hinter;
  // With the hinter now attached, the mark alone has to cause the second refusal.
  del.m_nTried = 1;
  EXPECT_EQ(del.select(TypedPlay("5 5"), IntelligenceCards("3 8 8"), IntelligenceCards("3 8 8"), out), 0);
}

TEST(CardsIntelligenceDelTest, TheRoundOwnsAHintSearch) {
  // Only the pointer's presence is checked; no search is run through it.
  EXPECT_NE(LMDataManager::GetInstancePtr()->getRoundDataPtr()->GetCardsHinter(), nullptr);
}

}  // namespace
