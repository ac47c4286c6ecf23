// A group of cards the table works with (hand, selection, play, bottom cards, hint), its type
// and key level, code conversion, ordering and type recognition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "Data/Source/Card.h"

class CCardWildEx;

class CardSet {
public:
  CardSet();
  // A copy owns copies of the cards (substitutes included), never the source's objects. A move
  // takes the cards over as they are; those the source held in place are made anew here.
  CardSet(const CardSet& other);
  CardSet(CardSet&& other) noexcept;
  // Clear, Add, then type and max of the other set.
  CardSet& operator=(const CardSet& other);
  CardSet& operator=(CardSet&& other) noexcept;
  ~CardSet();

  int GetCount() const { return m_count; }
  // Null for an index outside the set. The card may be changed through the pointer: from then
  // on (until the set empties) the card model reads this set's cards themselves, not the
  // packed forms it keeps of them.
  CCard* GetCard(int16_t index) const;
  // Deletes every card; type and max become 0.
  void Clear();
  // Appends a new two-wild-rank card of that face with its wild state computed. Faces outside
  // the deck (number above 15, shape above 4) are refused with null. The card is handed out
  // as by GetCard.
  CCard* AddCard(uint8_t shape, uint8_t number);
  // Appends one card per code. Codes above 54 are refused and logged; the others are kept and
  // the call then answers false.
  bool AddCardsByCode(const uint8_t* codes, int count);
  // Appends a copy of every card of the other set; type and max stay.
  void Add(const CardSet& other);
  void Copy(const CardSet& other);
  // Deletes, per card of the other set, the first card of this set with the same code.
  void Remove(const CardSet& other);
  CardSet& operator-=(const CardSet& other);
  bool HasCard(const CCard& card) const;
  bool HasNumber(uint8_t number) const;
  // Writes the codes in set order; false when the capacity cut the list short.
  bool ToCodes(uint8_t* buffer, int capacity) const;
  // For each of the first `count` cards of `sub`, the index of the first equal card here.
  // A card not found gets -1 and makes the answer false; count must be 1..sub's size.
  bool GetCardsSubSetIndex(const CardSet& sub, int* indices, int count) const;
  // Same count and the same codes position by position; type and max are not compared.
  bool operator==(const CardSet& other) const;
  bool operator!=(const CardSet& other) const { return !(*this == other); }
  const char* toString(char* buffer, size_t size) const;

  // Level high to low, equal levels by shape low to high (free wild cards first).
  void Sort();
  // Regroups for display: most frequent levels first (see CCardsEx::groupByCount).
  void ArrangeByType();
  // Display order of a play with wild cards: each run of neighbouring cards of one effective
  // number (a substituted wild card counts as the card it stands for) starts with its wild
  // cards; the runs keep their order.
  void ArrangeWildFirst();

  // Type of the first reading of the cards (or of the set's own type); whether the cards
  // form a type.
  bool GetType(int32_t* outType) const;
  // Every typed reading of the cards as a new set; only those matching type and max when the
  // set carries both.
  bool GetAllTypedSets(std::vector<std::unique_ptr<CardSet>>& out) const;

  // Whether this play beats the other (both recognised; a set without a type is logged). A type
  // this set carries is checked against its cards once; the set keeps that it held.
  bool operator>(const CardSet& other) const;
  // Every group of this hand that beats the other play, in hint order. False, with the list
  // untouched, when the other play has no type.
  bool GetBiggerSets(const CardSet& other, std::vector<CardSet>& out) const;
  // The lead suggestion of this hand, with its type and key level.
  void GetLowestGroup(CardSet& out) const;

  // Appends a card the set then owns.
  void AppendCard(std::unique_ptr<CCard> card);

  int32_t type = 0;  // card-type id; 0 when not known
  int32_t max = 0;   // key level of the type; 0 when not known

private:
  friend class CCardsEx;

  // A set holds the cards of a hand, each in a slot of its own, and their order as the slots'
  // indices, one byte a card: the first slots are in place, so that a play or a hint stays
  // small, the others of a hand in one block the set takes when it outgrows them. A set that
  // outgrows a hand, or takes a card made outside, keeps its order as pointers instead (the
  // wide order), its cards past the slots each an object of their own. Every card stays where
  // it was made until it leaves the set.
  static constexpr int kHandCards = 20;
  static constexpr int kInPlace = 6;
  static constexpr int kSlotBytes = 16;  // a two-wild-rank card (checked in the source)
  static constexpr uint32_t kAllSlotsFree = (uint32_t{1} << kHandCards) - 1;
  struct Block {
    alignas(8) unsigned char slots[kHandCards - kInPlace][kSlotBytes];
  };
  // A block from the thread's kept ones, or a new one; a block given back is kept or freed.
  static Block* NewBlock();
  static void FreeBlock(Block* block);

  // A select of two bases rather than a branch: the loaders' loops run it card by card.
  unsigned char* slotAt(int slot) const {
    const uintptr_t inPlace = reinterpret_cast<uintptr_t>(m_slots);
    const uintptr_t block = reinterpret_cast<uintptr_t>(m_pBlock) - uintptr_t{kInPlace} * kSlotBytes;
    return reinterpret_cast<unsigned char*>((slot < kInPlace ? inPlace : block) +
                                            static_cast<uintptr_t>(slot) * kSlotBytes);
  }
  CCard* slotCard(int slot) const { return std::launder(reinterpret_cast<CCard*>(slotAt(slot))); }
  // The slot of a card of this set, or -1 for a card of its own.
  int slotOf(const CCard* card) const;
  // The card at an index of the order (within the count).
  CCard* cardAt(int index) const { return m_pWide != nullptr ? m_pWide[index] : slotCard(m_order[index]); }
  // Asks for what loading reads of the set at once, ahead of reading its count, order and
  // cards: a set held in memory is read cold, and its lines then arrive together rather than
  // one after the other. While the packed forms hold, that is the set's first lines only (so
  // that sets read often stay in the cache); else its slots and block too. Always inline: the
  // compiler takes a function that only prefetches for one without effect, and drops its call.
  __attribute__((always_inline)) void Prefetch() const {
    const char* at = reinterpret_cast<const char*>(this);
    const size_t kPackedEnd = static_cast<size_t>(reinterpret_cast<const char*>(m_packed + kHandCards) - at);
    PrefetchLines(at, kPackedEnd);
    if (packedHolds()) return;
    PrefetchLines(at + kPackedEnd, sizeof(CardSet) - kPackedEnd);
    if (m_pBlock != nullptr) PrefetchLines(reinterpret_cast<const char*>(m_pBlock), sizeof(Block));
  }
  // Every line of `bytes` bytes from `at`: a line a step from the first byte, then the line of
  // the last, which a set not aligned to the lines has one line further on. No branch on where
  // the set lies.
  __attribute__((always_inline)) static void PrefetchLines(const char* at, size_t bytes) {
    for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
    __builtin_prefetch(at + bytes - 1);
  }
  // Whether every card's packed form is what loading would read of the card itself.
  bool packedHolds() const { return !m_bLoose; }
  // The packed form of the card at an index of the order (while packedHolds()).
  uint16_t packedAt(int index) const { return m_packed[m_order[index]]; }
  // Packs the card of a slot after the set made or changed it (a card without a packed form
  // makes the set loose).
  void Pack(int slot);
  // Pack for a card of this set given by its address; nothing for a card of its own.
  void Repack(const CCard* card);
  // Calls f(index, card) for the first n cards in set order.
  template <class F>
  void forEachCard(int n, F&& f) const {
    if (m_pWide == nullptr) {
      for (int i = 0; i < n; ++i) f(i, static_cast<const CCard&>(*slotCard(m_order[i])));
    } else {
      for (int i = 0; i < n; ++i) f(i, static_cast<const CCard&>(*m_pWide[i]));
    }
  }

  // Takes the first free slot (the block made when first needed); -1 when none is free.
  int TakeSlot();
  // A new two-wild-rank card, made in the first free slot (or alone) and appended, its wild
  // state for the round's wild numbers given (applyWild) and packed.
  CCardWildEx* EmplaceCard(uint8_t number, uint8_t shape, int wild, int exWild);
  // EmplaceCard's body, inline in the set's own loops that add cards (defined in the source).
  inline CCardWildEx* EmplaceHere(uint8_t number, uint8_t shape, int wild, int exWild);
  // Appends a card: one of a slot by its index, any other (slot < 0) through the wide order.
  void PushCard(CCard* card, int slot);
  // Turns the order into the wide one, with room for `wanted` cards.
  void Widen(int wanted);
  void DestroyCard(CCard* card);
  // Removes the card at an index of the order, keeping the others' order.
  void EraseAt(int index);
  // Appends copies of the cards of another set.
  void AppendCopies(const CardSet& other);
  // Takes the cards of another set into this empty one (see the move constructor).
  void TakeCards(CardSet& other);
  // Deletes every card and gives back the wide order.
  void ReleaseAll();
  // Puts the cards in the order of `cards` (pointers to this set's cards, one each).
  void SetOrder(CCard* const* cards, int n);

  // Notes that type and max are borne out by the cards whose print is given.
  void RememberVerified(uint64_t cardsPrint) const;
  void CopyVerified(const CardSet& other);

  // What the comparison of typed sets reads of a set comes first (with type and max, 40 bytes),
  // then what loading reads besides: the order and the packed forms. The slots' cards come
  // after them, and the block elsewhere.
  int32_t m_count = 0;
  mutable bool m_bVerified = false;
  // Set once a card of the set may change without the set knowing (GetCard or AddCard handed
  // it out), a card has no packed form or the order is the wide one: loading then reads the
  // cards, until the set empties.
  mutable bool m_bLoose = false;
  mutable bool m_bCardsPrintKnown = false;
  // The type and max found borne out by the cards, and the print of those cards: it holds only
  // while all three still match (a comparison cache, hence mutable).
  mutable uint64_t m_nVerifiedPrint = 0;
  // The cards' share of their print (see CCardsEx::factsOfSet) while m_bCardsPrintKnown: made
  // from the packed forms, and forgotten at any change of a card.
  mutable uint64_t m_nCardsPrint = 0;
  mutable int32_t m_nVerifiedType = 0;
  mutable int32_t m_nVerifiedMax = 0;
  CCard** m_pWide = nullptr;  // the wide order, or null while the byte order holds
  // Bit i: slot i holds no card; the slots past those in place count only with a block.
  uint32_t m_freeSlots = kAllSlotsFree;
  uint8_t m_order[kHandCards];  // slot of each card in set order (without the wide order)
  // What loading reads of each slot's card, two bytes a card (see CCardsEx::packCard): while
  // packedHolds(), a set held in memory is read from its own first lines, not from its cards.
  uint16_t m_packed[kHandCards];
  int32_t m_wideCapacity = 0;
  Block* m_pBlock = nullptr;  // the slots past those in place, once a card needed one
  alignas(8) unsigned char m_slots[kInPlace][kSlotBytes];
};
