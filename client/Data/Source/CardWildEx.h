// Card of the two-wild-rank game: wild when its number is either wild number of the round.
#pragma once

#include "Data/Source/CardWild.h"

class CCardWildEx : public CCardWild {
public:
  CCardWildEx(uint8_t number, uint8_t shape) : CCardWild(number, shape) { m_ucWildKind = 2; }
  // Copies face, level, isWild and the substitute; isExWild waits for the next updateWild.
  CCardWildEx(const CCardWildEx& other) : CCardWild(other) { m_ucWildKind = 2; }
  CCardWildEx& operator=(const CCardWildEx& other);
  ~CCardWildEx() override = default;

  void updateWild() override;
  // updateWild with the round's two wild numbers already read (0 when none).
  void applyWild(int wildNumber, int exWildNumber) {
    CCardWild::applyWild(wildNumber);
    m_bIsExWild = exWildNumber != 0 && m_ucNumber == exWildNumber;
    if (m_bIsExWild) m_bIsWild = true;
  }

  bool isExWild() const { return m_bIsExWild; }

private:
  friend class CardSet;

  // A copy that keeps isExWild as well: what a card set does when it moves its cards.
  struct Exact {};
  CCardWildEx(const CCardWildEx& other, Exact) : CCardWild(other) {
    m_ucWildKind = 2;
    m_bIsExWild = other.m_bIsExWild;
  }
};
