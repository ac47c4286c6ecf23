// Helpers shared by the completing strategies of the automatic card selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardTestSupport.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsIntelligenceAdd.h"

using namespace cardtest;

namespace {

// "number:shape" of each entry, in buffer order.
std::string AddBufferText(const CCardsEx& cards) {
  std::string text;
  for (int i = 0; i < cards.count(); ++i) {
    text +=
        (text.empty() ? "" : " ") + std::to_string(cards.entry(i).number) + ":" + std::to_string(cards.entry(i).shape);
  }
  return text;
}

TEST(CardsIntelligenceAddTest, TakeCardsPrefersTheSelection) {
  struct Case {
    const char* hand;
    const char* selection;
    int level;
    int n;
    bool whole;
    const char* out;
    const char* selectionLeft;
  };
  const Case kCases[] = {
      {"7:1 7:2 7:3 7:4 9:1", "9:1 7:3 7:4", L7, 3, true, "7:3 7:4 7:1", "9:1"},
      {"7:1 7:2 9:1", "7:2", L7, 3, false, "7:2 7:1", ""},
      {"7:1 7:2 9:1", "9:1", L7, 2, true, "7:1 7:2", "9:1"},
      {"7:1 9:1", "", LK, 1, false, "", ""},
      {"5:1 5:2 5:3 5:4", "5:4 5:2 5:3", L5, 2, true, "5:4 5:2", "5:3"},
  };
  for (const Case& c : kCases) {
    CCardsEx selection = LoadCards(c.selection);
    CCardsEx out;
    EXPECT_EQ(CCardsIntelligenceAdd::takeCards(LoadCards(c.hand), c.level, c.n, selection, out), c.whole)
        << c.hand << " / " << c.selection;
    EXPECT_EQ(AddBufferText(out), c.out) << c.hand << " / " << c.selection;
    EXPECT_EQ(AddBufferText(selection), c.selectionLeft) << c.hand << " / " << c.selection;
  }
}

TEST(CardsIntelligenceAddTest, TakeFromHandMovesCards) {
  CCardsEx hand = LoadCards("8:1 8:2 K:1");
  CCardsEx out;
  EXPECT_TRUE(CCardsIntelligenceAdd::takeFromHand(hand, out, L8, 2));
  EXPECT_EQ(out.count(), 2);
  EXPECT_EQ(AddBufferText(hand), "13:1");
  EXPECT_FALSE(CCardsIntelligenceAdd::takeFromHand(hand, out, L8, 1));
}

TEST(CardsIntelligenceAddTest, MergeSelectionUsesTheSelectedCards) {
  CCardsEx candidate = LoadCards("5:1 6:1 7:1 8:1 9:1");
  candidate.setReading(E_CARD_TYPE_STRAIGHT, L9, 5);
  CCardsEx merged;
  CCardsEx outside;
  // The 7 of shape 3 stands in for the candidate's 7 of shape 1.
  EXPECT_TRUE(CCardsIntelligenceAdd::mergeSelection(candidate, LoadCards("7:3 5:1"), merged, outside));
  EXPECT_EQ(merged.count(), 5);
  EXPECT_EQ(outside.count(), 0);
  std::string text = AddBufferText(merged);
  EXPECT_NE(text.find("7:3"), std::string::npos);
  EXPECT_EQ(text.find("7:1"), std::string::npos);
  EXPECT_EQ(merged.readingType(0), E_CARD_TYPE_STRAIGHT);
  EXPECT_FALSE(CCardsIntelligenceAdd::mergeSelection(candidate, LoadCards("7:3 K:2"), merged, outside));
  EXPECT_EQ(AddBufferText(outside), "13:2");
}

TEST(CardsIntelligenceAddTest, CommonCards) {
  const std::vector<CCardsEx> runs = {LoadCards("4:1 5:1 6:1 7:1 8:1"), LoadCards("5:1 6:1 7:1 8:1 9:1"),
                                      LoadCards("6:1 7:1 8:1 9:1 10:1")};
  CCardsEx out;
  EXPECT_TRUE(CCardsIntelligenceAdd::commonCards(runs, out));
  EXPECT_EQ(AddBufferText(out), "8:1 7:1 6:1");  // in the first candidate's order
  const std::vector<CCardsEx> apart = {LoadCards("4:1"), LoadCards("5:1")};
  EXPECT_FALSE(CCardsIntelligenceAdd::commonCards(apart, out));
  EXPECT_FALSE(CCardsIntelligenceAdd::commonCards({}, out));
}

TEST(CardsIntelligenceAddTest, PickBelowAndAbove) {
  std::vector<CCardsEx> runs = {LoadCards("4:1 5:1 6:1 7:1 8:1"), LoadCards("5:1 6:1 7:1 8:1 9:1"),
                                LoadCards("6:1 7:1 8:1 9:1 10:1"), LoadCards("3:1 3:2 3:3 3:4")};
  runs[3].setReading(E_CARD_TYPE_BOMB, L3, 1);  // the walk stops at the bombs
  CCardsEx out;
  ASSERT_TRUE(CCardsIntelligenceAdd::pickBelow(runs, L5, out));
  EXPECT_EQ(AddBufferText(out), AddBufferText(runs[1]));  // lowest card 5: the highest not above 5
  ASSERT_TRUE(CCardsIntelligenceAdd::pickBelow(runs, L10, out));
  EXPECT_EQ(AddBufferText(out), AddBufferText(runs[2]));
  EXPECT_FALSE(CCardsIntelligenceAdd::pickBelow(runs, L3, out));
  ASSERT_TRUE(CCardsIntelligenceAdd::pickAbove(runs, L9, out));
  EXPECT_EQ(AddBufferText(out), AddBufferText(runs[1]));  // highest card 9: the lowest not below 9
  ASSERT_TRUE(CCardsIntelligenceAdd::pickAbove(runs, L3, out));
  EXPECT_EQ(AddBufferText(out), AddBufferText(runs[0]));
  EXPECT_FALSE(CCardsIntelligenceAdd::pickAbove(runs, LJ, out));
}

TEST(CardsIntelligenceAddTest, StripGroupsRemovesTheWings) {
  std::vector<CCardsEx> plays = {LoadCards("5:1 5:2 5:3 6:1 6:2 6:3 9:1 K:1"),
                                 LoadCards("7:1 7:2 7:3 7:4 3:1 3:2 8:1 8:2")};
  CCardsIntelligenceAdd::stripGroups(plays, 1);
  EXPECT_EQ(plays[0].count(), 6);
  EXPECT_EQ(plays[1].count(), 8);
  CCardsIntelligenceAdd::stripGroups(plays, 2);
  EXPECT_EQ(plays[1].count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plays[1].entry(i).number, 7);
}

// The counts the rules skip candidates by must agree with what merging and stripping do, on
// random candidates and selections: blanks, jokers, wild cards standing for other levels,
// selected cards the candidate lacks and cards of a level it holds other shapes of.
TEST(CardsIntelligenceAddTest, CountsAgreeWithMergeAndStrip) {
  constexpr int kLevels = CCardsEx::kLevelSlots;
  std::mt19937 rng(2024);
  std::vector<CCardsEx::Entry> deck;
  for (int8_t number = 1; number <= 13; ++number) {
    for (int8_t shape = 1; shape <= 4; ++shape) deck.push_back({shape, number, 0, 0, 0});
  }
  deck.push_back({0, 14, 0, 0, 0});
  deck.push_back({0, 15, 0, 0, 0});
  deck.push_back({0, 0, 0, 0, 0});  // blank
  const auto fill = [&](CCardsEx& cards, const std::vector<CCardsEx::Entry>& from, size_t n) {
    for (size_t i = 0; i < n && i < from.size(); ++i) {
      const CCardsEx::Entry& e = from[i];
      const int8_t own = CCardsEx::levelOfNumber(e.number);
      // Some cards stand for another level, as wild cards in a resolved play do.
      const int8_t eff = rng() % 5 == 0 ? static_cast<int8_t>(rng() % 17) : own;
      cards.addCard(e.shape, e.number, own, eff);
    }
  };
  int fitted = 0;
  int missed = 0;
  for (int round = 0; round < 4000; ++round) {
    std::shuffle(deck.begin(), deck.end(), rng);
    CCardsEx candidate;
    fill(candidate, deck, 2 + rng() % 14);
    // The selection: some of the candidate's own cards, then cards from the rest of the deck.
    std::vector<CCardsEx::Entry> picks(deck.begin(), deck.begin() + candidate.count());
    std::shuffle(picks.begin(), picks.end(), rng);
    picks.resize(rng() % (picks.size() + 1));
    const size_t others = rng() % 3;
    for (size_t i = 0; i < others; ++i) picks.push_back(deck[candidate.count() + rng() % 20]);
    CCardsEx selection;
    fill(selection, picks, picks.size());
    if (rng() % 2 == 0) candidate.sortByLevel();

    int held[kLevels];
    int selected[kLevels];
    int misfits[kLevels];
    ASSERT_TRUE(CCardsIntelligenceAdd::countByNumberLevel(candidate, held));
    ASSERT_TRUE(CCardsIntelligenceAdd::countByNumberLevel(selection, selected));
    const int misfit = CCardsIntelligenceAdd::countOutside(held, selected, misfits);
    CCardsEx merged;
    CCardsEx outside;
    const bool fits = CCardsIntelligenceAdd::mergeSelection(candidate, selection, merged, outside);
    ASSERT_EQ(fits, misfit == 0) << AddBufferText(candidate) << " / " << AddBufferText(selection);
    int outsideCounts[kLevels];
    ASSERT_TRUE(CCardsIntelligenceAdd::countByNumberLevel(outside, outsideCounts));
    for (int l = 0; l < kLevels; ++l) ASSERT_EQ(outsideCounts[l], misfits[l]) << "level " << l;
    (fits ? fitted : missed) += 1;

    for (int k = 1; k <= 2; ++k) {
      CCardsEx stripped;
      stripped = candidate;
      CCardsIntelligenceAdd::stripGroup(stripped, k);
      int left[kLevels];
      ASSERT_TRUE(CCardsIntelligenceAdd::countByNumberLevel(stripped, left));
      for (int l = 0; l < kLevels; ++l) ASSERT_EQ(left[l], held[l] == k ? 0 : held[l]) << "k " << k << " level " << l;
    }
  }
  // Both outcomes were met often.
  EXPECT_GT(fitted, 400);
  EXPECT_GT(missed, 400);

  // A number beyond the level slots is not counted: the rules fall back to merging.
  CCardsEx odd;
  odd.addCard(1, 20, 0, 0);
  int counts[kLevels];
  EXPECT_FALSE(CCardsIntelligenceAdd::countByNumberLevel(odd, counts));
}

// The hint search is reused while the play and the hand stay the same: one long-lived object
// answers a run of calls (the same inputs again, another key, another wild number, a card
// fewer, another search) exactly as a new object does each time.
TEST(CardsIntelligenceAddTest, ReusedHintSearchAnswersAsAFreshOne) {
  std::mt19937 rng(77);
  CCardsHinter hinters[2];
  CCardsIntelligenceAdd reused;
  reused.m_pHinter = &hinters[0];
  const CCardsEx memory;
  int proposals = 0;
  int calls = 0;
  for (const CorpusGroup& g : CardCorpus::Make(WildMode::kTwoWild, 300, 5)) {
    ScopedWild wild(g.wild, g.exWild);
    CardSet set;
    set.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
    CCardsEx last;
    last.initFromSet(set);
    if (last.readingCount() == 0) continue;
    std::vector<uint8_t> deck;
    for (uint8_t code = 1; code <= 54; ++code) deck.push_back(code);
    std::shuffle(deck.begin(), deck.end(), rng);
    deck.resize(20);
    const CCardsEx hand = LoadCodes(deck);
    for (int step = 0; step < 6; ++step) {
      CCardsEx play;
      play = last;
      CCardsEx held;
      held = hand;
      if (step == 2)
        play.setReading(last.readingType(0), static_cast<int8_t>(last.readingKey(0) - 1), last.readingLength(0));
      if (step == 4) play.setWildNumbers(g.wild, 0);
      if (step == 5) held.removeAt(static_cast<int>(rng() % 20));
      reused.m_pHinter = &hinters[step == 5 ? 1 : 0];
      CCardsEx selection;
      const int picks = 1 + static_cast<int>(rng() % 3);
      for (int i = 0; i < picks; ++i) {
        const CCardsEx::Entry& e = held.entry(static_cast<int>(rng() % static_cast<unsigned>(held.count())));
        selection.removeCard(e.shape, e.number);
        selection.addCard(e.shape, e.number, e.ownLevel, e.effLevel);
      }
      CCardsIntelligenceAdd fresh;
      fresh.m_pHinter = reused.m_pHinter;
      reused.m_nTried = 0;
      CCardsEx expected;
      CCardsEx got;
      const int want = fresh.select(play, held, selection, memory, expected);
      ASSERT_EQ(reused.select(play, held, selection, memory, got), want) << "step " << step;
      ASSERT_EQ(AddBufferText(got), AddBufferText(expected)) << "step " << step;
      ASSERT_EQ(got.readingCount(), expected.readingCount());
      if (got.readingCount() > 0) {
        EXPECT_EQ(got.readingType(0), expected.readingType(0));
        EXPECT_EQ(got.readingKey(0), expected.readingKey(0));
      }
      proposals += want != 0 ? 1 : 0;
      ++calls;
    }
  }
  // Enough calls, and enough of them proposing something, to tell stale hints apart.
  EXPECT_GT(calls, 600);
  EXPECT_GT(proposals, 60);
}

}  // namespace
