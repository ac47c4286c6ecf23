// Card counter of the round.
#include "Data/Source/RecordCardData.h"
#include "Data/DataContext.h"

#include "Data/Source/CardWildEx.h"

// Keeps two views of the cards still out, a count per number and a card set, plus the plays of
// view chairs 0 to 2. reset() fills both views for a new round; addPlayed() then lowers the
// counts, takes the cards out of the set and files the play under its chair. countDown() on its
// own changes the counts and leaves the set as it is.
LMRecordCardData* LMRecordCardData::getInstance() { return DataSlot<LMRecordCardData>::Get(); }

LMRecordCardData::LMRecordCardData() : m_pRemainSet(std::make_unique<CardSet>()) { reset(); }

void LMRecordCardData::reset() {
  for (auto& played : m_vecPlayed) played.clear();
  m_vecRemainCounts.clear();
  m_pRemainSet->Clear();
  for (uint8_t code = 1; code <= CCard::kMaxCode; ++code) {
    auto card = std::make_unique<CCardWildEx>(0, 0);
    card->setCardByCode(code);
    m_pRemainSet->AppendCard(std::move(card));
  }
  m_vecFullCounts.clear();
  for (int number = 1; number <= kNumbers; ++number) {
    auto record = std::make_unique<LMRemainCardCount>();
    record->nNumber = number;
    record->nCount = number <= 13 ? 4 : 1;
    m_vecFullCounts.push_back(record->nCount);
    m_vecRemainCounts.push_back(std::move(record));
  }
}

void LMRecordCardData::countDown(const CardSet* set) {
  if (set == nullptr) return;
  for (int i = 0; i < set->GetCount(); ++i) {
    const int number = set->GetCard(static_cast<int16_t>(i))->getNumber();
    if (number < 1 || number > kNumbers) continue;
    // reset() pushes the records in number order, so number 1 sits at index 0 and number 15 at
    // index 14; the range check above keeps the index inside.
    LMRemainCardCount& record = *m_vecRemainCounts[static_cast<size_t>(number - 1)];
    if (record.nCount > 0) --record.nCount;
  }
}

void LMRecordCardData::addPlayed(int viewChair, std::unique_ptr<CardSet> set) {
  if (!set || set->GetCount() == 0) return;
  // Counting and removal come before the move below, which leaves `set` null. A play of chair 3 is
  // counted too, then freed on return.
  countDown(set.get());
  m_pRemainSet->Remove(*set);
  if (viewChair >= 0 && viewChair < 3) m_vecPlayed[viewChair].push_back(std::move(set));
}

const std::vector<std::unique_ptr<CardSet>>* LMRecordCardData::getPlayed(int viewChair) const {
  return viewChair >= 0 && viewChair < 3 ? &m_vecPlayed[viewChair] : nullptr;
}

void LMRecordCardData::refreshRemainSet() {
  for (int i = 0; i < m_pRemainSet->GetCount(); ++i) {
    m_pRemainSet->GetCard(static_cast<int16_t>(i))->updateWild();
  }
  m_pRemainSet->Sort();
}
