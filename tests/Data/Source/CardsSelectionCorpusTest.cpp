// Hint lists and selection proposals over the benchmark corpora, held to prints of their
// answers: the searches are tuned for speed often, and every hint, reading, proposal and
// their order must stay as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Data/CardPrint.h"
#include "Data/CardTestSupport.h"
#include "Data/HandCorpus.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsIntelligenceAuto.h"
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

}  // namespace
