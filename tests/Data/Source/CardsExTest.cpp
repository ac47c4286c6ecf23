// Analysis buffer: loading, levels, entry bookkeeping, readings, orders, no heap use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardWildEx.h"
#include "Data/Source/CardsEx.h"
#include "support/AllocCounter.h"

using namespace cardtest;

namespace {

// Tests that address entries by index rely on the order in which the faces are written. A copy
// made with the copy constructor comes out sorted, so passing the buffer through one more copy
// would change what index 0 means.
CCardsEx Load(const std::string& faces) { return LoadCards(faces); }

std::vector<int> Numbers(const CCardsEx& b) {
  std::vector<int> numbers;
  for (int i = 0; i < b.count(); ++i) numbers.push_back(b.entry(i).number);
  return numbers;
}

TEST(CardsExTest, LevelAndNumberRulesAreInverse) {
  for (int number = 1; number <= 15; ++number) {
    // The level rule exists twice, as a member and as the free function CardLevelOfNumber, and
    // both must agree for each number. The ace (1) and the 2 rank above the king: 1 gives level 12
    // and 2 gives 13, while 3 gives 1 and 13 gives 11.
    EXPECT_EQ(CCardsEx::levelOfNumber(number), CardLevelOfNumber(static_cast<uint8_t>(number)));
    EXPECT_EQ(CCardsEx::numberOfLevel(CCardsEx::levelOfNumber(number)), number);
  }
  EXPECT_EQ(CCardsEx::levelOfNumber(0), 0);
}

TEST(CardsExTest, TypedSetGivesOneReadingWithoutRecognition) {
  CardSet set;
  FillSet(set, "3 4");  // no type of its own: the carried type is taken as it is
  set.type = E_CARD_TYPE_TRIPLE_WITH_PAIR;
  set.max = 5;
  CCardsEx buffer;
  buffer.initFromSet(set);
  ASSERT_EQ(buffer.readingCount(), 1);
  EXPECT_EQ(buffer.readingType(0), E_CARD_TYPE_TRIPLE_WITH_PAIR);
  EXPECT_EQ(buffer.readingKey(0), 5);
  // The length is not worked out from the two cards; a reading taken over from a typed set has
  // length 0.
  EXPECT_EQ(buffer.readingLength(0), 0);

  CardSet untyped;
  FillSet(untyped, "7 7");
  // The same buffer is filled again on purpose: a count of 1 below shows that the new reading
  // replaced the carried one instead of joining it.
  buffer.initFromSet(untyped);
  ASSERT_EQ(buffer.readingCount(), 1);
  EXPECT_EQ(buffer.readingType(0), E_CARD_TYPE_PAIR);
  EXPECT_EQ(buffer.readingKey(0), L7);
}

TEST(CardsExTest, WildCardsLoadAsLevelSixteen) {
  ScopedWild wild(6, 9);
  CardSet set;
  FillSet(set, "6:1 9:2 K:1");
  CCardsEx buffer;
  buffer.initFromSet(set);
  EXPECT_EQ(buffer.wildNumber(), 6);
  EXPECT_EQ(buffer.exWildNumber(), 9);
  EXPECT_EQ(buffer.wildCount(), 2);
  EXPECT_EQ(buffer.count(), 3);
  EXPECT_EQ(buffer.knownCount(), 3);
  // Sorted: free wild cards first, the higher own face first.
  EXPECT_EQ(buffer.entry(0).number, 9);
  EXPECT_EQ(buffer.entry(0).ownLevel, 16);
  EXPECT_EQ(buffer.entry(0).effLevel, 16);
  EXPECT_EQ(buffer.entry(1).number, 6);
  EXPECT_EQ(buffer.entry(2).ownLevel, LK);
  // This counts entries whose effective level is 16. It equals wildCount only while no wild card
  // stands for another card; a substituted one is no longer free.
  EXPECT_EQ(buffer.countFreeWilds(), 2);
}

TEST(CardsExTest, SubstitutedWildCardRoundTrips) {
  ScopedWild wild(6, 0);
  CardSet set;
  FillSet(set, "6:3");
  // The cast needs the 6 to have been built as a CCardWildEx, so the wild number is set before
  // FillSet runs. Afterwards the own level stays 16 and only the effective level becomes that of
  // the king, 11.
  ASSERT_TRUE(dynamic_cast<CCardWildEx*>(set.GetCard(0))->changeTo(13));
  CCardsEx buffer;
  buffer.loadCards(set);
  EXPECT_EQ(buffer.entry(0).ownLevel, 16);
  EXPECT_EQ(buffer.entry(0).effLevel, LK);
  EXPECT_EQ(buffer.countFreeWilds(), 0);
  // toCardSet takes the type and key of the resulting set from this reading, which is what the
  // last two checks look at.
  buffer.setReading(E_CARD_TYPE_SINGLE, LK, 1);
  CardSet back;
  buffer.toCardSet(back);
  ASSERT_EQ(back.GetCount(), 1);
  EXPECT_EQ(Text(back), "Set[1]: 6->K");
  const auto* six = dynamic_cast<const CCardWildEx*>(back.GetCard(0));
  ASSERT_NE(six, nullptr);
  ASSERT_NE(six->realCard(), nullptr);
  EXPECT_EQ(six->realCard()->getShape(), 3);  // the wild card's own shape
  EXPECT_EQ(back.type, E_CARD_TYPE_SINGLE);
  EXPECT_EQ(back.max, LK);
}

TEST(CardsExTest, PlainCardsLoadByTheirNumbers) {
  CardSet set;
  set.AppendCard(std::make_unique<CCard>(1, 2));
  set.AppendCard(std::make_unique<CCard>(3, 1));
  CCardsEx buffer;
  buffer.loadCards(set);
  EXPECT_EQ(buffer.entry(0).ownLevel, LA);
  EXPECT_EQ(buffer.entry(1).effLevel, L3);
  EXPECT_EQ(buffer.wildNumber(), 0);
}

TEST(CardsExTest, RemoveAtMovesTheLastEntryIntoPlace) {
  CCardsEx buffer = Load("3:1 4:1 5:1");
  // Removal does not keep the order: of 3 4 5 the last card, 5, drops into slot 0 and gives 5 4.
  // Code that removes while walking forward must look at the same index again.
  ASSERT_TRUE(buffer.removeAt(0));
  EXPECT_EQ(Numbers(buffer), (std::vector<int>{5, 4}));
  // Between the count and the capacity: refused, the count stays right.
  EXPECT_FALSE(buffer.removeAt(2));
  EXPECT_FALSE(buffer.removeAt(53));
  EXPECT_FALSE(buffer.removeAt(54));
  EXPECT_FALSE(buffer.removeAt(-1));
  EXPECT_EQ(buffer.count(), 2);
  // A card past the jokers' numbers may be held, not freed to play as its number.
  ASSERT_TRUE(buffer.addCard(1, 20, 0, 0));
  EXPECT_FALSE(buffer.setEffLevel(2, CCardsEx::kWildLevel));
  EXPECT_TRUE(buffer.setEffLevel(2, 3));
}

// Every level an entry counts as indexes the per-level tables of sorting and recognition, a
// free entry is counted as a wild card, and a free wild card may come to count as its number's
// level: a level past 0..16, a plain card marked free, or a wild card whose number is past the
// jokers', is refused rather than stored.
TEST(CardsExTest, EntriesKeepTheirLevelsAndNumbersInRange) {
  struct Card {
    int8_t number;
    int8_t own;
    int8_t eff;
    bool taken;
  };
  // The columns are number, own level, effective level and whether the card is accepted. Number 20
  // is accepted as a plain card at level 0, yet 100 with own level 16 is refused even while it
  // plays as level 5, because a wild card could later be set free.
  const Card kCards[] = {
      {15, 16, 16, true},  {0, 0, 0, true},     {20, 0, 0, true},   {16, 16, 16, false}, {100, 16, 5, false},
      {100, 3, 16, false}, {-1, 16, 16, false}, {5, 17, 17, false}, {5, 3, -1, false},   {5, 3, 17, false},
      {5, 3, 16, false},   {0, 0, 16, false},   {9, 16, 5, true},
  };
  for (const Card& c : kCards) {
    CCardsEx buffer;
    EXPECT_EQ(buffer.addCard(1, c.number, c.own, c.eff), c.taken) << int{c.number} << " " << int{c.own};
    EXPECT_EQ(buffer.count(), c.taken ? 1 : 0);
    CCardsEx appended;
    appended.appendFrom(buffer);
    EXPECT_EQ(appended.count(), buffer.count());
  }
  CCardsEx buffer = Load("3:1 4:1");
  ASSERT_TRUE(buffer.addCard(1, 9, CCardsEx::kWildLevel, 5));  // a wild 9 standing for a 7
  // The rows run in order on one buffer, so each starts from the state the last one left. Index 2
  // is the wild 9 and may go to 16 and back to 4; index 1 is a plain 4 and may not become free.
  // Index 3 is the first one past the count.
  const struct {
    int index;
    int8_t level;
    bool taken;
  } kSets[] = {{2, 16, true},  {1, 16, false},  {2, 4, true},  {0, 0, true},   {1, 17, false},
               {0, -1, false}, {0, 127, false}, {3, 5, false}, {-1, 5, false}, {54, 5, false}};
  for (const auto& s : kSets) {
    // The old level is read only for an index in range; for the others the 0 is a filler that no
    // check uses.
    const int8_t before = s.index >= 0 && s.index < buffer.count() ? buffer.entry(s.index).effLevel : 0;
    EXPECT_EQ(buffer.setEffLevel(s.index, s.level), s.taken) << s.index << " " << int{s.level};
    if (s.index >= 0 && s.index < buffer.count()) {
      EXPECT_EQ(buffer.entry(s.index).effLevel, s.taken ? s.level : before);
    }
  }
  EXPECT_EQ(buffer.count(), 3);
}

TEST(CardsExTest, RemoveCardKeepsTheCountersRight) {
  ScopedWild wild(9, 0);
  CCardsEx buffer = Load("9:1 9:2 5:1");
  buffer.removeCard(2, 9);
  EXPECT_EQ(buffer.count(), 2);
  EXPECT_EQ(buffer.knownCount(), 2);
  EXPECT_EQ(buffer.wildCount(), 1);
  buffer.removeCard(1, 7);  // absent
  EXPECT_EQ(buffer.count(), 2);
  // The buffer is its own argument, so it shrinks while it serves as the list of cards to remove.
  // A plain forward walk would miss cards: with two entries, removing the first moves the second
  // to slot 0, and index 1 is then already past the end.
  buffer.removeCards(buffer);
  EXPECT_EQ(buffer.count(), 0);
  EXPECT_EQ(buffer.wildCount(), 0);
}

TEST(CardsExTest, ReadingsStopAtOneHundred) {
  CCardsEx buffer;
  // The limit drops the later readings, not the earlier ones, so the last one kept is number 99
  // with key 9. Adding past the limit is harmless to the count.
  for (int i = 0; i < 130; ++i) buffer.addReading(E_CARD_TYPE_SINGLE, static_cast<int8_t>(i % 15), 1);
  EXPECT_EQ(buffer.readingCount(), 100);
  EXPECT_EQ(buffer.readingKey(99), 99 % 15);
  buffer.setReading(E_CARD_TYPE_PAIR, 3, 1);
  EXPECT_EQ(buffer.readingCount(), 1);
  EXPECT_EQ(buffer.readingType(0), E_CARD_TYPE_PAIR);
}

TEST(CardsExTest, IsSubsetOf) {
  struct Case {
    const char* mine;
    const char* other;
    bool subset;
  };
  // Number and shape must both match, and each card of the other buffer can be matched once: two
  // 3:1 do not fit into a buffer that holds a single 3:1.
  const Case kCases[] = {
      {"", "", true},
      {"", "3:1", true},
      {"3:1", "", false},
      {"3:1 4:2", "4:2 5:1 3:1", true},
      {"3:1 3:1", "3:1 4:1", false},
      {"3:1 4:2", "3:1 4:3", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Load(c.mine).isSubsetOf(Load(c.other)), c.subset) << c.mine << " in " << c.other;
  }
}

TEST(CardsExTest, SortByLevelPutsFreeWildCardsFirst) {
  ScopedWild wild(6, 0);
  CCardsEx buffer = Load("3:1 2:1 K:1 SJ 6:2");
  buffer.sortByLevel();
  // The order goes by level, not by number: the free wild 6 counts as 16, then come the joker at
  // 14, the 2 at 13, the king at 11 and the 3 at 1.
  EXPECT_EQ(Numbers(buffer), (std::vector<int>{6, 14, 2, 13, 3}));
  CCardsEx shapes = Load("5:1 5:3 5:2");
  shapes.sortByLevel();
  EXPECT_EQ(shapes.entry(0).shape, 3);  // equal levels: higher shape first
  EXPECT_EQ(shapes.entry(2).shape, 1);
}

TEST(CardsExTest, CountLevels) {
  ScopedWild wild(9, 0);
  int out[2];
  int counts[CCardsEx::kLevelSlots];
  Load("5 5 7 9").countLevels(out, counts);
  // Wild cards have a slot of their own, 16, and it counts as a level here: 5, 7 and wild make
  // three. Without the 9 below the result is two.
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(counts[L5], 2);
  EXPECT_EQ(counts[L7], 1);
  EXPECT_EQ(counts[16], 1);
  // The same arrays are passed again without clearing, so the call has to overwrite the old counts
  // instead of adding to them.
  Load("5 5 7").countLevels(out, counts);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[1], 2);
}

TEST(CardsExTest, PickOtherNumberSkipsTheWildNumbers) {
  CCardsEx buffer;
  buffer.setWildNumbers(1, 2);
  // The result is the lowest number that is neither an argument nor a wild number: 1 and 2 are
  // wild, 3 and 4 are passed in, so 5 is left. A 0 in either place excludes nothing.
  EXPECT_EQ(buffer.pickOtherNumber(3, 4), 5);
  buffer.setWildNumbers(0, 0);
  EXPECT_EQ(buffer.pickOtherNumber(1, 0), 2);
}

TEST(CardsExTest, CopyConstructionSortsAndKeepsReadings) {
  ScopedWild wild(9, 0);
  CCardsEx source = Load("3:1 9:2 K:1");
  source.addReading(E_CARD_TYPE_SINGLE, 4, 1);
  source.addReading(E_CARD_TYPE_PAIR, 5, 1);
  CCardsEx copy(source);
  EXPECT_EQ(Numbers(copy), (std::vector<int>{9, 13, 3}));
  EXPECT_EQ(copy.readingCount(), 2);
  EXPECT_EQ(copy.readingKey(1), 5);
  EXPECT_EQ(copy.wildCount(), 1);
  EXPECT_EQ(copy.wildNumber(), 9);
  EXPECT_EQ(copy.entry(0).flag, 0);
  CCardsEx assigned;
  // Declaration and assignment are kept apart on purpose. Written as one statement, this would
  // call the copy constructor, which sorts, and operator= would go untested.
  assigned = source;
  EXPECT_EQ(Numbers(assigned), (std::vector<int>{3, 9, 13}));  // no sort on assignment
}

TEST(CardsExTest, ArrangeOrderThenGroupByCount) {
  CCardsEx buffer = Load("K 5 3 5 3 3 BJ");
  buffer.sortForArrange();
  EXPECT_EQ(Numbers(buffer), (std::vector<int>{15, 13, 5, 5, 3, 3, 3}));
  buffer.groupByCount();
  // Larger groups move to the front: three 3s, two 5s, then the single cards. Groups of equal size
  // keep the arranged order, so the big joker stays ahead of the king.
  EXPECT_EQ(Numbers(buffer), (std::vector<int>{3, 3, 3, 5, 5, 15, 13}));
}

TEST(CardsExTest, BufferWorkNeverAllocates) {
  ScopedWild wild(9, 0);
  CardSet set;
  FillSet(set, "3 4 5 9 9 K A 2 SJ");
  CCardsEx loaded;
  loaded.loadCards(set);
  // Counting starts only after the CardSet has been filled and loaded, because building a set puts
  // its cards on the heap.
  lmtest::AllocCounter counter;
  CCardsEx a;
  // Three more cards are offered than fit. The extra ones must be turned away, as the storage is
  // fixed and cannot grow.
  for (int i = 0; i < CCardsEx::kMaxEntries + 3; ++i) a.addCard(1, 5, L5, L5);
  EXPECT_EQ(a.count(), CCardsEx::kMaxEntries);
  CCardsEx b(loaded);
  CCardsEx c;
  c = b;
  c.sortByLevel();
  c.sortForArrange();
  c.groupByCount();
  int out[2];
  int counts[CCardsEx::kLevelSlots];
  c.countLevels(out, counts);
  EXPECT_TRUE(b.isSubsetOf(c));
  c.removeCards(b);
  c.appendFrom(b);
  c.addReading(E_CARD_TYPE_SINGLE, 1, 1);
  c.reset();
  EXPECT_EQ(counter.allocations(), 0u);
}

}  // namespace
