// Card-type recognition: every reading, in order, with the cards each wild card stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsRule.h"

using namespace cardtest;

namespace {

// Runs the card-type recogniser on groups of cards and checks which plays it reads in them, in
// what order and with which levels given to the wild cards. The table test loads each row's faces
// under the row's wild numbers, lets GetCardTypes fill both the buffer's readings and a list of
// copies, and compares the two index by index with the expected list. Further tests cover reading
// lengths, what the analysed buffer looks like afterwards, and the rule object reached through the
// round data. The property test has no expected list: it feeds each resolved copy back into the
// recogniser and looks for the same type and key. Wild numbers are set through ScopedWild before
// cards are loaded, since they decide how the same faces are read.
struct Reading {
  int type;
  int key;
  bool operator==(const Reading& o) const { return type == o.type && key == o.key; }
};

// gtest finds this by argument-dependent lookup, so it must stay in Reading's namespace; a failed
// vector comparison then prints pairs such as (3,7) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Reading& r) { return os << "(" << r.type << "," << r.key << ")"; }

// copies[i] is the resolved form of readings[i]; RecognitionTable relies on that pairing. found
// keeps the return value of GetCardTypes apart, so it can be checked against the lists.
struct Recognised {
  std::vector<Reading> readings;  // as stored in the analysed buffer
  std::vector<CCardsEx> copies;
  bool found = false;
};

// Has no wild parameters: the caller's ScopedWild must already be in place and outlive the call.
Recognised Recognise(const std::string& faces) {
  CardSet set;
  FillSet(set, faces);
  CCardsEx buffer;
  buffer.loadCards(set);
  Recognised r;
  CCardsRule rule;
  r.found = rule.GetCardTypes(buffer, r.copies);
  // The readings are taken from the buffer after the call, because GetCardTypes records them there
  // as well as filling the copies.
  for (int i = 0; i < buffer.readingCount(); ++i) {
    r.readings.push_back({buffer.readingType(i), buffer.readingKey(i)});
  }
  return r;
}

// Both ends are included, and from above to gives an empty list. Repeat(T8, L3, L2) lists one
// reading for each level from 3 up to 2, the highest natural level. Level 3 is 1, so the reading
// with key k sits at index k - 1, which is why rows write checkIndex as LA - 1 or L5 - 1.
std::vector<Reading> Repeat(int type, int from, int to) {
  std::vector<Reading> out;
  for (int k = from; k <= to; ++k) out.push_back({type, k});
  return out;
}

// Keeps the order of the parts and of the readings inside them, which matters because the table
// comparison is ordered.
std::vector<Reading> Join(std::vector<std::vector<Reading>> parts) {
  std::vector<Reading> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Uses effective levels, so a wild card counts as what it plays as. Sorting through reverse
// iterators puts the highest first: an ace triple with a 2 gives L2, LA, LA, LA, the form that
// RuleCase::resolved is written in.
std::vector<int> EffLevels(const CCardsEx& copy) {
  std::vector<int> levels;
  for (int i = 0; i < copy.count(); ++i) levels.push_back(copy.entry(i).effLevel);
  std::sort(levels.rbegin(), levels.rend());
  return levels;
}

constexpr int T1 = E_CARD_TYPE_SINGLE, T2 = E_CARD_TYPE_STRAIGHT, T3 = E_CARD_TYPE_PAIR, T4 = E_CARD_TYPE_PAIR_STRAIGHT,
              T5 = E_CARD_TYPE_TRIPLE, T6 = E_CARD_TYPE_PLANE, T7 = E_CARD_TYPE_TRIPLE_WITH_SINGLE,
              T8 = E_CARD_TYPE_TRIPLE_WITH_PAIR, T9 = E_CARD_TYPE_PLANE_WITH_SINGLES,
              T10 = E_CARD_TYPE_PLANE_WITH_PAIRS, T13 = E_CARD_TYPE_FOUR_WITH_TWO,
              T14 = E_CARD_TYPE_FOUR_WITH_TWO_PAIRS, T15 = E_CARD_TYPE_BOMB, T20 = E_CARD_TYPE_SOFT_BOMB,
              T21 = E_CARD_TYPE_MIXED_WILD_BOMB, T22 = E_CARD_TYPE_WILD_BOMB, T23 = E_CARD_TYPE_LONG_BOMB,
              T24 = E_CARD_TYPE_LONG_WILD_BOMB, T25 = E_CARD_TYPE_ROCKET;

// A wild number of 0 means that the row has no such wild card. Empty readings mean that the cards
// form no play, and GetCardTypes must then return false. With checkIndex -1, resolved is not
// looked at.
struct RuleCase {
  int wild;
  int exWild;
  const char* faces;
  std::vector<Reading> readings;
  int checkIndex;             // a reading whose resolved cards are checked, or -1
  std::vector<int> resolved;  // that copy's effective levels, highest first
};

// Built on the first call and shared afterwards. The order of readings within a row is part of the
// expectation. For example, with 9 wild, "4 5 6 7 9" is first a straight up to 7, the wild card
// playing 3, and then one up to 8, the wild card playing 8; checkIndex 1 checks the second. In "5
// 8 9 9 9", reading 3 is the triple of 5s with a pair: two wild cards join the 5 and one joins the
// 8.
const std::vector<RuleCase>& Cases() {
  static const std::vector<RuleCase> kCases = {
      // Singles, pairs, triples, rocket.
      {0, 0, "7", {{T1, L7}}, 0, {L7}},
      {0, 0, "BJ", {{T1, LBJ}}, -1, {}},
      {0, 0, "7 7", {{T3, L7}}, -1, {}},
      {0, 0, "7 8", {}, -1, {}},
      {0, 0, "2 2 2", {{T5, L2}}, -1, {}},
      {0, 0, "SJ BJ", {{T25, LBJ}}, -1, {}},
      // Straights: the longest, none with a 2, too short.
      {0, 0, "3 4 5 6 7 8 9 10 J Q K A", {{T2, LA}}, -1, {}},
      {0, 0, "3 4 5 6 7", {{T2, L7}}, -1, {}},
      {0, 0, "J Q K A 2", {}, -1, {}},
      {0, 0, "Q K A 2 3", {}, -1, {}},
      {0, 0, "3 4 5 6", {}, -1, {}},
      // Pair straights and planes.
      {0, 0, "K K A A 2 2", {}, -1, {}},
      {0, 0, "Q Q K K A A", {{T4, LA}}, -1, {}},
      {0, 0, "3 3 4 4", {}, -1, {}},
      {0, 0, "A A A 2 2 2", {}, -1, {}},
      {0, 0, "K K K A A A", {{T6, LA}}, -1, {}},
      {0, 0, "5 5 5 5", {{T15, L5}}, -1, {}},
      // Plays with kickers.
      {0, 0, "5 5 5 7", {{T7, L5}}, -1, {}},
      {0, 0, "5 5 5 SJ", {{T7, L5}}, -1, {}},
      {0, 0, "5 5 5 SJ BJ", {}, -1, {}},
      {0, 0, "5 5 5 2 2", {{T8, L5}}, -1, {}},
      {0, 0, "5 5 5 6 6 6 3 9", {{T9, L6}}, -1, {}},
      {0, 0, "5 5 5 6 6 6 SJ BJ", {{T9, L6}}, -1, {}},
      {0, 0, "3 3 3 4 4 4 5 5 5 5", {{T10, L4}}, -1, {}},
      {0, 0, "3 3 3 4 4 4 5 5 5 6 6 6", {{T6, L6}}, -1, {}},
      {0, 0, "5 5 5 6 6 6 5 6", {{T14, L6}, {T14, L5}}, -1, {}},
      {0, 0, "5 5 5 5 3 3", {{T13, L5}}, -1, {}},
      {0, 0, "5 5 5 5 SJ BJ", {{T13, L5}}, -1, {}},
      {0, 0, "5 5 5 5 3 3 4 4", {{T14, L5}}, -1, {}},
      {0, 0, "5 5 5 5 3 3 3 3", {{T14, L5}, {T14, L3}}, -1, {}},
      {0, 0, "5 5 5 5 3 3 SJ BJ", {}, -1, {}},
      // One wild number (9).
      {9, 0, "9", {{T1, L9}}, 0, {L9}},
      {9, 0, "5 9", {{T3, L5}}, 0, {L5, L5}},
      {9, 0, "9 9", {{T3, L9}}, 0, {L9, L9}},
      {9, 0, "5 5 9", {{T5, L5}}, 0, {L5, L5, L5}},
      {9, 0, "3 4 6 7 9", {{T2, L7}}, 0, {L7, L6, L5, L4, L3}},
      {9, 0, "4 5 6 7 9", {{T2, L7}, {T2, L8}}, 1, {L8, L7, L6, L5, L4}},
      {9, 0, "J Q K 9 9", {{T2, LK}, {T2, LA}}, 1, {LA, LK, LQ, LJ, L10}},
      {9, 0, "9 9 9 9", {{T22, L9}}, -1, {}},
      {9, 0, "5 5 5 5 9", {}, -1, {}},
      {9, 0, "SJ 9", {}, -1, {}},
      {9, 0, "4 4 5 5 9 9", {{T4, L5}, {T4, L6}, {T6, L5}, {T13, L5}, {T13, L4}}, 1, {L6, L6, L5, L5, L4, L4}},
      {9, 0, "5 5 5 9", {{T7, L5}, {T20, L5}}, 1, {L5, L5, L5, L5}},
      {9, 0, "5 7 9 9", {{T7, L7}, {T7, L5}}, 0, {L7, L7, L7, L5}},
      {9, 0, "A 9 9 9", Join({Repeat(T7, L3, L2), {{T20, LA}}}), LA - 1, {L2, LA, LA, LA}},
      {9, 0, "5 5 9 9 9", Repeat(T8, L3, L2), L5 - 1, {LA, LA, L5, L5, L5}},
      {9, 0, "A A 9 9 9", Repeat(T8, L3, L2), LA - 1, {L2, L2, LA, LA, LA}},
      {9, 0, "5 8 9 9 9", {{T2, L8}, {T2, L9}, {T8, L8}, {T8, L5}}, 3, {L8, L8, L5, L5, L5}},
      {9, 0, "3 3 9 9 9 9", Join({{{T4, L5}, {T6, L4}}, Repeat(T13, L3, L2)}), 2, {L2, LA, L3, L3, L3, L3}},
      {9, 0, "3 3 4 4 5 5 9 9", {{T4, L6}, {T9, L5}, {T9, L4}, {T14, L5}, {T14, L4}, {T14, L3}}, -1, {}},
      {9, 0, "3 3 4 4 9 9 9 9", Join({{{T4, L6}, {T9, L5}, {T9, L4}}, Repeat(T14, L3, L2)}), -1, {}},
      // Many readings from one natural card and five wild cards.
      {9, 0, "3 9 9 9 9 9", Join({{{T2, L8}, {T4, L5}, {T6, L4}}, Repeat(T13, L3, L2)}), 3, {L2, LA, L3, L3, L3, L3}},
      // Four wild cards and two natural levels: the kicker beside a natural one is neither.
      {9, 0, "3 5 9 9 9 9", Join({{{T2, L8}, {T4, L5}}, Repeat(T13, L3, L2)}), 2, {LA, L5, L3, L3, L3, L3}},
      // A soft bomb is one natural level without jokers; the plane with singles is not four
      // natural cards beside four wild cards.
      {9, 0, "SJ 9 9 9", Repeat(T7, L3, L2), -1, {}},
      {9, 0, "5 6 9 9", {{T7, L6}, {T7, L5}}, -1, {}},
      {9, 0, "5 5 5 5 9 9 9 9", Repeat(T14, L3, L2), -1, {}},
      // A plane with pairs may take a pair of 2s.
      {0, 0, "3 3 3 4 4 4 2 2 5 5", {{T10, L4}}, -1, {}},
      // Two wild numbers (9 and 4).
      {9, 4, "9 4", {}, -1, {}},
      {9, 4, "9 4 9 4", {{T21, 1}}, 0, {L9, L9, L4, L4}},
      {9, 4, "9 9 4 4 9", {{T24, 1}}, -1, {}},
      {9, 4, "5 5 5 5 9", {{T23, L5}}, 0, {L5, L5, L5, L5, L5}},
      {9, 4, "5 9 4 4 9", {{T2, L7}, {T2, L8}, {T2, L9}, {T8, L5}, {T23, L5}}, 3, {L5, L5, L5, L4, L4}},
      {9, 4, "9 9 9 9", {{T22, L9}}, -1, {}},
      {9, 4, "SJ 4", {}, -1, {}},
      // Two wild cards of different numbers are no pair beside a triple; a long bomb is one
      // natural level.
      {9, 4, "5 5 5 9 4", {{T23, L5}}, -1, {}},
      {9, 4, "5 6 9 9 4", {{T2, L7}, {T2, L8}, {T2, L9}, {T8, L6}, {T8, L5}}, -1, {}},
      // Wild cards alone are only the long wild bomb: no plane, four with two or pair runs.
      {9, 4, "9 9 9 4 4 4", {{T24, 1}}, -1, {}},
      {9, 4, "9 9 9 9 4 4 4 4", {{T24, 1}}, -1, {}},
  };
  return kCases;
}

TEST(CardsRuleTest, RecognitionTable) {
  for (const RuleCase& c : Cases()) {
    // Must come before Recognise, and lasts until the end of this row so that the next one starts
    // with its own numbers.
    ScopedWild wild(c.wild, c.exWild);
    const Recognised r = Recognise(c.faces);
    SCOPED_TRACE(std::string(c.faces) + " wild " + std::to_string(c.wild) + "/" + std::to_string(c.exWild));
    EXPECT_EQ(r.readings, c.readings);
    EXPECT_EQ(r.found, !c.readings.empty());
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(r.copies.size(), r.readings.size());
    for (size_t i = 0; i < r.copies.size(); ++i) {
      // The buffer may hold many readings, but a copy holds just the one it was resolved for.
      ASSERT_EQ(r.copies[i].readingCount(), 1);
      EXPECT_EQ(r.copies[i].readingType(0), r.readings[i].type);
      EXPECT_EQ(r.copies[i].readingKey(0), r.readings[i].key);
      // A wild card still free here would mean that the copy does not say what the card plays as.
      EXPECT_EQ(r.copies[i].countFreeWilds(), 0) << "reading " << i;
    }
    if (c.checkIndex >= 0) {
      ASSERT_LT(static_cast<size_t>(c.checkIndex), r.copies.size());
      EXPECT_EQ(EffLevels(r.copies[static_cast<size_t>(c.checkIndex)]), c.resolved);
    }
  }
}

// The length counts the levels in the run, not the cards, and kickers add nothing: "5 5 5 6 6 6 3
// 9" is 8 cards but length 2, and "Q Q K K A A" is length 3. A lone triple with a kicker has
// length 1.
TEST(CardsRuleTest, ReadingsCarryTheirLengths) {
  struct Case {
    const char* faces;
    int length;
  };
  const Case kCases[] = {
      {"3 4 5 6 7 8 9 10 J Q K A", 12}, {"Q Q K K A A", 3},         {"3 3 3 4 4 4 5 5 5 6 6 6", 4},
      {"5 5 5 6 6 6 3 9", 2},           {"3 3 3 4 4 4 5 5 5 5", 2}, {"5 5 5 7", 1},
  };
  for (const Case& c : kCases) {
    CardSet set;
    FillSet(set, c.faces);
    CCardsEx buffer;
    buffer.loadCards(set);
    std::vector<CCardsEx> list;
    CCardsRule rule;
    // Fatal, since reading 0 is examined next and exists only if something was recognised.
    ASSERT_TRUE(rule.GetCardTypes(buffer, list)) << c.faces;
    EXPECT_EQ(buffer.readingLength(0), c.length) << c.faces;
  }
}

// Wild cards are given levels in the copies alone. The buffer keeps its four cards and its three
// free 9s even though many readings were found.
TEST(CardsRuleTest, TheAnalysedCardsAreOnlySorted) {
  ScopedWild wild(9, 0);
  CardSet set;
  FillSet(set, "A 9 9 9");
  CCardsEx buffer;
  buffer.loadCards(set);
  std::vector<CCardsEx> list;
  CCardsRule rule;
  rule.GetCardTypes(buffer, list);
  EXPECT_EQ(buffer.countFreeWilds(), 3);
  EXPECT_EQ(buffer.count(), 4);
  // Number 1 is the ace: free wild cards sort ahead of it, so it ends up last.
  EXPECT_EQ(buffer.entry(3).number, 1);
}

}  // namespace

namespace {

struct ModeCase {
  cardtest::WildMode mode;
  const char* name;
  uint32_t seed;
};

// Every reading of a random group keeps the group's cards, and the cards as resolved (each
// wild card substituted by what it plays as) are recognised again as that reading.
TEST(CardsRulePropertyTest, ResolvedReadingsAreRecognisedAgain) {
  const ModeCase kModes[] = {{cardtest::WildMode::kClassic, "classic", 101},
                             {cardtest::WildMode::kOneWild, "one wild", 202},
                             {cardtest::WildMode::kTwoWild, "two wild", 303}};
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.name);
    const auto corpus = cardtest::CardCorpus::Make(m.mode, 10000, m.seed);
    int typedGroups = 0;
    int failures = 0;
    // Indexed directly by type value, so it needs a slot for every type up to 25.
    std::vector<bool> typesSeen(26, false);
    for (const cardtest::CorpusGroup& g : corpus) {
      ScopedWild wild(g.wild, g.exWild);
      CardSet set;
      ASSERT_TRUE(set.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size())));
      CCardsEx buffer;
      buffer.loadCards(set);
      std::vector<CCardsEx> copies;
      CCardsRule rule;
      const bool found = rule.GetCardTypes(buffer, copies);
      ASSERT_EQ(found, !copies.empty());
      if (found) ++typedGroups;
      // Copies hold their cards in another order, so both code lists are sorted before they are
      // compared. The codes must match although wild cards play as other levels: resolving keeps
      // each card's own code.
      std::vector<uint8_t> codes = g.codes;
      std::sort(codes.begin(), codes.end());
      for (const CCardsEx& copy : copies) {
        const int type = copy.readingType(0);
        const int key = copy.readingKey(0);
        typesSeen[static_cast<size_t>(type)] = true;
        CardSet resolved;
        copy.toCardSet(resolved);
        std::vector<uint8_t> back = Codes(resolved);
        std::sort(back.begin(), back.end());
        bool again = false;
        CCardsEx second;
        second.loadCards(resolved);
        std::vector<CCardsEx> secondCopies;
        rule.GetCardTypes(second, secondCopies);
        // Any matching reading will do, because resolved cards can still be read in several ways:
        // "5 5 5 5 3 3 3 3" is four with two pairs keyed by 5 and also by 3.
        for (int i = 0; i < second.readingCount(); ++i) {
          again = again || (second.readingType(i) == type && second.readingKey(i) == key);
        }
        const bool ok =
            copy.count() == static_cast<int>(g.codes.size()) && back == codes && copy.countFreeWilds() == 0 && again;
        // failures grows for each bad copy, but only the first five in a mode are printed. Seven
        // bad copies give five messages, and the check after the loop reports the 7.
        if (!ok && ++failures <= 5) {
          ADD_FAILURE() << Text(set) << " wild " << g.wild << "/" << g.exWild << " reading (" << type << "," << key
                        << ") resolved " << Text(resolved) << (again ? "" : " not recognised again");
        }
      }
    }
    EXPECT_EQ(failures, 0);
    // The corpus is worth running only while many of its groups form plays.
    EXPECT_GT(typedGroups, 2500);
    // These types must turn up in every mode, the classic one included; the bombs that need wild
    // cards are checked below for the modes that have them.
    const int kTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 25};
    for (int t : kTypes) EXPECT_TRUE(typesSeen[static_cast<size_t>(t)]) << "type " << t;
    if (m.mode != cardtest::WildMode::kClassic) {
      EXPECT_TRUE(typesSeen[E_CARD_TYPE_SOFT_BOMB]);
      EXPECT_TRUE(typesSeen[E_CARD_TYPE_WILD_BOMB]);
    }
    // These three are asked for only with two wild numbers, as in the table, where they appear
    // only in rows with both 9 and 4 wild.
    if (m.mode == cardtest::WildMode::kTwoWild) {
      EXPECT_TRUE(typesSeen[E_CARD_TYPE_MIXED_WILD_BOMB]);
      EXPECT_TRUE(typesSeen[E_CARD_TYPE_LONG_BOMB]);
      EXPECT_TRUE(typesSeen[E_CARD_TYPE_LONG_WILD_BOMB]);
    }
  }
}

}  // namespace

namespace {

// Repeats the table's "5 9" row through the round's own rule object, with the 9 playing as a
// second 5. The pointer is borrowed, so the test does not delete it.
TEST(CardsRuleRoundTest, TheRoundOwnsARuleChecker) {
  ScopedWild wild(9, 0);
  CCardsRule* rule = LMDataManager::GetInstancePtr()->getRoundDataPtr()->GetCardsRule();
  ASSERT_NE(rule, nullptr);
  CardSet set;
  FillSet(set, "5 9");
  CCardsEx buffer;
  buffer.loadCards(set);
  std::vector<CCardsEx> list;
  ASSERT_TRUE(rule->GetCardTypes(buffer, list));
  EXPECT_EQ(buffer.readingType(0), E_CARD_TYPE_PAIR);
  EXPECT_EQ(buffer.readingKey(0), L5);
}

}  // namespace
