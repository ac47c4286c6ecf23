// Stateless helpers of the automatic card selection: levels of a selection, matching a
// selection against a group, and removing cards by face or by number level.
#pragma once

#include "Data/Source/CardsEx.h"

class CCardsIntelligenceFun {
public:
  CCardsIntelligenceFun() = default;
  virtual ~CCardsIntelligenceFun() = default;

  // The distinct effective levels present (0..16), ascending, written up to the capacity;
  // answers how many there are.
  int listLevels(const CCardsEx& cards, int* levels, int capacity) const;
  // Matches each target card against a copy of the source: the same card, else the first card
  // of the same number level. Matched target cards (sorted by level) and the others go to the
  // two outputs; true when every target card matched.
  bool matchCards(const CCardsEx& source, const CCardsEx& target, CCardsEx& matched, CCardsEx& unmatched) const;
  // Removes the same card, else the first card of its number level.
  bool removeCardOrSameLevel(CCardsEx& cards, const CCardsEx::Entry& card) const;
  // Moves the first card of a number level to `removed`.
  bool removeByLevel(CCardsEx& cards, int numberLevel, CCardsEx& removed) const;
};
