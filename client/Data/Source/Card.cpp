// Plain card: face, level and code rules.
#include "Data/Source/Card.h"

#include <cstdio>

#include "sdk/Log/LMLog.h"

// Keeps a card's number, shape and level in step and converts between codes, faces and text. A
// code passes through DecodeCode into number and shape, the level is derived from the number, and
// the comparisons then read those fields. Assignment copies these three and leaves m_ucWildKind
// alone: the kind tells which class the target object is, and CardSet casts by it, so a copied
// kind could make a plain card be read as a wild one.
CCard& CCard::operator=(const CCard& other) {
  m_ucNumber = other.m_ucNumber;
  m_ucShape = other.m_ucShape;
  m_ucLevel = other.m_ucLevel;
  return *this;
}

// Number 2 has level 13 and so beats an ace (12) and a king (11); at equal levels shape 1 beats
// shape 4. Equal faces give false both ways, the strict order a standard sort needs.
bool CCard::BiggerByFace(const CCard& a, const CCard& b) {
  if (a.m_ucLevel != b.m_ucLevel) return a.m_ucLevel > b.m_ucLevel;
  return a.m_ucShape < b.m_ucShape;
}

bool CCard::bigger(const CCard& other) const { return BiggerByFace(*this, other); }

bool CCard::isEqual(const CCard& other) const { return m_ucShape == other.m_ucShape && m_ucNumber == other.m_ucNumber; }

const char* CCard::FaceText(uint8_t number, char* buffer, size_t size) {
  // With no room nothing is written, not even a terminator.
  if (buffer == nullptr || size == 0) return buffer;
  switch (number) {
    case 1: snprintf(buffer, size, "A"); break;
    case 11: snprintf(buffer, size, "J"); break;
    case 12: snprintf(buffer, size, "Q"); break;
    case 13: snprintf(buffer, size, "K"); break;
    case kSmallJoker: snprintf(buffer, size, "Joker_j"); break;
    case kBigJoker: snprintf(buffer, size, "Joker_s"); break;
    default: snprintf(buffer, size, "%d", number); break;
  }
  return buffer;
}

const char* CCard::toString(char* buffer, size_t size) const { return FaceText(m_ucNumber, buffer, size); }

void CCard::setCard(uint8_t number, uint8_t shape) {
  m_ucNumber = number;
  m_ucShape = shape;
  m_ucLevel = CardLevelOfNumber(number);
}

// Code order: the blank card, 1..13 of each shape 1..4, then the two jokers (DecodeCode's
// faces). Constant-initialised: a substitute may be read before any other static is made.
// clang-format off
const CCard CCard::s_faces[kMaxCode + 1] = {
    {0, 0},
    {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1},
    {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}, {13, 2},
    {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 3}, {13, 3},
    {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 4}, {12, 4}, {13, 4},
    {kSmallJoker, 0}, {kBigJoker, 0},
};
// clang-format on

bool CCard::DecodeCode(uint8_t code, uint8_t* number, uint8_t* shape) {
  // A refused code leaves both outputs untouched.
  if (code > kMaxCode) return false;
  if (code == 0) {
    *number = 0;
    *shape = 0;
  } else if (code >= 53) {
    *number = static_cast<uint8_t>(code == 53 ? kSmallJoker : kBigJoker);
    *shape = 0;
  } else {
    // The last number of each shape divides evenly: code 13 leaves 0 and becomes number 13 of
    // shape 1, code 14 leaves 1 and becomes number 1 of shape 2.
    const uint8_t rest = static_cast<uint8_t>(code % 13);
    *number = rest == 0 ? 13 : rest;
    *shape = static_cast<uint8_t>((code - 1) / 13 + 1);
  }
  return true;
}

bool CCard::setCardByCode(uint8_t code) {
  uint8_t number = 0;
  uint8_t shape = 0;
  // Decoding goes into locals so that a refused code cannot leave the card half changed.
  if (!DecodeCode(code, &number, &shape)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[setCardByCode]: card code %d refused!", code);
    return false;
  }
  m_ucNumber = number;
  m_ucShape = shape;
  m_ucLevel = CardLevelOfNumber(number);
  // Comes last, because an override recomputes the wild state from the new face.
  updateWild();
  return true;
}
