// Completing the selection into a play that beats the last play, and the helpers shared by the
// completing strategies of the automatic card selection (taking cards by number level, merging a
// selection into a group, the cards groups share, picking a group by level, stripping wings).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Data/Source/CardsEx.h"

class CCardsHinter;
class CCardsIntelligenceFun;

class CCardsIntelligenceAdd {
public:
  CCardsIntelligenceAdd() = default;
  virtual ~CCardsIntelligenceAdd() = default;

  // Non-zero when out holds a proposal built from the hand that beats the last play and uses
  // the selected cards. The memory is the selection engine's memory of the previous call.
  int select(const CCardsEx& last, const CCardsEx& hand, const CCardsEx& selection, const CCardsEx& memory,
             CCardsEx& out);

  CCardsHinter* m_pHinter = nullptr;        // the round's hint search; not owned
  CCardsIntelligenceFun* m_pFun = nullptr;  // not owned
  int32_t m_nTried = 0;                     // the straight rule answered once this cycle

  // Number levels are those of the cards' own numbers.
  // n cards of number level L: the selection's first (removed from it), then the hand's.
  static bool takeCards(const CCardsEx& hand, int numberLevel, int n, CCardsEx& selection, CCardsEx& out);
  // k cards of number level L moved from the hand to out.
  static bool takeFromHand(CCardsEx& hand, CCardsEx& out, int numberLevel, int k);
  // The candidate made of the selected cards where they fit; outside gets those that do not.
  static bool mergeSelection(const CCardsEx& candidate, const CCardsEx& selection, CCardsEx& merged, CCardsEx& outside);
  // The cards every candidate shares; false as soon as nothing is shared.
  static bool commonCards(const std::vector<CCardsEx>& candidates, CCardsEx& out);
  static bool pickBelow(const std::vector<CCardsEx>& candidates, int level, CCardsEx& out);
  static bool pickAbove(const std::vector<CCardsEx>& candidates, int level, CCardsEx& out);
  // Removes from each candidate every number level holding exactly k cards.
  static void stripGroups(std::vector<CCardsEx>& candidates, int k);
  // The same for one candidate.
  static void stripGroup(CCardsEx& candidate, int k);
  // Cards per number level; false when a card's number lies outside the level slots.
  static bool countByNumberLevel(const CCardsEx& cards, int counts[CCardsEx::kLevelSlots]);
  // From the counts of a candidate and a selection: the selected cards mergeSelection leaves
  // outside, per number level; answers how many. Lets a rule skip candidates without merging.
  static int countOutside(const int candidate[CCardsEx::kLevelSlots], const int selection[CCardsEx::kLevelSlots],
                          int outside[CCardsEx::kLevelSlots]);

private:
  // The hint search of the last call and what it was asked. The hand and the play to beat stay
  // the same while the player changes the selection, and the search is most of the cost.
  std::vector<CCardsEx> m_candidates;
  // Each candidate's cards per number level (kCountStride ints, the last 1 when counted), made
  // with the list: the rules tell most candidates apart by these alone.
  std::vector<int> m_candidateLevels;
  CCardsEx m_hintedLast;
  CCardsEx m_hintedHand;
  const CCardsHinter* m_pHinted = nullptr;
  // Per candidate, a CandidateState: the bomb hints come unsorted and unchecked, and are sorted
  // and checked against the play only when a rule reads them (most are told apart by counts).
  std::vector<uint8_t> m_candidateState;

  // The hint search's candidates for the play and the hand, searched again only when they
  // or the search changed since the last call.
  void searchCandidates(const CCardsEx& last, const CCardsEx& hand);
  // Whether the hint search's checked list holds candidate c.
  bool beats(size_t c);
  // Candidate c as the hint search's checked list has it, or nullptr when that list leaves it out.
  const CCardsEx* candidate(size_t c);
  // How many candidates the checked list holds, counting no further than `most`.
  size_t candidatesUpTo(size_t most);

public:
  static constexpr int kCountStride = CCardsEx::kLevelSlots + 1;

private:
  // What every rule reads: the sorted hand and selection, their counts per number level, the
  // last play's type and key level and the hint search's candidates.
  struct Work;

  int lowSingleBomb(const CCardsEx& last, const CCardsEx& hand, const CCardsEx& selection, CCardsEx& out) const;
  static int bombRule(const Work& w, CCardsEx& out);
  static int pairRule(Work& w, CCardsEx& out);
  static int tripleRule(Work& w, CCardsEx& out);
  static int runRule(const Work& w, CCardsEx& out);
  int straightRule(const Work& w, const CCardsEx& memory, CCardsEx& out);
  static int tripleWithSingleRule(Work& w, CCardsEx& out);
  static int tripleWithPairRule(Work& w, CCardsEx& out);
  static int wingsRule(const Work& w, int k, CCardsEx& out);
  static int fourWithTwoRule(const Work& w, CCardsEx& out);
  static int fourWithTwoPairsRule(Work& w, CCardsEx& out);
};
