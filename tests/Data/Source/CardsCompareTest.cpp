// Comparison of typed plays: sizes, levels, the bomb order, long bombs and the rocket, and
// claims the cards do not bear out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardsRule.h"
#include "support/LogCapture.h"

using namespace cardtest;

namespace {

// The reading of the cards with that type (and key, when given), as the table logic would
// pick it from the typed readings of a selection.
CardSet Typed(const std::string& faces, int type, int key = 0) {
  CardSet raw;
  FillSet(raw, faces);
  std::vector<std::unique_ptr<CardSet>> readings;
  raw.GetAllTypedSets(readings);
  for (auto& r : readings) {
    // The first match in the order GetAllTypedSets gives wins, and key 0 means that any key will
    // do. The reading is returned as a copy, since the vector that owns it ends with this
    // function.
    if (r->type == type && (key == 0 || r->max == key)) return *r;
  }
  // ADD_FAILURE marks the test failed and carries on; the fatal gtest macros cannot be used in a
  // function that returns a value. The caller then gets the set without a chosen reading, so a
  // failed comparison after this message is only a follow-up.
  ADD_FAILURE() << faces << " has no reading of type " << type << " key " << key;
  return raw;
}

// A set carrying a claimed type and key, whatever its cards are.
CardSet Claimed(const std::string& faces, int type, int key) {
  CardSet set;
  FillSet(set, faces);
  // Type and key are written straight into the set, so operator> is handed a label that the cards
  // may contradict.
  set.type = type;
  set.max = key;
  return set;
}

TEST(CardsCompareTest, BombRanks) {
  // Each row is a type value and its expected rank. The natural bomb's value 15 is below the soft
  // bomb's 20, so raw values cannot be compared: the rank lifts 15 to 21 and moves 21 to 25 up by
  // one. Types that are not bombs, such as 1 and 14, keep their own value.
  const int kRanks[][2] = {{20, 20}, {15, 21}, {21, 22}, {22, 23}, {23, 24},
                           {24, 25}, {25, 26}, {1, 1},   {14, 14}, {0, 0}};
  for (const auto& r : kRanks) EXPECT_EQ(CCardsRule::GetBombRank(r[0]), r[1]) << r[0];
}

TEST(CardsCompareTest, ComparisonTable) {
  struct Case {
    const char* name;
    int wild;
    int exWild;
    // Plays are held as functions, not as sets, because the cards have to be read under the row's
    // wild numbers, and those are not in force while the table is being built. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    CardSet (*candidate)();
    CardSet (*last)();
    bool beats;
  };
  // Among long bombs size is settled before key: 3 3 3 3 9 4 has six cards and beats 8 8 8 8 9
  // with five, though level 1 is below level 6. Size also comes before kind, so five wild cards
  // lose to that same six-card bomb. In the claimed rows the cards overrule the label: 5 5 5 5
  // claimed with key L2 (13) is compared by its own level 3 and loses to the 9s at level 7.
  const Case kCases[] = {
      {"longer straight never beats a shorter one", 0, 0, [] { return Typed("4 5 6 7 8 9", E_CARD_TYPE_STRAIGHT); },
       [] { return Typed("3 4 5 6 7", E_CARD_TYPE_STRAIGHT); }, false},
      {"higher straight of the same size", 0, 0, [] { return Typed("4 5 6 7 8", E_CARD_TYPE_STRAIGHT); },
       [] { return Typed("3 4 5 6 7", E_CARD_TYPE_STRAIGHT); }, true},
      {"pair of 2s over pair of As", 0, 0, [] { return Typed("2 2", E_CARD_TYPE_PAIR); },
       [] { return Typed("A A", E_CARD_TYPE_PAIR); }, true},
      {"equal pairs do not beat", 0, 0, [] { return Typed("A:1 A:2", E_CARD_TYPE_PAIR); },
       [] { return Typed("A:3 A:4", E_CARD_TYPE_PAIR); }, false},
      {"different types do not beat", 0, 0, [] { return Typed("6 6 6 2 2", E_CARD_TYPE_TRIPLE_WITH_PAIR); },
       [] { return Typed("5 5 5 7", E_CARD_TYPE_TRIPLE_WITH_SINGLE); }, false},
      {"bomb over any plain play", 0, 0, [] { return Typed("3 3 3 3", E_CARD_TYPE_BOMB); },
       [] { return Typed("10 J Q K A", E_CARD_TYPE_STRAIGHT); }, true},
      {"plain play never over a bomb", 0, 0, [] { return Typed("2", E_CARD_TYPE_SINGLE); },
       [] { return Typed("3 3 3 3", E_CARD_TYPE_BOMB); }, false},
      {"soft bomb of 2s below a natural bomb of 3s", 9, 0, [] { return Typed("2 2 2 9", E_CARD_TYPE_SOFT_BOMB); },
       [] { return Typed("3 3 3 3", E_CARD_TYPE_BOMB); }, false},
      {"natural bomb of 3s over a soft bomb of 2s", 9, 0, [] { return Typed("3 3 3 3", E_CARD_TYPE_BOMB); },
       [] { return Typed("2 2 2 9", E_CARD_TYPE_SOFT_BOMB); }, true},
      {"soft bombs by key", 9, 0, [] { return Typed("5 5 5 9", E_CARD_TYPE_SOFT_BOMB); },
       [] { return Typed("4 4 9 9", E_CARD_TYPE_SOFT_BOMB); }, true},
      {"wild bomb over mixed wild bomb", 9, 4, [] { return Typed("9 9 9 9", E_CARD_TYPE_WILD_BOMB); },
       [] { return Typed("9 4 9 4", E_CARD_TYPE_MIXED_WILD_BOMB); }, true},
      {"mixed wild bombs never beat each other", 9, 4, [] { return Typed("9 4 4 4", E_CARD_TYPE_MIXED_WILD_BOMB); },
       [] { return Typed("9 9 9 4", E_CARD_TYPE_MIXED_WILD_BOMB); }, false},
      {"five-card long bomb of 3s over a wild bomb", 9, 4, [] { return Typed("3 3 3 3 9", E_CARD_TYPE_LONG_BOMB); },
       [] { return Typed("9 9 9 9", E_CARD_TYPE_WILD_BOMB); }, true},
      {"five-card long bomb below a six-card one of a lower level", 9, 4,
       [] { return Typed("8 8 8 8 9", E_CARD_TYPE_LONG_BOMB); },
       [] { return Typed("3 3 3 3 9 4", E_CARD_TYPE_LONG_BOMB); }, false},
      {"long bombs of one size by key", 9, 4, [] { return Typed("8 8 8 9 4", E_CARD_TYPE_LONG_BOMB); },
       [] { return Typed("3 3 3 3 9", E_CARD_TYPE_LONG_BOMB); }, true},
      {"five-card long wild bomb over a five-card long bomb", 9, 4,
       [] { return Typed("9 9 9 4 4", E_CARD_TYPE_LONG_WILD_BOMB); },
       [] { return Typed("2 2 2 2 9", E_CARD_TYPE_LONG_BOMB); }, true},
      {"five-card long wild bomb below a six-card long bomb", 9, 4,
       [] { return Typed("9 9 9 4 4", E_CARD_TYPE_LONG_WILD_BOMB); },
       [] { return Typed("3 3 3 3 9 4", E_CARD_TYPE_LONG_BOMB); }, false},
      {"rocket over the longest wild bomb", 9, 4, [] { return Typed("SJ BJ", E_CARD_TYPE_ROCKET); },
       [] { return Typed("9 9 9 9 4 4 4 4", E_CARD_TYPE_LONG_WILD_BOMB); }, true},
      {"nothing over the rocket", 9, 4, [] { return Typed("9 9 9 9 4 4 4 4", E_CARD_TYPE_LONG_WILD_BOMB); },
       [] { return Typed("SJ BJ", E_CARD_TYPE_ROCKET); }, false},
      {"rocket does not beat itself", 0, 0, [] { return Typed("SJ BJ", E_CARD_TYPE_ROCKET); },
       [] { return Typed("SJ BJ", E_CARD_TYPE_ROCKET); }, false},
      {"a false bomb claim does not beat a single", 0, 0, [] { return Claimed("3 4 5 6", E_CARD_TYPE_BOMB, L3); },
       [] { return Typed("5", E_CARD_TYPE_SINGLE); }, false},
      {"a claimed rocket of plain cards beats nothing", 0, 0, [] { return Claimed("3 3", E_CARD_TYPE_ROCKET, LBJ); },
       [] { return Typed("5", E_CARD_TYPE_SINGLE); }, false},
      {"a real bomb with a wrong key still beats a single", 0, 0,
       [] { return Claimed("5 5 5 5", E_CARD_TYPE_BOMB, L9); }, [] { return Typed("5", E_CARD_TYPE_SINGLE); }, true},
      {"a real bomb plays with its own key against a bomb", 0, 0,
       [] { return Claimed("5 5 5 5", E_CARD_TYPE_BOMB, L2); }, [] { return Typed("9 9 9 9", E_CARD_TYPE_BOMB); },
       false},
      {"a single claimed above its level never beats", 0, 0, [] { return Claimed("3", E_CARD_TYPE_SINGLE, LA); },
       [] { return Typed("5", E_CARD_TYPE_SINGLE); }, false},
      {"four wild cards labelled as mixed play as the wild bomb they are", 9, 0,
       [] { return Claimed("9 9 9 9", E_CARD_TYPE_MIXED_WILD_BOMB, 16); },
       [] { return Typed("2 2 2 2", E_CARD_TYPE_BOMB); }, true},
  };
  for (const Case& c : kCases) {
    // Declared before the plays are built and alive until after the comparison, so both steps see
    // the same wild numbers.
    ScopedWild wild(c.wild, c.exWild);
    const CardSet candidate = c.candidate();
    const CardSet last = c.last();
    EXPECT_EQ(candidate > last, c.beats) << c.name;
  }
}

// Every ordered pair of a plain play and the bombs, one of each kind, in the two-wild mode:
// a play beats another exactly when it stands later in this list (the long bombs here are of
// five cards, so they stand in their rank's place).
TEST(CardsCompareTest, EveryPairOfBombKindsInRankOrder) {
  struct Kind {
    const char* name;
    const char* faces;
    int type;
  };
  // The position in this list is the expected strength, so a new kind has to go in at its rank.
  // The four 4s are a wild bomb only because 4 is the second wild number below.
  const Kind kKinds[] = {
      {"single", "2", E_CARD_TYPE_SINGLE},
      {"soft bomb", "2 2 2 9", E_CARD_TYPE_SOFT_BOMB},
      {"bomb", "3 3 3 3", E_CARD_TYPE_BOMB},
      {"mixed wild bomb", "9 4 9 4", E_CARD_TYPE_MIXED_WILD_BOMB},
      {"wild bomb", "4 4 4 4", E_CARD_TYPE_WILD_BOMB},
      {"long bomb", "3 3 3 9 4", E_CARD_TYPE_LONG_BOMB},
      {"long wild bomb", "9 9 9 4 4", E_CARD_TYPE_LONG_WILD_BOMB},
      {"rocket", "SJ BJ", E_CARD_TYPE_ROCKET},
  };
  ScopedWild wild(9, 4);
  const size_t n = sizeof(kKinds) / sizeof(kKinds[0]);
  for (size_t c = 0; c < n; ++c) {
    for (size_t l = 0; l < n; ++l) {
      const CardSet candidate = Typed(kKinds[c].faces, kKinds[c].type);
      const CardSet last = Typed(kKinds[l].faces, kKinds[l].type);
      // All 64 ordered pairs are run, so two different kinds meet both ways round: soft bomb (1)
      // against bomb (2) must fail and the reverse must hold. Where c equals l the expected value
      // is false, as a play does not beat its equal.
      EXPECT_EQ(candidate > last, c > l) << kKinds[c].name << " against " << kKinds[l].name;
    }
  }
}

TEST(CardsCompareTest, SetsWithoutTypeAreLoggedAndLose) {
  lmtest::LogCapture log;
  CardSet none;
  FillSet(none, "3 4");
  CardSet single;
  FillSet(single, "5");
  // The two messages tell the operands apart: "this" is the left one, "that" the right one. Two
  // cards of different levels form no play, so 3 4 stays untyped on whichever side it stands.
  EXPECT_FALSE(none > single);
  EXPECT_TRUE(log.contains("[operator>]: this card no type!"));
  EXPECT_FALSE(single > none);  // only bombs beat what has no type
  EXPECT_TRUE(log.contains("[operator>]: that card no type!"));
}

TEST(CardsCompareTest, BiggerLeavesBothBuffersAlone) {
  CardSet a;
  FillSet(a, "7 7");
  CardSet b;
  FillSet(b, "6 6");
  CCardsEx ca;
  CCardsEx cb;
  ca.initFromSet(a);
  cb.initFromSet(b);
  CCardsRule rule;
  EXPECT_TRUE(rule.Bigger(ca, cb));
  // Each buffer held one reading after initFromSet. A higher count here would mean that the
  // comparison had added recognition results of its own to the caller's buffer.
  EXPECT_EQ(ca.readingCount(), 1);
  EXPECT_EQ(cb.readingCount(), 1);
  EXPECT_EQ(ca.count(), 2);
  EXPECT_TRUE(rule.HasReading(ca));
}

}  // namespace
