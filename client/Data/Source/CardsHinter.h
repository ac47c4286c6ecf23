// Hint search: every play of the hand that beats the last play, in the order hints are shown
// (the last play's own type from the cheapest up, then bombs and the rocket), and the lead
// suggestion when there is nothing to beat.
#pragma once

#include <cstddef>
#include <vector>

#include "Data/Source/CardsEx.h"

class CCardsHinter {
public:
  CCardsHinter() = default;
  virtual ~CCardsHinter() = default;

  // Hints against the first reading of the last play; true when any was found. Each hint holds
  // its cards (a free wild card with the level it stands for) and at most one reading.
  bool GetHints(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  // The same list before the bomb hints are checked: out[firstBomb] on holds every bomb hint as
  // made, unsorted. GetHints' list is this one with each bomb hint sorted by level and kept only
  // where CCardsRule::Bigger(hint, last) holds; a caller that reads a few of them checks only those.
  void GetHintsUnchecked(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out, size_t& firstBomb);
  // The cards of the hand's lowest level (the jokers when only jokers and wild cards are left).
  void GetLeadCards(const CCardsEx& hand, CCardsEx& out);

  // Searches of single units above a min level. `wanted` 0 means all.
  bool HintSingles(int minLevel, const CCardsEx& hand, std::vector<CCardsEx>& out, int wanted);
  bool HintPairs(int minLevel, const CCardsEx& hand, std::vector<CCardsEx>& out, bool firstOnly);
  bool HintTriples(int minLevel, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool FindTriples(int minLevel, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool FindFours(int minLevel, const CCardsEx& hand, std::vector<CCardsEx>& out);
  // Pairs for kickers, each of another number than the pair found before it; only exactly
  // `wanted` pairs are a result (0: every pair of HintPairs).
  bool FindKickerPairs(int minLevel, const CCardsEx& hand, std::vector<CCardsEx>& out, int wanted);

  // Runs, sized by the last play.
  bool HintStraight(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintPairStraight(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintPlanes(int lastKey, int triples, const CCardsEx& hand, std::vector<CCardsEx>& out);

  // Plays with kickers: the main group, then its kickers from the rest of the hand.
  bool HintTripleWithSingle(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintTripleWithPair(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintPlaneWithSingles(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintPlaneWithPairs(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintFourWithTwo(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintFourWithTwoPairs(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);

  // Bombs and the rocket.
  bool HintSoftBombs(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintBombs(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintFourWilds(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintWildBomb(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintLongBombs(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintLongWildBomb(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out);
  bool HintRocket(const CCardsEx& hand, std::vector<CCardsEx>& out);

  // A hand's levels as the searches read them; made in the source file.
  struct HandIndex;

private:
  bool Search(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out, size_t* firstBomb);
  // Bomb hints of one search, out[from] on, kept only where they beat the last play.
  bool KeepBeating(const CCardsEx& last, std::vector<CCardsEx>& out, size_t from);

  // Set while GetHintsUnchecked runs: bomb hints are left unsorted.
  bool m_bUncheckedBombs = false;
  // While a search runs: its hand and that hand's index, which the bomb searches share.
  const CCardsEx* m_pSharedHand = nullptr;
  const HandIndex* m_pSharedIndex = nullptr;
};
