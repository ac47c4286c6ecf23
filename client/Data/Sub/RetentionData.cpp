// Retention figures, the newbie gift bag and the one-word table settings.
#include "Data/Sub/RetentionData.h"
#include "Data/DataContext.h"

LMRetentionData* LMRetentionData::GetInstancePtr() { return DataSlot<LMRetentionData>::Get(); }

void LMRetentionData::setPresentFigures(int32_t perDay, int32_t triggerPoint, int32_t beanAmount, int32_t givenCount,
                                        bool lastGivenToday) {
  m_nPresentCountPerDay = perDay;
  m_nTriggerPresentPoint = triggerPoint;
  m_nPresentBeanAmount = beanAmount;
  // With 2 presents a day and 1 given, 1 is left if the last was given today; otherwise the count
  // is from an earlier day and all 2 are left. The subtraction runs in 64 bits so that it cannot
  // overflow.
  m_nLeftSubsidyTimes = lastGivenToday ? static_cast<int32_t>(int64_t{perDay} - givenCount) : perDay;
}

NewbieGiftBagData* NewbieGiftBagData::getInstance() { return DataSlot<NewbieGiftBagData>::Get(); }

void NewbieGiftBagData::clearItems() {
  vecDayItem.clear();
  vecLuckyStakes.clear();
  vecPool.clear();
}

void NewbieGiftBagData::clear() {
  clearItems();
  vecValue.clear();
  vecText.clear();
  tGiftState = NewbieGiftState();
}

// Goes by the stored order, not by nDay. The item stays owned by vecDayItem, so the pointer is
// invalid after clearItems.
NewbieGiftDayItem* NewbieGiftBagData::getFirstUngotDay() const {
  for (const auto& day : vecDayItem) {
    if (day->bGot == 0) return day.get();
  }
  return nullptr;
}

LMOneWordSetting* LMOneWordSetting::getInstance() { return DataSlot<LMOneWordSetting>::Get(); }
