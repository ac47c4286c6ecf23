// Card manager of the table.
#include "Data/Source/CardManager.h"

#include "sdk/Log/LMLog.h"

// Owns the sets that the table's parts share and hands out plain pointers to them, checking the
// chair first. The hand and given sets are made once here and later only emptied, so pointers to
// them last as long as the manager. Counts start at 17 although the hands are still empty.
CCardManager::CCardManager() {
  for (int chair = 0; chair < kChairCount; ++chair) {
    m_hands[chair] = std::make_unique<CardSet>();
    m_given[chair] = std::make_unique<CardSet>();
    m_handCounts[chair] = kDealtHandCount;
  }
}

CCardManager::~CCardManager() = default;

CardSet* CCardManager::GetHandCards(int viewChair) const {
  if (!ValidChair(viewChair)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[GetHandCards]: cViewChair invalid! %d", viewChair);
    return nullptr;
  }
  return m_hands[viewChair].get();
}

int32_t* CCardManager::GetHandCount(int viewChair) {
  if (!ValidChair(viewChair)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[GetHandCount]: cViewChair invalid!");
    return &m_handCounts[0];
  }
  // Only chair 0's count is derived from its cards; the others keep what was last stored through
  // the returned pointer.
  if (viewChair == 0) m_handCounts[0] = m_hands[0]->GetCount();
  return &m_handCounts[viewChair];
}

CardSet* CCardManager::GetGivenCards(int viewChair) {
  return ValidChair(viewChair) ? m_given[viewChair].get() : nullptr;
}

std::vector<std::unique_ptr<CardSet>>* CCardManager::GetHistory(int viewChair) {
  return ValidChair(viewChair) ? &m_history[viewChair] : nullptr;
}

bool CCardManager::HasBottomCard(const CCard& card) const { return m_bottomCards.HasCard(card); }

bool CCardManager::HasBottomNumber(uint8_t number) const { return m_bottomCards.HasNumber(number); }

void CCardManager::Reset() {
  for (int chair = 0; chair < kChairCount; ++chair) {
    m_given[chair]->Clear();
    m_hands[chair]->Clear();
    m_handCounts[chair] = 0;
    // Unlike the sets above, history entries are destroyed, so pointers to them end here.
    m_history[chair].clear();
  }
  m_bottomCards.Clear();
  m_lastGive.Clear();
  m_giveCards.Clear();
}
