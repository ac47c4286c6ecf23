// Fixed-seed corpus of card groups for the recognition property test and the benchmarks:
// random groups dealt from one deck, many of them shaped like plays (runs of equal numbers,
// kickers, wild cards), in the classic, one-wild and two-wild modes.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace cardtest {

struct CorpusGroup {
  int wild = 0;
  int exWild = 0;
  std::vector<uint8_t> codes;  // distinct card codes 1..54
};

enum class WildMode { kClassic, kOneWild, kTwoWild };

class CardCorpus {
public:
  static std::vector<CorpusGroup> Make(WildMode mode, int groups, uint32_t seed) {
    CardCorpus corpus(seed);
    std::vector<CorpusGroup> out;
    out.reserve(static_cast<size_t>(groups));
    for (int i = 0; i < groups; ++i) out.push_back(corpus.Next(mode));
    return out;
  }

private:
  explicit CardCorpus(uint32_t seed) : m_rng(seed) {}

  int Below(int n) { return static_cast<int>(m_rng() % static_cast<uint32_t>(n)); }

  static uint8_t Code(int number, int shape) {
    if (number >= 14) return static_cast<uint8_t>(number == 14 ? 53 : 54);
    return static_cast<uint8_t>(number + (shape - 1) * 13);
  }

  // Takes up to `copies` unused cards of a number (any shapes); jokers have one copy.
  void Take(int number, int copies, bool* used, CorpusGroup& g) {
    const int shapes = number >= 14 ? 1 : 4;
    const int start = Below(4);
    for (int s = 0; s < shapes && copies > 0; ++s) {
      const uint8_t code = Code(number, (start + s) % 4 + 1);
      if (used[code]) continue;
      used[code] = true;
      g.codes.push_back(code);
      --copies;
    }
  }

  static int NumberOfLevel(int level) { return level <= 11 ? level + 2 : (level <= 13 ? level - 11 : level); }

  CorpusGroup Next(WildMode mode) {
    CorpusGroup g;
    if (mode != WildMode::kClassic) g.wild = 1 + Below(13);
    if (mode == WildMode::kTwoWild) {
      do {
        g.exWild = 1 + Below(13);
      } while (g.exWild == g.wild);
    }
    bool used[55] = {};
    const int style = Below(4);
    if (style == 0) {
      // Any cards of the deck.
      const int size = 1 + Below(12);
      while (static_cast<int>(g.codes.size()) < size) Take(1 + Below(15), 1, used, g);
    } else {
      // A run of levels with equal copies each, kickers and wild cards around it.
      const int length = 1 + Below(style == 1 ? 6 : 3);
      const int copies = 1 + Below(4);
      const int start = 1 + Below(13);
      for (int l = start; l < start + length && l <= 13; ++l) Take(NumberOfLevel(l), copies, used, g);
      const int extras = Below(4);
      for (int i = 0; i < extras; ++i) {
        // The copies are drawn before the number: the recorded prints were made in that order.
        const int extraCopies = 1 + Below(2);
        Take(1 + Below(15), extraCopies, used, g);
      }
      if (g.wild != 0) {
        const int wilds = Below(style == 3 ? 6 : 3);
        for (int i = 0; i < wilds; ++i) {
          Take(g.exWild != 0 && Below(2) == 0 ? g.exWild : g.wild, 1, used, g);
        }
      }
    }
    if (g.codes.size() > 20) g.codes.resize(20);
    // Deal order: shuffle so that recognition never sees the groups pre-sorted.
    for (size_t i = g.codes.size(); i > 1; --i) {
      const size_t j = static_cast<size_t>(Below(static_cast<int>(i)));
      const uint8_t t = g.codes[i - 1];
      g.codes[i - 1] = g.codes[j];
      g.codes[j] = t;
    }
    return g;
  }

  std::mt19937 m_rng;
};

}  // namespace cardtest
