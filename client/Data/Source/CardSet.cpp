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

namespace {

// Blocks of sets that went, kept for the next sets that outgrow their slots in place: a table
// copies hands all the time. Per thread; a block given back after the thread's list closed is
// freed.
constexpr int kPooledBlocks = 8;
struct BlockPool {
  void* blocks[kPooledBlocks];
  int count;
  bool closed;
};
thread_local BlockPool t_blocks;  // zero-initialised: nothing to construct

}  // namespace

CardSet::Block* CardSet::NewBlock() {
  if (t_blocks.count == 0) return new Block;
  return static_cast<Block*>(t_blocks.blocks[--t_blocks.count]);
}

void CardSet::FreeBlock(Block* block) {
  if (block == nullptr) return;
  // Frees the kept blocks when the thread ends; made on the first block kept.
  struct Closer {
    ~Closer() {
      while (t_blocks.count > 0) delete static_cast<Block*>(t_blocks.blocks[--t_blocks.count]);
      t_blocks.closed = true;
    }
  };
  if (t_blocks.closed || t_blocks.count == kPooledBlocks) {
    delete block;
    return;
  }
  thread_local Closer closer;
  (void)closer;
  t_blocks.blocks[t_blocks.count++] = block;
}

CardSet::CardSet() = default;

CardSet::CardSet(const CardSet& other) : type(other.type), max(other.max) {
  AppendCopies(other);
  CopyVerified(other);
}

CardSet::CardSet(CardSet&& other) noexcept : type(other.type), max(other.max) {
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

void CardSet::Widen(int wanted) {
  if (m_pWide != nullptr && wanted <= m_wideCapacity) return;
  const int capacity = std::max({wanted, 2 * m_wideCapacity, 2 * kHandCards});
  CCard** wide = new CCard*[static_cast<size_t>(capacity)];
  for (int i = 0; i < m_count; ++i) wide[i] = cardAt(i);
  delete[] m_pWide;
  m_pWide = wide;
  m_wideCapacity = capacity;
  m_bLoose = true;  // the packed forms are kept for the byte order only
}

void CardSet::PushCard(CCard* card, int slot) {
  m_bCardsPrintKnown = false;
  if (m_pWide == nullptr && slot >= 0 && m_count < kHandCards) {
    m_order[m_count++] = static_cast<uint8_t>(slot);
    return;
  }
  if (m_pWide == nullptr || m_count == m_wideCapacity) Widen(m_count + 1);
  m_pWide[m_count++] = card;
}

int CardSet::TakeSlot() {
  if (m_freeSlots == 0) return -1;
  const int slot = __builtin_ctz(m_freeSlots);
  if (slot >= kInPlace && m_pBlock == nullptr) m_pBlock = NewBlock();
  m_freeSlots &= m_freeSlots - 1;
  return slot;
}

int CardSet::slotOf(const CCard* card) const {
  const uintptr_t at = reinterpret_cast<uintptr_t>(card);
  const uintptr_t inPlace = reinterpret_cast<uintptr_t>(m_slots);
  if (at - inPlace < sizeof(m_slots)) return static_cast<int>((at - inPlace) / kSlotBytes);
  if (m_pBlock != nullptr) {
    const uintptr_t block = reinterpret_cast<uintptr_t>(m_pBlock->slots);
    if (at - block < sizeof(m_pBlock->slots)) return kInPlace + static_cast<int>((at - block) / kSlotBytes);
  }
  return -1;
}

CCardWildEx* CardSet::EmplaceCard(uint8_t number, uint8_t shape, int wild, int exWild) {
  return EmplaceHere(number, shape, wild, exWild);
}

__attribute__((always_inline)) inline CCardWildEx* CardSet::EmplaceHere(uint8_t number, uint8_t shape, int wild,
                                                                        int exWild) {
  static_assert(sizeof(CCardWildEx) <= kSlotBytes && alignof(CCardWildEx) <= 8, "a card fits a slot");
  const int slot = TakeSlot();
  CCardWildEx* card = slot >= 0 ? new (slotAt(slot)) CCardWildEx(number, shape) : new CCardWildEx(number, shape);
  card->applyWild(wild, exWild);
  if (slot >= 0) {
    // A fresh card's packed form (see CCardsEx::packCard): its face and wild state, no substitute.
    m_packed[slot] = static_cast<uint16_t>(number | shape << 4 | (card->isWild() ? 1 : 0) << 7);
    if (number > CCard::kBigJoker || shape > 4) m_bLoose = true;
  }
  PushCard(card, slot);
  return card;
}

void CardSet::Pack(int slot) {
  m_bCardsPrintKnown = false;
  if (!CCardsEx::packCard(*slotCard(slot), &m_packed[slot])) m_bLoose = true;
}

void CardSet::Repack(const CCard* card) {
  const int slot = slotOf(card);
  if (slot >= 0) Pack(slot);
}

void CardSet::DestroyCard(CCard* card) {
  m_bCardsPrintKnown = false;
  // Only the set makes the cards of its slots, all of the two-wild-rank class.
  const int slot = slotOf(card);
  if (slot < 0) {
    delete card;
    return;
  }
  static_cast<CCardWildEx*>(card)->CCardWildEx::~CCardWildEx();
  m_freeSlots |= uint32_t{1} << slot;
}

void CardSet::EraseAt(int index) {
  DestroyCard(cardAt(index));
  const size_t after = static_cast<size_t>(m_count - index - 1);
  if (m_pWide != nullptr) {
    std::memmove(m_pWide + index, m_pWide + index + 1, sizeof(CCard*) * after);
  } else {
    std::memmove(m_order + index, m_order + index + 1, after);
  }
  --m_count;
}

void CardSet::AppendCopies(const CardSet& other) {
  // A copy of the set itself copies the cards it held when the copy began.
  const int n = other.m_count;
  if (m_pWide != nullptr || m_count + n > kHandCards) Widen(m_count + n);
  bool roundRead = false;
  RoundWildNumbers round;
  for (int i = 0; i < n; ++i) {
    const CCard& card = *other.cardAt(i);
    // Every card a set makes is a two-wild-rank card; a copy keeps the substitute.
    if (card.wildKind() == 2) {
      const CCardWildEx& ex = static_cast<const CCardWildEx&>(card);
      const int slot = TakeSlot();
      CCardWildEx* copy = slot >= 0 ? new (slotAt(slot)) CCardWildEx(ex) : new CCardWildEx(ex);
      if (slot >= 0) {
        // A copy loads as its card: a packed card's form is the copy's too.
        if (other.packedHolds()) {
          m_packed[slot] = other.packedAt(i);
        } else {
          Pack(slot);
        }
      }
      PushCard(copy, slot);
      continue;
    }
    if (!roundRead) {
      round = ReadRoundWildNumbers();
      roundRead = true;
    }
    EmplaceCard(card.getNumber(), card.getShape(), round.wild, round.exWild);
  }
}

void CardSet::TakeCards(CardSet& other) {
  // This set holds nothing. The block, the wide order and the cards of their own change hands;
  // the cards the other set held in place are made again in the same slots here.
  for (int slot = 0; slot < kInPlace; ++slot) {
    if ((other.m_freeSlots >> slot & 1) != 0) continue;
    CCardWildEx* theirs = static_cast<CCardWildEx*>(other.slotCard(slot));
    new (m_slots[slot]) CCardWildEx(*theirs, CCardWildEx::Exact{});
    theirs->CCardWildEx::~CCardWildEx();
  }
  m_freeSlots = other.m_freeSlots;
  other.m_freeSlots = kAllSlotsFree;
  m_pBlock = other.m_pBlock;
  other.m_pBlock = nullptr;
  m_count = other.m_count;
  other.m_count = 0;
  // Cards of the other set handed out stay loose here (those of the block are the same cards).
  std::memcpy(m_packed, other.m_packed, sizeof(m_packed));
  m_bLoose = other.m_bLoose;
  other.m_bLoose = false;
  m_nCardsPrint = other.m_nCardsPrint;
  m_bCardsPrintKnown = other.m_bCardsPrintKnown;
  other.m_bCardsPrintKnown = false;
  if (other.m_pWide == nullptr) {
    std::memcpy(m_order, other.m_order, static_cast<size_t>(m_count));
    return;
  }
  m_pWide = other.m_pWide;
  m_wideCapacity = other.m_wideCapacity;
  other.m_pWide = nullptr;
  other.m_wideCapacity = 0;
  const uintptr_t from = reinterpret_cast<uintptr_t>(other.m_slots);
  for (int i = 0; i < m_count; ++i) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(m_pWide[i]);
    if (at - from < sizeof(m_slots)) m_pWide[i] = slotCard(static_cast<int>((at - from) / kSlotBytes));
  }
}

void CardSet::ReleaseAll() {
  for (int i = 0; i < m_count; ++i) DestroyCard(cardAt(i));
  m_count = 0;
  delete[] m_pWide;
  m_pWide = nullptr;
  m_wideCapacity = 0;
  m_freeSlots = kAllSlotsFree;
  FreeBlock(m_pBlock);
  m_pBlock = nullptr;
  m_bLoose = false;
}

void CardSet::SetOrder(CCard* const* cards, int n) {
  if (m_pWide != nullptr) {
    std::memmove(m_pWide, cards, sizeof(CCard*) * static_cast<size_t>(n));
    return;
  }
  // Without the wide order the set holds at most a hand, every card in a slot.
  for (int i = 0; i < n && i < kHandCards; ++i) m_order[i] = static_cast<uint8_t>(slotOf(cards[i]));
}

CCard* CardSet::GetCard(int16_t index) const {
  if (index < 0 || index >= m_count) return nullptr;
  // The caller may change the card: from now on loading reads the cards themselves.
  m_bLoose = true;
  return cardAt(index);
}

void CardSet::Clear() {
  // A set back to no cards holds its next ones in place again.
  ReleaseAll();
  type = 0;
  max = 0;
  m_bVerified = false;
}

void CardSet::AppendCard(std::unique_ptr<CCard> card) {
  if (card) PushCard(card.release(), -1);
}

CCard* CardSet::AddCard(uint8_t shape, uint8_t number) {
  if (number > CCard::kBigJoker || shape > 4) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[AddCard]: face refused! number=%d, shape=%d", number, shape);
    return nullptr;
  }
  CCardWildEx* card = EmplaceCard(number, shape, 0, 0);
  card->updateWild();
  m_bLoose = true;  // handed out, as by GetCard
  return card;
}

bool CardSet::AddCardsByCode(const uint8_t* codes, int count) {
  if (codes == nullptr || count <= 0) return count == 0;
  const RoundWildNumbers round = ReadRoundWildNumbers();
  if (m_pWide != nullptr || m_count + count > kHandCards) Widen(m_count + count);
  bool all = true;
  for (int i = 0; i < count; ++i) {
    if (codes[i] > CCard::kMaxCode) {
      CCard(0, 0).setCardByCode(codes[i]);  // its refusal and record
      all = false;
      continue;
    }
    // DecodeCode's faces, from their table.
    const CCard& face = CCard::FaceOfCode(codes[i]);
    EmplaceHere(face.getNumber(), face.getShape(), round.wild, round.exWild);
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
    for (int i = 0; i < m_count; ++i) DestroyCard(cardAt(i));
    m_count = 0;
    return;
  }
  for (int g = 0; g < other.m_count; ++g) {
    const uint8_t code = other.cardAt(g)->getCode();
    for (int i = 0; i < m_count; ++i) {
      if (cardAt(i)->getCode() != code) continue;
      EraseAt(i);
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
    const CCard& mine = *cardAt(i);
    if (mine.getNumber() == card.getNumber() && mine.getShape() == card.getShape()) return true;
  }
  return false;
}

bool CardSet::HasNumber(uint8_t number) const {
  for (int i = 0; i < m_count; ++i) {
    if (cardAt(i)->getNumber() == number) return true;
  }
  return false;
}

bool CardSet::ToCodes(uint8_t* buffer, int capacity) const {
  const int n = GetCount();
  if (buffer == nullptr || capacity < 0) return n == 0;
  const int written = std::min(n, capacity);
  forEachCard(written, [buffer](int i, const CCard& card) { buffer[i] = card.getCode(); });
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
    const CCard& wanted = *sub.cardAt(i);
    indices[i] = -1;
    for (int j = 0; j < GetCount(); ++j) {
      if (cardAt(j)->isEqual(wanted)) {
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
    if (cardAt(i)->getCode() != other.cardAt(i)->getCode()) return false;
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
    cardAt(i)->toString(face, sizeof(face));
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
  const uint8_t kind = cardAt(0)->wildKind() != 0 ? 1 : 0;
  bool oneKind = n <= kKeyed;
  for (int i = 1; i < n && oneKind; ++i) oneKind = (cardAt(i)->wildKind() != 0 ? 1 : 0) == kind;
  if (!oneKind) {
    std::vector<CCard*> cards(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) cards[static_cast<size_t>(i)] = cardAt(i);
    const auto bigger = [](const CCard* a, const CCard* b) { return a->bigger(*b); };
    std::stable_sort(cards.begin(), cards.end(), bigger);
    SetOrder(cards.data(), n);
    return;
  }
  // Greater first; among equal keys the earlier card first, as the stable sort leaves them. Most
  // sets arrive in order (hints, plays, hands once sorted): those are left as they are.
  uint64_t keys[kKeyed];
  bool ordered = true;
  forEachCard(n, [&keys, &ordered](int i, const CCard& card) {
    keys[i] = static_cast<uint64_t>(BiggerKey(card)) << 32 | (0xFFFFFFFFu - static_cast<uint32_t>(i));
    ordered = ordered && (i == 0 || keys[i] < keys[i - 1]);
  });
  if (ordered) return;
  for (int i = 1; i < n; ++i) {
    const uint64_t key = keys[i];
    int j = i;
    for (; j > 0 && keys[j - 1] < key; --j) keys[j] = keys[j - 1];
    keys[j] = key;
  }
  const auto from = [&keys](int i) { return 0xFFFFFFFFu - static_cast<uint32_t>(keys[i]); };
  if (m_pWide == nullptr) {
    uint8_t sorted[kHandCards];
    const int held = std::min(n, kHandCards);
    for (int i = 0; i < held; ++i) sorted[i] = m_order[from(i)];
    std::memcpy(m_order, sorted, static_cast<size_t>(held));
    return;
  }
  CCard* sorted[kKeyed];
  for (int i = 0; i < n; ++i) sorted[i] = m_pWide[from(i)];
  std::memcpy(m_pWide, sorted, sizeof(CCard*) * static_cast<size_t>(n));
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
  for (int j = 0; j < n; ++j) pool[j] = cardAt(j);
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
  SetOrder(arranged, n);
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
    const uint8_t number = EffectiveNumber(*cardAt(start));
    int end = start + 1;
    while (end < n && EffectiveNumber(*cardAt(end)) == number) ++end;
    // Each plain card trades places with the next wild card of the run, until none is left.
    for (int i = start; i < end; ++i) {
      if (IsWildCard(*cardAt(i))) continue;
      int w = i + 1;
      while (w < end && !IsWildCard(*cardAt(w))) ++w;
      if (w == end) break;
      if (m_pWide != nullptr) {
        std::swap(m_pWide[i], m_pWide[w]);
      } else {
        std::swap(m_order[i], m_order[w]);
      }
    }
    start = end;
  }
}

bool CardSet::GetType(int32_t* outType) const {
  // A typed set answers its own type, and whether its cards form any type; an untyped one the
  // type of its first reading. Neither needs the buffer sorted or more than that reading, and
  // while the packed forms hold, neither needs the cards loaded.
  Prefetch();
  CCardsEx::TypeFacts facts;
  if (CCardsEx::typeFactsOfSet(*this, facts)) {
    int32_t first = 0;
    const bool found = CCardsRule::FirstTypeOf(facts, &first);
    if (outType != nullptr) *outType = type != 0 ? type : first;
    return found;
  }
  CCardsEx buffer;
  CCardsRule rule;
  const bool found = rule.FindFirstReadingOfSet(*this, buffer);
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
  CCardsRule rule;
  rule.FindFirstReadingOfSet(set, buffer);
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
  Prefetch();
  other.Prefetch();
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
