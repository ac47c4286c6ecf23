// Analysis buffer: loading from card sets, entry bookkeeping, readings and orders.
#include "Data/Source/CardsEx.h"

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

bool CCardsEx::addCard(int8_t shape, int8_t number, int8_t ownLevel, int8_t effLevel) {
  if (m_cCount >= kMaxEntries) return false;
  if (ownLevel < 0 || ownLevel > kWildLevel || effLevel < 0 || effLevel > kWildLevel) return false;
  Entry& e = m_entries[m_cCount];
  e.shape = shape;
  e.number = number;
  e.flag = 0;
  e.ownLevel = ownLevel;
  e.effLevel = effLevel;
  ++m_cCount;
  m_bVerified = false;
  m_bSorted = false;
  if (shape != 0 || number != 0) ++m_cKnownCount;
  if (ownLevel == kWildLevel) ++m_cWildCount;
  return true;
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
  for (int i = 0; i < m_cCount; ++i) {
    if (m_entries[i].shape != shape || m_entries[i].number != number) continue;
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

// The exchange sort sortByLevel has always done, on keys with the entry index in the low byte
// (a greater key first): entries of equal keys end in its order, which decides which of two
// free wild cards of one number stands for which level.
void ExchangeSort(uint32_t* keys, int n) {
  for (int i = 0; i < n; ++i) {
    uint32_t current = keys[i];
    for (int j = i + 1; j < n; ++j) {
      const uint32_t other = keys[j];
      // A greater key in the upper bits, whatever the index below them.
      const bool first = other > (current | 0xFFu);
      keys[j] = first ? current : other;
      current = first ? other : current;
    }
    keys[i] = current;
  }
}

constexpr int kExchangeSortUpTo = 8;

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
  // Most buffers arrive sorted (copies of sorted hands and plays).
  uint32_t previous = LevelOrderKey(m_entries[0]);
  bool sortedAlready = true;
  for (int i = 1; i < n && sortedAlready; ++i) {
    const uint32_t key = LevelOrderKey(m_entries[i]);
    sortedAlready = key <= previous;
    previous = key;
  }
  if (sortedAlready) return;
  uint8_t order[kMaxEntries];
  // The exchange sort costs about n * n / 2 steps, the slot walk a fixed larger amount per
  // entry: for eight entries or fewer the exchange sort is the cheaper way to the same order.
  if (n <= kExchangeSortUpTo || !orderByLevelFast(order)) {
    // Unusual entries or equal keys beside the free wild cards: the exchange sort over all.
    uint32_t keys[kMaxEntries];
    for (int i = 0; i < n; ++i) keys[i] = LevelOrderKey(m_entries[i]) << 8 | static_cast<uint32_t>(i);
    ExchangeSort(keys, n);
    for (int i = 0; i < n; ++i) order[i] = static_cast<uint8_t>(keys[i] & 0xFF);
  }
  bool moved = false;
  for (int i = 0; i < n && !moved; ++i) moved = order[i] != i;
  if (!moved) return;
  Entry sorted[kMaxEntries];
  for (int i = 0; i < n; ++i) sorted[i] = m_entries[order[i]];
  for (int i = 0; i < n; ++i) m_entries[i] = sorted[i];
}

bool CCardsEx::orderByLevelFast(uint8_t order[kMaxEntries]) const {
  // Free wild cards come before every other entry. An exchange sort moves entries of the keys
  // before a level only among themselves, so the free wild cards alone give their order (ties
  // of one number included). Every entry has a slot in the order of its key: a free wild card
  // one of 16 by the level of its number, any other one of 80 (level 0..15, shape 0..4);
  // walking the slots from the top sorts the entries when no two share a slot. Free wild cards
  // of one number do share one: those alone then take the exchange sort.
  uint32_t wildSlots = 0;
  bool wildTies = false;
  uint8_t entryOfWildSlot[16];
  uint64_t slots[2] = {0, 0};
  uint8_t entryOfSlot[80];
  for (int i = 0; i < m_cCount; ++i) {
    const Entry& e = m_entries[i];
    if (e.effLevel == kWildLevel) {
      if (e.number < 0 || e.number > 15) return false;
      const int slot = levelOfNumber(e.number);
      wildTies |= (wildSlots >> slot & 1u) != 0;
      wildSlots |= 1u << slot;
      entryOfWildSlot[slot] = static_cast<uint8_t>(i);
      continue;
    }
    if (e.effLevel < 0 || e.effLevel >= kWildLevel || e.shape < 0 || e.shape > 4) return false;
    const int slot = e.effLevel * 5 + e.shape;
    const uint64_t bit = uint64_t{1} << (slot & 63);
    if ((slots[slot >> 6] & bit) != 0) return false;
    slots[slot >> 6] |= bit;
    entryOfSlot[slot] = static_cast<uint8_t>(i);
  }
  int k = 0;
  if (wildTies) {
    uint32_t wild[kMaxEntries];
    int wilds = 0;
    for (int i = 0; i < m_cCount; ++i) {
      if (m_entries[i].effLevel == kWildLevel)
        wild[wilds++] = LevelOrderKey(m_entries[i]) << 8 | static_cast<uint32_t>(i);
    }
    ExchangeSort(wild, wilds);
    for (int i = 0; i < wilds; ++i) order[k++] = static_cast<uint8_t>(wild[i] & 0xFF);
  } else {
    while (wildSlots != 0) {
      const int top = 31 - __builtin_clz(wildSlots);
      wildSlots &= ~(1u << top);
      order[k++] = entryOfWildSlot[top];
    }
  }
  for (int word = 1; word >= 0; --word) {
    uint64_t bits = slots[word];
    while (bits != 0) {
      const int top = 63 - __builtin_clzll(bits);
      bits &= ~(uint64_t{1} << top);
      order[k++] = entryOfSlot[word * 64 + top];
    }
  }
  return true;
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
