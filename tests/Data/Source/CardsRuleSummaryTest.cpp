// The group summary recognition takes from the level sort (counts per level, free wild cards,
// wild and known counts) against the same summary counted entry by entry: directly on the
// sort's facts, and through recognition, where a buffer sorted beforehand takes the counted
// summary and a dealt one the sort's.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardPrint.h"
#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsRule.h"

using namespace cardtest;

namespace {

// A buffer of `n` random entries: natural cards of any level and shape a deck deals, jokers,
// blank cards, free wild cards of several numbers, wild cards standing for a level, and now and
// then a card no deck deals (a duplicate, a shape past 4) that sends the sort the general way.
CCardsEx RandomBuffer(std::mt19937& rng, int n, bool odd) {
  CCardsEx buffer;
  buffer.setWildNumbers(9, 4);
  for (int i = 0; i < n; ++i) {
    const int kind = static_cast<int>(rng() % 10);
    if (kind <= 1) {  // free wild card
      const int8_t number = static_cast<int8_t>(kind == 0 ? 9 : 4);
      buffer.addCard(static_cast<int8_t>(1 + rng() % 4), number, CCardsEx::kWildLevel, CCardsEx::kWildLevel);
    } else if (kind == 2) {  // wild card standing for a level
      // The level is drawn before the shape (one order on every compiler).
      const int8_t level = static_cast<int8_t>(1 + rng() % 13);
      buffer.addCard(static_cast<int8_t>(1 + rng() % 4), 9, CCardsEx::kWildLevel, level);
    } else if (kind == 3) {  // joker or blank card
      const int8_t number = static_cast<int8_t>(rng() % 3 == 0 ? 0 : 14 + rng() % 2);
      const int8_t level = CCardsEx::levelOfNumber(number);
      buffer.addCard(0, number, level, level);
    } else {
      const int8_t number = static_cast<int8_t>(1 + rng() % 13);
      const int8_t level = CCardsEx::levelOfNumber(number);
      const int8_t shape = static_cast<int8_t>(odd && rng() % 8 == 0 ? 5 : 1 + rng() % 4);
      buffer.addCard(shape, number, level, level);
    }
  }
  return buffer;
}

// A group written as faces, under its wild numbers.
struct RuleCards {
  int wild;
  int exWild;
  const char* cards;
};

struct Counted {
  int counts[CCardsEx::kLevelSlots] = {};
  int wild = 0;
  int known = 0;
};

Counted Count(const CCardsEx& buffer) {
  Counted c;
  for (int i = 0; i < buffer.count(); ++i) {
    const CCardsEx::Entry& e = buffer.entry(i);
    ++c.counts[e.effLevel];
    c.wild += e.ownLevel == CCardsEx::kWildLevel ? 1 : 0;
    c.known += e.shape != 0 || e.number != 0 ? 1 : 0;
  }
  return c;
}

// The facts a slot sort gives are the entries' own counts, and the order is sortByLevel's.
TEST(CardsRuleSummaryTest, SortFactsAreTheCountsOfTheEntries) {
  std::mt19937 rng(9191);
  int withFacts = 0;
  int general = 0;
  for (int round = 0; round < 6000; ++round) {
    const int n = static_cast<int>(rng() % 41);
    CCardsEx buffer = RandomBuffer(rng, n, round % 3 == 0);
    CCardsEx plain;
    plain = buffer;
    plain.sortByLevel();
    CCardsEx::SortFacts facts{};
    const bool filled = buffer.sortByLevel(facts);
    Print sortedPrint;
    sortedPrint.AddCards(buffer);
    Print plainPrint;
    plainPrint.AddCards(plain);
    ASSERT_EQ(sortedPrint.value(), plainPrint.value()) << "round " << round;
    if (!filled) {
      ++general;
      continue;
    }
    ++withFacts;
    const Counted c = Count(buffer);
    for (int l = 0; l < CCardsEx::kWildLevel; ++l) {
      ASSERT_EQ(static_cast<int>(facts.levelCounts >> (4 * l) & 15), c.counts[l])
          << "level " << l << " round " << round;
    }
    ASSERT_EQ(facts.freeCount, c.counts[CCardsEx::kWildLevel]) << "round " << round;
    ASSERT_EQ(facts.wildCount, c.wild) << "round " << round;
    ASSERT_EQ(facts.knownCount, c.known) << "round " << round;
    for (int i = 0; i < facts.freeCount; ++i) ASSERT_EQ(buffer.entry(i).effLevel, CCardsEx::kWildLevel);
  }
  // Both ways were taken often: the facts, and the general sort that leaves them out.
  EXPECT_GT(withFacts, 1000);
  EXPECT_GT(general, 1000);
  // A sorted buffer sorts no more and tells nothing.
  CCardsEx sorted = LoadCards("3 4 5 6 7");
  sorted.sortByLevel();
  CCardsEx::SortFacts facts{};
  EXPECT_FALSE(sorted.sortByLevel(facts));
}

// Fills the stack a call made next from the same frame will use with `value`, so that a
// summary field recognition reads before setting holds that value rather than what an
// earlier recognition left in the same place (often the very value it should have set).
__attribute__((noinline)) void PoisonStack(int value) {
  volatile int area[8192];
  for (volatile int& word : area) word = value;
}

// Recognition of a dealt buffer (summary from the sort) and of the same cards sorted before
// (summary counted entry by entry) gives the same readings and resolved copies, on groups that
// reach every summary field: blank cards, jokers, many free wild cards, wild cards standing for
// a level, all levels at once.
TEST(CardsRuleSummaryTest, RecognitionFromTheSortsSummaryIsAsFromACountedOne) {
  CCardsRule rule;
  const auto same = [&rule](const CCardsEx& dealt, const char* what) {
    CCardsEx viaSort;
    viaSort = dealt;
    CCardsEx viaCount = dealt;  // the copy constructor sorts: recognition then counts
    ASSERT_TRUE(viaCount.knownSorted());
    std::vector<CCardsEx> sortList;
    std::vector<CCardsEx> countList;
    Print a;
    Print b;
    // Once sorted, a group's last entry is placed when any is: a free wild card index left
    // unset then names a card that is no wild card, and the copies show it.
    PoisonStack(dealt.count() - 1);
    a.Add(rule.GetCardTypes(viaSort, sortList) ? 1 : 0);
    PoisonStack(dealt.count() - 1);
    b.Add(rule.GetCardTypes(viaCount, countList) ? 1 : 0);
    a.AddAll(viaSort);
    b.AddAll(viaCount);
    for (const CCardsEx& copy : sortList) a.AddAll(copy);
    for (const CCardsEx& copy : countList) b.AddAll(copy);
    EXPECT_EQ(sortList.size(), countList.size()) << what;
    EXPECT_EQ(a.value(), b.value()) << what;
  };
  const WildMode kModes[] = {WildMode::kClassic, WildMode::kOneWild, WildMode::kTwoWild};
  for (WildMode mode : kModes) {
    for (const CorpusGroup& g : CardCorpus::Make(mode, 1500, 77)) {
      ScopedWild wild(g.wild, g.exWild);
      same(LoadCodes(g.codes), "corpus");
    }
  }
  std::mt19937 rng(1234);
  for (int round = 0; round < 3000; ++round) {
    const CCardsEx dealt = RandomBuffer(rng, 1 + static_cast<int>(rng() % 20), round % 4 == 0);
    same(dealt, "random");
  }
  const RuleCards kCases[] = {
      {0, 0, "3 4 5 6 7 8 9 10 J Q K A 2 SJ BJ"},                     // every level once
      {9, 4, "9:1 9:2 9:3 9:4 4:1 4:2 4:3 4:4 6 6"},                  // eight free wild cards
      {9, 4, "9:1 9:2 9:3 4:1 4:2 4:3 5 5 5 6 6 6 7 7"},              // planes with pairs
      {9, 4, "9:1 4:1 9:2 4:2 8 8 8 8"},                              // four with pairs
      {9, 0, "9:1 9:2 SJ BJ"},                                        // jokers beside wild cards
      {9, 4, "3 3 3 3 4:1 4:2 4:3 4:4 9:1 9:2 9:3 9:4 K K K K A A"},  // counts of four, wild cards
  };
  for (const RuleCards& c : kCases) {
    ScopedWild wild(c.wild, c.exWild);
    same(LoadCards(c.cards), c.cards);
  }
  // More free wild cards than a deck deals (two decks' worth, built by hand), with and
  // without a blank card.
  for (const bool blank : {false, true}) {
    CCardsEx many;
    many.setWildNumbers(9, 4);
    for (int i = 0; i < 12; ++i) {
      many.addCard(static_cast<int8_t>(1 + i % 4), static_cast<int8_t>(i % 3 == 0 ? 4 : 9), 16, 16);
    }
    many.addCard(2, 7, 5, 5);
    many.addCard(3, 7, 5, 5);
    if (blank) many.addCard(0, 0, 0, 0);
    same(many, blank ? "twelve free wild cards and a blank card" : "twelve free wild cards");
  }
}

// Calls same(set, what) on sets held as a table holds them, under their round's wild numbers:
// 1,500 corpus groups of each wild mode, every typed reading of each (wild cards standing for
// levels), and a copy of each that reads its cards (a card handed out).
template <class Same>
void ForEachHeldSet(uint32_t seed, Same&& same) {
  const WildMode kModes[] = {WildMode::kClassic, WildMode::kOneWild, WildMode::kTwoWild};
  std::vector<std::unique_ptr<CardSet>> typed;
  for (WildMode mode : kModes) {
    for (const CorpusGroup& g : CardCorpus::Make(mode, 1500, seed)) {
      ScopedWild wild(g.wild, g.exWild);
      CardSet set;
      set.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
      same(set, "corpus");
      set.GetAllTypedSets(typed);
      for (const auto& reading : typed) same(*reading, "typed reading");
      CardSet loose(set);
      if (loose.GetCount() > 0) loose.GetCard(0);
      same(loose, "a card handed out");
    }
  }
}

// The first reading of a held set, recognised from the summary its packed forms' load gives,
// is the one recognition finds counting the same set's loaded entries: on the corpus of each
// wild mode, on every typed reading of its groups (wild cards standing for levels), on hands of
// twenty and on sets that read their cards (a card handed out).
TEST(CardsRuleSummaryTest, FirstReadingOfASetFromItsLoadIsAsFromACountedOne) {
  CCardsRule rule;
  int compared = 0;
  int found = 0;
  int substituted = 0;
  const auto same = [&](const CardSet& set, const char* what) {
    CCardsEx counted;
    counted.loadCards(set);
    Print a;
    Print b;
    // A summary field the load's summary leaves unset would hold what the last left here.
    PoisonStack(set.GetCount() - 1);
    a.Add(rule.FindFirstReading(counted) ? 1 : 0);
    CCardsEx fromLoad;
    PoisonStack(set.GetCount() - 1);
    const bool any = rule.FindFirstReadingOfSet(set, fromLoad);
    b.Add(any ? 1 : 0);
    for (const CCardsEx* buffer : {&counted, &fromLoad}) {
      Print& p = buffer == &counted ? a : b;
      p.AddCards(*buffer);
      p.AddReadings(*buffer);
      p.Add(buffer->readingVerified() ? 1 : 0);
    }
    for (int i = 0; i < counted.count(); ++i) {
      const CCardsEx::Entry& e = counted.entry(i);
      substituted += e.ownLevel == CCardsEx::kWildLevel && e.effLevel != CCardsEx::kWildLevel ? 1 : 0;
    }
    ++compared;
    found += any ? 1 : 0;
    EXPECT_EQ(a.value(), b.value()) << what << ": " << LevelFaces(counted);
  };
  ForEachHeldSet(505, same);
  const RuleCards kCases[] = {
      {0, 0, "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 9 9 9 9"},          // a hand of twenty, counts of four
      {9, 4, "9:1 9:2 9:3 9:4 4:1 4:2 4:3 4:4 6 6 6 6 7 7 7 7"},  // eight free wild cards
      {9, 0, "SJ BJ 9:1"},                                        // jokers beside a wild card
      {0, 0, "3 4 5 6 7 8 9 10 J Q K A 2 SJ BJ"},                 // every level once
  };
  for (const RuleCards& c : kCases) {
    ScopedWild wild(c.wild, c.exWild);
    const CCardsEx cards = LoadCards(c.cards);
    CardSet set;
    cards.toCardSet(set);
    same(set, c.cards);
  }
  EXPECT_GT(compared, 9000);
  EXPECT_GT(found, 3000);
  EXPECT_GT(substituted, 500);  // wild cards standing for levels were met often
}

// Every entry of a buffer with its number and both levels, for a failure's message.
std::string EntryText(const CCardsEx& cards) {
  std::string text;
  for (int i = 0; i < cards.count(); ++i) {
    const CCardsEx::Entry& e = cards.entry(i);
    text += " " + std::to_string(e.number) + "/" + std::to_string(e.ownLevel) + "/" + std::to_string(e.effLevel);
  }
  return text;
}

// GetType of a set read from its packed forms, without recognisers, answers what recognition of
// the set's loaded entries does (whether any type is found, the first reading's type), for every
// type the recognisers find and near each one's edges: the corpus of each wild mode and every
// typed reading of its groups (wild cards standing for levels), random deals of up to twenty
// codes with duplicates and blank cards under random wild numbers, the same sets once cards
// left, moved, copied and refilled, random groups of jokers, blank cards, free and standing
// wild cards, hand-picked groups at the recognisers' edges, and sets that read their cards (a
// card handed out).
TEST(CardsRuleSummaryTest, TypeOfAHeldSetFromItsPackedFormsIsItsFirstReadings) {
  CCardsRule rule;
  int fromFacts = 0;
  std::vector<int> typesFound(E_CARD_TYPE_ROCKET + 1, 0);
  const auto same = [&](const CardSet& set, const char* what) {
    CCardsEx counted;
    counted.loadCards(set);
    const bool any = rule.FindFirstReading(counted);
    const int32_t first = counted.readingCount() > 0 ? counted.readingType(0) : 0;
    int32_t type = -1;
    EXPECT_EQ(set.GetType(&type), any) << what << ":" << EntryText(counted);
    // A typed set answers its own type.
    EXPECT_EQ(type, set.type != 0 ? set.type : first) << what << ":" << EntryText(counted);
    CCardsEx::TypeFacts facts{};
    if (CCardsEx::typeFactsOfSet(set, facts)) {
      ++fromFacts;
      int32_t direct = -1;
      EXPECT_EQ(CCardsRule::FirstTypeOf(facts, &direct), any) << what << ":" << EntryText(counted);
      EXPECT_EQ(direct, first) << what << ":" << EntryText(counted);
    }
    ++typesFound[static_cast<size_t>(first)];
  };
  ForEachHeldSet(2024, same);
  std::mt19937 rng(8080);
  for (int round = 0; round < 12000; ++round) {
    // Wild numbers drawn before the codes (one order on every compiler).
    const int wild = static_cast<int>(rng() % 14);
    const int exWild = wild != 0 && rng() % 2 == 0 ? static_cast<int>(1 + rng() % 13) : 0;
    ScopedWild scoped(wild, exWild);
    std::vector<uint8_t> codes(1 + rng() % 20);
    // Mostly a few numbers, so that the counts per level run high; now and then a blank card.
    const uint32_t spread = 1 + rng() % 6;
    const uint32_t from = rng() % 13;
    for (uint8_t& code : codes) {
      const uint32_t pick = rng() % 16;
      if (pick == 0) {
        code = static_cast<uint8_t>(rng() % 8 == 0 ? 0 : 53 + rng() % 2);
      } else if (pick == 1 && wild != 0) {
        code = static_cast<uint8_t>((rng() % 2 == 0 || exWild == 0 ? wild : exWild) + 13 * (rng() % 4));
      } else {
        code = static_cast<uint8_t>(1 + (from + rng() % spread) % 13 + 13 * (rng() % 4));
      }
    }
    CardSet set;
    set.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
    same(set, "random codes");
    // The counts follow the cards as they leave (one of each code picked), move, are copied
    // and come again.
    std::vector<uint8_t> leaving;
    for (const uint8_t code : codes) {
      if (rng() % 3 == 0) leaving.push_back(code);
    }
    CardSet gone;
    gone.AddCardsByCode(leaving.data(), static_cast<int>(leaving.size()));
    set.Remove(gone);
    same(set, "cards removed");
    CardSet moved(std::move(set));
    same(moved, "moved");
    same(set, "moved from");
    CardSet copied;
    copied.AddCardsByCode(codes.data(), 1);
    copied = moved;
    same(copied, "copied");
    moved.Clear();
    moved.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
    same(moved, "refilled");
  }
  // Wild cards alone, and the jokers beside them.
  for (int round = 0; round < 3000; ++round) {
    ScopedWild scoped(9, 4);
    // One round in four of two cards, jokers often.
    std::vector<uint8_t> codes(round % 4 == 0 ? 2 : 1 + rng() % 8);
    const uint32_t jokers = round % 4 == 0 ? 2 : 6;
    for (uint8_t& code : codes) {
      code = static_cast<uint8_t>(rng() % jokers == 0 ? 53 + rng() % 2 : (rng() % 2 == 0 ? 9 : 4) + 13 * (rng() % 4));
    }
    CardSet set;
    set.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
    same(set, "wild cards");
  }
  for (int round = 0; round < 6000; ++round) {
    ScopedWild scoped(9, 4);
    const CCardsEx cards = RandomBuffer(rng, 1 + static_cast<int>(rng() % 20), false);
    CardSet set;
    cards.toCardSet(set);
    same(set, "random group");
  }
  const RuleCards kCases[] = {
      {9, 4, "2 9:1 9:2 9:3 9:4"},                // a triple with a pair of the lowest wild cards
      {9, 4, "2 9:1 9:2 4:1 4:2"},                // the same of the other wild number
      {9, 4, "2 9:1 9:2 9:3 4:1"},                // the lowest two differ
      {9, 4, "5 9:1 9:2 9:3 4:1"},                // a straight before any
      {9, 4, "5 5 5 9:1 4:1"},                    // two wild cards of two numbers beside a triple
      {9, 4, "5 5 6 9:1 4:1"},                    // and beside a pair
      {9, 4, "5 6 7 9:1 9:2 9:3 4:1 4:2"},        // a four with two pairs of wild cards
      {9, 4, "5 6 7 8 9:1 9:2 4:1 4:2"},          // four odd levels, four wild cards
      {9, 4, "5 5 6 6 9:1 9:2 9:3 4:1"},          // four wild cards, an empty level's four
      {0, 0, "5 5 5 5 6 6 6 6"},                  // two levels of four
      {0, 0, "5 5 5 6 6 6 7 7 8 8"},              // a plane with pairs
      {9, 4, "5 5 5 6 6 6 7 8 9:1 4:1"},          // its pairs from wild cards
      {9, 4, "5 5 5 6 6 7 7 7 9:1 4:1"},          // a gap the wild cards fill
      {9, 4, "5 5 5 5 6 6 6 7 7 9:1"},            // four of a level within the run
      {0, 0, "5 5 5 6 6 6 7 8"},                  // a plane with singles
      {0, 0, "5 5 5 6 6 6 7 7 7 8 8 8"},          // four triples: a plane first
      {0, 0, "5 5 5 5 6 6 6 6 7 7 7 7 8 8 8 8"},  // sixteen: a plane with singles of fours
      {9, 4, "K K K A A A 2 2 9:1 4:1"},          // a 2 past the run
      {9, 4, "9:1 9:2 9:3 4:1 4:2 4:3"},          // six wild cards alone
      {9, 0, "9:1 9:2 9:3 9:4 3"},                // a long bomb of one natural card
      {9, 4, "SJ BJ 9:1 9:2"},                    // jokers and wild cards
      {0, 0, "SJ BJ"},                            // rocket
      {0, 0, "SJ SJ"},                            // two small jokers
      {0, 0, "2 2 2 SJ"},                         // a triple with a joker
      {9, 4, "3 4 5 6 7 8 9 10 J Q K A 9:1"},     // thirteen cards
  };
  for (const RuleCards& c : kCases) {
    ScopedWild wild(c.wild, c.exWild);
    CardSet set;
    const CCardsEx cards = LoadCards(c.cards);
    cards.toCardSet(set);
    same(set, c.cards);
  }
  EXPECT_GT(fromFacts, 25000);
  // Every type (ids 11, 12 and 16 to 19 are not used) and none were met as a first reading,
  // and often enough to reach their edges.
  for (int32_t t = E_CARD_TYPE_NONE; t <= E_CARD_TYPE_ROCKET; ++t) {
    if (t == 11 || t == 12 || (t >= 16 && t <= 19)) continue;
    EXPECT_GT(typesFound[static_cast<size_t>(t)], 10) << "type " << t;
  }
}

// Recognition asks only the recognisers whose first checks the summary passes: what it finds
// is what every recogniser finds asked in the fixed order, on groups near each check's edge
// (runs as long as they go, counts of one to four, jokers, 2s, blank cards, wild cards alone).
TEST(CardsRuleSummaryTest, RecognitionFindsWhatEveryRecogniserFinds) {
  using Recogniser = bool (CCardsRule::*)(CCardsEx&, std::vector<CCardsEx>&);
  const Recogniser kInOrder[] = {
      &CCardsRule::IsSingle,
      &CCardsRule::IsStraight,
      &CCardsRule::IsPair,
      &CCardsRule::IsPairStraight,
      &CCardsRule::IsTriple,
      &CCardsRule::IsPlane,
      &CCardsRule::IsTripleWithSingle,
      &CCardsRule::IsTripleWithPair,
      &CCardsRule::IsPlaneWithSingles,
      &CCardsRule::IsPlaneWithPairs,
      &CCardsRule::IsFourWithTwo,
      &CCardsRule::IsFourWithTwoPairs,
      &CCardsRule::IsBomb,
      &CCardsRule::IsSoftBomb,
      &CCardsRule::IsMixedWildBomb,
      &CCardsRule::IsLongBomb,
      &CCardsRule::IsLongWildBomb,
      &CCardsRule::IsWildBomb,
      &CCardsRule::IsRocket,
  };
  CCardsRule rule;
  int differences = 0;
  int found = 0;
  const auto check = [&](const CCardsEx& dealt) {
    CCardsEx recognised;
    recognised = dealt;
    std::vector<CCardsEx> list;
    const bool any = rule.GetCardTypes(recognised, list);
    CCardsEx asked = dealt;  // sorted, as recognition leaves the cards
    std::vector<CCardsEx> askedList;
    bool askedAny = false;
    for (Recogniser r : kInOrder) askedAny |= (rule.*r)(asked, askedList);
    Print a;
    Print b;
    a.Add(any ? 1 : 0);
    b.Add(askedAny ? 1 : 0);
    for (const CCardsEx* buffer : {&recognised, &asked}) {
      Print& p = buffer == &recognised ? a : b;
      p.AddCards(*buffer);
      p.Add(buffer->readingCount());
      for (int i = 0; i < buffer->readingCount(); ++i) {
        p.Add(buffer->readingType(i));
        p.Add(buffer->readingKey(i));
        p.Add(buffer->readingLength(i));
      }
    }
    for (const CCardsEx& copy : list) a.AddAll(copy);
    for (const CCardsEx& copy : askedList) b.AddAll(copy);
    found += any ? 1 : 0;
    if (a.value() != b.value() && ++differences <= 3) ADD_FAILURE() << LevelFaces(dealt);
  };
  const RuleCards kCases[] = {
      {0, 0, "3 4 5 6 7 8 9 10 J Q K A"},           // the longest straight
      {0, 0, "4 5 6 7 8 9 10 J Q K A 2"},           // a 2 ends no straight
      {9, 0, "3 4 5 6 7 8 10 J Q K A 9:1"},         // a wild card fills the gap
      {9, 0, "3 4 5 6 7 8 10 J Q K A 9:1 9:2"},     // thirteen cards: no straight
      {0, 0, "3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10"},  // pairs in a run
      {9, 4, "3 3 4 4 5 5 6 6 7 7 8 8 9:1 4:1"},    // the run's last pair from wild cards
      {0, 0, "Q Q Q K K K A A A"},                  // plane up to A
      {0, 0, "K K K A A A 2 2 2"},                  // a 2 ends no plane
      {9, 4, "5 5 5 5 6 6 6 9:1 9:2"},              // four of a level in a plane's run
      {9, 4, "7 7 7 9:1 4:1"},                      // a triple with a pair of wild cards
      {9, 4, "7 7 7 7 9:1"},                        // four and a wild card: no triple with pair
      {9, 4, "8 8 8 8 9:1 9:2 4:1 4:2"},            // four with pairs of wild cards
      {9, 4, "6 6 9:1 9:2 4:1"},                    // a long bomb
      {9, 4, "6 6 6 6 6:1 9:1"},                    // natural cards
      {9, 4, "9:1 9:2 9:3 4:1 4:2"},                // wild cards alone
      {9, 4, "9:1 9:2 4:3 4:4"},                    // four wild cards of two numbers
      {9, 0, "9:1 9:2 9:3 9:4"},                    // four of the wild number
      {0, 0, "SJ BJ"},                              // rocket
      {9, 0, "SJ 9:1"},                             // a joker and a wild card
      {9, 4, "SJ 5 5 5 9:1 9:2"},                   // jokers beside a four with two
      {9, 4, "10 J Q K A 9:1 2"},                   // a 2 past the run
  };
  for (const RuleCards& c : kCases) {
    ScopedWild wild(c.wild, c.exWild);
    check(LoadCards(c.cards));
  }
  const WildMode kModes[] = {WildMode::kClassic, WildMode::kOneWild, WildMode::kTwoWild};
  for (WildMode mode : kModes) {
    for (const CorpusGroup& g : CardCorpus::Make(mode, 3000, 4711)) {
      ScopedWild wild(g.wild, g.exWild);
      check(LoadCodes(g.codes));
    }
  }
  std::mt19937 rng(31337);
  for (int round = 0; round < 4000; ++round) check(RandomBuffer(rng, 1 + static_cast<int>(rng() % 20), false));
  EXPECT_EQ(differences, 0);
  EXPECT_GT(found, 2000);
}

}  // namespace
