// Recognition of card types: every typed reading of a group of cards, wild cards included.
#pragma once

#include <vector>

#include "Data/Source/CardType.h"
#include "Data/Source/CardsEx.h"

class CardSet;

class CCardsRule {
public:
  CCardsRule() = default;
  virtual ~CCardsRule() = default;

  // Sorts the buffer and runs every recogniser in the fixed order. Each reading is appended to
  // the buffer (at most 100 are kept there) and a resolved copy of the cards, every wild card
  // standing for the level it plays as, is appended to the list. True when any type was found.
  bool GetCardTypes(CCardsEx& cards, std::vector<CCardsEx>& list);
  // The same recognition into the buffer's readings only, without the resolved copies.
  bool GetReadings(CCardsEx& cards);
  // The same, stopping at the first recogniser that finds a type: whether any type is found
  // and the first reading are those of GetReadings, later readings are not looked for.
  bool GetFirstReading(CCardsEx& cards);
  // GetFirstReading's answer and first reading without sorting the buffer first (its entries
  // stay in their order): for a caller that needs the type and nothing of the buffer after.
  bool FindFirstReading(CCardsEx& cards);
  // loadCards of the set into the buffer, then FindFirstReading.
  bool FindFirstReadingOfSet(const CardSet& set, CCardsEx& cards);
  // FindFirstReading's answer and the type of its first reading (0 when none) for cards with
  // these facts, without running the recognisers: each recogniser's test of whether it finds a
  // reading, made on the facts at once and without a branch, and the first in the fixed order
  // that does.
  static bool FirstTypeOf(const CCardsEx::TypeFacts& facts, int32_t* type);
  // GetReadings' answer and readings (types and keys alike, in their order) without sorting
  // the buffer first.
  bool FindReadings(CCardsEx& cards);
  // GetCardTypes of a buffer already sorted by level, with what its sort learnt when known.
  bool GetCardTypesOfSorted(CCardsEx& cards, const CCardsEx::SortFacts* facts, std::vector<CCardsEx>& list);

  bool IsSingle(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsStraight(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsPair(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsPairStraight(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsTriple(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsPlane(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsTripleWithSingle(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsTripleWithPair(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsPlaneWithSingles(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsPlaneWithPairs(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsFourWithTwo(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsFourWithTwoPairs(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsBomb(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsSoftBomb(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsMixedWildBomb(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsLongBomb(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsLongWildBomb(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsWildBomb(CCardsEx& cards, std::vector<CCardsEx>& list);
  bool IsRocket(CCardsEx& cards, std::vector<CCardsEx>& list);

  // Whether the candidate play beats the last play; only each buffer's first reading and its
  // card count count. Neither buffer is changed, except that a candidate's reading found borne
  // out is marked verified, so it is not recognised again.
  bool Bigger(const CCardsEx& candidate, const CCardsEx& last) {
    // The counts and first readings lead the buffers: a verified candidate against a play of
    // its type and count is decided by the key levels, from one cache line of each.
    if (candidate.m_bVerified && candidate.m_cReadingCount > 0 && last.m_cReadingCount > 0 &&
        candidate.m_nFirstType == last.m_nFirstType && candidate.m_cCount == last.m_cCount) {
      return candidate.m_cReadingKeys[0] > last.m_cReadingKeys[0];
    }
    return BiggerOfBuffers(candidate, last);
  }
  // Bigger against a last play given by its first reading (type 0 when it has none) and count.
  bool BiggerThan(const CCardsEx& candidate, int32_t lastType, int lastKey, int lastCount);
  // Bigger's decision once the candidate's reading is known to hold: readings (type, key level)
  // and card counts of the candidate and the last play.
  static bool BiggerReading(int32_t type, int key, int count, int32_t lastType, int lastKey, int lastCount);
  // Whether the cards, recognised afresh, have a reading with the type and key level of the
  // buffer's first reading (a verified buffer has, without recognition).
  bool HasReading(const CCardsEx& cards);
  // Order of the bombs (20 and above); any other type ranks as its own id.
  static int GetBombRank(int32_t type);

  // Whether the k levels ending at `top` (within 3..A) can each be made three cards from at
  // most three natural cards each plus free wild cards; *shortfall gets the wild cards needed.
  static bool FindTripleRun(const int counts[CCardsEx::kLevelSlots], int top, int k, int freeWilds, int* shortfall);

  // One group summary, shared by the recognisers (public so the helpers of the .cpp see it).
  struct Group;

private:
  // Bigger past a verified candidate against a play of its type and count.
  bool BiggerOfBuffers(const CCardsEx& candidate, const CCardsEx& last);
  // The recognisers on one group summary built once per recognition; `list` may be null when
  // only the buffer's readings are wanted.
  using List = std::vector<CCardsEx>*;
  // `recognisers`: the places in the fixed order to run, as bits; all by default.
  bool Recognise(CCardsEx& cards, List list, bool firstOnly = false, bool sort = true, uint32_t recognisers = ~0u);
  // Recognises `cards` as they stand (free wild cards put in sort order when `unsorted`) with
  // the readings going to `readings`, which may be the same buffer. `facts`, when given, is
  // what the level sort learnt of these cards.
  bool RecogniseInto(const CCardsEx& cards, CCardsEx& readings, List list, bool firstOnly, bool unsorted,
                     uint32_t recognisers, const CCardsEx::SortFacts* facts = nullptr);
  // RecogniseInto on a summary of the cards already made.
  bool RecogniseGroup(const CCardsEx& cards, CCardsEx& readings, List list, bool firstOnly, bool unsorted,
                      uint32_t recognisers, Group& g);
  // Runs the given recognisers on the cards of a buffer as they stand, the readings going to
  // `fresh` (emptied first; it takes the wild numbers, no entries).
  void RecogniseAfresh(const CCardsEx& cards, CCardsEx& fresh, uint32_t recognisers);
  bool CardsHaveReading(const CCardsEx& cards, int32_t type, int key, CCardsEx& fresh);
  // Runs the recognisers at the places (bits) of `run` in the fixed order; with `firstOnly`,
  // none after the first that finds a type.
  // Fills the summary's counts per level first when a recogniser will read them.
  bool RunInOrder(uint32_t run, bool firstOnly, const CCardsEx& cards, List list, Group& g);
  bool IsSingle(const CCardsEx& cards, List list, const Group& g);
  bool IsStraight(const CCardsEx& cards, List list, const Group& g);
  bool IsPair(const CCardsEx& cards, List list, const Group& g);
  bool IsPairStraight(const CCardsEx& cards, List list, const Group& g);
  bool IsTriple(const CCardsEx& cards, List list, const Group& g);
  bool IsPlane(const CCardsEx& cards, List list, const Group& g);
  bool IsTripleWithSingle(const CCardsEx& cards, List list, const Group& g);
  bool IsTripleWithPair(const CCardsEx& cards, List list, const Group& g);
  bool IsPlaneWithSingles(const CCardsEx& cards, List list, const Group& g);
  bool IsPlaneWithPairs(const CCardsEx& cards, List list, const Group& g);
  bool IsFourWithTwo(const CCardsEx& cards, List list, const Group& g);
  bool IsFourWithTwoPairs(const CCardsEx& cards, List list, const Group& g);
  bool IsBomb(const CCardsEx& cards, List list, const Group& g);
  bool IsSoftBomb(const CCardsEx& cards, List list, const Group& g);
  bool IsMixedWildBomb(const CCardsEx& cards, List list, const Group& g);
  bool IsLongBomb(const CCardsEx& cards, List list, const Group& g);
  bool IsLongWildBomb(const CCardsEx& cards, List list, const Group& g);
  bool IsWildBomb(const CCardsEx& cards, List list, const Group& g);
  bool IsRocket(const CCardsEx& cards, List list, const Group& g);

  // Appends one reading to the analysed buffer and, with a list, its resolved copy: levels[i] is
  // the level the i-th free wild card stands for.
  static void Emit(const CCardsEx& cards, List list, const Group& g, int type, int key, int length,
                   const int8_t* levels);
  // Four-with-two reading at one level: natural cards of the level, free wild cards up to
  // four, leftover free wild cards as their own faces, every other card a kicker.
  void AddFourAtLevel(const CCardsEx& cards, List list, const Group& g, int level);
};
