// Two-wild-rank card: the second wild number makes a card wild as well.
#include "Data/Source/CardWildEx.h"

#include "Data/Source/RoundWildNumbers.h"

static_assert(sizeof(CCardWildEx) == 32, "a wild card and its substitute fit one half of a cache line");

CCardWildEx::CCardWildEx(uint8_t number, uint8_t shape) : CCardWild(number, shape) { m_ucWildKind = 2; }

CCardWildEx::CCardWildEx(const CCardWildEx& other) : CCardWild(other) { m_ucWildKind = 2; }

CCardWildEx& CCardWildEx::operator=(const CCardWildEx& other) {
  CCardWild::operator=(other);
  m_bIsExWild = false;
  return *this;
}

void CCardWildEx::updateWild() {
  const RoundWildNumbers wild = ReadRoundWildNumbers();
  applyWild(wild.wild, wild.exWild);
}

void CCardWildEx::applyWild(int wildNumber, int exWildNumber) {
  CCardWild::applyWild(wildNumber);
  m_bIsExWild = exWildNumber != 0 && m_ucNumber == exWildNumber;
  if (m_bIsExWild) m_bIsWild = true;
}
