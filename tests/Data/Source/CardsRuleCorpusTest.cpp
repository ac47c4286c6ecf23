// Recognition of the whole benchmark corpus of each mode against prints of what it gave before
// its working form was made faster: every reading, every resolved copy (entries, order, counts,
// flags) and the order recognition leaves the dealt cards in. A faster path that changes any of
// them, a tie order included, changes the print.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardPrint.h"
#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsRule.h"

using namespace cardtest;

namespace {

// Loads the group as dealt, unsorted (a copy of a buffer would sort it).
void Deal(const CorpusGroup& g, CCardsEx& dealt) {
  CardSet set;
  set.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
  dealt.loadCards(set);
}

struct Case {
  WildMode mode;
  uint32_t seed;          // the benchmark's seed of this mode
  uint64_t withCopies;    // GetCardTypes: sorted cards, readings, every resolved copy
  uint64_t readingsOnly;  // FindReadings on the dealt order, GetReadings and GetFirstReading
};

TEST(CardsRuleCorpusTest, RecognitionOfTheWholeCorpusIsAsBefore) {
  const Case kCases[] = {
      {WildMode::kClassic, 101, 0x88A4C8AFC2CBFB2Aull, 0x23833A511C8490C6ull},
      {WildMode::kOneWild, 202, 0x36D38B4C25E87F72ull, 0x5AAA2A794CB1607Dull},
      {WildMode::kTwoWild, 303, 0x9C9E5DB3569ABFB7ull, 0x025F8158D8C30DF8ull},
  };
  CCardsRule rule;
  for (const Case& c : kCases) {
    Print withCopies;
    Print readingsOnly;
    std::vector<CCardsEx> list;
    for (const CorpusGroup& g : CardCorpus::Make(c.mode, 10000, c.seed)) {
      ScopedWild wild(g.wild, g.exWild);
      CCardsEx cards;
      Deal(g, cards);
      list.clear();
      withCopies.Add(rule.GetCardTypes(cards, list) ? 1 : 0);
      withCopies.AddCards(cards);
      withCopies.AddReadings(cards);
      withCopies.Add(static_cast<int64_t>(list.size()));
      for (const CCardsEx& copy : list) {
        withCopies.AddCards(copy);
        withCopies.AddReadings(copy);
      }

      CCardsEx unsorted;
      Deal(g, unsorted);
      readingsOnly.Add(rule.FindReadings(unsorted) ? 1 : 0);
      readingsOnly.AddCards(unsorted);
      readingsOnly.AddReadings(unsorted);
      CCardsEx first;
      Deal(g, first);
      readingsOnly.Add(rule.GetFirstReading(first) ? 1 : 0);
      readingsOnly.AddCards(first);
      readingsOnly.AddReadings(first);
      CCardsEx again = cards;
      again.clearReadings();
      readingsOnly.Add(rule.GetReadings(again) ? 1 : 0);
      readingsOnly.AddReadings(again);
    }
    EXPECT_EQ(withCopies.value(), c.withCopies) << "mode " << static_cast<int>(c.mode);
    EXPECT_EQ(readingsOnly.value(), c.readingsOnly) << "mode " << static_cast<int>(c.mode);
  }
}

}  // namespace
