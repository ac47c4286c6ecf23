// Dealt hands against the plays of the fixed-seed corpus, shared by the hint and selection
// benchmarks and by the test that keeps their answers unchanged: hint requests (a typed play and
// a hand of 20) and selection cycles (a hand of 17 to 20 and a few growing selections).
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardsEx.h"

namespace cardtest {

struct HintRequest {
  CCardsEx last;
  CCardsEx hand;
};

struct HintRequests {
  int wild = 0;
  int exWild = 0;
  std::vector<HintRequest> all;
};

// Up to `wanted` hands of 20 cards against typed plays; wantedWild 0: hands without wild cards,
// 1: hands with some. The corpus's wild numbers of the mode.
inline HintRequests MakeHintRequests(WildMode mode, uint32_t seed, int wantedWild, size_t wanted = 2000) {
  HintRequests r;
  std::mt19937 rng(seed);
  for (const CorpusGroup& g : CardCorpus::Make(mode, 20000, seed)) {
    if (r.all.size() >= wanted) break;
    ScopedWild wild(g.wild, g.exWild);
    r.wild = g.wild;
    r.exWild = g.exWild;
    CardSet last;
    last.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
    HintRequest q;
    q.last.initFromSet(last);
    if (q.last.readingCount() == 0) continue;
    // Hands without wild cards are dealt from the cards that are not wild: the same hands as
    // dealing all and keeping those, in numbers enough for every mode.
    std::vector<uint8_t> deck;
    for (uint8_t c = 1; c <= 54; ++c) {
      const int number = c >= 53 ? 0 : (c - 1) % 13 + 1;
      const bool wildCard = number != 0 && (number == g.wild || number == g.exWild);
      if (wantedWild != 0 || !wildCard) deck.push_back(c);
    }
    std::shuffle(deck.begin(), deck.end(), rng);
    CardSet hand;
    hand.AddCardsByCode(deck.data(), 20);
    q.hand.loadCards(hand);
    const int wilds = q.hand.wildCount();
    if (wantedWild == 0 && wilds != 0) continue;
    if (wantedWild > 0 && wilds == 0) continue;
    q.hand.sortByLevel();
    r.all.push_back(q);
  }
  return r;
}

constexpr int kChangesPerCycle = 4;

struct SelectionCycle {
  CCardsEx last;
  CCardsEx hand;
  std::vector<CCardsEx> selections;  // successive selections
};

struct SelectionCycles {
  int wild = 0;
  int exWild = 0;
  std::vector<SelectionCycle> all;
};

inline int NumberOfCode(uint8_t code) { return code >= 53 ? code - 39 : (code - 1) % 13 + 1; }

// Up to 500 hands of 17 to 20 cards; selections grow from a number of the hand one card at a
// time. Following: against the corpus's typed plays; leading: nothing to beat.
inline SelectionCycles MakeSelectionCycles(WildMode mode, uint32_t seed, bool following) {
  SelectionCycles r;
  std::mt19937 rng(seed);
  for (const CorpusGroup& g : CardCorpus::Make(mode, 3000, seed)) {
    if (r.all.size() >= 500) break;
    ScopedWild wild(g.wild, g.exWild);
    r.wild = g.wild;
    r.exWild = g.exWild;
    SelectionCycle c;
    if (following) {
      CardSet last;
      last.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
      c.last.initFromSet(last);
      if (c.last.readingCount() == 0) continue;
    }
    std::vector<uint8_t> deck;
    for (uint8_t code = 1; code <= 54; ++code) deck.push_back(code);
    std::shuffle(deck.begin(), deck.end(), rng);
    deck.resize(17 + rng() % 4);
    c.hand = LoadCodes(deck);
    std::vector<uint8_t> chosen;
    const uint8_t first = deck[rng() % deck.size()];
    for (uint8_t code : deck) {
      if (NumberOfCode(code) == NumberOfCode(first)) chosen.push_back(code);
    }
    for (int k = 0; k < kChangesPerCycle; ++k) {
      c.selections.push_back(LoadCodes(chosen));
      const uint8_t more = deck[rng() % deck.size()];
      if (std::find(chosen.begin(), chosen.end(), more) == chosen.end()) chosen.push_back(more);
    }
    r.all.push_back(c);
  }
  return r;
}

}  // namespace cardtest
