// Card of the one-wild-rank game: may be a wild card and stand for another card.
#pragma once

#include "Data/Source/Card.h"

class CCardWild : public CCard {
public:
  // Inline, as the copy and applyWild: sets make their cards by the dozen.
  CCardWild(uint8_t number, uint8_t shape) : CCard(number, shape) { m_ucWildKind = 1; }
  // A copy holds the same substitute as a value of its own.
  CCardWild(const CCardWild& other)
      : CCard(other),
        m_bIsWild(other.m_bIsWild),
        m_bHasRealCard(other.m_bHasRealCard),
        m_ucRealCode(other.m_ucRealCode) {
    m_ucWildKind = 1;
  }
  CCardWild& operator=(const CCardWild& other);
  ~CCardWild() override = default;

  // Drops the substitute and recomputes isWild from the round's wild number.
  void updateWild() override;
  // updateWild with the round's wild number already read (0 when none).
  void applyWild(int wildNumber) {
    m_bHasRealCard = false;
    m_bIsWild = wildNumber != 0 && m_ucNumber == wildNumber;
  }
  bool bigger(const CCard& other) const override;
  bool isEqual(const CCard& other) const override;
  const char* toString(char* buffer, size_t size) const override;
  void setCard(uint8_t number, uint8_t shape) override;
  // `bigger` on the cards' own faces, ignoring substitutes.
  virtual bool biggerAsSelf(const CCard& other) const;

  // Makes a wild card stand for the card of a code. Refused (and logged) on a card that is not
  // wild, and for a code above 54.
  bool changeTo(uint8_t code);
  // The card this one plays as: itself when not wild, the substitute when it has one.
  const CCard* getRealCard() const;

  bool isWild() const { return m_bIsWild; }
  bool isFree() const { return m_bIsWild && !m_bHasRealCard; }
  const CCard* realCard() const { return m_bHasRealCard ? &FaceOfCode(m_ucRealCode) : nullptr; }

protected:
  bool m_bIsWild = false;
  bool m_bHasRealCard = false;
  // The two-wild-rank card's flag, kept here in the bytes the plain card leaves free so that a
  // card of either wild class stays 16 bytes.
  bool m_bIsExWild = false;
  // The substitute as its code (its face is the shared one of that code): a card set holds its
  // cards in place, and lists of sets stay compact in memory.
  uint8_t m_ucRealCode = 0;
};
