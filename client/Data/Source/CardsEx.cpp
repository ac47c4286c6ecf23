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

void CCardsEx::loadCards(const CardSet& set) {
  reset();
  if (set.GetCount() == 0) return;
  // Each card is an object of its own: ask for all of them before the branches below wait on
  // the first, so the reads overlap instead of following one another.
  for (const auto& owned : set.m_cards) __builtin_prefetch(owned.get());
  const CCard* first = set.m_cards.front().get();
  const bool wildClass = first->wildKind() != 0;
  if (wildClass) {
    const RoundWildNumbers round = ReadRoundWildNumbers();
    if (first->wildKind() == 2) m_cExWildNumber = static_cast<int8_t>(round.exWild);
    m_cWildNumber = static_cast<int8_t>(round.wild);
  }
  for (const auto& owned : set.m_cards) {
    const CCard* card = owned.get();
    const int8_t shape = static_cast<int8_t>(card->getShape());
    const int8_t number = static_cast<int8_t>(card->getNumber());
    int8_t own = 0;
    int8_t eff = 0;
    const CCardWild* wild = wildClass && card->wildKind() != 0 ? static_cast<const CCardWild*>(card) : nullptr;
    if (wild != nullptr) {
      own = wild->isWild() ? kWildLevel : static_cast<int8_t>(card->getLevel());
      if (!wild->isWild()) {
        eff = own;
      } else if (wild->realCard() != nullptr) {
        eff = static_cast<int8_t>(wild->realCard()->getLevel());
      } else {
        eff = kWildLevel;
      }
    } else if (wildClass) {
      own = eff = static_cast<int8_t>(card->getLevel());
    } else {
      own = eff = levelOfNumber(number);
    }
    // A buffer holds at most a deck; sets beyond that are not analysed past it.
    if (!addCard(shape, number, own, eff)) break;
  }
}

void CCardsEx::initFromSet(const CardSet& set) {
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
  sortByLevel();
}

uint64_t CCardsEx::cardsPrint() const {
  // A sum of mixed per-card values does not depend on the order of the cards.
  uint64_t print =
      static_cast<uint64_t>(static_cast<uint8_t>(m_cWildNumber)) << 8 | static_cast<uint8_t>(m_cExWildNumber);
  print *= 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < m_cCount; ++i) {
    const Entry& e = m_entries[i];
    uint64_t x = static_cast<uint64_t>(static_cast<uint8_t>(e.shape)) |
                 static_cast<uint64_t>(static_cast<uint8_t>(e.number)) << 8 |
                 static_cast<uint64_t>(static_cast<uint8_t>(e.ownLevel)) << 16 |
                 static_cast<uint64_t>(static_cast<uint8_t>(e.effLevel)) << 24;
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    print += x ^ (x >> 31);
  }
  return print + static_cast<uint64_t>(m_cCount);
}

void CCardsEx::toCardSet(CardSet& out) const {
  out.Clear();
  if (m_cReadingCount > 0) {
    out.type = m_nReadingTypes[0];
    out.max = m_cReadingKeys[0];
  }
  const bool roundHasWild = ReadRoundWildNumbers().wild != 0;
  for (int i = 0; i < m_cCount; ++i) {
    const Entry& e = m_entries[i];
    auto card = std::make_unique<CCardWildEx>(static_cast<uint8_t>(e.number), static_cast<uint8_t>(e.shape));
    card->updateWild();
    if (roundHasWild && e.ownLevel == kWildLevel && e.effLevel != kWildLevel) {
      const uint8_t number = static_cast<uint8_t>(numberOfLevel(e.effLevel));
      card->changeTo(CCard::CodeOf(number, static_cast<uint8_t>(e.shape)));
    }
    out.AppendCard(std::move(card));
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
    if (m_cCount >= kMaxEntries || e.ownLevel < 0 || e.ownLevel > kWildLevel || e.effLevel < 0 ||
        e.effLevel > kWildLevel) {
      return;
    }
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
  if (m_cReadingCount == 0) m_bVerified = false;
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
    // A greater key in the upper bits, whatever is below them.
    const bool first = other > (current | kBelow);
    keys[j] = first ? current : other;
    current = first ? other : current;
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

constexpr int kExchangeSortUpTo = 8;

// levelOfNumber for the numbers 0..15, as a slot walk reads it.
constexpr int8_t kSlotLevelOfNumber[16] = {0, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15};

bool ComesFirstForArrange(const CCardsEx::Entry& a, const CCardsEx::Entry& b) {
  const bool aSub = a.ownLevel != a.effLevel;
  const bool bSub = b.ownLevel != b.effLevel;
  if (aSub != bSub) return aSub;
  if (a.number != b.number) return a.number > b.number;
  return a.shape < b.shape;
}

}  // namespace

void CCardsEx::sortByLevel() {
  // Every change of the entries drops the flag, so a set flag means the order below holds.
  if (m_bSorted) return;
  const int n = m_cCount;
  m_bSorted = true;
  if (n < 2) return;
  // The exchange sort costs about n * n / 2 steps, the slot walk a fixed larger amount per
  // entry: for a few entries the exchange sort is the cheaper way to the same order.
  if (n > kExchangeSortUpTo) {
    uint8_t order[kMaxEntries];
    const SlotOrder slots = orderBySlots(order);
    if (slots == SlotOrder::kSorted) return;
    if (slots == SlotOrder::kOrdered) {
      Entry sorted[kMaxEntries];
      for (int i = 0; i < n; ++i) sorted[i] = m_entries[order[i]];
      std::memcpy(m_entries, sorted, sizeof(Entry) * static_cast<size_t>(n));
      return;
    }
  }
  // A few entries, unusual ones or equal keys beside the free wild cards: the exchange sort,
  // over the part before the sorted run the entries end in, moving the entries in their keys.
  uint64_t keys[kMaxEntries];
  for (int i = 0; i < n; ++i) keys[i] = PackEntry(m_entries[i]);
  int tail = n - 1;
  while (tail > 0 && (keys[tail - 1] >> kEntryBits) >= (keys[tail] >> kEntryBits)) --tail;
  if (tail == 0) return;
  ExchangeSortWithTail<uint64_t, kEntryMask>(keys, n, tail);
  for (int i = 0; i < n; ++i) std::memcpy(&m_entries[i], &keys[i], sizeof(Entry));
}

void CCardsEx::loadResolved(const CCardsEx& sorted, const int* freeIdx, const int8_t* levels, int freeCount,
                            int knownCount) {
  const int n = sorted.m_cCount;
  // The free wild cards of a sorted buffer are its first entries; with their levels set they
  // are the only unordered part, ahead of the sorted rest, which the exchange sort's steps
  // take into that part one entry at a time, and only as far as the wild cards sink.
  Entry resolved[kMaxEntries];
  uint32_t keys[kMaxEntries];
  for (int i = 0; i < freeCount; ++i) {
    resolved[i] = sorted.m_entries[freeIdx[i]];
    resolved[i].effLevel = levels[i];
    keys[i] = LevelOrderKey(resolved[i]) << 8 | static_cast<uint32_t>(i);
  }
  int tail = freeCount;
  uint32_t tailKey = tail < n ? LevelOrderKey(sorted.m_entries[tail]) << 8 | static_cast<uint32_t>(tail) : 0;
  for (int i = 0; i < tail; ++i) {
    uint32_t current = ExchangeStep<uint32_t, kIndexBits>(keys, i + 1, tail, keys[i]);
    if (tail < n && tailKey > (current | kIndexBits)) {
      keys[tail++] = current;
      current = tailKey;
      if (tail < n) tailKey = LevelOrderKey(sorted.m_entries[tail]) << 8 | static_cast<uint32_t>(tail);
    }
    keys[i] = current;
  }
  for (int k = 0; k < tail; ++k) {
    const int idx = static_cast<int>(keys[k] & 0xFF);
    m_entries[k] = idx < freeCount ? resolved[idx] : sorted.m_entries[idx];
  }
  // Past the entries the wild cards reached, the sorted buffer's own order stands.
  if (n > tail) {
    std::memcpy(m_entries + tail, sorted.m_entries + tail, sizeof(Entry) * static_cast<size_t>(n - tail));
  }
  m_cCount = static_cast<int8_t>(n);
  m_cKnownCount = static_cast<int8_t>(knownCount);
  m_cWildNumber = sorted.m_cWildNumber;
  m_cExWildNumber = sorted.m_cExWildNumber;
  m_cReadingCount = 0;
  m_bVerified = false;
  m_bSorted = true;
}

CCardsEx::SlotOrder CCardsEx::orderBySlots(uint8_t order[kMaxEntries]) const {
  // Every entry has a slot in the order of its key: a free wild card one of 16 by the level of
  // its number (80..95, above all others), any other one of 80 (level 0..15, shape 0..4).
  // Walking the slots from the top sorts the entries when no two share a slot. Free wild
  // cards of one number do share one; they come before every other entry, and an exchange
  // sort moves entries of the keys before a level only among themselves, so the free wild
  // cards alone, exchange sorted, give their order.
  uint64_t low = 0;   // slots 0..63
  uint64_t high = 0;  // slots 64..95
  uint64_t sharedLow = 0;
  uint64_t sharedHigh = 0;
  bool outside = false;
  bool descending = true;  // keys never rising in entry order: sorted already
  int previous = 96;
  uint8_t entryOfSlot[128];
  for (int i = 0; i < m_cCount; ++i) {
    const Entry& e = m_entries[i];
    const bool free = e.effLevel == kWildLevel;
    const uint8_t number = static_cast<uint8_t>(e.number);
    outside |= free ? number > 15 : static_cast<uint8_t>(e.effLevel) > kWildLevel || static_cast<uint8_t>(e.shape) > 4;
    const int slot = free ? 80 + kSlotLevelOfNumber[number & 15] : e.effLevel * 5 + e.shape;
    const uint64_t bit = uint64_t{1} << (slot & 63);
    const uint64_t bitLow = slot < 64 ? bit : 0;
    const uint64_t bitHigh = slot < 64 ? 0 : bit;
    sharedLow |= low & bitLow;
    sharedHigh |= high & bitHigh;
    low |= bitLow;
    high |= bitHigh;
    // Free wild cards of one number are equal keys: in order when they follow one another.
    descending = descending && (slot < previous || (slot == previous && free));
    previous = slot;
    entryOfSlot[slot & 127] = static_cast<uint8_t>(i);
  }
  // Outside the slots, or two entries other than free wild cards in one: the general sort.
  if (outside || sharedLow != 0 || (sharedHigh & 0xFFFFu) != 0) return SlotOrder::kNone;
  const bool wildTies = sharedHigh != 0;
  if (descending) return SlotOrder::kSorted;
  int k = 0;
  if (wildTies) {
    uint32_t wild[kMaxEntries];
    int wilds = 0;
    for (int i = 0; i < m_cCount; ++i) {
      if (m_entries[i].effLevel == kWildLevel)
        wild[wilds++] = LevelOrderKey(m_entries[i]) << 8 | static_cast<uint32_t>(i);
    }
    ExchangeSortWithTail<uint32_t, kIndexBits>(wild, wilds, wilds);
    for (int i = 0; i < wilds; ++i) order[k++] = static_cast<uint8_t>(wild[i] & 0xFF);
    high &= (uint64_t{1} << 16) - 1;
  }
  while (high != 0) {
    const int top = 63 - __builtin_clzll(high);
    high &= ~(uint64_t{1} << top);
    order[k++] = entryOfSlot[64 + top];
  }
  while (low != 0) {
    const int top = 63 - __builtin_clzll(low);
    low &= ~(uint64_t{1} << top);
    order[k++] = entryOfSlot[top];
  }
  return SlotOrder::kOrdered;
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
