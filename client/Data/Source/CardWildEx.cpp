// Two-wild-rank card: the second wild number makes a card wild as well.
#include "Data/Source/CardWildEx.h"

#include "Data/Source/RoundWildNumbers.h"

static_assert(sizeof(CCardWildEx) == 16, "a wild card and its substitute fit a quarter of a cache line");

CCardWildEx& CCardWildEx::operator=(const CCardWildEx& other) {
  CCardWild::operator=(other);
  m_bIsExWild = false;
  return *this;
}

void CCardWildEx::updateWild() {
  const RoundWildNumbers wild = ReadRoundWildNumbers();
  applyWild(wild.wild, wild.exWild);
}
