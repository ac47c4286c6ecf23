// The recommendation area.
#include "Data/Sub/WelfareRecommendData.h"

#include <algorithm>

#include "sdk/Log/LMLog.h"

// Keeps a copy of up to eight recommended items with their count and hands out single items by
// index.
void CWelfareRecommendData::setRecommendInfo(int16_t count, const WelfareShowItem (&items)[kMaxItems]) {
  // A count of 12 becomes 8, and -1 becomes 0.
  nCount = std::clamp<int16_t>(count, 0, kMaxItems);
  // Slots beyond the count are copied too; getRecommendItem gives null for them.
  std::copy(std::begin(items), std::end(items), std::begin(astItems));
}

const CWelfareRecommendData& CWelfareRecommendData::getWefareRecommendInfo() const {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CWelfareRecommendData::getWefareRecommendInfo");
  return *this;
}

const WelfareShowItem* CWelfareRecommendData::getRecommendItem(int index) const {
  if (index < 0 || index >= nCount || index >= kMaxItems) return nullptr;
  return &astItems[index];
}
