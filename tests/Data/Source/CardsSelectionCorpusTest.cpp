// Hint lists and selection proposals over the benchmark corpora, held to prints of their
// answers: the searches are tuned for speed often, and every hint, reading, proposal and
// their order must stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "Data/CardPrint.h"
#include "Data/CardTestSupport.h"
#include "Data/HandCorpus.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardsRule.h"

using namespace cardtest;

namespace {

TEST(CardsSelectionCorpusTest, HintListsAreThoseOfTheRecordedPrints) {
  struct Case {
    WildMode mode;
    int withWild;
    uint64_t print;
  };
  const Case kCases[] = {
      {WildMode::kClassic, 0, 15290974141713970767ULL}, {WildMode::kOneWild, 0, 4787542779832376568ULL},
      {WildMode::kOneWild, 1, 12542554986929064992ULL}, {WildMode::kTwoWild, 0, 3131309266087555810ULL},
      {WildMode::kTwoWild, 1, 13227134103595785445ULL},
  };
  for (const Case& c : kCases) {
    const HintRequests r = MakeHintRequests(c.mode, 7 + static_cast<uint32_t>(c.mode), c.withWild);
    ASSERT_FALSE(r.all.empty());
    ScopedWild wild(r.wild, r.exWild);
    CCardsHinter hinter;
    Print print;
    std::vector<CCardsEx> out;
    for (const HintRequest& q : r.all) {
      out.clear();
      print.Add(hinter.GetHints(q.last, q.hand, out) ? 1 : 0);
      print.Add(static_cast<int64_t>(out.size()));
      for (const CCardsEx& hint : out) print.AddAll(hint);
    }
    EXPECT_EQ(print.value(), c.print) << "mode " << static_cast<int>(c.mode) << ", wild cards " << c.withWild;
  }
}

TEST(CardsSelectionCorpusTest, ProposalsAreThoseOfTheRecordedPrints) {
  struct Case {
    WildMode mode;
    bool following;
    uint64_t print;
  };
  const Case kCases[] = {
      {WildMode::kClassic, false, 16781316735030989070ULL}, {WildMode::kClassic, true, 11566002504569174233ULL},
      {WildMode::kOneWild, false, 10843238719116000424ULL}, {WildMode::kOneWild, true, 12705137772096944361ULL},
      {WildMode::kTwoWild, false, 11582114794459702277ULL}, {WildMode::kTwoWild, true, 16079865001374742809ULL},
  };
  for (const Case& c : kCases) {
    const SelectionCycles r = MakeSelectionCycles(c.mode, 11 + static_cast<uint32_t>(c.mode), c.following);
    ASSERT_FALSE(r.all.empty());
    ScopedWild wild(r.wild, r.exWild);
    CCardsHinter hinter;
    CCardsRule rule;
    CCardsIntelligenceAuto automatic;
    automatic.attach(&hinter, &rule);
    Print print;
    CCardsEx out;
    for (const SelectionCycle& cycle : r.all) {
      // Each cycle as a player makes it: the selection grows against one play and hand.
      automatic.resetSearch();
      for (const CCardsEx& selection : cycle.selections) {
        print.Add(automatic.search(cycle.last, cycle.hand, selection, out));
        print.AddAll(out);
      }
    }
    EXPECT_EQ(print.value(), c.print) << "mode " << static_cast<int>(c.mode) << ", following " << c.following;
  }
}

// The selection reads the hint list before its bomb hints are checked, and checks a bomb hint
// as it was made, unsorted: that list, each bomb hint sorted and kept where it beats the play,
// is the checked list, and a bomb hint beats the play or not whatever the order of its cards.
TEST(CardsSelectionCorpusTest, UncheckedBombHintsCheckAsTheListDoesInAnyOrder) {
  std::mt19937 rng(5);
  size_t bigger = 0;
  size_t notBigger = 0;
  for (WildMode mode : {WildMode::kOneWild, WildMode::kTwoWild}) {
    const HintRequests r = MakeHintRequests(mode, 7 + static_cast<uint32_t>(mode), 1, 600);
    ASSERT_FALSE(r.all.empty());
    ScopedWild wild(r.wild, r.exWild);
    CCardsHinter hinter;
    CCardsRule rule;
    for (HintRequest q : r.all) {
      // Every other hand has a wild card already standing for a level: the labels of some
      // hints made from such a hand are not borne out by their cards.
      if (rng() % 2 == 0) {
        for (int i = 0; i < q.hand.count(); ++i) {
          if (q.hand.entry(i).effLevel != CCardsEx::kWildLevel) continue;
          q.hand.setEffLevel(i, static_cast<int8_t>(1 + rng() % 13));
          q.hand.sortByLevel();
          break;
        }
      }
      std::vector<CCardsEx> checked;
      hinter.GetHints(q.last, q.hand, checked);
      std::vector<CCardsEx> unchecked;
      size_t firstBomb = 0;
      hinter.GetHintsUnchecked(q.last, q.hand, unchecked, firstBomb);
      ASSERT_LE(firstBomb, unchecked.size());
      std::vector<CCardsEx> kept(unchecked.begin(), unchecked.begin() + static_cast<std::ptrdiff_t>(firstBomb));
      for (size_t i = firstBomb; i < unchecked.size(); ++i) {
        const CCardsEx& made = unchecked[i];
        ASSERT_GT(made.readingCount(), 0);
        ASSERT_GE(CCardsRule::GetBombRank(made.readingType(0)), 20);
        CCardsEx sorted;
        sorted = made;
        sorted.sortByLevel();
        const bool beats = rule.Bigger(sorted, q.last);
        // The same cards in a random order, with the same reading.
        std::vector<int> order(static_cast<size_t>(made.count()));
        for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
        std::shuffle(order.begin(), order.end(), rng);
        CCardsEx shuffled;
        shuffled.setWildNumbers(made.wildNumber(), made.exWildNumber());
        for (int k : order) {
          const CCardsEx::Entry& e = made.entry(k);
          shuffled.addCard(e.shape, e.number, e.ownLevel, e.effLevel);
        }
        shuffled.addReading(made.readingType(0), made.readingKey(0), made.readingLength(0));
        EXPECT_EQ(rule.Bigger(shuffled, q.last), beats);
        // Against the bomb hint before it too, where either verdict comes.
        if (i > firstBomb) {
          CCardsEx before;
          before = unchecked[i - 1];
          before.sortByLevel();
          const bool over = rule.Bigger(sorted, before);
          EXPECT_EQ(rule.Bigger(shuffled, before), over);
          ++(over ? bigger : notBigger);
        }
        if (beats) kept.push_back(sorted);
      }
      ASSERT_EQ(kept.size(), checked.size());
      for (size_t i = 0; i < kept.size(); ++i) {
        Print a;
        a.AddAll(kept[i]);
        Print b;
        b.AddAll(checked[i]);
        EXPECT_EQ(a.value(), b.value()) << "hint " << i;
      }
    }
  }
  // Both verdicts came, many times over.
  EXPECT_GT(bigger, 100u);
  EXPECT_GT(notBigger, 20u);
}

}  // namespace
