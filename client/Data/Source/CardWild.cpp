// One-wild-rank card: wild state, substitute and the comparisons that honour it.
#include "Data/Source/CardWild.h"

#include <cstdio>

#include "Data/Source/RoundWildNumbers.h"
#include "sdk/Log/LMLog.h"

CCardWild::CCardWild(uint8_t number, uint8_t shape) : CCard(number, shape) { m_ucWildKind = 1; }

CCardWild::CCardWild(const CCardWild& other) : CCard(other), m_bIsWild(other.m_bIsWild) {
  m_ucWildKind = 1;
  if (other.m_pRealCard) {
    m_pRealCard = std::make_unique<CCard>(other.m_pRealCard->getNumber(), other.m_pRealCard->getShape());
  }
}

CCardWild& CCardWild::operator=(const CCardWild& other) {
  if (this == &other) return *this;
  CCard::operator=(other);
  m_bIsWild = other.m_bIsWild;
  m_pRealCard.reset();
  if (other.m_pRealCard) {
    m_pRealCard = std::make_unique<CCard>(other.m_pRealCard->getNumber(), other.m_pRealCard->getShape());
  }
  return *this;
}

CCardWild::~CCardWild() = default;

void CCardWild::updateWild() {
  m_pRealCard.reset();
  const RoundWildNumbers wild = ReadRoundWildNumbers();
  m_bIsWild = wild.wild != 0 && m_ucNumber == wild.wild;
}

bool CCardWild::bigger(const CCard& other) const {
  const CCardWild* that = dynamic_cast<const CCardWild*>(&other);
  if (that == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[bigger]: not fit class!");
    return false;
  }
  if (isFree()) return that->isFree() ? biggerAsSelf(*that) : true;
  if (that->isFree()) return false;
  return BiggerByFace(*getRealCard(), *that->getRealCard());
}

bool CCardWild::isEqual(const CCard& other) const {
  const CCardWild* that = dynamic_cast<const CCardWild*>(&other);
  if (that == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[bigger]: not fit class!");
    return false;
  }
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
  if (!m_bIsWild || !m_pRealCard) return CCard::toString(buffer, size);
  char own[16];
  char real[16];
  FaceText(m_ucNumber, own, sizeof(own));
  FaceText(m_pRealCard->getNumber(), real, sizeof(real));
  snprintf(buffer, size, "%s->%s", own, real);
  return buffer;
}

void CCardWild::setCard(uint8_t number, uint8_t shape) {
  CCard::setCard(number, shape);
  m_bIsWild = false;
  m_pRealCard.reset();
}

bool CCardWild::biggerAsSelf(const CCard& other) const { return BiggerByFace(*this, other); }

bool CCardWild::changeTo(uint8_t code) {
  if (!m_bIsWild) {
    m_pRealCard.reset();
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[changeTo]: not wild card! number=%d, shape=%d", m_ucNumber, m_ucShape);
    return false;
  }
  auto real = std::make_unique<CCard>(0, 0);
  if (!real->setCardByCode(code)) return false;
  m_pRealCard = std::move(real);
  return true;
}

const CCard* CCardWild::getRealCard() const {
  if (!m_bIsWild) return this;
  if (m_pRealCard) return m_pRealCard.get();
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "[getRealCard]: target NULL!");
  return this;
}
