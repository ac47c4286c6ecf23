// The level order's shortcuts against the plain exchange sort it has always been: buffers that
// end in a sorted run, and the resolved copies of a recognition, whose wild cards are placed
// among the sorted rest without sorting it all again.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardTestSupport.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsRule.h"

using namespace cardtest;

namespace {

using Entries = std::vector<CCardsEx::Entry>;

bool ComesFirst(const CCardsEx::Entry& a, const CCardsEx::Entry& b) {
  if (a.effLevel != b.effLevel) return a.effLevel > b.effLevel;
  if (a.effLevel == CCardsEx::kWildLevel) {
    return CCardsEx::levelOfNumber(a.number) > CCardsEx::levelOfNumber(b.number);
  }
  return a.shape > b.shape;
}

// The exchange sort, entry by entry: equal keys end in its order, which is not the stable one.
void ExchangeSort(Entries& entries) {
  for (size_t i = 0; i < entries.size(); ++i) {
    for (size_t j = i + 1; j < entries.size(); ++j) {
      if (ComesFirst(entries[j], entries[i])) std::swap(entries[i], entries[j]);
    }
  }
}

Entries EntriesOf(const CCardsEx& buffer) {
  Entries out;
  for (int i = 0; i < buffer.count(); ++i) out.push_back(buffer.entry(i));
  return out;
}

bool SameEntries(const CCardsEx& buffer, const Entries& expected) {
  if (buffer.count() != static_cast<int>(expected.size())) return false;
  for (int i = 0; i < buffer.count(); ++i) {
    const CCardsEx::Entry& a = buffer.entry(i);
    const CCardsEx::Entry& b = expected[static_cast<size_t>(i)];
    if (a.shape != b.shape || a.number != b.number || a.ownLevel != b.ownLevel || a.effLevel != b.effLevel) {
      return false;
    }
  }
  return true;
}

// Whether a resolved copy holds the cards, each free wild card at the level the copy gives it
// (one deck: a card is its face), in the exchange sort's order, with the cards' counts.
bool CopyIsInOrder(const CCardsEx& cards, const CCardsEx& copy, int* wilds) {
  Entries expected = EntriesOf(cards);
  for (CCardsEx::Entry& e : expected) {
    if (e.effLevel != CCardsEx::kWildLevel) continue;
    ++*wilds;
    bool found = false;
    for (int i = 0; i < copy.count() && !found; ++i) {
      if (copy.entry(i).shape != e.shape || copy.entry(i).number != e.number) continue;
      e.effLevel = copy.entry(i).effLevel;
      found = true;
    }
    if (!found) return false;
  }
  ExchangeSort(expected);
  return SameEntries(copy, expected) && copy.knownSorted() && copy.knownCount() == cards.knownCount() &&
         copy.wildCount() == cards.wildCount() && copy.wildNumber() == cards.wildNumber() &&
         copy.exWildNumber() == cards.exWildNumber();
}

// Sorted buffers whose first few entries then change level: the sorted run behind them is
// what the sort's tail shortcut relies on. Equal keys abound (substituted wild cards beside
// natural cards of their level and shape, free wild cards of one number).
TEST(CardsSortOrderTest, ABufferEndingInASortedRunSortsAsTheExchangeSort) {
  std::mt19937 rng(4242);
  int differences = 0;
  for (int round = 0; round < 20000; ++round) {
    CCardsEx buffer;
    const int n = 2 + static_cast<int>(rng() % 22);
    for (int i = 0; i < n; ++i) {
      const int kind = static_cast<int>(rng() % 6);
      const int8_t shape = static_cast<int8_t>(rng() % 5);
      const int8_t number = static_cast<int8_t>(kind <= 1 ? (kind == 0 ? 9 : 4) : 1 + rng() % 13);
      const int8_t own = kind <= 2 ? CCardsEx::kWildLevel : CCardsEx::levelOfNumber(number);
      const int8_t eff = kind <= 1 ? CCardsEx::kWildLevel : (kind == 2 ? static_cast<int8_t>(1 + rng() % 13) : own);
      buffer.addCard(shape, number, own, eff);
    }
    buffer.sortByLevel();
    const int changed = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < changed && i < n; ++i) {
      buffer.setEffLevel(i, static_cast<int8_t>(rng() % 3 == 0 ? CCardsEx::kWildLevel : 1 + rng() % 13));
    }
    Entries expected = EntriesOf(buffer);
    ExchangeSort(expected);
    buffer.sortByLevel();
    if (!SameEntries(buffer, expected) && ++differences <= 3) ADD_FAILURE() << "round " << round << " of " << n;
  }
  EXPECT_EQ(differences, 0);
}

// Every resolved copy of a recognition holds the sorted cards, each free wild card at the level
// the copy gives it, in the exchange sort's order; on the corpus of every mode.
TEST(CardsSortOrderTest, ResolvedCopiesAreInTheExchangeSortsOrder) {
  const WildMode kModes[] = {WildMode::kClassic, WildMode::kOneWild, WildMode::kTwoWild};
  CCardsRule rule;
  for (WildMode mode : kModes) {
    int copies = 0;
    int withWilds = 0;
    int differences = 0;
    for (const CorpusGroup& g : CardCorpus::Make(mode, 3000, 515)) {
      ScopedWild wild(g.wild, g.exWild);
      CCardsEx cards = LoadCodes(g.codes);
      std::vector<CCardsEx> list;
      rule.GetCardTypes(cards, list);
      for (const CCardsEx& copy : list) {
        ++copies;
        if (!CopyIsInOrder(cards, copy, &withWilds) && ++differences <= 3) {
          ADD_FAILURE() << "mode " << static_cast<int>(mode) << ": " << LevelFaces(cards);
        }
      }
    }
    EXPECT_EQ(differences, 0) << "mode " << static_cast<int>(mode);
    EXPECT_GT(copies, 500) << "mode " << static_cast<int>(mode);
    if (mode != WildMode::kClassic) {
      EXPECT_GT(withWilds, 300) << "mode " << static_cast<int>(mode);
    }
  }
}

// Groups whose wild cards stand for levels where keys meet: a wild card beside a natural card
// of its level and shape (the wild card comes first), two wild cards of one shape standing
// for one level (their order is the exchange sort's own), a wild card standing for a joker's
// level, many wild cards of two numbers; every copy against the plain exchange sort.
TEST(CardsSortOrderTest, CopiesWhoseWildCardsMeetEqualKeys) {
  struct Case {
    int wild;
    int exWild;
    const char* cards;
  };
  const Case kCases[] = {
      {9, 4, "9:1 7:1 7:2"},                      // pair or triple: a wild card meets 7 of its shape
      {9, 4, "9:2 4:2 5:1 5:3"},                  // two wild cards of one shape, one level
      {9, 4, "9:1 4:1 9:2 4:2 6:1 6:2"},          // four with two and pairs of wild cards
      {9, 4, "9:3 4:3 8:3 8:1 3:3 3:1 3:2 K:3"},  // planes and four with pairs
      {9, 0, "9:1 9:2 9:3 SJ"},                   // wild cards beside a joker
      {9, 4, "9:1 9:2 4:1 4:2 4:3 9:3 9:4 4:4"},  // wild cards alone, two numbers
      {7, 2, "7:4 2:4 7:1 2:1 5:4 5:1 6:4 8:1 8:4 10:4"},
  };
  CCardsRule rule;
  for (const Case& c : kCases) {
    ScopedWild wild(c.wild, c.exWild);
    CCardsEx cards = LoadCards(c.cards);
    std::vector<CCardsEx> list;
    rule.GetCardTypes(cards, list);
    int wilds = 0;
    for (const CCardsEx& copy : list) EXPECT_TRUE(CopyIsInOrder(cards, copy, &wilds)) << c.cards;
    EXPECT_FALSE(list.empty()) << c.cards;
  }
}

// Whether two wild cards of a copy stand for one level in one shape: their order is the
// exchange steps' own, not a plain merge.
bool WildCardsShareAKey(const CCardsEx& copy) {
  for (int i = 0; i < copy.count(); ++i) {
    for (int j = i + 1; j < copy.count(); ++j) {
      const CCardsEx::Entry& a = copy.entry(i);
      const CCardsEx::Entry& b = copy.entry(j);
      if (a.ownLevel == CCardsEx::kWildLevel && b.ownLevel == CCardsEx::kWildLevel && a.shape == b.shape &&
          a.effLevel == b.effLevel) {
        return true;
      }
    }
  }
  return false;
}

// Plays of many wild cards of two numbers (three to all eight) beside runs or a few levels of
// natural cards: wild cards of one shape often stand for one level, in every arrangement the
// recognisers give them, with entries of the rest before, between and after them.
TEST(CardsSortOrderTest, CopiesOfManyWildCardsOfTwoNumbersKeepTheOrder) {
  std::mt19937 rng(9090);
  CCardsRule rule;
  int copies = 0;
  int sharing = 0;
  int differences = 0;
  for (int round = 0; round < 3000; ++round) {
    const int wild = 1 + static_cast<int>(rng() % 13);
    int exWild = 1 + static_cast<int>(rng() % 12);
    if (exWild >= wild) ++exWild;
    ScopedWild scoped(wild, exWild);
    bool used[55] = {};
    std::vector<uint8_t> codes;
    auto take = [&](int number, int shape) {
      const uint8_t code = static_cast<uint8_t>(number + (shape - 1) * 13);
      if (used[code]) return;
      used[code] = true;
      codes.push_back(code);
    };
    const int wilds = 3 + static_cast<int>(rng() % 6);
    while (static_cast<int>(codes.size()) < wilds) {
      // The shape is drawn before the card (one order on every compiler).
      const int shape = 1 + static_cast<int>(rng() % 4);
      take(rng() % 2 == 0 ? wild : exWild, shape);
    }
    // Natural cards: a run of numbers or a few numbers, one to three cards of each.
    const bool run = rng() % 2 == 0;
    const int numbers = 1 + static_cast<int>(rng() % (run ? 7 : 3));
    const int first = 3 + static_cast<int>(rng() % 9);
    for (int k = 0; k < numbers; ++k) {
      const int number = run ? (first + k - 1) % 13 + 1 : 1 + static_cast<int>(rng() % 13);
      if (number == wild || number == exWild) continue;
      const int count = 1 + static_cast<int>(rng() % 3);
      for (int c = 0; c < count; ++c) take(number, 1 + static_cast<int>(rng() % 4));
    }
    std::shuffle(codes.begin(), codes.end(), rng);
    CCardsEx cards = LoadCodes(codes);
    std::vector<CCardsEx> list;
    rule.GetCardTypes(cards, list);
    int wildCards = 0;
    for (const CCardsEx& copy : list) {
      ++copies;
      sharing += WildCardsShareAKey(copy) ? 1 : 0;
      if (!CopyIsInOrder(cards, copy, &wildCards) && ++differences <= 3) ADD_FAILURE() << LevelFaces(cards);
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_GT(copies, 3000);
  EXPECT_GT(sharing, 500);
}

// Planes of every card of ten to twelve numbers with both wild numbers among them: long
// copies whose wild cards sit near the end of the buffer (48 cards leave too little room past
// them for the block moves, and take the entry by entry path).
TEST(CardsSortOrderTest, CopiesOfLongPlaysNearTheBuffersEndKeepTheOrder) {
  struct Case {
    int wild;
    int exWild;
    int lastNumber;  // every card of 3 up to this number (1 for the ace)
  };
  const Case kCases[] = {{9, 4, 12}, {5, 11, 13}, {13, 3, 1}, {7, 0, 13}, {3, 1, 1}};
  CCardsRule rule;
  for (const Case& c : kCases) {
    ScopedWild scoped(c.wild, c.exWild);
    std::vector<uint8_t> codes;
    const int last = c.lastNumber == 1 ? 14 : c.lastNumber;
    for (int number = 3; number <= last; ++number) {
      for (int shape = 1; shape <= 4; ++shape)
        codes.push_back(static_cast<uint8_t>((number - 1) % 13 + 1 + (shape - 1) * 13));
    }
    std::shuffle(codes.begin(), codes.end(), std::mt19937(static_cast<uint32_t>(last)));
    CCardsEx cards = LoadCodes(codes);
    std::vector<CCardsEx> list;
    rule.GetCardTypes(cards, list);
    int wilds = 0;
    for (const CCardsEx& copy : list) EXPECT_TRUE(CopyIsInOrder(cards, copy, &wilds)) << codes.size() << " cards";
    EXPECT_FALSE(list.empty()) << codes.size() << " cards";
    EXPECT_GT(wilds, 0) << codes.size() << " cards";
  }
}

// Entries no deck deals (shapes past 4 or below 0, a plain level of shape 0, a shape past the
// slots at the wild level) have no slot of the fast path's word: they take the general sort,
// into the same order, wherever they fall among ordinary cards and free wild cards. Levels
// outside 0..16 never reach the sort: the entry refuses them (CardsExTest).
TEST(CardsSortOrderTest, EntriesOutsideADecksSlotsSortAsTheExchangeSort) {
  struct Odd {
    int8_t shape;
    int8_t level;
  };
  const Odd kOdd[] = {{5, 3}, {7, 12}, {8, 1}, {-1, 5}, {0, 7}, {3, 15}, {2, 14}, {9, 16}, {127, 0}};
  std::mt19937 rng(777);
  int differences = 0;
  for (const Odd& odd : kOdd) {
    for (int round = 0; round < 400; ++round) {
      CCardsEx buffer;
      const int n = 1 + static_cast<int>(rng() % 14);
      const int at = static_cast<int>(rng() % static_cast<unsigned>(n + 1));
      for (int i = 0; i <= n; ++i) {
        if (i == at) {
          // Only a wild card may be free.
          const int8_t own = odd.level == CCardsEx::kWildLevel ? CCardsEx::kWildLevel : 3;
          ASSERT_TRUE(buffer.addCard(odd.shape, 5, own, 3));
          ASSERT_TRUE(buffer.setEffLevel(i, odd.level));
          continue;
        }
        const int kind = static_cast<int>(rng() % 4);
        const int8_t number = static_cast<int8_t>(kind == 0 ? 9 : 1 + rng() % 13);
        const int8_t level = kind == 0 ? CCardsEx::kWildLevel : CCardsEx::levelOfNumber(number);
        buffer.addCard(static_cast<int8_t>(1 + rng() % 4), number, level, level);
      }
      Entries expected = EntriesOf(buffer);
      ExchangeSort(expected);
      buffer.sortByLevel();
      if (!SameEntries(buffer, expected) && ++differences <= 3) {
        ADD_FAILURE() << "shape " << static_cast<int>(odd.shape) << " level " << static_cast<int>(odd.level)
                      << " round " << round;
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

// Resolved copies of groups that also hold a card of a shape no deck deals: the copies leave
// the slot merge for the general one and keep the exchange sort's order.
TEST(CardsSortOrderTest, CopiesBesideACardOutsideTheSlotsKeepTheOrder) {
  struct Case {
    const char* cards;
    int8_t shape;  // of an extra natural card of the number below
    int8_t number;
  };
  const Case kCases[] = {
      {"9:1 7:1", 6, 7},          // three of a level, one of them of shape 6
      {"9:1 9:2 5:1 5:2", 8, 5},  // wild cards of one number beside a shape past the slots
      {"9:3 4:3 8:3 8:1", -1, 8},
      {"9:2 4:2 6:1 6:2 6:3", 5, 3},
  };
  ScopedWild wild(9, 4);
  CCardsRule rule;
  for (const Case& c : kCases) {
    CCardsEx cards = LoadCards(c.cards);
    const int8_t level = CCardsEx::levelOfNumber(c.number);
    ASSERT_TRUE(cards.addCard(c.shape, c.number, level, level)) << c.cards;
    std::vector<CCardsEx> list;
    rule.GetCardTypes(cards, list);
    int wilds = 0;
    for (const CCardsEx& copy : list) EXPECT_TRUE(CopyIsInOrder(cards, copy, &wilds)) << c.cards;
    EXPECT_FALSE(list.empty()) << c.cards;
    EXPECT_GT(wilds, 0) << c.cards;
  }
}

// The public recognisers run on cards as they stand, unsorted: their copies are sorted the
// general way, into the same order.
TEST(CardsSortOrderTest, RecognisersOnUnsortedCardsSortTheirCopies) {
  ScopedWild wild(9, 4);
  CCardsRule rule;
  const char* const kPlays[] = {"9 5 6 8 7", "4 9 3 3 4", "9 9 4 7 7 7", "5 9 5 9 5", "7 9 8 9 5 4 6"};
  for (const char* play : kPlays) {
    CCardsEx dealt = LoadCards(play);
    std::vector<CCardsEx> list;
    rule.IsStraight(dealt, list);
    rule.IsTripleWithPair(dealt, list);
    rule.IsFourWithTwo(dealt, list);
    rule.IsTripleWithSingle(dealt, list);
    EXPECT_FALSE(list.empty()) << play;
    int wilds = 0;
    for (const CCardsEx& copy : list) EXPECT_TRUE(CopyIsInOrder(dealt, copy, &wilds)) << play;
    EXPECT_FALSE(dealt.knownSorted()) << play;
  }
}

}  // namespace
