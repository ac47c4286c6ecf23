// Card sets: content, codes, removal, equality, order, regrouping, text and typed readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardWildEx.h"
#include "support/LogCapture.h"

using namespace cardtest;

namespace {

// Builds a set from face text: number:shape fixes both, so 8:2 has code 8 + 13, and SJ and BJ are
// numbers 14 and 15. The cards are wild-capable, so a ScopedWild belongs before the call.
CardSet Make(const std::string& faces) {
  CardSet set;
  FillSet(set, faces);
  return set;
}

TEST(CardSetTest, GetCardIsBoundedByTheCount) {
  CardSet set = Make("3 4 5");
  // An index outside 0 to count - 1 yields null, so callers can probe past the end.
  EXPECT_EQ(set.GetCard(-1), nullptr);
  EXPECT_EQ(set.GetCard(3), nullptr);
  EXPECT_EQ(set.GetCard(32767), nullptr);
  ASSERT_NE(set.GetCard(2), nullptr);
  EXPECT_EQ(set.GetCard(2)->getNumber(), 5);
  CardSet empty;
  EXPECT_EQ(empty.GetCard(0), nullptr);
}

TEST(CardSetTest, AddCardsByCodeMakesWildCapableCards) {
  // The wild number has to be in force before the codes go in: the 7 is expected to be free below
  // without a call to updateWild.
  ScopedWild wild(7, 0);
  CardSet set;
  // Each shape takes 13 codes, so 7 + 26 is the 7 of shape 3. Code 0 is accepted and counts as a
  // card.
  const uint8_t codes[] = {53, 54, 7 + 26, 0};
  ASSERT_TRUE(set.AddCardsByCode(codes, 4));
  ASSERT_EQ(set.GetCount(), 4);
  EXPECT_EQ(set.GetCard(0)->getNumber(), 14);
  EXPECT_EQ(set.GetCard(0)->getShape(), 0);
  EXPECT_EQ(set.GetCard(1)->getNumber(), 15);
  EXPECT_EQ(set.GetCard(1)->getShape(), 0);
  const auto* seven = dynamic_cast<const CCardWildEx*>(set.GetCard(2));
  ASSERT_NE(seven, nullptr);
  EXPECT_TRUE(seven->isFree());
  EXPECT_EQ(seven->getShape(), 3);
  EXPECT_EQ(set.GetCard(3)->getNumber(), 0);  // blank card of a hidden hand
}

TEST(CardSetTest, CodesBeyondTheDeckAreRefusedWhereTheyEnter) {
  lmtest::LogCapture log;
  CardSet set;
  const uint8_t codes[] = {1, 55, 200, 54};
  // A refused code does not end the loading: 55 and 200 are skipped, 54 after them still enters.
  // False therefore means that some cards are missing, not that the set is unchanged.
  EXPECT_FALSE(set.AddCardsByCode(codes, 4));
  EXPECT_EQ(Codes(set), (std::vector<uint8_t>{1, 54}));
  EXPECT_EQ(log.count("card code"), 2u);
  // The shape comes first here, the reverse of CCard(number, shape): shape 5 lies past 4, and in
  // the next call number 16 lies past 15.
  EXPECT_EQ(set.AddCard(5, 3), nullptr);
  EXPECT_EQ(set.AddCard(1, 16), nullptr);
  EXPECT_EQ(set.GetCount(), 2);
}

TEST(CardSetTest, RemoveTakesOneCardPerCardOfTheOtherSet) {
  struct Case {
    const char* hand;
    const char* gone;
    std::vector<uint8_t> left;
  };
  const Case kCases[] = {
      {"7:1 7:1 8:2", "7:1 7:1", {8 + 13}},  // two equal cards: both go
      {"7:1 8:2", "7:1 7:1", {8 + 13}},      // one held: one goes
      {"7:1 8:2", "9:1", {7, 8 + 13}},       // absent cards are ignored
      {"SJ BJ 3:1", "BJ", {53, 3}},
  };
  for (const Case& c : kCases) {
    CardSet hand = Make(c.hand);
    // The label need not fit the cards. It is set so that the checks below show removal leaving
    // type and max alone, even when a single card remains of a "pair".
    hand.type = E_CARD_TYPE_PAIR;
    hand.max = 5;
    // Each card of the other set takes at most one match: 7:1 8:2 less two 7:1 loses its one 7,
    // and the second request finds nothing.
    hand -= Make(c.gone);
    EXPECT_EQ(Codes(hand), c.left) << c.hand << " - " << c.gone;
    EXPECT_EQ(hand.type, E_CARD_TYPE_PAIR);
    EXPECT_EQ(hand.max, 5);
  }
}

TEST(CardSetTest, EqualityIsOrderSensitiveAndIgnoresType) {
  EXPECT_FALSE(Make("3:1 4:2") == Make("4:2 3:1"));
  EXPECT_TRUE(Make("3:1 4:2") == Make("3:1 4:2"));
  EXPECT_FALSE(Make("3:1 4:2") == Make("3:1 4:3"));
  // A set that is merely the beginning of another is not equal to it.
  EXPECT_FALSE(Make("3:1") == Make("3:1 4:2"));
  EXPECT_TRUE(CardSet() == CardSet());
  CardSet typed = Make("5:1 5:2");
  typed.type = E_CARD_TYPE_PAIR;
  typed.max = L5;
  EXPECT_TRUE(typed == Make("5:1 5:2"));
}

TEST(CardSetTest, HasCardAndHasNumber) {
  CardSet set = Make("3:1 SJ 9:4");
  // HasCard needs number and shape to agree, while HasNumber takes a number alone; 14 is found
  // through SJ.
  EXPECT_TRUE(set.HasCard(CCard(9, 4)));
  EXPECT_FALSE(set.HasCard(CCard(9, 3)));
  EXPECT_TRUE(set.HasNumber(14));
  EXPECT_FALSE(set.HasNumber(15));
}

TEST(CardSetTest, SortByLevelThenShape) {
  struct Case {
    const char* faces;
    std::vector<uint8_t> sorted;
  };
  // In the first case the levels are 11, 13, 1 and 12, which gives 2, A, K, 3. In the second both
  // levels are equal, so shape 1 goes before shape 3.
  const Case kCases[] = {
      {"K:1 2:1 3:1 A:1", {2, 1, 13, 3}},
      {"5:3 5:1", {5, 5 + 26}},
      {"3:1 BJ 4:2 SJ", {54, 53, 4 + 13, 3}},
  };
  for (const Case& c : kCases) {
    CardSet set = Make(c.faces);
    set.Sort();
    EXPECT_EQ(Codes(set), c.sorted) << c.faces;
  }
  // Free wild cards first, substituted ones by their substitutes.
  ScopedWild wild(9, 0);
  CardSet set = Make("3:1 9:2 K:1 9:1");
  // The card is fetched by its place before the sort, which moves it.
  auto* substituted = dynamic_cast<CCardWildEx*>(set.GetCard(3));
  ASSERT_TRUE(substituted->changeTo(2));  // plays as the 2 of shape 1
  set.Sort();
  // Codes gives a wild card's own face, so the 9 playing as a 2 shows as 9. It stands ahead of the
  // K because the 2 has level 13 and the K level 11.
  EXPECT_EQ(Codes(set), (std::vector<uint8_t>{9 + 13, 9, 13, 3}));
}

TEST(CardSetTest, ArrangeByTypeGroupsByMultiplicity) {
  struct Case {
    const char* faces;
    std::vector<uint8_t> numbers;
  };
  // Larger groups come first, and groups of one size go by level from high to low: in the second
  // case four 4s lead, then the singles at levels 15, 12 and 1.
  const Case kCases[] = {
      {"K 5 3 5 3 3", {3, 3, 3, 5, 5, 13}},
      {"3 4 4 A 4 4 BJ", {4, 4, 4, 4, 15, 1, 3}},
      {"7 7 8 8", {8, 8, 7, 7}},
  };
  for (const Case& c : kCases) {
    CardSet set = Make(c.faces);
    // A label that does not match the cards shows that regrouping neither reads them anew nor
    // clears type and max.
    set.type = E_CARD_TYPE_STRAIGHT;
    set.max = 4;
    set.ArrangeByType();
    std::vector<uint8_t> numbers;
    for (int i = 0; i < set.GetCount(); ++i) numbers.push_back(set.GetCard(i)->getNumber());
    EXPECT_EQ(numbers, c.numbers) << c.faces;
    EXPECT_EQ(set.type, E_CARD_TYPE_STRAIGHT);
    EXPECT_EQ(set.max, 4);
  }
}

TEST(CardSetTest, ArrangeByTypeKeepsEveryCardObject) {
  // Equal faces and hidden cards: each card object is placed once and none is lost.
  CardSet set;
  FillSet(set, "7:1 7:1 3:2");
  set.AddCard(0, 0);
  // Addresses are compared because the two 7:1 cards have the same code, so a lost one replaced by
  // its twin twice over would not show in the codes.
  std::vector<const CCard*> before;
  for (int i = 0; i < set.GetCount(); ++i) before.push_back(set.GetCard(i));
  set.ArrangeByType();
  ASSERT_EQ(set.GetCount(), 4);
  std::vector<const CCard*> after;
  for (int i = 0; i < set.GetCount(); ++i) after.push_back(set.GetCard(i));
  // Ordering both lists by address takes the placement out of the comparison; a dropped or
  // repeated object still makes them differ.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
}

TEST(CardSetTest, ToCodesStopsAtTheCapacity) {
  CardSet set = Make("3:1 4:1 5:1");
  // 0xEE is no card code, so a slot that still holds it was not written.
  uint8_t codes[3] = {0xEE, 0xEE, 0xEE};
  // With room for two of three cards, the first two codes are written and the result is false, so
  // a caller must not take a false result for an untouched buffer.
  EXPECT_FALSE(set.ToCodes(codes, 2));
  EXPECT_EQ(codes[0], 3);
  EXPECT_EQ(codes[1], 4);
  EXPECT_EQ(codes[2], 0xEE);
  EXPECT_TRUE(set.ToCodes(codes, 3));
  EXPECT_EQ(codes[2], 5);
}

TEST(CardSetTest, CopiesOwnTheirCards) {
  ScopedWild wild(9, 0);
  CardSet source = Make("9:2 4:1");
  ASSERT_TRUE(dynamic_cast<CCardWildEx*>(source.GetCard(0))->changeTo(13));
  source.type = E_CARD_TYPE_PAIR;
  source.max = LK;
  struct Way {
    const char* name;
    CardSet (*make)(const CardSet&);
  };
  const Way kWays[] = {
      {"copy construction", [](const CardSet& s) { return CardSet(s); }},
      {"assignment",
       [](const CardSet& s) {
         // The target already holds two cards, which the assignment has to replace rather than
         // extend.
         CardSet c = Make("3 3");
         c = s;
         return c;
       }},
      {"Copy",
       [](const CardSet& s) {
         CardSet c;
         c.Copy(s);
         return c;
       }},
  };
  for (const Way& way : kWays) {
    CardSet copy = way.make(source);
    EXPECT_TRUE(copy == source) << way.name;
    EXPECT_EQ(copy.type, E_CARD_TYPE_PAIR) << way.name;
    EXPECT_EQ(copy.max, LK) << way.name;
    // Equal faces are not enough: a shared card object would let a change through one set reach
    // the other.
    EXPECT_NE(copy.GetCard(0), source.GetCard(0)) << way.name;
    EXPECT_EQ(Text(copy), "Set[2]: 9->K 4") << way.name;
    // Emptying the copy would disturb the source's cards or its substitute if the two shared them.
    copy.Clear();
    EXPECT_EQ(source.GetCount(), 2) << way.name;
    EXPECT_EQ(Text(source), "Set[2]: 9->K 4") << way.name;
  }
  CardSet added = Make("5:1");
  added.Add(source);
  // Add brings over the cards with their substitutes but not the other set's label.
  EXPECT_EQ(added.type, 0);
  EXPECT_EQ(Text(added), "Set[3]: 5 9->K 4");
  // Source and target are the same set here; the cards held at the start are added once, so 3
  // become 6.
  added.Add(added);
  EXPECT_EQ(added.GetCount(), 6);
}

// Sets below, at and past the cards held in place and a hand, and sets holding a card made
// outside: every way of keeping, copying, moving, ordering and removing cards keeps each card
// once and in order.
TEST(CardSetTest, SetsOfEverySizeKeepTheirCards) {
  struct Case {
    int count;
    bool outsideCard;  // a plain card appended in the middle
  };
  const Case kCases[] = {{1, false},  {6, false},  {7, false}, {19, false}, {20, false},
                         {21, false}, {54, false}, {5, true},  {30, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.count << (c.outsideCard ? " with an outside card" : ""));
    std::vector<uint8_t> codes;
    // 23 and 54 have no common factor, so the codes run 1, 24, 47, 16 and so on without a repeat,
    // and a count of 54 covers every code from 1 to 54.
    for (int i = 0; i < c.count; ++i) codes.push_back(static_cast<uint8_t>((i * 23) % 54 + 1));
    CardSet set;
    // Cards enter in two calls so that the outside card can go between them. For a count of 1 the
    // half is 0, and adding no cards must still succeed.
    const int half = c.count / 2;
    ASSERT_TRUE(set.AddCardsByCode(codes.data(), half));
    if (c.outsideCard) {
      set.AppendCard(std::make_unique<CCard>(3, 4));
      // 3 + 3 * 13 = 42 is the code of the appended card, put at the same place in the expected
      // list.
      codes.insert(codes.begin() + half, static_cast<uint8_t>(3 + 3 * 13));
    }
    // The extra 1 steps over the inserted 42, which the set already holds. With a count of 5 the
    // half is 2, so three codes are read from index 3 on.
    ASSERT_TRUE(set.AddCardsByCode(codes.data() + half + (c.outsideCard ? 1 : 0), c.count - half));
    ASSERT_EQ(Codes(set), codes);
    std::vector<const CCard*> objects;
    for (int i = 0; i < set.GetCount(); ++i) objects.push_back(set.GetCard(static_cast<int16_t>(i)));

    CardSet copy(set);
    EXPECT_TRUE(copy == set);
    for (int i = 0; i < copy.GetCount(); ++i) EXPECT_NE(copy.GetCard(static_cast<int16_t>(i)), objects[i]);
    CardSet moved(std::move(copy));
    // The set promises more than the language asks of a moved-from object: it is empty and can be
    // queried.
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(Codes(moved), codes);
    // Starting with two cards shows that move assignment drops the old content.
    CardSet assigned = Make("3 4");
    assigned = std::move(moved);
    EXPECT_EQ(Codes(assigned), codes);
    assigned.Add(assigned);
    std::vector<uint8_t> twice = codes;
    twice.insert(twice.end(), codes.begin(), codes.end());
    EXPECT_EQ(Codes(assigned), twice);

    // Level high to low, then shape low to high (a plain card among wild-capable ones goes by
    // the classes' own rules); the card objects only change places.
    set.Sort();
    std::vector<uint8_t> sorted = codes;
    // The codes are distinct and no two share both level and shape, so this order has a single
    // answer although std::sort is not stable.
    std::sort(sorted.begin(), sorted.end(), [](uint8_t a, uint8_t b) {
      const CCard& x = CCard::FaceOfCode(a);
      const CCard& y = CCard::FaceOfCode(b);
      return x.getLevel() != y.getLevel() ? x.getLevel() > y.getLevel() : x.getShape() < y.getShape();
    });
    if (!c.outsideCard) {
      EXPECT_EQ(Codes(set), sorted);
    }
    // From here on the expected order is the set's own, since with an outside card the list
    // computed above need not match it.
    sorted = Codes(set);
    std::vector<const CCard*> after;
    for (int i = 0; i < set.GetCount(); ++i) after.push_back(set.GetCard(static_cast<int16_t>(i)));
    std::vector<const CCard*> a = objects;
    std::vector<const CCard*> b = after;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);

    // Every other card of the sorted set goes; the rest keep their order.
    CardSet gone;
    std::vector<uint8_t> left;
    for (size_t i = 0; i < sorted.size(); ++i) {
      if (i % 2 == 0) {
        // Removal goes by face, and each face occurs once, so exactly the cards at even places
        // leave.
        gone.AddCardsByCode(&sorted[i], 1);
      } else {
        left.push_back(sorted[i]);
      }
    }
    set -= gone;
    EXPECT_EQ(Codes(set), left);
    // Cleared, the set takes a hand again.
    set.Clear();
    // The count is cut to 20, one hand, so the sets that had grown past it are refilled at that
    // size.
    ASSERT_TRUE(set.AddCardsByCode(codes.data(), std::min(c.count, 20)));
    EXPECT_EQ(set.GetCount(), std::min(c.count, 20));
  }
}

TEST(CardSetTest, ClearResetsTypeAndCards) {
  CardSet set = Make("3 3");
  set.type = E_CARD_TYPE_PAIR;
  set.max = L3;
  set.Clear();
  EXPECT_EQ(set.GetCount(), 0);
  // Unlike removal and regrouping, Clear also takes the label away.
  EXPECT_EQ(set.type, 0);
  EXPECT_EQ(set.max, 0);
}

TEST(CardSetTest, TextIsHeadThenFaces) {
  EXPECT_EQ(Text(CardSet()), "Set[0]:");
  EXPECT_EQ(Text(Make("A:1 10:2 SJ BJ")), "Set[4]: A 10 Joker_j Joker_s");
  CardSet many;
  // FillSet appends, so this makes 54 jokers. At 8 characters each with the space they would need
  // 432, yet the text must stay under 260 even in a buffer of 400.
  for (int i = 0; i < 54; ++i) FillSet(many, "BJ");
  char buffer[400];
  EXPECT_LT(strlen(many.toString(buffer, sizeof(buffer))), 260u);
  char small[8];
  // The head takes 7 characters and the terminator the eighth, which leaves no room for a face.
  EXPECT_STREQ(Make("3 4").toString(small, sizeof(small)), "Set[2]:");
}

TEST(CardSetTest, SubSetIndexChecksCountsAndReportsMissingCards) {
  lmtest::LogCapture log;
  CardSet hand = Make("3:1 4:2 5:3 4:2");
  // 9 is neither an index into this hand nor the -1 that marks a missing card.
  int indices[3] = {9, 9, 9};
  // Slot i answers for card i of the sub-set. The hand holds 4:2 at 1 and 3, and the first place
  // is given.
  EXPECT_TRUE(hand.GetCardsSubSetIndex(Make("5:3 4:2"), indices, 2));
  EXPECT_EQ(indices[0], 2);
  EXPECT_EQ(indices[1], 1);
  // A count of 0 is refused, not treated as trivially found.
  EXPECT_FALSE(hand.GetCardsSubSetIndex(Make("5:3"), indices, 0));
  EXPECT_FALSE(hand.GetCardsSubSetIndex(Make("5:3"), indices, 2));  // beyond the sub-set
  EXPECT_FALSE(hand.GetCardsSubSetIndex(Make("5:3 K:1"), indices, 2));
  EXPECT_EQ(indices[0], 2);
  // The missing K gets -1 in its own slot, while the 5 before it keeps its index.
  EXPECT_EQ(indices[1], -1);
  EXPECT_TRUE(log.contains("[GetCardsSubSetIndex]: cant find card! num=13, shape=1"));
}

TEST(CardSetTest, GetTypeReportsTheFirstReading) {
  struct Case {
    const char* faces;
    int32_t presetType;
    int32_t presetMax;
    int32_t type;
    bool found;
  };
  const Case kCases[] = {
      {"5 5 5 7", 0, 0, E_CARD_TYPE_TRIPLE_WITH_SINGLE, true},
      {"3 4 5 6", 0, 0, E_CARD_TYPE_NONE, false},
      {"5 5 5 5", 0, 0, E_CARD_TYPE_BOMB, true},
      // A set that carries a type reports it; the cards still decide the answer.
      {"5 5 5 2 2", E_CARD_TYPE_TRIPLE_WITH_PAIR, L5, E_CARD_TYPE_TRIPLE_WITH_PAIR, true},
      {"3 4", E_CARD_TYPE_PAIR, L3, E_CARD_TYPE_PAIR, false},
  };
  for (const Case& c : kCases) {
    CardSet set = Make(c.faces);
    set.type = c.presetType;
    set.max = c.presetMax;
    // Starting from -1 shows that the type is written even when the answer is false, so callers
    // need the result as well as the type.
    int32_t type = -1;
    EXPECT_EQ(set.GetType(&type), c.found) << c.faces;
    EXPECT_EQ(type, c.type) << c.faces;
    // The reading is reported and not stored in the set.
    EXPECT_EQ(set.type, c.presetType) << c.faces;
  }
}

TEST(CardSetTest, GetAllTypedSetsListsEveryReadingAsItsOwnSet) {
  ScopedWild wild(9, 0);
  CardSet set = Make("5:1 5:2 5:3 9:4");
  std::vector<std::unique_ptr<CardSet>> out;
  // The list starts with an old entry; the size of 2 below shows that the call replaces the
  // content.
  out.push_back(std::make_unique<CardSet>(Make("3")));
  ASSERT_TRUE(set.GetAllTypedSets(out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0]->type, E_CARD_TYPE_TRIPLE_WITH_SINGLE);
  EXPECT_EQ(out[0]->max, L5);
  // In this reading the 9 plays as itself, which is still a substitution and prints as 9->9.
  EXPECT_EQ(Text(*out[0]), "Set[4]: 5 5 5 9->9");
  EXPECT_EQ(out[1]->type, E_CARD_TYPE_SOFT_BOMB);
  EXPECT_EQ(out[1]->max, L5);
  EXPECT_EQ(Text(*out[1]), "Set[4]: 9->5 5 5 5");
  // The set's own cards are untouched.
  EXPECT_EQ(Text(set), "Set[4]: 5 5 5 9");

  // A label on the set narrows the list to readings of that type and max, here one of the two.
  set.type = E_CARD_TYPE_SOFT_BOMB;
  set.max = L5;
  ASSERT_TRUE(set.GetAllTypedSets(out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->type, E_CARD_TYPE_SOFT_BOMB);

  set.max = L7;
  // True says that the cards have a reading, not that one passed the label: no reading has max L7,
  // so the list is empty. Cards without a reading give false, as below.
  EXPECT_TRUE(set.GetAllTypedSets(out));
  EXPECT_TRUE(out.empty());

  CardSet none = Make("3 4");
  EXPECT_FALSE(none.GetAllTypedSets(out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
