// Completing the selection when leading.
#include "Data/Source/CardsIntelligenceAddFirst.h"

#include "Data/Source/CardType.h"
#include "Data/Source/CardsIntelligenceAdd.h"
#include "Data/Source/CardsIntelligenceFun.h"
#include "Data/Source/CardsRule.h"

namespace {

// Size of every per-level array here; the highest slot read by name is kBigJoker.
constexpr int kFirstLevels = CCardsEx::kLevelSlots;
// Also the exclusive upper bound of runs: straights, pair straights and planes are built from
// levels 1 to 12 only.
constexpr int kFirstTwoLevel = 13;
constexpr int kFirstSmallJoker = 14;
constexpr int kBigJoker = 15;
constexpr int kStraightLength = 5;
// While the tried flag is clear a straight is extended as far as it goes.
constexpr int kLongStraightTarget = 20;

// Plays made of a single level have no kind, because select asks for at least two selected levels
// before it decides on one.
enum Kind {
  kNone = 0,
  kStraight = E_CARD_TYPE_STRAIGHT,
  kPairStraight = E_CARD_TYPE_PAIR_STRAIGHT,
  kPlane = E_CARD_TYPE_PLANE,
  kTripleWithSingle = E_CARD_TYPE_TRIPLE_WITH_SINGLE,
  kTripleWithPair = E_CARD_TYPE_TRIPLE_WITH_PAIR,
  kPlaneWithSingles = E_CARD_TYPE_PLANE_WITH_SINGLES,
  kPlaneWithPairs = E_CARD_TYPE_PLANE_WITH_PAIRS,
  kFourWithTwo = E_CARD_TYPE_FOUR_WITH_TWO,
  kFourWithTwoPairs = E_CARD_TYPE_FOUR_WITH_TWO_PAIRS,
  kRocket = E_CARD_TYPE_ROCKET,
};

// Cards carry two levels. This one comes from the printed number, while effLevel is stored on the
// entry. Cards are taken from the hand by number level; runs are followed by effLevel.
int FirstNumberLevel(const CCardsEx::Entry& e) { return CCardsEx::levelOfNumber(e.number); }

void FirstAppend(CCardsEx& out, const CCardsEx::Entry& e) { out.addCard(e.shape, e.number, e.ownLevel, e.effLevel); }

// Gives 2 for 1, 2 for 2 and 4 for 3, so a partly selected pair counts as a whole one; 0 stays 0.
int FirstRoundUpEven(int n) { return (n + 1) / 2 * 2; }

int CountAtNumberLevel(const CCardsEx& cards, int level) {
  int n = 0;
  for (int i = 0; i < cards.count(); ++i) n += FirstNumberLevel(cards.entry(i)) == level ? 1 : 0;
  return n;
}

// Uses up selected cards first and takes them out of selection, so what is left there afterwards
// can be appended as wings. The hand is const and keeps its cards, unlike with takeFromHand, which
// shortens the hand it is given.
bool Take(const CCardsEx& hand, int level, int n, CCardsEx& selection, CCardsEx& out) {
  return CCardsIntelligenceAdd::takeCards(hand, level, n, selection, out);
}

void AppendAll(CCardsEx& out, CCardsEx& selection) {
  for (int i = 0; i < selection.count(); ++i) FirstAppend(out, selection.entry(i));
  selection.reset();
}

// Counts per level, how many levels hold at least 2, 3 and 4 cards and the highest of each.
void Summarise(const int counts[kFirstLevels], int32_t atLeast[3], int32_t high[3]) {
  for (int k = 0; k < 3; ++k) {
    atLeast[k] = 0;
    high[k] = -1;
  }
  for (int l = 0; l < kFirstLevels; ++l) {
    for (int k = 0; k < 3; ++k) {
      if (counts[l] < k + 2) continue;
      ++atLeast[k];
      high[k] = l;
    }
  }
}

}  // namespace

// Fills the counts that wholeHand, the kind tests and the builders read, so it must run before
// them. They describe the full hand as it was on entry and do not shrink when a builder takes
// cards from its working copy.
void CCardsIntelligenceAddFirst::analyse(const CCardsEx& hand, const CCardsEx& selection) {
  int present[2];
  int counts[kFirstLevels];
  selection.countLevels(present, counts);
  m_nSelLevelCount = 0;
  m_nSelHighest = -1;
  // Starts above every level so that the first selected level replaces it. An empty selection
  // leaves 200 here and -1 in the highest, which the straight tests reject through their check for
  // a highest level below 1.
  m_nSelLowest = 200;
  for (int l = 0; l < kFirstLevels; ++l) {
    m_nSelCount[l] = counts[l];
    m_nSelLevels[l] = 0;
    if (counts[l] == 0) continue;
    // Writing while later slots are still being zeroed is fine: the write index is never above l,
    // so no stored level is cleared again. The list comes out in ascending order.
    m_nSelLevels[m_nSelLevelCount++] = l;
    m_nSelHighest = l > m_nSelHighest ? l : m_nSelHighest;
    m_nSelLowest = l < m_nSelLowest ? l : m_nSelLowest;
  }
  int32_t atLeast[3];
  int32_t high[3];
  Summarise(counts, atLeast, high);
  m_nSelAtLeast2 = atLeast[0], m_nSelHigh2 = high[0];
  m_nSelAtLeast3 = atLeast[1], m_nSelHigh3 = high[1];
  m_nSelAtLeast4 = atLeast[2], m_nSelHigh4 = high[2];

  hand.countLevels(present, counts);
  for (int l = 0; l < kFirstLevels; ++l) m_nHandCount[l] = counts[l];
  Summarise(counts, atLeast, high);
  m_nHandAtLeast2 = atLeast[0], m_nHandHigh2 = high[0];
  m_nHandAtLeast3 = atLeast[1], m_nHandHigh3 = high[1];
  m_nHandAtLeast4 = atLeast[2], m_nHandHigh4 = high[2];
}

// Needs the hand sorted from high to low, since a run continues only at the level just below the
// previous one. Levels 9, 9, 9, 8, 8, 8, 7, 7, 6, 6, 6 give one plane, 999888: the pair at 7
// closes it, and the lone triple at 6 is dropped.
void CCardsIntelligenceAddFirst::collectPlanes(const CCardsEx& hand) {
  m_planes.clear();
  CCardsEx run;
  run.setWildNumbers(hand.wildNumber(), hand.exWildNumber());
  int previous = -1;
  const auto close = [&] {
    // Two triples are the shortest plane, so a lone triple is discarded when its run closes.
    if (run.count() >= 6) m_planes.push_back(run);
    run.reset();
    run.setWildNumbers(hand.wildNumber(), hand.exWildNumber());
  };
  for (int i = 0; i < hand.count();) {
    const int level = hand.entry(i).effLevel;
    int group = 0;
    while (i + group < hand.count() && hand.entry(i + group).effLevel == level) ++group;
    if (level >= 1 && level < kFirstTwoLevel) {
      // A group of fewer than three or a gap in the levels ends the run. A triple after a gap
      // closes the old run and then starts a new one.
      const bool joins = group >= 3 && (run.count() == 0 || level == previous - 1);
      if (!joins) close();
      if (group >= 3) {
        // Only three cards of a group go in, even when the hand holds four, so plane.count() / 3
        // is the number of triples wherever a plane is used.
        for (int k = 0; k < 3; ++k) FirstAppend(run, hand.entry(i + k));
        previous = level;
      }
    }
    i += group;
  }
  // The last run has no following group to close it.
  close();
}

// Proposes the full hand when it forms one play. It depends on analyse having filled the hand
// counts, and is skipped once m_nTried is set, so after one such proposal later calls go on to
// complete the selection instead.
int CCardsIntelligenceAddFirst::wholeHand(const CCardsEx& hand, CCardsEx& out) {
  if (m_pRule == nullptr || m_nTried != 0 || hand.count() == 0) return 0;
  CCardsEx cards;
  cards = hand;
  cards.clearReadings();
  std::vector<CCardsEx> readings;
  if (!m_pRule->GetCardTypes(cards, readings) || readings.empty()) return 0;
  const CCardsEx* chosen = nullptr;
  if (hand.count() == 4 && m_nHandAtLeast4 == 1) {
    chosen = &readings.front();
  } else if (m_nHandCount[kFirstSmallJoker] + m_nHandCount[kBigJoker] < 2 && m_nHandAtLeast4 == 0) {
    for (const CCardsEx& r : readings) {
      const int type = r.readingCount() > 0 ? r.readingType(0) : E_CARD_TYPE_NONE;
      const bool pairWings = type == E_CARD_TYPE_TRIPLE_WITH_PAIR || type == E_CARD_TYPE_PLANE_WITH_PAIRS ||
                             type == E_CARD_TYPE_FOUR_WITH_TWO_PAIRS;
      // With the option off, readings that attach pairs are passed over, and a later reading of
      // the same cards may still be chosen.
      if (m_bPairsAsAttachments == 0 && pairWings) continue;
      chosen = &r;
      break;
    }
  }
  if (chosen == nullptr && hand.count() == 2 && m_nHandCount[kFirstSmallJoker] == 1 && m_nHandCount[kBigJoker] == 1) {
    chosen = &readings.front();
  }
  if (chosen == nullptr) return 0;
  out = *chosen;
  // This flag is shared with buildStraight: after a whole-hand proposal a straight is extended
  // only to five cards.
  m_nTried = 1;
  return 1;
}

// ---- Which kind of play the selection points to --------------------------------------------

bool CCardsIntelligenceAddFirst::isStraight() const {
  if (m_nSelAtLeast2 != 0 || m_nSelHighest >= kFirstTwoLevel || m_nSelHighest < 1) return false;
  for (int l = m_nSelLowest; l <= m_nSelHighest; ++l) {
    if (m_nHandCount[l] < 1) return false;
  }
  int span = m_nSelHighest - m_nSelLowest + 1;
  for (int l = m_nSelHighest + 1; span < kStraightLength && l < kFirstTwoLevel && m_nHandCount[l] >= 1; ++l) ++span;
  for (int l = m_nSelLowest - 1; span < kStraightLength && l > 0 && m_nHandCount[l] >= 1; --l) ++span;
  return span >= kStraightLength;
}

// Works like isStraight, but each level must be held at least twice and three levels are enough.
// One or two cards may be selected per level; a third rules it out.
bool CCardsIntelligenceAddFirst::isPairStraight() const {
  if (m_nSelAtLeast3 != 0 || m_nSelHighest >= kFirstTwoLevel || m_nSelHighest < 1) return false;
  for (int l = m_nSelLowest; l <= m_nSelHighest; ++l) {
    if (m_nHandCount[l] < 2) return false;
  }
  int span = m_nSelHighest - m_nSelLowest + 1;
  for (int l = m_nSelHighest + 1; span < 3 && l < kFirstTwoLevel && m_nHandCount[l] >= 2; ++l) ++span;
  for (int l = m_nSelLowest - 1; span < 3 && l > 0 && m_nHandCount[l] >= 2; --l) ++span;
  return span >= 3;
}

// With only single cards selected, either level may supply the triple. Once a pair is selected,
// the highest level selected at least twice must be the one held three times: 4, 4 and 9 pass when
// the hand has three of level 4.
bool CCardsIntelligenceAddFirst::isTripleWithSingle() const {
  if (m_nSelLevelCount != 2) return false;
  const int l0 = m_nSelLevels[0];
  const int l1 = m_nSelLevels[1];
  if (m_nSelAtLeast2 == 0) return m_nHandCount[l0] >= 3 || m_nHandCount[l1] >= 3;
  return m_nHandCount[m_nSelHigh2] >= 3;
}

// With a selected triple, only the other level is checked for a pair. Two selected triples fit no
// such play and are refused.
bool CCardsIntelligenceAddFirst::isTripleWithPair() const {
  if (m_nSelLevelCount != 2) return false;
  const int l0 = m_nSelLevels[0];
  const int l1 = m_nSelLevels[1];
  const int h0 = m_nHandCount[l0];
  const int h1 = m_nHandCount[l1];
  if (m_nSelAtLeast3 == 0) return (h0 >= 3 && h1 >= 2) || (h0 >= 2 && h1 >= 3);
  if (m_nSelAtLeast3 != 1) return false;
  const int other = m_nSelHigh3 == l0 ? l1 : l0;
  return m_nHandCount[other] >= 2;
}

bool CCardsIntelligenceAddFirst::isFourWithTwo(const CCardsEx& hand) const {
  if (hand.count() < 6 || m_nSelLevelCount > 3) return false;
  // These reads rely on select having refused selections of fewer than two levels.
  const int l0 = m_nSelLevels[0];
  const int l1 = m_nSelLevels[1];
  if (m_nSelLevelCount == 3) {
    if (m_nSelAtLeast2 == 0) {
      for (int i = 0; i < 3; ++i) {
        if (m_nHandCount[m_nSelLevels[i]] == 4) return true;
      }
      return false;
    }
    return m_nSelAtLeast2 == 1 && m_nHandCount[m_nSelHigh2] == 4;
  }
  if (m_nSelAtLeast3 == 1) return m_nSelAtLeast2 <= 2 && m_nHandCount[m_nSelHigh3] == 4;
  const bool four0 = m_nHandCount[l0] == 4;
  const bool four1 = m_nHandCount[l1] == 4;
  if (four0 && m_nSelCount[l1] <= 2) return true;
  if (four1 && m_nSelCount[l0] <= 2) return true;
  if (four0 || four1) return false;
  // The four may lie wholly outside the selection: two single cards at 3 and 5 pass when the hand
  // holds four of level 9, with the two cards as its attachments.
  return m_nSelAtLeast2 == 0 && m_nHandAtLeast4 > 0;
}

bool CCardsIntelligenceAddFirst::isFourWithTwoPairs(const CCardsEx& hand) const {
  if (hand.count() < 8 || m_nSelLevelCount > 3) return false;
  const int l0 = m_nSelLevels[0];
  const int l1 = m_nSelLevels[1];
  const bool four0 = m_nHandCount[l0] == 4;
  const bool four1 = m_nHandCount[l1] == 4;
  if (m_nSelLevelCount == 3) {
    bool four = false;
    if (m_nSelAtLeast3 == 0) {
      for (int i = 0; i < 3; ++i) four = four || m_nHandCount[m_nSelLevels[i]] == 4;
    } else {
      four = m_nSelAtLeast3 == 1 && m_nHandCount[m_nSelHigh3] == 4;
    }
    // Each of the three levels must be able to give a pair; the four passes this check as well.
    for (int i = 0; i < 3; ++i) four = four && m_nHandCount[m_nSelLevels[i]] >= 2;
    return four;
  }
  if (m_nSelAtLeast3 == 1) {
    // The hand count of levels with a pair includes the four itself, so three are needed for the
    // four and two pairs. Alternatively, two fours are enough, because the second splits into two
    // pairs.
    return m_nHandCount[m_nSelHigh3] == 4 && ((four0 && four1) || m_nHandAtLeast2 >= 3);
  }
  if (m_nSelAtLeast3 >= 2) return four0 && four1;
  if (four0) return four1 || (m_nSelCount[l1] <= 2 && m_nHandAtLeast2 >= 3);
  if (four1) return m_nSelCount[l0] <= 2 && m_nHandAtLeast2 >= 3;
  return m_nSelCount[l0] <= 2 && m_nSelCount[l1] <= 2 && m_nHandAtLeast4 > 0;
}

bool CCardsIntelligenceAddFirst::isPlaneWithSingles(const CCardsEx& selection) const {
  const CCardsIntelligenceFun fun;
  CCardsEx matched;
  CCardsEx outside;
  for (const CCardsEx& plane : m_planes) {
    fun.matchCards(plane, selection, matched, outside);
    // A plane has room for one single per triple, so 999888777 admits one to three selected cards
    // outside it. With none outside, the selection is left for isPlane.
    if (outside.count() >= 1 && outside.count() <= plane.count() / 3) return true;
  }
  return false;
}

bool CCardsIntelligenceAddFirst::isPlane(const CCardsEx& selection) const {
  const CCardsIntelligenceFun fun;
  CCardsEx matched;
  CCardsEx outside;
  for (const CCardsEx& plane : m_planes) {
    if (fun.matchCards(plane, selection, matched, outside)) return true;
  }
  return false;
}

// Each level is rounded up to whole pairs the hand must be able to supply. Three cards outside at
// level 6 need two pairs, so four cards in hand; with one more card at level 4, held twice, the
// answer is 3. A level that cannot be completed gives -1, which callers must tell apart from 0.
int CCardsIntelligenceAddFirst::pairsNeeded(const CCardsEx& outside) const {
  int present[2];
  int counts[kFirstLevels];
  outside.countLevels(present, counts);
  int pairs = 0;
  for (int l = 0; l < kFirstLevels; ++l) {
    if (counts[l] == 0) continue;
    const int need = (counts[l] + 1) / 2;
    if (m_nHandCount[l] < 2 * need) return -1;
    pairs += need;
  }
  return pairs;
}

bool CCardsIntelligenceAddFirst::isPlaneWithPairs(const CCardsEx& selection) const {
  const CCardsIntelligenceFun fun;
  CCardsEx matched;
  CCardsEx outside;
  for (const CCardsEx& plane : m_planes) {
    fun.matchCards(plane, selection, matched, outside);
    if (outside.count() == 0) continue;
    const int pairs = pairsNeeded(outside);
    // Each triple can carry one pair, and -1 from pairsNeeded has to be excluded before that
    // comparison.
    if (pairs >= 0 && pairs <= plane.count() / 3) return true;
  }
  return false;
}

bool CCardsIntelligenceAddFirst::isRocket(const CCardsEx& selection) {
  if (selection.count() > 2) return false;
  for (int i = 0; i < selection.count(); ++i) {
    if (selection.entry(i).number != kFirstSmallJoker && selection.entry(i).number != kBigJoker) return false;
  }
  return true;
}

// Answers a kind only if exactly one group of tests matches, so an ambiguous selection is left as
// it is. With 5 and 6 selected and the hand 4, 4, 5, 5, 6, 6, 7, 8, both a straight and a pair
// straight fit, and the result is kNone. Each later group still runs after one match, because it
// has to be able to reveal a second.
int CCardsIntelligenceAddFirst::decideKind(const CCardsEx& hand, const CCardsEx& selection) {
  int found = 0;
  int kind = kNone;
  const auto record = [&](int k) {
    ++found;
    kind = k;
  };
  if (isStraight()) record(kStraight);
  if (found <= 1 && isPairStraight()) record(kPairStraight);
  // Inside this chain the first match wins, so the order matters: a selection that fits both a
  // triple with a single and a triple with a pair is recorded once, as the former. The builders
  // rely on this order too.
  if (found <= 1) {
    if (isTripleWithSingle()) {
      record(kTripleWithSingle);
    } else if (isFourWithTwo(hand)) {
      record(kFourWithTwo);
    } else if (m_bPairsAsAttachments != 0) {
      // Both kinds with pairs attached follow the option.
      if (isTripleWithPair()) {
        record(kTripleWithPair);
      } else if (isFourWithTwoPairs(hand)) {
        record(kFourWithTwoPairs);
      }
    }
  }
  if (found <= 1) {
    if (isPlaneWithSingles(selection)) {
      record(kPlaneWithSingles);
    } else if (isPlane(selection)) {
      record(kPlane);
    } else if (m_bPairsAsAttachments != 0 && isPlaneWithPairs(selection)) {
      record(kPlaneWithPairs);
    }
  }
  if (found <= 1 && isRocket(selection)) record(kRocket);
  return found == 1 ? kind : kNone;
}

// ---- Building the play ---------------------------------------------------------------------

int CCardsIntelligenceAddFirst::oneSelectedFour() const {
  int four = -1;
  int fours = 0;
  for (int i = 0; i < m_nSelLevelCount; ++i) {
    if (m_nHandCount[m_nSelLevels[i]] == 4) ++fours, four = m_nSelLevels[i];
  }
  return fours == 1 ? four : -1;
}

// Needs the selection sorted from high to low and a hand it may change. For pairs with 9 and 7
// selected, it appends the 9, adds another 9 and two 8s from the hand, then appends the 7 and adds
// a second one. Selecting more than perLevel cards of one level fails.
bool CCardsIntelligenceAddFirst::fill(CCardsEx& hand, const CCardsEx& selection, int perLevel, CCardsEx& out) const {
  if (selection.count() == 0) return false;
  const CCardsIntelligenceFun fun;
  int level = -1;
  int count = 0;
  for (int i = 0; i < selection.count(); ++i) {
    const CCardsEx::Entry& e = selection.entry(i);
    if (level >= 0 && e.effLevel == level) {
      if (++count > perLevel) return false;
    } else {
      if (level >= 0) {
        // Top the level above up, then every level between the two selected ones.
        if (count < perLevel && !CCardsIntelligenceAdd::takeFromHand(hand, out, level, perLevel - count)) {
          return false;
        }
        for (int l = level - 1; l > e.effLevel; --l) {
          if (!CCardsIntelligenceAdd::takeFromHand(hand, out, l, perLevel)) return false;
        }
      }
      level = e.effLevel;
      count = 1;
    }
    FirstAppend(out, e);
    // The selected card leaves the working hand at once, so topping up its level later cannot take
    // the same card a second time.
    fun.removeCardOrSameLevel(hand, e);
  }
  // The loop tops up a level only when it meets the next one, so the lowest level is completed
  // here.
  return count >= perLevel || CCardsIntelligenceAdd::takeFromHand(hand, out, level, perLevel - count);
}

// Adds one card per level, starting at a and moving one way, until the target, a missing level or
// the end of the run range. A start of 0 or 13 adds nothing, so callers may pass the level next to
// either end unchecked. Falling short is not reported; the caller checks out.count().
void CCardsIntelligenceAddFirst::extend(CCardsEx& hand, int a, bool upward, int target, CCardsEx& out) const {
  const int step = upward ? 1 : -1;
  for (; out.count() < target && a >= 1 && a < kFirstTwoLevel; a += step) {
    const int n = out.count();
    const int held = m_nHandCount[a];
    // A pair is not broken to lengthen a straight that is already long enough.
    if (n >= kStraightLength && held >= 2) return;
    bool last = false;
    // The card that completes the five is taken even from a pair. The window then decides whether
    // extension ends right after it: levels ahead of a count with one card, while a itself and the
    // levels behind it need two.
    if (n == kStraightLength - 1 && held >= 2) {
      int window = 1;
      for (int l = a + 1; l < kFirstTwoLevel && l <= a + 4 && m_nHandCount[l] >= (upward ? 1 : 2); ++l) ++window;
      for (int l = a; l >= 0 && l >= a - 4 && m_nHandCount[l] >= (upward ? 2 : 1); --l) ++window;
      last = window >= kStraightLength;
    }
    if (!CCardsIntelligenceAdd::takeFromHand(hand, out, a, 1)) return;
    if (last) return;
  }
}

// Compares with the previous call's memory: if the selection now reaches below its lowest level,
// the run grows downward. With memory down to 7 and 5 selected, that is the case. An empty memory
// means upward.
bool CCardsIntelligenceAddFirst::prefersDownward(const CCardsEx& memory) const {
  if (memory.count() == 0) return false;
  int lowest = kFirstLevels;
  for (int i = 0; i < memory.count(); ++i) {
    lowest = memory.entry(i).effLevel < lowest ? memory.entry(i).effLevel : lowest;
  }
  return m_nSelLowest < lowest;
}

int CCardsIntelligenceAddFirst::buildStraight(CCardsEx& hand, const CCardsEx& selection, const CCardsEx& memory,
                                              CCardsEx& out) {
  if (!fill(hand, selection, 1, out)) return 0;
  // Five or more cards after filling are accepted as they are, and m_nTried stays unchanged
  // because nothing was extended.
  if (out.count() >= kStraightLength) return 1;
  const bool down = prefersDownward(memory);
  // With 5 and 7 selected, single cards at 3 to 11 and no memory, the first proposal runs from 5
  // to 11 and the next from 5 to 9.
  const int target = m_nTried == 0 ? kLongStraightTarget : kStraightLength;
  extend(hand, down ? m_nSelLowest - 1 : m_nSelHighest + 1, !down, target, out);
  // The other direction is used only when the preferred one did not reach five cards; otherwise
  // the levels on that side stay in the hand.
  if (out.count() < kStraightLength) {
    extend(hand, down ? m_nSelHighest + 1 : m_nSelLowest - 1, down, target, out);
  }
  if (out.count() < kStraightLength) return 0;
  m_nTried = 1;
  return 1;
}

int CCardsIntelligenceAddFirst::buildPairStraight(CCardsEx& hand, const CCardsEx& selection, const CCardsEx& memory,
                                                  CCardsEx& out) {
  if (!fill(hand, selection, 2, out)) return 0;
  const bool down = prefersDownward(memory);
  int top = m_nSelHighest;
  int bottom = m_nSelLowest;
  // Moves top or bottom only once a pair is taken, so each call tries the next free level on its
  // side. It counts in the working hand, which fill has already reduced.
  const auto addPair = [&](bool upward) {
    const int l = upward ? top + 1 : bottom - 1;
    if (l < 1 || l >= kFirstTwoLevel || CountAtNumberLevel(hand, l) < 2) return false;
    CCardsIntelligenceAdd::takeFromHand(hand, out, l, 2);
    (upward ? top : bottom) = l;
    return true;
  };
  while (out.count() < 6) {
    // Tries the preferred side first for each pair and the other side when that is blocked; the
    // loop ends when neither can give one.
    if (!addPair(!down) && !addPair(down)) break;
  }
  return out.count() > 5 ? 1 : 0;
}

int CCardsIntelligenceAddFirst::buildTripleWithSingle(const CCardsEx& hand, CCardsEx& selection, CCardsEx& out) const {
  const int l0 = m_nSelLevels[0];
  const int l1 = m_nSelLevels[1];
  const bool three0 = m_nHandCount[l0] >= 3;
  const bool three1 = m_nHandCount[l1] >= 3;
  int triple = -1;
  if (m_nSelAtLeast2 == 0) {
    // When both levels could be the triple, there is no telling which card is the attachment, so
    // nothing is proposed.
    if (three0 == three1) return 0;
    triple = three0 ? l0 : l1;
  } else {
    if (three0 && three1) return 0;
    triple = m_nSelHigh2;
  }
  if (!Take(hand, triple, 3, selection, out)) return 0;
  AppendAll(out, selection);
  return 1;
}

int CCardsIntelligenceAddFirst::buildTripleWithPair(const CCardsEx& hand, CCardsEx& selection, CCardsEx& out) const {
  const int l0 = m_nSelLevels[0];
  const int l1 = m_nSelLevels[1];
  const int h0 = m_nHandCount[l0];
  const int h1 = m_nHandCount[l1];
  int triple = -1;
  if (h0 >= 3 && h1 < 3) triple = l0;
  if (h1 >= 3 && h0 < 3) triple = l1;
  if (triple < 0 || !Take(hand, triple, 3, selection, out)) return 0;
  // The remaining cards are already a full pair. decideKind gets here only after
  // isTripleWithSingle has failed, which means the highest level selected at least twice is held
  // fewer than three times and so is the pair.
  AppendAll(out, selection);
  return 1;
}

int CCardsIntelligenceAddFirst::buildFourWithTwo(const CCardsEx& hand, CCardsEx& selection, CCardsEx& out) const {
  int four = -1;
  if (m_nSelLevelCount == 3 && m_nSelAtLeast3 == 0) {
    four = oneSelectedFour();
    if (four < 0) return 0;
  } else if (m_nSelLevelCount == 3) {
    if (m_nSelAtLeast3 != 1 || m_nHandCount[m_nSelHigh3] != 4) return 0;
    four = m_nSelHigh2;
  } else {
    // With two fours in the hand it would be unclear which one to use, so a two-level selection
    // gets no proposal.
    if (m_nHandAtLeast4 != 1) return 0;
    four = m_nHandHigh4;
  }
  if (!Take(hand, four, 4, selection, out)) return 0;
  AppendAll(out, selection);
  return 1;
}

int CCardsIntelligenceAddFirst::buildFourWithTwoPairs(const CCardsEx& hand, CCardsEx& selection, CCardsEx& out) const {
  // With 5, 5, 3 selected and the hand 9, 9, 9, 9, 5, 5, 3, 3, the loop takes two 3s and two 5s,
  // and the four 9s are added after it.
  if (m_nSelLevelCount < 3) {
    // The hand's one four, when it is a selected level, is taken whole there rather than
    // twice over.
    const int four = m_nHandAtLeast4 == 1 ? m_nHandHigh4 : -1;
    bool fourTaken = false;
    for (int i = 0; i < m_nSelLevelCount; ++i) {
      const int l = m_nSelLevels[i];
      const int n = l == four ? 4 : FirstRoundUpEven(m_nSelCount[l]);
      fourTaken = fourTaken || l == four;
      if (!Take(hand, l, n, selection, out)) return 0;
    }
    if (four >= 0 && !fourTaken && !Take(hand, four, 4, selection, out)) return 0;
    return 1;
  }
  int four = -1;
  if (m_nSelAtLeast3 == 0) {
    four = oneSelectedFour();
    if (four < 0) return 0;
  } else {
    if (m_nSelAtLeast3 != 1 || m_nHandCount[m_nSelHigh3] != 4) return 0;
    four = m_nSelHigh3;
  }
  if (!Take(hand, four, 4, selection, out)) return 0;
  for (int i = 0; i < 3; ++i) {
    if (m_nSelLevels[i] != four && !Take(hand, m_nSelLevels[i], 2, selection, out)) return 0;
  }
  return 1;
}

// Takes k triples of the plane that cover the matched cards, k being the number of wings to carry.
// For a plane at levels 10, 9 and 8 with only 10 matched and k = 2, it takes the triples at 10 and
// 9. Wings are left in selection for the caller.
bool CCardsIntelligenceAddFirst::buildPlaneCore(const CCardsEx& hand, const CCardsEx& plane, const CCardsEx& matched,
                                                int k, CCardsEx& selection, CCardsEx& out, bool pairWings) const {
  if (plane.count() < 6) return false;
  const int top = plane.entry(0).effLevel;
  const int bottom = plane.entry(plane.count() - 1).effLevel;
  const int triples = plane.count() / 3;
  int lo = top;
  int hi = top;
  if (matched.count() > 0) {
    lo = hi = matched.entry(0).effLevel;
    for (int i = 1; i < matched.count(); ++i) {
      const int l = matched.entry(i).effLevel;
      lo = l < lo ? l : lo;
      hi = l > hi ? l : hi;
    }
  } else if (k < triples) {
    return false;
  }
  const int span = hi - lo + 1;
  const bool touchesTop = hi == top;
  // Matched cards in the middle of the plane could be extended either way, so this is refused
  // unless they already span k levels.
  if (span < k && !touchesTop && lo != bottom) return false;
  for (int l = lo; l <= hi; ++l) {
    if (!Take(hand, l, 3, selection, out)) return false;
  }
  for (int i = 0; i < k - span; ++i) {
    // From the top of the plane the triples are added downward, otherwise upward from the bottom.
    const int l = touchesTop ? lo - 1 - i : hi + 1 + i;
    if (l < 1 || l >= kFirstTwoLevel || !Take(hand, l, 3, selection, out)) return false;
  }
  const int topSelected = pairWings ? FirstRoundUpEven(m_nSelCount[hi]) : m_nSelCount[hi];
  const int bottomSelected = pairWings ? FirstRoundUpEven(m_nSelCount[lo]) : m_nSelCount[lo];
  // The number of triples may not exceed k plus the selected cards at either end. For four triples
  // with k = 2 and one card selected at the top, 3 < 3 fails; with pair wings that one card counts
  // as 2, and 3 < 4 passes.
  return triples - 1 < k + topSelected && triples - 1 < k + bottomSelected;
}

int CCardsIntelligenceAddFirst::buildPlane(const CCardsEx& selection, CCardsEx& out) const {
  // A selection that is a play by itself needs no plane around it.
  CCardsEx own;
  own = selection;
  own.clearReadings();
  std::vector<CCardsEx> readings;
  CCardsRule local;
  CCardsRule& rule = m_pRule != nullptr ? *m_pRule : local;
  if (rule.GetCardTypes(own, readings)) return 0;
  const CCardsIntelligenceFun fun;
  CCardsEx matched;
  CCardsEx outside;
  const CCardsEx* found = nullptr;
  for (const CCardsEx& plane : m_planes) {
    if (!fun.matchCards(plane, selection, matched, outside)) continue;
    // A second plane that fits makes the choice ambiguous, so nothing is proposed.
    if (found != nullptr) return 0;
    found = &plane;
  }
  if (found == nullptr) return 0;
  // The plane made of the player's own selected cards where they fit.
  return CCardsIntelligenceAdd::mergeSelection(*found, selection, out, outside) ? 1 : 0;
}

int CCardsIntelligenceAddFirst::buildPlaneWithSingles(const CCardsEx& hand, const CCardsEx& selection,
                                                      CCardsEx& out) const {
  const CCardsIntelligenceFun fun;
  CCardsEx matched;
  CCardsEx outside;
  bool accepted = false;
  for (const CCardsEx& plane : m_planes) {
    fun.matchCards(plane, selection, matched, outside);
    if (outside.count() > plane.count() / 3) continue;
    if (accepted) return 0;
    CCardsEx rest;
    rest = selection;
    CCardsEx built;
    built.setWildNumbers(hand.wildNumber(), hand.exWildNumber());
    if (!buildPlaneCore(hand, plane, matched, outside.count(), rest, built, false)) return 0;
    // Each triple needs a card left over for it: a plane of six cards needs a hand of at least
    // eight. A plane without that room is skipped, and another may still be accepted.
    if (hand.count() - built.count() < built.count() / 3) continue;
    accepted = true;
    out = built;
    // The selected cards the plane did not use are its wings.
    AppendAll(out, rest);
  }
  return accepted ? 1 : 0;
}

int CCardsIntelligenceAddFirst::buildPlaneWithPairs(const CCardsEx& hand, const CCardsEx& selection,
                                                    CCardsEx& out) const {
  const CCardsIntelligenceFun fun;
  CCardsEx matched;
  CCardsEx outside;
  bool found = false;
  for (const CCardsEx& plane : m_planes) {
    fun.matchCards(plane, selection, matched, outside);
    if (outside.count() == 0) continue;
    const int pairs = pairsNeeded(outside);
    if (pairs < 0 || pairs > plane.count() / 3) continue;
    if (found) return 0;
    // Set before building, so a second suitable plane cancels the proposal. A partly built out is
    // left behind on failure, and select resets it.
    found = true;
    CCardsEx rest;
    rest = selection;
    out.reset();
    out.setWildNumbers(hand.wildNumber(), hand.exWildNumber());
    if (!buildPlaneCore(hand, plane, matched, pairs, rest, out, true)) return 0;
    int perLevel[kFirstLevels] = {};
    for (int i = 0; i < outside.count(); ++i) ++perLevel[FirstNumberLevel(outside.entry(i))];
    for (int l = 0; l < kFirstLevels; ++l) {
      // Completes each wing level to pairs, using the selected cards left in rest before those of
      // the hand.
      if (perLevel[l] > 0 && !Take(hand, l, FirstRoundUpEven(perLevel[l]), rest, out)) return 0;
    }
  }
  return found ? 1 : 0;
}

// Sorts copies, analyses them, offers the whole hand, and only then decides on a kind and builds
// it. Returns 1 with out sorted, or 0 with out empty; the caller's hand and selection stay
// unchanged.
int CCardsIntelligenceAddFirst::select(const CCardsEx& hand, const CCardsEx& selection, const CCardsEx& memory,
                                       CCardsEx& out) {
  out.reset();
  out.setWildNumbers(hand.wildNumber(), hand.exWildNumber());
  CCardsEx sortedHand;
  sortedHand = hand;
  sortedHand.sortByLevel();
  analyse(sortedHand, selection);
  // Cleared here because the early returns below come before collectPlanes and would otherwise
  // keep the planes of an earlier hand.
  m_planes.clear();

  if (wholeHand(sortedHand, out) != 0) return 1;
  out.reset();
  out.setWildNumbers(hand.wildNumber(), hand.exWildNumber());
  // Comes after the whole-hand attempt, which therefore works even with nothing selected. The kind
  // tests read the first two selected levels and need both to exist.
  if (selection.count() <= 1 || m_nSelLevelCount < 2) return 0;

  collectPlanes(sortedHand);
  CCardsEx sortedSelection;
  sortedSelection = selection;
  sortedSelection.sortByLevel();
  // The straight builders remove cards from the hand they work on, so they get their own copy; the
  // others leave the sorted hand intact.
  CCardsEx workHand;
  workHand = sortedHand;
  int result = 0;
  switch (decideKind(sortedHand, sortedSelection)) {
    case kStraight: result = buildStraight(workHand, sortedSelection, memory, out); break;
    case kPairStraight: result = buildPairStraight(workHand, sortedSelection, memory, out); break;
    case kTripleWithSingle: result = buildTripleWithSingle(sortedHand, sortedSelection, out); break;
    case kTripleWithPair: result = buildTripleWithPair(sortedHand, sortedSelection, out); break;
    case kFourWithTwo: result = buildFourWithTwo(sortedHand, sortedSelection, out); break;
    case kFourWithTwoPairs: result = buildFourWithTwoPairs(sortedHand, sortedSelection, out); break;
    case kPlane: result = buildPlane(sortedSelection, out); break;
    case kPlaneWithSingles: result = buildPlaneWithSingles(sortedHand, sortedSelection, out); break;
    case kPlaneWithPairs: result = buildPlaneWithPairs(sortedHand, sortedSelection, out); break;
    default: break;  // the rocket is played as selected; nothing to build
  }
  if (result == 0) {
    out.reset();
    return 0;
  }
  // Builders append cards in the order they were taken, with top-ups and wings last, so the result
  // has to be sorted again.
  out.sortByLevel();
  return 1;
}
