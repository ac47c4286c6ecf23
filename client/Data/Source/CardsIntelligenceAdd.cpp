// Helpers shared by the completing strategies of the automatic card selection.
#include "Data/Source/CardsIntelligenceAdd.h"

#include <cstddef>

#include "Data/Source/CardType.h"
#include "Data/Source/CardsIntelligenceFun.h"

namespace {

constexpr int kLevels = CCardsEx::kLevelSlots;

int NumberLevel(const CCardsEx::Entry& e) { return CCardsEx::levelOfNumber(e.number); }

void Append(CCardsEx& out, const CCardsEx::Entry& e) {
  out.addCard(e.shape, e.number, e.ownLevel, e.effLevel);
}

bool SameCard(const CCardsEx::Entry& a, const CCardsEx::Entry& b) {
  return a.shape == b.shape && a.number == b.number;
}

// The same card removed, else the first card of its number level.
bool Consume(CCardsEx& cards, const CCardsEx::Entry& card) {
  const CCardsIntelligenceFun fun;
  return fun.removeCardOrSameLevel(cards, card);
}


}  // namespace

bool CCardsIntelligenceAdd::takeCards(const CCardsEx& hand, int numberLevel, int n,
                                      CCardsEx& selection, CCardsEx& out) {
  CCardsEx taken;
  for (int i = 0; i < selection.count() && taken.count() < n; ++i) {
    if (NumberLevel(selection.entry(i)) == numberLevel) Append(taken, selection.entry(i));
  }
  // Removed only after the walk: removal reorders the buffer.
  for (int t = 0; t < taken.count(); ++t) selection.removeCard(taken.entry(t).shape, taken.entry(t).number);
  for (int i = 0; i < hand.count() && taken.count() < n; ++i) {
    const CCardsEx::Entry& e = hand.entry(i);
    if (NumberLevel(e) != numberLevel) continue;
    bool already = false;
    for (int t = 0; t < taken.count(); ++t) already = already || SameCard(taken.entry(t), e);
    if (!already) Append(taken, e);
  }
  for (int t = 0; t < taken.count(); ++t) Append(out, taken.entry(t));
  return taken.count() == n;
}

bool CCardsIntelligenceAdd::takeFromHand(CCardsEx& hand, CCardsEx& out, int numberLevel, int k) {
  const CCardsIntelligenceFun fun;
  for (int i = 0; i < k; ++i) {
    if (!fun.removeByLevel(hand, numberLevel, out)) return false;
  }
  return true;
}

bool CCardsIntelligenceAdd::mergeSelection(const CCardsEx& candidate, const CCardsEx& selection,
                                           CCardsEx& merged, CCardsEx& outside) {
  merged.reset();
  outside.reset();
  merged.setWildNumbers(candidate.wildNumber(), candidate.exWildNumber());
  CCardsEx rest;
  rest = candidate;
  for (int i = 0; i < selection.count(); ++i) {
    const CCardsEx::Entry& e = selection.entry(i);
    if (Consume(rest, e)) {
      Append(merged, e);
    } else {
      Append(outside, e);
    }
  }
  merged.sortByLevel();
  for (int i = 0; i < rest.count(); ++i) Append(merged, rest.entry(i));
  if (candidate.readingCount() > 0) {
    merged.setReading(candidate.readingType(0), candidate.readingKey(0), candidate.readingLength(0));
  }
  return outside.count() == 0;
}

bool CCardsIntelligenceAdd::commonCards(const std::vector<CCardsEx>& candidates, CCardsEx& out) {
  out.reset();
  if (candidates.empty()) return false;
  out = candidates.front();
  for (size_t c = 1; c < candidates.size(); ++c) {
    CCardsEx shared;
    shared.setWildNumbers(out.wildNumber(), out.exWildNumber());
    CCardsEx other;
    other = candidates[c];
    for (int i = 0; i < out.count(); ++i) {
      const int before = other.count();
      other.removeCard(out.entry(i).shape, out.entry(i).number);
      if (other.count() < before) Append(shared, out.entry(i));
    }
    out = shared;
    if (out.count() == 0) return false;
  }
  return true;
}

namespace {

template <typename Better>
bool Pick(const std::vector<CCardsEx>& candidates, int level, bool lowestCard, CCardsEx& out,
          Better better) {
  int chosen = -1;
  int chosenLevel = 0;
  for (size_t c = 0; c < candidates.size(); ++c) {
    const CCardsEx& cand = candidates[c];
    if (cand.readingCount() > 0 && cand.readingType(0) >= E_CARD_TYPE_BOMB) break;
    if (cand.count() == 0) continue;
    int edge = NumberLevel(cand.entry(0));
    for (int i = 1; i < cand.count(); ++i) {
      const int l = NumberLevel(cand.entry(i));
      edge = lowestCard ? (l < edge ? l : edge) : (l > edge ? l : edge);
    }
    if (!better(edge, level)) continue;
    if (chosen < 0 || (lowestCard ? edge > chosenLevel : edge < chosenLevel)) {
      chosen = static_cast<int>(c);
      chosenLevel = edge;
    }
  }
  if (chosen < 0) return false;
  out = candidates[static_cast<size_t>(chosen)];
  return true;
}

}  // namespace

bool CCardsIntelligenceAdd::pickBelow(const std::vector<CCardsEx>& candidates, int level,
                                      CCardsEx& out) {
  return Pick(candidates, level, true, out, [](int edge, int l) { return edge <= l; });
}

bool CCardsIntelligenceAdd::pickAbove(const std::vector<CCardsEx>& candidates, int level,
                                      CCardsEx& out) {
  return Pick(candidates, level, false, out, [](int edge, int l) { return edge >= l; });
}

void CCardsIntelligenceAdd::stripGroups(std::vector<CCardsEx>& candidates, int k) {
  for (CCardsEx& cand : candidates) {
    int perLevel[kLevels] = {};
    for (int i = 0; i < cand.count(); ++i) ++perLevel[NumberLevel(cand.entry(i))];
    for (int i = cand.count() - 1; i >= 0; --i) {
      if (perLevel[NumberLevel(cand.entry(i))] == k) cand.removeAt(i);
    }
    cand.sortByLevel();
  }
}
