// Trimming the selection when leading: a straight or a pair straight hidden in the selection,
// once per search cycle.
#pragma once

#include <cstdint>

#include "Data/Source/CardsEx.h"

class CCardsIntelligenceDelFirst {
public:
  // A run of qualifying levels found by one scan.
  struct Run {
    int32_t start = 0;
    int32_t end = 0;
    int32_t extra = 0;
  };

  CCardsIntelligenceDelFirst() = default;
  virtual ~CCardsIntelligenceDelFirst() = default;

  // Non-zero when out holds the trimmed selection.
  int select(const CCardsEx& selection, CCardsEx& out);

  CCardsEx m_working;
  int8_t m_counts[CCardsEx::kLevelSlots] = {};
  Run m_singles;
  Run m_pairs;
  Run m_triples;
  int32_t m_nTried = 0;

private:
  void scan(int minCount, int minLength, Run& run) const;
  // The first `perLevel` cards of every level group of the working buffer within the run.
  void take(const Run& run, int perLevel, CCardsEx& out) const;
};
