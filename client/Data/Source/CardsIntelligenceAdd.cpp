// Completing the selection when following, and the helpers shared by the completing strategies
// of the automatic card selection.
#include "Data/Source/CardsIntelligenceAdd.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "Data/Source/CardType.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsIntelligenceFun.h"
#include "Data/Source/CardsRule.h"

namespace {

constexpr int kLevels = CCardsEx::kLevelSlots;

int NumberLevel(const CCardsEx::Entry& e) { return CCardsEx::levelOfNumber(e.number); }

void Append(CCardsEx& out, const CCardsEx::Entry& e) { out.addCard(e.shape, e.number, e.ownLevel, e.effLevel); }

bool SameCard(const CCardsEx::Entry& a, const CCardsEx::Entry& b) { return a.shape == b.shape && a.number == b.number; }

// The same card removed, else the first card of its number level.
bool Consume(CCardsEx& cards, const CCardsEx::Entry& card) {
  const CCardsIntelligenceFun fun;
  return fun.removeCardOrSameLevel(cards, card);
}

}  // namespace

bool CCardsIntelligenceAdd::takeCards(const CCardsEx& hand, int numberLevel, int n, CCardsEx& selection,
                                      CCardsEx& out) {
  CCardsEx taken;
  for (int i = 0; i < selection.count() && taken.count() < n; ++i) {
    if (NumberLevel(selection.entry(i)) == numberLevel) Append(taken, selection.entry(i));
  }
  // Removed only after the walk: removal reorders the buffer.
  for (int t = 0; t < taken.count(); ++t) selection.removeCard(taken.entry(t).shape, taken.entry(t).number);
  // A card already in out is never taken twice: rules take several levels into one proposal.
  for (int i = 0; i < hand.count() && taken.count() < n; ++i) {
    const CCardsEx::Entry& e = hand.entry(i);
    if (NumberLevel(e) != numberLevel) continue;
    bool already = false;
    for (int t = 0; t < taken.count(); ++t) already = already || SameCard(taken.entry(t), e);
    for (int t = 0; t < out.count(); ++t) already = already || SameCard(out.entry(t), e);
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

bool CCardsIntelligenceAdd::mergeSelection(const CCardsEx& candidate, const CCardsEx& selection, CCardsEx& merged,
                                           CCardsEx& outside) {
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
bool Pick(const std::vector<CCardsEx>& candidates, int level, bool lowestCard, CCardsEx& out, Better better) {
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

bool CCardsIntelligenceAdd::pickBelow(const std::vector<CCardsEx>& candidates, int level, CCardsEx& out) {
  return Pick(candidates, level, true, out, [](int edge, int l) { return edge <= l; });
}

bool CCardsIntelligenceAdd::pickAbove(const std::vector<CCardsEx>& candidates, int level, CCardsEx& out) {
  return Pick(candidates, level, false, out, [](int edge, int l) { return edge >= l; });
}

void CCardsIntelligenceAdd::stripGroups(std::vector<CCardsEx>& candidates, int k) {
  for (CCardsEx& cand : candidates) stripGroup(cand, k);
}

void CCardsIntelligenceAdd::stripGroup(CCardsEx& cand, int k) {
  int perLevel[kLevels] = {};
  for (int i = 0; i < cand.count(); ++i) ++perLevel[NumberLevel(cand.entry(i))];
  for (int i = cand.count() - 1; i >= 0; --i) {
    if (perLevel[NumberLevel(cand.entry(i))] == k) cand.removeAt(i);
  }
  cand.sortByLevel();
}

bool CCardsIntelligenceAdd::countByNumberLevel(const CCardsEx& cards, int counts[kLevels]) {
  for (int l = 0; l < kLevels; ++l) counts[l] = 0;
  for (int i = 0; i < cards.count(); ++i) {
    const int l = NumberLevel(cards.entry(i));
    if (l >= kLevels) return false;
    ++counts[l];
  }
  return true;
}

int CCardsIntelligenceAdd::countOutside(const int candidate[kLevels], const int selection[kLevels],
                                        int outside[kLevels]) {
  // A selected card takes the same card or else any card of its number level: per level, the
  // selected cards beyond the candidate's stay outside.
  int n = 0;
  for (int l = 0; l < kLevels; ++l) {
    outside[l] = selection[l] > candidate[l] ? selection[l] - candidate[l] : 0;
    n += outside[l];
  }
  return n;
}

// ---- Completion when following -------------------------------------------------------------

namespace {

constexpr int kTwoLevel = 13;
constexpr int kSmallJokerNumber = 14;
constexpr int kBigJokerNumber = 15;

int TypeOf(const CCardsEx& cards) { return cards.readingCount() > 0 ? cards.readingType(0) : E_CARD_TYPE_NONE; }

int KeyOf(const CCardsEx& cards) { return cards.readingCount() > 0 ? cards.readingKey(0) : 0; }

int HighestLevel(const CCardsEx& cards) {
  int high = -1;
  for (int i = 0; i < cards.count(); ++i) high = cards.entry(i).effLevel > high ? cards.entry(i).effLevel : high;
  return high;
}

// Cards per number level.
void CountNumberLevels(const CCardsEx& cards, int counts[kLevels]) {
  for (int l = 0; l < kLevels; ++l) counts[l] = 0;
  for (int i = 0; i < cards.count(); ++i) ++counts[NumberLevel(cards.entry(i))];
}

// The distinct number levels present, ascending; answers how many.
int ListNumberLevels(const int counts[kLevels], int* levels) {
  int n = 0;
  for (int l = 0; l < kLevels; ++l) {
    if (counts[l] > 0) levels[n++] = l;
  }
  return n;
}

int RoundUpEven(int n) { return (n + 1) / 2 * 2; }

// Pairs needed to hold the cards counted per number level.
int PairsFor(const int perLevel[kLevels]) {
  int pairs = 0;
  for (int l = 0; l < kLevels; ++l) pairs += (perLevel[l] + 1) / 2;
  return pairs;
}

// Counts of a candidate after stripGroup(k) for each k in strip; false when nothing is left.
bool StripCounts(int counts[kLevels], std::initializer_list<int> strip) {
  bool left = false;
  for (int l = 0; l < kLevels; ++l) {
    for (int k : strip) counts[l] = counts[l] == k ? 0 : counts[l];
    left = left || counts[l] != 0;
  }
  return left;
}

// Appends a copy of a merged group: what a copy gives (sorted, with the reading), made in place.
void KeepCopy(std::vector<CCardsEx>& kept, const CCardsEx& merged) {
  kept.emplace_back();
  kept.back() = merged;
  kept.back().sortByLevel();
}

// The cards of a group as shape and number, each once per entry, in no order.
struct Faces {
  uint16_t face[CCardsEx::kMaxEntries];
  int n = 0;

  static uint16_t Of(const CCardsEx::Entry& e) {
    return static_cast<uint16_t>(static_cast<uint8_t>(e.shape) | static_cast<uint8_t>(e.number) << 8);
  }
  void add(const CCardsEx::Entry& e) { face[n++] = Of(e); }
  void addAll(const CCardsEx& cards) {
    for (int i = 0; i < cards.count(); ++i) add(cards.entry(i));
  }
  // Takes out one card of the entry's face; false when there is none.
  bool take(const CCardsEx::Entry& e) {
    const uint16_t f = Of(e);
    for (int i = 0; i < n; ++i) {
      if (face[i] != f) continue;
      face[i] = face[--n];
      return true;
    }
    return false;
  }
};

// The entries stripGroup(k) for each k in `strip` leaves, by the group's counts per number level
// (`counts`), in the group's order; answers how many. Stripping one k leaves the other levels'
// counts as they were, so the levels that leave are those of k cards from the start.
int StrippedByCounts(const CCardsEx& group, const int* counts, std::initializer_list<int> strip, CCardsEx::Entry* out) {
  int n = 0;
  for (int i = 0; i < group.count(); ++i) {
    const int inLevel = counts[NumberLevel(group.entry(i))];
    bool leaves = false;
    for (int k : strip) leaves = leaves || inLevel == k;
    if (!leaves) out[n++] = group.entry(i);
  }
  return n;
}

// mergeSelection worked out from a group's cards alone, where their order cannot decide it: a
// selected card takes the card of its own face, or, when there is none, the first card of its
// number level, which depends on the order; so every selected card must find its face or no card
// of its level. The merged group's cards, the selected cards left outside and the highest
// level among the merged ones (outside cards not counted) are then those of the merge.
struct LooseMerge {
  Faces merged;
  int outside = 0;
  int outsidePerLevel[kLevels] = {};
  int highest = -1;
};

// `group`: the entries of a group, any order, whose number levels all lie in the slots.
bool MergeLoosely(const CCardsEx::Entry* group, int n, const CCardsEx& selection, LooseMerge& m) {
  // Beyond a buffer's room a merge drops cards: left to the merge itself.
  if (n + selection.count() > CCardsEx::kMaxEntries) return false;
  CCardsEx::Entry rest[CCardsEx::kMaxEntries];
  int perLevel[kLevels] = {};
  for (int i = 0; i < n; ++i) {
    rest[i] = group[i];
    ++perLevel[NumberLevel(group[i])];
  }
  for (int s = 0; s < selection.count(); ++s) {
    const CCardsEx::Entry& e = selection.entry(s);
    const int level = NumberLevel(e);
    if (level >= kLevels) return false;
    const uint16_t face = Faces::Of(e);
    int at = -1;
    for (int i = 0; i < n; ++i) {
      if (Faces::Of(rest[i]) != face) continue;
      // Two cards of one face: which one leaves would decide the highest level.
      if (at >= 0) return false;
      at = i;
    }
    if (at >= 0) {
      rest[at] = rest[--n];
      --perLevel[level];
      m.highest = e.effLevel > m.highest ? e.effLevel : m.highest;
    } else if (perLevel[level] > 0) {
      return false;
    } else {
      ++m.outside;
      ++m.outsidePerLevel[level];
    }
  }
  for (int i = 0; i < n; ++i) {
    m.merged.add(rest[i]);
    m.highest = rest[i].effLevel > m.highest ? rest[i].effLevel : m.highest;
  }
  m.merged.addAll(selection);
  return true;
}

// The groups a rule keeps, taken as they come. kEach keeps every one whole (sorted, as a copy
// would be). kOneOrCommon answers with the one group kept, or with the cards all kept groups
// share (commonCards over the list; nothing shared is no proposal, since an empty selection
// would only clear the player's choice), and kOnlyOne only when exactly one was kept: for these
// the first group is kept whole and of a later one only its cards matter (commonCards reads
// nothing else of it), never its order or its sorting.
class KeptGroups {
public:
  enum Answer { kEach, kOneOrCommon, kOnlyOne };

  // Every group a rule keeps holds the selected cards (merged in, or added beside it). With
  // `selection` and the room to hold them (the hand's cards and the selected ones fit in one
  // buffer, so no merge drops a card), a common part made of selected cards alone is final.
  KeptGroups(Answer answer, const CCardsEx* selection = nullptr) : m_answer(answer), m_selection(selection) {}
  // Room for this many whole groups: growing the list would copy every kept buffer again.
  void expect(size_t n) {
    if (m_answer == kEach) m_whole.reserve(n);
  }
  // The next group is wanted whole.
  bool wantsWhole() const { return m_answer == kEach || m_count == 0; }
  // Later groups can no longer change the answer.
  bool settled() const {
    if (m_answer == kEach || m_count < 2) return false;
    return m_answer == kOnlyOne || m_common.count() == 0 || m_onlySelected;
  }
  void keep(const CCardsEx& merged) {
    if (wantsWhole()) {
      ++m_count;
      KeepCopy(m_whole, merged);
      return;
    }
    Faces faces;
    faces.addAll(merged);
    keep(faces);
  }
  void keep(Faces faces) {
    ++m_count;
    if (m_answer == kOnlyOne) return;
    // commonCards' step: the cards of the common part found in this group, in their order.
    const CCardsEx& common = m_count == 2 ? m_whole.front() : m_common;
    CCardsEx shared;
    shared.setWildNumbers(common.wildNumber(), common.exWildNumber());
    for (int i = 0; i < common.count(); ++i) {
      if (faces.take(common.entry(i))) Append(shared, common.entry(i));
    }
    m_common = shared;
    if (m_selection != nullptr) {
      Faces selected;
      selected.addAll(*m_selection);
      m_onlySelected = true;
      for (int i = 0; i < m_common.count() && m_onlySelected; ++i) m_onlySelected = selected.take(m_common.entry(i));
    }
  }
  // kEach: every group kept.
  const std::vector<CCardsEx>& each() const { return m_whole; }
  int answer(CCardsEx& out) const {
    if (m_count == 0) return 0;
    if (m_count == 1) {
      out = m_whole.front();
      return 1;
    }
    if (m_answer == kOnlyOne) return 0;
    out = m_common;
    return m_common.count() > 0 ? 1 : 0;
  }

private:
  Answer m_answer;
  const CCardsEx* m_selection;
  bool m_onlySelected = false;  // the common part holds selected cards alone
  int m_count = 0;
  std::vector<CCardsEx> m_whole;
  CCardsEx m_common;
};

// Candidates merged with the selection; those into which every selected card fits. `w` gives
// the candidates and each one's counts per number level (see Work). A later candidate whose
// merge its cards alone decide is kept as its cards, with no merge.
template <typename Candidates>
void KeepFitting(const Candidates& w, const CCardsEx& selection, KeptGroups& kept) {
  CCardsEx merged;
  CCardsEx outside;
  kept.expect(w.candidateCount());
  // Most candidates lack a selected card's level: counting tells them apart without a merge.
  int selected[kLevels];
  const bool counted = CCardsIntelligenceAdd::countByNumberLevel(selection, selected);
  int present[kLevels];
  int presentCount = 0;
  for (int l = 0; l < kLevels; ++l) {
    if (selected[l] > 0) present[presentCount++] = l;
  }
  for (size_t c = 0; c < w.candidateCount() && !kept.settled(); ++c) {
    const int* held = w.countsOf(c);
    if (counted && held != nullptr) {
      bool lacking = false;
      for (int i = 0; i < presentCount && !lacking; ++i) lacking = held[present[i]] < selected[present[i]];
      if (lacking) continue;
    }
    if (!w.beats(c)) continue;
    const CCardsEx& made = w.made(c);
    LooseMerge m;
    if (!kept.wantsWhole() && counted && held != nullptr && MergeLoosely(&made.entry(0), made.count(), selection, m)) {
      if (m.outside == 0) kept.keep(m.merged);
      continue;
    }
    if (CCardsIntelligenceAdd::mergeSelection(*w.candidate(c), selection, merged, outside)) kept.keep(merged);
  }
}

}  // namespace

struct CCardsIntelligenceAdd::Work {
  CCardsEx last;
  CCardsEx hand;       // sorted by level
  CCardsEx selection;  // sorted by level; takes remove the selected cards they use
  int type = E_CARD_TYPE_NONE;
  int key = 0;
  int held[kLevels] = {};      // the hand's cards per number level
  int selected[kLevels] = {};  // the selection's cards per number level
  int levels[kLevels] = {};    // the selected number levels, ascending
  int levelCount = 0;
  CCardsIntelligenceAdd& owner;  // holds the hint search's candidates

  explicit Work(CCardsIntelligenceAdd& add) : owner(add) {}
  // Candidates as made, some of which the checked list leaves out: rules walk them all and
  // read each through candidate(c).
  size_t candidateCount() const { return owner.m_candidates.size(); }
  const CCardsEx* candidate(size_t c) const { return owner.candidate(c); }
  // Whether candidate c is in the checked list; made(c) then has its cards, perhaps unsorted.
  bool beats(size_t c) const { return owner.beats(c); }
  const CCardsEx& made(size_t c) const { return owner.m_candidates[c]; }
  // The label a candidate was made with, read without sorting or checking it.
  int madeType(size_t c) const { return TypeOf(owner.m_candidates[c]); }
  // The candidate's counts per number level, or nullptr when they could not be counted.
  const int* countsOf(size_t c) const {
    const int* counts = &owner.m_candidateLevels[c * kCountStride];
    return counts[kLevels] != 0 ? counts : nullptr;
  }
  bool take(int numberLevel, int n, CCardsEx& out) {
    return CCardsIntelligenceAdd::takeCards(hand, numberLevel, n, selection, out);
  }
  // The hand's levels holding at least three cards, ascending.
  int triples(int* out) const {
    int n = 0;
    for (int l = 1; l <= kTwoLevel; ++l) {
      if (held[l] >= 3) out[n++] = l;
    }
    return n;
  }
  int levelsWithAtLeast(int k) const {
    int n = 0;
    for (int l = 1; l < kLevels; ++l) n += held[l] >= k ? 1 : 0;
    return n;
  }
  bool handHasFour(int level) const { return level >= 0 && level < kLevels && held[level] == 4; }
  // The selection, when a group made from the hand's cards with the selected ones merged in or
  // added always has room for them all; else nullptr.
  const CCardsEx* boundSelection() const {
    return hand.count() + selection.count() <= CCardsEx::kMaxEntries ? &selection : nullptr;
  }
  // The remaining selected cards appended as they are.
  void appendRest(CCardsEx& out) {
    for (int i = 0; i < selection.count(); ++i) Append(out, selection.entry(i));
    selection.reset();
  }
};

int CCardsIntelligenceAdd::select(const CCardsEx& last, const CCardsEx& hand, const CCardsEx& selection,
                                  const CCardsEx& memory, CCardsEx& out) {
  out.reset();
  out.setWildNumbers(hand.wildNumber(), hand.exWildNumber());
  const int type = TypeOf(last);
  if (type == E_CARD_TYPE_SINGLE) return lowSingleBomb(last, hand, selection, out);
  if (m_pHinter == nullptr) return 0;

  searchCandidates(last, hand);
  Work w(*this);
  if (candidatesUpTo(1) == 0) return 0;

  // One joker selected and both in the hand: the rocket, made of the hand's own jokers.
  int jokers[2] = {-1, -1};
  for (int i = 0; i < hand.count(); ++i) {
    const int number = hand.entry(i).number;
    if (number == kSmallJokerNumber || number == kBigJokerNumber) jokers[number - kSmallJokerNumber] = i;
  }
  if (selection.count() == 1 && selection.entry(0).number >= kSmallJokerNumber && jokers[0] >= 0 && jokers[1] >= 0) {
    Append(out, hand.entry(jokers[0]));
    Append(out, hand.entry(jokers[1]));
    out.setReading(E_CARD_TYPE_ROCKET, kBigJokerNumber, 2);
    return 1;
  }

  // The only play that beats it: the selected cards where they fit, then the rest of it.
  const bool uniqueFitType = (type >= E_CARD_TYPE_STRAIGHT && type <= E_CARD_TYPE_PLANE) ||
                             type == E_CARD_TYPE_FOUR_WITH_TWO || type == E_CARD_TYPE_FOUR_WITH_TWO_PAIRS ||
                             type == E_CARD_TYPE_BOMB;
  if (uniqueFitType && candidatesUpTo(2) == 1) {
    const CCardsEx* only = nullptr;
    for (size_t c = 0; only == nullptr; ++c) only = candidate(c);
    CCardsEx rest;
    rest = *only;
    const CCardsIntelligenceFun fun;
    bool all = true;
    for (int i = 0; i < selection.count() && all; ++i) {
      all = fun.removeCardOrSameLevel(rest, selection.entry(i));
      if (all) Append(out, selection.entry(i));
    }
    if (all) {
      for (int i = 0; i < rest.count(); ++i) Append(out, rest.entry(i));
      const CCardsEx& cand = *only;
      if (cand.readingCount() > 0) out.setReading(cand.readingType(0), cand.readingKey(0), cand.readingLength(0));
      return 1;
    }
    out.reset();
  }

  w.last = last;
  w.hand = hand;
  w.hand.sortByLevel();
  w.selection = selection;
  w.selection.sortByLevel();
  w.type = type;
  w.key = KeyOf(last);
  CountNumberLevels(w.hand, w.held);
  CountNumberLevels(w.selection, w.selected);
  w.levelCount = ListNumberLevels(w.selected, w.levels);

  int result = 0;
  switch (type) {
    case E_CARD_TYPE_STRAIGHT: result = straightRule(w, memory, out); break;
    case E_CARD_TYPE_PAIR: result = pairRule(w, out); break;
    case E_CARD_TYPE_PAIR_STRAIGHT:
    case E_CARD_TYPE_PLANE: result = runRule(w, out); break;
    case E_CARD_TYPE_TRIPLE: result = tripleRule(w, out); break;
    case E_CARD_TYPE_TRIPLE_WITH_SINGLE: result = tripleWithSingleRule(w, out); break;
    case E_CARD_TYPE_TRIPLE_WITH_PAIR: result = tripleWithPairRule(w, out); break;
    case E_CARD_TYPE_PLANE_WITH_SINGLES: result = wingsRule(w, 1, out); break;
    case E_CARD_TYPE_PLANE_WITH_PAIRS: result = wingsRule(w, 2, out); break;
    case E_CARD_TYPE_FOUR_WITH_TWO: result = fourWithTwoRule(w, out); break;
    case E_CARD_TYPE_FOUR_WITH_TWO_PAIRS: result = fourWithTwoPairsRule(w, out); break;
    default: return bombRule(w, out);
  }
  if (result != 0 || type == E_CARD_TYPE_BOMB) return result;
  // A rule that failed may have left cards in out.
  out.reset();
  return bombRule(w, out);
}

namespace {

// Everything a hint search reads of a buffer: entries, counts, wild numbers and readings.
bool SameForHints(const CCardsEx& a, const CCardsEx& b) {
  if (a.count() != b.count() || a.knownCount() != b.knownCount() || a.wildCount() != b.wildCount() ||
      a.wildNumber() != b.wildNumber() || a.exWildNumber() != b.exWildNumber() ||
      a.readingCount() != b.readingCount()) {
    return false;
  }
  for (int i = 0; i < a.count(); ++i) {
    const CCardsEx::Entry& x = a.entry(i);
    const CCardsEx::Entry& y = b.entry(i);
    if (x.shape != y.shape || x.number != y.number || x.flag != y.flag || x.ownLevel != y.ownLevel ||
        x.effLevel != y.effLevel) {
      return false;
    }
  }
  for (int i = 0; i < a.readingCount(); ++i) {
    if (a.readingType(i) != b.readingType(i) || a.readingKey(i) != b.readingKey(i) ||
        a.readingLength(i) != b.readingLength(i)) {
      return false;
    }
  }
  return true;
}

}  // namespace

namespace {

// A bomb hint is checked when a rule first asks whether it is in the list, and sorted when one
// first reads it whole.
enum CandidateState : uint8_t { kReady, kUnchecked, kBeatsUnsorted, kLeftOut };

}  // namespace

void CCardsIntelligenceAdd::searchCandidates(const CCardsEx& last, const CCardsEx& hand) {
  if (m_pHinted == m_pHinter && SameForHints(last, m_hintedLast) && SameForHints(hand, m_hintedHand)) return;
  m_candidates.clear();
  m_pHinted = nullptr;  // a search cut short leaves nothing to reuse
  size_t firstBomb = 0;
  m_pHinter->GetHintsUnchecked(last, hand, m_candidates, firstBomb);
  m_candidateLevels.resize(m_candidates.size() * kCountStride);
  m_candidateState.assign(m_candidates.size(), kReady);
  for (size_t c = 0; c < m_candidates.size(); ++c) {
    int* counts = &m_candidateLevels[c * kCountStride];
    counts[kLevels] = countByNumberLevel(m_candidates[c], counts) ? 1 : 0;
    if (c >= firstBomb) m_candidateState[c] = kUnchecked;
  }
  m_hintedLast = last;
  m_hintedHand = hand;
  m_pHinted = m_pHinter;
}

bool CCardsIntelligenceAdd::beats(size_t c) {
  uint8_t& state = m_candidateState[c];
  if (state == kUnchecked) {
    // The check the hint search makes of each bomb hint. Its verdict rests on the cards and
    // not their order: the bomb recognisers read a group's counts per level and its wild
    // cards, so the hint need not be sorted first.
    CCardsRule rule;
    state = rule.Bigger(m_candidates[c], m_hintedLast) ? kBeatsUnsorted : kLeftOut;
  }
  return state != kLeftOut;
}

const CCardsEx* CCardsIntelligenceAdd::candidate(size_t c) {
  if (!beats(c)) return nullptr;
  uint8_t& state = m_candidateState[c];
  if (state == kBeatsUnsorted) {
    m_candidates[c].sortByLevel();  // as the hint search leaves it
    state = kReady;
  }
  return &m_candidates[c];
}

size_t CCardsIntelligenceAdd::candidatesUpTo(size_t most) {
  size_t n = 0;
  for (size_t c = 0; c < m_candidates.size() && n < most; ++c) n += beats(c) ? 1 : 0;
  return n;
}

int CCardsIntelligenceAdd::lowSingleBomb(const CCardsEx& last, const CCardsEx& hand, const CCardsEx& selection,
                                         CCardsEx& out) const {
  if (selection.count() == 0 || last.count() == 0) return 0;
  const int number = selection.entry(0).number;
  if (number == 0) return 0;
  for (int i = 1; i < selection.count(); ++i) {
    if (selection.entry(i).number != number) return 0;
  }
  const int single = last.readingCount() > 0 ? last.readingKey(0) : last.entry(0).effLevel;
  if (CCardsEx::levelOfNumber(number) >= single) return 0;
  int held = 0;
  for (int i = 0; i < hand.count(); ++i) held += hand.entry(i).number == number ? 1 : 0;
  if (held != 4) return 0;
  for (int i = 0; i < hand.count(); ++i) {
    if (hand.entry(i).number == number) Append(out, hand.entry(i));
  }
  return 1;
}

int CCardsIntelligenceAdd::bombRule(const Work& w, CCardsEx& out) {
  KeptGroups kept(KeptGroups::kOnlyOne);
  KeepFitting(w, w.selection, kept);
  return kept.answer(out);
}

int CCardsIntelligenceAdd::runRule(const Work& w, CCardsEx& out) {
  KeptGroups kept(KeptGroups::kOneOrCommon, w.boundSelection());
  KeepFitting(w, w.selection, kept);
  return kept.answer(out);
}

int CCardsIntelligenceAdd::pairRule(Work& w, CCardsEx& out) {
  if (w.levelCount != 1) return 0;
  const int number = w.selection.entry(0).number;
  for (int i = 1; i < w.selection.count(); ++i) {
    if (w.selection.entry(i).number != number) return 0;
  }
  const int a = w.levels[0];
  if (w.key >= a || w.selection.count() > 2) {
    return w.held[a] == 4 && w.take(a, 4, out) ? 1 : 0;
  }
  return w.held[a] >= 2 && w.take(a, 2, out) ? 1 : 0;
}

int CCardsIntelligenceAdd::tripleRule(Work& w, CCardsEx& out) {
  const int n = w.selection.count();
  if (n != 1 && !(n == 2 && w.selection.entry(0).number == w.selection.entry(1).number)) return 0;
  const int b = w.levels[0];
  if (w.held[b] <= 2 || w.key >= b) return w.held[b] == 4 && w.take(b, 4, out) ? 1 : 0;
  return w.take(b, 3, out) ? 1 : 0;
}

int CCardsIntelligenceAdd::straightRule(const Work& w, const CCardsEx& memory, CCardsEx& out) {
  // Only a pick by the way the player extends needs every group whole; otherwise the answer is
  // one group, or the cards several share (after a pick this cycle), or none of several.
  if (m_nTried != 0 || memory.count() == 0) {
    KeptGroups kept(m_nTried != 0 ? KeptGroups::kOneOrCommon : KeptGroups::kOnlyOne, w.boundSelection());
    KeepFitting(w, w.selection, kept);
    return kept.answer(out);
  }
  KeptGroups each(KeptGroups::kEach);
  KeepFitting(w, w.selection, each);
  const std::vector<CCardsEx>& kept = each.each();
  if (kept.empty()) return 0;
  if (kept.size() == 1) {
    out = kept.front();
    return 1;
  }
  // The cards the player added since the memory was taken tell which way he extends.
  CCardsEx added;
  added = w.selection;
  added.removeCards(memory);
  added.sortByLevel();
  m_nTried = 1;
  if (added.count() == 0) return 0;
  int memoryHigh = 0;
  for (int i = 0; i < memory.count(); ++i) {
    const int l = NumberLevel(memory.entry(i));
    memoryHigh = l > memoryHigh ? l : memoryHigh;
  }
  int addedHigh = 0;
  int addedLow = kLevels;
  for (int i = 0; i < added.count(); ++i) {
    const int l = NumberLevel(added.entry(i));
    addedHigh = l > addedHigh ? l : addedHigh;
    addedLow = l < addedLow ? l : addedLow;
  }
  const bool upward = addedHigh > memoryHigh;
  return (upward ? pickBelow(kept, addedLow, out) : pickAbove(kept, addedHigh, out)) ? 1 : 0;
}

int CCardsIntelligenceAdd::tripleWithSingleRule(Work& w, CCardsEx& out) {
  if (w.selection.count() > 3 || w.levelCount > 2 || w.selection.count() == 0) return 0;
  int t[kLevels];
  const int tCount = w.triples(t);
  if (tCount == 0) return 0;
  const int k = w.key;
  if (tCount == 1) {
    const int c = t[0];
    if (k >= c) {
      const bool allOfC = w.levelCount == 1 && w.levels[0] == c;
      return w.held[c] == 4 && allOfC && w.take(c, 4, out) ? 1 : 0;
    }
    w.take(c, 3, out);
    if (w.selection.count() > 1) return 0;
    w.appendRest(out);
    return 1;
  }
  if (w.selection.count() == 1) {
    int above = 0;
    int c = 0;
    for (int i = 0; i < tCount; ++i) {
      if (t[i] > k) ++above, c = t[i];
    }
    if (above != 1) return 0;
    const int d = w.levels[0];
    if (d != c && w.held[d] == 4) return 0;
    w.take(c, 3, out);
    w.appendRest(out);
    return 1;
  }
  if (w.levelCount == 1) {
    const int l = w.levels[0];
    return w.take(l, k < l ? 3 : 4, out) ? 1 : 0;
  }
  const int p = w.levels[0];
  const int q = w.levels[1];
  const bool pOk = p > k && w.held[p] >= 3;
  const bool qOk = q > k && w.held[q] >= 3;
  if (pOk == qOk) return 0;
  w.take(pOk ? p : q, 3, out);
  if (w.selection.count() != 1) return 0;
  w.appendRest(out);
  return 1;
}

int CCardsIntelligenceAdd::tripleWithPairRule(Work& w, CCardsEx& out) {
  if (w.selection.count() > 4 || w.levelCount > 2 || w.selection.count() == 0) return 0;
  int t[kLevels];
  const int tCount = w.triples(t);
  if (tCount == 0) return 0;
  const int k = w.key;
  if (tCount == 1) {
    const int b = t[0];
    if (k >= b) {
      const bool allOfB = w.levelCount == 1 && w.levels[0] == b;
      return w.held[b] == 4 && allOfB && w.take(b, 4, out) ? 1 : 0;
    }
    w.take(b, 3, out);
    if (w.selection.count() > 2) return 0;
    if (w.selection.count() > 0) {
      const int r = NumberLevel(w.selection.entry(0));
      const bool took = w.take(r, 2, out);
      return took && w.selection.count() == 0 && out.count() == 5 ? 1 : 0;
    }
    if (w.held[b] == 3) {
      int other = -1;
      int others = 0;
      for (int l = 1; l < kLevels; ++l) {
        if (l != b && w.held[l] >= 2) ++others, other = l;
      }
      if (others == 1) w.take(other, 2, out);
    }
    return 1;
  }
  int above = 0;
  int c = 0;
  for (int i = 0; i < tCount; ++i) {
    if (t[i] > k) ++above, c = t[i];  // ascending: the last is the highest
  }
  if (w.selection.count() == 1) {
    const int d = w.levels[0];
    if (above == 1 && c != d) {
      if (!w.take(d, 2, out)) return 0;
      if (w.held[d] < 4) w.take(c, 3, out);
      return 1;
    }
    if (above == 1) return w.take(d, 3, out) ? 1 : 0;
    if (above == 0) return w.take(d, 4, out) ? 1 : 0;
    return w.take(d, 2, out) ? 1 : 0;
  }
  if (w.levelCount == 1) {
    const int d = w.levels[0];
    if (k >= d && w.held[d] == 4 && w.selection.count() > 2) return w.take(d, 4, out) ? 1 : 0;
    if (w.selection.count() != 2) return 0;
    if (above != 1 || (w.held[d] == 4 && c != d)) return 0;
    const bool triple = w.take(c, 3, out);
    if (w.selection.count() == 2) w.take(d, 2, out);
    return triple ? 1 : 0;
  }
  const int p = w.levels[0];
  const int q = w.levels[1];
  const bool pOk = p > k && w.held[p] >= 3;
  const bool qOk = q > k && w.held[q] >= 3;
  int triple = -1;
  int pair = -1;
  if (pOk && (!qOk || w.selected[p] >= 3)) {
    triple = p, pair = q;
  } else if (pOk && qOk && w.selected[q] >= 3) {
    triple = q, pair = p;
  } else if (qOk && !pOk) {
    triple = q, pair = p;
  }
  if (triple >= 0) {
    w.take(triple, 3, out);
    if (out.count() == 3) w.take(pair, 2, out);
    return out.count() == 5 ? 1 : 0;
  }
  if (pOk && qOk) {
    // Both could be the triple: both pairs are proposed and the player chooses.
    w.take(p, 2, out);
    if (out.count() == 2) w.take(q, 2, out);
    return out.count() == 4 ? 1 : 0;
  }
  return 0;
}

int CCardsIntelligenceAdd::wingsRule(const Work& w, int k, CCardsEx& out) {
  out.reset();
  KeptGroups kept(KeptGroups::kOneOrCommon, w.boundSelection());
  const int lastCount = w.last.count();
  CCardsEx merged;
  CCardsEx outside;
  // Each candidate stripped in one scratch buffer: no copy of the whole list.
  CCardsEx stripped;
  // Candidates the rule would drop are found from counts alone, before any copy or merge.
  int selected[kLevels];
  const bool counted = countByNumberLevel(w.selection, selected);
  int held[kLevels];
  int misfits[kLevels];
  // Too many selected cards outside the wings: one per four cards of the play with single
  // wings; with pair wings a bomb takes none and the rest one pair per five cards.
  const auto tooManyOutside = [&](int outsideCount, const int* outsidePerLevel, int type) {
    return k == 1 ? outsideCount > lastCount / 4
                  : type >= E_CARD_TYPE_BOMB || PairsFor(outsidePerLevel) > lastCount / 5;
  };
  for (size_t c = 0; c < w.candidateCount() && !kept.settled(); ++c) {
    const int* counts = w.countsOf(c);
    if (counted && counts != nullptr) {
      std::copy(counts, counts + kLevels, held);
      if (!StripCounts(held, {k})) continue;
      const int misfit = countOutside(held, selected, misfits);
      if (misfit != 0 && tooManyOutside(misfit, misfits, w.madeType(c))) continue;
    }
    if (!w.beats(c)) continue;
    if (!kept.wantsWhole() && counted && counts != nullptr) {
      CCardsEx::Entry group[CCardsEx::kMaxEntries];
      const int n = StrippedByCounts(w.made(c), counts, {k}, group);
      if (n == 0) continue;
      // A loose merge leaves outside exactly the counts' misfits, which passed above.
      LooseMerge m;
      if (MergeLoosely(group, n, w.selection, m)) {
        kept.keep(m.merged);
        continue;
      }
    }
    const CCardsEx* candidate = w.candidate(c);
    stripped = *candidate;
    stripped.sortByLevel();  // as a copy would be
    stripGroup(stripped, k);
    // A group stripped to nothing (the rocket) holds no plane to build on.
    if (stripped.count() == 0) continue;
    if (mergeSelection(stripped, w.selection, merged, outside)) {
      kept.keep(merged);
      continue;
    }
    int perLevel[kLevels];
    if (k != 1) CountNumberLevels(outside, perLevel);
    if (tooManyOutside(outside.count(), perLevel, TypeOf(*candidate))) continue;
    merged.appendFrom(outside);
    kept.keep(merged);
  }
  return kept.answer(out);
}

int CCardsIntelligenceAdd::fourWithTwoRule(const Work& w, CCardsEx& out) {
  if (w.hand.count() < 6) return 0;
  out.reset();
  KeptGroups kept(KeptGroups::kOneOrCommon, w.boundSelection());
  CCardsEx merged;
  CCardsEx outside;
  CCardsEx four;
  int selected[kLevels];
  const bool counted = countByNumberLevel(w.selection, selected);
  int held[kLevels];
  int misfits[kLevels];
  for (size_t c = 0; c < w.candidateCount() && !kept.settled(); ++c) {
    // Counts drop what stripping empties or what leaves more than two cards outside.
    const int* counts = w.countsOf(c);
    if (counted && counts != nullptr) {
      std::copy(counts, counts + kLevels, held);
      if (!StripCounts(held, {1, 2}) || countOutside(held, selected, misfits) > 2) continue;
    }
    if (!w.beats(c)) continue;
    // Where its cards alone decide the merge, a candidate left out needs no merge, nor one
    // kept after the first (kept as its cards); the first kept is merged whole below.
    if (counted && counts != nullptr) {
      CCardsEx::Entry group[CCardsEx::kMaxEntries];
      const int n = StrippedByCounts(w.made(c), counts, {1, 2}, group);
      if (n == 0) continue;
      LooseMerge m;
      if (MergeLoosely(group, n, w.selection, m)) {
        // More than two outside was dropped by the counts above: a loose merge leaves outside
        // exactly their misfits.
        if (m.outside != 0 && m.highest <= w.key) continue;
        if (!kept.wantsWhole()) {
          kept.keep(m.merged);
          continue;
        }
      }
    }
    four = *w.candidate(c);
    four.sortByLevel();  // as a copy would be
    stripGroup(four, 1);
    stripGroup(four, 2);
    if (four.count() == 0) continue;
    if (mergeSelection(four, w.selection, merged, outside)) {
      kept.keep(merged);
      continue;
    }
    if (outside.count() > 2 || HighestLevel(merged) <= w.key) continue;
    merged.appendFrom(outside);
    kept.keep(merged);
  }
  return kept.answer(out);
}

int CCardsIntelligenceAdd::fourWithTwoPairsRule(Work& w, CCardsEx& out) {
  if (w.selection.count() >= 8 || w.levelCount > 3 || w.selection.count() == 0) return 0;
  const int k = w.key;
  int fours[kLevels];
  int fourCount = 0;
  int foursAbove = 0;
  for (int l = 1; l <= kTwoLevel; ++l) {
    if (w.held[l] != 4) continue;
    fours[fourCount++] = l;
    foursAbove += l > k ? 1 : 0;
  }
  const auto fourAbove = [&](int l) { return w.handHasFour(l) && l > k; };
  const auto pairsOf = [&](int l) { return RoundUpEven(w.selected[l]); };
  const int l0 = w.levels[0];
  if (w.levelCount == 1) {
    if (fourCount == 1) {
      const int e = fours[0];
      w.take(e, 4, out);
      if (l0 == e) return 1;
      if (e > k && w.hand.count() > 7 && w.levelsWithAtLeast(2) > 2) return w.take(l0, pairsOf(l0), out) ? 1 : 0;
      return 0;
    }
    return w.take(l0, foursAbove == 0 ? 4 : pairsOf(l0), out) ? 1 : 0;
  }
  const int l1 = w.levels[1];
  if (w.levelCount == 2) {
    if (foursAbove == 1) {
      int e = 0;
      for (int i = 0; i < fourCount; ++i) e = fours[i] > k ? fours[i] : e;
      if (!w.take(e, 4, out)) return 0;
      for (int i = 0; i < 2; ++i) {
        if (w.levels[i] != e && !w.take(w.levels[i], 2, out)) return 0;
      }
      if ((fourCount <= 1 && w.levelsWithAtLeast(2) <= 2) || w.selection.count() > 0) return 0;
      return 1;
    }
    if (foursAbove == 0) return 0;
    const int before = out.count();
    if (!w.take(l0, pairsOf(l0), out)) return 0;
    if (out.count() - before == 4) {
      if (l0 <= k && !fourAbove(l1)) return 0;
      if (l0 < k) return w.take(l1, 4, out) ? 1 : 0;
    }
    return w.take(l1, pairsOf(l1), out) ? 1 : 0;
  }
  int many = 0;
  int heavy = -1;
  for (int i = 0; i < 3; ++i) {
    if (w.selected[w.levels[i]] >= 3) ++many, heavy = w.levels[i];
  }
  if (many > 1) return 0;
  int four = -1;
  if (many == 1) {
    if (!w.take(heavy, 4, out) || heavy <= k) return 0;
    four = heavy;
  } else {
    int candidates = 0;
    for (int i = 0; i < 3; ++i) {
      if (fourAbove(w.levels[i])) ++candidates, four = w.levels[i];
    }
    if (candidates == 0) return 0;
    if (candidates > 1) four = -1;
    if (four >= 0 && !w.take(four, 4, out)) return 0;
  }
  for (int i = 0; i < 3; ++i) {
    if (w.levels[i] != four && !w.take(w.levels[i], 2, out)) return 0;
  }
  return w.selection.count() == 0 ? 1 : 0;
}
