// Hint searches over a hand sorted by level (free wild cards first, then levels high to low):
// walking it from the back gives candidates in ascending order of level.
#include "Data/Source/CardsHinter.h"

#include <cstddef>
#include <optional>

#include "Data/Source/CardType.h"
#include "Data/Source/CardsRule.h"

namespace {

// Builds candidate plays from a hand in the end of a caller's vector and, for a last play, keeps
// those that follow its type, then bombs. A search indexes the sorted hand by level, then walks
// levels upward, making each candidate as a Hint in the vector's last place; one that is not
// emitted is popped again. Plays with kickers run in two stages: main groups go to a local list,
// then kickers are sought in the hand without that group. Bomb searches share one index through
// members that Search sets and clears, and their results pass through KeepBeating unless the
// caller asked for them unchecked.
constexpr int kHintWild = CCardsEx::kWildLevel;
// Highest level a run may hold. The run searches grow upward to this level and then turn downward
// with wild cards, so level 13 and the jokers never enter a run.
constexpr int kHintAce = 12;
// Exclusive upper bound for pairs, triples, fours and four-card bombs: their level loops cover 1
// to 13, and the jokers are left to the singles and the rocket.
constexpr int kHintSmallJoker = 14;

}  // namespace

// The sorted hand with its levels: entries of one effective level sit next to each other.
// A hand known to be sorted is read where it is; any other one is sorted in a copy.
struct CCardsHinter::HandIndex {
  CCardsEx sortedCopy;
  // Refers to the caller's hand or to sortedCopy, so the source must outlive the index when it is
  // read in place. It must stay declared after sortedCopy: members are initialised in declaration
  // order, and Sorted assigns into that copy while this reference is being bound.
  const CCardsEx& cards;
  int freeCount = 0;  // free wild cards: entries 0 .. freeCount-1
  // Can exceed freeCount: a wild card already given another effective level is counted here and in
  // that level's block, but is not free to be placed again.
  int wildCount = 0;  // entries whose own card is wild
  int count[CCardsEx::kLevelSlots] = {};
  // Lowest entry index of each level's block. It means something only where count is above zero;
  // for an absent level it stays 0, which may be the index of an unrelated card.
  int start[CCardsEx::kLevelSlots] = {};

  static const CCardsEx& Sorted(const CCardsEx& source, CCardsEx& copy) {
    if (source.knownSorted()) return source;
    copy = source;
    copy.sortByLevel();
    return copy;
  }

  explicit HandIndex(const CCardsEx& source) : cards(Sorted(source, sortedCopy)) {
    // Walking from the back makes the last write to start the lowest index of the block: for a
    // level at entries 5 to 7, start becomes 7, then 6, then 5. Free wild cards are skipped, so
    // count stays 0 for the wild level.
    for (int i = cards.count() - 1; i >= 0; --i) {
      const CCardsEx::Entry& e = cards.entry(i);
      if (e.ownLevel == kHintWild) ++wildCount;
      if (e.effLevel == kHintWild) {
        ++freeCount;
        continue;
      }
      ++count[e.effLevel];
      start[e.effLevel] = i;
    }
  }
  const CCardsEx::Entry& entry(int i) const { return cards.entry(i); }
  // Level of the card's own number, whatever level it currently counts as. The searches use it
  // when a free wild card is played as itself and not as a substitute.
  int8_t faceLevel(int i) const { return CCardsEx::levelOfNumber(cards.entry(i).number); }
};

namespace {

using Hand = CCardsHinter::HandIndex;

// A hand's index: the one the running search shares when asked about its own hand, else one
// made for the call.
class IndexOf {
public:
  IndexOf(const CCardsEx& source, const CCardsEx* sharedHand, const Hand* shared) {
    // Sharing goes by address, not by content: an equal hand held in another object gets its own
    // index. This keeps a bomb search called directly with some other hand from reading the
    // running search's index.
    if (shared != nullptr && sharedHand == &source) {
      m_index = shared;
    } else {
      m_own.emplace(source);
      m_index = &*m_own;
    }
  }
  const Hand& get() const { return *m_index; }

private:
  std::optional<Hand> m_own;
  // Points at the shared index or into m_own, so an object of this class has to stay where it was
  // made; a copy would still point into the first one.
  const Hand* m_index = nullptr;
};

// A hint under construction, made straight in the list's last place: a hint not emitted leaves
// the list again.
class Hint {
public:
  // The place is kept as an index because growth of the vector would invalidate a reference. It is
  // read from out.size() before the new element is appended, so it names that element.
  Hint(const CCardsEx& hand, std::vector<CCardsEx>& out) : m_out(out), m_index(out.size()) {
    out.emplace_back();
    out.back().setWildNumbers(hand.wildNumber(), hand.exWildNumber());
  }
  ~Hint() {
    // The rollback is a plain pop_back, so an unfinished hint must still be the last element when
    // it dies: append nothing else to the same list while one is open. In the searches, leaving
    // the loop body with continue is enough to drop a half-built hint.
    if (!m_emitted) m_out.pop_back();
  }
  Hint(const Hint&) = delete;
  Hint& operator=(const Hint&) = delete;
  Hint& take(const CCardsEx::Entry& e, int level) {
    // The own level is kept beside the level played: a free wild card used as a 5th-level card is
    // stored with its wild own level and effective level 5, so later steps can still tell it from
    // a natural one.
    cards().addCard(e.shape, e.number, e.ownLevel, static_cast<int8_t>(level));
    return *this;
  }
  Hint& take(const CCardsEx::Entry& e) { return take(e, e.effLevel); }
  Hint& takeAll(const CCardsEx& other) {
    for (int i = 0; i < other.count(); ++i) take(other.entry(i));
    return *this;
  }
  Hint& reading(int type, int key, int length) {
    cards().addReading(type, static_cast<int8_t>(key), static_cast<int8_t>(length));
    return *this;
  }
  // Kept in the list, sorted by level; left unsorted when the caller sorts it later.
  void emit(bool sorted = true) {
    m_emitted = true;
    if (sorted) cards().sortByLevel();
  }
  CCardsEx& cards() { return m_out[m_index]; }

private:
  std::vector<CCardsEx>& m_out;
  size_t m_index;
  bool m_emitted = false;
};

int LastType(const CCardsEx& last) { return last.readingCount() > 0 ? last.readingType(0) : E_CARD_TYPE_NONE; }
// Without a reading the key is 0, and since searches start at minLevel + 1, level 1 and up then
// qualify.
int LastKey(const CCardsEx& last) { return last.readingCount() > 0 ? last.readingKey(0) : 0; }

// Natural entries of a level, up to `n`, from the back of the level's block.
void TakeNaturals(Hint& h, const Hand& hand, int level, int n) {
  const int c = hand.count[level];
  // Takes fewer than n when the level holds fewer; callers that need an exact number check count
  // first. With start 5, count 3 and n 2 it takes entries 7 and 6.
  for (int i = 0; i < n && i < c; ++i) h.take(hand.entry(hand.start[level] + c - 1 - i));
}

// The hand without the cards of a hint, sorted again.
CCardsEx Without(const CCardsEx& hand, const CCardsEx& gone) {
  CCardsEx rest;
  rest = hand;
  rest.removeCards(gone);
  rest.sortByLevel();
  return rest;
}

int TopLevel(const CCardsEx& cards) {
  int top = 0;
  for (int i = 0; i < cards.count(); ++i) {
    if (cards.entry(i).effLevel > top) top = cards.entry(i).effLevel;
  }
  return top;
}

}  // namespace

// Candidates come in order of how little they break up the hand: lone cards first, then free wild
// cards as themselves, then one card out of each larger group. With wanted above 0 the result is
// all or nothing, and the list is left as it was on failure.
bool CCardsHinter::HintSingles(int minLevel, const CCardsEx& source, std::vector<CCardsEx>& out, int wanted) {
  const Hand hand(source);
  // Made straight into the list; taken back when there are not enough.
  const size_t before = out.size();
  // A wanted of 0 never counts as full, so the loops then run through the whole hand.
  const auto full = [&] { return wanted > 0 && static_cast<int>(out.size() - before) >= wanted; };
  for (int l = minLevel + 1; l < kHintWild && !full(); ++l) {
    if (hand.count[l] != 1) continue;
    Hint(source, out).take(hand.entry(hand.start[l])).reading(E_CARD_TYPE_SINGLE, l, 0).emit();
  }
  // Neighbouring wild cards with the same face level give a single hint. The previous face is
  // updated even when the card is too low, so the comparison is always with the entry just
  // visited.
  int previousFace = -1;
  for (int i = hand.freeCount - 1; i >= 0 && !full(); --i) {
    const int face = hand.faceLevel(i);
    if (face > minLevel && face != previousFace) {
      Hint(source, out).take(hand.entry(i), face).reading(E_CARD_TYPE_SINGLE, face, 0).emit();
    }
    previousFace = face;
  }
  for (int l = minLevel + 1; l < kHintWild && !full(); ++l) {
    if (hand.count[l] < 2) continue;
    Hint(source, out).take(hand.entry(hand.start[l] + hand.count[l] - 1)).reading(E_CARD_TYPE_SINGLE, l, 0).emit();
  }
  // The first passes offer one card per level, which can fall short for kickers. Two cards of
  // level 5 and nothing else give one hint there; with wanted 2 that hint is dropped and the
  // second walk takes both cards.
  if (wanted > 0 && static_cast<int>(out.size() - before) < wanted) {
    // Not enough distinct singles: the lowest cards of the hand, one by one.
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(before), out.end());
    for (int i = hand.cards.count() - 1; i >= 0 && !full(); --i) {
      const CCardsEx::Entry& e = hand.entry(i);
      const int level = e.effLevel == kHintWild ? hand.faceLevel(i) : e.effLevel;
      if (e.effLevel <= minLevel) continue;
      Hint(source, out).take(e, level).reading(E_CARD_TYPE_SINGLE, level, 0).emit();
    }
    if (static_cast<int>(out.size() - before) < wanted) {
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(before), out.end());
      return false;
    }
  }
  return out.size() > before;
}

// Tries exact pairs, then pairs split from three or four cards, then pairs that use wild cards.
// With firstOnly the first hit ends the search, so this order also decides which pair becomes a
// kicker.
bool CCardsHinter::HintPairs(int minLevel, const CCardsEx& source, std::vector<CCardsEx>& out, bool firstOnly) {
  const Hand hand(source);
  const size_t before = out.size();
  const auto done = [&] { return firstOnly && out.size() > before; };
  for (int l = minLevel + 1; l < kHintSmallJoker && !done(); ++l) {
    if (hand.count[l] != 2) continue;
    Hint h(source, out);
    TakeNaturals(h, hand, l, 2);
    h.reading(E_CARD_TYPE_PAIR, l, 0).emit();
  }
  for (int l = minLevel + 1; l < kHintSmallJoker && !done(); ++l) {
    if (hand.count[l] != 3 && hand.count[l] != 4) continue;
    Hint h(source, out);
    TakeNaturals(h, hand, l, 2);
    h.reading(E_CARD_TYPE_PAIR, l, 0).emit();
  }
  // Free wild cards sit at the front, so this backward walk first completes lone cards in
  // ascending level and only then reaches pairs made of two wild cards with the same number.
  for (int i = hand.cards.count() - 1; i >= 0 && !done(); --i) {
    const CCardsEx::Entry& e = hand.entry(i);
    if (e.effLevel != kHintWild) {
      const int l = e.effLevel;
      if (hand.count[l] == 1 && l > minLevel && l < kHintSmallJoker && hand.freeCount >= 1) {
        Hint(source, out).take(e).take(hand.entry(0), l).reading(E_CARD_TYPE_PAIR, l, 0).emit();
      }
      continue;
    }
    const int face = hand.faceLevel(i);
    if (i >= 1 && hand.entry(i - 1).number == e.number && face > minLevel) {
      Hint(source, out).take(e, face).take(hand.entry(i - 1), face).reading(E_CARD_TYPE_PAIR, face, 0).emit();
    }
  }
  return out.size() > before;
}

// Order of preference: exact triples, three wild cards of one number, one or two natural cards
// filled up with wild cards, and last a triple broken out of a four. The list is not sorted
// afterwards, so this order is what the caller receives.
bool CCardsHinter::HintTriples(int minLevel, const CCardsEx& source, std::vector<CCardsEx>& out) {
  const Hand hand(source);
  const size_t before = out.size();
  for (int l = minLevel + 1; l < kHintSmallJoker; ++l) {
    if (hand.count[l] != 3) continue;
    Hint h(source, out);
    TakeNaturals(h, hand, l, 3);
    h.reading(E_CARD_TYPE_TRIPLE, l, 0).emit();
  }
  // Stopping at 2 keeps i - 1 and i - 2 inside the hand. The wild cards are taken at their own
  // face level here, so it is that level which must exceed minLevel.
  for (int i = hand.freeCount - 1; i >= 2; --i) {
    const int face = hand.faceLevel(i);
    if (face <= minLevel || hand.entry(i - 1).number != hand.entry(i).number ||
        hand.entry(i - 2).number != hand.entry(i).number) {
      continue;
    }
    Hint(source, out)
        .take(hand.entry(i), face)
        .take(hand.entry(i - 1), face)
        .take(hand.entry(i - 2), face)
        .reading(E_CARD_TYPE_TRIPLE, face, 0)
        .emit();
  }
  for (int l = minLevel + 1; l < kHintSmallJoker; ++l) {
    const int c = hand.count[l];
    if ((c != 1 && c != 2) || hand.freeCount < 3 - c) continue;
    Hint h(source, out);
    TakeNaturals(h, hand, l, c);
    // Each hint starts again from wild entry 0. Hints are alternatives to one another, so several
    // of them may use the same wild cards.
    for (int w = 0; w < 3 - c; ++w) h.take(hand.entry(w), l);
    h.reading(E_CARD_TYPE_TRIPLE, l, 0).emit();
  }
  for (int l = minLevel + 1; l < kHintSmallJoker; ++l) {
    if (hand.count[l] != 4) continue;
    Hint h(source, out);
    TakeNaturals(h, hand, l, 3);
    h.reading(E_CARD_TYPE_TRIPLE, l, 0).emit();
  }
  return out.size() > before;
}

bool CCardsHinter::FindTriples(int minLevel, const CCardsEx& hand, std::vector<CCardsEx>& out) {
  // These triples carry a reading, but WithKickers copies only the cards of a group, so the plain
  // triple type does not end up on the combined play.
  return HintTriples(minLevel, hand, out);
}

bool CCardsHinter::FindFours(int minLevel, const CCardsEx& source, std::vector<CCardsEx>& out) {
  const Hand hand(source);
  const size_t before = out.size();
  for (int l = minLevel + 1; l < kHintSmallJoker; ++l) {
    // At least one natural card is required and at most four are used. With two naturals and two
    // free wild cards, 2 + 2 reaches four; with one wild card the level is skipped.
    const int c = hand.count[l] > 4 ? 4 : hand.count[l];
    if (c < 1 || c + hand.freeCount < 4) continue;
    Hint h(source, out);
    TakeNaturals(h, hand, l, c);
    for (int w = 0; w < 4 - c; ++w) h.take(hand.entry(w), l);
    // Emitted without a reading because a four is only a building block here; WithKickers adds the
    // type and key once the kickers are found.
    h.emit();
  }
  return out.size() > before;
}

bool CCardsHinter::FindKickerPairs(int minLevel, const CCardsEx& source, std::vector<CCardsEx>& out, int wanted) {
  if (wanted == 0) return HintPairs(minLevel, source, out, false);
  CCardsEx rest;
  rest = source;
  // Two working hands are kept: rest loses just the cards already used, while search also loses
  // the last pair's number. Rebuilding search from rest each round lets a number barred for one
  // pair come back for a later one.
  rest.sortByLevel();
  CCardsEx search;
  search = rest;
  // The pairs go straight into the list, taken back when there are not enough.
  const size_t before = out.size();
  while (static_cast<int>(out.size() - before) < wanted) {
    if (!HintPairs(minLevel, search, out, true)) break;
    // This reference points into the result list and is good only until the list grows, so
    // everything needed from the pair is read before the next HintPairs call.
    const CCardsEx& pair = out.back();
    // The rest of the hand matters only for another pair.
    if (static_cast<int>(out.size() - before) == wanted) break;
    rest = Without(rest, pair);
    // The next pair is of another number than this one.
    int number = pair.entry(0).number;
    for (int i = 0; i < pair.count(); ++i) {
      if (pair.entry(i).ownLevel != kHintWild) number = pair.entry(i).number;
    }
    search = rest;
    // Going from the back means a removal does not disturb the indices still to be visited.
    for (int i = search.count() - 1; i >= 0; --i) {
      if (search.entry(i).number == number) search.removeAt(i);
    }
    search.sortByLevel();
  }
  if (static_cast<int>(out.size() - before) != wanted) {
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(before), out.end());
    return false;
  }
  return true;
}

bool CCardsHinter::HintStraight(const CCardsEx& last, const CCardsEx& source, std::vector<CCardsEx>& out) {
  const int n = last.count();
  // A straight is five cards at least; a play labelled one with fewer (a caller's label) would
  // otherwise give empty hints, or singles and short runs passed off as straights.
  if (n < 5) return false;
  const Hand hand(source);
  // The last play's key is taken as its top level: key 7 with five cards gives a lowest level of
  // 3, so a new straight has to start at 4 or higher.
  const int lastLow = LastKey(last) - n + 1;
  const size_t before = out.size();
  for (int s = 1; s <= kHintAce; ++s) {
    if (hand.count[s] == 0 || s <= lastLow) continue;
    // The highest possible lowest level is 13 - n, and free wild cards can pull the start down by
    // at most their count. For n = 5 and one wild card, s = 10 reaches only 9, above the limit of
    // 8; higher starts fare no better, so the loop ends.
    if (s - hand.freeCount > 13 - n) break;
    Hint h(source, out);
    int taken = 0;
    int wild = 0;
    int low = s;
    bool ok = true;
    // Goes upward from a level that has a natural card, using one card per level and a wild card
    // for each gap. A gap with no wild card left spoils this start, and the hint is dropped below.
    for (int l = s; taken < n && l <= kHintAce && ok; ++l, ++taken) {
      if (hand.count[l] > 0) {
        h.take(hand.entry(hand.start[l]));
      } else if (wild < hand.freeCount) {
        h.take(hand.entry(wild++), l);
      } else {
        ok = false;
      }
    }
    // Reached with cards still owed when the upward walk hit the ace. Naturals at 10, 11 and 12
    // with two wild cards and n = 5 are extended to 9 and 8, so low becomes 8, and that value is
    // what must beat lastLow.
    for (int l = s - 1; ok && taken < n; --l, ++taken) {
      if (l < 1 || wild >= hand.freeCount) {
        ok = false;
      } else {
        h.take(hand.entry(wild++), l);
        low = l;
      }
    }
    if (!ok || low <= lastLow) continue;
    h.reading(E_CARD_TYPE_STRAIGHT, s, 1).emit();
  }
  return out.size() > before;
}

bool CCardsHinter::HintPairStraight(const CCardsEx& last, const CCardsEx& source, std::vector<CCardsEx>& out) {
  const int k = last.count() / 2;
  // Three pairs at least, as for straights: no empty hints, no pairs passed off as runs.
  if (k < 3) return false;
  const Hand hand(source);
  // Same reckoning as for straights but in pairs: key 8 with three pairs means the last run began
  // at level 6.
  const int lastLow = LastKey(last) - k + 1;
  const size_t before = out.size();
  for (int s = 1; s <= kHintAce; ++s) {
    if (hand.count[s] == 0 || s <= lastLow) continue;
    Hint h(source, out);
    int pairs = 0;
    int wild = 0;
    int low = s;
    bool ok = true;
    for (int l = s; pairs < k && l <= kHintAce && ok; ++l, ++pairs) {
      const int c = hand.count[l];
      // Each level costs two, one or no wild cards, depending on its natural cards. With three
      // free wild cards, a level holding one card uses the first, and an empty level after it uses
      // the other two.
      if (c >= 2) {
        TakeNaturals(h, hand, l, 2);
      } else if (c == 1 && wild < hand.freeCount) {
        TakeNaturals(h, hand, l, 1);
        h.take(hand.entry(wild++), l);
      } else if (c == 0 && wild + 1 < hand.freeCount) {
        h.take(hand.entry(wild), l).take(hand.entry(wild + 1), l);
        wild += 2;
      } else {
        ok = false;
      }
    }
    for (int l = s - 1; ok && pairs < k; --l, ++pairs) {
      // Levels below the start are filled with wild cards alone, two for each. Runs that could use
      // natural cards down there are found from the lower start instead.
      if (l < 1 || wild + 1 >= hand.freeCount) {
        ok = false;
      } else {
        h.take(hand.entry(wild), l).take(hand.entry(wild + 1), l);
        wild += 2;
        low = l;
      }
    }
    if (!ok || low <= lastLow) continue;
    h.reading(E_CARD_TYPE_PAIR_STRAIGHT, s, 1).emit();
  }
  return out.size() > before;
}

// Key and number of triples come in separately because callers derive the number from different
// play sizes: a third of the cards for a bare plane, a quarter with singles, a fifth with pairs.
bool CCardsHinter::HintPlanes(int lastKey, int triples, const CCardsEx& source, std::vector<CCardsEx>& out) {
  // A plane is two triples at least; a play labelled one with fewer cards (a caller's label)
  // would otherwise give empty hints, or triples passed off as planes.
  if (triples < 2) return false;
  const Hand hand(source);
  const int lastLow = lastKey - triples + 1;
  const size_t before = out.size();
  for (int s = 1; s <= kHintAce; ++s) {
    if (hand.count[s] == 0 || s <= lastLow) continue;
    Hint h(source, out);
    int made = 0;
    int wild = 0;
    int low = s;
    bool ok = true;
    // A four is never split into a plane: it stops the run's growth as the A does.
    for (int l = s; made < triples && l <= kHintAce && ok && hand.count[l] != 4; ++l, ++made) {
      const int c = hand.count[l];
      if (c == 3) {
        // With two triples wanted, three cards at level 7, two at level 8 and one free wild card,
        // the start at 7 takes the three as they are and fills level 8 with the wild card.
        TakeNaturals(h, hand, l, 3);
      } else if (wild + (3 - c) <= hand.freeCount) {
        TakeNaturals(h, hand, l, c);
        for (int w = 0; w < 3 - c; ++w) h.take(hand.entry(wild++), l);
      } else {
        ok = false;
      }
    }
    for (int l = s - 1; ok && made < triples; --l, ++made) {
      if (l < 1 || wild + 3 > hand.freeCount) {
        ok = false;
      } else {
        for (int w = 0; w < 3; ++w) h.take(hand.entry(wild++), l);
        low = l;
      }
    }
    if (!ok || low <= lastLow) continue;
    // No reading is set, so a plane listed on its own has a reading count of 0. With kickers,
    // WithKickers sets the reading on the combined hint.
    h.emit();
  }
  return out.size() > before;
}

namespace {

// Each main group with kickers from the rest of the hand; `search` fills the kickers and
// answers whether it found all of them.
template <typename Search>
bool WithKickers(const CCardsEx& hand, const std::vector<CCardsEx>& groups, int type, bool keyIsTop,
                 std::vector<CCardsEx>& out, Search search) {
  const size_t before = out.size();
  std::vector<CCardsEx> kickers;
  for (const CCardsEx& group : groups) {
    // Kickers are sought only among cards the group did not use, wild cards included, so no card
    // is played twice. A group whose kickers cannot all be found gives no hint.
    const CCardsEx rest = Without(hand, group);
    kickers.clear();
    if (!search(rest, kickers)) continue;
    Hint h(hand, out);
    h.takeAll(group);
    for (const CCardsEx& k : kickers) h.takeAll(k);
    // Triples and fours have one effective level throughout, so their first entry gives the key. A
    // plane spans several levels and is keyed by its highest one.
    const int key = keyIsTop ? TopLevel(group) : group.entry(0).effLevel;
    h.reading(type, key, 1).emit();
  }
  return out.size() > before;
}

}  // namespace

bool CCardsHinter::HintTripleWithSingle(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out) {
  std::vector<CCardsEx> triples;
  FindTriples(LastKey(last), hand, triples);
  return WithKickers(hand, triples, E_CARD_TYPE_TRIPLE_WITH_SINGLE, false, out,
                     [this](const CCardsEx& rest, std::vector<CCardsEx>& k) { return HintSingles(0, rest, k, 1); });
}

bool CCardsHinter::HintTripleWithPair(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out) {
  std::vector<CCardsEx> triples;
  FindTriples(LastKey(last), hand, triples);
  return WithKickers(hand, triples, E_CARD_TYPE_TRIPLE_WITH_PAIR, false, out,
                     [this](const CCardsEx& rest, std::vector<CCardsEx>& k) { return FindKickerPairs(0, rest, k, 1); });
}

bool CCardsHinter::HintPlaneWithSingles(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out) {
  // One triple and one single make four cards, so an eight-card play gives k = 2: two triples in
  // the plane and two singles beside it.
  const int k = last.count() / 4;
  std::vector<CCardsEx> planes;
  HintPlanes(LastKey(last), k, hand, planes);
  return WithKickers(
      hand, planes, E_CARD_TYPE_PLANE_WITH_SINGLES, true, out,
      [this, k](const CCardsEx& rest, std::vector<CCardsEx>& kick) { return HintSingles(0, rest, kick, k); });
}

bool CCardsHinter::HintPlaneWithPairs(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out) {
  // One triple and one pair make five cards, so ten cards give two triples and two kicker pairs.
  const int k = last.count() / 5;
  std::vector<CCardsEx> planes;
  HintPlanes(LastKey(last), k, hand, planes);
  return WithKickers(
      hand, planes, E_CARD_TYPE_PLANE_WITH_PAIRS, true, out,
      [this, k](const CCardsEx& rest, std::vector<CCardsEx>& kick) { return FindKickerPairs(0, rest, kick, k); });
}

bool CCardsHinter::HintFourWithTwo(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out) {
  std::vector<CCardsEx> fours;
  FindFours(LastKey(last), hand, fours);
  return WithKickers(hand, fours, E_CARD_TYPE_FOUR_WITH_TWO, false, out,
                     [this](const CCardsEx& rest, std::vector<CCardsEx>& k) { return HintSingles(0, rest, k, 2); });
}

bool CCardsHinter::HintFourWithTwoPairs(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out) {
  std::vector<CCardsEx> fours;
  FindFours(LastKey(last), hand, fours);
  // Both pairs are required, and FindKickerPairs gives the second another number than the first.
  return WithKickers(hand, fours, E_CARD_TYPE_FOUR_WITH_TWO_PAIRS, false, out,
                     [this](const CCardsEx& rest, std::vector<CCardsEx>& k) { return FindKickerPairs(0, rest, k, 2); });
}

bool CCardsHinter::HintSoftBombs(const CCardsEx& last, const CCardsEx& source, std::vector<CCardsEx>& out) {
  const IndexOf index(source, m_pSharedHand, m_pSharedIndex);
  const Hand& hand = index.get();
  // Every soft bomb takes at least one free wild card.
  if (hand.freeCount == 0) return false;
  // The key sets a floor only against another soft bomb. Keys of other types are not comparable
  // with it, so for those the search starts from level 1 and KeepBeating decides.
  const int minLevel = LastType(last) == E_CARD_TYPE_SOFT_BOMB ? LastKey(last) : 0;
  const size_t before = out.size();
  for (int l = minLevel + 1; l < kHintSmallJoker; ++l) {
    const int c = hand.count[l];
    // One to three natural cards filled up to four with wild cards: three naturals need one, a
    // single card needs three. Four naturals belong to HintBombs.
    if (c < 1 || c > 3 || hand.freeCount < 4 - c) continue;
    Hint h(source, out);
    TakeNaturals(h, hand, l, c);
    for (int w = 0; w < 4 - c; ++w) h.take(hand.entry(w), l);
    h.reading(E_CARD_TYPE_SOFT_BOMB, l, 1).emit(!m_bUncheckedBombs);
  }
  return out.size() > before;
}

bool CCardsHinter::HintBombs(const CCardsEx& last, const CCardsEx& source, std::vector<CCardsEx>& out) {
  const IndexOf index(source, m_pSharedHand, m_pSharedIndex);
  const Hand& hand = index.get();
  const int minLevel = LastType(last) == E_CARD_TYPE_BOMB ? LastKey(last) : 0;
  const size_t before = out.size();
  for (int l = minLevel + 1; l < kHintSmallJoker; ++l) {
    if (hand.count[l] != 4) continue;
    Hint h(source, out);
    TakeNaturals(h, hand, l, 4);
    h.reading(E_CARD_TYPE_BOMB, l, 1).emit(!m_bUncheckedBombs);
  }
  return out.size() > before;
}

bool CCardsHinter::HintFourWilds(const CCardsEx&, const CCardsEx& source, std::vector<CCardsEx>& out) {
  const IndexOf index(source, m_pSharedHand, m_pSharedIndex);
  const Hand& hand = index.get();
  // Needs exactly four wild cards in the hand, all of them free; with five or more this search
  // gives nothing. The cards keep their own face levels, and only the reading's key is the wild
  // level.
  if (hand.wildCount != 4 || hand.freeCount < 4) return false;
  Hint h(source, out);
  for (int i = 0; i < 4; ++i) h.take(hand.entry(i), hand.faceLevel(i));
  h.reading(E_CARD_TYPE_MIXED_WILD_BOMB, kHintWild, 1).emit(!m_bUncheckedBombs);
  return true;
}

bool CCardsHinter::HintWildBomb(const CCardsEx&, const CCardsEx& source, std::vector<CCardsEx>& out) {
  const IndexOf index(source, m_pSharedHand, m_pSharedIndex);
  const Hand& hand = index.get();
  if (hand.wildCount <= 3) return false;
  // Looks for four free wild cards of one number, trying the first wild number before the second;
  // 0 is passed over. When a number has fewer than four, its partial hint is dropped and the next
  // number is tried. At most one hint results.
  for (int number : {source.wildNumber(), source.exWildNumber()}) {
    if (number == 0) continue;
    Hint h(source, out);
    for (int i = 0; i < hand.freeCount && h.cards().count() < 4; ++i) {
      if (hand.entry(i).number == number) h.take(hand.entry(i), hand.faceLevel(i));
    }
    if (h.cards().count() < 4) continue;
    h.reading(E_CARD_TYPE_WILD_BOMB, kHintWild, 1).emit(!m_bUncheckedBombs);
    return true;
  }
  return false;
}

bool CCardsHinter::HintLongBombs(const CCardsEx& last, const CCardsEx& source, std::vector<CCardsEx>& out) {
  const IndexOf index(source, m_pSharedHand, m_pSharedIndex);
  const Hand& hand = index.get();
  const int lastType = LastType(last);
  const int rank = CCardsRule::GetBombRank(lastType);
  const bool fromLast = rank >= 24;
  // When the last play's rank reaches the threshold, the search starts at that play's size, where
  // the level must be higher too. Otherwise it starts at five cards with no minimum level.
  const int minSize = fromLast ? last.count() : 5;
  const int minLevel = fromLast ? LastKey(last) : 0;
  if (lastType == E_CARD_TYPE_ROCKET) return false;
  const size_t before = out.size();
  const int most = 4 + hand.freeCount;
  for (int size = minSize; size <= most; ++size) {
    for (int l = 1; l <= 13; ++l) {
      const int c = hand.count[l];
      // A long bomb needs a natural card and at least one wild card. With three naturals and two
      // free wild cards, size 5 fits, while size 6 would need a third wild card. The same test
      // guarantees that the wild-card loop below stops before running past entry 0.
      if (c < 1 || size > c + hand.freeCount || size <= c) continue;
      if (size == minSize && l <= minLevel) continue;
      if (lastType == E_CARD_TYPE_LONG_BOMB && !(size > last.count() || (size == last.count() && l > LastKey(last)))) {
        continue;
      }
      if (lastType == E_CARD_TYPE_LONG_WILD_BOMB && size <= last.count()) continue;
      Hint h(source, out);
      TakeNaturals(h, hand, l, c);
      // Wild cards from the hand's lowest entry up.
      for (int w = hand.freeCount - 1; h.cards().count() < size; --w) h.take(hand.entry(w), l);
      h.reading(E_CARD_TYPE_LONG_BOMB, l, 1).emit(!m_bUncheckedBombs);
    }
  }
  return out.size() > before;
}

bool CCardsHinter::HintLongWildBomb(const CCardsEx& last, const CCardsEx& source, std::vector<CCardsEx>& out) {
  const IndexOf index(source, m_pSharedHand, m_pSharedIndex);
  const Hand& hand = index.get();
  // At most one hint is made, of the smallest size for the case: five cards against lower ranks,
  // the same size against a long bomb, one card more against another long wild bomb. Against seven
  // wild cards, for example, eight free ones are needed.
  if (hand.freeCount < 6) return false;
  const int lastType = LastType(last);
  const int rank = CCardsRule::GetBombRank(lastType);
  int size = 0;
  if (rank < 24) {
    size = 5;
  } else if (lastType == E_CARD_TYPE_LONG_BOMB && hand.freeCount >= last.count()) {
    size = last.count();
  } else if (lastType == E_CARD_TYPE_LONG_WILD_BOMB && hand.freeCount >= last.count() + 1) {
    size = last.count() + 1;
  } else {
    return false;
  }
  Hint h(source, out);
  for (int i = 0; i < size; ++i) h.take(hand.entry(i), hand.faceLevel(i));
  h.reading(E_CARD_TYPE_LONG_WILD_BOMB, kHintWild, 1).emit(!m_bUncheckedBombs);
  return true;
}

bool CCardsHinter::HintRocket(const CCardsEx& source, std::vector<CCardsEx>& out) {
  const IndexOf index(source, m_pSharedHand, m_pSharedIndex);
  const Hand& hand = index.get();
  int small = -1;
  int big = -1;
  // The sort puts free wild cards and then the jokers in front, so the scan can stop at the first
  // entry of level 13 or below. The cards are told apart by number, and both must be present.
  for (int i = 0; i < hand.cards.count() && hand.entry(i).effLevel > 13; ++i) {
    if (hand.entry(i).number == 14) small = i;
    if (hand.entry(i).number == 15) big = i;
  }
  if (small < 0 || big < 0) return false;
  Hint(source, out)
      .take(hand.entry(big))
      .take(hand.entry(small))
      .reading(E_CARD_TYPE_ROCKET, 15, 1)
      .emit(!m_bUncheckedBombs);
  return true;
}

bool CCardsHinter::KeepBeating(const CCardsEx& last, std::vector<CCardsEx>& out, size_t from) {
  // A bomb hint's label (key 16 for the wild bombs) is not what it beats with: the cards are.
  // The hints were made at the end of the list; those that do not beat leave it, in place.
  if (from >= out.size()) return false;
  CCardsRule rule;
  size_t kept = from;
  // Compacts in place: kept never runs ahead of i, so a hint is overwritten only after it has been
  // tested, and the survivors keep their order. Entries before from are not touched; if nothing
  // beats the last play, the list returns to its length on entry.
  for (size_t i = from; i < out.size(); ++i) {
    if (!rule.Bigger(out[i], last)) continue;
    if (kept != i) out[kept] = out[i];
    ++kept;
  }
  const bool any = kept > from;
  out.erase(out.begin() + static_cast<std::ptrdiff_t>(kept), out.end());
  return any;
}

bool CCardsHinter::GetHints(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out) {
  return Search(last, hand, out, nullptr);
}

void CCardsHinter::GetHintsUnchecked(const CCardsEx& last, const CCardsEx& hand, std::vector<CCardsEx>& out,
                                     size_t& firstBomb) {
  Search(last, hand, out, &firstBomb);
}

// Own-type hints come first, then bomb hints from the weaker kinds to the rocket. Results are
// appended, so entries already in the list stay in front.
bool CCardsHinter::Search(const CCardsEx& lastSource, const CCardsEx& handSource, std::vector<CCardsEx>& out,
                          size_t* firstBomb) {
  out.reserve(out.size() + 64);
  // Only the last play's first reading counts: a play with more is searched against a copy
  // that keeps that one.
  CCardsEx firstOnly;
  const CCardsEx* lastPlay = &lastSource;
  if (lastSource.readingCount() > 1) {
    firstOnly = lastSource;
    firstOnly.setReading(lastSource.readingType(0), lastSource.readingKey(0), lastSource.readingLength(0));
    lastPlay = &firstOnly;
  }
  const CCardsEx& last = *lastPlay;
  // A hand known to be sorted is searched where it is.
  CCardsEx sortedCopy;
  const CCardsEx* sortedHand = &handSource;
  if (!handSource.knownSorted()) {
    sortedCopy = handSource;
    sortedCopy.sortByLevel();
    sortedHand = &sortedCopy;
  }
  const CCardsEx& hand = *sortedHand;
  const int type = LastType(last);
  const int key = LastKey(last);
  bool found = false;
  // A last play of a bomb type, or one without a reading, matches no case and adds nothing here;
  // its hints can come only from the bomb searches below.
  switch (type) {
    case E_CARD_TYPE_SINGLE: found |= HintSingles(key, hand, out, 0); break;
    case E_CARD_TYPE_STRAIGHT: found |= HintStraight(last, hand, out); break;
    case E_CARD_TYPE_PAIR: found |= HintPairs(key, hand, out, false); break;
    case E_CARD_TYPE_PAIR_STRAIGHT: found |= HintPairStraight(last, hand, out); break;
    case E_CARD_TYPE_TRIPLE: found |= HintTriples(key, hand, out); break;
    case E_CARD_TYPE_PLANE: found |= HintPlanes(key, last.count() / 3, hand, out); break;
    case E_CARD_TYPE_TRIPLE_WITH_SINGLE: found |= HintTripleWithSingle(last, hand, out); break;
    case E_CARD_TYPE_TRIPLE_WITH_PAIR: found |= HintTripleWithPair(last, hand, out); break;
    case E_CARD_TYPE_PLANE_WITH_SINGLES: found |= HintPlaneWithSingles(last, hand, out); break;
    case E_CARD_TYPE_PLANE_WITH_PAIRS: found |= HintPlaneWithPairs(last, hand, out); break;
    case E_CARD_TYPE_FOUR_WITH_TWO: found |= HintFourWithTwo(last, hand, out); break;
    case E_CARD_TYPE_FOUR_WITH_TWO_PAIRS: found |= HintFourWithTwoPairs(last, hand, out); break;
    default: break;
  }

  const bool twoWild = last.exWildNumber() != 0;
  // This range test relies on the order of the card type enumerators: the plain types must lie
  // between these two. Each flag below builds on the one before, so a stronger last play drops the
  // weaker kinds: against a bomb, soft bombs are not tried, but four wild cards still are.
  const bool nonBomb = type >= E_CARD_TYPE_SINGLE && type <= E_CARD_TYPE_FOUR_WITH_TWO_PAIRS;
  const bool soft = nonBomb || type == E_CARD_TYPE_SOFT_BOMB;
  const bool bombs = soft || type == E_CARD_TYPE_BOMB;
  const bool fourWilds = bombs || type == E_CARD_TYPE_MIXED_WILD_BOMB;
  const bool wildBomb = twoWild && (fourWilds || type == E_CARD_TYPE_WILD_BOMB);
  const bool longBombs = twoWild && (wildBomb || type == E_CARD_TYPE_LONG_BOMB || type == E_CARD_TYPE_LONG_WILD_BOMB ||
                                     type == E_CARD_TYPE_ROCKET);
  const bool longWild = longBombs && type != E_CARD_TYPE_ROCKET;
  // Unchecked, the bomb hints are left as made (unsorted) for the caller to sort and check.
  const bool check = firstBomb == nullptr;
  if (!check) *firstBomb = out.size();
  // The bomb searches all read this hand: its index is made once for them. Shared only for
  // the rest of this search, however it ends.
  const Hand index(hand);
  struct Sharing {
    CCardsHinter& hinter;
    ~Sharing() {
      hinter.m_bUncheckedBombs = false;
      hinter.m_pSharedHand = nullptr;
      // Sharing is declared after index and is therefore destroyed first, which clears these
      // pointers before the index they point to is gone. As the state lives in members, one hinter
      // can run only one search at a time.
      hinter.m_pSharedIndex = nullptr;
    }
  } sharing{*this};
  m_bUncheckedBombs = !check;
  // The bomb searches must be handed this same object, not a copy: IndexOf compares addresses, and
  // a copy would be indexed again for each search.
  m_pSharedHand = &hand;
  m_pSharedIndex = &index;
  // Each kind of bomb hint is made straight into the list and filtered there.
  const auto keep = [&](bool wanted,
                        bool (CCardsHinter::*hint)(const CCardsEx&, const CCardsEx&, std::vector<CCardsEx>&)) {
    if (!wanted) return;
    const size_t from = out.size();
    (this->*hint)(last, hand, out);
    // Unchecked, bomb hints do not count towards found, so the result then speaks only for the
    // last play's own type; GetHintsUnchecked ignores it.
    if (check) found |= KeepBeating(last, out, from);
  };
  // The order of these calls is the order of the bomb hints in the list.
  keep(soft, &CCardsHinter::HintSoftBombs);
  keep(bombs, &CCardsHinter::HintBombs);
  keep(fourWilds, &CCardsHinter::HintFourWilds);
  keep(wildBomb, &CCardsHinter::HintWildBomb);
  keep(longBombs, &CCardsHinter::HintLongBombs);
  keep(longWild, &CCardsHinter::HintLongWildBomb);
  const size_t from = out.size();
  // Called outside keep because its signature takes no last play. The rocket is looked for against
  // any last play, and the check afterwards decides whether it stays.
  HintRocket(hand, out);
  if (check) found |= KeepBeating(last, out, from);
  return found;
}

void CCardsHinter::GetLeadCards(const CCardsEx& source, CCardsEx& out) {
  out.reset();
  const Hand hand(source);
  out.setWildNumbers(source.wildNumber(), source.exWildNumber());
  const int n = hand.cards.count();
  if (n == 0) return;
  // The sort puts the lowest level last. An empty hand has already returned, leaving an output
  // without cards but with the wild numbers set.
  const int lowest = hand.entry(n - 1).effLevel;
  // A joker as the lowest card means that nothing but jokers and free wild cards is left. With a
  // wild card present both jokers are suggested and the wild card is held back; without one, the
  // code below gives just the lowest level, such as 14 from a hand of 14 and 15.
  if ((lowest == 14 || lowest == 15) && hand.freeCount >= 1) {
    for (int i = 0; i < n; ++i) {
      const CCardsEx::Entry& e = hand.entry(i);
      if (e.effLevel == 14 || e.effLevel == 15) out.addCard(e.shape, e.number, e.ownLevel, e.effLevel);
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    const CCardsEx::Entry& e = hand.entry(i);
    if (e.effLevel != lowest) continue;
    // The lowest level is the wild level only when the hand is all free wild cards. They are then
    // all suggested, each at its own face level.
    const int8_t level = lowest == kHintWild ? hand.faceLevel(i) : e.effLevel;
    out.addCard(e.shape, e.number, e.ownLevel, level);
  }
}
