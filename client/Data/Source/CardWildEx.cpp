// Two-wild-rank card: the second wild number makes a card wild as well.
#include "Data/Source/CardWildEx.h"

#include "Data/Source/RoundWildNumbers.h"

CCardWildEx::CCardWildEx(uint8_t number, uint8_t shape) : CCardWild(number, shape) { m_ucWildKind = 2; }

CCardWildEx::CCardWildEx(const CCardWildEx& other) : CCardWild(other) { m_ucWildKind = 2; }

CCardWildEx& CCardWildEx::operator=(const CCardWildEx& other) {
  CCardWild::operator=(other);
  m_bIsExWild = false;
  return *this;
}

CCardWildEx::~CCardWildEx() = default;

void CCardWildEx::updateWild() {
  CCardWild::updateWild();
  const RoundWildNumbers wild = ReadRoundWildNumbers();
  m_bIsExWild = wild.exWild != 0 && m_ucNumber == wild.exWild;
  if (m_bIsExWild) m_bIsWild = true;
}
