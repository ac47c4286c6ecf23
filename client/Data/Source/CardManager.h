// Every card set of the table shared by the table logic and the table UI: hands, latest plays,
// play history, hand counts, bottom cards, the play to beat, the play in hand, hints and the
// automatic selection's choice; and the card pool.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Data/Source/CardPool.h"
#include "Data/Source/CardSet.h"

class CCardManager {
public:
  static constexpr int kChairCount = 3;
  static constexpr int32_t kDealtHandCount = 17;

  CCardManager();
  CCardManager(const CCardManager&) = delete;
  CCardManager& operator=(const CCardManager&) = delete;
  virtual ~CCardManager();

  // The hand of a view chair 0..2; null (logged) for any other chair.
  CardSet* GetHandCards(int viewChair) const;
  // The count of a view chair's hand; chair 0's is refreshed from the local hand first. Any
  // chair outside 0..2 is logged and answered with chair 0's count as it stands.
  int32_t* GetHandCount(int viewChair);
  bool HasBottomCard(const CCard& card) const;
  bool HasBottomNumber(uint8_t number) const;
  // Empties the table between rounds; hints, readings, the automatic choice and the pool stay.
  void Reset();

  // The latest play and the play history of a view chair; null for a chair outside 0..2.
  CardSet* GetGivenCards(int viewChair);
  std::vector<std::unique_ptr<CardSet>>* GetHistory(int viewChair);

  CCardPool& pool() { return m_pool; }
  std::vector<CardSet>& hintSets() { return m_vecHintSets; }
  CardSet& hintSet() { return m_hintSet; }
  std::vector<std::unique_ptr<CardSet>>& giveReadings() { return m_vecGiveReadings; }
  CardSet& bottomCards() { return m_bottomCards; }
  CardSet& lastGive() { return m_lastGive; }
  CardSet& giveCards() { return m_giveCards; }
  CardSet& aiChosen() { return m_aiChosen; }

private:
  static bool ValidChair(int viewChair) { return viewChair >= 0 && viewChair < kChairCount; }

  CCardPool m_pool;
  std::vector<CardSet> m_vecHintSets;
  CardSet m_hintSet;
  std::vector<std::unique_ptr<CardSet>> m_vecGiveReadings;
  CardSet m_bottomCards;
  CardSet m_lastGive;
  CardSet m_giveCards;
  std::array<std::unique_ptr<CardSet>, kChairCount> m_hands;
  std::array<std::unique_ptr<CardSet>, kChairCount> m_given;
  std::array<std::vector<std::unique_ptr<CardSet>>, kChairCount> m_history;
  std::array<int32_t, kChairCount> m_handCounts;
  CardSet m_aiChosen;
};
