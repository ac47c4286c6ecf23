// One-wild-rank card: wild state, substitute and the comparisons that honour it.
#include "Data/Source/CardWild.h"

#include <cstdio>

#include "Data/Source/RoundWildNumbers.h"
#include "sdk/Log/LMLog.h"

// Wild state and substitute are taken over as they stand, with no look at the round's wild number.
CCardWild& CCardWild::operator=(const CCardWild& other) {
  if (this == &other) return *this;
  CCard::operator=(other);
  m_bIsWild = other.m_bIsWild;
  m_bHasRealCard = other.m_bHasRealCard;
  m_ucRealCode = other.m_ucRealCode;
  return *this;
}

// Any substitute is lost here, so changeTo has to come after this call.
void CCardWild::updateWild() { applyWild(ReadRoundWildNumbers().wild); }

namespace {

// Only the wild classes mark a wild kind: a check that needs no cast through the type info.
const CCardWild* AsWild(const CCard& card) {
  // The static_cast is valid only because a nonzero kind marks a CCardWild or a class derived from
  // it.
  return card.wildKind() != 0 ? static_cast<const CCardWild*>(&card) : nullptr;
}

}  // namespace

bool CCardWild::bigger(const CCard& other) const {
  const CCardWild* that = AsWild(other);
  if (that == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[bigger]: not fit class!");
    return false;
  }
  // Free cards are settled first, since getRealCard logs an error for them. A free card beats one
  // that isn't free; a wild 7 standing for a 9 compares as the 9.
  if (isFree()) return that->isFree() ? biggerAsSelf(*that) : true;
  if (that->isFree()) return false;
  return BiggerByFace(*getRealCard(), *that->getRealCard());
}

bool CCardWild::isEqual(const CCard& other) const {
  const CCardWild* that = AsWild(other);
  if (that == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[bigger]: not fit class!");
    return false;
  }
  // A free card equals only another free card of the same face, while a substituted one equals the
  // card it stands for.
  if (isFree()) {
    return that->isFree() && m_ucShape == that->m_ucShape && m_ucNumber == that->m_ucNumber;
  }
  if (that->isFree()) return false;
  const CCard* mine = getRealCard();
  const CCard* theirs = that->getRealCard();
  return mine->getShape() == theirs->getShape() && mine->getNumber() == theirs->getNumber();
}

const char* CCardWild::toString(char* buffer, size_t size) const {
  if (buffer == nullptr || size == 0) return buffer;
  if (!m_bIsWild || !m_bHasRealCard) return CCard::toString(buffer, size);
  char own[16];
  char real[16];
  FaceText(m_ucNumber, own, sizeof(own));
  FaceText(FaceOfCode(m_ucRealCode).getNumber(), real, sizeof(real));
  snprintf(buffer, size, "%s->%s", own, real);
  return buffer;
}

// The card stays non-wild even if the new number is the round's wild one, until updateWild or
// applyWild runs.
void CCardWild::setCard(uint8_t number, uint8_t shape) {
  CCard::setCard(number, shape);
  m_bIsWild = false;
  m_bHasRealCard = false;
}

bool CCardWild::biggerAsSelf(const CCard& other) const { return BiggerByFace(*this, other); }

bool CCardWild::changeTo(uint8_t code) {
  if (!m_bIsWild) {
    // realCard() tests this flag alone, so a stale substitute would still show on a non-wild card.
    m_bHasRealCard = false;
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[changeTo]: not wild card! number=%d, shape=%d", m_ucNumber, m_ucShape);
    return false;
  }
  // setCardByCode's refusal and record, leaving the substitute as it was.
  if (code > kMaxCode) return CCard(0, 0).setCardByCode(code);
  m_ucRealCode = code;
  m_bHasRealCard = true;
  return true;
}

// Never null: the result is this card or the shared face of the code, so the caller must not
// delete it.
const CCard* CCardWild::getRealCard() const {
  if (!m_bIsWild) return this;
  if (m_bHasRealCard) return &FaceOfCode(m_ucRealCode);
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "[getRealCard]: target NULL!");
  return this;
}
