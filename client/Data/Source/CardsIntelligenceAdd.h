// Completing the selection into a play: the helpers shared by the completing strategies of the
// automatic card selection (taking cards by number level, merging a selection into a group,
// the cards groups share, picking a group by level, stripping wings).
#pragma once

#include <vector>

#include "Data/Source/CardsEx.h"

class CCardsIntelligenceAdd {
public:
  CCardsIntelligenceAdd() = default;
  virtual ~CCardsIntelligenceAdd() = default;

  // Number levels are those of the cards' own numbers.
  // n cards of number level L: the selection's first (removed from it), then the hand's.
  static bool takeCards(const CCardsEx& hand, int numberLevel, int n, CCardsEx& selection,
                        CCardsEx& out);
  // k cards of number level L moved from the hand to out.
  static bool takeFromHand(CCardsEx& hand, CCardsEx& out, int numberLevel, int k);
  // The candidate made of the selected cards where they fit; outside gets those that do not.
  static bool mergeSelection(const CCardsEx& candidate, const CCardsEx& selection,
                             CCardsEx& merged, CCardsEx& outside);
  // The cards every candidate shares; false as soon as nothing is shared.
  static bool commonCards(const std::vector<CCardsEx>& candidates, CCardsEx& out);
  static bool pickBelow(const std::vector<CCardsEx>& candidates, int level, CCardsEx& out);
  static bool pickAbove(const std::vector<CCardsEx>& candidates, int level, CCardsEx& out);
  // Removes from each candidate every number level holding exactly k cards.
  static void stripGroups(std::vector<CCardsEx>& candidates, int k);
};
