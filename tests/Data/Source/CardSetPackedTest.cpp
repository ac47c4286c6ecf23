// A card set's packed forms: loading reads what it would read of the cards themselves, for
// every way a set comes by its cards; and a typed set's comparison shortcut sees every change
// of its cards and of the round's wild numbers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/CardTestSupport.h"
#include "Data/Source/CardPool.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardsEx.h"

using namespace cardtest;

namespace {

// Codes of faces written as in FillSet.
std::vector<uint8_t> CodesOf(const std::string& faces) {
  CardSet set;
  FillSet(set, faces);
  return Codes(set);
}

CardSet FromCodes(const std::string& faces) {
  const std::vector<uint8_t> codes = CodesOf(faces);
  CardSet set;
  set.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
  return set;
}

// What loading reads of a set, entry by entry, with its counts, print and first reading.
std::string Loaded(const CardSet& set) {
  CCardsEx buffer;
  buffer.loadCards(set);
  std::string out = std::to_string(buffer.count()) + "/" + std::to_string(buffer.knownCount()) + "/" +
                    std::to_string(buffer.wildCount()) + "/" + std::to_string(buffer.wildNumber()) + "/" +
                    std::to_string(buffer.exWildNumber()) + ":";
  for (int i = 0; i < buffer.count(); ++i) {
    const CCardsEx::Entry& e = buffer.entry(i);
    out += " " + std::to_string(e.shape) + "," + std::to_string(e.number) + "," + std::to_string(e.ownLevel) + "," +
           std::to_string(e.effLevel);
  }
  const CCardsEx::SetFacts facts = CCardsEx::factsOfSet(set);
  out += " facts " + std::to_string(facts.count) + "," + std::to_string(facts.print) + " loaded " +
         std::to_string(CCardsEx::loadedCount(set)) + " print " + std::to_string(buffer.cardsPrint());
  CCardsEx sorted;
  CCardsEx::SortFacts sortFacts{};
  sorted.loadSorted(set, sortFacts);
  for (int i = 0; i < sorted.count(); ++i) out += " " + std::to_string(sorted.entry(i).effLevel);
  int32_t type = 0;
  out += set.GetType(&type) ? " typed " : " untyped ";
  return out + std::to_string(type);
}

// The same set read through its cards: a copy (made anew, as packed as any) whose card was
// handed out, so that loading reads the card objects.
std::string LoadedFromCards(const CardSet& set) {
  CardSet loose(set);
  if (loose.GetCount() > 0) loose.GetCard(0);
  return Loaded(loose);
}

TEST(CardSetPackedTest, LoadingReadsOfThePackedFormsWhatItReadsOfTheCards) {
  struct Mode {
    int wild;
    int exWild;
  };
  const Mode kModes[] = {{0, 0}, {9, 0}, {9, 4}};
  struct Case {
    const char* name;
    CardSet (*make)();
  };
  const Case kCases[] = {
      {"codes", [] { return FromCodes("3 4 5 6 7 9 9 J Q K A 2 2 SJ BJ 4 4"); }},
      {"one card", [] { return FromCodes("9"); }},
      {"a hand of twenty", [] { return FromCodes("3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 9 9 9 9"); }},
      {"past a hand: the wide order", [] { return FromCodes("3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 9 9 9 9 K"); }},
      {"the blank card",
       [] {
         const uint8_t codes[] = {0, 0, 9};
         CardSet set;
         set.AddCardsByCode(codes, 3);
         return set;
       }},
      {"a typed reading with low substitutes",
       [] {
         std::vector<std::unique_ptr<CardSet>> typed;
         FromCodes("5 6 9 8 9").GetAllTypedSets(typed);
         return typed.empty() ? CardSet() : *typed.back();
       }},
      {"a typed reading with high substitutes",
       [] {
         std::vector<std::unique_ptr<CardSet>> typed;
         FromCodes("Q K A 9 9").GetAllTypedSets(typed);
         return typed.empty() ? CardSet() : *typed.front();
       }},
      {"a copy of cards added one by one",
       [] {
         CardSet added;
         FillSet(added, "7 7 9 4 4 4");
         return CardSet(added);
       }},
      {"moved",
       [] {
         CardSet set = FromCodes("3 4 5 6 7 8 9 9");
         CardSet moved(std::move(set));
         return moved;
       }},
      {"a card removed, then sorted",
       [] {
         CardSet set = FromCodes("K 3 9 5 5 8 A 2");
         set.Remove(FromCodes("5"));
         set.Sort();
         return set;
       }},
      {"added to itself, regrouped",
       [] {
         CardSet set = FromCodes("8 9 8 4");
         set.Add(set);
         set.ArrangeByType();
         return set;
       }},
      {"an outside card",
       [] {
         CardSet set = FromCodes("5 5");
         set.AppendCard(CCardPool::createCard(1, 5, 3));
         return set;
       }},
  };
  for (const Mode& m : kModes) {
    ScopedWild wild(m.wild, m.exWild);
    for (const Case& c : kCases) {
      const CardSet set = c.make();
      EXPECT_EQ(Loaded(set), LoadedFromCards(set)) << c.name << " under " << m.wild << "/" << m.exWild;
    }
  }
}

// A typed set vouched for by the card model, as GetAllTypedSets gives it.
CardSet Verified(const std::string& faces) {
  std::vector<std::unique_ptr<CardSet>> typed;
  FromCodes(faces).GetAllTypedSets(typed);
  EXPECT_FALSE(typed.empty()) << faces;
  return typed.empty() ? CardSet() : *typed.front();
}

// The same set read through its cards: a copy (which keeps the verified reading) whose card
// was handed out.
CardSet ThroughItsCards(const CardSet& set) {
  CardSet loose(set);
  if (loose.GetCount() > 0) loose.GetCard(0);
  return loose;
}

void AddByCode(CardSet& set, const std::string& faces) {
  const std::vector<uint8_t> codes = CodesOf(faces);
  set.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
}

TEST(CardSetPackedTest, TheTypedComparisonSeesEveryChangeOfTheCards) {
  ScopedWild wild(9, 0);
  // A bomb label beats the pair whatever its count; on cards that no longer form a bomb it
  // beats nothing.
  const CardSet lower = Verified("6 6");
  struct Case {
    const char* name;
    void (*change)(CardSet&);
    bool beats;
  };
  const Case kCases[] = {
      {"none", [](CardSet&) {}, true},
      {"a card less", [](CardSet& s) { s.Remove(FromCodes("8")); }, false},
      {"a card more by code", [](CardSet& s) { AddByCode(s, "3"); }, false},
      {"a card more by copy", [](CardSet& s) { s.Add(FromCodes("3")); }, false},
      {"a card changed",
       [](CardSet& s) {
         s.Remove(FromCodes("8"));
         AddByCode(s, "3");
       },
       false},
      {"emptied and filled with other cards",
       [](CardSet& s) {
         const int32_t type = s.type;
         const int32_t max = s.max;
         s.Clear();
         AddByCode(s, "3 3 4 4");
         s.type = type;
         s.max = max;
       },
       false},
      {"moved out and back",
       [](CardSet& s) {
         CardSet away(std::move(s));
         s = std::move(away);
       },
       true},
  };
  for (const Case& c : kCases) {
    CardSet set = Verified("8 8 8 8");
    ASSERT_EQ(set.type, E_CARD_TYPE_BOMB);
    ASSERT_TRUE(set > lower) << c.name;  // the set keeps that its label held
    c.change(set);
    EXPECT_EQ(set > lower, c.beats) << c.name;
    EXPECT_EQ(set > lower, c.beats) << c.name << ", asked again";
    EXPECT_EQ(ThroughItsCards(set) > lower, c.beats) << c.name;
  }
  // Under other wild numbers the same cards are read again, as through the cards themselves.
  CardSet set = Verified("8 8 8 8");
  ASSERT_TRUE(set > lower);
  ScopedWild other(8, 4);
  EXPECT_EQ(set > lower, ThroughItsCards(set) > lower);
}

}  // namespace
