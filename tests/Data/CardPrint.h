// A print of card buffers for the tests that hold the card model's answers to recorded values:
// FNV-1a over everything a caller can read of each buffer (entries in order, counts, wild
// numbers, sorted flag, readings, verified flag), so any change of them changes the print.
#pragma once

#include <cstdint>

#include "Data/Source/CardsEx.h"

namespace cardtest {

class Print {
public:
  void Add(int64_t value) {
    for (int i = 0; i < 8; ++i) {
      m_hash ^= static_cast<uint8_t>(value >> (8 * i));
      m_hash *= 0x100000001B3ull;
    }
  }
  void AddCards(const CCardsEx& b) {
    Add(b.count());
    for (int i = 0; i < b.count(); ++i) {
      const CCardsEx::Entry& e = b.entry(i);
      Add(e.shape);
      Add(e.number);
      Add(e.flag);
      Add(e.ownLevel);
      Add(e.effLevel);
    }
    Add(b.knownCount());
    Add(b.wildCount());
    Add(b.wildNumber());
    Add(b.exWildNumber());
    Add(b.knownSorted() ? 1 : 0);
  }
  void AddReadings(const CCardsEx& b) {
    Add(b.readingCount());
    for (int i = 0; i < b.readingCount(); ++i) {
      Add(b.readingType(i));
      Add(b.readingKey(i));
      Add(b.readingLength(i));
    }
    Add(b.readingVerified() ? 1 : 0);
  }
  void AddAll(const CCardsEx& b) {
    AddCards(b);
    AddReadings(b);
  }
  uint64_t value() const { return m_hash; }

private:
  uint64_t m_hash = 0xCBF29CE484222325ull;
};

}  // namespace cardtest
