// Helpers of the automatic card selection.
#include "Data/Source/CardsIntelligenceFun.h"

#include <cstdint>

namespace {

// Lists the levels of a set of cards and takes cards out of a set by face or by level. matchCards
// works through removeCardOrSameLevel, which tries the exact card and then falls back on
// removeByLevel. Removal goes by the level of the printed number, while listLevels goes by the
// effective level, so a wild card standing for another level is removed under its own number.
int FunNumberLevel(const CCardsEx::Entry& e) { return CCardsEx::levelOfNumber(e.number); }

bool RemoveSameCard(CCardsEx& cards, const CCardsEx::Entry& card) {
  const int before = cards.count();
  cards.removeCard(card.shape, card.number);
  return cards.count() < before;
}

void FunAppend(CCardsEx& out, const CCardsEx::Entry& e) { out.addCard(e.shape, e.number, e.ownLevel, e.effLevel); }

}  // namespace

int CCardsIntelligenceFun::listLevels(const CCardsEx& cards, int* levels, int capacity) const {
  bool present[CCardsEx::kLevelSlots] = {};
  for (int i = 0; i < cards.count(); ++i) present[cards.entry(i).effLevel] = true;
  int n = 0;
  for (int l = 0; l < CCardsEx::kLevelSlots; ++l) {
    if (!present[l]) continue;
    // Counting goes on past the capacity, so an answer above it tells the caller that levels were
    // left out.
    if (levels != nullptr && n < capacity) levels[n] = l;
    ++n;
  }
  return n;
}

bool CCardsIntelligenceFun::removeByLevel(CCardsEx& cards, int numberLevel, CCardsEx& removed) const {
  // Above level 0 one number has the level: the numbers are compared, not each one's level.
  const bool oneNumber = numberLevel > 0 && numberLevel <= INT8_MAX;
  const int number = oneNumber ? CCardsEx::numberOfLevel(numberLevel) : 0;
  for (int i = 0; i < cards.count(); ++i) {
    // A copy, since the card is removed from the buffer before it is appended to removed.
    const CCardsEx::Entry e = cards.entry(i);
    if (oneNumber ? e.number != number : FunNumberLevel(e) != numberLevel) continue;
    cards.removeCard(e.shape, e.number);
    FunAppend(removed, e);
    return true;
  }
  return false;
}

bool CCardsIntelligenceFun::removeCardOrSameLevel(CCardsEx& cards, const CCardsEx::Entry& card) const {
  if (RemoveSameCard(cards, card)) return true;
  CCardsEx removed;
  return removeByLevel(cards, FunNumberLevel(card), removed);
}

bool CCardsIntelligenceFun::matchCards(const CCardsEx& source, const CCardsEx& target, CCardsEx& matched,
                                       CCardsEx& unmatched) const {
  matched.reset();
  unmatched.reset();
  CCardsEx rest;
  // Each match uses up a card of rest, so two target cards of one level against a single source
  // card give one matched and one unmatched.
  rest = source;
  bool all = true;
  for (int i = 0; i < target.count(); ++i) {
    const CCardsEx::Entry& e = target.entry(i);
    if (removeCardOrSameLevel(rest, e)) {
      // The target's entry is recorded, not the source card used up for it, so matched keeps the
      // target's shapes.
      FunAppend(matched, e);
    } else {
      FunAppend(unmatched, e);
      all = false;
    }
  }
  matched.sortByLevel();
  return all;
}
