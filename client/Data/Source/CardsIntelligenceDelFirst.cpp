// Trimming when leading.
#include "Data/Source/CardsIntelligenceDelFirst.h"

namespace {

// Finds a straight or pair straight in a selection and cuts the selection down to it. select sorts
// a working copy, counts its cards per level and scans those counts for runs of singles, pairs and
// triples; take then copies the cards of the chosen run. The sort has to come first, because take
// restarts its per-level tally whenever the level changes.
constexpr int kDelTwoLevel = 13;

}  // namespace

void CCardsIntelligenceDelFirst::scan(int minCount, int minLength, Run& run) const {
  run = Run();
  for (int l = 0; l < CCardsEx::kLevelSlots; ++l) {
    // Level 13 and above never qualify, so a run that reaches 12 still has its length tested
    // inside the loop, at slot 13.
    const bool qualifies = l >= 1 && l < kDelTwoLevel && m_counts[l] >= minCount;
    const bool open = run.start != 0;
    if (qualifies) {
      if (!open) {
        run.start = run.end = l;
      } else if (l == run.end + 1) {
        run.end = l;
      } else {
        ++run.extra;
      }
      continue;
    }
    if (!open) continue;
    const int length = run.end - run.start + 1;
    if (length >= minLength) {
      if (m_counts[l] > 0) ++run.extra;
    } else {
      // A run that is too short is given up and its levels become extras: levels 1 and 3 to 7 with
      // minLength 5 end as the run 3 to 7 with extra 1.
      run.extra += length;
      run.start = run.end = 0;
    }
  }
}

void CCardsIntelligenceDelFirst::take(const Run& run, int perLevel, CCardsEx& out) const {
  int level = -1;
  int taken = 0;
  for (int i = 0; i < m_working.count(); ++i) {
    const CCardsEx::Entry& e = m_working.entry(i);
    if (e.effLevel != level) {
      level = e.effLevel;
      taken = 0;
    }
    if (level < run.start || level > run.end || taken >= perLevel) continue;
    out.addCard(e.shape, e.number, e.ownLevel, e.effLevel);
    ++taken;
  }
}

int CCardsIntelligenceDelFirst::select(const CCardsEx& selection, CCardsEx& out) {
  if (m_nTried != 0) return 0;
  m_working = selection;
  m_working.sortByLevel();
  int present[2];
  int counts[CCardsEx::kLevelSlots];
  m_working.countLevels(present, counts);
  for (int l = 0; l < CCardsEx::kLevelSlots; ++l) m_counts[l] = static_cast<int8_t>(counts[l]);
  out.reset();
  out.setWildNumbers(selection.wildNumber(), selection.exWildNumber());
  scan(1, 5, m_singles);
  scan(2, 4, m_pairs);
  scan(3, 2, m_triples);
  const bool singles = m_singles.start != 0;
  const bool pairs = m_pairs.start != 0;
  const bool triples = m_triples.start != 0;
  // Five levels of pairs also make a run of singles; requiring no pair run leaves them to the pair
  // straight below.
  if (singles && m_singles.extra <= 1 && !pairs && !triples) {
    take(m_singles, 1, out);
    m_nTried = 1;
    return 1;
  }
  if (pairs && m_pairs.extra == 0 && !triples) {
    take(m_pairs, 2, out);
    m_nTried = 1;
    return 1;
  }
  return 0;
}
