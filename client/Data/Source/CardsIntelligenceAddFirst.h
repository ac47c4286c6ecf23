// Completing the selection when leading: the whole hand when it is one play, else the one kind
// of play the selected cards point to (straight, pair straight, triple or four with attachments,
// plane with or without wings), built from the hand with the player's own cards first.
#pragma once

#include <cstdint>
#include <vector>

#include "Data/Source/CardsEx.h"

class CCardsHinter;
class CCardsRule;
class CCardsIntelligenceFun;

class CCardsIntelligenceAddFirst {
public:
  CCardsIntelligenceAddFirst() = default;
  virtual ~CCardsIntelligenceAddFirst() = default;

  // Non-zero when out holds a proposal. The memory is the selection engine's memory of the
  // previous call.
  int select(const CCardsEx& hand, const CCardsEx& selection, const CCardsEx& memory, CCardsEx& out);

  CCardsHinter* m_pHinter = nullptr;        // not owned
  CCardsRule* m_pRule = nullptr;            // the round's rule checker; not owned
  CCardsIntelligenceFun* m_pFun = nullptr;  // not owned
  int32_t m_nTried = 0;                     // the whole hand or a long straight was proposed

  // Selection analysis (effective levels), refreshed on every call.
  int32_t m_nSelLevelCount = 0;
  int32_t m_nSelLevels[CCardsEx::kLevelSlots] = {};
  int32_t m_nSelCount[CCardsEx::kLevelSlots] = {};
  int32_t m_nSelAtLeast2 = 0;
  int32_t m_nSelHigh2 = -1;
  int32_t m_nSelAtLeast3 = 0;
  int32_t m_nSelHigh3 = -1;
  int32_t m_nSelAtLeast4 = 0;
  int32_t m_nSelHigh4 = -1;
  int32_t m_nSelHighest = -1;
  int32_t m_nSelLowest = 200;
  // Hand analysis.
  int32_t m_nHandCount[CCardsEx::kLevelSlots] = {};
  int32_t m_nHandAtLeast2 = 0;
  int32_t m_nHandHigh2 = -1;
  int32_t m_nHandAtLeast3 = 0;
  int32_t m_nHandHigh3 = -1;
  int32_t m_nHandAtLeast4 = 0;
  int32_t m_nHandHigh4 = -1;

  std::vector<CCardsEx> m_planes;  // runs of two or more triples of the hand
  uint8_t m_bPairsAsAttachments = 1;

private:
  void analyse(const CCardsEx& hand, const CCardsEx& selection);
  void collectPlanes(const CCardsEx& sortedHand);
  int wholeHand(const CCardsEx& sortedHand, CCardsEx& out);
  int decideKind(const CCardsEx& hand, const CCardsEx& selection);

  bool isStraight() const;
  bool isPairStraight() const;
  bool isTripleWithSingle() const;
  bool isTripleWithPair() const;
  bool isFourWithTwo(const CCardsEx& hand) const;
  bool isFourWithTwoPairs(const CCardsEx& hand) const;
  bool isPlaneWithSingles(const CCardsEx& selection) const;
  bool isPlane(const CCardsEx& selection) const;
  bool isPlaneWithPairs(const CCardsEx& selection) const;
  static bool isRocket(const CCardsEx& selection);
  // Pairs the selected cards outside a plane need; -1 when the hand cannot pair them up.
  int pairsNeeded(const CCardsEx& outside) const;

  // The one selected level of which the hand holds four cards; -1 for none or several.
  int oneSelectedFour() const;

  int buildStraight(CCardsEx& hand, const CCardsEx& selection, const CCardsEx& memory, CCardsEx& out);
  int buildPairStraight(CCardsEx& hand, const CCardsEx& selection, const CCardsEx& memory, CCardsEx& out);
  int buildTripleWithSingle(const CCardsEx& hand, CCardsEx& selection, CCardsEx& out) const;
  int buildTripleWithPair(const CCardsEx& hand, CCardsEx& selection, CCardsEx& out) const;
  int buildFourWithTwo(const CCardsEx& hand, CCardsEx& selection, CCardsEx& out) const;
  int buildFourWithTwoPairs(const CCardsEx& hand, CCardsEx& selection, CCardsEx& out) const;
  int buildPlane(const CCardsEx& selection, CCardsEx& out) const;
  int buildPlaneWithSingles(const CCardsEx& hand, const CCardsEx& selection, CCardsEx& out) const;
  int buildPlaneWithPairs(const CCardsEx& hand, const CCardsEx& selection, CCardsEx& out) const;
  // k triples out of the plane candidate around the selected cards matched to it; takes use
  // the selected cards first (removed from `selection`).
  bool buildPlaneCore(const CCardsEx& hand, const CCardsEx& plane, const CCardsEx& matched, int k, CCardsEx& selection,
                      CCardsEx& out, bool pairWings) const;

  // The selection taken level by level into a run of perLevel cards each, gaps filled from
  // the hand (cards used are removed from the hand).
  bool fill(CCardsEx& hand, const CCardsEx& selection, int perLevel, CCardsEx& out) const;
  // Adds single cards from level a on until out holds `target` cards.
  void extend(CCardsEx& hand, int a, bool upward, int target, CCardsEx& out) const;
  // Whether the player extends the selection downward (below what the memory held).
  bool prefersDownward(const CCardsEx& memory) const;
};
