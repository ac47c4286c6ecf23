// Cards of the 54-card deck: the plain card of the classic game and its level and code rules.
#pragma once

#include <cstddef>
#include <cstdint>

// Level rule: 3..K are 1..11, A 12, 2 13, jokers keep 14 and 15, the blank card 0. Inline, as
// the card's other small rules below: sets make and compare cards by the dozen.
constexpr uint8_t CardLevelOfNumber(uint8_t number) {
  if (number == 0 || number >= 14) return number;
  if (number <= 2) return static_cast<uint8_t>(number + 11);
  return static_cast<uint8_t>(number - 2);
}

class CCard {
public:
  static constexpr uint8_t kSmallJoker = 14;
  static constexpr uint8_t kBigJoker = 15;
  static constexpr uint8_t kMaxCode = 54;

  constexpr CCard(uint8_t number, uint8_t shape)
      : m_ucNumber(number), m_ucShape(shape), m_ucLevel(CardLevelOfNumber(number)) {}
  // Copies face and level; the wild kind stays the one of the class constructed.
  CCard(const CCard& other) : m_ucNumber(other.m_ucNumber), m_ucShape(other.m_ucShape), m_ucLevel(other.m_ucLevel) {}
  CCard& operator=(const CCard& other);
  virtual ~CCard() = default;

  // Recomputes the wild state; a plain card has none.
  virtual void updateWild() {}
  // 0 for a plain card, 1 for a one-wild-rank card, 2 for a two-wild-rank card: what loading a
  // group needs to know of each card, cheaper than a dynamic_cast.
  uint8_t wildKind() const { return m_ucWildKind; }
  // Whether this card ranks above another: level first, then the smaller shape number.
  virtual bool bigger(const CCard& other) const;
  virtual bool isEqual(const CCard& other) const;
  virtual const char* toString(char* buffer, size_t size) const;
  virtual void setCard(uint8_t number, uint8_t shape);

  uint8_t getNumber() const { return m_ucNumber; }
  uint8_t getShape() const { return m_ucShape; }
  uint8_t getLevel() const { return m_ucLevel; }
  // The card's code: number + (shape - 1) * 13, 53/54 for the jokers, 0 for the blank card.
  uint8_t getCode() const { return CodeOf(m_ucNumber, m_ucShape); }

  // Decodes a code (0..54) and lets a wild-capable card recompute its state. Codes from the
  // server above 54 are refused and logged; the card is then left as it was.
  bool setCardByCode(uint8_t code);

  // The plain ordering rule on the cards' own faces, shared by every card class.
  static bool BiggerByFace(const CCard& a, const CCard& b);
  // Splits a code into number and shape; false for a code above 54.
  static bool DecodeCode(uint8_t code, uint8_t* number, uint8_t* shape);
  static uint8_t CodeOf(uint8_t number, uint8_t shape) {
    if (number == kSmallJoker) return 53;
    if (number == kBigJoker) return 54;
    if (number == 0 || shape == 0) return 0;
    return static_cast<uint8_t>(number + (shape - 1) * 13);
  }
  // Writes the face text ("A", "J", "Q", "K", "Joker_j", "Joker_s" or the number).
  static const char* FaceText(uint8_t number, char* buffer, size_t size);
  // The plain card of a code (0..54) as DecodeCode gives it; one shared constant per code.
  static const CCard& FaceOfCode(uint8_t code) { return s_faces[code]; }

protected:
  uint8_t m_ucNumber;
  uint8_t m_ucShape;
  uint8_t m_ucLevel;
  uint8_t m_ucWildKind = 0;

private:
  static const CCard s_faces[kMaxCode + 1];
};
