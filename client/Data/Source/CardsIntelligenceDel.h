// Trimming the selection when following: the one group of the selection that beats the last
// play, once per search cycle.
#pragma once

#include <cstdint>

#include "Data/Source/CardsEx.h"

class CCardsHinter;
class CCardsIntelligenceFun;

class CCardsIntelligenceDel {
public:
  CCardsIntelligenceDel() = default;
  virtual ~CCardsIntelligenceDel() = default;

  // Non-zero when out holds the trimmed selection.
  int select(const CCardsEx& last, const CCardsEx& hand, const CCardsEx& selection, CCardsEx& out);

  CCardsHinter* m_pHinter = nullptr;        // the round's hint search; not owned
  CCardsIntelligenceFun* m_pFun = nullptr;  // not owned
  int32_t m_nTried = 0;
};
