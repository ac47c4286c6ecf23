// Card set: owned cards, code conversion, order and recognition through the analysis buffer.
#include "Data/Source/CardSet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "Data/Source/CardWildEx.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsRule.h"
#include "Data/Source/RoundWildNumbers.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr size_t kTextLimit = 260;

// The thread's list of analysis buffers for a call that reads them once (readings, hints): it
// keeps its room, so a call allocates nothing once the thread has made its first. No call that
// takes it runs inside another.
std::vector<CCardsEx>& ScratchList() {
  thread_local std::vector<CCardsEx> list;
  list.clear();
  return list;
}

}  // namespace

// Room for a deck: its order and the cards past those held in place, allocated once when the
// set first outgrows them.
struct CardSet::Spill {
  static constexpr int kOrder = CCard::kMaxCode;
  static constexpr int kSlots = CCard::kMaxCode - kInlineCards;
  uint64_t freeSlots = (uint64_t{1} << kSlots) - 1;  // bit i: slot i holds no card
  CCard* order[kOrder];
  alignas(8) unsigned char slots[kSlots][kSlotBytes];
};

namespace {

// Blocks of sets that went, kept for the next sets that outgrow their cards in place: a table
// copies hands and plays all the time, and a block is over a kilobyte. Per thread; a block
// given back after the thread's list closed is freed.
constexpr int kPooledSpills = 8;
struct SpillPool {
  void* blocks[kPooledSpills];
  int count;
  bool closed;
};
thread_local SpillPool t_spills;  // zero-initialised: nothing to construct

}  // namespace

CardSet::Spill* CardSet::NewSpill() {
  if (t_spills.count == 0) return new Spill;
  Spill* spill = static_cast<Spill*>(t_spills.blocks[--t_spills.count]);
  spill->freeSlots = (uint64_t{1} << Spill::kSlots) - 1;
  return spill;
}

void CardSet::FreeSpill(Spill* spill) {
  if (spill == nullptr) return;
  // Frees the kept blocks when the thread ends; made on the first block kept.
  struct Closer {
    ~Closer() {
      while (t_spills.count > 0) delete static_cast<Spill*>(t_spills.blocks[--t_spills.count]);
      t_spills.closed = true;
    }
  };
  if (t_spills.closed || t_spills.count == kPooledSpills) {
    delete spill;
    return;
  }
  thread_local Closer closer;
  (void)closer;
  t_spills.blocks[t_spills.count++] = spill;
}

CardSet::CardSet() : m_cards(m_inlineOrder) {}

CardSet::CardSet(const CardSet& other) : type(other.type), max(other.max), m_cards(m_inlineOrder) {
  AppendCopies(other);
  CopyVerified(other);
}

CardSet::CardSet(CardSet&& other) noexcept : type(other.type), max(other.max), m_cards(m_inlineOrder) {
  TakeCards(other);
  CopyVerified(other);
  other.type = 0;
  other.max = 0;
  other.m_bVerified = false;
}

void CardSet::CopyVerified(const CardSet& other) {
  m_bVerified = other.m_bVerified;
  m_nVerifiedType = other.m_nVerifiedType;
  m_nVerifiedMax = other.m_nVerifiedMax;
  m_nVerifiedPrint = other.m_nVerifiedPrint;
}

void CardSet::RememberVerified(uint64_t cardsPrint) const {
  m_bVerified = true;
  m_nVerifiedType = type;
  m_nVerifiedMax = max;
  m_nVerifiedPrint = cardsPrint;
}

CardSet& CardSet::operator=(const CardSet& other) {
  Copy(other);
  return *this;
}

CardSet& CardSet::operator=(CardSet&& other) noexcept {
  if (this == &other) return *this;
  ReleaseAll();
  TakeCards(other);
  type = other.type;
  max = other.max;
  CopyVerified(other);
  other.type = 0;
  other.max = 0;
  other.m_bVerified = false;
  return *this;
}

CardSet::~CardSet() { ReleaseAll(); }

void* CardSet::FreeSlot() {
  static_assert(sizeof(CCardWildEx) <= kSlotBytes && alignof(CCardWildEx) <= 8, "a card fits a slot");
  if (m_freeSlots != 0) {
    const int slot = __builtin_ctz(m_freeSlots);
    m_freeSlots = static_cast<uint8_t>(m_freeSlots & (m_freeSlots - 1));
    return m_slots[slot];
  }
  if (m_pSpill == nullptr) m_pSpill = NewSpill();
  if (m_pSpill->freeSlots == 0) return nullptr;
  const int slot = __builtin_ctzll(m_pSpill->freeSlots);
  m_pSpill->freeSlots &= m_pSpill->freeSlots - 1;
  return m_pSpill->slots[slot];
}

void CardSet::Reserve(int wanted) {
  if (wanted <= m_capacity) return;
  CCard** grown = nullptr;
  int capacity = 0;
  if (m_cards == m_inlineOrder && wanted <= Spill::kOrder) {
    if (m_pSpill == nullptr) m_pSpill = NewSpill();
    grown = m_pSpill->order;
    capacity = Spill::kOrder;
  } else {
    capacity = std::max(wanted, m_capacity * 2);
    grown = new CCard*[static_cast<size_t>(capacity)];
  }
  std::memcpy(grown, m_cards, sizeof(CCard*) * static_cast<size_t>(m_count));
  if (m_cards != m_inlineOrder && (m_pSpill == nullptr || m_cards != m_pSpill->order)) delete[] m_cards;
  m_cards = grown;
  m_capacity = capacity;
}

void CardSet::PushCard(CCard* card) {
  if (m_count == m_capacity) Reserve(m_count + 1);
  m_cards[m_count++] = card;
}

CCardWildEx* CardSet::EmplaceCard(uint8_t number, uint8_t shape) {
  void* at = FreeSlot();
  CCardWildEx* card = at != nullptr ? new (at) CCardWildEx(number, shape) : new CCardWildEx(number, shape);
  PushCard(card);
  return card;
}

void CardSet::DestroyCard(CCard* card) {
  // Only the set makes the cards of its slots, all of the two-wild-rank class.
  const uintptr_t at = reinterpret_cast<uintptr_t>(card);
  const uintptr_t inlineFrom = reinterpret_cast<uintptr_t>(m_slots);
  if (at - inlineFrom < sizeof(m_slots)) {
    static_cast<CCardWildEx*>(card)->CCardWildEx::~CCardWildEx();
    m_freeSlots = static_cast<uint8_t>(m_freeSlots | 1u << ((at - inlineFrom) / kSlotBytes));
    return;
  }
  if (m_pSpill != nullptr) {
    const uintptr_t spillFrom = reinterpret_cast<uintptr_t>(m_pSpill->slots);
    if (at - spillFrom < sizeof(m_pSpill->slots)) {
      static_cast<CCardWildEx*>(card)->CCardWildEx::~CCardWildEx();
      m_pSpill->freeSlots |= uint64_t{1} << ((at - spillFrom) / kSlotBytes);
      return;
    }
  }
  delete card;
}

void CardSet::AppendCopies(const CardSet& other) {
  // A copy of the set itself copies the cards it held when the copy began; they stay where
  // they are while it grows.
  const int n = other.m_count;
  Reserve(m_count + n);
  bool roundRead = false;
  RoundWildNumbers round;
  for (int i = 0; i < n; ++i) {
    const CCard& card = *other.m_cards[i];
    void* at = FreeSlot();
    CCardWildEx* copy = nullptr;
    // Every card a set makes is a two-wild-rank card; a copy keeps the substitute.
    if (card.wildKind() == 2) {
      const CCardWildEx& ex = static_cast<const CCardWildEx&>(card);
      copy = at != nullptr ? new (at) CCardWildEx(ex) : new CCardWildEx(ex);
    } else {
      if (!roundRead) {
        round = ReadRoundWildNumbers();
        roundRead = true;
      }
      copy = at != nullptr ? new (at) CCardWildEx(card.getNumber(), card.getShape())
                           : new CCardWildEx(card.getNumber(), card.getShape());
      copy->applyWild(round.wild, round.exWild);
    }
    PushCard(copy);
  }
}

void CardSet::TakeCards(CardSet& other) {
  // This set holds nothing. The order, the spill block and the cards of their own change hands;
  // the cards the other set held in place are made again in the same slots here.
  if (other.m_cards != other.m_inlineOrder) {
    m_cards = other.m_cards;
    m_capacity = other.m_capacity;
    other.m_cards = other.m_inlineOrder;
    other.m_capacity = kInlineCards;
  } else {
    std::memcpy(m_inlineOrder, other.m_inlineOrder, sizeof(CCard*) * static_cast<size_t>(other.m_count));
  }
  m_count = other.m_count;
  other.m_count = 0;
  m_pSpill = other.m_pSpill;
  other.m_pSpill = nullptr;
  const uintptr_t inlineFrom = reinterpret_cast<uintptr_t>(other.m_slots);
  for (int i = 0; i < m_count; ++i) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(m_cards[i]);
    if (at - inlineFrom >= sizeof(other.m_slots)) continue;
    const size_t slot = (at - inlineFrom) / kSlotBytes;
    CCardWildEx* theirs = static_cast<CCardWildEx*>(m_cards[i]);
    m_cards[i] = new (m_slots[slot]) CCardWildEx(*theirs, CCardWildEx::Exact{});
    theirs->CCardWildEx::~CCardWildEx();
  }
  m_freeSlots = other.m_freeSlots;
  other.m_freeSlots = static_cast<uint8_t>((1u << kInlineCards) - 1);
}

void CardSet::ReleaseAll() {
  for (int i = 0; i < m_count; ++i) DestroyCard(m_cards[i]);
  m_count = 0;
  if (m_cards != m_inlineOrder && (m_pSpill == nullptr || m_cards != m_pSpill->order)) delete[] m_cards;
  m_cards = m_inlineOrder;
  m_capacity = kInlineCards;
  FreeSpill(m_pSpill);
  m_pSpill = nullptr;
  m_freeSlots = static_cast<uint8_t>((1u << kInlineCards) - 1);
}

CCard* CardSet::GetCard(int16_t index) const {
  if (index < 0 || index >= m_count) return nullptr;
  return m_cards[index];
}

void CardSet::Clear() {
  // The order array and the spill block stay for the next cards, as a vector keeps its room.
  for (int i = 0; i < m_count; ++i) DestroyCard(m_cards[i]);
  m_count = 0;
  type = 0;
  max = 0;
  m_bVerified = false;
}

void CardSet::AppendCard(std::unique_ptr<CCard> card) {
  if (card) PushCard(card.release());
}

CCard* CardSet::AddCard(uint8_t shape, uint8_t number) {
  if (number > CCard::kBigJoker || shape > 4) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[AddCard]: face refused! number=%d, shape=%d", number, shape);
    return nullptr;
  }
  CCardWildEx* card = EmplaceCard(number, shape);
  card->updateWild();
  return card;
}

bool CardSet::AddCardsByCode(const uint8_t* codes, int count) {
  if (codes == nullptr || count <= 0) return count == 0;
  const RoundWildNumbers round = ReadRoundWildNumbers();
  Reserve(m_count + count);
  bool all = true;
  for (int i = 0; i < count; ++i) {
    uint8_t number = 0;
    uint8_t shape = 0;
    if (!CCard::DecodeCode(codes[i], &number, &shape)) {
      CCard(0, 0).setCardByCode(codes[i]);  // its refusal and record
      all = false;
      continue;
    }
    EmplaceCard(number, shape)->applyWild(round.wild, round.exWild);
  }
  return all;
}

void CardSet::Add(const CardSet& other) {
  // No record here: a copy is not an event, and a table copies sets many times a frame.
  AppendCopies(other);
}

void CardSet::Copy(const CardSet& other) {
  if (&other == this) return;
  Clear();
  AppendCopies(other);
  type = other.type;
  max = other.max;
  CopyVerified(other);
}

void CardSet::Remove(const CardSet& other) {
  if (&other == this) {
    for (int i = 0; i < m_count; ++i) DestroyCard(m_cards[i]);
    m_count = 0;
    return;
  }
  for (int g = 0; g < other.m_count; ++g) {
    const uint8_t code = other.m_cards[g]->getCode();
    for (int i = 0; i < m_count; ++i) {
      if (m_cards[i]->getCode() != code) continue;
      DestroyCard(m_cards[i]);
      std::memmove(m_cards + i, m_cards + i + 1, sizeof(CCard*) * static_cast<size_t>(m_count - i - 1));
      --m_count;
      break;
    }
  }
}

CardSet& CardSet::operator-=(const CardSet& other) {
  Remove(other);
  return *this;
}

bool CardSet::HasCard(const CCard& card) const {
  for (int i = 0; i < m_count; ++i) {
    if (m_cards[i]->getNumber() == card.getNumber() && m_cards[i]->getShape() == card.getShape()) return true;
  }
  return false;
}

bool CardSet::HasNumber(uint8_t number) const {
  for (int i = 0; i < m_count; ++i) {
    if (m_cards[i]->getNumber() == number) return true;
  }
  return false;
}

bool CardSet::ToCodes(uint8_t* buffer, int capacity) const {
  const int n = GetCount();
  if (buffer == nullptr || capacity < 0) return n == 0;
  const int written = std::min(n, capacity);
  for (int i = 0; i < written; ++i) buffer[i] = m_cards[i]->getCode();
  return written == n;
}

bool CardSet::GetCardsSubSetIndex(const CardSet& sub, int* indices, int count) const {
  if (count < 1 || indices == nullptr) return false;
  if (count > sub.GetCount()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[GetCardsSubSetIndex]: count %d beyond sub set of %d!", count, sub.GetCount());
    return false;
  }
  bool all = true;
  for (int i = 0; i < count; ++i) {
    const CCard& wanted = *sub.m_cards[i];
    indices[i] = -1;
    for (int j = 0; j < GetCount(); ++j) {
      if (m_cards[j]->isEqual(wanted)) {
        indices[i] = j;
        break;
      }
    }
    if (indices[i] < 0) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[GetCardsSubSetIndex]: cant find card! num=%d, shape=%d", wanted.getNumber(),
             wanted.getShape());
      all = false;
    }
  }
  return all;
}

bool CardSet::operator==(const CardSet& other) const {
  if (GetCount() != other.GetCount()) return false;
  for (int i = 0; i < m_count; ++i) {
    if (m_cards[i]->getCode() != other.m_cards[i]->getCode()) return false;
  }
  return true;
}

const char* CardSet::toString(char* buffer, size_t size) const {
  if (buffer == nullptr || size == 0) return buffer;
  const size_t limit = std::min(size, kTextLimit);
  int used = snprintf(buffer, limit, "Set[%d]:", GetCount());
  for (int i = 0; i < m_count; ++i) {
    if (used < 0 || static_cast<size_t>(used) >= limit - 1) break;
    char face[32];
    m_cards[i]->toString(face, sizeof(face));
    used += snprintf(buffer + used, limit - static_cast<size_t>(used), " %s", face);
  }
  return buffer;
}

namespace {

// The order of `bigger` as a key, for a set whose cards are all of the wild classes or all
// plain (a greater key is bigger; equal keys neither): free wild cards first by their own
// faces, then every card by the face it plays as, level high to low and shape low to high.
uint32_t BiggerKey(const CCard& card) {
  const CCard* face = &card;
  uint32_t free = 0;
  if (card.wildKind() != 0) {
    const CCardWild& wild = static_cast<const CCardWild&>(card);
    if (wild.isFree()) {
      free = 1;
    } else if (wild.isWild()) {
      face = wild.realCard();
    }
  }
  return free << 16 | static_cast<uint32_t>(face->getLevel()) << 8 | (255u - face->getShape());
}

}  // namespace

void CardSet::Sort() {
  const int n = m_count;
  if (n < 2) return;
  // Keys carry the order of `bigger` only among cards of one kind: a plain card and a wild one
  // compare by their classes' own rules, which the general sort keeps.
  constexpr int kKeyed = 64;
  const uint8_t kind = m_cards[0]->wildKind() != 0 ? 1 : 0;
  bool oneKind = n <= kKeyed;
  for (int i = 1; i < n && oneKind; ++i) oneKind = (m_cards[i]->wildKind() != 0 ? 1 : 0) == kind;
  if (!oneKind) {
    const auto bigger = [](const CCard* a, const CCard* b) { return a->bigger(*b); };
    std::stable_sort(m_cards, m_cards + n, bigger);
    return;
  }
  // Greater first; among equal keys the earlier card first, as the stable sort leaves them. Most
  // sets arrive in order (hints, plays, hands once sorted): those are left as they are.
  uint64_t keys[kKeyed];
  bool ordered = true;
  for (int i = 0; i < n; ++i) {
    keys[i] = static_cast<uint64_t>(BiggerKey(*m_cards[i])) << 32 | (0xFFFFFFFFu - static_cast<uint32_t>(i));
    ordered = ordered && (i == 0 || keys[i] < keys[i - 1]);
  }
  if (ordered) return;
  for (int i = 1; i < n; ++i) {
    const uint64_t key = keys[i];
    int j = i;
    for (; j > 0 && keys[j - 1] < key; --j) keys[j] = keys[j - 1];
    keys[j] = key;
  }
  CCard* sorted[kKeyed];
  for (int i = 0; i < n; ++i) sorted[i] = m_cards[0xFFFFFFFFu - static_cast<uint32_t>(keys[i])];
  std::memcpy(m_cards, sorted, sizeof(CCard*) * static_cast<size_t>(n));
}

void CardSet::ArrangeByType() {
  CCardsEx buffer;
  buffer.loadCards(*this);
  buffer.sortForArrange();
  buffer.groupByCount();
  // Each entry takes the first card of its face not yet placed, so equal faces keep both cards.
  const int n = m_count;
  constexpr int kOnStack = 64;
  CCard* stackPool[kOnStack];
  CCard* stackArranged[kOnStack];
  std::vector<CCard*> heap;
  CCard** pool = stackPool;
  CCard** arranged = stackArranged;
  if (n > kOnStack) {
    heap.resize(2 * static_cast<size_t>(n));
    pool = heap.data();
    arranged = heap.data() + n;
  }
  std::memcpy(pool, m_cards, sizeof(CCard*) * static_cast<size_t>(n));
  int placed = 0;
  for (int i = 0; i < buffer.count(); ++i) {
    const CCardsEx::Entry& e = buffer.entry(i);
    for (int j = 0; j < n; ++j) {
      CCard*& card = pool[j];
      if (card && card->getNumber() == static_cast<uint8_t>(e.number) &&
          card->getShape() == static_cast<uint8_t>(e.shape)) {
        arranged[placed++] = card;
        card = nullptr;
        break;
      }
    }
  }
  for (int j = 0; j < n; ++j) {
    if (pool[j]) arranged[placed++] = pool[j];
  }
  std::memcpy(m_cards, arranged, sizeof(CCard*) * static_cast<size_t>(n));
}

namespace {

// The number a card plays as: a substituted wild card's substitute, else its own.
uint8_t EffectiveNumber(const CCard& card) {
  const CCardWild* wild = card.wildKind() != 0 ? static_cast<const CCardWild*>(&card) : nullptr;
  if (wild != nullptr && wild->isWild() && wild->realCard() != nullptr) return wild->realCard()->getNumber();
  return card.getNumber();
}

bool IsWildCard(const CCard& card) {
  const CCardWild* wild = card.wildKind() != 0 ? static_cast<const CCardWild*>(&card) : nullptr;
  return wild != nullptr && wild->isWild();
}

}  // namespace

void CardSet::ArrangeWildFirst() {
  const int n = m_count;
  int start = 0;
  while (start < n) {
    const uint8_t number = EffectiveNumber(*m_cards[start]);
    int end = start + 1;
    while (end < n && EffectiveNumber(*m_cards[end]) == number) ++end;
    // Each plain card trades places with the next wild card of the run, until none is left.
    for (int i = start; i < end; ++i) {
      if (IsWildCard(*m_cards[i])) continue;
      int w = i + 1;
      while (w < end && !IsWildCard(*m_cards[w])) ++w;
      if (w == end) break;
      std::swap(m_cards[i], m_cards[w]);
    }
    start = end;
  }
}

bool CardSet::GetType(int32_t* outType) const {
  // A typed set answers its own type, and whether its cards form any type; an untyped one the
  // type of its first reading. Neither needs the buffer sorted or more than that reading.
  CCardsEx buffer;
  buffer.loadCards(*this);
  CCardsRule rule;
  const bool found = rule.FindFirstReading(buffer);
  if (outType != nullptr) *outType = type != 0 ? type : (buffer.readingCount() > 0 ? buffer.readingType(0) : 0);
  return found;
}

bool CardSet::GetAllTypedSets(std::vector<std::unique_ptr<CardSet>>& out) const {
  out.clear();
  CCardsEx buffer;
  CCardsEx::SortFacts facts;
  const bool factsKnown = buffer.loadSorted(*this, facts);
  CCardsRule rule;
  std::vector<CCardsEx>& readings = ScratchList();
  const bool found = rule.GetCardTypesOfSorted(buffer, factsKnown ? &facts : nullptr, readings);
  const bool filter = type != 0 && max != 0;
  for (const CCardsEx& reading : readings) {
    if (filter && (reading.readingType(0) != type || reading.readingKey(0) != max)) continue;
    auto set = std::make_unique<CardSet>();
    reading.toCardSet(*set);
    set->ArrangeByType();
    // The reading is the card model's own: comparisons need not recognise the set again.
    set->RememberVerified(CCardsEx::factsOfSet(*set).print);
    out.push_back(std::move(set));
  }
  return found;
}

namespace {

// What the comparison reads of a set: its first reading and count. A typed set is loaded as
// initFromSet loads it but left unsorted (the candidate is sorted when its reading must be
// checked against its cards); an untyped one is recognised up to its first reading only.
void LoadForComparison(const CardSet& set, CCardsEx& buffer) {
  if (set.type != 0) {
    buffer.initFromSetUnsorted(set);
    return;
  }
  buffer.loadCards(set);
  CCardsRule rule;
  rule.FindFirstReading(buffer);
}

}  // namespace

bool CardSet::operator>(const CardSet& other) const {
  // Two typed sets, this one's type known to be borne out by these very cards: the type, key
  // level and count of each decide, read from the sets without loading them.
  if (type != 0 && other.type != 0 && m_bVerified && m_nVerifiedType == type && m_nVerifiedMax == max) {
    const CCardsEx::SetFacts mine = CCardsEx::factsOfSet(*this);
    if (mine.print == m_nVerifiedPrint) {
      return CCardsRule::BiggerReading(type, static_cast<int8_t>(max & 0xFF), mine.count, other.type,
                                       static_cast<int8_t>(other.max & 0xFF), CCardsEx::loadedCount(other));
    }
  }
  // Only each side's first reading counts in the comparison: recognition may stop there.
  CCardsEx mine;
  LoadForComparison(*this, mine);
  // The other play's first reading and count: a typed set's read from the set, an untyped one's
  // recognised.
  int32_t lastType = E_CARD_TYPE_NONE;
  int lastKey = 0;
  int lastCount = 0;
  if (other.type != 0) {
    lastType = other.type;
    lastKey = static_cast<int8_t>(other.max & 0xFF);
    lastCount = CCardsEx::loadedCount(other);
  } else {
    CCardsEx theirs;
    LoadForComparison(other, theirs);
    if (theirs.readingCount() > 0) {
      lastType = theirs.readingType(0);
      lastKey = theirs.readingKey(0);
    }
    lastCount = theirs.count();
  }
  if (mine.readingCount() == 0) LM_LOG(NOVA::LOG_ERROR, "NOVA", "[operator>]: this card no type!");
  if (other.type == 0 && lastType == E_CARD_TYPE_NONE) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[operator>]: that card no type!");
  }
  CCardsRule rule;
  const bool knownBefore = mine.readingVerified();
  // Bigger reads the candidate's cards only to check an unverified reading: only then are they
  // put in order.
  if (!knownBefore && type != 0) mine.sortByLevel();
  const bool bigger = rule.BiggerThan(mine, lastType, lastKey, lastCount);
  // Bigger found this set's own type borne out by its cards: the set keeps that.
  if (type != 0 && !knownBefore && mine.readingVerified()) RememberVerified(mine.cardsPrint());
  return bigger;
}

bool CardSet::GetBiggerSets(const CardSet& other, std::vector<CardSet>& out) const {
  CCardsEx last;
  last.initFromSet(other);
  if (last.readingCount() == 0) return false;
  CCardsEx hand;
  CCardsEx::SortFacts facts;
  hand.loadSorted(*this, facts);
  CCardsHinter hinter;
  std::vector<CCardsEx>& hints = ScratchList();
  hinter.GetHints(last, hand, hints);
  out.clear();
  out.reserve(hints.size());
  // Each made in its place in the list: a set moved in would make its cards held in place again.
  for (const CCardsEx& hint : hints) {
    out.emplace_back();
    hint.toCardSet(out.back());
  }
  return !out.empty();
}

void CardSet::GetLowestGroup(CardSet& out) const {
  CCardsEx hand;
  CCardsEx::SortFacts facts;
  hand.loadSorted(*this, facts);
  CCardsHinter hinter;
  CCardsEx lead;
  hinter.GetLeadCards(hand, lead);
  // The readings only: the resolved copies GetCardTypes adds are not read here.
  CCardsRule rule;
  rule.GetReadings(lead);
  lead.toCardSet(out);
}
