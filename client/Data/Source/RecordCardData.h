// Card counter: which cards are still out in the round, per number and as a set, and the
// plays of each player.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Data/Source/CardSet.h"

// Remaining copies of one card number (1..15).
struct LMRemainCardCount {
  int32_t nNumber = 0;
  int32_t nCount = 0;
};

class LMRecordCardData {
public:
  static constexpr int kNumbers = 15;

  // The counter, created (and reset) on first use; lives until the process ends.
  static LMRecordCardData* getInstance();

  LMRecordCardData();
  LMRecordCardData(const LMRecordCardData&) = delete;
  LMRecordCardData& operator=(const LMRecordCardData&) = delete;

  // A new round: no plays, every card of the deck remaining.
  void reset();
  // Counts a play of a view chair and keeps it (chairs 0..2; another chair's play is counted
  // but not listed). The counter owns the set in every case.
  void addPlayed(int viewChair, std::unique_ptr<CardSet> set);
  // Counts the cards of a set down without keeping it; null is ignored.
  void countDown(const CardSet* set);
  CardSet* getRemainSet() const { return m_pRemainSet.get(); }
  const std::vector<std::unique_ptr<LMRemainCardCount>>& getRemainCounts() const { return m_vecRemainCounts; }
  const std::vector<int32_t>& getFullCounts() const { return m_vecFullCounts; }
  // The plays of a view chair 0..2; null for another chair.
  const std::vector<std::unique_ptr<CardSet>>* getPlayed(int viewChair) const;
  // Wild state of the remaining cards after the round's wild numbers are known, then sorted.
  void refreshRemainSet();

private:
  std::vector<std::unique_ptr<CardSet>> m_vecPlayed[3];
  std::unique_ptr<CardSet> m_pRemainSet;
  std::vector<std::unique_ptr<LMRemainCardCount>> m_vecRemainCounts;
  std::vector<int32_t> m_vecFullCounts;
};
