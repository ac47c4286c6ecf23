// Readings the card model vouches for: which buffers and sets carry a verified first reading,
// what drops that fact; and the shortcuts of sorting and recognition, which must agree with
// the plain ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardTestSupport.h"
#include "Data/Source/Card.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardWild.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsRule.h"

using namespace cardtest;

namespace {

CardSet VerifiedSetOf(const std::string& faces) {
  CardSet set;
  FillSet(set, faces);
  return set;
}

CCardsEx Initialised(const CardSet& set) {
  CCardsEx buffer;
  buffer.initFromSet(set);
  return buffer;
}

CardSet FirstTyped(const CardSet& set) {
  std::vector<std::unique_ptr<CardSet>> typed;
  set.GetAllTypedSets(typed);
  EXPECT_FALSE(typed.empty());
  return typed.empty() ? set : *typed.front();
}

TEST(CardsVerifiedTest, RecognitionAndTheModelsOwnReadingsAreVerified) {
  ScopedWild wild(9, 0);
  // Recognised on loading: verified when the cards form a type.
  EXPECT_TRUE(Initialised(VerifiedSetOf("5 5 5 7")).readingVerified());
  EXPECT_FALSE(Initialised(VerifiedSetOf("3 4")).readingVerified());
  // Every resolved copy of a recognition, and every set GetAllTypedSets gives, with copies.
  CCardsEx loaded = LoadCards("5 6 7 9 9");
  std::vector<CCardsEx> list;
  CCardsRule rule;
  ASSERT_TRUE(rule.GetCardTypes(loaded, list));
  EXPECT_TRUE(loaded.readingVerified());
  for (const CCardsEx& copy : list) EXPECT_TRUE(copy.readingVerified());
  const CardSet typed = FirstTyped(VerifiedSetOf("5 5 9 7 7"));
  const CardSet copied(typed);
  CardSet assigned;
  assigned = typed;
  for (const CardSet* set : {&typed, &copied, static_cast<const CardSet*>(&assigned)}) {
    EXPECT_TRUE(Initialised(*set).readingVerified()) << Text(*set);
  }
}

TEST(CardsVerifiedTest, ACallersLabelIsCheckedOnceAndOnlyHeldWhenTrue) {
  const CardSet single = VerifiedSetOf("4");
  CardSet claimed = VerifiedSetOf("6 6");
  claimed.type = E_CARD_TYPE_PAIR;
  claimed.max = L6;
  EXPECT_FALSE(Initialised(claimed).readingVerified());
  EXPECT_TRUE(claimed > VerifiedSetOf("5 5"));
  EXPECT_TRUE(Initialised(claimed).readingVerified());
  CardSet liar = VerifiedSetOf("3 4 5 6");
  liar.type = E_CARD_TYPE_BOMB;
  liar.max = L3;
  EXPECT_FALSE(liar > single);
  EXPECT_FALSE(Initialised(liar).readingVerified());
  EXPECT_FALSE(liar > single);  // and still never trusted
}

TEST(CardsVerifiedTest, ChangesOfCardsLabelOrWildNumbersDropTheFact) {
  struct Case {
    const char* name;
    void (*change)(CardSet&);
  };
  const Case kCases[] = {
      {"another type", [](CardSet& s) { s.type = E_CARD_TYPE_BOMB; }},
      {"another key", [](CardSet& s) { s.max = LA; }},
      {"a card more", [](CardSet& s) { s.AddCard(1, 3); }},
      {"a card less", [](CardSet& s) { s.Remove(VerifiedSetOf("7:1")); }},
      {"a card changed in place", [](CardSet& s) { s.GetCard(0)->setCard(s.GetCard(0)->getNumber() == 4 ? 5 : 4, 1); }},
  };
  for (const Case& c : kCases) {
    CardSet set = FirstTyped(VerifiedSetOf("7:1 7:2 7:3 4:1"));
    ASSERT_TRUE(Initialised(set).readingVerified()) << c.name;
    c.change(set);
    EXPECT_FALSE(Initialised(set).readingVerified()) << c.name;
  }
  // The same cards under other wild numbers are other cards.
  CardSet set;
  {
    ScopedWild wild(9, 0);
    set = FirstTyped(VerifiedSetOf("7 7 7 9"));
    EXPECT_TRUE(Initialised(set).readingVerified());
  }
  ScopedWild other(9, 4);
  EXPECT_FALSE(Initialised(set).readingVerified());
}

TEST(CardsVerifiedTest, BufferChangesDropTheFact) {
  struct Case {
    const char* name;
    void (*change)(CCardsEx&);
  };
  const Case kCases[] = {
      {"addCard", [](CCardsEx& b) { b.addCard(1, 3, L3, L3); }},
      {"removeAt", [](CCardsEx& b) { b.removeAt(0); }},
      {"setEffLevel", [](CCardsEx& b) { b.setEffLevel(0, L2); }},
      {"setReading", [](CCardsEx& b) { b.setReading(E_CARD_TYPE_PAIR, L5, 1); }},
      {"clearReadings", [](CCardsEx& b) { b.clearReadings(); }},
      {"setWildNumbers", [](CCardsEx& b) { b.setWildNumbers(5, 0); }},
      {"reset", [](CCardsEx& b) { b.reset(); }},
  };
  for (const Case& c : kCases) {
    CCardsEx buffer = Initialised(VerifiedSetOf("5 5"));
    ASSERT_TRUE(buffer.readingVerified()) << c.name;
    c.change(buffer);
    EXPECT_FALSE(buffer.readingVerified()) << c.name;
  }
  // More readings after the first leave it as it is; order changes too.
  CCardsEx buffer = Initialised(VerifiedSetOf("5 5"));
  buffer.addReading(E_CARD_TYPE_BOMB, L5, 1);
  buffer.sortForArrange();
  EXPECT_TRUE(buffer.readingVerified());
}

TEST(CardsVerifiedTest, BiggerRemembersACheckedCandidate) {
  CardSet candidate = VerifiedSetOf("8 8");
  candidate.type = E_CARD_TYPE_PAIR;
  candidate.max = L8;
  const CCardsEx mine = Initialised(candidate);
  const CCardsEx last = Initialised(VerifiedSetOf("6 6"));
  CCardsRule rule;
  ASSERT_FALSE(mine.readingVerified());
  EXPECT_TRUE(rule.Bigger(mine, last));
  EXPECT_TRUE(mine.readingVerified());
  EXPECT_EQ(mine.readingCount(), 1);
}

// Equal keys (free wild cards of one number) keep the order the exchange sort has always given,
// which is not the stable one: it decides which card stands for which level.
TEST(CardsVerifiedTest, SortByLevelKeepsTheOrderOfEqualWildCards) {
  ScopedWild wild(9, 2);
  CCardsEx buffer = LoadCards("9:1 9:2 2:1");
  buffer.sortByLevel();
  ASSERT_EQ(buffer.count(), 3);
  EXPECT_EQ(buffer.entry(0).number, 2);
  EXPECT_EQ(buffer.entry(1).shape, 2);
  EXPECT_EQ(buffer.entry(2).shape, 1);
}

// The sort's shortcuts give exactly the order of the plain exchange sort on random entries:
// free wild cards of a few numbers, substituted wild cards beside natural cards of their level,
// blank cards, in any order.
TEST(CardsVerifiedTest, SortByLevelMatchesTheExchangeSort) {
  const auto comesFirst = [](const CCardsEx::Entry& a, const CCardsEx::Entry& b) {
    if (a.effLevel != b.effLevel) return a.effLevel > b.effLevel;
    if (a.effLevel == CCardsEx::kWildLevel) {
      return CCardsEx::levelOfNumber(a.number) > CCardsEx::levelOfNumber(b.number);
    }
    return a.shape > b.shape;
  };
  std::mt19937 rng(2024);
  int differences = 0;
  for (int round = 0; round < 20000; ++round) {
    CCardsEx buffer;
    std::vector<CCardsEx::Entry> reference;
    const int n = 1 + static_cast<int>(rng() % 24);
    for (int i = 0; i < n; ++i) {
      const int kind = static_cast<int>(rng() % 8);
      const int8_t shape = static_cast<int8_t>(rng() % 5);
      int8_t number = static_cast<int8_t>(1 + rng() % 13);
      int8_t own = CCardsEx::levelOfNumber(number);
      int8_t eff = own;
      if (kind <= 2) {
        number = static_cast<int8_t>(kind == 0 ? 9 : (kind == 1 ? 4 : 2));
        own = eff = CCardsEx::kWildLevel;
      } else if (kind == 3) {
        own = CCardsEx::kWildLevel;
        eff = static_cast<int8_t>(1 + rng() % 13);
      } else if (kind == 4 && rng() % 4 == 0) {
        number = 0;
        own = eff = 0;
      }
      buffer.addCard(shape, number, own, eff);
      reference.push_back(buffer.entry(buffer.count() - 1));
    }
    for (size_t i = 0; i < reference.size(); ++i) {
      for (size_t j = i + 1; j < reference.size(); ++j) {
        if (comesFirst(reference[j], reference[i])) std::swap(reference[i], reference[j]);
      }
    }
    buffer.sortByLevel();
    bool same = true;
    for (int i = 0; i < n; ++i) {
      same = same && buffer.entry(i).shape == reference[static_cast<size_t>(i)].shape &&
             buffer.entry(i).number == reference[static_cast<size_t>(i)].number &&
             buffer.entry(i).effLevel == reference[static_cast<size_t>(i)].effLevel;
    }
    if (!same && ++differences <= 3) ADD_FAILURE() << "round " << round << " of " << n;
  }
  EXPECT_EQ(differences, 0);
}

// The readings-only recognition gives what the full recognition gives, reading for reading,
// and the recognition that stops at the first reading gives its first reading, on the whole
// corpus of every mode; so do both on the cards left unsorted, with the entries left in place.
TEST(CardsVerifiedTest, ReadingsOnlyRecognitionAgreesWithTheFullOne) {
  const WildMode kModes[] = {WildMode::kClassic, WildMode::kOneWild, WildMode::kTwoWild};
  CCardsRule rule;
  for (WildMode mode : kModes) {
    int differences = 0;
    for (const CorpusGroup& g : CardCorpus::Make(mode, 3000, 77)) {
      ScopedWild wild(g.wild, g.exWild);
      CCardsEx full = LoadCodes(g.codes);
      CCardsEx readings = full;
      CCardsEx first = full;
      // Assignment keeps the dealt order (a copy sorts): FindFirstReading sees it unsorted.
      CCardsEx dealt;
      dealt = full;
      CCardsEx inPlace;
      inPlace = full;
      CCardsEx allInPlace;
      allInPlace = full;
      std::vector<CCardsEx> list;
      const bool found = rule.GetCardTypes(full, list);
      const bool alone = rule.GetReadings(readings);
      const bool firstFound = rule.GetFirstReading(first);
      const bool inPlaceFound = rule.FindFirstReading(inPlace);
      const bool allInPlaceFound = rule.FindReadings(allInPlace);
      bool same = found == firstFound && (first.readingCount() > 0) == found && found == inPlaceFound &&
                  inPlace.readingCount() == first.readingCount();
      if (same && found) {
        same = first.readingType(0) == full.readingType(0) && first.readingKey(0) == full.readingKey(0) &&
               first.readingLength(0) == full.readingLength(0) && first.readingVerified() &&
               inPlace.readingType(0) == full.readingType(0) && inPlace.readingKey(0) == full.readingKey(0) &&
               inPlace.readingLength(0) == full.readingLength(0) && inPlace.readingVerified();
      }
      for (int i = 0; same && i < dealt.count(); ++i) {
        same = dealt.entry(i).shape == inPlace.entry(i).shape && dealt.entry(i).number == inPlace.entry(i).number;
      }
      same = same && found == alone && full.readingCount() == readings.readingCount() &&
             list.size() >= static_cast<size_t>(full.readingCount()) && found == allInPlaceFound &&
             full.readingCount() == allInPlace.readingCount();
      for (int i = 0; same && i < full.readingCount(); ++i) {
        same = full.readingType(i) == readings.readingType(i) && full.readingKey(i) == readings.readingKey(i) &&
               full.readingLength(i) == readings.readingLength(i) && full.readingType(i) == allInPlace.readingType(i) &&
               full.readingKey(i) == allInPlace.readingKey(i) && full.readingLength(i) == allInPlace.readingLength(i);
      }
      for (int i = 0; same && i < full.count(); ++i) {
        same = full.entry(i).shape == readings.entry(i).shape && full.entry(i).number == readings.entry(i).number;
      }
      if (!same && ++differences <= 3) ADD_FAILURE() << "group of " << g.codes.size() << " cards";
    }
    EXPECT_EQ(differences, 0);
  }
}

// A label is checked by its own type's recogniser alone, and a bomb label that fails plays as
// the best bomb among the bomb readings alone: both must decide as the full recognition does.
// Labels: every reading of the cards, each type at key 16 (the wild bombs' label) and each type
// at the cards' top level; last plays of every strength.
TEST(CardsVerifiedTest, LabelChecksAgreeWithTheFullRecognition) {
  const WildMode kModes[] = {WildMode::kClassic, WildMode::kOneWild, WildMode::kTwoWild};
  const int32_t kTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 20, 21, 22, 23, 24, 25, 30};
  CCardsRule rule;
  for (WildMode mode : kModes) {
    int differences = 0;
    std::vector<CorpusGroup> groups = CardCorpus::Make(mode, 400, 91);
    // The rocket and a plain bomb are rare in a random corpus.
    for (const std::vector<uint8_t>& codes : {std::vector<uint8_t>{53, 54}, std::vector<uint8_t>{1, 14, 27, 40}}) {
      CorpusGroup extra = groups.front();
      extra.codes = codes;
      groups.push_back(extra);
    }
    for (const CorpusGroup& g : groups) {
      ScopedWild wild(g.wild, g.exWild);
      const CCardsEx cards = LoadCodes(g.codes);
      CCardsEx all;
      all = cards;
      rule.GetReadings(all);
      std::vector<std::pair<int32_t, int>> labels;
      for (int i = 0; i < all.readingCount(); ++i) labels.emplace_back(all.readingType(i), all.readingKey(i));
      int top = 0;
      for (int i = 0; i < cards.count(); ++i) top = std::max<int>(top, cards.entry(i).effLevel);
      for (int32_t type : kTypes) {
        labels.emplace_back(type, 16);
        labels.emplace_back(type, top);
      }
      // The best bomb the full recognition finds, by rank and then key.
      int best = -1;
      for (int i = 0; i < all.readingCount(); ++i) {
        const int rank = CCardsRule::GetBombRank(all.readingType(i));
        if (rank < 20) continue;
        const int bestRank = best < 0 ? -1 : CCardsRule::GetBombRank(all.readingType(best));
        if (rank > bestRank || (rank == bestRank && all.readingKey(i) > all.readingKey(best))) best = i;
      }
      for (const auto& label : labels) {
        bool held = false;
        for (int i = 0; i < all.readingCount(); ++i) {
          held = held || (all.readingType(i) == label.first && all.readingKey(i) == label.second);
        }
        CCardsEx labelled;
        labelled = cards;
        labelled.setReading(label.first, static_cast<int8_t>(label.second), 1);
        bool same = rule.HasReading(labelled) == held;
        // What the label plays as under the full recognition, as a reading that holds.
        CCardsEx as;
        as = cards;
        const bool plays = held || (CCardsRule::GetBombRank(label.first) >= 20 && best >= 0);
        if (plays && !held) as.setReading(all.readingType(best), all.readingKey(best), 1);
        if (held) as.setReading(label.first, static_cast<int8_t>(label.second), 1);
        for (const char* lastFaces : {"3", "A A", "5 5 5 5", "SJ BJ", ""}) {
          const CCardsEx last = TypedPlay(lastFaces);
          CCardsEx candidate;
          candidate = labelled;
          const bool expected = plays && rule.Bigger(as, last);
          same = same && rule.Bigger(candidate, last) == expected;
        }
        if (!same && ++differences <= 3) {
          ADD_FAILURE() << "group of " << g.codes.size() << " cards, label " << label.first << "/" << label.second;
        }
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

// A buffer's whole state as text: counters, wild numbers and every entry in order.
std::string BufferText(const CCardsEx& b) {
  std::string text = std::to_string(b.count()) + "/" + std::to_string(b.knownCount()) + "/" +
                     std::to_string(b.wildCount()) + " wild " + std::to_string(b.wildNumber()) + "," +
                     std::to_string(b.exWildNumber()) + ":";
  for (int i = 0; i < b.count(); ++i) {
    const CCardsEx::Entry& e = b.entry(i);
    text += " " + std::to_string(e.shape) + "/" + std::to_string(e.number) + "/" + std::to_string(e.ownLevel) + "/" +
            std::to_string(e.effLevel);
  }
  return text;
}

// loadSorted against a fresh load and sort of the same set: entries, counters and the facts.
void ExpectLoadsAsFresh(const CardSet& set, const std::string& name) {
  CCardsEx kept;
  CCardsEx::SortFacts facts{};
  const bool known = kept.loadSorted(set, facts);
  CCardsEx fresh;
  fresh.loadCards(set);
  CCardsEx::SortFacts freshFacts{};
  const bool freshKnown = fresh.sortByLevel(freshFacts);
  EXPECT_EQ(BufferText(kept), BufferText(fresh)) << name;
  EXPECT_TRUE(kept.knownSorted()) << name;
  ASSERT_EQ(known, freshKnown) << name;
  if (!known) return;
  EXPECT_EQ(facts.levelCounts, freshFacts.levelCounts) << name;
  EXPECT_EQ(facts.freeCount, freshFacts.freeCount) << name;
  EXPECT_EQ(facts.wildCount, freshFacts.wildCount) << name;
  EXPECT_EQ(facts.knownCount, freshFacts.knownCount) << name;
}

// A group loaded again comes from the thread's recent loads: whatever changed since, the cards
// in place included, it loads as a fresh load does.
TEST(CardsVerifiedTest, RecentLoadsFollowEveryChangeOfTheCards) {
  struct Case {
    const char* name;
    const char* hand;
    void (*change)(CardSet&);
  };
  const auto noChange = [](CardSet&) {};
  const auto substitute = [](CardSet& s) {
    ASSERT_TRUE(static_cast<CCardWild*>(s.GetCard(3))->changeTo(CCard::CodeOf(4, 3)));
  };
  const Case kCases[] = {
      {"nothing", "3 5 5 9 9 K 2 SJ", noChange},
      {"a card changed in place", "3 5 5 9 9 K 2 SJ", [](CardSet& s) { s.GetCard(1)->setCard(12, 4); }},
      {"a wild card standing for another in place", "3 5 5 9 9 K 2 SJ", substitute},
      {"a card less", "3 5 5 9 9 K 2 SJ", [](CardSet& s) { s.Remove(VerifiedSetOf("5:1")); }},
      {"a card more", "3 5 5 9 9 K 2 SJ", [](CardSet& s) { s.AddCard(3, 7); }},
      {"the order", "3 5 5 9 9 K 2 SJ", [](CardSet& s) { s.Sort(); }},
  };
  for (const Case& c : kCases) {
    ScopedWild wild(9, 0);
    CardSet set = VerifiedSetOf(c.hand);
    ExpectLoadsAsFresh(set, std::string(c.name) + ", before");
    ExpectLoadsAsFresh(set, std::string(c.name) + ", again");
    c.change(set);
    ExpectLoadsAsFresh(set, std::string(c.name) + ", after");
  }
  {
    // A substituted wild card set free again in place.
    ScopedWild wild(9, 0);
    CardSet set = VerifiedSetOf("3 5 5 9 9 K 2 SJ");
    substitute(set);
    ExpectLoadsAsFresh(set, "substituted");
    set.GetCard(3)->updateWild();
    ExpectLoadsAsFresh(set, "set free");
  }
  // The same cards under other round wild numbers: a wild group reads the numbers afresh.
  CardSet set;
  {
    ScopedWild wild(9, 0);
    set = VerifiedSetOf("4 4 9 9 J");
    ExpectLoadsAsFresh(set, "one wild number");
  }
  ScopedWild other(9, 4);
  ExpectLoadsAsFresh(set, "two wild numbers");
  // Two sets with the same cards share a load; a plain group is read as plain.
  const CardSet twin = VerifiedSetOf("4 4 9 9 J");
  ExpectLoadsAsFresh(twin, "a twin");
  CardSet plain;
  for (int n : {4, 4, 9, 9, 11}) plain.AppendCard(std::make_unique<CCard>(static_cast<uint8_t>(n), 1));
  ExpectLoadsAsFresh(plain, "plain cards");
}

// Through the set's own questions: a pair changed in place into two cards of different levels is
// no type any more, and the hints follow the hand's cards as they now are.
TEST(CardsVerifiedTest, SetQuestionsFollowCardsChangedInPlace) {
  CardSet pair = VerifiedSetOf("5 5");
  std::vector<std::unique_ptr<CardSet>> typed;
  ASSERT_TRUE(pair.GetAllTypedSets(typed));
  pair.GetCard(1)->setCard(6, 2);
  EXPECT_FALSE(pair.GetAllTypedSets(typed));
  EXPECT_TRUE(typed.empty());

  CardSet hand = VerifiedSetOf("3 5 8");
  CardSet last = VerifiedSetOf("7");
  last.type = E_CARD_TYPE_SINGLE;
  last.max = L7;
  std::vector<CardSet> hints;
  ASSERT_TRUE(hand.GetBiggerSets(last, hints));
  ASSERT_EQ(hints.size(), 1u);
  hand.GetCard(1)->setCard(13, 1);  // the 5 becomes a K
  ASSERT_TRUE(hand.GetBiggerSets(last, hints));
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(Text(hints[1]), Text(VerifiedSetOf("K:1")));
  CardSet lead;
  hand.GetCard(0)->setCard(10, 1);  // the 3 becomes a 10: the lowest is now the 8
  hand.GetLowestGroup(lead);
  EXPECT_EQ(Codes(lead), Codes(VerifiedSetOf("8:1")));
}

// What the typed comparison reads of a set without loading it (count and print) is what a load
// gives: plain, wild and substituted cards, a card no entry may hold (loading stops there).
TEST(CardsVerifiedTest, FactsOfASetAreThoseOfItsLoad) {
  struct Case {
    const char* name;
    int wild;
    int exWild;
    void (*fill)(CardSet&);
  };
  const Case kCases[] = {
      {"empty", 0, 0, [](CardSet&) {}},
      {"classic", 0, 0, [](CardSet& s) { FillSet(s, "3 4 4 A 2 SJ BJ"); }},
      {"wild and substituted", 9, 4,
       [](CardSet& s) {
         FillSet(s, "9 9 4 7 7");
         static_cast<CCardWild*>(s.GetCard(0))->changeTo(CCard::CodeOf(7, 3));
       }},
      {"plain card objects", 9, 0,
       [](CardSet& s) {
         for (int n : {9, 9, 5}) s.AppendCard(std::make_unique<CCard>(static_cast<uint8_t>(n), 2));
       }},
      {"a card no entry may hold", 0, 0,
       [](CardSet& s) {
         FillSet(s, "3 4");
         s.AppendCard(std::make_unique<CCard>(20, 1));
         FillSet(s, "5");
       }},
  };
  for (const Case& c : kCases) {
    ScopedWild wild(c.wild, c.exWild);
    CardSet set;
    c.fill(set);
    CCardsEx loaded;
    loaded.loadCards(set);
    const CCardsEx::SetFacts facts = CCardsEx::factsOfSet(set);
    EXPECT_EQ(facts.count, loaded.count()) << c.name;
    EXPECT_EQ(facts.print, loaded.cardsPrint()) << c.name;
    EXPECT_EQ(CCardsEx::loadedCount(set), loaded.count()) << c.name;
  }
}

// Two typed sets compare by what is read from them when the first's type is known to hold; the
// answer is the one a copy gets whose type must be checked against its cards, and a card changed
// in place since makes the type be checked again.
TEST(CardsVerifiedTest, TypedComparisonFromTheSetsDecidesAsTheCheckedOne) {
  const WildMode kModes[] = {WildMode::kClassic, WildMode::kOneWild, WildMode::kTwoWild};
  for (WildMode mode : kModes) {
    const std::vector<CorpusGroup> groups = CardCorpus::Make(mode, 300, 123);
    ScopedWild wild(groups.front().wild, groups.front().exWild);
    std::vector<CardSet> plays;
    for (const CorpusGroup& g : groups) {
      CardSet set;
      set.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
      std::vector<std::unique_ptr<CardSet>> typed;
      set.GetAllTypedSets(typed);
      for (const auto& t : typed) plays.push_back(*t);
    }
    ASSERT_GT(plays.size(), 50u);
    int differences = 0;
    for (size_t i = 0; i < plays.size(); ++i) {
      const CardSet& last = plays[(i * 7 + 3) % plays.size()];
      CardSet checked;
      checked.Add(plays[i]);  // cards only: the copy's type is checked afresh
      checked.type = plays[i].type;
      checked.max = plays[i].max;
      if ((plays[i] > last) != (checked > last) && ++differences <= 3) {
        ADD_FAILURE() << Text(plays[i]) << " against " << Text(last);
      }
    }
    EXPECT_EQ(differences, 0);
  }
  CardSet single = FirstTyped(VerifiedSetOf("5"));
  CardSet pair = FirstTyped(VerifiedSetOf("6 6"));
  const CardSet lowSingle = FirstTyped(VerifiedSetOf("4"));
  const CardSet lowPair = FirstTyped(VerifiedSetOf("4 4"));
  ASSERT_TRUE(single > lowSingle);
  ASSERT_TRUE(pair > lowPair);
  single.GetCard(0)->setCard(7, 1);  // labelled a 5, now a 7: the label no longer holds
  pair.GetCard(1)->setCard(8, 1);    // no pair any more
  EXPECT_FALSE(single > lowSingle);
  EXPECT_FALSE(pair > lowPair);
}

}  // namespace
