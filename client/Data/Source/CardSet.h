// A group of cards the table works with (hand, selection, play, bottom cards, hint), its type
// and key level, code conversion, ordering and type recognition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
  // Null for an index outside the set.
  CCard* GetCard(int16_t index) const;
  // Deletes every card; type and max become 0.
  void Clear();
  // Appends a new two-wild-rank card of that face with its wild state computed. Faces outside
  // the deck (number above 15, shape above 4) are refused with null.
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

  // The cards of a play are held in place, without an allocation each; a set that outgrows
  // them takes one block with room for a deck (its order and the cards past those in place);
  // cards past a deck, and cards appended from outside, are objects of their own. Every card
  // stays where it was made until it leaves the set. Few in place keep a set small: lists of
  // hints and plays stay compact in memory.
  static constexpr int kInlineCards = 6;
  static constexpr int kSlotBytes = 16;  // a two-wild-rank card (checked in the source)
  struct Spill;
  // A block from the thread's kept ones, or a new one; a block given back is kept or freed.
  static Spill* NewSpill();
  static void FreeSpill(Spill* spill);

  // A new two-wild-rank card, made in the first free place and appended.
  CCardWildEx* EmplaceCard(uint8_t number, uint8_t shape);
  // The place for the next card: a free slot, else null (the card is then allocated alone).
  void* FreeSlot();
  // Room in the order for `wanted` cards in all.
  void Reserve(int wanted);
  void PushCard(CCard* card);
  void DestroyCard(CCard* card);
  // Appends copies of the cards of another set: plain copies, or exact ones (for a move).
  void AppendCopies(const CardSet& other);
  // Takes the cards of another set into this empty one (see the move constructor).
  void TakeCards(CardSet& other);
  // Deletes every card and gives back the order array and the spill block.
  void ReleaseAll();

  // Notes that type and max are borne out by the cards whose print is given.
  void RememberVerified(uint64_t cardsPrint) const;
  void CopyVerified(const CardSet& other);

  CCard** m_cards;  // the cards in set order: m_inlineOrder, the spill block's, or a heap array
  // The type and max found borne out by the cards, and the print of those cards: it holds only
  // while all three still match (a comparison cache, hence mutable).
  mutable uint64_t m_nVerifiedPrint = 0;
  mutable int32_t m_nVerifiedType = 0;
  mutable int32_t m_nVerifiedMax = 0;
  int32_t m_count = 0;
  int32_t m_capacity = kInlineCards;
  uint8_t m_freeSlots = (1u << kInlineCards) - 1;  // bit i: slot i holds no card
  mutable bool m_bVerified = false;
  Spill* m_pSpill = nullptr;
  CCard* m_inlineOrder[kInlineCards];
  alignas(8) unsigned char m_slots[kInlineCards][kSlotBytes];
};
