// Allocation-free working form of a group of cards: entries, wild numbers and typed readings.
// Recognition, comparison and hints all run on it, copying it freely.
#pragma once

#include <cstdint>

class CCard;
class CardSet;

class CCardsEx {
public:
  static constexpr int kMaxEntries = 54;
  static constexpr int kMaxReadings = 100;
  static constexpr int8_t kWildLevel = 16;  // own level of a wild card, effective level of a free one
  static constexpr int kLevelSlots = 17;    // countLevels fills levels 0..16
  static constexpr int8_t kMaxNumber = 15;  // the red joker's

  struct Entry {
    int8_t shape;
    int8_t number;
    uint8_t flag;
    int8_t ownLevel;
    int8_t effLevel;
  };

  // Where the placed entries of a sorted buffer stand by the slot of their key (see
  // indexSlots): what resolved copies merge their wild cards into.
  struct SlotIndex {
    uint64_t taken;       // slots held, bit 0 the greatest key
    uint8_t entryOf[64];  // entry index of each held slot, the count at slot 63; others unset
  };

  // What the level sort learns of the entries on its way, so recognition need not walk them
  // again.
  struct SortFacts {
    uint64_t levelCounts;  // entries of each effective level 0..15, a nibble each (level l at bit 4 * l)
    int freeCount;         // free wild cards (level 16): the first entries once sorted
    int wildCount;         // entries whose own card is wild, free or not
    int knownCount;        // entries whose face is known (shape or number set)
  };

  CCardsEx();
  // Appends the other's entries, takes its counters, wild numbers and readings, then sorts.
  CCardsEx(const CCardsEx& other);
  CCardsEx& operator=(const CCardsEx& other);
  virtual ~CCardsEx();

  void reset();

  // Loads a card set: wild numbers of the round, every card, then one reading for a typed set
  // or the recognised readings otherwise; sorted at the end. A typed set whose reading the card
  // model gave or already checked against these cards gives a verified buffer.
  void initFromSet(const CardSet& set);
  // initFromSet without its final sort: for a caller that reads only the readings and the
  // count, or sorts when it needs the entries in order.
  void initFromSetUnsorted(const CardSet& set);
  // Loads only the cards (no readings, no sort); the shared first half of initFromSet.
  void loadCards(const CardSet& set);
  // What loading a set from its packed forms learns of the entries on its way, so recognition
  // need not walk them again.
  struct LoadFacts {
    uint64_t levelBytes[2];  // entries of each effective level 0..15, a byte each (level l at byte l)
    int freeCount;           // free wild cards (effective level 16)
    // Where the free wild cards' entry indices go, in entry order: room for every card, set by
    // the caller (the summary recognition reads them from).
    int* freeIdx;
  };
  // loadCards; true, with `facts` filled, when the set was read from its packed forms.
  bool loadCards(const CardSet& set, LoadFacts& facts);
  // loadCards then sortByLevel. A group of cards the thread loaded lately comes from a copy
  // kept then (a table asks several questions of one hand in a turn, and of a hand that passed
  // again on its next turn). True with `facts` filled when they are known (see sortByLevel).
  bool loadSorted(const CardSet& set, SortFacts& facts);
  // What loadCards then cardsPrint would give of a set (the count of entries loaded and the
  // print), read from its cards without filling a buffer.
  struct SetFacts {
    int count = 0;
    uint64_t print = 0;
  };
  static SetFacts factsOfSet(const CardSet& set);
  // The count of entries loadCards would load from the set.
  static int loadedCount(const CardSet& set);
  // What the type of a set's first reading depends on, read from its packed forms in one pass
  // without loading its entries (see CCardsRule::FirstTypeOf).
  struct TypeFacts {
    static constexpr int kMaxCount = 20;  // a hand: larger sets are recognised from their entries
    uint64_t placed[2];                   // entries of each effective level 0..15, a byte each (level l at byte l)
    uint64_t freeFaces[2];                // free wild cards by the level of their number, a byte each
    uint32_t numbers;                     // the numbers of all entries, as bits
    int count;
    int freeCount;
    int wildCount;     // entries whose own card is wild, free or not
    int exWildNumber;  // the round's second wild number, as loading reads it
  };
  // False, with `facts` not filled, for an empty set, one of more than kMaxCount cards or one
  // whose packed forms do not hold.
  static bool typeFactsOfSet(const CardSet& set, TypeFacts& facts);
  // The two bytes a card set keeps of a card it holds, from which loading reads what it would
  // read of the card (LoadWord in the source): face, wild state and the substitute's level.
  // False for a card that has none (of another class than the two-wild-rank one, or of a face
  // outside the deck).
  static bool packCard(const CCard& card, uint16_t* packed);
  // Rebuilds a card set from the entries and the first reading.
  void toCardSet(CardSet& out) const;

  // 3..K are 1..11, A 12, 2 13; the jokers (14, 15) and numbers above keep their number; the
  // blank card and anything below 1 are 0. Inline: every hint and recognition asks it often.
  static int8_t levelOfNumber(int number) {
    if (number <= 0) return 0;
    if (number > 13) return static_cast<int8_t>(number);
    return static_cast<int8_t>(number <= 2 ? number + 11 : number - 2);
  }
  static int8_t numberOfLevel(int level);
  // levelOfNumber of the numbers 0..15, a nibble each (number n at bit 4 * n).
  static constexpr uint64_t kLevelsOfNumbers = 0xFEBA987654321DC0ull;
  // What every entry holds to: both levels within 0..16, only a wild card (own level 16) free
  // (effective level 16), and a wild card's number within 0..15.
  static bool entryLevelsHold(int8_t number, int8_t ownLevel, int8_t effLevel) {
    if (static_cast<uint8_t>(ownLevel) > kWildLevel || static_cast<uint8_t>(effLevel) > kWildLevel) return false;
    if (effLevel == kWildLevel && ownLevel != kWildLevel) return false;
    return ownLevel != kWildLevel || static_cast<uint8_t>(number) <= kMaxNumber;
  }

  // Entries. addCard refuses when the buffer is full, a level is outside 0..16, a card that is
  // no wild card (own level below 16) is marked free, or a wild card's number is outside 0..15
  // (a free wild card may play as its number's level, which must then be a level).
  // Recognition counts free entries as wild cards, so a free plain card would be read as a
  // wild card with nothing to stand for. Inline: hints and selections are built card by card.
  bool addCard(int8_t shape, int8_t number, int8_t ownLevel, int8_t effLevel) {
    if (m_cCount >= kMaxEntries || !entryLevelsHold(number, ownLevel, effLevel)) return false;
    m_entries[m_cCount] = Entry{shape, number, 0, ownLevel, effLevel};
    ++m_cCount;
    m_bVerified = false;
    m_bSorted = false;
    if (shape != 0 || number != 0) ++m_cKnownCount;
    if (ownLevel == kWildLevel) ++m_cWildCount;
    return true;
  }
  // Refused for an index at or beyond count.
  bool removeAt(int index);
  void removeCard(int8_t shape, int8_t number);
  void removeCards(const CCardsEx& other);
  void appendFrom(const CCardsEx& other);
  bool isSubsetOf(const CCardsEx& other) const;
  int countFreeWilds() const;
  int pickOtherNumber(int a, int b) const;
  // counts[0..16]: entries per effective level. out[0]: distinct effective levels present,
  // out[1]: the same without level 16.
  void countLevels(int out[2], int counts[kLevelSlots]) const;

  // Readings.
  void addReading(int32_t type, int8_t keyLevel, int8_t length);
  void setReading(int32_t type, int8_t keyLevel, int8_t length);
  void clearReadings() {
    m_cReadingCount = 0;
    m_bVerified = false;
  }

  // Orders.
  void sortByLevel();
  // sortByLevel; true with `facts` filled when the entries were sorted by their slots, false
  // (facts not filled) when they were already sorted or took the general sort.
  bool sortByLevel(SortFacts& facts);
  void sortForArrange();
  void groupByCount();

  // Accessors.
  int count() const { return m_cCount; }
  // Whether the entries are known to be in the order sortByLevel gives (it would not move them).
  bool knownSorted() const { return m_bSorted; }
  int knownCount() const { return m_cKnownCount; }
  int wildCount() const { return m_cWildCount; }
  int wildNumber() const { return m_cWildNumber; }
  int exWildNumber() const { return m_cExWildNumber; }
  void setWildNumbers(int wild, int exWild);
  const Entry& entry(int index) const { return m_entries[index]; }
  // Sets the level an entry counts as (a wild card's substitute level, or 16 to free it);
  // refused, as addCard refuses, for an index at or beyond count, a level outside 0..16, or
  // freeing a card that is no wild card.
  bool setEffLevel(int index, int8_t level) {
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(m_cCount)) return false;
    const Entry& e = m_entries[index];
    if (!entryLevelsHold(e.number, e.ownLevel, level)) return false;
    m_entries[index].effLevel = level;
    m_bVerified = false;
    m_bSorted = false;
    return true;
  }
  int readingCount() const { return m_cReadingCount; }
  int32_t readingType(int i) const { return m_nReadingTypes[i]; }
  int8_t readingKey(int i) const { return m_cReadingKeys[i]; }
  int8_t readingLength(int i) const { return m_cReadingLengths[i]; }

  // Whether the first reading is known to be one the cards bear out: recognised from them, or
  // checked against them once. Any change of the cards, the wild numbers or the first reading
  // drops it; only the card model sets it.
  bool readingVerified() const { return m_bVerified; }
  // A print of the cards (each card with its levels) and the wild numbers, in any order.
  uint64_t cardsPrint() const;

private:
  friend class CCardsRule;

  // Loads the cards of a group from the words loading reads of each card (see the source) and
  // the wild numbers the group reads; no readings, no sort.
  void loadWords(const uint64_t* words, int n, int8_t wild, int8_t exWild);
  // loadCards of the first n (at least one) cards of a set whose packed forms hold; `facts`
  // filled when given.
  template <bool kFacts>
  void loadPacked(const CardSet& set, int n, LoadFacts* facts);
  // The words loading reads of the first n (at least one) cards of a set, from the packed
  // forms while they hold; answers the wild kind of the set's first card.
  static uint8_t loadWordsOf(const CardSet& set, int n, uint64_t* words);
  void swapEntries(int a, int b);
  void copyReadings(const CCardsEx& other);
  // Copies the entries, counters and wild numbers of another buffer; no readings.
  void copyCards(const CCardsEx& other);
  void setVerified() const { m_bVerified = true; }
  // The order sortByLevel gives, by the slot of each key; false, with the entries as they
  // were, when entries share a slot (free wild cards aside) or fall outside the slots.
  // `facts`, when given, is filled on success.
  bool sortBySlots(SortFacts* facts);
  // Loads the cards of a known sorted buffer whose free wild cards (its first `freeCount`
  // entries: freeIdx[i] == i) stand for levels[i], in the order sortByLevel gives, without
  // sorting them all again; `knownCount` is the sorted buffer's count of known faces. No
  // readings; the wild count is left to the caller. The entries' levels are those recognition
  // accepts.
  // `rest`, when given, indexes the sorted buffer's entries after its free wild cards.
  void loadResolved(const CCardsEx& sorted, const int* freeIdx, const int8_t* levels, int freeCount, int knownCount,
                    const SlotIndex* rest = nullptr);
  // Indexes the entries from `from` on by slot; false when one falls outside the slots, two
  // share one or the buffer is too full for the copies' block moves (the index is then not to
  // be used).
  bool indexSlots(int from, SlotIndex& out) const;
  // loadResolved's entries by a merge; false, before any entry is written, when two wild
  // cards share a key.
  bool mergeResolved(const CCardsEx& sorted, const int* freeIdx, const int8_t* levels, int freeCount);

  // The counts, the flags and the first reading lead the buffer, in its first cache line: a
  // comparison of buffers held in memory reads nothing else.
  int8_t m_cCount = 0;
  int8_t m_cKnownCount = 0;
  int8_t m_cWildCount = 0;
  int8_t m_cWildNumber = 0;
  int8_t m_cExWildNumber = 0;
  int8_t m_cReadingCount = 0;
  // A cache of a fact about the contents, so a const buffer may learn it.
  mutable bool m_bVerified = false;
  // Whether sortByLevel would leave the entries as they are: a copy of a sorted buffer then
  // skips the sort its copy constructor makes. Any change of the entries drops it.
  bool m_bSorted = false;
  // The first reading's type, kept beside its key (m_nReadingTypes[0] as well, while there is a
  // reading).
  int32_t m_nFirstType = 0;
  int8_t m_cReadingKeys[kMaxReadings];
  int8_t m_cReadingLengths[kMaxReadings];
  int32_t m_nReadingTypes[kMaxReadings];
  Entry m_entries[kMaxEntries];
};
