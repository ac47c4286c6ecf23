// Card-type recognisers. A free wild card (effective level 16) may take any level a reading
// needs; every other entry counts at its effective level, so a copy whose wild cards already
// stand for levels is recognised as the cards it plays as.
#include "Data/Source/CardsRule.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kWild = CCardsEx::kWildLevel;
constexpr int kAce = 12;
constexpr int kTwo = 13;

}  // namespace

struct CCardsRule::Group {
  int n = 0;
  int freeCount = 0;                       // entries standing for nothing yet
  int wildCount = 0;                       // entries whose own card is wild, free or not
  int knownCount = 0;                      // entries whose face is known (shape or number set)
  int freeIdx[CCardsEx::kMaxEntries];      // the first freeCount are set: no clearing per recognition
  int counts[CCardsEx::kLevelSlots] = {};  // entries per effective level; 16 holds the free ones
  int distinct = 0;                        // distinct effective levels, 16 included
  int distinctPlaced = 0;                  // the same without 16
  int low = 0;                             // lowest and highest placed level; 0 when none
  int high = 0;
  bool joker = false;
  bool blank = false;  // a card whose face is unknown: such a group is no play
  int wildNumber = 0;
  int exWildNumber = 0;
  int maxCount = -1;  // most entries of one level 0..15; -1 until asked (RunInOrder)
  // While countsPending, counts[0..15] are still only these nibbles (level l at bit 4 * l):
  // most groups are turned down before a recogniser reads a count.
  uint64_t levelCounts = 0;
  bool countsPending = false;
  const CCardsEx* cards = nullptr;
  CCardsEx* readings = nullptr;  // where the readings go: the cards' own buffer or another
  // The placed entries of the sorted cards by slot, made at the first resolved copy.
  mutable CCardsEx::SlotIndex restSlots;
  mutable int restSlotsState = 0;  // 0 not made yet, 1 usable, 2 not usable

  int placed() const { return n - freeCount; }
  // Level of the number printed on the i-th free wild card.
  int8_t faceLevel(int i) const { return CCardsEx::levelOfNumber(cards->entry(freeIdx[i]).number); }
  int freeNumber(int i) const { return cards->entry(freeIdx[i]).number; }
};

namespace {

// Set bits of a level mask, without the library call a build for any x86-64 makes of
// __builtin_popcount.
int BitCount(uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((x * 0x01010101u) >> 24);
}

static_assert(offsetof(CCardsEx::Entry, shape) == 0 && offsetof(CCardsEx::Entry, number) == 1, "shape, then number");

// The summary's facts of the effective levels present (bits) and the counts per level.
void SummariseLevels(uint32_t present, CCardsRule::Group& g) {
  g.distinct = BitCount(present);
  g.distinctPlaced = (present & (1u << kWild)) != 0 ? g.distinct - 1 : g.distinct;
  const uint32_t placed = present & ~(1u | 1u << kWild);
  g.low = placed != 0 ? __builtin_ctz(placed) : 0;
  g.high = placed != 0 ? 31 - __builtin_clz(placed) : 0;
  g.joker = g.counts[14] > 0 || g.counts[15] > 0;
  g.blank = g.counts[0] > 0;
}

void BuildGroup(const CCardsEx& cards, CCardsRule::Group& g) {
  g.cards = &cards;
  g.n = cards.count();
  g.wildNumber = cards.wildNumber();
  g.exWildNumber = cards.exWildNumber();
  // One pass over the entries; the levels present as bits give what countLevels would.
  uint32_t present = 0;
  int wildCount = 0;
  int freeCount = 0;
  int known = 0;
  // No branch per entry: where the free wild cards fall follows no pattern.
  for (int i = 0; i < g.n; ++i) {
    const CCardsEx::Entry& e = cards.entry(i);
    ++g.counts[e.effLevel];
    present |= 1u << e.effLevel;
    wildCount += e.ownLevel == kWild ? 1 : 0;
    uint16_t face = 0;  // shape and number, the entry's first two bytes
    std::memcpy(&face, &e, sizeof(face));
    known += face != 0 ? 1 : 0;
    g.freeIdx[freeCount] = i;
    freeCount += e.effLevel == kWild ? 1 : 0;
  }
  g.wildCount = wildCount;
  g.freeCount = freeCount;
  g.knownCount = known;
  SummariseLevels(present, g);
}

// The levels 0..15 whose byte of the counts is not zero, as bits.
uint32_t PresentLevels(const uint64_t levelBytes[2]) {
  // A byte's top bit once its low seven bits are added to 0x7F or it is 128 or more; a product
  // then gathers the eight top bits into the top byte, byte b at bit 56 + b.
  const auto present = [](uint64_t x) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const uint64_t top = (((x & kLow7) + kLow7) | x) & ~kLow7;
    return static_cast<uint32_t>((top >> 7) * 0x0102040810204080ull >> 56);
  };
  return present(levelBytes[0]) | present(levelBytes[1]) << 8;
}

// BuildGroup's summary from what loading a set's packed forms learnt on its way (the free wild
// cards' indices it wrote into the summary itself), without a pass over the entries.
void GroupFromLoad(const CCardsEx& cards, const CCardsEx::LoadFacts& facts, CCardsRule::Group& g) {
  g.cards = &cards;
  g.n = cards.count();
  g.wildNumber = cards.wildNumber();
  g.exWildNumber = cards.exWildNumber();
  g.wildCount = cards.wildCount();
  g.freeCount = facts.freeCount;
  g.knownCount = cards.knownCount();
  // Each word read as it was written: a read across both would wait for the two writes.
  const uint64_t low = facts.levelBytes[0];
  const uint64_t high = facts.levelBytes[1];
  for (int l = 0; l < 8; ++l) {
    g.counts[l] = static_cast<int>(low >> (8 * l) & 0xFF);
    g.counts[8 + l] = static_cast<int>(high >> (8 * l) & 0xFF);
  }
  g.counts[kWild] = facts.freeCount;
  SummariseLevels(PresentLevels(facts.levelBytes) | (facts.freeCount > 0 ? 1u << kWild : 0u), g);
}

// BuildGroup's summary from what the level sort learnt on its way, without a pass over the
// entries: the free wild cards are the sorted buffer's first entries, and the levels present
// are the nibbles of the counts that are not zero.
void GroupFromFacts(const CCardsEx& cards, const CCardsEx::SortFacts& facts, CCardsRule::Group& g) {
  g.cards = &cards;
  g.n = cards.count();
  g.wildNumber = cards.wildNumber();
  g.exWildNumber = cards.exWildNumber();
  g.freeCount = facts.freeCount;
  g.wildCount = facts.wildCount;
  g.knownCount = facts.knownCount;
  // Eight at once, whatever the count (a deck deals no more free wild cards than that).
  for (int i = 0; i < 8; ++i) g.freeIdx[i] = i;
  for (int i = 8; i < facts.freeCount; ++i) g.freeIdx[i] = i;
  const uint64_t counts = facts.levelCounts;
  g.levelCounts = counts;
  g.countsPending = true;
  g.counts[kWild] = facts.freeCount;
  uint64_t present = counts | counts >> 1;
  present = (present | present >> 2) & 0x1111111111111111ull;
  // The levels 1..15 present summed in the top nibble of a product (at most 15: no carry).
  const int placedLevels = static_cast<int>((present >> 4) * 0x1111111111111111ull >> 60);
  g.distinctPlaced = placedLevels + static_cast<int>(present & 1);
  g.distinct = g.distinctPlaced + (facts.freeCount > 0 ? 1 : 0);
  const uint64_t placed = present & ~uint64_t{1};
  g.low = placed != 0 ? __builtin_ctzll(placed) >> 2 : 0;
  g.high = placed != 0 ? (63 - __builtin_clzll(placed)) >> 2 : 0;
  g.joker = (present >> 56 & 0x11) != 0;
  g.blank = (present & 1) != 0;
  // A nibble holds at most 4 (a level's four shapes): adding 8 - m to each sets its top bit
  // where it holds m or more, without a carry into the next.
  const auto any = [counts](uint64_t add) { return (counts + add) & 0x8888888888888888ull ? 1 : 0; };
  g.maxCount =
      (counts != 0 ? 1 : 0) + any(0x6666666666666666ull) + any(0x5555555555555555ull) + any(0x4444444444444444ull);
}

// Widens the counts per level GroupFromFacts left as nibbles, for the recognisers that read them.
void FillCounts(CCardsRule::Group& g) {
  if (!g.countsPending) return;
  g.countsPending = false;
  // The nibbles spread to bytes, eight levels to a word, then widened all at once.
  const auto spread = [](uint64_t x) {
    x = (x | x << 16) & 0x0000FFFF0000FFFFull;
    x = (x | x << 8) & 0x00FF00FF00FF00FFull;
    return (x | x << 4) & 0x0F0F0F0F0F0F0F0Full;
  };
  const uint64_t bytes[2] = {spread(g.levelCounts & 0xFFFFFFFFu), spread(g.levelCounts >> 32)};
  uint8_t perLevel[16];
  std::memcpy(perLevel, bytes, sizeof(perLevel));
  for (int l = 0; l < kWild; ++l) g.counts[l] = perLevel[l];
}

// Free wild cards from `from` on play as their own faces.
void OwnFaces(const CCardsRule::Group& g, int8_t* levels, int from) {
  for (int i = from; i < g.freeCount; ++i) levels[i] = g.faceLevel(i);
}

int8_t LevelOfNumber(int number) { return CCardsEx::levelOfNumber(number); }
int NumberOfLevel(int level) { return CCardsEx::numberOfLevel(level); }

// Whether all free wild cards print one number.
bool FreeWildsOneNumber(const CCardsRule::Group& g) {
  for (int i = 1; i < g.freeCount; ++i) {
    if (g.freeNumber(i) != g.freeNumber(0)) return false;
  }
  return true;
}

// Index of the first placed entry with this effective level, or -1.
int PlacedAt(const CCardsRule::Group& g, int level) {
  for (int i = 0; i < g.n; ++i) {
    if (g.cards->entry(i).effLevel == level) return i;
  }
  return -1;
}

// Room for the levels a recogniser gives its free wild cards, with the few places past the
// last that FillRun writes and does not keep.
constexpr int kLevelsRoom = CCardsEx::kMaxEntries + 4;

// Gives the free wild cards from *next on the levels bottom..top, low to high, as many to each
// as it lacks of `size` cards (none where it has them). Each level's `size` places are written
// whole and only its lack kept: no branch on how many a level lacks.
void FillRun(const int counts[CCardsEx::kLevelSlots], int bottom, int top, int size, int8_t* levels, int* next) {
  int at = *next;
  for (int l = bottom; l <= top; ++l) {
    for (int c = 0; c < size; ++c) levels[at + c] = static_cast<int8_t>(l);
    at += counts[l] >= size ? 0 : size - counts[l];
  }
  *next = at;
}

// The levels 1..15 that hold an odd count, as bits.
uint32_t OddLevels(const int counts[CCardsEx::kLevelSlots]) {
  uint32_t odd = 0;
  for (int l = 1; l < kWild; ++l) odd |= static_cast<uint32_t>(counts[l] & 1) << l;
  return odd;
}

// Pairs up the kicker cards left after the main group: each odd level takes one free wild card,
// the free wild cards left over pair among themselves, each pair standing for the face of its
// first card. `odd` holds the levels (bits) left with an odd number of natural cards.
bool PairUp(const CCardsRule::Group& g, uint32_t odd, int8_t* levels, int* next) {
  const int left = g.freeCount - *next - BitCount(odd);
  if (left < 0 || left % 2 != 0) return false;
  for (; odd != 0; odd &= odd - 1) levels[(*next)++] = static_cast<int8_t>(__builtin_ctz(odd));
  while (*next < g.freeCount) {
    const int8_t face = g.faceLevel(*next);
    levels[(*next)++] = face;
    levels[(*next)++] = face;
  }
  return true;
}

}  // namespace

bool CCardsRule::FindTripleRun(const int counts[CCardsEx::kLevelSlots], int top, int k, int freeWilds, int* shortfall) {
  if (k < 1 || top > kAce || top - k + 1 < 1) return false;
  int missing = 0;
  for (int l = top - k + 1; l <= top; ++l) missing += counts[l] >= 3 ? 0 : 3 - counts[l];
  if (missing > freeWilds) return false;
  if (shortfall != nullptr) *shortfall = missing;
  return true;
}

namespace {

// The levels t (as bits) that end a run of k levels FindTripleRun accepts with these wild
// cards. The wild cards each run lacks come from running sums (lacking[t] - lacking[t - k]),
// and the answer as bits lets a recogniser visit only the tops that fit, high to low, without
// a guess per level.
uint32_t TripleRunTops(const int counts[CCardsEx::kLevelSlots], int k, int freeWilds) {
  int lacking[kAce + 1];
  lacking[0] = 0;
  for (int l = 1; l <= kAce; ++l) lacking[l] = lacking[l - 1] + (counts[l] >= 3 ? 0 : 3 - counts[l]);
  uint32_t tops = 0;
  for (int t = k; t <= kAce; ++t) tops |= (lacking[t] - lacking[t - k] <= freeWilds ? 1u : 0u) << t;
  return tops;
}

}  // namespace

bool CCardsRule::GetCardTypes(CCardsEx& cards, std::vector<CCardsEx>& list) { return Recognise(cards, &list); }

bool CCardsRule::GetReadings(CCardsEx& cards) { return Recognise(cards, nullptr); }

bool CCardsRule::GetFirstReading(CCardsEx& cards) { return Recognise(cards, nullptr, true); }

namespace {

using CountMask = uint32_t;
constexpr int kRecognisers = 19;

// The card counts each recogniser can match (each still checks its own): recognition asks
// only those whose counts fit, in the fixed order.
constexpr bool Fits(int recogniser, int n) {
  switch (recogniser) {
    case 0: return n == 1;                 // single
    case 1: return n >= 5;                 // straight
    case 2: return n == 2;                 // pair
    case 3: return n >= 6 && n % 2 == 0;   // pair straight
    case 4: return n == 3;                 // triple
    case 5: return n >= 6 && n % 3 == 0;   // plane
    case 6: return n == 4;                 // triple with a single
    case 7: return n == 5;                 // triple with a pair
    case 8: return n >= 8 && n % 4 == 0;   // plane with singles
    case 9: return n >= 10 && n % 5 == 0;  // plane with pairs
    case 10: return n == 6;                // four with two
    case 11: return n == 8;                // four with two pairs
    case 12:
    case 13:
    case 14: return n == 4;  // bomb, soft bomb, mixed wild bomb
    case 15:
    case 16: return n >= 5;  // long bomb, long wild bomb
    case 17: return n == 4;  // wild bomb
    case 18: return n == 2;  // rocket
    default: return false;
  }
}

struct CountMasks {
  CountMask byCount[CCardsEx::kMaxEntries + 1] = {};
  constexpr CountMasks() {
    for (int n = 0; n <= CCardsEx::kMaxEntries; ++n) {
      for (int r = 0; r < kRecognisers; ++r) byCount[n] |= Fits(r, n) ? CountMask{1} << r : 0;
    }
  }
};
constexpr CountMasks kCountMasks;

// The type of the readings of each recogniser by its place in the fixed order; none past them.
constexpr int32_t kTypeOfPlace[kRecognisers + 1] = {
    E_CARD_TYPE_SINGLE,
    E_CARD_TYPE_STRAIGHT,
    E_CARD_TYPE_PAIR,
    E_CARD_TYPE_PAIR_STRAIGHT,
    E_CARD_TYPE_TRIPLE,
    E_CARD_TYPE_PLANE,
    E_CARD_TYPE_TRIPLE_WITH_SINGLE,
    E_CARD_TYPE_TRIPLE_WITH_PAIR,
    E_CARD_TYPE_PLANE_WITH_SINGLES,
    E_CARD_TYPE_PLANE_WITH_PAIRS,
    E_CARD_TYPE_FOUR_WITH_TWO,
    E_CARD_TYPE_FOUR_WITH_TWO_PAIRS,
    E_CARD_TYPE_BOMB,
    E_CARD_TYPE_SOFT_BOMB,
    E_CARD_TYPE_MIXED_WILD_BOMB,
    E_CARD_TYPE_LONG_BOMB,
    E_CARD_TYPE_LONG_WILD_BOMB,
    E_CARD_TYPE_WILD_BOMB,
    E_CARD_TYPE_ROCKET,
    E_CARD_TYPE_NONE,
};

// Orders the free wild cards as the level sort places them (by the level of their number, high
// to low; one number ties), so a buffer recognised unsorted reads as its sorted form.
void OrderFreeWilds(CCardsRule::Group& g) {
  for (int i = 1; i < g.freeCount; ++i) {
    const int idx = g.freeIdx[i];
    const int8_t level = g.faceLevel(i);
    int j = i;
    for (; j > 0 && CCardsEx::levelOfNumber(g.cards->entry(g.freeIdx[j - 1]).number) < level; --j) {
      g.freeIdx[j] = g.freeIdx[j - 1];
    }
    g.freeIdx[j] = idx;
  }
}

// The places (bits) of the recognisers that may find a type in a group of four cards, or of
// five and more: each recogniser's first checks, on the summary alone and without a branch, so
// that a group most recognisers turn down asks none of them. A place left set is only
// possible; the recogniser decides.
uint32_t PossibleOfFour(const CCardsRule::Group& g) {
  const uint32_t clean = g.blank ? 0 : 1;  // no blank card
  const uint32_t noJoker = g.joker ? 0 : 1;
  const int naturals = g.n - g.wildCount;
  const uint32_t allWild = naturals == 0 ? 1 : 0;
  const uint32_t oneLevel = g.distinctPlaced == 1 ? 1 : 0;
  const uint32_t tripleWithSingle = clean & (g.freeCount < 4 ? 1 : 0) & (g.distinctPlaced <= 2 ? 1 : 0);
  const uint32_t bomb = clean & (g.wildCount == 0 ? 1 : 0) & oneLevel & noJoker;
  // Natural cards of one level with wild cards standing for it (NaturalsWithWilds).
  const uint32_t softBomb =
      clean & noJoker & (g.distinct <= 2 ? 1 : 0) & oneLevel & (naturals >= 1 ? 1 : 0) & (naturals <= 3 ? 1 : 0);
  return tripleWithSingle << 6 | bomb << 12 | softBomb << 13 | allWild << 14 | allWild << 17;
}

// Whether more than one recogniser is to be asked: only then do the Possible... checks pay for
// themselves (a caller asking for one recogniser leaves the checks to it).
bool MorePossible(uint32_t run) { return (run & (run - 1)) != 0; }

// The most entries of one level 0..15, which BuildGroup leaves to the first that asks.
int MostOfOneLevel(const int counts[CCardsEx::kLevelSlots]) {
  int most = 0;
  for (int l = 0; l < kWild; ++l) most = std::max(most, counts[l]);
  return most;
}

uint32_t PossibleOfFiveOrMore(const CCardsRule::Group& g) {
  const int n = g.n;
  const int k2 = n / 2;
  const int k3 = n / 3;
  const uint32_t clean = g.blank ? 0 : 1;
  const uint32_t noJoker = g.joker ? 0 : 1;
  const uint32_t placed = g.n > g.freeCount ? 1 : 0;
  const uint32_t plain = g.high <= kAce ? 1 : 0;  // no joker, no 2
  const int span = g.high - g.low + 1;
  const int naturals = g.n - g.wildCount;
  const uint32_t twoLevels = g.distinct >= 2 ? 1 : 0;
  // A run of distinct levels within 3..A, its gaps filled by wild cards.
  const uint32_t straight = clean & placed & plain & (g.maxCount <= 1 ? 1 : 0) &
                            (span - g.distinctPlaced <= g.freeCount ? 1 : 0) & (n <= kAce ? 1 : 0);
  const uint32_t pairStraight =
      clean & placed & plain & (g.maxCount <= 2 ? 1 : 0) & (span <= k2 ? 1 : 0) & (k2 <= kAce ? 1 : 0);
  const uint32_t plane =
      clean & twoLevels & plain & (g.maxCount <= 3 ? 1 : 0) & (span <= k3 ? 1 : 0) & (k3 <= kAce ? 1 : 0);
  const uint32_t tripleWithPair =
      clean & noJoker & (g.freeCount < 5 ? 1 : 0) & (g.distinctPlaced <= 2 ? 1 : 0) & (g.maxCount < 4 ? 1 : 0);
  const uint32_t planeWithSingles = clean & placed & (n == 8 && g.distinct == 2 ? 0 : 1);
  const uint32_t planeWithPairs = clean & noJoker & placed;
  const uint32_t fourWithTwo = clean & (g.freeCount < 6 ? 1 : 0) & twoLevels;
  const uint32_t fourWithTwoPairs = clean & noJoker & (g.freeCount < 8 ? 1 : 0) & twoLevels;
  const uint32_t longBomb = (g.exWildNumber != 0 ? 1 : 0) & clean & noJoker & (g.distinct <= 2 ? 1 : 0) &
                            (g.distinctPlaced == 1 ? 1 : 0) & (naturals >= 1 ? 1 : 0) & (naturals <= 4 ? 1 : 0);
  const uint32_t longWildBomb = naturals == 0 ? 1 : 0;
  return straight << 1 | pairStraight << 3 | plane << 5 | tripleWithPair << 7 | planeWithSingles << 8 |
         planeWithPairs << 9 | fourWithTwo << 10 | fourWithTwoPairs << 11 | longBomb << 15 | longWildBomb << 16;
}

}  // namespace

bool CCardsRule::RunInOrder(CountMask run, bool firstOnly, const CCardsEx& cards, List list, Group& g) {
  // The fixed order of the recognisers: the first reading comes from the first that matches.
  // Written out call by call, the step always inline so that each is a direct call: a jump
  // through one table (or through the member pointer of a step left out of line) to a
  // different recogniser each time is a guess the processor mostly loses.
  bool found = false;
  const auto step = [&](int place, bool (CCardsRule::*recogniser)(const CCardsEx&, List, const Group&))
      __attribute__((always_inline)) {
    if ((run & (CountMask{1} << place)) == 0 || (found && firstOnly)) return;
    found |= (this->*recogniser)(cards, list, g);
  };
  // `run` holds only places whose card counts fit: each count asks its own few in turn.
  // Groups of four and more first drop the places whose first checks fail (see Possible...).
  switch (cards.count()) {
    case 1: step(0, &CCardsRule::IsSingle); break;
    case 2:
      step(2, &CCardsRule::IsPair);
      step(18, &CCardsRule::IsRocket);
      break;
    case 3: step(4, &CCardsRule::IsTriple); break;
    case 4:
      run &= MorePossible(run) ? PossibleOfFour(g) : run;
      if (run == 0) return false;
      FillCounts(g);
      step(6, &CCardsRule::IsTripleWithSingle);
      step(12, &CCardsRule::IsBomb);
      step(13, &CCardsRule::IsSoftBomb);
      step(14, &CCardsRule::IsMixedWildBomb);
      step(17, &CCardsRule::IsWildBomb);
      break;
    default:
      if (MorePossible(run)) {
        if (g.maxCount < 0) g.maxCount = MostOfOneLevel(g.counts);
        run &= PossibleOfFiveOrMore(g);
      }
      if (run == 0) return false;
      FillCounts(g);
      step(1, &CCardsRule::IsStraight);
      step(3, &CCardsRule::IsPairStraight);
      step(5, &CCardsRule::IsPlane);
      step(7, &CCardsRule::IsTripleWithPair);
      step(8, &CCardsRule::IsPlaneWithSingles);
      step(9, &CCardsRule::IsPlaneWithPairs);
      step(10, &CCardsRule::IsFourWithTwo);
      step(11, &CCardsRule::IsFourWithTwoPairs);
      step(15, &CCardsRule::IsLongBomb);
      step(16, &CCardsRule::IsLongWildBomb);
      break;
  }
  return found;
}

bool CCardsRule::FindFirstReading(CCardsEx& cards) { return Recognise(cards, nullptr, true, false); }

bool CCardsRule::FindReadings(CCardsEx& cards) { return Recognise(cards, nullptr, false, false); }

bool CCardsRule::GetCardTypesOfSorted(CCardsEx& cards, const CCardsEx::SortFacts* facts, std::vector<CCardsEx>& list) {
  if (!cards.knownSorted()) return GetCardTypes(cards, list);
  return RecogniseInto(cards, cards, &list, false, false, ~0u, facts);
}

bool CCardsRule::Recognise(CCardsEx& cards, List list, bool firstOnly, bool sort, uint32_t recognisers) {
  CCardsEx::SortFacts facts;
  const bool known = sort && cards.sortByLevel(facts);
  return RecogniseInto(cards, cards, list, firstOnly, !sort, recognisers, known ? &facts : nullptr);
}

bool CCardsRule::RecogniseInto(const CCardsEx& cards, CCardsEx& readings, List list, bool firstOnly, bool unsorted,
                               uint32_t recognisers, const CCardsEx::SortFacts* facts) {
  // The recognisers only add readings, so one summary of the cards serves them all.
  Group g;
  if (facts != nullptr) {
    GroupFromFacts(cards, *facts, g);
  } else {
    BuildGroup(cards, g);
  }
  return RecogniseGroup(cards, readings, list, firstOnly, unsorted, recognisers, g);
}

bool CCardsRule::RecogniseGroup(const CCardsEx& cards, CCardsEx& readings, List list, bool firstOnly, bool unsorted,
                                uint32_t recognisers, Group& g) {
  const bool hadReadings = readings.readingCount() > 0;
  g.readings = &readings;
  if (unsorted) OrderFreeWilds(g);
  const bool found = RunInOrder(kCountMasks.byCount[cards.count()] & recognisers, firstOnly, cards, list, g);
  // A first reading that recognition itself gave is one the cards bear out.
  if (!hadReadings && readings.readingCount() > 0) readings.setVerified();
  return found;
}

bool CCardsRule::FindFirstReadingOfSet(const CardSet& set, CCardsEx& cards) {
  Group g;
  CCardsEx::LoadFacts facts;
  facts.freeIdx = g.freeIdx;
  if (!cards.loadCards(set, facts)) return FindFirstReading(cards);
  GroupFromLoad(cards, facts, g);
  return RecogniseGroup(cards, cards, nullptr, true, true, ~0u, g);
}

namespace {

// Sixteen byte lanes, level l in lane l; each holds less than 128 (at most a hand of cards),
// so that signed comparisons, sums and differences of lanes stay within them. A comparison's
// lane is -1 where it holds, else 0.
typedef int8_t Lanes __attribute__((vector_size(16)));

constexpr int kFactsCards = CCardsEx::TypeFacts::kMaxCount;

Lanes LanesOf(const void* bytes) {
  Lanes lanes;
  std::memcpy(&lanes, bytes, sizeof(lanes));
  return lanes;
}
// Every lane v, for v 0..31, from a table: a broadcast is four instructions.
constexpr int kBroadcastValues = 32;
struct Broadcasts {
  int8_t of[kBroadcastValues][16] = {};
  constexpr Broadcasts() {
    for (int v = 0; v < kBroadcastValues; ++v) {
      for (int8_t& lane : of[v]) lane = static_cast<int8_t>(v);
    }
  }
};
constexpr Broadcasts kBroadcasts;
Lanes Broadcast(int value) { return LanesOf(kBroadcasts.of[value]); }
// Lane l takes lane l - J's value, the lowest J lanes 0.
template <int J, size_t... I>
Lanes ShiftUpBy(Lanes lanes, std::index_sequence<I...>) {
  return __builtin_shufflevector(Lanes{}, lanes, (static_cast<int>(I) >= J ? 16 + static_cast<int>(I) - J : 0)...);
}
template <int J>
Lanes ShiftUp(Lanes lanes) {
  return ShiftUpBy<J>(lanes, std::make_index_sequence<16>{});
}
// The lanes whose top bit is set (where a comparison holds), as bits.
uint32_t LaneBits(Lanes lanes) {
#if defined(__SSE2__)
  __m128i v;
  std::memcpy(&v, &lanes, sizeof(v));
  return static_cast<uint32_t>(_mm_movemask_epi8(v));
#else
  uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof(halves));
  const auto gather = [](uint64_t h) {
    return static_cast<uint32_t>((h >> 7 & 0x0101010101010101ull) * 0x0102040810204080ull >> 56);
  };
  return gather(halves[0]) | gather(halves[1]) << 8;
#endif
}
// 1 when a < b, else 0 (a - b within an int), from the sign of a - b hidden from the
// optimiser: it would otherwise branch on some tests to skip others, and the sets a table meets
// follow no pattern a branch learns.
uint32_t Below(int a, int b) {
  int difference = a - b;
  __asm__("" : "+r"(difference));
  return static_cast<uint32_t>(difference) >> 31;
}
uint32_t AtMostOf(int a, int b) { return Below(a, b + 1); }
// For bits below 2^31: whether there are none, exactly one, at most two.
uint32_t NoBit(uint32_t x) { return Below(static_cast<int>(x), 1); }
uint32_t OneBit(uint32_t x) { return (NoBit(x) ^ 1) & NoBit(x & (x - 1)); }
uint32_t AtMostTwoBits(uint32_t x) {
  const uint32_t rest = x & (x - 1);
  return NoBit(rest & (rest - 1));
}

// Each lane summed with the k - 1 below it, for k up to kLongestRun (the triples of a hand's
// planes): a run's total at its top level.
constexpr int kLongestRun = 5;
struct RunMasks {
  int8_t longer[kLongestRun + 1][kLongestRun - 1][16] = {};  // [k][j - 1]: every lane -1 while j < k
  int8_t tops[kLongestRun + 1][16] = {};                     // [k]: the tops of runs of k levels in 3..A
  constexpr RunMasks() {
    for (int k = 0; k <= kLongestRun; ++k) {
      for (int j = 1; j < kLongestRun; ++j) {
        for (int8_t& lane : longer[k][j - 1]) lane = static_cast<int8_t>(j < k ? -1 : 0);
      }
      for (int t = 0; t < 16; ++t) tops[k][t] = static_cast<int8_t>(t >= k && t <= kAce ? -1 : 0);
    }
  }
};
constexpr RunMasks kRunMasks;
Lanes RunSums(Lanes lanes, int k) {
  const auto longer = [k](int j) { return LanesOf(kRunMasks.longer[k][j - 1]); };
  return lanes + (ShiftUp<1>(lanes) & longer(1)) + (ShiftUp<2>(lanes) & longer(2)) + (ShiftUp<3>(lanes) & longer(3)) +
         (ShiftUp<4>(lanes) & longer(4));
}
// Whether a run of k levels within 3..A has a total of at most `most`.
uint32_t AnyRunAtMost(Lanes lanes, int k, Lanes most) {
  return NoBit(LaneBits(LanesOf(kRunMasks.tops[k]) & (RunSums(lanes, k) <= most))) ^ 1;
}

// The recognisers' tests of the free wild cards' count alone, looked up: a run of comparisons
// of one count is what the optimiser turns into branches.
struct FreeRules {
  uint32_t tripleWithSingle;  // fewer than four free wild cards
  uint32_t threeFree;         // three: a triple with a single at every level, a triple of them
  uint32_t tripleWithPair;    // fewer than five
  uint32_t anyHeadsTriple;    // none, one or three: some level always heads a triple with a pair
  uint32_t twoFree;           // two: a pair of them, or the triple with a pair's other case
  uint32_t fourFree;          // four: the triple with a pair's last case
  uint32_t fourWithTwo;       // fewer than six
  uint32_t fourAnywhere;      // four or more: a four at every level
  uint32_t fourWithTwoPairs;  // fewer than eight
  int tripleAt;               // the least natural cards of a triple's level, capped at 3
  int fourAt;                 // the same for a four
};
// And of the card count.
struct CountRules {
  CountMask asked;  // the recognisers whose counts fit, a straight's within 3..A
  uint32_t eight;
  int half;   // the levels of a pair straight
  int third;  // of a plane
  int k4;     // of a plane with singles
  int k5;     // of a plane with pairs
};
struct FactRules {
  FreeRules byFree[kFactsCards + 1] = {};
  CountRules byCount[kFactsCards + 1] = {};
  constexpr FactRules() {
    for (int f = 0; f <= kFactsCards; ++f) {
      FreeRules& r = byFree[f];
      r.tripleWithSingle = f < 4 ? 1 : 0;
      r.threeFree = f == 3 ? 1 : 0;
      r.tripleWithPair = f < 5 ? 1 : 0;
      r.anyHeadsTriple = f <= 1 || f == 3 ? 1 : 0;
      r.twoFree = f == 2 ? 1 : 0;
      r.fourFree = f == 4 ? 1 : 0;
      r.fourWithTwo = f < 6 ? 1 : 0;
      r.fourAnywhere = f >= 4 ? 1 : 0;
      r.fourWithTwoPairs = f < 8 ? 1 : 0;
      r.tripleAt = f >= 2 ? 1 : 3 - f;
      r.fourAt = f >= 3 ? 1 : 4 - f;
      CountRules& c = byCount[f];
      c.asked = kCountMasks.byCount[f] & ~(f > kAce ? CountMask{1} << 1 : 0);
      c.eight = f == 8 ? 1 : 0;
      c.half = f / 2;
      c.third = f / 3;
      c.k4 = f / 4;
      c.k5 = f / 5;
    }
  }
};
constexpr FactRules kFactRules;
static_assert(kFactsCards / 4 <= kLongestRun && kFactsCards / 5 <= kLongestRun, "the planes of a hand");
static_assert(kFactsCards + kFactsCards / 5 < kBroadcastValues, "the broadcasts of a hand's counts");

}  // namespace

bool CCardsRule::FirstTypeOf(const CCardsEx::TypeFacts& facts, int32_t* type) {
  // Each line below is the test by which a recogniser finds a reading or none, worked out from
  // the recogniser's own checks, on the levels where the counts reach 1, 2, 3 and 4 (bits).
  const int n = facts.count;
  const int freeCount = facts.freeCount;
  const int naturals = n - facts.wildCount;
  const FreeRules& byFree = kFactRules.byFree[freeCount];
  const CountRules& byCount = kFactRules.byCount[n];
  const Lanes zero{};
  const Lanes counts = LanesOf(facts.placed);
  const Lanes faces = LanesOf(facts.freeFaces);
  // atLeast[c]: the levels 0..15 holding c or more entries (c 1..4), atLeast[0] every level.
  const uint32_t atLeast[5] = {0xFFFF, LaneBits(counts > zero), LaneBits(counts > Broadcast(1)),
                               LaneBits(counts > Broadcast(2)), LaneBits(counts > Broadcast(3))};
  const uint32_t present = atLeast[1];
  const uint32_t placedLevels = present & ~1u;
  const int low = __builtin_ctz(placedLevels | 1u << kWild) & 0xF;
  const int high = 31 - __builtin_clz(placedLevels | 1u);
  const int span = high - low + 1;
  constexpr uint32_t kPlayLevels = 0x3FFE;  // 3..2, where a triple with a single or a four is made
  const uint32_t clean = ~present & 1;      // no blank card
  const uint32_t noJoker = NoBit(present & 0xC000);
  const uint32_t placed = NoBit(present) ^ 1;
  const uint32_t plain = NoBit(present & 0xE000);  // nothing above A
  const uint32_t oneLevel = OneBit(present);
  const uint32_t upToTwoLevels = AtMostTwoBits(present);
  // Levels present, the free wild cards' counted as one: at least two, exactly two.
  const uint32_t facesPresent = LaneBits(faces > zero);
  const uint32_t anyFree = NoBit(facesPresent) ^ 1;
  const uint32_t twoOrMore = placed & (anyFree | (oneLevel ^ 1));
  const uint32_t two = twoOrMore & ((anyFree & oneLevel) | ((anyFree ^ 1) & upToTwoLevels));
  const uint32_t freeOneNumber = OneBit(facesPresent);
  // The two free wild cards last in sort order (the lowest faces) print one number.
  const uint32_t lowestFacesPair = NoBit(LaneBits(faces > Broadcast(1)) & facesPresent & (0u - facesPresent)) ^ 1;
  const uint32_t allWild = NoBit(static_cast<uint32_t>(naturals));
  const uint32_t oneNumber = OneBit(facts.numbers);
  // Levels 1..15 left with an odd count pair up with a free wild card each, the free wild cards
  // left over among themselves.
  const Lanes ones = Broadcast(1);
  const int oddCount = BitCount(LaneBits((counts & ones) > zero) & ~1u);

  // A four with pairs at level x: the free wild cards the four takes and those the odd levels
  // then need, within the free wild cards: one for a level of three or more, three for one of
  // one or two, five for an empty one (taken only with four free wild cards or more).
  const int room = freeCount - oddCount + 1;
  const uint32_t fourWithPairsLevel = ((NoBit(atLeast[3] & kPlayLevels) ^ 1) & AtMostOf(1, room)) |
                                      ((NoBit(present & ~atLeast[3] & kPlayLevels) ^ 1) & AtMostOf(3, room)) |
                                      ((NoBit(~present & kPlayLevels) ^ 1) & byFree.fourAnywhere & AtMostOf(5, room));
  // Runs of triples: the wild cards each level lacks of three, summed over k levels; for a
  // plane with pairs, also the change the run makes to the odd levels.
  const Lanes three = Broadcast(3);
  const Lanes over = counts > three;
  const Lanes tripleUsed = (counts & ~over) | (three & over);
  const Lanes lack = three - tripleUsed;
  const Lanes frees = Broadcast(freeCount);
  const uint32_t singlesRun = AnyRunAtMost(lack, byCount.k4, frees);
  const Lanes pairsCost = lack + ((counts - tripleUsed) & ones) + ((counts & ones) ^ ones);
  // At most a hand's free wild cards and five levels: within the broadcasts.
  const int pairsRoom = freeCount + byCount.k5 - oddCount;
  const uint32_t pairsRun =
      (Below(pairsRoom, 0) ^ 1) & AnyRunAtMost(pairsCost, byCount.k5, Broadcast(std::max(pairsRoom, 0)));

  const uint32_t single = clean;
  const uint32_t straight = clean & placed & plain & NoBit(atLeast[2]) & AtMostOf(span, n);
  const uint32_t pair = clean & ((byFree.twoFree & freeOneNumber) | ((byFree.twoFree ^ 1) & oneLevel & noJoker));
  const uint32_t pairStraight = clean & placed & plain & NoBit(atLeast[3]) & AtMostOf(span, byCount.half);
  const uint32_t triple = clean & noJoker & ((byFree.threeFree & freeOneNumber) | ((byFree.threeFree ^ 1) & oneLevel));
  const uint32_t plane = clean & placed & plain & twoOrMore & NoBit(atLeast[4]) & AtMostOf(span, byCount.third);
  const uint32_t tripleWithSingle =
      clean & byFree.tripleWithSingle & upToTwoLevels &
      (byFree.threeFree | (NoBit(atLeast[byFree.tripleAt] & ~atLeast[4] & kPlayLevels) ^ 1));
  const uint32_t tripleWithPair = clean & noJoker & byFree.tripleWithPair & upToTwoLevels & NoBit(atLeast[4]) &
                                  (byFree.anyHeadsTriple | (byFree.twoFree & ((oneLevel ^ 1) | freeOneNumber)) |
                                   (byFree.fourFree & lowestFacesPair));
  // Twelve cards of four triples in a run are a plane, found before: no exception needed here.
  const uint32_t planeWithSingles = clean & placed & ((byCount.eight & two) ^ 1) & singlesRun;
  const uint32_t planeWithPairs = clean & noJoker & placed & pairsRun;
  const uint32_t fourWithTwo = clean & byFree.fourWithTwo & twoOrMore &
                               (byFree.fourAnywhere | (NoBit(atLeast[byFree.fourAt] & kPlayLevels) ^ 1));
  const uint32_t fourWithTwoPairs = clean & noJoker & byFree.fourWithTwoPairs & twoOrMore & fourWithPairsLevel;
  const uint32_t noWild = NoBit(static_cast<uint32_t>(facts.wildCount));
  const uint32_t bomb = clean & noWild & oneLevel & noJoker;
  const uint32_t naturalsWithWilds = clean & noJoker & oneLevel & (allWild ^ 1);
  const uint32_t softBomb = naturalsWithWilds & AtMostOf(naturals, 3);
  const uint32_t mixedWildBomb = allWild & (oneNumber ^ 1);
  const uint32_t longBomb =
      (NoBit(static_cast<uint32_t>(facts.exWildNumber)) ^ 1) & naturalsWithWilds & AtMostOf(naturals, 4);
  const uint32_t longWildBomb = allWild;
  const uint32_t wildBomb = allWild & oneNumber;
  const uint32_t rocket = noWild & NoBit(facts.numbers ^ (1u << 14 | 1u << 15));

  const CountMask finds = single | straight << 1 | pair << 2 | pairStraight << 3 | triple << 4 | plane << 5 |
                          tripleWithSingle << 6 | tripleWithPair << 7 | planeWithSingles << 8 | planeWithPairs << 9 |
                          fourWithTwo << 10 | fourWithTwoPairs << 11 | bomb << 12 | softBomb << 13 |
                          mixedWildBomb << 14 | longBomb << 15 | longWildBomb << 16 | wildBomb << 17 | rocket << 18;
  const CountMask asked = finds & byCount.asked;
  *type = kTypeOfPlace[__builtin_ctz(asked | CountMask{1} << kRecognisers)];
  return asked != 0;
}

void CCardsRule::Emit(const CCardsEx& cards, List list, const Group& g, int type, int key, int length,
                      const int8_t* levels) {
  g.readings->addReading(type, static_cast<int8_t>(key), static_cast<int8_t>(length));
  if (list == nullptr) return;
  // Built in place: a copy pushed in would be copied and sorted once more.
  list->emplace_back();
  CCardsEx& copy = list->back();
  // Recognition sorts the cards first: only the wild cards that now stand for levels need
  // placing among the rest.
  if (cards.knownSorted()) {
    // Without wild cards a copy is the sorted cards as they stand: nothing to merge.
    if (g.restSlotsState == 0 && g.freeCount > 0) g.restSlotsState = cards.indexSlots(g.freeCount, g.restSlots) ? 1 : 2;
    copy.loadResolved(cards, g.freeIdx, levels, g.freeCount, g.knownCount,
                      g.restSlotsState == 1 ? &g.restSlots : nullptr);
  } else {
    copy.reset();
    copy.appendFrom(cards);
    for (int i = 0; i < g.freeCount; ++i) copy.setEffLevel(g.freeIdx[i], levels[i]);
    copy.sortByLevel();
  }
  copy.m_cWildCount = cards.m_cWildCount;
  // The copy's one reading, written in place: each wild card now stands for what the reading
  // needs, so the cards are that reading.
  copy.m_nReadingTypes[0] = type;
  copy.m_nFirstType = type;
  copy.m_cReadingKeys[0] = static_cast<int8_t>(key);
  copy.m_cReadingLengths[0] = static_cast<int8_t>(length);
  copy.m_cReadingCount = 1;
  copy.setVerified();
}

#define LM_PUBLIC_RECOGNISER(Name)                                      \
  bool CCardsRule::Name(CCardsEx& cards, std::vector<CCardsEx>& list) { \
    Group g;                                                            \
    BuildGroup(cards, g);                                               \
    g.readings = &cards;                                                \
    return Name(cards, &list, g);                                       \
  }
LM_PUBLIC_RECOGNISER(IsSingle)
LM_PUBLIC_RECOGNISER(IsStraight)
LM_PUBLIC_RECOGNISER(IsPair)
LM_PUBLIC_RECOGNISER(IsPairStraight)
LM_PUBLIC_RECOGNISER(IsTriple)
LM_PUBLIC_RECOGNISER(IsPlane)
LM_PUBLIC_RECOGNISER(IsTripleWithSingle)
LM_PUBLIC_RECOGNISER(IsTripleWithPair)
LM_PUBLIC_RECOGNISER(IsPlaneWithSingles)
LM_PUBLIC_RECOGNISER(IsPlaneWithPairs)
LM_PUBLIC_RECOGNISER(IsFourWithTwo)
LM_PUBLIC_RECOGNISER(IsFourWithTwoPairs)
LM_PUBLIC_RECOGNISER(IsBomb)
LM_PUBLIC_RECOGNISER(IsSoftBomb)
LM_PUBLIC_RECOGNISER(IsMixedWildBomb)
LM_PUBLIC_RECOGNISER(IsLongBomb)
LM_PUBLIC_RECOGNISER(IsLongWildBomb)
LM_PUBLIC_RECOGNISER(IsWildBomb)
LM_PUBLIC_RECOGNISER(IsRocket)
#undef LM_PUBLIC_RECOGNISER

bool CCardsRule::IsSingle(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 1) return false;
  if (g.blank) return false;
  int8_t levels[1];
  OwnFaces(g, levels, 0);
  const int key = g.freeCount == 1 ? levels[0] : g.high;
  Emit(cards, list, g, E_CARD_TYPE_SINGLE, key, 1, levels);
  return true;
}

bool CCardsRule::IsPair(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 2) return false;
  if (g.blank) return false;
  int8_t levels[2];
  int key = 0;
  if (g.freeCount == 2) {
    if (!FreeWildsOneNumber(g)) return false;
    OwnFaces(g, levels, 0);
    key = levels[0];
  } else {
    // The lower card decides; a joker there makes no pair (a joker and a wild card included).
    if (g.distinctPlaced != 1 || g.low >= 14) return false;
    key = g.low;
    levels[0] = static_cast<int8_t>(key);
  }
  Emit(cards, list, g, E_CARD_TYPE_PAIR, key, 1, levels);
  return true;
}

bool CCardsRule::IsTriple(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 3) return false;
  if (g.blank || g.joker) return false;
  int8_t levels[3];
  int key = 0;
  if (g.freeCount == 3) {
    if (!FreeWildsOneNumber(g)) return false;
    OwnFaces(g, levels, 0);
    key = levels[0];
  } else {
    if (g.distinctPlaced != 1) return false;
    key = g.low;
    for (int i = 0; i < g.freeCount; ++i) levels[i] = static_cast<int8_t>(key);
  }
  Emit(cards, list, g, E_CARD_TYPE_TRIPLE, key, 1, levels);
  return true;
}

bool CCardsRule::IsStraight(const CCardsEx& cards, List list, const Group& g) {
  const int n = cards.count();
  if (n < 5) return false;
  if (g.blank || g.placed() == 0 || g.high > kAce) return false;
  for (int l = g.low; l <= g.high; ++l) {
    if (g.counts[l] > 1) return false;
  }
  const int gaps = (g.high - g.low + 1) - g.distinctPlaced;
  const int r = g.freeCount - gaps;
  if (r < 0) return false;
  const int first = std::max(g.high, g.high + r - (g.low - 1));
  const int last = std::min(kAce, g.high + r);
  bool found = false;
  for (int t = first; t <= last; ++t) {
    int8_t levels[CCardsEx::kMaxEntries];
    int next = 0;
    for (int l = t - n + 1; l <= t; ++l) {
      if (g.counts[l] == 0) levels[next++] = static_cast<int8_t>(l);
    }
    Emit(cards, list, g, E_CARD_TYPE_STRAIGHT, t, n, levels);
    found = true;
  }
  return found;
}

bool CCardsRule::IsPairStraight(const CCardsEx& cards, List list, const Group& g) {
  const int n = cards.count();
  if (n < 6 || n % 2 != 0) return false;
  // A run of wild cards alone has no level to stand on; at least one natural card anchors it.
  if (g.blank || g.placed() == 0 || g.high > kAce) return false;
  for (int l = g.low; l <= g.high; ++l) {
    if (g.counts[l] > 2) return false;
  }
  const int k = n / 2;
  bool found = false;
  for (int t = k; t <= kAce; ++t) {
    const int bottom = t - k + 1;
    if (g.low < bottom || g.high > t) continue;
    int8_t levels[kLevelsRoom];
    int next = 0;
    FillRun(g.counts, bottom, t, 2, levels, &next);
    Emit(cards, list, g, E_CARD_TYPE_PAIR_STRAIGHT, t, k, levels);
    found = true;
  }
  return found;
}

bool CCardsRule::IsPlane(const CCardsEx& cards, List list, const Group& g) {
  const int n = cards.count();
  if (n < 6 || n % 3 != 0) return false;
  if (g.blank || g.distinct < 2 || g.high > kAce) return false;
  const int k = n / 3;
  bool found = false;
  for (int t = kAce; t >= k; --t) {
    const int bottom = t - k + 1;
    if (g.placed() > 0 && (g.low < bottom || g.high > t)) continue;
    bool fits = true;
    for (int l = bottom; l <= t; ++l) fits = fits && g.counts[l] <= 3;
    int shortfall = 0;
    if (!fits || !FindTripleRun(g.counts, t, k, g.freeCount, &shortfall)) continue;
    int8_t levels[kLevelsRoom];
    int next = 0;
    FillRun(g.counts, bottom, t, 3, levels, &next);
    Emit(cards, list, g, E_CARD_TYPE_PLANE, t, k, levels);
    found = true;
  }
  return found;
}

bool CCardsRule::IsTripleWithSingle(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 4) return false;
  if (g.blank || g.freeCount >= 4 || g.distinctPlaced > 2) return false;
  bool found = false;
  int8_t levels[4];
  if (g.freeCount == 3) {
    const int natural = g.high;
    for (int x = 1; x <= kTwo; ++x) {
      levels[0] = levels[1] = levels[2] = static_cast<int8_t>(x);
      if (x == natural) {
        const int tripleNumber = NumberOfLevel(x);
        levels[2] = LevelOfNumber(cards.pickOtherNumber(tripleNumber, tripleNumber));
      }
      Emit(cards, list, g, E_CARD_TYPE_TRIPLE_WITH_SINGLE, x, 1, levels);
      found = true;
    }
    return found;
  }
  for (int x = kTwo; x >= 1; --x) {
    const int c = g.counts[x];
    // Four cards of one level are a bomb, never a triple with a single.
    if (c >= 4) break;
    if (c < 1 || c + g.freeCount < 3) continue;
    const int need = 3 - c;
    for (int i = 0; i < need; ++i) levels[i] = static_cast<int8_t>(x);
    OwnFaces(g, levels, need);
    Emit(cards, list, g, E_CARD_TYPE_TRIPLE_WITH_SINGLE, x, 1, levels);
    found = true;
  }
  return found;
}

bool CCardsRule::IsTripleWithPair(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 5) return false;
  if (g.blank || g.joker || g.freeCount >= 5 || g.distinctPlaced > 2) return false;
  for (int l = 1; l < kWild; ++l) {
    if (g.counts[l] >= 4) return false;
  }
  bool found = false;
  int8_t levels[5];
  if (g.freeCount == 3 && g.distinctPlaced == 1) {
    const int pairLevel = g.low;
    for (int x = 1; x <= kTwo; ++x) {
      levels[0] = levels[1] = levels[2] = static_cast<int8_t>(x);
      if (x == pairLevel) {
        const int tripleNumber = NumberOfLevel(x);
        levels[1] = levels[2] = LevelOfNumber(cards.pickOtherNumber(tripleNumber, tripleNumber));
      }
      Emit(cards, list, g, E_CARD_TYPE_TRIPLE_WITH_PAIR, x, 1, levels);
      found = true;
    }
    return found;
  }
  if (g.freeCount == 3) {
    // Two natural cards of different levels: each in turn heads the triple, higher first.
    const int levelsOf[2] = {g.high, g.low};
    for (int side = 0; side < 2; ++side) {
      levels[0] = levels[1] = static_cast<int8_t>(levelsOf[side]);
      levels[2] = static_cast<int8_t>(levelsOf[1 - side]);
      Emit(cards, list, g, E_CARD_TYPE_TRIPLE_WITH_PAIR, levelsOf[side], 1, levels);
    }
    return true;
  }
  for (int x = kTwo; x >= 1; --x) {
    const int c = g.counts[x];
    if (c < 1 || c + g.freeCount < 3) continue;
    const int need = 3 - c;
    const int othersPlaced = g.placed() - c;
    const int leftWild = g.freeCount - need;
    for (int i = 0; i < need; ++i) levels[i] = static_cast<int8_t>(x);
    if (othersPlaced == 2) {
      // The two other natural cards share a level (at most two levels in the group).
    } else if (othersPlaced == 1) {
      const int other = x == g.high ? g.low : g.high;
      levels[need] = static_cast<int8_t>(other);
    } else {
      // Two free wild cards as their own faces: a pair only when they print one number.
      if (leftWild != 2 || g.freeNumber(need) != g.freeNumber(need + 1)) continue;
      OwnFaces(g, levels, need);
    }
    Emit(cards, list, g, E_CARD_TYPE_TRIPLE_WITH_PAIR, x, 1, levels);
    found = true;
  }
  return found;
}

bool CCardsRule::IsPlaneWithSingles(const CCardsEx& cards, List list, const Group& g) {
  const int n = cards.count();
  if (n < 8 || n % 4 != 0) return false;
  // Wild cards alone are a long wild bomb, never a plane: a natural card anchors the run.
  if (g.blank || g.placed() == 0) return false;
  const int k = n / 4;
  if (n == 8 && g.distinct == 2) return false;
  if (n == 12 && g.wildCount == 0 && g.distinctPlaced == 4 && g.high - g.low == 3 && g.high <= kAce &&
      g.counts[g.low] == 3 && g.counts[g.low + 1] == 3 && g.counts[g.low + 2] == 3 && g.counts[g.high] == 3) {
    return false;  // already a plane of four triples
  }
  bool found = false;
  for (uint32_t tops = TripleRunTops(g.counts, k, g.freeCount); tops != 0;
       tops &= ~(1u << (31 - __builtin_clz(tops)))) {
    const int t = 31 - __builtin_clz(tops);
    int8_t levels[kLevelsRoom];
    int next = 0;
    FillRun(g.counts, t - k + 1, t, 3, levels, &next);
    OwnFaces(g, levels, next);
    Emit(cards, list, g, E_CARD_TYPE_PLANE_WITH_SINGLES, t, k, levels);
    found = true;
  }
  return found;
}

bool CCardsRule::IsPlaneWithPairs(const CCardsEx& cards, List list, const Group& g) {
  const int n = cards.count();
  if (n < 10 || n % 5 != 0) return false;
  if (g.blank || g.joker || g.placed() == 0) return false;
  const int k = n / 5;
  bool found = false;
  const uint32_t tops = TripleRunTops(g.counts, k, g.freeCount);
  // The pairs are what the run leaves: a level of the run keeps its cards past three.
  const uint32_t oddOutside = tops != 0 ? OddLevels(g.counts) : 0;
  for (uint32_t visit = tops; visit != 0; visit &= ~(1u << (31 - __builtin_clz(visit)))) {
    const int t = 31 - __builtin_clz(visit);
    uint32_t odd = oddOutside;
    for (int l = t - k + 1; l <= t; ++l) {
      const int used = g.counts[l] >= 3 ? 3 : g.counts[l];
      odd ^= static_cast<uint32_t>((g.counts[l] ^ (g.counts[l] - used)) & 1) << l;
    }
    int8_t levels[kLevelsRoom];
    int next = 0;
    FillRun(g.counts, t - k + 1, t, 3, levels, &next);
    if (!PairUp(g, odd, levels, &next)) continue;
    Emit(cards, list, g, E_CARD_TYPE_PLANE_WITH_PAIRS, t, k, levels);
    found = true;
  }
  return found;
}

void CCardsRule::AddFourAtLevel(const CCardsEx& cards, List list, const Group& g, int level) {
  const int used = g.counts[level] >= 4 ? 4 : g.counts[level];
  int8_t levels[CCardsEx::kMaxEntries];
  const int need = 4 - used;
  for (int i = 0; i < need; ++i) levels[i] = static_cast<int8_t>(level);
  OwnFaces(g, levels, need);
  Emit(cards, list, g, E_CARD_TYPE_FOUR_WITH_TWO, level, 1, levels);
}

bool CCardsRule::IsFourWithTwo(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 6) return false;
  if (g.blank || g.freeCount >= 6 || g.distinct < 2) return false;
  bool found = false;
  if (g.freeCount <= 3) {
    for (int x = kTwo; x >= 1; --x) {
      const int c = g.counts[x];
      if (c < 1 || c + g.freeCount < 4) continue;
      AddFourAtLevel(cards, list, g, x);
      found = true;
    }
    return found;
  }
  int8_t levels[6];
  if (g.freeCount == 4 && g.distinctPlaced == 1) {
    const int pairLevel = g.low;
    for (int x = 1; x <= kTwo; ++x) {
      for (int i = 0; i < 4; ++i) levels[i] = static_cast<int8_t>(x);
      if (x == pairLevel) {
        const int fourNumber = NumberOfLevel(x);
        const int first = cards.pickOtherNumber(fourNumber, fourNumber);
        levels[2] = LevelOfNumber(first);
        levels[3] = LevelOfNumber(cards.pickOtherNumber(fourNumber, first));
      }
      Emit(cards, list, g, E_CARD_TYPE_FOUR_WITH_TWO, x, 1, levels);
    }
    return true;
  }
  // Four free wild cards with two natural cards of different levels, or five with one: a wild
  // kicker stands for a number other than the four's, the other kicker's and the wild numbers.
  const int naturalA = PlacedAt(g, g.high);
  const int naturalB = g.placed() == 2 ? PlacedAt(g, g.low) : -1;
  for (int x = 1; x <= kTwo; ++x) {
    const int fourNumber = NumberOfLevel(x);
    int next = 0;
    int kicker = -1;  // the natural card left as a kicker beside the wild one, if any
    if (x == g.high || (naturalB >= 0 && x == g.low)) {
      for (int i = 0; i < 3; ++i) levels[next++] = static_cast<int8_t>(x);
      if (naturalB >= 0) kicker = x == g.high ? naturalB : naturalA;
    } else {
      for (int i = 0; i < 4; ++i) levels[next++] = static_cast<int8_t>(x);
      if (naturalB < 0) kicker = naturalA;
    }
    int other = kicker >= 0 ? cards.entry(kicker).number : fourNumber;
    while (next < g.freeCount) {
      other = cards.pickOtherNumber(fourNumber, other);
      levels[next++] = LevelOfNumber(other);
    }
    Emit(cards, list, g, E_CARD_TYPE_FOUR_WITH_TWO, x, 1, levels);
    found = true;
  }
  return found;
}

bool CCardsRule::IsFourWithTwoPairs(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 8) return false;
  if (g.blank || g.joker || g.freeCount >= 8 || g.distinct < 2) return false;
  const bool ascending = g.freeCount >= 4;
  // Levels left with an odd count take a wild card each when the kickers pair up (PairUp):
  // found once, then for each four only its own level's change.
  const uint32_t oddLevels = OddLevels(g.counts);
  const int oddCount = BitCount(oddLevels);
  bool found = false;
  for (int step = 0; step < kTwo; ++step) {
    const int x = ascending ? step + 1 : kTwo - step;
    const int c = g.counts[x];
    if (!ascending && c < 1) continue;
    const int used = c >= 4 ? 4 : c;
    const int need = 4 - used;
    if (need > g.freeCount) continue;
    const int left = g.freeCount - need - (oddCount - (c & 1) + ((c - used) & 1));
    if (left < 0 || left % 2 != 0) continue;
    // The four takes `used` natural cards of its level; the other levels keep their parity.
    const uint32_t odd = oddLevels ^ static_cast<uint32_t>((c ^ (c - used)) & 1) << x;
    int8_t levels[CCardsEx::kMaxEntries];
    int next = 0;
    for (int i = 0; i < need; ++i) levels[next++] = static_cast<int8_t>(x);
    if (!PairUp(g, odd, levels, &next)) continue;
    Emit(cards, list, g, E_CARD_TYPE_FOUR_WITH_TWO_PAIRS, x, 1, levels);
    found = true;
  }
  return found;
}

bool CCardsRule::IsBomb(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 4) return false;
  if (g.blank || g.wildCount != 0 || g.distinctPlaced != 1 || g.joker) return false;
  Emit(cards, list, g, E_CARD_TYPE_BOMB, g.low, 1, nullptr);
  return true;
}

namespace {

// One to `maxNatural` natural cards of one level, the rest wild cards standing for it.
bool NaturalsWithWilds(const CCardsRule::Group& g, int maxNatural, int8_t* levels) {
  if (g.blank || g.joker || g.distinct > 2 || g.distinctPlaced != 1) return false;
  const int naturals = g.n - g.wildCount;
  if (naturals < 1 || naturals > maxNatural) return false;
  for (int i = 0; i < g.freeCount; ++i) levels[i] = static_cast<int8_t>(g.low);
  return true;
}

}  // namespace

bool CCardsRule::IsSoftBomb(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 4) return false;
  int8_t levels[4];
  if (!NaturalsWithWilds(g, 3, levels)) return false;
  Emit(cards, list, g, E_CARD_TYPE_SOFT_BOMB, g.low, 1, levels);
  return true;
}

namespace {

bool AllWildOneNumber(const CCardsEx& cards) {
  for (int i = 0; i < cards.count(); ++i) {
    if (cards.entry(i).ownLevel != kWild) return false;
    if (cards.entry(i).number != cards.entry(0).number) return false;
  }
  return cards.count() > 0;
}

bool AllWild(const CCardsEx& cards) {
  for (int i = 0; i < cards.count(); ++i) {
    if (cards.entry(i).ownLevel != kWild) return false;
  }
  return cards.count() > 0;
}

}  // namespace

bool CCardsRule::IsMixedWildBomb(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 4 || !AllWild(cards) || AllWildOneNumber(cards)) return false;
  int8_t levels[4];
  OwnFaces(g, levels, 0);
  Emit(cards, list, g, E_CARD_TYPE_MIXED_WILD_BOMB, 1, 1, levels);
  return true;
}

bool CCardsRule::IsLongBomb(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() < 5 || cards.exWildNumber() == 0) return false;
  int8_t levels[CCardsEx::kMaxEntries];
  if (!NaturalsWithWilds(g, 4, levels)) return false;
  Emit(cards, list, g, E_CARD_TYPE_LONG_BOMB, g.low, 1, levels);
  return true;
}

bool CCardsRule::IsLongWildBomb(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() < 5 || !AllWild(cards)) return false;
  int8_t levels[CCardsEx::kMaxEntries];
  OwnFaces(g, levels, 0);
  Emit(cards, list, g, E_CARD_TYPE_LONG_WILD_BOMB, 1, 1, levels);
  return true;
}

bool CCardsRule::IsWildBomb(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 4 || !AllWildOneNumber(cards)) return false;
  int8_t levels[4];
  OwnFaces(g, levels, 0);
  Emit(cards, list, g, E_CARD_TYPE_WILD_BOMB, LevelOfNumber(cards.entry(0).number), 1, levels);
  return true;
}

bool CCardsRule::IsRocket(const CCardsEx& cards, List list, const Group& g) {
  if (cards.count() != 2) return false;
  const int a = cards.entry(0).number;
  const int b = cards.entry(1).number;
  const bool jokers = (a == 14 && b == 15) || (a == 15 && b == 14);
  if (!jokers || cards.entry(0).ownLevel == kWild || cards.entry(1).ownLevel == kWild) return false;
  Emit(cards, list, g, E_CARD_TYPE_ROCKET, g.high, 1, nullptr);
  return true;
}

int CCardsRule::GetBombRank(int32_t type) {
  switch (type) {
    case E_CARD_TYPE_SOFT_BOMB: return 20;
    case E_CARD_TYPE_BOMB: return 21;
    case E_CARD_TYPE_MIXED_WILD_BOMB: return 22;
    case E_CARD_TYPE_WILD_BOMB: return 23;
    case E_CARD_TYPE_LONG_BOMB: return 24;
    case E_CARD_TYPE_LONG_WILD_BOMB: return 25;
    case E_CARD_TYPE_ROCKET: return 26;
    default: return type;
  }
}

namespace {

constexpr int kFirstBombRank = 20;

// The recogniser (place in the fixed order) whose readings have this type; -1 for none.
int RecogniserOfType(int32_t type) {
  switch (type) {
    case E_CARD_TYPE_SINGLE: return 0;
    case E_CARD_TYPE_STRAIGHT: return 1;
    case E_CARD_TYPE_PAIR: return 2;
    case E_CARD_TYPE_PAIR_STRAIGHT: return 3;
    case E_CARD_TYPE_TRIPLE: return 4;
    case E_CARD_TYPE_PLANE: return 5;
    case E_CARD_TYPE_TRIPLE_WITH_SINGLE: return 6;
    case E_CARD_TYPE_TRIPLE_WITH_PAIR: return 7;
    case E_CARD_TYPE_PLANE_WITH_SINGLES: return 8;
    case E_CARD_TYPE_PLANE_WITH_PAIRS: return 9;
    case E_CARD_TYPE_FOUR_WITH_TWO: return 10;
    case E_CARD_TYPE_FOUR_WITH_TWO_PAIRS: return 11;
    case E_CARD_TYPE_BOMB: return 12;
    case E_CARD_TYPE_SOFT_BOMB: return 13;
    case E_CARD_TYPE_MIXED_WILD_BOMB: return 14;
    case E_CARD_TYPE_LONG_BOMB: return 15;
    case E_CARD_TYPE_LONG_WILD_BOMB: return 16;
    case E_CARD_TYPE_WILD_BOMB: return 17;
    case E_CARD_TYPE_ROCKET: return 18;
    default: return -1;
  }
}

// The recognisers of the bomb types (places 12 to 18).
constexpr uint32_t kBombRecognisers = 0x7Fu << 12;

// Whether a fresh recognition has the given reading among its readings.
bool AmongReadings(const CCardsEx& fresh, int32_t type, int key) {
  for (int i = 0; i < fresh.readingCount(); ++i) {
    if (fresh.readingType(i) == type && fresh.readingKey(i) == key) return true;
  }
  return false;
}

}  // namespace

// Each type comes from one recogniser and no group has 100 readings, so the readings of some
// recognisers alone are the readings of those types a full recognition gives.
void CCardsRule::RecogniseAfresh(const CCardsEx& cards, CCardsEx& fresh, uint32_t recognisers) {
  // The cards are read where they are; only the readings go to the other buffer.
  fresh.reset();
  fresh.setWildNumbers(cards.wildNumber(), cards.exWildNumber());
  RecogniseInto(cards, fresh, nullptr, false, true, recognisers);
}

// Whether the cards, recognised afresh, have this reading.
bool CCardsRule::CardsHaveReading(const CCardsEx& cards, int32_t type, int key, CCardsEx& fresh) {
  const int recogniser = RecogniserOfType(type);
  if (recogniser < 0) return false;
  RecogniseAfresh(cards, fresh, uint32_t{1} << recogniser);
  return AmongReadings(fresh, type, key);
}

bool CCardsRule::HasReading(const CCardsEx& cards) {
  if (cards.readingCount() == 0) return false;
  if (cards.readingVerified()) return true;
  CCardsEx fresh;
  return CardsHaveReading(cards, cards.readingType(0), cards.readingKey(0), fresh);
}

bool CCardsRule::BiggerOfBuffers(const CCardsEx& candidate, const CCardsEx& last) {
  const bool lastRead = last.m_cReadingCount > 0;
  const int32_t lastType = lastRead ? last.m_nFirstType : E_CARD_TYPE_NONE;
  const int lastKey = lastRead ? last.m_cReadingKeys[0] : 0;
  if (candidate.m_cReadingCount > 0 && candidate.m_bVerified) {
    return BiggerReading(candidate.m_nFirstType, candidate.m_cReadingKeys[0], candidate.m_cCount, lastType, lastKey,
                         last.m_cCount);
  }
  return BiggerThan(candidate, lastType, lastKey, last.m_cCount);
}

bool CCardsRule::BiggerThan(const CCardsEx& candidate, int32_t lastType, int lastKey, int lastCount) {
  if (candidate.readingCount() == 0) return false;
  int32_t type = candidate.m_nFirstType;
  int key = candidate.readingKey(0);

  // A play is taken for what its cards are, never for its label alone: a claimed reading the
  // cards do not have wins nothing, except that a claimed bomb whose cards do form a bomb
  // plays as the strongest bomb they form.
  if (candidate.readingVerified()) {
    // Known to hold: the card model gave the reading, or it was checked before.
  } else {
    // The label's own recogniser checks it; only for a bomb label that fails do the bomb
    // recognisers look for the bomb the cards form.
    CCardsEx fresh;
    if (CardsHaveReading(candidate, type, key, fresh)) {
      candidate.setVerified();
    } else {
      if (GetBombRank(type) < kFirstBombRank) return false;
      RecogniseAfresh(candidate, fresh, kBombRecognisers);
      int best = -1;
      for (int i = 0; i < fresh.readingCount(); ++i) {
        const int rank = GetBombRank(fresh.readingType(i));
        if (rank < kFirstBombRank) continue;
        if (best < 0 || rank > GetBombRank(fresh.readingType(best)) ||
            (rank == GetBombRank(fresh.readingType(best)) && fresh.readingKey(i) > fresh.readingKey(best))) {
          best = i;
        }
      }
      if (best < 0) return false;
      type = fresh.readingType(best);
      key = fresh.readingKey(best);
    }
  }

  return BiggerReading(type, key, candidate.count(), lastType, lastKey, lastCount);
}

bool CCardsRule::BiggerReading(int32_t type, int key, int count, int32_t lastType, int lastKey, int lastCount) {
  if (type == lastType && count == lastCount && key > lastKey) return true;
  const int rc = GetBombRank(type);
  const int rl = GetBombRank(lastType);
  if (rc < kFirstBombRank) return false;
  if (rl < kFirstBombRank) return true;
  const bool longInvolved = type == E_CARD_TYPE_LONG_BOMB || type == E_CARD_TYPE_LONG_WILD_BOMB ||
                            lastType == E_CARD_TYPE_LONG_BOMB || lastType == E_CARD_TYPE_LONG_WILD_BOMB;
  const bool rocket = type == E_CARD_TYPE_ROCKET || lastType == E_CARD_TYPE_ROCKET;
  if (!longInvolved || rocket) {
    if (rc != rl) return rc > rl;
    return key > lastKey;
  }
  if (count != lastCount) return count > lastCount;
  return rc > rl;
}
