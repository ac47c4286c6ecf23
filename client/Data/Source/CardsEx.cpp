// Analysis buffer: loading from card sets, entry bookkeeping, readings and orders.
#include "Data/Source/CardsEx.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "Data/Source/CardSet.h"
#include "Data/Source/CardWildEx.h"
#include "Data/Source/CardsRule.h"
#include "Data/Source/RoundWildNumbers.h"

CCardsEx::CCardsEx() = default;

CCardsEx::CCardsEx(const CCardsEx& other) {
  appendFrom(other);
  m_cWildCount = other.m_cWildCount;
  m_cWildNumber = other.m_cWildNumber;
  m_cExWildNumber = other.m_cExWildNumber;
  copyReadings(other);
  if (other.m_bSorted) {
    m_bSorted = true;  // the entries came over in their sorted order
  } else {
    sortByLevel();
  }
  m_bVerified = other.m_bVerified;
}

// Only the used part of the arrays is ever read, so only that part is copied.
CCardsEx& CCardsEx::operator=(const CCardsEx& other) {
  if (this == &other) return *this;
  copyCards(other);
  copyReadings(other);
  m_bVerified = other.m_bVerified;
  return *this;
}

void CCardsEx::copyCards(const CCardsEx& other) {
  m_cCount = other.m_cCount;
  for (int i = 0; i < m_cCount; ++i) m_entries[i] = other.m_entries[i];
  m_cKnownCount = other.m_cKnownCount;
  m_cWildCount = other.m_cWildCount;
  m_cWildNumber = other.m_cWildNumber;
  m_cExWildNumber = other.m_cExWildNumber;
  m_bVerified = false;
  m_bSorted = other.m_bSorted;
}

CCardsEx::~CCardsEx() = default;

void CCardsEx::copyReadings(const CCardsEx& other) {
  m_cReadingCount = other.m_cReadingCount;
  m_nFirstType = other.m_nFirstType;
  for (int i = 0; i < m_cReadingCount; ++i) {
    m_nReadingTypes[i] = other.m_nReadingTypes[i];
    m_cReadingKeys[i] = other.m_cReadingKeys[i];
    m_cReadingLengths[i] = other.m_cReadingLengths[i];
  }
}

void CCardsEx::reset() {
  m_cCount = 0;
  m_cKnownCount = 0;
  m_cWildCount = 0;
  m_cWildNumber = 0;
  m_cExWildNumber = 0;
  m_cReadingCount = 0;
  m_bVerified = false;
  m_bSorted = false;
}

void CCardsEx::setWildNumbers(int wild, int exWild) {
  m_cWildNumber = static_cast<int8_t>(wild);
  m_cExWildNumber = static_cast<int8_t>(exWild);
  m_bVerified = false;
}

int8_t CCardsEx::numberOfLevel(int level) {
  if (level < 12) return static_cast<int8_t>(level + 2);
  if (level <= 13) return static_cast<int8_t>(level - 11);
  return static_cast<int8_t>(level);
}

namespace {

// What loading reads of a card, as one word: number, shape, level and wild kind in the low
// bytes; for a card of a wild class whether it is wild (bit 32) and its substitute's level
// (bits 40..47, bit 48 set when it has one). Cards with equal words load as equal entries.
inline uint64_t LoadWord(const CCard& card) {
  uint64_t word = static_cast<uint64_t>(card.getNumber()) | static_cast<uint64_t>(card.getShape()) << 8 |
                  static_cast<uint64_t>(card.getLevel()) << 16 | static_cast<uint64_t>(card.wildKind()) << 24;
  if (card.wildKind() != 0) {
    const CCardWild& wild = static_cast<const CCardWild&>(card);
    const CCard* real = wild.realCard();
    word |= static_cast<uint64_t>(wild.isWild() ? 1 : 0) << 32;
    if (real != nullptr) word |= (uint64_t{0x100} | real->getLevel()) << 40;
  }
  return word;
}

// The word LoadWord reads of a card from its packed form (see packCard): a two-wild-rank card.
inline uint64_t LoadWordOfPacked(uint16_t packed) {
  // The levels by number from a table: the numbers of a deal follow no pattern a branch learns.
  static constexpr uint8_t kLevels[16] = {
      CardLevelOfNumber(0),  CardLevelOfNumber(1),  CardLevelOfNumber(2),  CardLevelOfNumber(3),
      CardLevelOfNumber(4),  CardLevelOfNumber(5),  CardLevelOfNumber(6),  CardLevelOfNumber(7),
      CardLevelOfNumber(8),  CardLevelOfNumber(9),  CardLevelOfNumber(10), CardLevelOfNumber(11),
      CardLevelOfNumber(12), CardLevelOfNumber(13), CardLevelOfNumber(14), CardLevelOfNumber(15)};
  const uint8_t number = static_cast<uint8_t>(packed & 0xF);
  uint64_t word = number | static_cast<uint64_t>(packed >> 4 & 0x7) << 8 |
                  static_cast<uint64_t>(kLevels[number]) << 16 | uint64_t{2} << 24 |
                  static_cast<uint64_t>(packed >> 7 & 1) << 32;
  if ((packed >> 8 & 1) != 0) word |= (uint64_t{0x100} | (packed >> 9 & 0xF)) << 40;
  return word;
}

// A loaded card: its face and levels (see loadCards). `wildClass`: the group's first card is of
// a wild class. False for a card whose levels no entry may hold.
inline bool EntryOfWord(uint64_t word, bool wildClass, CCardsEx::Entry* e) {
  const int8_t number = static_cast<int8_t>(word & 0xFF);
  const int8_t level = static_cast<int8_t>(word >> 16 & 0xFF);
  const int8_t shape = static_cast<int8_t>(word >> 8 & 0xFF);
  // Most cards of a wild group are no wild cards, with a level an entry holds.
  if (wildClass && (word >> 32 & 1) == 0 && static_cast<uint8_t>(level) < CCardsEx::kWildLevel) {
    *e = CCardsEx::Entry{shape, number, 0, level, level};
    return true;
  }
  // Only a card of a wild class has the wild bit and a substitute in its word.
  const bool wild = (word >> 32 & 1) != 0;
  const int8_t standsFor = (word >> 48 & 1) != 0 ? static_cast<int8_t>(word >> 40 & 0xFF) : CCardsEx::kWildLevel;
  int8_t own = 0;
  int8_t eff = 0;
  if (wildClass) {
    own = wild ? CCardsEx::kWildLevel : level;
    eff = wild ? standsFor : level;
  } else {
    own = eff = CCardsEx::levelOfNumber(number);
  }
  *e = CCardsEx::Entry{shape, number, 0, own, eff};
  return CCardsEx::entryLevelsHold(number, own, eff);
}

// One entry's share of cardsPrint.
inline uint64_t PrintOfEntry(const CCardsEx::Entry& e) {
  uint64_t x = static_cast<uint64_t>(static_cast<uint8_t>(e.shape)) |
               static_cast<uint64_t>(static_cast<uint8_t>(e.number)) << 8 |
               static_cast<uint64_t>(static_cast<uint8_t>(e.ownLevel)) << 16 |
               static_cast<uint64_t>(static_cast<uint8_t>(e.effLevel)) << 24;
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

inline uint64_t PrintOfWildNumbers(int8_t wild, int8_t exWild) {
  const uint64_t print = static_cast<uint64_t>(static_cast<uint8_t>(wild)) << 8 | static_cast<uint8_t>(exWild);
  return print * 0x9E3779B97F4A7C15ull;
}

// The round's wild numbers as a group whose first card is of this wild kind reads them: none
// for plain cards, the second only for two-wild-rank cards.
void WildNumbersFor(uint8_t firstKind, int8_t* wild, int8_t* exWild) {
  *wild = 0;
  *exWild = 0;
  if (firstKind == 0) return;
  const RoundWildNumbers round = ReadRoundWildNumbers();
  if (firstKind == 2) *exWild = static_cast<int8_t>(round.exWild);
  *wild = static_cast<int8_t>(round.wild);
}

// The sorted loads of the last few groups of cards a thread loaded, found again by what was
// loaded (every card's word, in order, and the round's wild numbers a wild group reads): never
// by the set, whose cards may have changed in place since.
struct RecentLoads {
  static constexpr int kKept = 4;
  static constexpr int kMaxCards = 24;  // a hand and some; larger groups are loaded each time
  struct Load {
    int count = -1;
    int8_t wild = 0;
    int8_t exWild = 0;
    bool factsKnown = false;
    CCardsEx::SortFacts facts{};
    uint64_t words[kMaxCards];
    CCardsEx sorted;
  };
  Load loads[kKept];
  int next = 0;
};

}  // namespace

void CCardsEx::loadWords(const uint64_t* words, int n, int8_t wild, int8_t exWild) {
  reset();
  if (n == 0) return;
  m_cWildNumber = wild;
  m_cExWildNumber = exWild;
  const bool wildClass = (words[0] >> 24 & 0xFF) != 0;
  // addCard's checks and counts, without a call per card. A buffer holds at most a deck; sets
  // beyond that, or past a card addCard refuses, are not analysed further.
  if (n > kMaxEntries) n = kMaxEntries;
  int known = 0;
  int wilds = 0;
  int i = 0;
  // One loop per kind of group, so the loop itself has no test of it.
  const auto load = [&](bool wildGroup) {
    for (; i < n; ++i) {
      Entry e;
      if (!EntryOfWord(words[i], wildGroup, &e)) break;
      m_entries[i] = e;
      known += (words[i] & 0xFFFF) != 0 ? 1 : 0;
      wilds += e.ownLevel == kWildLevel ? 1 : 0;
    }
  };
  if (wildClass) {
    load(true);
  } else {
    load(false);
  }
  m_cCount = static_cast<int8_t>(i);
  m_cKnownCount = static_cast<int8_t>(known);
  m_cWildCount = static_cast<int8_t>(wilds);
}

bool CCardsEx::packCard(const CCard& card, uint16_t* packed) {
  const uint8_t number = card.getNumber();
  const uint8_t shape = card.getShape();
  if (card.wildKind() != 2 || number > kMaxNumber || shape > 4 || card.getLevel() != CardLevelOfNumber(number)) {
    return false;
  }
  const CCardWild& wild = static_cast<const CCardWild&>(card);
  const CCard* real = wild.realCard();
  uint16_t word = static_cast<uint16_t>(number | shape << 4 | (wild.isWild() ? 1 : 0) << 7);
  if (real != nullptr) {
    if (real->getLevel() > 0xF) return false;
    word = static_cast<uint16_t>(word | 1 << 8 | real->getLevel() << 9);
  }
  *packed = word;
  return true;
}

uint8_t CCardsEx::loadWordsOf(const CardSet& set, int n, uint64_t* words) {
  if (set.packedHolds()) {
    for (int i = 0; i < n; ++i) words[i] = LoadWordOfPacked(set.packedAt(i));
    return 2;
  }
  set.forEachCard(n, [words](int i, const CCard& card) { words[i] = LoadWord(card); });
  return set.cardAt(0)->wildKind();
}

namespace {

constexpr bool LevelsOfNumbersHold() {
  for (int number = 0; number <= CCardsEx::kMaxNumber; ++number) {
    if ((CCardsEx::kLevelsOfNumbers >> (4 * number) & 0xF) != CardLevelOfNumber(static_cast<uint8_t>(number))) {
      return false;
    }
  }
  return true;
}
static_assert(LevelsOfNumbersHold(), "the levels of the numbers, a nibble each");

// What a card loads as, by the low byte of its packed form (see packCard: number, shape and
// the wild bit), for a two-wild-rank card of a face in the deck, its level by its number and a
// wild card free: the entry's five bytes in the low bytes of a word, with bits that count the
// cards whose face is known (48..52), the wild cards (53..57) and the free ones (58..62) when
// words are summed; and the card's share of the counts per level, a byte a level.
struct PackedLoad {
  uint64_t entry;
  uint64_t levels[2];  // levels 0..7, 8..15
};
constexpr int kKnownBit = 48;
constexpr int kWildBit = 53;
constexpr int kFreeBit = 58;

constexpr PackedLoad LoadOfLevel(uint64_t word, uint64_t level) {
  PackedLoad load{word | level << 32, {0, 0}};
  if (level < static_cast<uint64_t>(CCardsEx::kWildLevel)) load.levels[level >> 3] = uint64_t{1} << (8 * (level & 7));
  return load;
}

struct PackedLoadTable {
  PackedLoad of[256] = {};
  constexpr PackedLoadTable() {
    for (int low = 0; low < 256; ++low) {
      const uint64_t number = static_cast<uint64_t>(low & 0xF);
      const uint64_t shape = static_cast<uint64_t>(low >> 4 & 0x7);
      const bool wild = (low & 0x80) != 0;
      const uint64_t level = CCardsEx::kLevelsOfNumbers >> (4 * number) & 0xF;
      const uint64_t own = wild ? static_cast<uint64_t>(CCardsEx::kWildLevel) : level;
      const uint64_t word = shape | number << 8 | own << 24 | uint64_t{(low & 0x7F) != 0 ? 1u : 0u} << kKnownBit |
                            uint64_t{wild ? 1u : 0u} << kWildBit | uint64_t{wild ? 1u : 0u} << kFreeBit;
      of[low] = LoadOfLevel(word, own);
    }
  }
};
constexpr PackedLoadTable kPackedLoads;

// What a wild card with a substitute loads as: the table's word of its low byte, standing at
// the substitute's level.
PackedLoad SubstitutedLoad(uint16_t packed) {
  const uint64_t word = kPackedLoads.of[packed & 0xFF].entry & ~(uint64_t{0xFF} << 32 | uint64_t{1} << kFreeBit);
  return LoadOfLevel(word, static_cast<uint64_t>(packed >> 9 & 0xF));
}

}  // namespace

template <bool kFacts>
void CCardsEx::loadPacked(const CardSet& set, int n, LoadFacts* facts) {
  // What loadWords makes of the packed forms' words (every card of a packed set loads, as a card
  // of the two-wild-rank class reading both wild numbers), in one pass over the set's forms. A
  // set whose packed forms hold has at most a hand of cards: the counts fit their bits, and the
  // entries' bytes summed stay below the counting bits.
  const RoundWildNumbers round = ReadRoundWildNumbers();
  m_cWildNumber = static_cast<int8_t>(round.wild);
  m_cExWildNumber = static_cast<int8_t>(round.exWild);
  m_cReadingCount = 0;
  m_bVerified = false;
  m_bSorted = false;
  uint64_t sum = 0;
  uint64_t levels[2] = {0, 0};
  static_assert(offsetof(Entry, shape) == 0 && offsetof(Entry, number) == 1 && offsetof(Entry, flag) == 2 &&
                    offsetof(Entry, ownLevel) == 3 && offsetof(Entry, effLevel) == 4,
                "shape, number, flag, own level, effective level");
  for (int i = 0; i < n; ++i) {
    const uint16_t packed = set.packedAt(i);
    // Read from the table in place: no branch on which cards are wild, which follows no
    // pattern. Substitutes are few (a typed reading's wild cards): a branch mostly guessed.
    const PackedLoad* load = &kPackedLoads.of[packed & 0xFF];
    PackedLoad substituted;
    if ((packed & 0x180) == 0x180) {
      substituted = SubstitutedLoad(packed);
      load = &substituted;
    }
    // A word at a time: the next entry covers the three bytes past this one.
    std::memcpy(&m_entries[i], &load->entry, sizeof(load->entry));
    if (kFacts) {
      facts->freeIdx[sum >> kFreeBit & 0x1F] = i;
      levels[0] += load->levels[0];
      levels[1] += load->levels[1];
    }
    sum += load->entry;
  }
  m_cCount = static_cast<int8_t>(n);
  m_cKnownCount = static_cast<int8_t>(sum >> kKnownBit & 0x1F);
  m_cWildCount = static_cast<int8_t>(sum >> kWildBit & 0x1F);
  if (kFacts) {
    facts->levelBytes[0] = levels[0];
    facts->levelBytes[1] = levels[1];
    facts->freeCount = static_cast<int>(sum >> kFreeBit & 0x1F);
  }
}

bool CCardsEx::loadCards(const CardSet& set, LoadFacts& facts) {
  const int n = set.m_count < kMaxEntries ? set.m_count : kMaxEntries;
  if (n == 0 || !set.packedHolds()) {
    loadCards(set);
    return false;
  }
  loadPacked<true>(set, n, &facts);
  return true;
}

void CCardsEx::loadCards(const CardSet& set) {
  const int n = set.m_count < kMaxEntries ? set.m_count : kMaxEntries;
  if (n == 0) {
    reset();
    return;
  }
  if (set.packedHolds()) {
    loadPacked<false>(set, n, nullptr);
    return;
  }
  uint64_t words[kMaxEntries];
  int8_t wild = 0;
  int8_t exWild = 0;
  WildNumbersFor(loadWordsOf(set, n, words), &wild, &exWild);
  loadWords(words, n, wild, exWild);
}

bool CCardsEx::loadSorted(const CardSet& set, SortFacts& facts) {
  const int n = set.m_count;
  if (n < 2 || n > RecentLoads::kMaxCards) {
    loadCards(set);
    return sortByLevel(facts);
  }
  uint64_t words[RecentLoads::kMaxCards];
  int8_t wild = 0;
  int8_t exWild = 0;
  WildNumbersFor(loadWordsOf(set, n, words), &wild, &exWild);
  thread_local RecentLoads recent;
  for (const RecentLoads::Load& load : recent.loads) {
    if (load.count != n || load.wild != wild || load.exWild != exWild) continue;
    int same = 0;
    while (same < n && load.words[same] == words[same]) ++same;
    if (same != n) continue;
    *this = load.sorted;
    facts = load.facts;
    return load.factsKnown;
  }
  loadWords(words, n, wild, exWild);
  const bool known = sortByLevel(facts);
  RecentLoads::Load& load = recent.loads[recent.next];
  recent.next = (recent.next + 1) % RecentLoads::kKept;
  load.count = n;
  load.wild = wild;
  load.exWild = exWild;
  load.factsKnown = known;
  if (known) load.facts = facts;
  std::memcpy(load.words, words, sizeof(uint64_t) * static_cast<size_t>(n));
  load.sorted = *this;
  return known;
}

CCardsEx::SetFacts CCardsEx::factsOfSet(const CardSet& set) {
  SetFacts facts;
  const int n = set.m_count < kMaxEntries ? set.m_count : kMaxEntries;
  // Every packed card loads (see loadedCount); the cards' share of the print stays until a card
  // of the set changes, the wild numbers' is the round's of now.
  const bool packed = n > 0 && set.packedHolds();
  if (packed && set.m_bCardsPrintKnown) {
    const RoundWildNumbers round = ReadRoundWildNumbers();
    facts.count = n;
    facts.print =
        PrintOfWildNumbers(static_cast<int8_t>(round.wild), static_cast<int8_t>(round.exWild)) + set.m_nCardsPrint;
    return facts;
  }
  uint64_t words[kMaxEntries];
  const uint8_t kind = n > 0 ? loadWordsOf(set, n, words) : 0;
  int8_t wild = 0;
  int8_t exWild = 0;
  if (n > 0) WildNumbersFor(kind, &wild, &exWild);
  uint64_t print = PrintOfWildNumbers(wild, exWild);
  const bool wildClass = kind != 0;
  int i = 0;
  for (; i < n; ++i) {
    Entry e;
    if (!EntryOfWord(words[i], wildClass, &e)) break;
    print += PrintOfEntry(e);
  }
  facts.count = i;
  facts.print = print + static_cast<uint64_t>(i);
  if (packed) {
    set.m_nCardsPrint = facts.print - PrintOfWildNumbers(wild, exWild);
    set.m_bCardsPrintKnown = true;
  }
  return facts;
}

int CCardsEx::loadedCount(const CardSet& set) {
  const int n = set.m_count < kMaxEntries ? set.m_count : kMaxEntries;
  if (n == 0) return 0;
  // A packed card is a two-wild-rank card of a face in the deck, with its levels: every one
  // loads.
  if (set.packedHolds()) return n;
  const bool wildClass = set.cardAt(0)->wildKind() != 0;
  int i = 0;
  for (; i < n; ++i) {
    Entry e;
    if (!EntryOfWord(LoadWord(*set.cardAt(i)), wildClass, &e)) break;
  }
  return i;
}

namespace {

// A one in the byte of a level 0..15 (index 0..15), or nothing (16..31): a card's share of
// the counts per level, with no branch on whether it counts there.
struct LevelShare {
  uint64_t half[2];
};
struct LevelShares {
  LevelShare of[32] = {};
  constexpr LevelShares() {
    for (int level = 0; level < CCardsEx::kWildLevel; ++level)
      of[level].half[level >> 3] = uint64_t{1} << (8 * (level & 7));
  }
};
constexpr LevelShares kLevelShares;

}  // namespace

bool CCardsEx::typeFactsOfSet(const CardSet& set, TypeFacts& facts) {
  const int n = set.m_count;
  if (n == 0 || n > TypeFacts::kMaxCount || !set.packedHolds()) return false;
  uint64_t placed[2] = {0, 0};
  uint64_t freeFaces[2] = {0, 0};
  uint32_t numbers = 0;
  uint32_t wilds = 0;
  uint32_t frees = 0;
  // Each card as loadPacked reads it (see packCard), without a branch on its kind: the wild
  // cards of a deal follow no pattern.
  for (int i = 0; i < n; ++i) {
    const uint32_t packed = set.packedAt(i);
    const uint32_t number = packed & 0xF;
    const uint32_t wild = packed >> 7 & 1;
    const uint32_t standsFor = wild & packed >> 8;  // a wild card with a substitute
    const uint32_t free = wild ^ standsFor;
    const uint32_t face = static_cast<uint32_t>(kLevelsOfNumbers >> (4 * number) & 0xF);
    // A substitute's level, else the face's: a free card counts at its face among the free ones.
    const uint32_t level = face ^ ((face ^ (packed >> 9 & 0xF)) & (0u - standsFor));
    const LevelShare& asPlaced = kLevelShares.of[level | free << 4];
    const LevelShare& asFree = kLevelShares.of[level | (free ^ 1) << 4];
    placed[0] += asPlaced.half[0];
    placed[1] += asPlaced.half[1];
    freeFaces[0] += asFree.half[0];
    freeFaces[1] += asFree.half[1];
    numbers |= 1u << number;
    wilds += wild;
    frees += free;
  }
  facts.placed[0] = placed[0];
  facts.placed[1] = placed[1];
  facts.freeFaces[0] = freeFaces[0];
  facts.freeFaces[1] = freeFaces[1];
  facts.numbers = numbers;
  facts.count = n;
  facts.freeCount = static_cast<int>(frees);
  facts.wildCount = static_cast<int>(wilds);
  facts.exWildNumber = static_cast<int8_t>(ReadRoundWildNumbers().exWild);
  return true;
}

void CCardsEx::initFromSet(const CardSet& set) {
  initFromSetUnsorted(set);
  sortByLevel();
}

void CCardsEx::initFromSetUnsorted(const CardSet& set) {
  loadCards(set);
  if (set.type != 0) {
    addReading(set.type, static_cast<int8_t>(set.max & 0xFF), 0);
    if (set.m_bVerified && set.m_nVerifiedType == set.type && set.m_nVerifiedMax == set.max &&
        set.m_nVerifiedPrint == cardsPrint()) {
      m_bVerified = true;
    }
  } else {
    CCardsRule rule;
    rule.GetReadings(*this);
  }
}

uint64_t CCardsEx::cardsPrint() const {
  // A sum of mixed per-card values does not depend on the order of the cards.
  uint64_t print = PrintOfWildNumbers(m_cWildNumber, m_cExWildNumber);
  for (int i = 0; i < m_cCount; ++i) print += PrintOfEntry(m_entries[i]);
  return print + static_cast<uint64_t>(m_cCount);
}

void CCardsEx::toCardSet(CardSet& out) const {
  out.Clear();
  if (m_cReadingCount > 0) {
    out.type = m_nReadingTypes[0];
    out.max = m_cReadingKeys[0];
  }
  const RoundWildNumbers round = ReadRoundWildNumbers();
  const bool roundHasWild = round.wild != 0;
  for (int i = 0; i < m_cCount; ++i) {
    const Entry& e = m_entries[i];
    CCardWildEx* card =
        out.EmplaceCard(static_cast<uint8_t>(e.number), static_cast<uint8_t>(e.shape), round.wild, round.exWild);
    if (roundHasWild && e.ownLevel == kWildLevel && e.effLevel != kWildLevel) {
      const uint8_t number = static_cast<uint8_t>(numberOfLevel(e.effLevel));
      card->changeTo(CCard::CodeOf(number, static_cast<uint8_t>(e.shape)));
      out.Repack(card);
    }
  }
  out.Sort();
}

void CCardsEx::swapEntries(int a, int b) {
  const Entry t = m_entries[a];
  m_entries[a] = m_entries[b];
  m_entries[b] = t;
}

bool CCardsEx::removeAt(int index) {
  if (index < 0 || index >= m_cCount) return false;
  const Entry& e = m_entries[index];
  const bool wildNumber = e.number != 0 && (e.number == m_cWildNumber || e.number == m_cExWildNumber);
  if (e.effLevel == kWildLevel || wildNumber) --m_cWildCount;
  swapEntries(index, m_cCount - 1);
  --m_cCount;
  m_bVerified = false;
  m_bSorted = false;
  return true;
}

void CCardsEx::removeCard(int8_t shape, int8_t number) {
  // Shape and number are an entry's first two bytes: one comparison per entry.
  const uint16_t face = static_cast<uint16_t>(static_cast<uint8_t>(shape) | static_cast<uint8_t>(number) << 8);
  static_assert(offsetof(Entry, shape) == 0 && offsetof(Entry, number) == 1, "shape, then number");
  for (int i = 0; i < m_cCount; ++i) {
    uint16_t entryFace = 0;
    std::memcpy(&entryFace, &m_entries[i], sizeof(entryFace));
    if (entryFace != face) continue;
    removeAt(i);
    if (shape != 0 || number != 0) --m_cKnownCount;
    return;
  }
}

void CCardsEx::removeCards(const CCardsEx& other) {
  // Copy first: the other buffer may be this one.
  CCardsEx source;
  source = other;
  for (int i = 0; i < source.m_cCount; ++i) {
    removeCard(source.m_entries[i].shape, source.m_entries[i].number);
  }
}

void CCardsEx::appendFrom(const CCardsEx& other) {
  m_cWildNumber = other.m_cWildNumber;
  m_cExWildNumber = other.m_cExWildNumber;
  const int n = other.m_cCount;
  m_bVerified = false;
  m_bSorted = false;
  // addCard's checks and counts, without a call per entry.
  for (int i = 0; i < n; ++i) {
    const Entry& e = other.m_entries[i];
    if (m_cCount >= kMaxEntries || !entryLevelsHold(e.number, e.ownLevel, e.effLevel)) return;
    Entry& mine = m_entries[m_cCount++];
    mine = e;
    mine.flag = e.flag != 0 ? 1 : 0;
    if (e.shape != 0 || e.number != 0) ++m_cKnownCount;
    if (e.ownLevel == kWildLevel) ++m_cWildCount;
  }
}

bool CCardsEx::isSubsetOf(const CCardsEx& other) const {
  if (m_cCount == 0) return true;
  if (other.m_cCount < m_cCount) return false;
  CCardsEx rest;
  rest.appendFrom(other);
  int removed = 0;
  for (int i = 0; i < m_cCount; ++i) {
    const int before = rest.m_cCount;
    rest.removeCard(m_entries[i].shape, m_entries[i].number);
    if (rest.m_cCount < before) ++removed;
  }
  return removed == m_cCount;
}

int CCardsEx::countFreeWilds() const {
  int n = 0;
  for (int i = 0; i < m_cCount; ++i) {
    if (m_entries[i].effLevel == kWildLevel) ++n;
  }
  return n;
}

int CCardsEx::pickOtherNumber(int a, int b) const {
  for (int n = 1; n <= 13; ++n) {
    if (n != a && n != b && n != m_cWildNumber && n != m_cExWildNumber) return n;
  }
  return 1;
}

void CCardsEx::countLevels(int out[2], int counts[kLevelSlots]) const {
  for (int l = 0; l < kLevelSlots; ++l) counts[l] = 0;
  for (int i = 0; i < m_cCount; ++i) ++counts[m_entries[i].effLevel];
  int distinct = 0;
  for (int l = 0; l < kLevelSlots; ++l) {
    if (counts[l] > 0) ++distinct;
  }
  out[0] = distinct;
  out[1] = counts[kWildLevel] > 0 ? distinct - 1 : distinct;
}

void CCardsEx::addReading(int32_t type, int8_t keyLevel, int8_t length) {
  if (m_cReadingCount >= kMaxReadings) return;
  if (m_cReadingCount == 0) {
    m_bVerified = false;
    m_nFirstType = type;
  }
  m_nReadingTypes[m_cReadingCount] = type;
  m_cReadingKeys[m_cReadingCount] = keyLevel;
  m_cReadingLengths[m_cReadingCount] = length;
  ++m_cReadingCount;
}

void CCardsEx::setReading(int32_t type, int8_t keyLevel, int8_t length) {
  m_cReadingCount = 0;
  m_bVerified = false;
  addReading(type, keyLevel, length);
}

namespace {

// The order of sortByLevel as a key: a greater key comes first, equal keys are ties. Effective
// level high to low; free wild cards by their number's level, the others by shape.
uint32_t LevelOrderKey(const CCardsEx::Entry& e) {
  const uint32_t level = static_cast<uint8_t>(e.effLevel + 128);
  const uint32_t tie = e.effLevel == CCardsEx::kWildLevel ? static_cast<uint8_t>(CCardsEx::levelOfNumber(e.number))
                                                          : static_cast<uint8_t>(e.shape + 128);
  return level << 8 | tie;
}

// One step of the exchange sort sortByLevel has always done, on keys with something below them
// in the bits of `kBelow` (an entry index, or the entry itself; a greater key first): `current`
// meets keys[from..to) in turn and trades places with each greater one; returns what it holds at
// the end. Entries of equal keys end in this sort's order, which decides which of two free wild
// cards of one number stands for which level.
template <typename Key, Key kBelow>
Key ExchangeStep(Key* keys, int from, int to, Key current) {
  for (int j = from; j < to; ++j) {
    const Key other = keys[j];
    // A greater key in the upper bits, whatever is below them, trades places: by a mask, as
    // whether it does follows no pattern a branch would learn.
    const Key trade = (other ^ current) & (Key{0} - static_cast<Key>(other > (current | kBelow)));
    keys[j] = other ^ trade;
    current ^= trade;
  }
  return current;
}

// The exchange sort when keys[tail..n) are already in its order: a step's scan can then
// exchange only with the first key of that ordered tail (the greatest there), and the key it
// leaves there joins the unordered part, so a step costs the unordered part, not the whole.
// With tail == n it is the plain exchange sort.
template <typename Key, Key kBelow>
void ExchangeSortWithTail(Key* keys, int n, int tail) {
  for (int i = 0; i < tail; ++i) {
    Key current = ExchangeStep<Key, kBelow>(keys, i + 1, tail, keys[i]);
    if (tail < n && keys[tail] > (current | kBelow)) {
      const Key other = keys[tail];
      keys[tail++] = current;
      current = other;
    }
    keys[i] = current;
  }
}

// Keys over an entry index in the low byte.
constexpr uint32_t kIndexBits = 0xFFu;
// Keys over the entry's own five bytes: sorting these moves the entries themselves.
constexpr int kEntryBits = 40;
constexpr uint64_t kEntryMask = (uint64_t{1} << kEntryBits) - 1;
static_assert(sizeof(CCardsEx::Entry) * 8 == kEntryBits && offsetof(CCardsEx::Entry, effLevel) == 4,
              "an entry packs into the low bits of a key, its level last");

uint64_t PackEntry(const CCardsEx::Entry& e) {
  // The first four bytes and the last one read straight into registers: an eight-byte read of
  // a partly written stack slot would wait on the store instead.
  uint32_t head = 0;
  std::memcpy(&head, &e, sizeof(head));
  const uint64_t bits = head | static_cast<uint64_t>(static_cast<uint8_t>(e.effLevel)) << 32;
  return static_cast<uint64_t>(LevelOrderKey(e)) << kEntryBits | bits;
}

// Slots of the entries a deck holds, by level * 8 + shape: 0 for the greatest key. The jokers
// (levels 14 and 15) and the blank card (level 0) have shape 0, the others 1..4; a free wild
// card (level 16) takes the spare top slot, kWildSlot, whatever its shape; any other pair is
// outside (0xFF).
constexpr uint32_t kWildSlot = 63;
struct SlotTable {
  uint8_t slot[256];
  constexpr SlotTable() : slot() {
    for (int i = 0; i < 256; ++i) slot[i] = i >> 3 == CCardsEx::kWildLevel ? kWildSlot : 0xFF;
    int next = 0;
    for (int level = 15; level >= 0; --level) {
      const bool plain = level >= 1 && level <= 13;
      for (int shape = plain ? 4 : 0; shape >= (plain ? 1 : 0); --shape)
        slot[level << 3 | shape] = static_cast<uint8_t>(next++);
    }
  }
};
constexpr SlotTable kSlotTable;
static_assert(kSlotTable.slot[1 << 3 | 1] < kWildSlot, "every slot of a deck's card below the wild one");

// The same slots over every level and shape a byte holds (level * 256 + shape), the pairs
// outside them on kOutsideSlot, which no card of a deck takes: the sort's pass then needs no
// range checks per entry, only a look at that slot's bit at the end.
constexpr uint32_t kOutsideSlot = 62;
struct WideSlotTable {
  uint8_t slot[1 << 16];
  constexpr WideSlotTable() : slot() {
    for (int i = 0; i < (1 << 16); ++i) {
      const int level = i >> 8;
      const int shape = i & 255;
      const uint8_t s = level < 32 && shape < 8 ? kSlotTable.slot[level << 3 | shape] : 0xFF;
      slot[i] = s == 0xFF ? static_cast<uint8_t>(kOutsideSlot) : s;
    }
  }
};
constexpr WideSlotTable kWideSlotTable;
static_assert(kSlotTable.slot[15 << 3] == 0 && kWideSlotTable.slot[15 << 8] == 0, "the red joker's slot first");
static_assert(kWideSlotTable.slot[17 << 8] == kOutsideSlot && kWideSlotTable.slot[1 << 8 | 5] == kOutsideSlot &&
                  kWideSlotTable.slot[16 << 8 | 9] == kOutsideSlot,
              "no level above the wild one, no shape above 4 on a slot");

bool ComesFirstForArrange(const CCardsEx::Entry& a, const CCardsEx::Entry& b) {
  const bool aSub = a.ownLevel != a.effLevel;
  const bool bSub = b.ownLevel != b.effLevel;
  if (aSub != bSub) return aSub;
  if (a.number != b.number) return a.number > b.number;
  return a.shape < b.shape;
}

}  // namespace

namespace {

// Unusual entries or equal keys beside the free wild cards: the exchange sort, over the part
// before the sorted run the entries end in, moving the entries in their keys.
void ExchangeSortEntries(CCardsEx::Entry* entries, int n) {
  uint64_t keys[CCardsEx::kMaxEntries];
  for (int i = 0; i < n; ++i) keys[i] = PackEntry(entries[i]);
  int tail = n - 1;
  while (tail > 0 && (keys[tail - 1] >> kEntryBits) >= (keys[tail] >> kEntryBits)) --tail;
  if (tail <= 0) return;
  ExchangeSortWithTail<uint64_t, kEntryMask>(keys, n, tail);
  for (int i = 0; i < n; ++i) std::memcpy(&entries[i], &keys[i], sizeof(CCardsEx::Entry));
}

}  // namespace

void CCardsEx::sortByLevel() {
  // Every change of the entries drops the flag, so a set flag means the order below holds.
  if (m_bSorted) return;
  m_bSorted = true;
  if (m_cCount < 2 || sortBySlots(nullptr)) return;
  ExchangeSortEntries(m_entries, m_cCount);
}

bool CCardsEx::sortByLevel(SortFacts& facts) {
  if (m_bSorted) return false;
  m_bSorted = true;
  if (sortBySlots(&facts)) return true;
  ExchangeSortEntries(m_entries, m_cCount);
  return false;
}

namespace {

// Resolved copies move entries in blocks of this many bytes, the last block reaching past the
// entries it is for: whatever it writes there the next block or entry written covers.
constexpr int kCopyBlock = 32;

// Copies `bytes` bytes of entries (a block even for none) from one entry array to another.
void CopyEntryBlocks(uint8_t* to, const uint8_t* from, int bytes) {
  int at = 0;
  do {
    std::memcpy(to + at, from + at, kCopyBlock);
    at += kCopyBlock;
  } while (at < bytes);
}

// Index in the sorted buffer of the rest's first entry at or after `slot` (a lesser or equal
// key), or the buffer's count when there is none: indexSlots keeps the count at the free wild
// cards' slot, which no placed entry takes.
int RestAtOrAfter(const CCardsEx::SlotIndex& rest, uint32_t slot) {
  return rest.entryOf[__builtin_ctzll((rest.taken & ~uint64_t{0} << slot) | uint64_t{1} << kWildSlot)];
}

// ExchangeStep on keys over an index that also tells whether the keys it leaves in
// keys[from..to) run from least to greatest.
uint32_t ExchangeStepNotingOrder(uint32_t* keys, int from, int to, uint32_t current, bool* ordered) {
  uint32_t previous = 0;
  bool inOrder = true;
  for (int j = from; j < to; ++j) {
    current = ExchangeStep<uint32_t, kIndexBits>(keys, j, j + 1, current);
    inOrder &= previous <= (keys[j] | kIndexBits);
    previous = keys[j];
  }
  *ordered = inOrder;
  return current;
}

// Which of the wild cards (at slotOf[0..count), in the sorted buffer's order) goes first where
// some share a key: order[] gets their indices in the copy's order, which is the exchange steps'
// of loadResolved. Those steps see the rest only through the next entry they may take in; the
// wild cards still to place are a window that the steps turn. Once that window's keys run
// from least to greatest (at most count - 1 steps in), a step, whether it takes in an entry of
// the rest or sends out the greatest wild card, leaves the keys so and turns each run of equal
// keys by one (its first goes last; the run sent from loses its first instead). So the steps
// are followed one by one only until the window is in order; then each run of equal keys goes
// out turned by the number of steps before its first card goes: the rest's entries greater
// than it still to take in, and the wild cards greater than it.
void OrderWildsSharingKeys(const uint32_t* slotOf, int count, const CCardsEx::SlotIndex& rest, int restFrom,
                           uint8_t* order) {
  uint32_t keys[CCardsEx::kMaxEntries + 1];  // (63 - slot) over the wild card's index
  bool ordered = true;
  for (int i = 0; i < count; ++i) {
    keys[i] = (63 - slotOf[i]) << 8 | static_cast<uint32_t>(i);
    ordered &= i == 0 || keys[i - 1] <= (keys[i] | kIndexBits);
  }
  uint64_t restLeft = rest.taken;
  int taken = 0;
  int done = 0;
  int first = 0;  // the window is keys[first..tail)
  int tail = count;
  while (!ordered) {
    const uint32_t current = ExchangeStepNotingOrder(keys, first + 1, tail, keys[first], &ordered);
    const uint32_t next = restLeft == 0 ? 0u : (63 - static_cast<uint32_t>(__builtin_ctzll(restLeft))) << 8;
    ++first;
    // The greatest wild card comes last of the window when taken back into it: still in order.
    if (next > (current | kIndexBits)) {
      keys[tail++] = current;
      restLeft &= restLeft - 1;
      ++taken;
    } else {
      order[done++] = static_cast<uint8_t>(current);
    }
  }
  for (int end = tail; end > first;) {
    const uint32_t key = keys[end - 1] >> 8;
    int start = end - 1;
    while (start > first && keys[start - 1] >> 8 == key) --start;
    const int run = end - start;
    if (run == 1) {
      order[done++] = static_cast<uint8_t>(keys[start]);
    } else {
      const int turn = (RestAtOrAfter(rest, 63 - key) - restFrom - taken + (tail - end)) % run;
      for (int k = 0; k < run; ++k) order[done++] = static_cast<uint8_t>(keys[start + (k + turn) % run]);
    }
    end = start;
  }
}

// Writes a resolved copy's entries: a block of the rest, a wild card, and so on, the wild
// cards (`freeCount` of them, the sorted buffer's first entries) as `next(&slot, &word)` gives
// them, in the copy's order, with their entries in a word's low five bytes. What a block or a
// wild card's word writes past its entries, the next write covers (indexSlots leaves room).
template <typename NextWild>
void PlaceAmongRest(uint8_t* out, const uint8_t* sorted, const CCardsEx::SlotIndex& rest, int freeCount, int count,
                    NextWild next) {
  constexpr int kEntry = static_cast<int>(sizeof(CCardsEx::Entry));
  const uint8_t* from = sorted + kEntry * freeCount;
  int placed = 0;  // entries of the rest written
  for (int j = 0; j < freeCount; ++j) {
    uint32_t slot = 0;
    uint64_t word = 0;
    next(&slot, &word);
    const int before = RestAtOrAfter(rest, slot) - freeCount;
    const int bytes = (before - placed) * kEntry;
    CopyEntryBlocks(out, from, bytes);
    out += bytes;
    from += bytes;
    placed = before;
    std::memcpy(out, &word, sizeof(word));
    out += kEntry;
  }
  CopyEntryBlocks(out, from, (count - freeCount - placed) * kEntry);
}

// loadResolved's entries by the slots of the wild cards and of the rest: `out` gets the
// copy of the `count` entries at `sorted`, whose first `freeCount` are the free wild cards that
// stand for levels[]. False, before any entry is written, when a wild card falls outside the
// slots or is left free, or for more than eight wild cards.
bool MergeBySlots(uint8_t* out, const uint8_t* sorted, int count, const int* freeIdx, const int8_t* levels,
                  int freeCount, const CCardsEx::SlotIndex& rest) {
  // The copy's order is the wild cards' keys merged into the rest's, a wild card first among
  // equals (see mergeResolved), so before each wild card come the rest's entries of slots
  // before its own, in their order; after the last wild card the rest stands where it stands
  // in the sorted buffer.
  constexpr int kRanked = 8;  // wild cards a deck deals at most
  if (freeCount > kRanked || freeCount == 0) return false;
  uint64_t wordAt[64];      // each wild card's entry, at its level, in the low five bytes, by slot
  uint64_t words[kRanked];  // the same by wild card
  uint32_t slotOf[kRanked];
  uint64_t wildSlots = 0;
  uint64_t shared = 0;
  for (int i = 0; i < freeCount; ++i) {
    uint64_t word = 0;
    std::memcpy(&word, sorted + sizeof(CCardsEx::Entry) * static_cast<size_t>(freeIdx[i]), sizeof(word));
    const uint32_t level = static_cast<uint8_t>(levels[i]);
    word = (word & ~(uint64_t{0xFF} << 32)) | static_cast<uint64_t>(level) << 32;
    const uint32_t slot = kWideSlotTable.slot[level << 8 | static_cast<uint8_t>(word)];
    const uint64_t bit = uint64_t{1} << slot;
    shared |= wildSlots & bit;
    wildSlots |= bit;
    wordAt[slot] = word;
    words[i] = word;
    slotOf[i] = slot;
  }
  // Outside the slots, or a wild card left free (the spare slot).
  if ((wildSlots >> kOutsideSlot) != 0) return false;
  if (shared == 0) {
    PlaceAmongRest(out, sorted, rest, freeCount, count, [&](uint32_t* slot, uint64_t* word) {
      *slot = static_cast<uint32_t>(__builtin_ctzll(wildSlots));
      wildSlots &= wildSlots - 1;
      std::memcpy(word, &wordAt[*slot], sizeof(uint64_t));
    });
  } else {
    uint8_t order[kRanked];  // the wild cards in the copy's order
    OrderWildsSharingKeys(slotOf, freeCount, rest, freeCount, order);
    int j = 0;
    PlaceAmongRest(out, sorted, rest, freeCount, count, [&](uint32_t* slot, uint64_t* word) {
      *slot = slotOf[order[j]];
      *word = words[order[j++]];
    });
  }
  return true;
}

}  // namespace

void CCardsEx::loadResolved(const CCardsEx& sorted, const int* freeIdx, const int8_t* levels, int freeCount,
                            int knownCount, const SlotIndex* rest) {
  const int n = sorted.m_cCount;
  m_cCount = static_cast<int8_t>(n);
  m_cKnownCount = static_cast<int8_t>(knownCount);
  m_cWildNumber = sorted.m_cWildNumber;
  m_cExWildNumber = sorted.m_cExWildNumber;
  m_cReadingCount = 0;
  m_bVerified = false;
  m_bSorted = true;
  if (rest != nullptr &&
      MergeBySlots(reinterpret_cast<uint8_t*>(m_entries), reinterpret_cast<const uint8_t*>(sorted.m_entries), n,
                   freeIdx, levels, freeCount, *rest)) {
    return;
  }
  if (mergeResolved(sorted, freeIdx, levels, freeCount)) return;
  // The free wild cards of a sorted buffer are its first entries; with their levels set they
  // are the only unordered part, ahead of the sorted rest, which the exchange sort's steps
  // take into that part one entry at a time, and only as far as the wild cards sink.
  Entry resolved[kMaxEntries];
  uint32_t keys[kMaxEntries + 1];
  for (int i = 0; i < freeCount; ++i) {
    resolved[i] = sorted.m_entries[freeIdx[i]];
    resolved[i].effLevel = levels[i];
    keys[i] = LevelOrderKey(resolved[i]) << 8 | static_cast<uint32_t>(i);
  }
  // The key of the rest's next entry (the sorted buffer's entry at the tail), 0 past its end
  // (never taken in); the steps below go without a branch on whether they take it, which
  // follows no pattern.
  const auto restKey = [&](int at) {
    const uint32_t in = at < n ? 1u : 0u;
    const int from = at < n ? at : 0;
    return (LevelOrderKey(sorted.m_entries[from]) << 8 | static_cast<uint32_t>(at)) & (0u - in);
  };
  int tail = freeCount;
  uint32_t tailKey = restKey(tail);
  for (int i = 0; i < tail; ++i) {
    uint32_t current = ExchangeStep<uint32_t, kIndexBits>(keys, i + 1, tail, keys[i]);
    const uint32_t take = tailKey > (current | kIndexBits) ? 1u : 0u;
    keys[tail] = current;  // kept only when the rest's entry is taken in
    current ^= (current ^ tailKey) & (0u - take);
    tail += static_cast<int>(take);
    tailKey = restKey(tail);
    keys[i] = current;
  }
  for (int k = 0; k < tail; ++k) {
    const int idx = static_cast<int>(keys[k] & 0xFF);
    const Entry* side[2] = {&sorted.m_entries[idx], &resolved[idx < freeCount ? idx : 0]};
    m_entries[k] = *side[idx < freeCount ? 1 : 0];
  }
  // Past the entries the wild cards reached, the sorted buffer's own order stands.
  if (n > tail) {
    std::memcpy(m_entries + tail, sorted.m_entries + tail, sizeof(Entry) * static_cast<size_t>(n - tail));
  }
}

bool CCardsEx::mergeResolved(const CCardsEx& sorted, const int* freeIdx, const int8_t* levels, int freeCount) {
  // In the steps above a card of the sorted rest joins the wild cards' part only when it is
  // greater than every wild card still there, and an equal one waits behind them: so when no
  // two wild cards share a key, the copy is the wild cards in their key order merged into the
  // rest, a wild card first among equals. Two wild cards of one key keep the steps' own order.
  Entry resolved[kMaxEntries];
  uint32_t keys[kMaxEntries];  // key over the wild card's index, greatest first
  for (int i = 0; i < freeCount; ++i) {
    resolved[i] = sorted.m_entries[freeIdx[i]];
    resolved[i].effLevel = levels[i];
    const uint32_t key = LevelOrderKey(resolved[i]) << 8 | static_cast<uint32_t>(i);
    int j = i;
    for (; j > 0 && keys[j - 1] >> 8 < key >> 8; --j) keys[j] = keys[j - 1];
    if (j > 0 && keys[j - 1] >> 8 == key >> 8) return false;
    keys[j] = key;
  }
  const int n = sorted.m_cCount;
  int rest = freeCount;
  int k = 0;
  for (int w = 0; w < freeCount;) {
    if (rest < n && LevelOrderKey(sorted.m_entries[rest]) > keys[w] >> 8) {
      m_entries[k++] = sorted.m_entries[rest++];
    } else {
      m_entries[k++] = resolved[keys[w++] & 0xFF];
    }
  }
  if (n > rest) {
    std::memcpy(m_entries + rest, sorted.m_entries + rest, sizeof(Entry) * static_cast<size_t>(n - rest));
  }
  return true;
}

bool CCardsEx::indexSlots(int from, SlotIndex& out) const {
  // The copies' blocks reach up to one block past the last entry: only buffers that leave
  // that room in the arrays are indexed.
  if (m_cCount * static_cast<int>(sizeof(Entry)) + kCopyBlock > static_cast<int>(sizeof(m_entries))) return false;
  uint64_t taken = 0;
  uint64_t shared = 0;
  for (int i = from; i < m_cCount; ++i) {
    const Entry& e = m_entries[i];
    const uint32_t slot = kWideSlotTable.slot[static_cast<uint8_t>(e.effLevel) << 8 | static_cast<uint8_t>(e.shape)];
    const uint64_t bit = uint64_t{1} << slot;
    shared |= taken & bit;
    taken |= bit;
    out.entryOf[slot] = static_cast<uint8_t>(i);
  }
  out.taken = taken;
  out.entryOf[kWildSlot] = static_cast<uint8_t>(m_cCount);
  // Free wild cards (the spare slot) are no placed entries.
  return shared == 0 && (taken >> kOutsideSlot) == 0;
}

namespace {

// The counts of each level as nibbles (level l at bit 4 * l) from the slots of the placed
// entries. A plain level's four slots are in a row from slot 2 (level 13) down to level 1, so
// a count per nibble of the word without the jokers' two slots counts each plain level, the
// greatest level in the lowest nibble; reversing the nibbles puts level l at nibble l + 2.
// The blank card's slot 54 falls on the nibble after level 1's, so it lands at level 0.
uint64_t LevelCountsOfSlots(uint64_t placed) {
  static_assert(kSlotTable.slot[13 << 3 | 4] == 2 && kSlotTable.slot[1 << 3 | 1] == 53 && kSlotTable.slot[0] == 54 &&
                    kSlotTable.slot[14 << 3] == 1 && kSlotTable.slot[15 << 3] == 0,
                "jokers on slots 0 and 1, plain levels four slots each from 13 down, the blank card after them");
  uint64_t x = placed >> 2;
  x -= (x >> 1) & 0x5555555555555555ull;
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = __builtin_bswap64(x);
  x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((x & 0x0F0F0F0F0F0F0F0Full) << 4);
  return x >> 8 | (placed >> 1 & 1) << 56 | (placed & 1) << 60;
}

// sortBySlots' work; with kFacts it also counts what recognition asks of the group.
template <bool kFacts>
bool SortBySlots(CCardsEx::Entry* entries, int n, CCardsEx::SortFacts* facts) {
  // Every placed entry a deck can hold has a slot of one word in the order of its key: walking
  // the slots sorts the entries when no two share one. Free wild cards come before all of
  // them; those of one number are equal keys, and an exchange sort moves entries of the keys
  // before a level only among themselves, so the free wild cards alone, exchange sorted, give
  // their order. No branch per entry: the entries of a deal come in no order a branch learns.
  constexpr uint64_t kWildBit = uint64_t{1} << kWildSlot;
  uint64_t taken = 0;
  uint64_t shared = 0;
  int wilds = 0;
  int known = 0;
  uint64_t bySlot[64];                           // each placed entry's five bytes, by its slot
  uint8_t wildEntry[CCardsEx::kMaxEntries + 1];  // the free wild cards, in the order met
  uint64_t ownWildBits = 0;
  for (int i = 0; i < n; ++i) {
    const CCardsEx::Entry& e = entries[i];
    uint32_t head = 0;  // shape, number, flag and own level
    std::memcpy(&head, &e, sizeof(head));
    const uint32_t level = static_cast<uint8_t>(e.effLevel);
    const uint32_t slot = kWideSlotTable.slot[level << 8 | static_cast<uint8_t>(e.shape)];
    const uint64_t bit = uint64_t{1} << slot;
    shared |= taken & bit;
    taken |= bit;
    bySlot[slot] = head | static_cast<uint64_t>(level) << 32;
    wildEntry[wilds] = static_cast<uint8_t>(i);
    wilds += static_cast<int>(bit >> kWildSlot);
    if (kFacts) {
      // An own level is 0..16 (addCard and appendFrom refuse others): its bit 4 is set for
      // a wild card only.
      ownWildBits += head & (uint32_t{CCardsEx::kWildLevel} << 24);
      known += (head & 0xFFFF) != 0 ? 1 : 0;
    }
  }
  const int ownWild = static_cast<int>(ownWildBits >> 28);
  // Outside the slots, or two placed entries in one: the general sort.
  if ((taken >> kOutsideSlot & 1) != 0 || (shared & ~kWildBit) != 0) return false;
  // Entries go out a word of eight bytes at a time, the next one covering the last three.
  uint8_t sorted[sizeof(CCardsEx::Entry) * CCardsEx::kMaxEntries + sizeof(uint64_t)];
  uint8_t* out = sorted;
  if (wilds > 0) {
    bool oneNumber = true;
    for (int i = 1; i < wilds; ++i) oneNumber &= entries[wildEntry[i]].number == entries[wildEntry[0]].number;
    if (oneNumber) {
      // One number: equal keys, which the exchange sort leaves in their order.
      for (int i = 0; i < wilds; ++i, out += sizeof(CCardsEx::Entry)) {
        std::memcpy(out, &entries[wildEntry[i]], sizeof(CCardsEx::Entry));
      }
    } else {
      uint32_t wild[CCardsEx::kMaxEntries];
      for (int i = 0; i < wilds; ++i) {
        wild[i] = LevelOrderKey(entries[wildEntry[i]]) << 8 | static_cast<uint32_t>(wildEntry[i]);
      }
      ExchangeSortWithTail<uint32_t, kIndexBits>(wild, wilds, wilds);
      for (int i = 0; i < wilds; ++i, out += sizeof(CCardsEx::Entry)) {
        std::memcpy(out, &entries[wild[i] & 0xFF], sizeof(CCardsEx::Entry));
      }
    }
  }
  taken &= ~kWildBit;
  if (kFacts) {
    facts->levelCounts = LevelCountsOfSlots(taken);
    facts->freeCount = wilds;
    facts->wildCount = ownWild;
    facts->knownCount = known;
  }
  for (; taken != 0; taken &= taken - 1, out += sizeof(CCardsEx::Entry)) {
    std::memcpy(out, &bySlot[__builtin_ctzll(taken)], sizeof(uint64_t));
  }
  std::memcpy(entries, sorted, sizeof(CCardsEx::Entry) * static_cast<size_t>(n));
  return true;
}

}  // namespace

bool CCardsEx::sortBySlots(SortFacts* facts) {
  return facts != nullptr ? SortBySlots<true>(m_entries, m_cCount, facts)
                          : SortBySlots<false>(m_entries, m_cCount, nullptr);
}

void CCardsEx::sortForArrange() {
  m_bSorted = false;
  for (int i = 0; i < m_cCount; ++i) {
    for (int j = i + 1; j < m_cCount; ++j) {
      if (ComesFirstForArrange(m_entries[j], m_entries[i])) swapEntries(i, j);
    }
  }
}

void CCardsEx::groupByCount() {
  m_bSorted = false;
  if (m_cCount < 2) return;
  int counts[kLevelSlots];
  int out[2];
  countLevels(out, counts);
  Entry grouped[kMaxEntries];
  int n = 0;
  // Most frequent levels first, higher levels first among equals. Blank cards (level 0) and
  // groups beyond 12 copies are placed too, so regrouping never drops an entry.
  for (int m = m_cCount; m >= 1; --m) {
    for (int l = kWildLevel; l >= 0; --l) {
      if (counts[l] != m) continue;
      for (int i = 0; i < m_cCount; ++i) {
        if (m_entries[i].effLevel == l) grouped[n++] = m_entries[i];
      }
    }
  }
  for (int i = 0; i < n; ++i) m_entries[i] = grouped[i];
}
